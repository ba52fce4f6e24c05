#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <memory>

class QTextDocument;

// What the HTML page is made from: the sheet's visible controls as they
// stand, copied out of the editor so that writing the page never touches the
// live widgets. Geometry is relative to the parent control, in pixels.
struct HtmlControl
{
    enum class Kind { Panel, Label, Edit, CheckBox, RadioButton, Zone, Photo };

    Kind kind = Kind::Panel;
    QRect geometry;
    QString text; // labels, edits and box captions: plain text
    QFont font;
    QColor textColour = Qt::black;
    QColor background; // invalid: the parent shows through
    bool framed = false;
    bool checked = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    // A zone's text, formatting included.
    std::shared_ptr<const QTextDocument> document;
    // The photo as its file holds it, with its type ("image/jpeg"); the
    // picture sits at pictureRect inside the control.
    QByteArray pictureBytes;
    QByteArray pictureType;
    QRect pictureRect;
    QList<HtmlControl> children;
};

struct HtmlSheet
{
    QString title;
    QColor background;
    QSize size;
    QList<HtmlControl> controls;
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

struct MiniCvSheet;

// The page's snapshot of a sheet laid out from data (the batch tool's, read
// from a file): its controls in painting order, each at its place on the
// sheet; the photo embedded as its file's bytes, of type `photoFormat`
// ("png"), when there are any.
HtmlSheet htmlSheetOf(const MiniCvSheet &sheet, const QString &title, const QByteArray &photoBytes,
                      const QByteArray &photoFormat);
