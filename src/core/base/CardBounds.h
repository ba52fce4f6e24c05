#pragma once

#include <algorithm>

#include <QtGlobal>

// What the program can show and print, checked when a card is read and when
// a value is entered: beyond these a card would take gigabytes to draw (and
// its numbers would no longer fit the integers that hold them), long before
// any printer could take it.
namespace cardBounds {

// A side of the card, a frame or the icon, and a position on the card, in
// pixels once scaled to this screen.
constexpr int kMaxSide = 10000;
// Screens have had from 72 to a few hundred pixels per inch; a value far
// outside comes from a damaged file and would multiply every size.
constexpr int kMinResolution = 48;
constexpr int kMaxResolution = 960;
constexpr int kDefaultResolution = 96;
// The sizes the font dialog offers; 0 stands for "none chosen".
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 1638;
// A frame shows a few lines; layout time grows with the paragraphs and their
// length (word wrap is off: a paragraph is one line however long).
constexpr int kMaxFrameParagraphs = 2000;
constexpr int kMaxFrameCharacters = 100000;
// Each font (family, size and style) of a text costs the system's font
// lookup a millisecond or more when it is first drawn; a text uses a few.
constexpr int kMaxFrameFonts = 200;
// A mini-CV zone wraps its lines, on the screen and on paper: a word that
// runs past the zone's edge is measured again, format by format, from each
// line it fills to its end, so a paragraph of many formats takes the square
// of their number to lay out. A paragraph changes format a few times.
constexpr int kMaxFrameParagraphRuns = 500;

// A card is a few centimetres wide: a length beyond a metre at the
// resolution the card was stored at describes no card, and drawing it would
// take seconds and gigabytes.
constexpr double kMaxLengthMillimetres = 1000;

inline bool storedLengthFits(double value, int storedResolution)
{
    return value * 25.4 <= kMaxLengthMillimetres * storedResolution;
}

inline bool lengthFits(double value)
{
    return value >= 0 && value <= kMaxSide;
}

inline bool positionFits(double value)
{
    return value >= -kMaxSide && value <= kMaxSide;
}

inline bool resolutionFits(qint64 value)
{
    return value >= kMinResolution && value <= kMaxResolution;
}

inline bool fontSizeFits(qint64 value)
{
    return value == 0 || (value >= kMinFontSize && value <= kMaxFontSize);
}

inline int boundedLength(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, kMaxSide));
}

inline int boundedPosition(qint64 value)
{
    return int(std::clamp<qint64>(value, -kMaxSide, kMaxSide));
}

// An increment typed into an entry field: anything larger crosses every
// value from one end to the other, and adding it must not overflow.
inline int boundedIncrement(qint64 value)
{
    return int(std::clamp<qint64>(value, -2 * kMaxSide, 2 * kMaxSide));
}

} // namespace cardBounds
