#pragma once

#include "core/platform/PrinterMetrics.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QTextDocument;

// One line of a frame as it goes on paper. A frame never wraps: each of its
// paragraphs is one line.
struct PrintedLine
{
    QString text;
    // The font of the line's first visible character, in points.
    QFont font;
    QColor colour;
    Qt::Alignment alignment = Qt::AlignLeft;
    // In dots; the text is clipped to it.
    QRect rect;
    // False for a line whose bottom reaches the frame's: it is not printed.
    bool fits = true;
};

// Lays out the lines of a frame's text in `frame` (dots), one under the
// other, each as high as its font on the screen the card was made on, scaled
// to the printer. Black and white prints every line in black.
QList<PrintedLine> layoutFrameLines(const QTextDocument &text, const QRect &frame,
                                    const PrinterMetrics &metrics, bool blackAndWhite);

// The font to select on `device` so that it prints at the font's own point
// size on a printer of `dpiY`, whatever resolution the device claims.
QFont fontForDevice(const QFont &font, int dpiY, const QPaintDevice *device);
