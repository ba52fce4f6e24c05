// Repainting the preview of a card whose pattern is a large photograph,
// stretched: the picture must be scaled once, not on every repaint.
// Dragging a frame across the card window: each move of the pointer moves
// the frame and repaints what it uncovered. A move must stay well under a
// screen's frame (4 ms) for the drag to follow the hand.
//   build-bench/bench/bench_preview   (QT_QPA_PLATFORM=offscreen is set here)
#include "core/card/CardFile.h"
#include "core/card/CardLoading.h"
#include "core/card/CardModel.h"
#include "core/run/RunState.h"
#include "ui/platform/Application.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/session/Session.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

QString largePattern(const QTemporaryDir &dir)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 2000, 1500);
    gradient.setColorAt(0, QColor(250, 230, 200));
    gradient.setColorAt(1, QColor(90, 140, 200));
    p.fillRect(image.rect(), gradient);
    p.end();
    const QString name = dir.filePath(QStringLiteral("photo.bmp"));
    image.save(name);
    return name;
}

void repaintStretchedPattern(benchmark::State &state)
{
    // The card window reads the preview's state and the pasted picture from
    // the running program: without a session there are none to read.
    Session session;
    QTemporaryDir dir;
    CardModel &card = session.run.card;
    card.setCardSize(480, 313);
    card.patternFile = largePattern(dir);
    card.patternMode = PatternMode::Stretch;
    CardPreviewWindow preview(session.run, session.previewState);
    preview.resize(480, 313);
    QImage screen(480, 313, QImage::Format_RGB32);
    preview.render(&screen); // the first paint loads and scales the picture
    for (auto _ : state) {
        preview.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(repaintStretchedPattern)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

constexpr int kMoves = 60;

// Counts the card window's paints, to show that each move repaints.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget *window, int *paints)
        : paints(paints)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++*paints;
        return false;
    }

private:
    int *paints;
};

// A pointer event at a point of the screen, as the widget under it gets it.
void send(QWidget *widget, QEvent::Type type, const QPoint &global, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void dragFrameAcrossTheCard(benchmark::State &state)
{
    Session session;
    setDialogs(std::make_unique<ScriptedDialogs>());
    CardModel &card = session.run.card;
    LoadedCard loaded;
    loadCardFile(QStringLiteral(VOKIRA_BENCH_EXAMPLES "/carte-demo.vk1"), card, loaded);
    // The frames are dragged while they are opaque editors over the pattern.
    card.setFrameTransparent(0, false);
    card.setFrameTransparent(1, false);
    CardPreviewWindow preview(session.run, session.previewState);
    preview.show();
    QApplication::processEvents();
    QWidget *viewport = preview.frame2Editor->viewport();
    const QRect start = card.frames[1].rect();
    int paints = 0;
    PaintCounter counter(&preview, &paints);
    std::vector<double> times;
    for (auto _ : state) {
        const QPoint from = viewport->mapToGlobal(viewport->rect().center());
        send(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= kMoves; ++i) {
            // Right across the card and back, a pixel or two each move.
            const int dx = i <= kMoves / 2 ? 2 * i : 2 * (kMoves - i);
            QElapsedTimer clock;
            clock.start();
            send(viewport, QEvent::MouseMove, from + QPoint(dx, i % 7), Qt::LeftButton);
            // What the move asked for, done now as the event loop would, and
            // the whole card painted again on top: a move never costs more.
            QApplication::processEvents();
            preview.repaint();
            times.push_back(clock.nsecsElapsed() / 1e6);
            if (i == kMoves / 2 && card.frames[1].rect() == start) {
                state.SkipWithError("the frame did not follow the pointer");
                return;
            }
        }
        send(viewport, QEvent::MouseButtonRelease, from, Qt::NoButton);
    }
    state.counters["moves"] = benchmark::Counter(double(kMoves) * state.iterations());
    state.counters["time_per_move"] =
        benchmark::Counter(double(kMoves) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::sort(times.begin(), times.end());
    state.counters["median_move_ms"] = times[times.size() / 2];
    state.counters["p99_move_ms"] = times[times.size() * 99 / 100];
    state.counters["slowest_move_ms"] = times.back();
    state.counters["paints"] = paints;
    setDialogs(nullptr);
}
BENCHMARK(dragFrameAcrossTheCard)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
