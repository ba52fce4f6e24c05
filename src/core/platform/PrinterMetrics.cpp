/*
 * Derives a printer's metrics from a Qt page layout and a device resolution, turning the layout's
 * millimetre lengths into dots on each axis. The 5 mm margin the program adds is then computed
 * from those metrics.
 */
#include "core/platform/PrinterMetrics.h"

#include "core/base/Rounding.h"

#include <QPageLayout>
#include <QRectF>

namespace {

// Millimetres to dots, each direction at its own resolution.
int dots(double mm, int dpi)
{
    // At 300 dpi a 210 mm width gives 210 * 300 / 25.4 = 2480.3, which rounds to 2480 dots.
    return roundEven(mm * dpi / 25.4);
}

} // namespace

PrinterMetrics printerMetricsFrom(const QPageLayout &layout, const QSize &dpi, int screenPpi)
{
    PrinterMetrics m;
    // A zero or negative screen or printer resolution falls back to 96 or 72, so the scale
    // divisions below never divide by zero.
    m.screenPpi = screenPpi > 0 ? screenPpi : 96;
    m.dpiX = dpi.width() > 0 ? dpi.width() : 72;
    m.dpiY = dpi.height() > 0 ? dpi.height() : 72;
    m.scaleX = double(m.dpiX) / m.screenPpi;
    m.scaleY = double(m.dpiY) / m.screenPpi;
    // Millimetres: the paper sizes are exact in them, not in points.
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    m.horzSizeMm = roundEven(paint.width());
    m.vertSizeMm = roundEven(paint.height());
    m.printableWidth = dots(paint.width(), m.dpiX);
    m.printableHeight = dots(paint.height(), m.dpiY);
    m.physicalWidth = dots(full.width(), m.dpiX);
    m.physicalHeight = dots(full.height(), m.dpiY);
    // The offset is the gap between the printable rect's edge and the paper's edge, converted to
    // dots.
    m.physicalOffsetX = dots(paint.left() - full.left(), m.dpiX);
    m.physicalOffsetY = dots(paint.top() - full.top(), m.dpiY);
    // Worked back from the rounded dots, so the millimetre offset carries the same rounding as
    // physicalOffsetX.
    m.offsetXmm = m.physicalOffsetX * 25.4 / m.dpiX;
    m.offsetYmm = m.physicalOffsetY * 25.4 / m.dpiY;
    m.shadeBlendCaps = 0;
    return m;
}

PrintMargins computePrintMargins(const PrinterMetrics &m)
{
    PrintMargins margins;
    if (m.offsetYmm < 5.0) {
        // scaleY * screenPpi equals dpiY, so this is 5 mm in printer dots: at 600 dpi, 5 * 600 /
        // 25.4 = 118.1 rounds to 118, and a 50-dot offset leaves 68.
        margins.marginY = roundEven(m.scaleY * 5.0 * m.screenPpi / 25.4);
        margins.adjustedY = margins.marginY - m.physicalOffsetY;
    }
    if (m.offsetXmm < 5.0) {
        margins.marginX = roundEven(m.scaleX * 5.0 * m.screenPpi / 25.4);
        margins.adjustedX = margins.marginX - m.physicalOffsetX;
    }
    return margins;
}
