#include "core/print/PdfExport.h"

#include "core/io/FileSet.h"
#include "core/print/PdfPageBoxes.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

QPageSize paperForLocale(const QLocale &locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::MetricSystem ? QPageSize::A4
                                                                         : QPageSize::Letter);
}

namespace {

class PdfPrintJob : public PrintJob
{
public:
    explicit PdfPrintJob(const QString &path)
        : path(path)
        , buffer(&bytes)
    {}

    ~PdfPrintJob() override
    {
        // A job dropped half way leaves nothing behind: nothing is written
        // before its end.
        if (pagePainter.isActive())
            pagePainter.end();
    }

    bool begin(const PdfOptions &options)
    {
        // Told before a page is drawn: only a regular file or a new name
        // takes the document.
        error = outputRefusal(path);
        if (!error.isEmpty())
            return false;
        buffer.open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setResolution(options.dotsPerInch);
        writer->setTitle(options.title);
        writer->setCreator(QStringLiteral("Vokira"));
        writer->setPageLayout(
            QPageLayout(options.paper, options.orientation, QMarginsF(), QPageLayout::Millimeter));
        trimBox = options.trimBoxMm;
        bleedBox = options.bleedBoxMm;
        pageMm = options.pageMm;
        if (!pagePainter.begin(writer.get())) {
            error = QStringLiteral("the PDF document cannot be started");
            return false;
        }
        // Pictures go in as their own pixels, never as a lossy copy.
        pagePainter.setRenderHint(QPainter::LosslessImageRendering);
        return true;
    }

    QPainter &painter() override { return pagePainter; }
    bool newPage() override { return writer->newPage(); }

    bool finish() override
    {
        if (!pagePainter.end()) {
            error = QStringLiteral("the PDF document cannot be completed");
            return false;
        }
        buffer.close();
        if (!trimBox.isEmpty()) {
            const QSizeF written =
                writer->pageLayout().fullRect(QPageLayout::Point).size() * 25.4 / 72.0;
            const std::optional<QByteArray> boxed = withPageBoxes(
                bytes, written.height(), QRectF(QPointF(), pageMm.isEmpty() ? written : pageMm),
                trimBox, bleedBox.isEmpty() ? trimBox : bleedBox);
            if (!boxed) {
                error = QStringLiteral("the PDF document's pages cannot be given their boxes");
                return false;
            }
            bytes = *boxed;
        }
        // Whole or not at all: a full disk leaves the old file as it was.
        return writeWholeFile(path, bytes, &error);
    }

    QSize pageSizeDots() const override
    {
        return writer->pageLayout().paintRectPixels(writer->resolution()).size();
    }
    QSize dotsPerInch() const override { return QSize(writer->resolution(), writer->resolution()); }
    QPageLayout pageLayout() const override { return writer->pageLayout(); }
    QString errorString() const override { return error; }

    QString error;

private:
    QString path;
    QByteArray bytes;
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    QPainter pagePainter;
    QRectF trimBox;
    QRectF bleedBox;
    QSizeF pageMm;
};

} // namespace

std::unique_ptr<PrintJob> beginPdfJob(const QString &path, const PdfOptions &options,
                                      QString *error)
{
    auto job = std::make_unique<PdfPrintJob>(path);
    if (!job->begin(options)) {
        if (error)
            *error = job->error;
        return nullptr;
    }
    return job;
}

PrintOutcome exportCardPdf(const QString &path, CardModel &card, CardPictures &pictures,
                           PdfOptions pdf, const SheetOptions &sheet, int sheets)
{
    const SheetLayoutDefinition &layout = sheet.choices.layout;
    pdf.orientation = sheetOrientation(card, layout);
    if (layout.kind == LayoutKind::Centred || layout.kind == LayoutKind::Fixed) {
        pdf.paper = QPageSize(layout.paper);
    } else if (layout.kind == LayoutKind::CardPerPage) {
        // The page is the card's trim with the bleed and the marks' room
        // around it; the metrics need only the resolution here.
        PrinterMetrics metrics;
        metrics.screenPpi = card.screenResolution > 0 ? card.screenResolution : 96;
        const SheetGeometry geometry = sheetGeometry(card, metrics, sheet);
        // The writer measures a page in whole points: it is drawn on one
        // rounded up, then given its exact size in the page's boxes, so
        // that a print shop's tools find the page and the bleed equal.
        const QSize points(int(std::ceil(geometry.paperMm.width() * 72.0 / 25.4 - 1e-6)),
                           int(std::ceil(geometry.paperMm.height() * 72.0 / 25.4 - 1e-6)));
        pdf.paper = QPageSize(points, QString(), QPageSize::ExactMatch);
        pdf.pageMm = geometry.paperMm;
        pdf.orientation = QPageLayout::Portrait;
        pdf.trimBoxMm = QRectF(geometry.firstMm, geometry.cardMm);
        const double bleed = qMax(0.0, sheet.choices.bleedMm);
        pdf.bleedBoxMm = pdf.trimBoxMm.adjusted(-bleed, -bleed, bleed, bleed);
    }
    PrintOutcome outcome;
    const std::unique_ptr<PrintJob> job = beginPdfJob(path, pdf, &outcome.error);
    if (!job)
        return outcome;
    return printSheets(*job, card, pictures, sheet, sheets, card.screenResolution);
}
