// The yardstick for bench/startup: the least a Qt Widgets program does to put
// one window on the screen, leaving after its first paint as vokira does under
// VOKIRA_EXIT_AFTER_FIRST_PAINT.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

class FirstPaintProbe : public QObject
{
public:
    FirstPaintProbe(QWidget &window, QElapsedTimer &clock)
        : window(window)
        , clock(clock)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!done && watched == &window && event->type() == QEvent::Paint) {
            done = true;
            // The wall clock too, so that the benchmark can count from the
            // launch, before the program's own clock starts.
            const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            std::fprintf(stderr, "first paint after %lld ms, at %lld us\n",
                         static_cast<long long>(clock.elapsed()),
                         static_cast<long long>(now.count()));
            QTimer::singleShot(0, &window, &QWidget::close);
        }
        return false;
    }

private:
    QWidget &window;
    QElapsedTimer &clock;
    bool done = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(638, 555);
    FirstPaintProbe probe(window, clock);
    app.installEventFilter(&probe);
    window.show();
    return app.exec();
}
