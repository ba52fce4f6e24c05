/*
 * Turns a frame's text into printed lines, one per block. Each line's font, colour and alignment
 * come from its first visible character and its block format. Lines are stacked top to bottom
 * using heights measured at the screen's resolution, then scaled to printer dots. fontForDevice
 * separately corrects a point size for a device whose claimed resolution differs from the
 * printer's.
 */
#include "core/render/FrameLines.h"

#include "core/base/Rounding.h"

#include <QFontMetrics>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The format of the block's first non-space character; an empty or blank
// line takes the block's own.
QTextCharFormat firstVisibleFormat(const QTextBlock &block)
{
    const QString text = block.text();
    int lead = 0;
    // Leading spaces are skipped so that the formatting of an indent does not decide the line's
    // font.
    while (lead < text.size() && text.at(lead) == QLatin1Char(' '))
        ++lead;
    if (lead < text.size()) {
        const int position = block.position() + lead;
        // Looks for the fragment that covers that document position; when none matches, the
        // block's own format is used.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.position() <= position &&
                position < fragment.position() + fragment.length())
                return fragment.charFormat();
        }
    }
    return block.charFormat();
}

Qt::Alignment horizontalAlignment(const QTextBlock &block)
{
    // Right wins over centre when both bits are set; justified or any other alignment prints left.
    const Qt::Alignment a = block.blockFormat().alignment();
    if (a & Qt::AlignRight)
        return Qt::AlignRight;
    if (a & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// A size given in pixels was meant on the card's screen.
QFont inPoints(QFont font, int screenPpi)
{
    // For example, 16 px at 96 ppi becomes 12 pt; a font already sized in points passes unchanged.
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / screenPpi);
    return font;
}

} // namespace

QList<PrintedLine> layoutFrameLines(const QTextDocument &text, const QRect &frame,
                                    const PrinterMetrics &m, bool blackAndWhite)
{
    // Lines are measured where the card was made, then scaled: measured on
    // the printer, the height would be scaled twice.
    QImage screen(1, 1, QImage::Format_RGB32);
    // Dots per metre are pixels per inch divided by 0.0254 m; 96 ppi gives about 3780.
    screen.setDotsPerMeterX(roundEven(m.screenPpi / 0.0254));
    screen.setDotsPerMeterY(roundEven(m.screenPpi / 0.0254));

    const int fx1 = frame.left();
    const int fy1 = frame.top();
    const int fx2 = frame.left() + frame.width();
    const int fy2 = frame.top() + frame.height();
    // The insets are 2 card pixels on the left and top and 3 on the right, converted to dots.
    const int insetLeft = roundEven(m.scaleX * 2.0);
    const int insetTop = roundEven(m.scaleY * 2.0);
    const int insetRight = roundEven(m.scaleX * 3.0);

    QList<PrintedLine> lines;
    qint64 acc = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QTextCharFormat format = firstVisibleFormat(block);
        PrintedLine line;
        line.text = block.text();
        line.font = inPoints(format.font().resolve(text.defaultFont()), m.screenPpi);
        line.colour = blackAndWhite || format.foreground().style() == Qt::NoBrush
                          ? QColor(Qt::black)
                          : format.foreground().color();
        line.alignment = horizontalAlignment(block);
        const QFontMetrics metrics(line.font, &screen);
        const int lineHeight = metrics.height() + metrics.leading();
        const int h = roundEven(lineHeight * m.scaleY);
        const qint64 top = fy1 + acc + insetTop;
        // A line fits only if its bottom lies strictly above the frame's bottom; with the frame at
        // top 100 and height 50, acc 30 and h 20 gives 150 < 150, which is false.
        line.fits = acc + h + fy1 < fy2;
        // acc is 64-bit and can grow past int, so top is clamped before narrowing; the width is
        // never negative.
        line.rect = QRect(fx1 + insetLeft, int(qMin<qint64>(top, INT_MAX / 2)),
                          qMax(0, fx2 - insetRight - (fx1 + insetLeft)), h);
        lines.append(line);
        // acc still grows for lines that do not fit, so every line after one that fails also
        // fails.
        acc += h;
    }
    return lines;
}

QFont fontForDevice(const QFont &font, int dpiY, const QPaintDevice *device)
{
    QFont printed = font;
    const int deviceDpi = device ? device->logicalDpiY() : dpiY;
    // For example, dpiY 600 on a device claiming 300 turns 10 pt into 20 pt; a zero device dpi or
    // a pixel-sized font is left as it is.
    if (deviceDpi > 0 && deviceDpi != dpiY && font.pointSizeF() > 0)
        printed.setPointSizeF(font.pointSizeF() * dpiY / deviceDpi);
    return printed;
}
