#include "ui/Program.h"

#include "core/platform/ScreenMetrics.h"
#include "core/settings/FileType.h"
#include "ui/main/CardFileCommands.h"
#include "ui/main/MainWindow.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/platform/Application.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/QtDialogs.h"
#include "ui/platform/QtLanguage.h"
#include "ui/platform/QtPrinterService.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/session/CurrentSession.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTextStream>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

// For the start-up benchmark: report when the main window first paints and
// leave at once.
class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QElapsedTimer &clock)
        : clock(clock)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!done && event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("mainWindow")) {
            done = true;
            // The wall clock too, so that the benchmark can count from the
            // launch, before the program's own clock starts.
            const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            std::fprintf(stderr, "first paint after %lld ms, at %lld us\n",
                         static_cast<long long>(clock.elapsed()),
                         static_cast<long long>(now.count()));
            QTimer::singleShot(0, [] { closeAllWindows(); });
        }
        return false;
    }

private:
    QElapsedTimer &clock;
    bool done = false;
};

// The main window shows the card's icon in small and names the card access
// in its menu; the card window tells it what to show.
void connectCardWindow(CardPreviewWindow &preview, MainWindow &main)
{
    QObject::connect(&preview, &CardPreviewWindow::iconPreviewCleared, &main,
                     [&main] { main.showIconPreview(QPixmap()); });
    QObject::connect(&preview, &CardPreviewWindow::iconRendered, &main,
                     &MainWindow::showIconPreview);
    QObject::connect(&preview, &CardPreviewWindow::iconBackgroundRendered, &main,
                     &MainWindow::showIconOverBackground);
    preview.setCardAccessItem(main.cardAccessAction());
    // Undo and redo reach the card from its own window too.
    preview.addActions(main.historyActions());
    QObject::connect(&preview, &CardPreviewWindow::frameNotice, &main,
                     &MainWindow::showFrameNotice);
    QObject::connect(&preview, &CardPreviewWindow::placeChanged, &main, &MainWindow::showPlace);
    QObject::connect(&preview, &CardPreviewWindow::zoomChanged, &main, &MainWindow::showStatus);
    QObject::connect(&main, &MainWindow::iconChanged, &preview, &CardPreviewWindow::renderIcon);
    QObject::connect(&main, &MainWindow::backgroundPasted, &preview,
                     &CardPreviewWindow::backgroundReplaced);
    const QSize iconBox = preview.iconBox->size();
    main.resizeIconPreviews(iconBox);
}

// The card window, made once for the run: at the default card's place, then
// the preview's own preparation; tied to the main window when it exists.
void buildCardWindow()
{
    Session &context = session();
    AppWindows &windows = context.windows;
    if (windows.preview)
        return;
    windows.preview =
        context.keep(std::make_unique<CardPreviewWindow>(context.run, context.previewState));
    windows.preview->move(context.run.card.defaultPreviewPosition());
    windows.preview->prepareAtStart();
    if (windows.mainWindow)
        connectCardWindow(*windows.preview, *windows.mainWindow);
}

} // namespace

bool checkDisplay()
{
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("vokira: no display to open the window on (DISPLAY is not set).\n"
                   "Start it from a desktop session, or under a virtual display:\n"
                   "  xvfb-run -a vokira [file.vk1]\n",
                   stderr);
        return false;
    }
#endif
    return true;
}

int runProgram(Application &app, const QStringList &arguments)
{
    QElapsedTimer clock;
    clock.start();
    app.setApplicationName(QStringLiteral("Vokira"));
    app.setOrganizationName(QStringLiteral("Zelvorin"));
    // The installed desktop entry: the desktop shows its icon for our windows.
    app.setDesktopFileName(QStringLiteral("org.zelvorin.Vokira"));
    setDefaultPrinterServiceFactory(makeQtPrinterService);
    setDefaultDialogsFactory(makeQtDialogs);

    // Unattended runs (benchmarks, scripted checks) answer every box as the
    // batch tool does and print its text instead of waiting for a person.
    QTextStream err(stderr);
    if (qEnvironmentVariable("VOKIRA_DIALOGS") == QLatin1String("scripted")) {
        auto scripted = std::make_unique<ScriptedDialogs>();
        scripted->echo = &err;
        setDialogs(std::move(scripted));
    }
    FirstPaintProbe probe(clock);
    if (qEnvironmentVariableIsSet("VOKIRA_EXIT_AFTER_FIRST_PAINT"))
        app.installEventFilter(&probe);

    {
        Session session;
        installWindowHooks(session);
        startProgram(arguments);
    }
    setDialogs(nullptr);
    return 0;
}

void installWindowHooks(Session &session)
{
    Session::MainWindowHooks &hooks = session.mainWindowHooks;
    AppWindows &windows = session.windows;
    hooks.show = [&windows](bool make) {
        if (make) {
            createCardWindow();
            if (!windows.mainWindow)
                prepareMainWindow(QString());
        }
        if (MainWindow *main = windows.mainWindow)
            main->show();
    };
    hooks.hide = [&windows] {
        if (MainWindow *main = windows.mainWindow)
            main->hide();
    };
    hooks.refreshCommands = refreshCommandStates;
    hooks.confirmLeavingCard = [&windows] {
        MainWindow *main = windows.mainWindow;
        return !main || main->confirmLeavingCard();
    };
}

void startProgram(const QStringList &arguments)
{
    session().commandLineArgument = !arguments.isEmpty();
    if (arguments.isEmpty()) {
        prepareMainWindow(QString(), StartWork::AfterFirstPaint);
        runMainWindow();
        return;
    }
    openCommandLineFile(arguments.constFirst());
}

void openCommandLineFile(const QString &argument)
{
    const QString type = detectFileType(argument);
    if (type == QLatin1String("minicv-vk4")) {
        openMiniCvAtStart(argument);
    } else if (type == QLatin1String("carte-vk1")) {
        prepareMainWindow(argument, StartWork::AfterFirstPaint);
        runMainWindow();
    }
    // Anything else: the program ends without a window or a message.
}

void openMiniCvAtStart(const QString &fileName)
{
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    editor.prepareForStart();
    QString &language = session().run.program.currentLanguage;
    if (language.isEmpty())
        language = QStringLiteral("fr");
    followProgramLanguage();
    readStartDirectories();
    readMiniCvIntoEditor(editor, fileName, MiniCvReportMode::Interactive);
    editor.showModal();
}

void createCardWindow()
{
    Session &context = session();
    if (context.windows.preview)
        return;
    context.run.card.setDefaults(screenPixelsPerInch());
    buildCardWindow();
}

void prepareMainWindow(const QString &fileName, StartWork work)
{
    Session &context = session();
    ProgramState &state = context.run.program;
    AppWindows &windows = context.windows;
    if (state.currentLanguage.isEmpty())
        state.currentLanguage = QStringLiteral("fr");
    context.previewState.cardAccessOpen = false;
    // A card opened at start goes into its window at once; the empty card's
    // window is hidden until "voir carte" and can wait for the first paint.
    const bool cardWindowLater =
        work == StartWork::AfterFirstPaint && fileName.isEmpty() && !windows.preview;
    if (cardWindowLater)
        context.run.card.setDefaults(screenPixelsPerInch());
    else
        createCardWindow();
    if (!windows.mainWindow) {
        windows.mainWindow = context.keep(std::make_unique<MainWindow>(context));
        if (windows.preview)
            connectCardWindow(*windows.preview, *windows.mainWindow);
    }
    windows.mainWindow->hide();
    windows.mainWindow->prepareAtStart();
    if (work == StartWork::Now) {
        followProgramLanguage();
        windows.mainWindow->checkPrinters();
    } else {
        windows.mainWindow->runAfterFirstPaint([fileName, &windows] {
            // The edit boxes' context menus speak the program's language.
            followProgramLanguage();
            buildCardWindow();
            if (MainWindow *main = windows.mainWindow) {
                main->checkPrinters();
                // The card window's building gives the empty card its place.
                if (fileName.isEmpty())
                    main->startCardHistory();
            }
        });
    }
    refreshCommandStates();
    // A card that could not be read leaves the one the run starts with: no
    // change of the user's to ask about either.
    if (fileName.isEmpty() || !loadCardAfterChoice(context, fileName))
        windows.mainWindow->startCardHistory();
}

void refreshCommandStates()
{
    if (MainWindow *main = appWindows().mainWindow)
        main->refreshCommandStates();
}

void runMainWindow()
{
    MainWindow *window = appWindows().mainWindow;
    if (!window)
        return;
    window->showModal();
    window->close();
}
