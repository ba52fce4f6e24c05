/*
 * Holds one process-wide printer service, created on first use from a registered factory or else
 * as a fake. The fake starts jobs on A4 pages, records each job's title and orientation, and draws
 * every page into an in-memory image. When a job finishes, its pages are appended to the service's
 * list. A factory only takes effect while no service exists yet, because printerService() creates
 * the service just once and setPrinterService replaces it directly.
 */
#include "core/platform/PrinterService.h"

#include "core/base/Rounding.h"

#include <QPainter>

namespace {

std::unique_ptr<PrinterService> &serviceSlot()
{
    static std::unique_ptr<PrinterService> service;
    return service;
}

// Returns a reference to a function-pointer slot, which stays null until
// setDefaultPrinterServiceFactory stores one.
std::unique_ptr<PrinterService> (*&factorySlot())()
{
    static std::unique_ptr<PrinterService> (*factory)() = nullptr;
    return factory;
}

} // namespace

PrinterService &printerService()
{
    auto &service = serviceSlot();
    if (!service)
        service = factorySlot() ? factorySlot()() : std::make_unique<FakePrinterService>();
    return *service;
}

std::unique_ptr<PrinterService> setPrinterService(std::unique_ptr<PrinterService> service)
{
    // Passing nullptr empties the slot, so the next printerService() call builds a fresh service
    // from the factory or the fake.
    std::unique_ptr<PrinterService> previous = std::move(serviceSlot());
    serviceSlot() = std::move(service);
    return previous;
}

void setDefaultPrinterServiceFactory(std::unique_ptr<PrinterService> (*factory)())
{
    // An existing service is left in place; the factory is only consulted the next time the slot
    // is empty.
    factorySlot() = factory;
}

// ---- FakePrinterService

namespace {

class FakePrintJob : public PrintJob
{
public:
    FakePrintJob(FakePrinterService &service, QPageLayout::Orientation orientation)
        : service(service)
        , layout(service.layout(orientation))
    {
        const QSize dpi = service.dotsPerInch;
        // The page is the printable area: the painter's origin is its corner.
        const PrinterMetrics m = printerMetricsFrom(layout, dpi, 96);
        const QSize size(m.printableWidth, m.printableHeight);
        page = QImage(size, QImage::Format_RGB32);
        // Dots per inch divided by 0.0254 gives dots per metre: 300 dpi becomes 11811.
        page.setDotsPerMeterX(roundEven(dpi.width() / 0.0254));
        page.setDotsPerMeterY(roundEven(dpi.height() / 0.0254));
        startPage();
    }

    QPainter &painter() override { return pagePainter; }

    bool newPage() override
    {
        // The finished page is copied out before the same image is cleared for the next page.
        endPage();
        startPage();
        return true;
    }

    bool finish() override
    {
        // The last page is closed even on failure, but pages reach the service's list only when
        // finishing succeeds.
        endPage();
        if (service.failToFinish)
            return false;
        service.pages += done;
        done.clear();
        return true;
    }

    QSize pageSizeDots() const override { return page.size(); }
    QSize dotsPerInch() const override { return service.dotsPerInch; }
    QPageLayout pageLayout() const override { return layout; }
    QString errorString() const override
    {
        // Reads the service's current flag rather than recording whether this particular job
        // failed.
        return service.failToFinish ? QStringLiteral("the printer went away") : QString();
    }

private:
    // Every page is drawn on the same picture, so that the painter's device
    // stays where callers may have noted it.
    void startPage()
    {
        // The image must be cleared before the painter begins on it; otherwise each page would
        // keep the previous page's drawing.
        page.fill(Qt::white);
        pagePainter.begin(&page);
    }

    void endPage()
    {
        pagePainter.end();
        // A copy is stored because startPage refills this same image.
        done.append(page.copy());
    }

    FakePrinterService &service;
    QPageLayout layout;
    QImage page;
    QList<QImage> done;
    QPainter pagePainter;
};

} // namespace

QPageLayout FakePrinterService::layout(QPageLayout::Orientation orientation) const
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, marginsMm, QPageLayout::Millimeter);
}

std::optional<PrinterMetrics> FakePrinterService::metrics(int screenPpi) const
{
    // With no printers listed there are no metrics, just as beginJob starts no job.
    if (printers.isEmpty())
        return std::nullopt;
    return printerMetricsFrom(layout(QPageLayout::Portrait), dotsPerInch, screenPpi);
}

std::unique_ptr<PrintJob> FakePrinterService::beginJob(const QString &title,
                                                       QPageLayout::Orientation orientation)
{
    // A refused job returns null and records neither its title nor its orientation.
    if (printers.isEmpty() || failToBegin)
        return nullptr;
    titles.append(title);
    orientations.append(orientation);
    return std::make_unique<FakePrintJob>(*this, orientation);
}
