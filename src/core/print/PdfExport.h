#pragma once

#include "core/platform/PrinterService.h"
#include "core/print/SheetPrinting.h"

#include <QLocale>
#include <QPageSize>
#include <QRectF>
#include <QString>

struct PdfOptions
{
    int dotsPerInch = 600;
    QPageSize paper = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString title = QStringLiteral("impression");
    // Set on every page when not empty: where the page is cut, and how far
    // beyond it the print may reach, in millimetres from the page's corner.
    QRectF trimBoxMm;
    QRectF bleedBoxMm;
    // The page's exact size, when `paper` rounds it to whole points.
    QSizeF pageMm;
};

// A4, or Letter where the locale measures in inches.
QPageSize paperForLocale(const QLocale &locale = QLocale());

// A print job whose pages go into a PDF file with no unprintable edge. The
// file appears whole when the job finishes and not at all otherwise. nullptr
// when it cannot start, with the reason in `error`.
std::unique_ptr<PrintJob> beginPdfJob(const QString &path, const PdfOptions &options,
                                      QString *error);

// The card's sheets as a PDF file at `path`, drawn as on paper: whole, or
// not written at all with the reason in the outcome. A layout with a paper of
// its own puts its paper in place of `pdf.paper`; one card a page sets each
// page's trim and bleed boxes.
PrintOutcome exportCardPdf(const QString &path, CardModel &card, CardPictures &pictures,
                           PdfOptions pdf, const SheetOptions &sheet, int sheets);
