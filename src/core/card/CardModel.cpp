/*
 * Holds the card record's conversions and setters. Each setter stores or bounds the new value in
 * the record's fields, then passes the kind of change, and the frame it concerns, to the one
 * observer through notify. The constructor creates the two frame documents once; setDefaults
 * resets everything else around them, so editors keep their documents. The layout ratios are taken
 * from the starting geometry and serve later proportional relayouts.
 */
#include "core/card/CardModel.h"

#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/card/TextAttributes.h"

#include <QTextBlock>
#include <QTextDocument>

#include <optional>

QColor toQColor(Colour colour)
{
    // Red is the low byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

Colour fromQColor(const QColor &colour)
{
    // Alpha is dropped, so this undoes toQColor only for opaque colours.
    return Colour(colour.red()) | (Colour(colour.green()) << 8) | (Colour(colour.blue()) << 16);
}

QString orientationText(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Vertical:
        return QStringLiteral("vertical");
    case Orientation::Horizontal:
        return QStringLiteral("horizontal");
    case Orientation::Unset:
        break;
    }
    // Unset gives an empty string rather than a word.
    return {};
}

Orientation orientationFromText(const QString &text)
{
    if (text == QLatin1String("vertical"))
        return Orientation::Vertical;
    if (text == QLatin1String("horizontal"))
        return Orientation::Horizontal;
    return Orientation::Unset;
}

QString patternModeText(PatternMode mode)
{
    switch (mode) {
    case PatternMode::Tile:
        return QStringLiteral("mot");
    case PatternMode::Stretch:
        return QStringLiteral("str");
    case PatternMode::TileWhenSmall:
        break;
    }
    // TileWhenSmall, and any value the switch does not name, gives "dim".
    return QStringLiteral("dim");
}

QString fillStyleText(FillStyle style)
{
    return style == FillStyle::Flood ? QStringLiteral("flood") : QStringLiteral("fill");
}

CardModel::CardModel()
{
    for (auto &text : frameTexts) {
        text = std::make_shared<QTextDocument>();
        // The frames are small: a one-pixel margin, as the card has always
        // drawn them.
        text->setDocumentMargin(1);
    }
    // The default frames on the 190x300 card: frame 1 at (63,41), 74x65, and frame 2 at (3,145),
    // 179x140. The ratios are recorded from them, for example 74/190 ≈ 0.389 for frame 1's width.
    frames[0].left = 63;
    frames[0].top = 41;
    frames[0].width = 74;
    frames[0].height = 65;
    frames[1].left = 3;
    frames[1].top = 145;
    frames[1].width = 179;
    frames[1].height = 140;
    recordLayoutRatios();
}

void CardModel::setDefaults(int screenPixelsPerInch)
{
    // The assignment below would replace the observer and the frame documents with the fresh
    // model's. They are saved first and put back, and the documents keep whatever text they held.
    CardObserver *keep = observer;
    const auto texts = frameTexts;
    *this = CardModel();
    observer = keep;
    frameTexts = texts;
    screenResolution = screenPixelsPerInch;
    // With the default height of 300, this gives 15% of 300, about 45, the field's own default.
    previewTop = defaultPreviewPosition().y();
    // Called last, so the observer sees the whole reset at once.
    mirrorAll();
}

void CardModel::mirrorAll()
{
    notify(CardChange::CardGeometry);
    notify(CardChange::CardColour);
    for (int i = 0; i < 2; ++i) {
        notify(CardChange::FrameGeometry, i);
        notify(CardChange::FrameColour, i);
        notify(CardChange::FrameAlignment, i);
    }
    notify(CardChange::IconGeometry);
    notify(CardChange::Appearance);
}

namespace {

QString readablePicture(const QString &file, const StoredPicture &stored)
{
    // A picture is withheld only while the card still names the very file that was refused. Once
    // another file is named, that name is given back.
    return stored.refused && file == stored.file ? QString() : file;
}

} // namespace

QString CardModel::readablePatternFile() const
{
    return readablePicture(patternFile, patternStored);
}

QString CardModel::readableIconFile() const
{
    return readablePicture(iconFile, iconStored);
}

void CardModel::recordLayoutRatios()
{
    const double w = width;
    const double h = height;
    // The sides are divided as doubles. Integer division would make every ratio 0.
    layoutRatios = {frames[0].width / w, frames[0].height / h, frames[0].top / h,
                    frames[1].width / w, frames[1].height / h, frames[1].top / h,
                    icon.left / w,       icon.top / h};
    initialWidth = width;
    initialHeight = height;
}

QPoint CardModel::defaultPreviewPosition() const
{
    return QPoint(roundEven(0.05 * width), roundEven(0.15 * height));
}

// Every change of geometry passes here, whether typed, laid out again or
// read: the card never holds what it could not draw.
void CardModel::setCardSize(int newWidth, int newHeight)
{
    // Each side is bounded before the observer is told, so the preview never sees an unbounded
    // size.
    width = cardBounds::boundedLength(newWidth);
    height = cardBounds::boundedLength(newHeight);
    notify(CardChange::CardGeometry);
}

void CardModel::setFrameGeometry(int frame, const QRect &rect)
{
    using namespace cardBounds;
    // frame must be 0 or 1; std::array's operator[] does no checking.
    CardFrame &f = frames[frame];
    f.left = boundedPosition(rect.left());
    f.top = boundedPosition(rect.top());
    f.width = boundedLength(rect.width());
    f.height = boundedLength(rect.height());
    notify(CardChange::FrameGeometry, frame);
}

void CardModel::setIconGeometry(const CardIcon &newIcon)
{
    using namespace cardBounds;
    icon = CardIcon{boundedPosition(newIcon.left), boundedPosition(newIcon.top),
                    boundedLength(newIcon.width), boundedLength(newIcon.height)};
    notify(CardChange::IconGeometry);
}

void CardModel::setBackgroundColor(Colour colour)
{
    backgroundColor = colour;
    // Unlike setFrameColor, a card background set here always counts as chosen.
    chosenBackgroundColor = colour;
    notify(CardChange::CardColour);
}

void CardModel::setFrameColor(int frame, Colour colour, bool chosen)
{
    frames[frame].backgroundColor = colour;
    // With chosen false, only the drawn colour changes and the chosen one stays.
    if (chosen)
        frames[frame].chosenColor = colour;
    notify(CardChange::FrameColour, frame);
}

void CardModel::setFrameAlignment(int frame, int alignment)
{
    frames[frame].textAlignment = alignment;
    notify(CardChange::FrameAlignment, frame);
}

namespace {

// The characters of the text's first line.
std::pair<int, int> firstLine(const QTextDocument &text)
{
    const QTextBlock first = text.firstBlock();
    // A block's length counts its separator, hence the -1. For a first line "Title", position 0
    // and length 6 give the range 0 to 5.
    return {first.position(), first.position() + first.length() - 1};
}

} // namespace

FrameFont CardModel::setHeaderFont(int frame, const FrameFont &font)
{
    // The font is recorded for the frame before the text takes it. The returned value is what
    // applyFont reports the text took.
    frames[frame].headerFont = font;
    QTextDocument &text = frameText(frame);
    const auto [from, to] = firstLine(text);
    const FrameFont applied = applyFont(text, from, to, font);
    notify(CardChange::FrameFont, frame);
    return applied;
}

FrameFont CardModel::setBodyFont(int frame, const FrameFont &font)
{
    QTextDocument &text = frameText(frame);
    // The order in which a card's load lays them: the body, then the header
    // line over it.
    const std::optional<FrameFont> headerLine =
        !text.isEmpty() && !frames[frame].headerFont.name.isEmpty()
            ? std::optional(lineFont(text, 0))
            : std::nullopt;
    frames[frame].bodyFont = font;
    // characterCount() counts the document's final separator, so -1 stops at the last real
    // character. The first line's earlier font is then laid back, and the result of that second
    // applyFont is not returned.
    const FrameFont applied = applyFont(text, 0, text.characterCount() - 1, font);
    if (headerLine) {
        const auto [from, to] = firstLine(text);
        applyFont(text, from, to, *headerLine);
    }
    notify(CardChange::FrameFont, frame);
    return applied;
}

void CardModel::setOrientation(Orientation newOrientation)
{
    orientation = newOrientation;
    notify(CardChange::Orientation);
}

void CardModel::setFrameTransparent(int frame, bool transparent)
{
    frames[frame].transparent = transparent;
    notify(CardChange::Appearance, frame);
}

int CardModel::transparencyCode() const
{
    // Frame 1 counts 1 and frame 2 counts 2: both transparent gives 3, neither gives 0.
    return (frames[0].transparent ? 1 : 0) + (frames[1].transparent ? 2 : 0);
}

void CardModel::notify(CardChange what, int frame)
{
    // Without an observer the change is only stored.
    if (observer)
        observer->cardChanged(what, frame);
}
