#pragma once

#include "core/platform/PrinterMetrics.h"
#include "core/print/PrintState.h"

#include <QString>

#include <functional>

// The print commands of the main window: print dialog, sheets on the chosen
// printer, the printer choice with its report, the PDF export.

class PrinterService;
class RunState;

// The name of the printer jobs go to; empty when there is none.
QString currentPrinterName(const PrinterService &printers);

// The card sheets' layout and options for the run: the first time they are
// asked for, those the user chose last, kept in the settings.
SheetChoices &sheetChoices(RunState &run);

// Runs the print dialog and prints the dialog's copies of the sheet (or the
// mini-CV page, when its editor asks) in `mode`.
void printCardSheets(RunState &run, PrintMode mode);

// The printer dialog to choose a printer (nothing printed), then a report of
// the printer's characteristics; then the commands that a chosen printer
// enables are refreshed: the mini-CV editor's when it asked, else the card's
// through `refreshCardCommands`.
void choosePrinterAndReport(RunState &run, const std::function<void()> &refreshCardCommands);

// The print test: one card, in colour or black and white as the user answers.
void printTestCard(RunState &run);

// Asks for a file name and writes the sheet into it as a PDF file in colour.
// Returns the file written, empty when none was.
QString exportSheetAsPdf(RunState &run);

// The printer's characteristics as the report shows them, one a line.
QString printerReport(const PrinterMetrics &metrics, const QString &language);
