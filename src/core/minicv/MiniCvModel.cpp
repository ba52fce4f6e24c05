/*
 * Holds the fixed tables and small calculations behind the mini-CV. These are the sixteen
 * elements' captions, control names and initial states, and the zones' default title numbers. They
 * also cover the editor's starting fonts, and helpers that turn fonts and colours into the HTML
 * page's text, check and draw tab patterns, test lines for printable characters and fit the photo
 * in its box. The functions share no state, and each table is a function-local static built on
 * first use.
 */
#include "core/minicv/MiniCvModel.h"

#include "core/base/Rounding.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/state/ProgramState.h"

// The rows follow MiniCvElement's order, so an enum value indexes its row; `controls` lists the
// control names comma-separated, and `initialState` is 1 for an element on in a new mini-CV and 0
// for one off.
const std::array<MiniCvElementInfo, kMiniCvElements> &miniCvElements()
{
    static const std::array<MiniCvElementInfo, kMiniCvElements> elements{{
        {46, "image1", 0},
        {20, "radiogroup1", 1},
        {3, "edit3,label3", 1},
        {4, "edit4,label4", 1},
        {47, "edit5,label5", 1},
        {48, "edit6,label6", 1},
        {7, "edit7,label7", 1},
        {18, "edit10,label10", 0},
        {49, "n/a", 0},
        {8, "radiogroup2", 1},
        {9, "groupbox10", 1},
        {17, "redit1,label11", 1},
        {16, "redit2,label12", 1},
        {15, "redit3,label13", 1},
        {45, "redit4,label14", 1},
        {30, "edit17,label17", 1},
    }};
    return elements;
}

// Any zone outside 1..4 gives 0 instead of reading past the four numbers.
int zoneDefaultTitleNumber(int zone)
{
    static const int numbers[] = {42, 43, 44, 45};
    return zone >= 1 && zone <= 4 ? numbers[zone - 1] : 0;
}

MiniCvModel::MiniCvModel()
{
    smallFont = FrameFont{QStringLiteral("arial"), 8, 0, 0x000000};
    selectionFont = FrameFont{QStringLiteral("arial"), 9, 0, 0xFF0000};
    // One entry per element, in the table's order, so elementControls[ElementZone1] names that
    // zone's controls; the captions start in French.
    for (int i = 0; i < kMiniCvElements; ++i)
        elementControls << QString::fromLatin1(miniCvElements()[i].controls);
    elementCaption = optionalElementCaptions(QStringLiteral("fr"));
}

QStringList optionalElementCaptions(const QString &language)
{
    QStringList captions;
    for (const MiniCvElementInfo &element : miniCvElements())
        captions << lookupMessage(language, element.captionNumber);
    return captions;
}

// A bold font that is neither italic nor struck out gives "100".
QString styleFlags(const FrameFont &font)
{
    auto flag = [&](FontStyle style) {
        return font.has(style) ? QLatin1Char('1') : QLatin1Char('0');
    };
    return QString() + flag(FontStyle::Bold) + flag(FontStyle::Italic) + flag(FontStyle::StrikeOut);
}

// The red part sits in the low byte, as the fallback below reads it, so a named entry is matched
// on that layout first; any other colour is written red first in upper case, e.g. 0x123456 gives
// "563412".
QString colourText(Colour colour)
{
    // The desktop toolkit's named colours, as the HTML page names them.
    struct Named
    {
        Colour value;
        const char *name;
    };
    static const Named named[] = {
        {0x000000, "Black"},      {0x000080, "Maroon"},  {0x008000, "Green"}, {0x008080, "Olive"},
        {0x800000, "Navy"},       {0x800080, "Purple"},  {0x808000, "Teal"},  {0x808080, "Gray"},
        {0xC0C0C0, "Silver"},     {0x0000FF, "Red"},     {0x00FF00, "Lime"},  {0x00FFFF, "Yellow"},
        {0xFF0000, "Blue"},       {0xFF00FF, "Fuchsia"}, {0xFFFF00, "Aqua"},  {0xFFFFFF, "White"},
        {0xC0DCC0, "MoneyGreen"}, {0xF0CAA6, "SkyBlue"}, {0xF0FBFF, "Cream"}, {0xA4A0A0, "MedGray"},
    };
    for (const Named &entry : named)
        if (entry.value == colour)
            return QString::fromLatin1(entry.name);
    const int red = int(colour & 0xFF);
    const int green = int((colour >> 8) & 0xFF);
    const int blue = int((colour >> 16) & 0xFF);
    return QStringLiteral("%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Each tab takes one cell, and each run of other characters takes one more: "a\tb\tc" has cells
// a=1, tab=2, b=3, tab=4, c=5, so the sum is 2+4=6. Two tabs in a row are cells of their own, with
// no run between them.
int tabSignature(const QString &line)
{
    int position = 0;
    int sum = 0;
    bool inRun = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t')) {
            ++position;
            sum += position;
            inRun = false;
        } else if (!inRun) {
            ++position;
            inRun = true;
        }
    }
    return sum;
}

// Lines without a tab (signature 0) never count, and fewer than two tabbed lines give false. Any
// two tabbed lines with different sums suffice: "a\tb" (2) against "\tb" (1) is inconsistent.
bool tabsInconsistent(const QStringList &lines, int maxLines)
{
    const int count = int(std::min<qsizetype>(lines.size(), maxLines));
    QList<int> signatures;
    for (int i = 0; i < count; ++i)
        signatures << tabSignature(lines[i]);
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (signatures[i] > 0 && signatures[j] > 0 && signatures[i] != signatures[j])
                return true;
    return false;
}

// "ab\tc" gives {"ab", text}, {"1######", marker}, {"c", text}. A tab at the end of the line or
// followed by another tab gets the full "1######8". A new text piece starts only after a marker or
// at the start.
QList<TabDiagramPiece> tabDiagramLine(const QString &line)
{
    QList<TabDiagramPiece> pieces;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\t')) {
            // The text after a tab starts on the marker's last cell.
            const bool textFollows = i + 1 < line.size() && line[i + 1] != QLatin1Char('\t');
            pieces.append(
                {textFollows ? QStringLiteral("1######") : QStringLiteral("1######8"), true});
        } else if (pieces.isEmpty() || pieces.last().marker) {
            pieces.append({QString(line[i]), false});
        } else {
            pieces.last().text += line[i];
        }
    }
    return pieces;
}

// Only ASCII 32..126 counts, so a line of tabs, control characters or non-ASCII letters alone
// gives false.
bool hasPrintableCharacter(const QString &line)
{
    for (const QChar c : line)
        if (c.unicode() >= 32 && c.unicode() <= 126)
            return true;
    return false;
}

// The box being empty is tested too, so neither ratio divides by zero. For a 220x100 picture in a
// 110x130 box, the width ratio 2 beats the height ratio 0.77. So the picture takes the box's
// width, 110 x 50, and is centred at top 40.
QRect photoPlacement(const QSize &picture, const QSize &box)
{
    if (picture.width() <= 0 || picture.height() <= 0 || box.isEmpty())
        return QRect();
    const double aspect = double(picture.height()) / picture.width();
    const double heightRatio = double(picture.height()) / box.height();
    const double widthRatio = double(picture.width()) / box.width();
    if (heightRatio > widthRatio) {
        const double width = box.height() / aspect;
        return QRect(roundEven((box.width() - width) / 2.0), 0, roundEven(width), box.height());
    }
    const double height = box.width() * aspect;
    return QRect(0, roundEven((box.height() - height) / 2.0), box.width(), roundEven(height));
}
