/*
 * Runs the program's start and end around one set of windows, held in a function-local static
 * AppWindows record. startProgram records whether an argument was given. It then either prepares
 * and runs an empty main window or dispatches the first argument by its detected file type.
 * prepareMainWindow builds the card window before the main window, refreshes the command states
 * from the card, printer and mini-CV models, and only then loads a named card file.
 * closeAllWindows only closes the windows; destroyWindows deletes them and resets every pointer to
 * null, so a later start builds them anew.
 */
#include "ui/Session.h"

#include "core/card/CardModel.h"
#include "core/minicv/MiniCvModel.h"
#include "core/platform/PrinterService.h"
#include "core/platform/ScreenMetrics.h"
#include "core/settings/FileType.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/main/CardFileCommands.h"
#include "ui/main/MainWindow.h"
#include "core/platform/Dialogs.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/preview/PreviewState.h"

#include <QAction>
#include <QMenu>

namespace {

// The flag lives in a function-local static, so it starts false on first use; startProgram is its
// only writer here and hasCommandLineArgument reads it.
bool &commandLineArgument()
{
    static bool given = false;
    return given;
}

// The card window's part of the start: the default card at its place, then
// the preview's own preparation.
void prepareCardWindow(CardPreviewWindow &preview)
{
    CardModel &card = cardModel();
    card.setDefaults(screenPixelsPerInch());
    preview.move(card.defaultPreviewPosition());
    preview.prepareAtStart();
}

} // namespace

AppWindows &appWindows()
{
    static AppWindows windows;
    return windows;
}

bool hasCommandLineArgument()
{
    return commandLineArgument();
}

void startProgram(const QStringList &arguments)
{
    commandLineArgument() = !arguments.isEmpty();
    if (arguments.isEmpty()) {
        prepareMainWindow(QString());
        runMainWindow();
        return;
    }
    // Only the first argument is opened; any further arguments are ignored.
    openCommandLineFile(arguments.constFirst());
}

void openCommandLineFile(const QString &argument)
{
    const QString type = detectFileType(argument);
    if (type == QLatin1String("minicv-vk4")) {
        openMiniCvAtStart(argument);
    } else if (type == QLatin1String("carte-vk1")) {
        prepareMainWindow(argument);
        runMainWindow();
    }
    // Anything else: the program ends without a window or a message.
}

void openMiniCvAtStart(const QString &fileName)
{
    // The mini-CV editor reads the file and runs modally here once it exists.
    Q_UNUSED(fileName);
    if (programState().currentLanguage.isEmpty())
        programState().currentLanguage = QStringLiteral("fr");
    readStartDirectories();
}

void createCardWindow()
{
    AppWindows &windows = appWindows();
    if (!windows.preview) {
        windows.preview = new CardPreviewWindow(cardModel());
        prepareCardWindow(*windows.preview);
    }
}

void prepareMainWindow(const QString &fileName)
{
    ProgramState &state = programState();
    AppWindows &windows = appWindows();
    // An empty language becomes "fr"; a language already chosen is kept.
    if (state.currentLanguage.isEmpty())
        state.currentLanguage = QStringLiteral("fr");
    previewState().cardAccessOpen = false;
    // The card window comes first, so the card's defaults are set before the main window is
    // prepared and before any file is loaded.
    createCardWindow();
    if (!windows.mainWindow)
        windows.mainWindow = new MainWindow();
    // The window stays hidden here; runMainWindow is what shows it.
    windows.mainWindow->hide();
    windows.mainWindow->prepareAtStart();
    refreshCommandStates();
    if (!fileName.isEmpty())
        loadCardAfterChoice(fileName);
}

void runMainWindow()
{
    MainWindow *window = appWindows().mainWindow;
    if (!window)
        return;
    window->showModal();
    window->close();
}

void refreshCommandStates()
{
    MainWindow *window = appWindows().mainWindow;
    if (!window)
        return;
    // These actions are only ever enabled here, never disabled, so an action already enabled stays
    // enabled when the card is empty or no printer is chosen. The two mini-CV actions instead
    // follow editorReady both ways.
    if (cardModel().hasContent)
        window->auditAction->setEnabled(true);
    if (programState().printerChosen) {
        window->printColourAction->setEnabled(true);
        window->printBlackAndWhiteAction->setEnabled(true);
    }
    const bool editorReady = miniCvModel().editorReady;
    window->printMiniCvAction->setEnabled(editorReady);
    window->saveMiniCvAction->setEnabled(editorReady);
}

void restrictPrintingToChosenPrinter(QWidget *window)
{
    const qsizetype printers = printerService().installedPrinters().size();
    // With exactly one printer installed the actions are left as they are; with none or several,
    // the main window's two print actions are disabled.
    if (printers == 1)
        return;
    if (auto *main = qobject_cast<MainWindow *>(window)) {
        main->printColourAction->setEnabled(false);
        main->printBlackAndWhiteAction->setEnabled(false);
    }
    // The mini-CV editor's print items are restricted here once it exists.
}

void closeAllWindows()
{
    AppWindows &windows = appWindows();
    if (windows.mainWindow)
        windows.mainWindow->close();
    if (windows.preview)
        windows.preview->close();
    if (windows.miniCvEditor)
        windows.miniCvEditor->close();
}

void deleteTemporaryFiles()
{
    // The mini-CV editor's temporary files are named here once it exists.
}

void onExceptionHandler(const QString &what)
{
    dialogs().showMessage(message(Msg::UnexpectedError));
    dialogs().showMessage(MessageKind::Error, what, MessageButton::Ok, 0);
}

void destroyWindows()
{
    destroyAboutWindows();
    AppWindows &windows = appWindows();
    delete windows.mainWindow;
    delete windows.miniCvEditor;
    delete windows.preview;
    // Deleting a null pointer does nothing, so windows never created cause no harm. Resetting the
    // record to nulls lets createCardWindow and prepareMainWindow build fresh windows afterwards.
    windows = AppWindows();
}
