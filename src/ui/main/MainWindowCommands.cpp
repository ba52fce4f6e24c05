// The commands of the main window whose work lives in the other parts of the
// program. Each stays a no-op until its part is built.
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/io/BoundedFile.h"
#include "core/settings/RecentFiles.h"
#include "ui/main/CardFileCommands.h"
#include "ui/main/MainWindow.h"
#include "ui/minicv/MiniCvPrintCommands.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ProblemBoxes.h"

#include "core/run/RunState.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"

#include "core/platform/ScreenMetrics.h"
#include "core/state/ProgramState.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/AssistanceWindow.h"
#include "ui/dialogs/WorkingFolderDialog.h"
#include "ui/platform/FileAssociation.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/print/CardOutputCommands.h"
#include "ui/print/PrintCommands.h"
#include "ui/session/Session.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

void MainWindow::showCard()
{
    CardPreviewWindow *preview = context.windows.preview;
    if (!preview)
        return;
    PreviewState &state = context.previewState;
    // Another window may have hidden the card since.
    if (!preview->isVisible()) {
        move(mainWindowLeftBesidePreview(screenSize().width(), width(), preview->x(),
                                         preview->width()),
             y());
        preview->show();
        state.cardShown = true;
        showCardButton->setText(message(Msg::Hide));
    } else {
        preview->hide();
        state.cardShown = false;
        showCardButton->setText(message(Msg::Show));
    }
}

void MainWindow::applyChanges()
{
    PreviewState &state = context.previewState;
    state.refreshRequested = true;
    state.pointerMoved = false;
    state.editing = false;
    if (context.windows.preview)
        context.windows.preview->refreshCard();
}
void MainWindow::copyCardToClipboard()
{
    copyCardPictureToClipboard(context.run);
}

void MainWindow::chooseWorkingFolder()
{
    chooseWorkingDirectory(context.run.startDirectories);
}

void MainWindow::pasteFromClipboard()
{
    if (pasteClipboardPicture(context.run))
        emit backgroundPasted();
}
void MainWindow::choosePrinter()
{
    choosePrinterAndReport(context.run, [this] { refreshCommandStates(); });
}

void MainWindow::printBlackAndWhite()
{
    printCardSheets(context.run, PrintMode::BlackAndWhite);
}

void MainWindow::printInColour()
{
    printCardSheets(context.run, PrintMode::Colour);
}

void MainWindow::exportPdf()
{
    const QString written = exportSheetAsPdf(context.run);
    if (!written.isEmpty())
        showStatus(
            programCaption(ProgramCaption::PdfWrittenStatus, context.run.program.currentLanguage) +
            QFileInfo(written).fileName());
}

void MainWindow::fillRecentFilesMenu()
{
    recentFilesMenu->clear();
    const QStringList files = recentFiles();
    for (const QString &file : files) {
        // A "&" in a name is no accelerator.
        QString shown = file;
        auto *item =
            recentFilesMenu->addAction(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(item, &QAction::triggered, this,
                [this, file] { runCommand([this, file] { openRecentFile(file); }); });
    }
    recentFilesMenu->setEnabled(!files.isEmpty());
}

void MainWindow::openRecentFile(const QString &path)
{
    const QString language = context.run.program.currentLanguage;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        // The bounded reader says why, without waiting on a pipe: only a name
        // that leads nowhere is taken off the list. A folder, a pipe or a
        // file the user may not read is still there, and is told as the
        // card's own read tells it.
        const BoundedRead probe = readRegularFile(path, kMaxCardFileBytes);
        if (probe.status == BoundedRead::NotFound) {
            removeRecentFile(path);
            fillRecentFilesMenu();
            dialogs().showMessage(MessageKind::Information,
                                  programCaption(ProgramCaption::RecentFileMissing, language) +
                                      path,
                                  MessageButton::Ok, 9);
            return;
        }
        if (!probe.ok()) {
            showProblems({{Msg::Uncatalogued, {probe.error + QStringLiteral(" : ") + path}}}, 9);
            return;
        }
    }
    if (QFileInfo(path).suffix().compare(QStringLiteral("vk4"), Qt::CaseInsensitive) == 0) {
        MiniCvEditorWindow &editor = ensureMiniCvEditor();
        context.run.miniCv.editorReady = true;
        // The CV shown is left as the editor's own load leaves it: asked
        // about first when it has unsaved changes.
        if (editor.confirmLeaving() &&
            readMiniCvIntoEditor(editor, path, MiniCvReportMode::Interactive)) {
            context.run.miniCv.lastFile = path;
            openMiniCvEditor();
        }
        refreshCommandStates();
        return;
    }
    if (confirmLeavingCard())
        loadCardAfterChoice(context, path);
}

void MainWindow::toggleCardEditing()
{
    if (context.windows.preview)
        context.windows.preview->toggleCardEditing(cardEditingAction);
}
void MainWindow::openAssistance()
{
    showAssistance(context.run.program.currentLanguage, [this] {
        context.run.program.quitRequested = true;
        if (CardPreviewWindow *preview = context.windows.preview)
            preview->close();
        context.closeWindows();
    });
}

void MainWindow::openAbout()
{
    showAbout(context.aboutWindows);
}

void MainWindow::associateFiles()
{
    associateCardFiles();
}

void MainWindow::auditCard()
{
    auditCardForPrinting(context.run, context.windows.preview);
}
void MainWindow::printTest()
{
    printTestCard(context.run);
}
void MainWindow::editMiniCv()
{
    openMiniCvEditor();
    refreshCommandStates();
}

void MainWindow::printMiniCv()
{
    MiniCvEditorWindow *editor = miniCvEditor();
    if (!editor || !context.run.miniCv.editorReady)
        return;
    const QString language = context.run.program.currentLanguage;
    // Cancel keeps the proposed answer; anything but 1 or 2 asks again.
    for (;;) {
        const QString answer = dialogs()
                                   .inputText(lookupMessage(language, 1145),
                                              lookupMessage(language, 1163), QStringLiteral("1"))
                                   .value_or(QStringLiteral("1"));
        if (answer.startsWith(QLatin1Char('1'))) {
            context.run.miniCv.orientation = QStringLiteral("vertical");
            break;
        }
        if (answer.startsWith(QLatin1Char('2'))) {
            context.run.miniCv.orientation = QStringLiteral("horizontal");
            break;
        }
    }
    ::printMiniCv(*editor, PrintMode::Colour);
}
void MainWindow::saveMiniCv()
{
    // Only an editor made in this run holds a mini-CV to save.
    if (MiniCvEditorWindow *editor = miniCvEditor(); editor && context.run.miniCv.editorReady)
        editor->saveCv();
}

void MainWindow::loadMiniCv()
{
    // One editor for the run, kept hidden, read into as by its "simple".
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    context.run.miniCv.editorReady = true;
    loadMiniCvVersions(editor, 1);
    refreshCommandStates();
}
