#pragma once

#include "core/minicv/MiniCvSheet.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

// What the HTML page is made from: the sheet as laid out for printing, its
// title, and the photo as its file holds it, with its type ("image/jpeg").
struct HtmlSheet
{
    QString title;
    MiniCvSheet sheet;
    QByteArray pictureBytes;
    QByteArray pictureType;
};

// The page's enlargement: the factor set by the user when it lies between 1.1
// and 2.0, else 1.5.
double effectiveHtmlFactor(float factor);
// The user's answer to the enlargement question, in the system's notation:
// 1.1 when it is no number, 1.5 when it lies outside 1.1 .. 2.0.
float parseHtmlFactor(const QString &answer);

// One stand-alone UTF-8 page: every control at factor × its place and size,
// texts escaped, fonts with fallbacks, the photo inside as a data: URI.
// Fonts keep their size, so the enlarged page has the sheet's text in
// roomier boxes.
QByteArray miniCvHtmlPage(const HtmlSheet &sheet, double factor);

// The CSS font-family list for a font name: the name itself, quoted, then
// look-alikes found on other systems, then the generic family.
QString cssFontFamilies(const QString &family);

// The page of a laid-out sheet, the photo embedded as its file's bytes, of
// type `photoFormat` ("png"), when there are any.
HtmlSheet htmlSheetOf(const MiniCvSheet &sheet, const QString &title, const QByteArray &photoBytes,
                      const QByteArray &photoFormat);
