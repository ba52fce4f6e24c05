/*
 * Turns typed, chosen and dragged geometry into card changes. Entered text is read as an increment
 * or a whole number. Frame entries and drags are pushed back inside the card. Standard formats
 * give fixed sizes, and orientation switches or proportional relayouts recompute both frames and
 * the icon. Every change goes through CardModel's setters, so values are bounded and the observer
 * hears of them. The frame functions return a notice, a message with its "Information" code, or an
 * empty string when nothing needed telling. dragEdgesAt and draggedBox decide what a drag grabs
 * and the box it gives, before applyFrameDrag or applyIconDrag stores it.
 */
#include "core/card/DimensionEntry.h"

#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/card/GeometrySnapshot.h"
#include "core/catalogue/MessageCatalogue.h"

#include <algorithm>

namespace {

QString notice(const QString &text, const QString &code)
{
    // The message and its code go on two lines, for example the text, then "Information 120".
    return text + QStringLiteral("\r\n") + code;
}

void setFrame(CardModel &card, int frame, int left, int top, int width, int height)
{
    card.setFrameGeometry(frame, QRect(left, top, width, height));
}

} // namespace

int readIncrement(const QString &text, bool leftEdgeField)
{
    QString number;
    // A '+' takes precedence: "Gauche +12" gives 12 in any field. Without one, the left-edge field
    // reads after its last blank, and text with no blank gives nothing, hence 0. Other fields read
    // after their first blank, or the whole text when there is none.
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    if (plus >= 0) {
        number = text.mid(plus + 1);
    } else if (leftEdgeField) {
        const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
        // mid(blank) keeps the blank itself, which the skip below removes: "x  -7" gives " -7" and
        // then -7.
        number = blank < 0 ? QString() : text.mid(blank);
    } else {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        number = blank < 0 ? text : text.mid(blank + 1);
    }
    // Leading blanks are allowed, nothing after the digits.
    qsizetype start = 0;
    while (start < number.size() && number[start] == QLatin1Char(' '))
        ++start;
    bool ok = false;
    const qint64 value = number.mid(start).toLongLong(&ok, 10);
    // Text that does not parse adds 0, so the field stays as it was; a parsed value is bounded as
    // an increment.
    return ok ? cardBounds::boundedIncrement(value) : 0;
}

std::optional<int> readWholeNumber(const QString &text)
{
    bool ok = false;
    // Empty or non-numeric text gives no value rather than 0, so a typed 0 is told apart from
    // nothing.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString applyFrameEntry(CardModel &card, int frame, FrameField field, int v,
                        const QString &language)
{
    // v is added to the current value of the chosen field. Whatever the corrections, the whole
    // rectangle is stored at the end and bounded by setFrameGeometry.
    const CardFrame &f = card.frames[frame];
    int left = f.left;
    int top = f.top;
    int width = f.width;
    int height = f.height;
    const QString n = QString::number(frame + 1);
    auto word = [&](Msg id) { return lookupMessage(language, id); };
    QString shown;

    // In landscape "largeur" names the frame's height and "longueur" its
    // width: they always name the card's short and long sides.
    const bool landscape = card.isLandscape();
    const bool widthAxis = (field == FrameField::ShortSide && !landscape) ||
                           (field == FrameField::LongSide && landscape);
    const bool heightAxis = (field == FrameField::LongSide && !landscape) ||
                            (field == FrameField::ShortSide && landscape);

    if (field == FrameField::Top) {
        top += v;
        // A frame pushed past the bottom is moved up to touch it. On a 300-high card, a 65-high
        // frame at 41 moved by 250 lands at 291, so it goes back to 235. A top still below 0 only
        // gets a notice; setFrameGeometry bounds it.
        if (top + height > card.height) {
            top = card.height - height;
            shown = notice(composeMessage(language, Msg::FramePositionRecalculated, n),
                           QStringLiteral("Information 100"));
        }
        if (top < 0)
            shown = notice(word(Msg::PositionProblem), QStringLiteral("Information 100"));
    } else if (field == FrameField::LeftEdge) {
        left += v;
        // The same for the left edge: the frame is moved left to meet the right side. A still
        // negative left only changes the notice.
        if (left + width > card.width) {
            left = card.width - width;
            shown = notice(word(Msg::AutomaticRepositioning), QStringLiteral("Information 120"));
        }
        if (left < 0)
            shown = notice(word(Msg::SizeProblem), QStringLiteral("Information 110"));
    } else if (widthAxis) {
        // The width is capped at the card's width, then the frame is always centred. A width of
        // 74+20 on a 190-wide card gives left (190-94)/2 = 48; integer division drops an odd half
        // pixel.
        width += v;
        if (width > card.width) {
            width = card.width;
            const bool firstFrameWidth = frame == 0 && field == FrameField::ShortSide;
            shown = notice(firstFrameWidth
                               ? composeMessage(language, Msg::FrameResized, QStringLiteral("1"))
                               : word(Msg::AutomaticResizing),
                           QStringLiteral("Information 120"));
        }
        left = (card.width - width) / 2;
    } else if (heightAxis) {
        height += v;
        // Growing the height moves the top up when the bottom overflows. Only the long side gets a
        // notice at that step, and the checks after it may replace that notice.
        if (top + height > card.height) {
            top = card.height - height;
            if (field == FrameField::LongSide)
                shown =
                    notice(word(Msg::AutomaticRepositioning), QStringLiteral("Information 120"));
        }
        if (frame == 0) {
            if (top < 0)
                shown = notice(word(Msg::SizeProblem), QStringLiteral("Information 110"));
        } else if (field == FrameField::ShortSide) {
            if (top < 0)
                shown = notice(word(Msg::AutomaticResizing), QStringLiteral("Information 100"));
        } else {
            const CardFrame &first = card.frames[0];
            // Frame 2's long side must stay below frame 1's bottom. This notice puts its code on
            // the same line, after two blanks and a dash, not on a new line.
            if (top < first.top + first.height)
                shown = word(Msg::SizeProblem) + QStringLiteral("  - Information 100");
        }
    }
    setFrame(card, frame, left, top, width, height);
    return shown;
}

QSize standardFormatSize(StandardFormat format, bool landscape)
{
    QSize size;
    switch (format) {
    case StandardFormat::Default:
        size = QSize(185, 293);
        break;
    case StandardFormat::Normal:
        size = QSize(207, 321);
        break;
    case StandardFormat::Medium:
        size = QSize(245, 370);
        break;
    case StandardFormat::Large:
        size = QSize(313, 480);
        break;
    case StandardFormat::Square:
        size = QSize(302, 302);
        break;
    }
    // Landscape swaps the sides: Large gives 480x313.
    return landscape ? size.transposed() : size;
}

bool standardFormatAllowsA4(StandardFormat format)
{
    // Only the Default and Normal formats allow the A4 size.
    return format == StandardFormat::Default || format == StandardFormat::Normal;
}

QSize a4AdjustedSize(bool landscape)
{
    return landscape ? QSize(363, 189) : QSize(189, 363);
}

void relayoutProportionally(CardModel &card)
{
    // Portrait uses the ratios recorded from the card's starting geometry. Landscape uses the
    // ratios from the last switch to landscape, or these fixed ones before any.
    std::array<double, 8> r = card.layoutRatios;
    if (card.isLandscape()) {
        r = card.horizontalRatiosRecorded
                ? card.horizontalRatios
                : std::array<double, 8>{0.46, 0.25, 0.075, 0.96, 0.45, 0.45, 0.04, 0.075};
    }
    const int w = card.width;
    const int h = card.height;
    const int w1 = roundEven(r[0] * w);
    const int w2 = roundEven(r[3] * w);
    // Both frames are centred across the width. On a 300x190 landscape card, the fixed 0.46 gives
    // width 138 and left (300-138)/2 = 81, and 0.075 gives a top of about 14. The icon keeps its
    // own size.
    setFrame(card, 0, (w - w1) / 2, roundEven(r[2] * h), w1, roundEven(r[1] * h));
    setFrame(card, 1, (w - w2) / 2, roundEven(r[5] * h), w2, roundEven(r[4] * h));
    CardIcon icon = card.icon;
    icon.left = roundEven(r[6] * w);
    icon.top = roundEven(r[7] * h);
    card.setIconGeometry(icon);
}

bool isNearlySquare(int width, int height)
{
    // Within 15% either way: 270x300 counts as nearly square (270 > 255), and 250x300 does not.
    return (width <= height && width > 0.85 * height) || (width >= height && width < 1.15 * height);
}

void switchOrientation(CardModel &card, Orientation target, const GeometrySlot &s)
{
    // Tested before the sides are swapped; the test gives the same answer either way round.
    const bool square = isNearlySquare(card.width, card.height);
    card.setOrientation(target);
    card.setCardSize(card.height, card.width);
    // A nearly square card only swaps its sides: the frames and the icon stay where they were.
    if (square)
        return;

    int top1 = s.frame1Top;
    int height1 = s.frame1Height;
    int height2 = s.frame2Height;
    int width1 = s.frame1Width;
    CardIcon icon{s.iconLeft, s.iconTop, s.iconWidth, s.iconHeight};
    // Going landscape, frame 1's top and the icon's left double, the heights and the icon's top
    // halve, and frame 1 widens by 1.75. Going portrait, the slot's values are used as they are.
    if (target == Orientation::Horizontal) {
        top1 = 2 * s.frame1Top;
        height1 = s.frame1Height / 2;
        height2 = s.frame2Height / 2;
        width1 = roundEven(s.frame1Width * 1.75);
        icon.top = s.iconTop / 2;
        icon.left = 2 * s.iconLeft;
    }
    const int w = card.width;
    const int h = card.height;
    // Frame 2 spans the width less 3 and ends 2 above the bottom. On a 190-high card, a slot
    // height of 140 halves to 70, giving a top of 190-70-2 = 118.
    const int width2 = w - 3;
    setFrame(card, 0, roundEven((w - width1) / 2.0), top1, width1, height1);
    setFrame(card, 1, roundEven((w - width2) / 2.0), h - height2 - 2, width2, height2);
    card.setIconGeometry(icon);

    if (target == Orientation::Horizontal) {
        const CardFrame &f1 = card.frames[0];
        const CardFrame &f2 = card.frames[1];
        // Frame ratios come from the frames as stored, after bounding; the icon's come from the
        // values asked for.
        card.horizontalRatios = {double(f1.width) / w,  double(f1.height) / h, double(f1.top) / h,
                                 double(f2.width) / w,  double(f2.height) / h, double(f2.top) / h,
                                 double(icon.left) / w, double(icon.top) / h};
        card.horizontalRatiosRecorded = true;
    }
}

int dragEdgesAt(const QRect &box, const QPoint &point, int margin)
{
    // Returns 0 outside the box. Otherwise each side within margin of the point is grabbed, a
    // corner grabs two sides, and the middle moves the box.
    if (!box.contains(point))
        return 0;
    // A box too small for two margins and a middle is moved, not resized.
    if (box.width() <= 3 * margin || box.height() <= 3 * margin)
        return DragMove;
    int edges = 0;
    if (point.x() < box.left() + margin)
        edges |= DragLeft;
    else if (point.x() > box.right() - margin)
        edges |= DragRight;
    if (point.y() < box.top() + margin)
        edges |= DragTop;
    else if (point.y() > box.bottom() - margin)
        edges |= DragBottom;
    return edges == 0 ? DragMove : edges;
}

QRect draggedBox(const QRect &start, int edges, const QPoint &delta, int minimum)
{
    if (edges & DragMove)
        return start.translated(delta);
    int left = start.left();
    int top = start.top();
    // Right and bottom are taken as left+width and top+height, one past QRect's own right() and
    // bottom(), so the width and height come back exact.
    int right = left + start.width();
    int bottom = top + start.height();
    if (edges & DragLeft)
        left = std::min(left + delta.x(), right - minimum);
    if (edges & DragRight)
        right = std::max(right + delta.x(), left + minimum);
    if (edges & DragTop)
        top = std::min(top + delta.y(), bottom - minimum);
    if (edges & DragBottom)
        bottom = std::max(bottom + delta.y(), top + minimum);
    return QRect(left, top, right - left, bottom - top);
}

QString applyFrameDrag(CardModel &card, int frame, const QRect &wanted, const QString &language)
{
    int left = wanted.left();
    int top = wanted.top();
    int width = wanted.width();
    int height = wanted.height();
    const QString n = QString::number(frame + 1);
    auto word = [&](Msg id) { return lookupMessage(language, id); };
    QString shown;
    // The notices are the entries' own for the same overflow.
    if (width > card.width) {
        width = card.width;
        shown = notice(word(Msg::AutomaticResizing), QStringLiteral("Information 120"));
    }
    if (height > card.height) {
        height = card.height;
        shown = notice(word(Msg::AutomaticResizing), QStringLiteral("Information 100"));
    }
    if (left + width > card.width) {
        left = card.width - width;
        shown = notice(word(Msg::AutomaticRepositioning), QStringLiteral("Information 120"));
    }
    // Unlike the entries, a drag past the left or the top is clamped to 0 here.
    if (left < 0) {
        left = 0;
        shown = notice(word(Msg::AutomaticRepositioning), QStringLiteral("Information 120"));
    }
    if (top + height > card.height) {
        top = card.height - height;
        shown = notice(composeMessage(language, Msg::FramePositionRecalculated, n),
                       QStringLiteral("Information 100"));
    }
    if (top < 0) {
        top = 0;
        shown = notice(composeMessage(language, Msg::FramePositionRecalculated, n),
                       QStringLiteral("Information 100"));
    }
    setFrame(card, frame, left, top, width, height);
    return shown;
}

void applyIconDrag(CardModel &card, const QRect &wanted)
{
    // The icon is pulled inside the card without a notice. std::max(0, ...) keeps clamp's upper
    // bound at or above its lower bound. A 32-wide icon dragged to 180 on a 190-wide card ends at
    // 158.
    const int width = std::min(wanted.width(), card.width);
    const int height = std::min(wanted.height(), card.height);
    const int left = std::clamp(wanted.left(), 0, std::max(0, card.width - width));
    const int top = std::clamp(wanted.top(), 0, std::max(0, card.height - height));
    card.setIconGeometry(CardIcon{left, top, width, height});
}
