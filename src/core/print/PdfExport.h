#pragma once

#include "core/platform/PrinterService.h"
#include "core/print/SheetPrinting.h"

#include <QLocale>
#include <QPageSize>
#include <QString>

struct PdfOptions
{
    int dotsPerInch = 600;
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString title = QStringLiteral("impression");
};

// A4, or Letter where the locale measures in inches.
QPageSize paperForLocale(const QLocale &locale = QLocale());

// A print job whose pages go into a PDF file with no unprintable edge. The
// file appears whole when the job finishes and not at all otherwise. nullptr
// when it cannot start, with the reason in `error`.
std::unique_ptr<PrintJob> beginPdfJob(const QString &path, const PdfOptions &options,
                                      QString *error);

// The card's sheets as a PDF file at `path`, drawn as on paper: whole, or
// not written at all with the reason in the outcome.
PrintOutcome exportCardPdf(const QString &path, CardModel &card, CardPictures &pictures,
                           PdfOptions pdf, const SheetOptions &sheet, int sheets);
