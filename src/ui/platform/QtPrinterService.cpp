/*
 * Puts Qt's printer classes behind PrinterService. The service remembers the chosen printer by
 * name, plus an optional output file, and resolves the current printer through a chain of
 * fallbacks. It measures printers with throwaway QPrinter objects and hands out QtPrintJob
 * objects, each owning one QPrinter and the QPainter drawing on it. A job is started by begin(),
 * drawn through painter() and newPage(), and sent by finish(). Each failure step stores a message
 * that errorString() returns.
 */
#include "ui/platform/QtPrinterService.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The device's own resolution, which the painter draws at.
QSize deviceDpi(const QPrinter &printer)
{
    // Logical DPI is the scale of the painter's coordinates; dotsPerInch and metrics both use it,
    // so a layout measured beforehand matches the job.
    return QSize(printer.logicalDpiX(), printer.logicalDpiY());
}

class QtPrintJob : public PrintJob
{
public:
    explicit QtPrintJob(const QPrinterInfo &info)
        : printer(info, QPrinter::HighResolution)
    {
        // The painter's origin is the printable area's corner.
        printer.setFullPage(false);
    }

    ~QtPrintJob() override
    {
        // Ending the painter would send what was drawn so far.
        if (pagePainter.isActive())
            printer.abort();
    }

    // Validity is checked before any setting, so an unreachable printer gets its own message. An
    // empty outputFile leaves the output going to the device; otherwise it goes to that file.
    bool begin(const QString &title, QPageLayout::Orientation orientation,
               const QString &outputFile)
    {
        if (!printer.isValid()) {
            error = QStringLiteral("the printer cannot be reached");
            return false;
        }
        printer.setDocName(title);
        printer.setPageOrientation(orientation);
        printer.setCopyCount(1);
        if (!outputFile.isEmpty())
            printer.setOutputFileName(outputFile);
        if (!pagePainter.begin(&printer)) {
            error = QStringLiteral("the print job cannot be started");
            return false;
        }
        return true;
    }

    QPainter &painter() override { return pagePainter; }
    bool newPage() override
    {
        if (printer.newPage())
            return true;
        error = QStringLiteral("the printer refused a new page");
        return false;
    }
    bool finish() override
    {
        // Both must hold: the painter can end without complaint while the printer has entered its
        // error state.
        if (pagePainter.end() && printer.printerState() != QPrinter::Error)
            return true;
        error = QStringLiteral("the print job could not be sent");
        return false;
    }
    QSize pageSizeDots() const override
    {
        // The printable rectangle, not the paper, in device dots, because the job is not
        // full-page.
        return printer.pageLayout().paintRectPixels(printer.resolution()).size();
    }
    QSize dotsPerInch() const override { return deviceDpi(printer); }
    QPageLayout pageLayout() const override { return printer.pageLayout(); }
    QString errorString() const override { return error; }

    QString error;

private:
    QPrinter printer;
    QPainter pagePainter;
};

} // namespace

QStringList QtPrinterService::installedPrinters() const
{
    return QPrinterInfo::availablePrinterNames();
}

// Measures a temporary high-resolution printer. Returns nullopt when no printer is installed, when
// it is invalid, or when it reports a non-positive DPI.
std::optional<QSize> QtPrinterService::resolution() const
{
    const QPrinterInfo info = measuredInfo();
    if (info.isNull())
        return std::nullopt;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return std::nullopt;
    const int x = printer.logicalDpiX();
    const int y = printer.logicalDpiY();
    if (x <= 0 || y <= 0)
        return std::nullopt;
    return QSize(x, y);
}

// A print system with queues but no default destination is common (a queue
// added from the command line, printers found on the network): the one queue
// is then the printer, and among several none is until the user chooses.
QPrinterInfo QtPrinterService::currentInfo() const
{
    // Order: the chosen printer if its name is still listed, then the system default, then the
    // only queue. With queues A and B, no default and nothing chosen, the result is null.
    if (!chosen.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(chosen);
        if (!info.isNull())
            return info;
    }
    const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
    if (!fallback.isNull())
        return fallback;
    const QStringList printers = installedPrinters();
    return printers.size() == 1 ? QPrinterInfo::printerInfo(printers.first()) : QPrinterInfo();
}

// Cards are measured against some printer before one is chosen: the first
// installed one stands in.
QPrinterInfo QtPrinterService::measuredInfo() const
{
    // Adds one last step to currentInfo's chain, so cards can be measured while currentPrinter
    // still reports -1.
    const QPrinterInfo info = currentInfo();
    if (!info.isNull())
        return info;
    const QStringList printers = installedPrinters();
    return printers.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(printers.first());
}

int QtPrinterService::currentPrinter() const
{
    const QPrinterInfo info = currentInfo();
    // -1 when there is no current printer, or when its name is not in the list (indexOf gives -1).
    return info.isNull() ? -1 : int(installedPrinters().indexOf(info.printerName()));
}

void QtPrinterService::setCurrentPrinter(int index, const QString &file)
{
    const QStringList printers = installedPrinters();
    // -1 or any out-of-range index clears the choice, so currentInfo falls back to the default or
    // the only queue.
    chosen = index >= 0 && index < printers.size() ? printers[index] : QString();
    outputFile = file;
}

std::optional<PrinterMetrics> QtPrinterService::metrics(int screenPpi) const
{
    const QPrinterInfo info = measuredInfo();
    if (info.isNull())
        return std::nullopt;
    // Not full-page, like the job, so margins and page size are measured exactly as printing will
    // see them.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(false);
    if (!printer.isValid())
        return std::nullopt;
    return printerMetricsFrom(printer.pageLayout(), deviceDpi(printer), screenPpi);
}

std::unique_ptr<PrintJob> QtPrinterService::beginJob(const QString &title,
                                                     QPageLayout::Orientation orientation)
{
    const QPrinterInfo info = currentInfo();
    if (info.isNull())
        return nullptr;
    // The job is returned only after begin succeeded; otherwise the caller gets null with no error
    // text.
    auto job = std::make_unique<QtPrintJob>(info);
    if (!job->begin(title, orientation, outputFile))
        return nullptr;
    return job;
}

std::unique_ptr<PrinterService> makeQtPrinterService()
{
    return std::make_unique<QtPrinterService>();
}
