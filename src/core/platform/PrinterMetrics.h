#pragma once

#include <QSize>

class QPageLayout;

// What the program knows of the printer it prints on, in dots unless named
// otherwise. Every length is a 32-bit integer or a double: a 2400 dpi page is
// wider than 16 bits can hold.
struct PrinterMetrics
{
    // The screen's pixels per inch, a card pixel's size.
    int screenPpi = 96;
    int dpiX = 96;
    int dpiY = 96;
    // Printer dots per card pixel: dpi / screenPpi.
    double scaleX = 1.0;
    double scaleY = 1.0;
    // The printable area, in millimetres and in dots.
    int horzSizeMm = 0;
    int vertSizeMm = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    // The whole paper.
    int physicalWidth = 0;
    int physicalHeight = 0;
    // From the paper's left and top edges to the printable area.
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    double offsetXmm = 0.0;
    double offsetYmm = 0.0;
    // Shading and blending capabilities; no print system here reports them.
    qint32 shadeBlendCaps = 0;
};

// The metrics of a page laid out as `layout` on a device of `dpi` dots per
// inch, for cards measured on a screen of `screenPpi`.
PrinterMetrics printerMetricsFrom(const QPageLayout &layout, const QSize &dpi, int screenPpi);

// The margin the program adds inside the printable area, measured from its
// origin: 5 mm wherever the printer's own unprintable edge is narrower.
struct PrintMargins
{
    int marginX = 0;
    int marginY = 0;
    // The margin less the printer's offset, where the margin applies.
    int adjustedX = 0;
    int adjustedY = 0;
};

PrintMargins computePrintMargins(const PrinterMetrics &metrics);
