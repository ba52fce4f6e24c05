// What looking for a card's files without regard to case costs: the sample
// card loaded as written, and loaded from a copy whose folder and file names
// all differ by case from what the card stores (each level listed once), in
// an "element" folder shared with 200 other cards' texts. A card found as
// written lists no folder; the other case adds 0.5 to 1 ms of processor time
// to a load on a shared two-core machine, which nobody waiting sees:
//   bench_storedpath --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "core/card/CardFile.h"
#include "core/card/CardLoading.h"
#include "core/card/CardModel.h"
#include "core/io/StoredPath.h"
#include "core/run/CurrentRun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char *const kCompanions[] = {"C1carte-demo.rtf", "C2carte-demo.rtf", "papier.bmp",
                                   "feuille.ico"};

// The sample card beside its companions, their names as given.
bool makeCardFolder(const QString &folder, const QString &element, bool upperNames)
{
    const QDir examples(QStringLiteral(VOKIRA_BENCH_EXAMPLES));
    if (!QDir().mkpath(folder + QLatin1Char('/') + element))
        return false;
    for (const char *name : kCompanions) {
        const QString stored = QLatin1String(name);
        if (!QFile::copy(examples.filePath(QStringLiteral("element/") + stored),
                         folder + QLatin1Char('/') + element + QLatin1Char('/') +
                             (upperNames ? stored.toUpper() : stored)))
            return false;
    }
    for (int i = 0; i < 200; ++i) {
        QFile other(folder + QLatin1Char('/') + element +
                    QStringLiteral("/C1autre-carte-%1.rtf").arg(i));
        if (!other.open(QIODevice::WriteOnly))
            return false;
    }
    return QFile::copy(examples.filePath(QStringLiteral("carte-demo.vk1")),
                       folder + QStringLiteral("/carte-demo.vk1"));
}

// The card's folder for one benchmark, its companions' names in another case
// than the card stores them when `otherCase`; none when it cannot be made.
std::unique_ptr<QTemporaryDir> cardFolder(benchmark::State &state, bool otherCase)
{
    auto dir = std::make_unique<QTemporaryDir>();
    if (!makeCardFolder(dir->path(),
                        otherCase ? QStringLiteral("ELEMENT") : QStringLiteral("element"),
                        otherCase)) {
        state.SkipWithError("cannot make the card's folder");
        return nullptr;
    }
    return dir;
}

void loadCard(benchmark::State &state, bool otherCase)
{
    const auto dir = cardFolder(state, otherCase);
    if (!dir)
        return;
    RunState run;
    const QString path = dir->filePath(QStringLiteral("carte-demo.vk1"));
    for (auto _ : state) {
        LoadedCard loaded;
        if (!loadCardFile(path, cardModel(), loaded).read)
            state.SkipWithError("the card was not read");
    }
}

void findFiles(benchmark::State &state, bool otherCase)
{
    const auto dir = cardFolder(state, otherCase);
    if (!dir)
        return;
    for (auto _ : state)
        for (const char *name : kCompanions)
            benchmark::DoNotOptimize(
                findStoredFile(QStringLiteral(".\\element\\") + QLatin1String(name), dir->path()));
}

void BM_LoadCardAsWritten(benchmark::State &state)
{
    loadCard(state, false);
}
void BM_LoadCardOtherCase(benchmark::State &state)
{
    loadCard(state, true);
}
void BM_FindFourFilesAsWritten(benchmark::State &state)
{
    findFiles(state, false);
}
void BM_FindFourFilesOtherCase(benchmark::State &state)
{
    findFiles(state, true);
}

BENCHMARK(BM_LoadCardAsWritten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCardOtherCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFourFilesAsWritten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindFourFilesOtherCase)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
