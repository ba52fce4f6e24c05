// Opening the mini-CV editor from the main window's "Mini-CV" › "Editer":
// the first opening builds the editor, a later one shows it again; an
// element switched on or off, which lays the sheet out again; and reading
// the example into the editor.
//   build-bench/bench/bench_minicv   (QT_QPA_PLATFORM=offscreen is set here)
// A CV opened at start whose zone holds many one-letter runs, bold and not
// bold in turn: all in one line, which is refused past the bound, or in
// lines each as long as a line may be; the time grows with the runs, not
// with their square:
//   bench_minicv --benchmark_filter=ManyRuns
#include "core/base/CardBounds.h"
#include "core/minicv/MiniCvFile.h"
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
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// A CV whose first zone holds `runs` letters, bold and not bold in turn,
// `perLine` to a paragraph (all in one when 0); the other zones and the
// photo are off.
QString writeManyRunsCv(const QTemporaryDir &dir, int runs, int perLine)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Liberation Sans;}}\n"
                     "\\pard\\f0\\fs18 ";
    for (int i = 0; i < runs; ++i) {
        if (perLine > 0 && i > 0 && i % perLine == 0)
            rtf += "\\par\n";
        rtf += i % 2 == 0 ? "\\b " : "\\b0 ";
        rtf += char('a' + i % 26);
    }
    rtf += "\\par\n}\n";
    const QString base = QStringLiteral("runs");
    QDir(dir.path()).mkpath(QStringLiteral("element"));
    QFile zone(zoneAbsoluteName(1, dir.path(), base));
    if (!zone.open(QIODevice::WriteOnly) || zone.write(rtf) != rtf.size())
        return QString();
    MiniCvRecord record;
    record.elements = QStringLiteral("0111111001110001");
    record.zoneFiles[0] = zoneRelativeName(1, base);
    record.language = QStringLiteral("fr");
    const QString path = dir.filePath(base + QStringLiteral(".vk4"));
    QFile cv(path);
    const QByteArray bytes = composeMiniCvFile(record, DetectedEncoding::Utf8, true);
    if (!cv.open(QIODevice::WriteOnly) || cv.write(bytes) != bytes.size())
        return QString();
    return path;
}

// "vokira CV.vk4": the editor alone, the CV read before it is shown, up to
// the editor painted.
void openManyRuns(benchmark::State &state, int perLine)
{
    quietServices();
    QTemporaryDir dir;
    const QString path = writeManyRunsCv(dir, int(state.range(0)), perLine);
    if (path.isEmpty()) {
        state.SkipWithError("the CV was not written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        MiniCvEditorWindow &editor = ensureMiniCvEditor();
        editor.prepareForStart();
        state.ResumeTiming();

        if (!readMiniCvIntoEditor(editor, path, MiniCvReportMode::Interactive))
            state.SkipWithError("the CV was not read");
        editor.show();
        editor.repaint();
        QApplication::processEvents();

        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// Run counts far enough apart for the growth to show; once each, as the
// largest took seconds where the time grew with their square.
void manyRunCounts(benchmark::internal::Benchmark *family)
{
    family->Arg(7500)
        ->Arg(15000)
        ->Arg(30000)
        ->Arg(60000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Complexity();
}

void openManyRunsInOneLine(benchmark::State &state)
{
    openManyRuns(state, 0);
}
BENCHMARK(openManyRunsInOneLine)->Apply(manyRunCounts);

void openManyRunsInLongLines(benchmark::State &state)
{
    openManyRuns(state, cardBounds::kMaxFrameParagraphRuns);
}
BENCHMARK(openManyRunsInLongLines)->Apply(manyRunCounts);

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
