#pragma once

#include "core/card/CardModel.h"
#include "core/platform/PrinterMetrics.h"

#include <QList>
#include <QRect>

// Where the cards of one sheet go, in dots from the printable area's origin.
struct SheetLayout
{
    int cardWidth = 0;
    int cardHeight = 0;
    int rowGap = 0;
    int columnGap = 0;
    int maxRows = 0;
    int maxColumns = 0;
    // Row by row, left to right; what does not fit is left out.
    QList<QRect> cards;
};

// The gap a card of `gap` card pixels leaves on paper: scaled down from
// 4 dots per card pixel up, where the cards would stand too far apart;
// below that the gap is taken as dots.
int printedGap(int gap, double scale);

// Lays out as many cards of `cardSize` (card pixels) as fit from the margins
// on: at most 3 rows of 4 upright, 4 rows of 3 turned, one when `single`.
// The block is not centred: what does not fit to the right or below is left
// out.
SheetLayout layoutSheet(const PrinterMetrics &metrics, const PrintMargins &margins,
                        const QSize &cardSize, int gap, Orientation orientation, bool single);
