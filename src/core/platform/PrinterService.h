#pragma once

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QSize>
#include <QStringList>

#include "core/platform/PrinterMetrics.h"

#include <memory>
#include <optional>

class QPainter;

// One document on its way to the printer. The painter's origin is the top-left
// of the printable area; lengths are printer dots.
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    virtual QPainter &painter() = 0;
    virtual bool newPage() = 0;
    // Sends the document; a job dropped without it prints nothing.
    virtual bool finish() = 0;
    virtual QSize pageSizeDots() const = 0;
    virtual QSize dotsPerInch() const = 0;
    // The paper, its orientation and its unprintable edges.
    virtual QPageLayout pageLayout() const = 0;
    // Why the last step failed, in the user's words where the system has them.
    virtual QString errorString() const { return QString(); }
};

// The printers the program can see, and the current printer's resolution.
// The real service asks the print system; tests install a fake.
class PrinterService
{
public:
    virtual ~PrinterService() = default;
    virtual QStringList installedPrinters() const = 0;
    // Dots per inch, horizontally and vertically, of the current printer or,
    // before one is chosen, the first installed one; none when no printer can
    // be reached.
    virtual std::optional<QSize> resolution() const = 0;
    // The printer jobs go to: the one chosen last, the system's default
    // before, or the only one installed; -1 when none (several printers, no
    // default, no choice yet).
    virtual int currentPrinter() const = 0;
    // Sends the next jobs to the printer at `index` of installedPrinters(),
    // or into `outputFile` when one is named.
    virtual void setCurrentPrinter(int index, const QString &outputFile = QString()) = 0;
    // The current printer's metrics (the first installed one's before a
    // choice) for cards measured at `screenPpi`; none when no printer can be
    // reached.
    virtual std::optional<PrinterMetrics> metrics(int screenPpi) const = 0;
    // nullptr when no printer can be reached or the job cannot start.
    virtual std::unique_ptr<PrintJob> beginJob(const QString &title,
                                               QPageLayout::Orientation orientation) = 0;
};

PrinterService &printerService();
// Takes ownership; returns the previous service.
std::unique_ptr<PrinterService> setPrinterService(std::unique_ptr<PrinterService> service);
// Installs the real service at first use.
void setDefaultPrinterServiceFactory(std::unique_ptr<PrinterService> (*factory)());

// Prints onto A4 pictures at its resolution: a 600 dpi page takes some 140 MB,
// so tests that print set a lower one.
class FakePrinterService : public PrinterService
{
public:
    QStringList printers;
    QSize dotsPerInch{600, 600};
    // The unprintable edges of the paper.
    QMarginsF marginsMm;
    // The pages of the finished jobs, in order.
    QList<QImage> pages;
    // What the jobs were given.
    QStringList titles;
    QList<QPageLayout::Orientation> orientations;
    int current = -1;
    QString outputFile;
    // A printer that goes away: the job cannot start, or cannot be sent.
    bool failToBegin = false;
    bool failToFinish = false;

    int currentPrinter() const override
    {
        return current >= 0 ? current : (printers.isEmpty() ? -1 : 0);
    }
    void setCurrentPrinter(int index, const QString &file = QString()) override
    {
        current = index;
        outputFile = file;
    }
    std::optional<PrinterMetrics> metrics(int screenPpi) const override;
    // The A4 page as this printer lays it out.
    QPageLayout layout(QPageLayout::Orientation orientation) const;

    QStringList installedPrinters() const override { return printers; }
    std::optional<QSize> resolution() const override
    {
        if (printers.isEmpty())
            return std::nullopt;
        return dotsPerInch;
    }
    std::unique_ptr<PrintJob> beginJob(const QString &title,
                                       QPageLayout::Orientation orientation) override;
};
