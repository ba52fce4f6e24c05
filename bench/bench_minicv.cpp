// Opening the mini-CV editor from the main window's "Mini-CV" › "Editer":
// the first opening builds the editor, a later one shows it again; an
// element switched on or off, which lays the sheet out again; and reading
// the example into the editor.
//   build-bench/bench/bench_minicv   (QT_QPA_PLATFORM=offscreen is set here)
#include "core/platform/PrinterService.h"
#include "ui/Program.h"
#include "ui/main/MainWindow.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/platform/Application.h"
#include "ui/platform/Dialogs.h"
#include "ui/session/CurrentSession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>

#include <benchmark/benchmark.h>

namespace {

void quietServices()
{
    setDialogs(std::make_unique<ScriptedDialogs>());
    auto printers = std::make_unique<FakePrinterService>();
    printers->printers = {QStringLiteral("Bureau")};
    setPrinterService(std::move(printers));
}

// From the click to the editor painted on the screen, in a fresh run.
void openEditorFirstTime(benchmark::State &state)
{
    quietServices();
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        prepareMainWindow(QString());
        MainWindow *main = appWindows().mainWindow;
        main->show();
        QApplication::processEvents();
        state.ResumeTiming();

        main->findChild<QAction *>(QStringLiteral("editMiniCvAction"))->trigger();
        miniCvEditor()->repaint();
        QApplication::processEvents();

        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(openEditorFirstTime)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// "fin", then "Editer" again: the editor exists and is shown again.
void openEditorAgain(benchmark::State &state)
{
    quietServices();
    Session session;
    prepareMainWindow(QString());
    MainWindow *main = appWindows().mainWindow;
    main->show();
    main->findChild<QAction *>(QStringLiteral("editMiniCvAction"))->trigger();
    for (auto _ : state) {
        state.PauseTiming();
        miniCvEditor()->finish();
        QApplication::processEvents();
        state.ResumeTiming();
        main->findChild<QAction *>(QStringLiteral("editMiniCvAction"))->trigger();
        miniCvEditor()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(openEditorAgain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// "charger CV" › "simple" of the example (four zones and a photo) into an
// open editor, up to the editor painted.
void readExampleIntoEditor(benchmark::State &state)
{
    quietServices();
    Session session;
    prepareMainWindow(QString());
    MainWindow *main = appWindows().mainWindow;
    main->show();
    main->findChild<QAction *>(QStringLiteral("editMiniCvAction"))->trigger();
    MiniCvEditorWindow *editor = miniCvEditor();
    const QString example = QStringLiteral(VOKIRA_BENCH_EXAMPLES "/cv-demo.vk4");
    for (auto _ : state) {
        if (!readMiniCvIntoEditor(*editor, example, MiniCvReportMode::Interactive))
            state.SkipWithError("the example was not read");
        editor->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(readExampleIntoEditor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Switching one element on or off: the sheet laid out again and painted.
void toggleElement(benchmark::State &state)
{
    quietServices();
    Session session;
    prepareMainWindow(QString());
    MainWindow *main = appWindows().mainWindow;
    main->show();
    main->findChild<QAction *>(QStringLiteral("editMiniCvAction"))->trigger();
    MiniCvEditorWindow *editor = miniCvEditor();
    QApplication::processEvents();
    QCheckBox *box =
        editor->findChild<QCheckBox *>(QStringLiteral("elementBox%1").arg(state.range(0) + 1));
    for (auto _ : state) {
        box->setChecked(!box->isChecked());
        editor->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(toggleElement)
    ->Arg(ElementAge)
    ->Arg(ElementPhone)
    ->Arg(ElementLicence)
    ->Arg(ElementZone2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setDialogs(nullptr);
    setPrinterService(nullptr);
    return 0;
}
