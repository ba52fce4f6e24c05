/*
 * Reports the primary screen's logical pixels per inch, rounded, and its size; without a screen,
 * 96 and 1024 by 768.
 */
#include "core/platform/ScreenMetrics.h"

#include "core/base/Rounding.h"

#include <QGuiApplication>
#include <QScreen>

int screenPixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? roundEven(screen->logicalDotsPerInch()) : 96;
}

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}
