#pragma once

#include "core/platform/PrinterService.h"

#include <QPrinterInfo>

// The printers of the print system (CUPS on Linux).
class QtPrinterService : public PrinterService
{
public:
    QStringList installedPrinters() const override;
    std::optional<QSize> resolution() const override;
    int currentPrinter() const override;
    void setCurrentPrinter(int index, const QString &outputFile = QString()) override;
    std::optional<PrinterMetrics> metrics(int screenPpi) const override;
    std::unique_ptr<PrintJob> beginJob(const QString &title,
                                       QPageLayout::Orientation orientation) override;

private:
    // The printer chosen last, by name: the list may change under us.
    QString chosen;
    QString outputFile;

    QPrinterInfo currentInfo() const;
    QPrinterInfo measuredInfo() const;
};

std::unique_ptr<PrinterService> makeQtPrinterService();
