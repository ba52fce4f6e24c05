#include "core/print/PdfExport.h"

#include "core/io/FileSet.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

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
        if (!pagePainter.begin(writer.get())) {
            error = QStringLiteral("the PDF document cannot be started");
            return false;
        }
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
    pdf.orientation = paperOrientation(card);
    PrintOutcome outcome;
    const std::unique_ptr<PrintJob> job = beginPdfJob(path, pdf, &outcome.error);
    if (!job)
        return outcome;
    return printSheets(*job, card, pictures, sheet, sheets, card.screenResolution);
}
