/*
 * Prints the mini-CV editor's page, exports it to PDF, and tests whether the page fits. It also
 * wires those commands, and the print options panel's signals, to the editor. printMiniCv and
 * exportMiniCvPdf both start from sheetsToPrint, which gives the CV on screen or reads each loaded
 * version into the editor in turn and then reads the shown file back. printMiniCv draws nothing
 * itself: it binds an orientation and a page-drawing hook on the run's shared print state, then
 * hands over to printCardSheets, which calls that hook. Each call to installMiniCvPrintCommands
 * inserts two more context-menu actions and adds another set of connections.
 */
#include "ui/minicv/MiniCvPrintCommands.h"

#include "core/base/Rounding.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/minicv/MiniCvFile.h"
#include "core/platform/PrinterService.h"
#include "core/print/MiniCvPrinting.h"
#include "core/print/PdfExport.h"
#include "core/run/RunState.h"
#include "core/state/ProgramState.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/minicv/MiniCvPrintOptionsPanel.h"
#include "ui/platform/Dialogs.h"
#include "ui/print/PrintCommands.h"
#include "ui/print/PrinterCalibrationDialog.h"
#include "ui/session/Session.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// Names are returned only when the last load read at least two versions and at least two of their
// names are non-empty. For example, versions {"a", "", "b"} with loadedCount 3 give {"a", "b"},
// while {"a", ""} gives an empty list. Callers take an empty list to mean "print the CV on
// screen".
QStringList versionNames(const MiniCvModel &model)
{
    QStringList names;
    if (model.loadedCount < 2)
        return names;
    for (const QString &name : model.versions)
        if (!name.isEmpty())
            names << name;
    return names.size() > 1 ? names : QStringList();
}

} // namespace

std::optional<QList<MiniCvSheet>> sheetsToPrint(MiniCvEditorWindow &editor)
{
    MiniCvModel &model = editor.model;
    const QStringList names = versionNames(model);
    if (names.isEmpty())
        return QList<MiniCvSheet>{editor.laidOutSheet()};
    // Each version is shown in turn to be taken: edits on screen would be
    // lost, so the user says first.
    if (editor.hasUnsavedChanges() && !editor.confirmLeaving())
        return std::nullopt;
    // The file on screen is kept aside before the loop and written back to lastFile at the end,
    // since the reads in the loop may change it.
    const QString shown = model.lastFile;
    QList<MiniCvSheet> sheets;
    QStringList failed;
    // Each version is read silently, so failures are gathered into one message instead of one
    // message per version. After a successful read, the sheet is laid out from the editor as it
    // now stands.
    for (const QString &name : names) {
        if (readMiniCvIntoEditor(editor, name, MiniCvReportMode::Silent))
            sheets << editor.laidOutSheet();
        else
            failed << name;
    }
    // The shown file is read back only when the last version read was some other file. When
    // nothing was shown (empty name), nothing is re-read and the editor keeps the last version
    // read.
    if (!shown.isEmpty() && names.last() != shown)
        readMiniCvIntoEditor(editor, shown, MiniCvReportMode::Silent);
    model.lastFile = shown;
    // A version that does not read is told and left out: the others print.
    if (!failed.isEmpty())
        dialogs().showMessage(MessageKind::Error,
                              message(Msg::MiniCvVersionsFailed) + QLatin1Char('\n') +
                                  failed.join(QLatin1Char('\n')),
                              MessageButton::Ok, 9);
    // When every version failed, callers get nullopt and print nothing after the error message.
    if (sheets.isEmpty())
        return std::nullopt;
    return sheets;
}

void printMiniCv(MiniCvEditorWindow &editor, PrintMode mode)
{
    PrintState &state = editor.context.run.print;
    const MiniCvPrintRequest request(state);
    // The quit flag is cleared before printing, so that a stop left over from an earlier run does
    // not cut this print short. The page hook reads the flag through stopRequested.
    editor.context.run.program.quitRequested = false;
    editor.updatePrintCommands();
    const std::optional<QList<MiniCvSheet>> sheets = sheetsToPrint(editor);
    if (!sheets)
        return;
    const MiniCvModel &model = editor.model;
    // The model's values are copied into locals so that the page hook draws with the settings in
    // force when the command was given.
    const QString orientation = model.orientation;
    const int perPage = model.copiesPerPage;
    const bool signature = model.printSignature;
    const bool frames = !model.hideFrames;
    const QString language = editor.context.run.program.currentLanguage;
    // The page is drawn later, from the print loop, which asks it whether
    // the user has ended the program meanwhile.
    const ProgramState *const flags = &editor.context.run.program;
    const int ppi = editor.logicalDpiY();
    // Both values are bound through ScopedValue objects that live until this function returns, so
    // printCardSheets below runs with them in place.
    const ScopedValue<QPageLayout::Orientation> paper(state.miniCvOrientation,
                                                      miniCvPaperOrientation(orientation));
    const ScopedValue<std::function<void(QPainter &, const PrinterMetrics &)>> page(
        state.miniCvPage, [=, sheets = *sheets](QPainter &painter, const PrinterMetrics &printer) {
            // The printer metrics are scaled by the editor's vertical logical DPI, the same ppi
            // that the PDF export and the fit test use, so all three measure the page alike.
            const PrinterMetrics metrics = forScreen(printer, ppi);
            MiniCvPageOptions options;
            options.mode = mode;
            options.signature = signature;
            options.frames = frames;
            options.language = language;
            options.stopRequested = [flags] { return flags->quitRequested; };
            drawMiniCvPage(painter, metrics,
                           planMiniCvPage(metrics, orientation, perPage, miniCvPlaceSize(sheets)),
                           sheets, options);
        });
    printCardSheets(editor.context.run, mode);
}

void exportMiniCvPdf(MiniCvEditorWindow &editor)
{
    const QString language = editor.context.run.program.currentLanguage;
    FileDialogRequest request;
    request.title =
        programCaption(ProgramCaption::ExportPdf, language).remove(QStringLiteral("…")).trimmed();
    const QFileInfo last(editor.model.lastFile);
    // The dialog opens in the folder of the last file, or in the current directory when there is
    // none. The suggested name is the file's complete base name plus ".pdf": "a.b.cv" gives
    // "a.b.pdf", and no file gives "cv.pdf".
    request.directory = editor.model.lastFile.isEmpty() ? QDir::currentPath() : last.absolutePath();
    request.fileName =
        (editor.model.lastFile.isEmpty() ? QStringLiteral("cv") : last.completeBaseName()) +
        QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF|*.pdf");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = dialogs().saveFile(request);
    // A cancelled or empty choice returns before the sheets are gathered, so no version is read
    // and no prompt about unsaved edits is shown.
    if (!path || path->isEmpty())
        return;
    const std::optional<QList<MiniCvSheet>> sheets = sheetsToPrint(editor);
    if (!sheets)
        return;
    PdfOptions pdf;
    pdf.paper = paperForLocale();
    MiniCvPageOptions options;
    options.signature = editor.model.printSignature;
    options.frames = !editor.model.hideFrames;
    options.language = editor.context.run.program.currentLanguage;
    const PrintOutcome outcome =
        exportMiniCvPagePdf(*path, *sheets, editor.model.orientation, editor.model.copiesPerPage,
                            pdf, options, editor.logicalDpiY());
    // The failure caption is followed directly by the error text that exportMiniCvPagePdf
    // returned.
    if (!outcome.done)
        dialogs().showMessage(MessageKind::Error,
                              programCaption(ProgramCaption::PdfFailed, language) + outcome.error,
                              MessageButton::Ok, 9);
}

// Returns how many fit problems were reported to the user, or 0 when no printer is available.
int runMiniCvPrintTest(MiniCvEditorWindow &editor)
{
    const QString language = editor.context.run.program.currentLanguage;
    // Message texts come from numbered catalogue entries in the current language.
    auto text = [&](int number) { return lookupMessage(language, number); };
    const int ppi = editor.logicalDpiY();
    const std::optional<PrinterMetrics> printer = printerService().metrics(ppi);
    if (!printer) {
        dialogs().showMessage(MessageKind::Warning, message(Msg::NoPrinter), MessageButton::Ok, 9);
        return 0;
    }
    const MiniCvModel &model = editor.model;
    const QPageLayout::Orientation paper = miniCvPaperOrientation(model.orientation);
    // The printer metrics are turned to the page's orientation before being scaled, so the plan is
    // measured on the paper as it will be fed.
    const PrinterMetrics metrics = forScreen(turnedTo(*printer, paper), ppi);
    // Measured against the sheet as designed, the CV's per cents applied as
    // the print applies them: what runs below it would be printed smaller
    // than the other CVs.
    const MiniCvPagePlan plan = planMiniCvPage(metrics, model.orientation, model.copiesPerPage);
    // A box that ends at or past its frame's right edge is narrowed to what
    // fits, at once: the nationality box keeps room for its frame's edge.
    for (QFrame *frame : {editor.civilPanel, editor.contactPanel}) {
        for (QLineEdit *box : frame->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
            // The nationality box keeps 10 spare units before its frame's right edge; every other
            // box may reach the edge exactly.
            const int room = box == editor.nationalityEdit ? 10 : 0;
            const int width = widthThatFits(box->x(), box->width(), frame->width(), room);
            if (width != box->width())
                box->resize(width, box->height());
        }
    }
    int outOfBounds = 0;
    // Abort ends this test only: the program's quit request is not its own.
    for (const MiniCvFitProblem &problem : checkMiniCvFit(editor.laidOutSheet(), metrics, plan)) {
        // The count rises before the dialog is shown, so an Abort still counts the problem it was
        // shown with but none of the later problems.
        ++outOfBounds;
        // The hint is preferred over the control's name when the problem has one.
        const QString shown = problem.hint.isEmpty() ? problem.control : problem.hint;
        // A line that is too wide is quoted on its own line after the message; a text that is too
        // tall gets only the control in the message.
        const QString said = problem.kind == MiniCvFitProblem::LineTooWide
                                 ? text(103) + shown + text(104) + QLatin1Char('\n') + problem.line
                                 : text(101) + shown + text(102);
        if (dialogs().showMessage(MessageKind::Confirmation, said,
                                  MessageButton::Ok | MessageButton::Abort,
                                  9) == MessageButton::Abort)
            break;
    }
    const QString orientation =
        paper == QPageLayout::Portrait ? QStringLiteral("vertical") : QStringLiteral("horizontal");
    dialogs().showMessage(
        MessageKind::Information,
        QStringList{text(116), text(117) + orientation,
                    text(118) + QString::number(plan.places.places),
                    text(119) + QString::number(printerService().currentPrinter()),
                    text(120) + QString::number(outOfBounds)}
            .join(QLatin1Char('\n')),
        MessageButton::Ok, 9);
    return outOfBounds;
}

void installMiniCvPrintCommands(MiniCvEditorWindow &e)
{
    // printAction runs the fit test; actual printing goes through printColourAction and
    // printBlackAndWhiteAction.
    QObject::connect(e.printAction, &QAction::triggered, &e, [&e] { runMiniCvPrintTest(e); });
    QObject::connect(e.synchroniseAction, &QAction::triggered, &e, [&e] { e.checkElements(99); });
    QObject::connect(e.printColourAction, &QAction::triggered, &e,
                     [&e] { printMiniCv(e, PrintMode::Colour); });
    QObject::connect(e.printBlackAndWhiteAction, &QAction::triggered, &e,
                     [&e] { printMiniCv(e, PrintMode::BlackAndWhite); });
    // Both new actions are parented to the editor and inserted just before backgroundColourAction
    // in the context menu.
    auto *pdf = new QAction(QStringLiteral("Exporter en PDF…"), &e);
    pdf->setObjectName(QStringLiteral("exportPdfAction"));
    e.contextMenu->insertAction(e.backgroundColourAction, pdf);
    QObject::connect(pdf, &QAction::triggered, &e, [&e] { exportMiniCvPdf(e); });
    // The pages are calibrated like the cards' sheets: the calibration is at
    // hand where the pages are printed.
    auto *calibration = new QAction(
        programCaption(ProgramCaption::PrinterCalibration, e.context.run.program.currentLanguage),
        &e);
    calibration->setObjectName(QStringLiteral("calibrationAction"));
    e.contextMenu->insertAction(e.backgroundColourAction, calibration);
    QObject::connect(calibration, &QAction::triggered, &e, [&e] { calibrateCurrentPrinter(&e); });

    QObject::connect(e.printPanel, &MiniCvPrintOptionsPanel::orientationChosen, &e,
                     [&e](int index) {
                         // Item 1 means vertical and any other item means horizontal. offerCopies
                         // then refills the copies list with 2 or 3 entries to match.
                         const bool vertical = index == 1;
                         e.model.orientation =
                             vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
                         e.printPanel->offerCopies(
                             vertical, lookupMessage(e.context.run.program.currentLanguage, 13));
                     });
    // The per cents apply to the design size, as reading a file applies
    // them: choosing 95 twice stays at 95.
    auto percentChosen = [&e](void (MiniCvDocument::*set)(int), int notice) {
        return [&e, set, notice](const QString &text) {
            bool ok = false;
            const int percent = text.toInt(&ok);
            // Text that is not a number, or lies outside kMinPrintPercent to kMaxPrintPercent, is
            // ignored without any notice.
            if (!ok || percent < kMinPrintPercent || percent > kMaxPrintPercent)
                return;
            (e.document.*set)(percent);
            dialogs().showMessage(lookupMessage(e.context.run.program.currentLanguage, notice));
        };
    };
    QObject::connect(e.printPanel, &MiniCvPrintOptionsPanel::widthChosen, &e,
                     percentChosen(&MiniCvDocument::setWidthPercent, 128));
    QObject::connect(e.printPanel, &MiniCvPrintOptionsPanel::heightChosen, &e,
                     percentChosen(&MiniCvDocument::setHeightPercent, 127));
    // Item 0 gives one CV per page, item 2 gives three.
    QObject::connect(e.printPanel, &MiniCvPrintOptionsPanel::copiesChosen, &e,
                     [&e](int index) { e.model.copiesPerPage = index + 1; });
}
