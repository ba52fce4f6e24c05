/*
 * Runs the printing commands: sheets on a chosen printer, a test print, choosing a printer and
 * reporting its measurements, and exporting the sheet as a PDF. All work on RunState. The sheet
 * choices are read from storage once and kept in run.print. Printing and export both keep the
 * metrics and margins of the last page they measured. A busy cursor covers each job, and a failure
 * is reported as a caption followed by its reason.
 */
#include "ui/print/PrintCommands.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/platform/PrinterService.h"
#include "core/print/PdfExport.h"
#include "core/print/SheetPrinting.h"
#include "core/render/CardRenderer.h"
#include "core/run/RunState.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ProblemBoxes.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The hourglass for the length of a job, whichever way it ends.
class BusyCursor
{
public:
    // Paired with the destructor's restore, so an early return still drops the hourglass; copying
    // is deleted so the pair never runs twice.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

void reportFailure(const QString &language, ProgramCaption what, const QString &reason)
{
    // The reason follows the caption directly, with no separator added.
    dialogs().showMessage(MessageKind::Error, programCaption(what, language) + reason,
                          MessageButton::Ok, 9);
}

// The page measured last is the run's printer, as a printer choice would
// leave it.
void keepMeasuredMetrics(RunState &run, const PrintOutcome &outcome)
{
    // A job that measured no page leaves the earlier metrics and margins untouched.
    if (outcome.pages == 0)
        return;
    run.printerMetrics = outcome.metrics;
    run.print.margins = outcome.margins;
}

// One card a page is a print shop's PDF: a printer prints the sheet.
SheetLayoutDefinition printerLayout(const SheetChoices &choices)
{
    // Used both for the orientation and for the printed layout, so the two agree.
    return choices.layout.kind == LayoutKind::CardPerPage ? designLayout() : choices.layout;
}

} // namespace

QString currentPrinterName(const PrinterService &printers)
{
    // value() gives an empty name, rather than failing, when the current index has no entry.
    return printers.installedPrinters().value(printers.currentPrinter());
}

SheetChoices &sheetChoices(RunState &run)
{
    PrintState &state = run.print;
    // Storage is read on the first call only; later calls return run.print.sheet with any changes
    // made to it since.
    if (!state.sheetChoicesRead) {
        state.sheet = storedSheetChoices();
        state.sheetChoicesRead = true;
    }
    return state.sheet;
}

void printCardSheets(RunState &run, PrintMode mode)
{
    const QString &language = run.program.currentLanguage;
    PrintState &state = run.print;
    // The mode is recorded even if the printer dialog is then cancelled.
    state.mode = mode;
    PrinterService &printers = printerService();
    const std::optional<PrintChoice> choice = askForPrinter(dialogs(), printers);
    if (!choice)
        return;

    const BusyCursor busy;
    CardModel &card = run.card;
    const SheetChoices &chosen = sheetChoices(run);
    // When printing from the mini-CV, its stored orientation wins over the card's.
    const std::unique_ptr<PrintJob> job =
        printers.beginJob(QStringLiteral("impression"),
                          state.fromMiniCv() ? state.miniCvOrientation
                                             : sheetOrientation(card, printerLayout(chosen)));
    if (!job) {
        reportFailure(language, ProgramCaption::PrintFailed,
                      QStringLiteral("the printer cannot be reached"));
        return;
    }
    CardPictures pictures;
    SheetOptions options;
    options.mode = mode;
    options.single = state.testPrintFlag;
    options.language = language;
    options.pastedImage = &run.pastedImage;
    options.choices = chosen;
    // Bleed is for a print shop's PDF, not for a printer.
    options.choices.bleedMm = 0.0;
    options.choices.layout = printerLayout(chosen);
    // Calibration is looked up by printer name, so each printer keeps its own.
    options.calibration = storedCalibration(currentPrinterName(printers));
    if (state.fromMiniCv())
        options.miniCvPage = state.miniCvPage;
    const PrintOutcome outcome =
        printSheets(*job, card, pictures, options, choice->copies, card.screenResolution);
    // Problems are shown first, and metrics are kept even for an unfinished job, as long as it
    // measured a page.
    showProblems(outcome.problems, 0);
    keepMeasuredMetrics(run, outcome);
    if (!outcome.done)
        reportFailure(language, ProgramCaption::PrintFailed, outcome.error);
}

QString printerReport(const PrinterMetrics &m, const QString &lang)
{
    auto text = [&](Msg id) { return lookupMessage(lang, id); };
    // Millimetres shown as centimetres to one decimal: 203 and 271 read "20.3 X 27.1".
    auto cm = [](int mm) { return QString::number(mm / 10.0, 'f', 1); };
    // Five lines: printable area, page size in dots, margins to two decimals, resolution, and
    // blend capabilities.
    return QStringList{
        text(Msg::PrinterPrintableArea) + cm(m.horzSizeMm) + QStringLiteral(" X ") +
            cm(m.vertSizeMm),
        text(Msg::PrinterPageDots) + QString::number(m.physicalWidth) + QStringLiteral(" ; ") +
            QString::number(m.physicalHeight),
        text(Msg::PrinterMargins) + QString::number(m.offsetXmm, 'f', 2) + QStringLiteral(" ; ") +
            QString::number(m.offsetYmm, 'f', 2),
        text(Msg::PrinterResolution) + QString::number(m.dpiX) + QStringLiteral(" ; ") +
            QString::number(m.dpiY),
        text(Msg::PrinterBlendCapabilities) + QString::number(m.shadeBlendCaps),
    }
        .join(QLatin1Char('\n'));
}

void choosePrinterAndReport(RunState &run, const std::function<void()> &refreshCardCommands)
{
    const QString &language = run.program.currentLanguage;
    PrinterService &printers = printerService();
    // The dialog's title is a catalogue message without its '&' shortcut marker; cancelling
    // changes nothing.
    if (!askForPrinter(dialogs(), printers, true,
                       lookupMessage(language, 1071).remove(QLatin1Char('&'))))
        return;
    // Measured at the card's screen resolution; with no metrics, the warning leaves the earlier
    // ones in place.
    const std::optional<PrinterMetrics> metrics = printers.metrics(run.card.screenResolution);
    if (!metrics) {
        dialogs().showMessage(MessageKind::Warning, message(Msg::NoPrinter), MessageButton::Ok, 9);
        return;
    }
    run.printerMetrics = *metrics;
    run.print.margins = computePrintMargins(*metrics);
    dialogs().showMessage(printerReport(*metrics, language));
    run.program.printerChosen = true;
    run.print.chosenPrinterIndex = printers.currentPrinter();
    // The choice holds for both windows: each offers its print commands now.
    const PrintState &state = run.print;
    // Either refresher may be empty and is then skipped.
    if (state.refreshMiniCvCommands)
        state.refreshMiniCvCommands();
    if (refreshCardCommands)
        refreshCardCommands();
}

void printTestCard(RunState &run)
{
    // The scope lives until the print has finished, so it covers both the question and
    // printCardSheets.
    const TestPrintScope test(run.print);
    const MessageButton answer = dialogs().message(
        {MessageKind::Confirmation, QStringLiteral("Vokira : demande de confirmation"),
         QStringLiteral("Voulez-vous faire un test d'impression en couleur ?"),
         MessageButton::Yes | MessageButton::No, 9});
    // Any answer but No prints in colour.
    printCardSheets(run,
                    answer == MessageButton::No ? PrintMode::BlackAndWhite : PrintMode::Colour);
}

QString exportSheetAsPdf(RunState &run)
{
    const QString &language = run.program.currentLanguage;
    CardModel &card = run.card;
    FileDialogRequest request;
    // The caption becomes the dialog title, without its ellipsis and outer spaces.
    request.title =
        programCaption(ProgramCaption::ExportPdf, language).remove(QStringLiteral("…")).trimmed();
    const StartDirectories &folders = run.startDirectories;
    // Where the user keeps exports, else beside the card, never wherever the
    // program happened to be started.
    request.directory = folders.exportDirectoryValid ? folders.exportDirectory
                        : card.parameterFile.isEmpty()
                            ? QDir::homePath()
                            : QFileInfo(card.parameterFile).absolutePath();
    // A parameter file named team.v2.cfg gives team.v2.pdf; without one, the name is cartes.pdf.
    const QString base = QFileInfo(card.parameterFile).completeBaseName();
    request.fileName = (base.isEmpty() ? QStringLiteral("cartes") : base) + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF|*.pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = dialogs().saveFile(request);
    // A cancelled dialog or an empty path exports nothing.
    if (!path || path->isEmpty())
        return QString();

    const BusyCursor busy;
    CardPictures pictures;
    PdfOptions pdf;
    // Unlike printing, the export keeps the chosen bleed and layout as they stand, and is always
    // in colour.
    pdf.paper = paperForLocale();
    SheetOptions sheet;
    sheet.choices = sheetChoices(run);
    sheet.mode = PrintMode::Colour;
    sheet.language = language;
    sheet.pastedImage = &run.pastedImage;
    const PrintOutcome outcome = exportCardPdf(*path, card, pictures, pdf, sheet, 1);
    showProblems(outcome.problems, 0);
    keepMeasuredMetrics(run, outcome);
    if (!outcome.done) {
        reportFailure(language, ProgramCaption::PdfFailed, outcome.error);
        return QString();
    }
    // A non-empty result is where the PDF was written; an empty one means it was cancelled or
    // failed.
    return *path;
}
