/*
 * Turns printer scale and margins into card rectangles in dots. printedGap sets the gaps between
 * cards. layoutSheet fills a grid from the margins, row by row, ending a row or the rows at the
 * first card that would pass the printable area.
 */
#include "core/print/SheetLayout.h"

#include "core/base/Rounding.h"

int printedGap(int gap, double scale)
{
    // For example, gap 8 at scale 6 gives 8·6/3.75 = 12.8, rounded, while at scale 3 it stays 8
    // dots.
    return scale >= 4.0 ? roundEven(gap * scale / 3.75) : gap;
}

SheetLayout layoutSheet(const PrinterMetrics &m, const PrintMargins &margins, const QSize &cardSize,
                        int gap, Orientation orientation, bool single)
{
    SheetLayout layout;
    const bool turned = orientation == Orientation::Horizontal;
    layout.maxRows = single ? 1 : (turned ? 4 : 3);
    layout.maxColumns = single ? 1 : (turned ? 3 : 4);
    // Turned cards take their row gap from the horizontal scale, as they
    // always have.
    layout.rowGap = printedGap(gap, turned ? m.scaleX : m.scaleY);
    layout.columnGap = printedGap(gap, turned ? m.scaleY : m.scaleX);
    const int w = cardSize.width();
    const int h = cardSize.height();
    layout.cardWidth = roundEven(w * m.scaleX);
    layout.cardHeight = roundEven(h * m.scaleY);
    // A card under one dot places nothing, but the gaps and limits are already set.
    if (layout.cardWidth < 1 || layout.cardHeight < 1)
        return layout;

    // 64-bit sums: a huge gap or resolution must drop the card, not wrap.
    qint64 rowAcc = 0;
    for (int i = 0; i < layout.maxRows; ++i) {
        if (i > 0)
            rowAcc += layout.rowGap;
        // Scaling h·i whole, rather than adding cardHeight per row, keeps rounding from piling up
        // down the sheet.
        const qint64 top = qint64(margins.marginY) + roundEven(double(h) * i * m.scaleY) + rowAcc;
        // Later rows lie lower, so none of them fits either.
        if (m.printableHeight < top + layout.cardHeight)
            break;
        qint64 colAcc = 0;
        for (int j = 0; j < layout.maxColumns; ++j) {
            if (j > 0)
                colAcc += layout.columnGap;
            const qint64 left =
                qint64(margins.marginX) + roundEven(double(w) * j * m.scaleX) + colAcc;
            // Later columns lie further right, so the row ends here.
            if (m.printableWidth < left + layout.cardWidth)
                break;
            layout.cards.append(QRect(int(left), int(top), layout.cardWidth, layout.cardHeight));
        }
    }
    return layout;
}
