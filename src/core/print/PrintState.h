#pragma once

#include "core/platform/PrinterMetrics.h"
#include "core/print/SheetGeometry.h"

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;

enum class PrintMode { Colour, BlackAndWhite };

// What printing keeps for the run.
struct PrintState
{
    // The mode of the last print command.
    PrintMode mode = PrintMode::Colour;
    // One card a sheet: the print test.
    bool testPrintFlag = false;
    // The printer chosen last in the printer dialog; -1 before any choice.
    int chosenPrinterIndex = -1;
    // "f7" while a command of the mini-CV editor prints; empty otherwise.
    QString requestSource;
    PrintMargins margins;
    // The layout, marks and bleed the user chose for card sheets; the PDF
    // export's bleed apart, since a printer never takes one.
    SheetChoices sheet;
    // `sheet` holds the last run's choices, read from the settings: they are
    // read when first needed, not by every run (the batch tool's has its
    // options).
    bool sheetChoicesRead = false;

    // Set by the mini-CV editor: its page in place of a card sheet, and its
    // print commands refreshed after a printer choice. Printing needs nothing
    // else of the editor.
    std::function<void(QPainter &, const PrinterMetrics &)> miniCvPage;
    std::function<void()> refreshMiniCvCommands;
    // The paper the mini-CV page goes on.
    QPageLayout::Orientation miniCvOrientation = QPageLayout::Landscape;

    bool fromMiniCv() const { return requestSource == QLatin1String("f7"); }
};

// Sets a value for the life of the guard and puts the previous one back on
// every way out, an error's included: a flag left set would change the next
// job.
template <class T> class ScopedValue
{
public:
    ScopedValue(T &slot, T value)
        : slot(slot)
        , saved(std::move(slot))
    {
        slot = std::move(value);
    }
    ~ScopedValue() { slot = std::move(saved); }
    ScopedValue(const ScopedValue &) = delete;
    ScopedValue &operator=(const ScopedValue &) = delete;

private:
    T &slot;
    T saved;
};

// A print or printer command of the mini-CV editor, for the call's duration.
class MiniCvPrintRequest
{
public:
    explicit MiniCvPrintRequest(PrintState &state)
        : source(state.requestSource, QStringLiteral("f7"))
    {}

private:
    ScopedValue<QString> source;
};

// The print test's one-card sheet, for the call's duration.
class TestPrintScope
{
public:
    explicit TestPrintScope(PrintState &state)
        : flag(state.testPrintFlag, true)
    {}

private:
    ScopedValue<bool> flag;
};
