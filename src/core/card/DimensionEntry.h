#pragma once

#include "core/card/CardModel.h"

#include <QString>

#include <optional>

// The rules by which typed increments change the card's geometry. Entries are
// increments: "largeur+12", "largeur 12" and "12" add 12.

// The number typed into an entry field; 0 when nothing readable is there.
// The "bord gauche" fields take the number after their last blank, so that
// "bord gauche -5" subtracts 5 while "-5" alone adds nothing.
int readIncrement(const QString &text, bool leftEdgeField);

// A whole-text decimal number (the gap); none when unreadable.
std::optional<int> readWholeNumber(const QString &text);

// The entry fields of a frame, by the combo box of frame 1 / frame 2 they are
// typed into.
enum class FrameField {
    ShortSide, // frame1WidthEntry / frame2WidthEntry ("largeur")
    LongSide,  // frame1HeightEntry / frame2HeightEntry ("longueur")
    LeftEdge,  // frame1LeftEntry / frame2LeftEntry
    Top,       // frame1TopEntry / frame2TopEntry
};

// Applies an increment to a frame (0 or 1), holding it inside the card, and
// returns the notice to show under the frame's group box (empty: none).
QString applyFrameEntry(CardModel &card, int frame, FrameField field, int increment,
                        const QString &language);

// What a drag on the card window takes hold of: the whole box to move it,
// or some of its edges to resize it.
enum DragEdge { DragLeft = 1, DragTop = 2, DragRight = 4, DragBottom = 8, DragMove = 16 };

// The edges of `box` that `point` takes hold of: those within `margin` of
// it, DragMove inside, 0 outside.
int dragEdgesAt(const QRect &box, const QPoint &point, int margin);

// The box a drag by `delta` gives from `start`, before any bound: the
// edges held move, the others stay; never smaller than `minimum` a side.
QRect draggedBox(const QRect &start, int edges, const QPoint &delta, int minimum);

// A frame (0 or 1) dragged on the card, held as its entries hold it: a frame
// that would leave the card is brought back inside, with the entries'
// notice. Returns the notice to show under the frame's group box.
QString applyFrameDrag(CardModel &card, int frame, const QRect &wanted, const QString &language);

// The icon dragged on the card, kept inside it.
void applyIconDrag(CardModel &card, const QRect &wanted);

enum class StandardFormat { Default, Normal, Medium, Large, Square };
QSize standardFormatSize(StandardFormat format, bool landscape);
// "ajustement A4" is available for the two smaller formats only.
bool standardFormatAllowsA4(StandardFormat format);
QSize a4AdjustedSize(bool landscape);

// Lays the frames and the icon out again in proportion to the card.
void relayoutProportionally(CardModel &card);

struct GeometrySlot;
// Turns the card to `target` (vertical or horizontal) and lays it out again
// from a snapshot; a nearly square card only exchanges its sides.
void switchOrientation(CardModel &card, Orientation target, const GeometrySlot &snapshot);
bool isNearlySquare(int width, int height);
