#pragma once

#include "core/card/CardModel.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The card parameter file (.vk1): three header lines, then 51 labelled lines
// "label:value", CR LF, UTF-8. The frame texts live in companion RTF files in
// the folder "element" beside it.

// What the writer takes from the frames besides the model.
struct CardFileFrames
{
    // The font the first line of each frame text actually carries (in an
    // empty frame, the font typing would start with); none when not known.
    std::array<std::optional<FrameFont>, 2> firstLineFonts;
    std::array<int, 2> alignments{AlignLeft, AlignLeft};
    // The companion names as written into lines 1 and 2: ".\element\C1" +
    // base + ".rtf".
    std::array<QString, 2> companions;
};

// The file's bytes for the card. A gap of 0 is written (and kept) as 8.
// Lines 4 and 5 are the stored lines while the card uses their files (see
// StoredPicture), else the paths as held.
QByteArray composeCardFile(CardModel &card, const CardFileFrames &frames);

// The label of line `line` (1 to 51) as the file has it, colon included.
QString cardFileLabel(int line);

// What a card starts with for a line that bounds apply to (lines 15 to 49):
// a value refused on load is taken from here, never from the card before.
int defaultCardValue(int line);

// The companion names of a card saved under `baseName` in `folder`.
QString companionRelativeName(int frame, const QString &baseName);
QString companionAbsoluteName(int frame, const QString &folder, const QString &baseName);

// The raw values of a card file, as read.
struct CardFileValues
{
    std::array<QString, 15> texts;        // lines 1 to 14
    std::array<QByteArray, 15> textBytes; // the same, undecoded
    std::array<qint32, 52> numbers{};     // lines 15 to 51
    std::array<bool, 52> present{};       // the line had a colon
    std::array<QString, 52> unreadable{}; // the value as read, where it is no number
    // Out of bounds: the card takes its default for these (see
    // checkCardBounds).
    std::array<bool, 52> refused{};
};

struct CardFileReading
{
    bool read = false;
    bool aborted = false;
    int linesWithoutColon = 0;
};

// Reads the 51 values. For a line without a colon, `oldVersion` is told when
// it follows line 50 (a file of an earlier version), else `goOn` is asked
// whether to go on (false aborts the read); so it is for a number that cannot
// be read ("NaN", "1e9", more digits than 32 bits hold), which reads as 0.
CardFileReading readCardFileValues(QByteArrayView bytes, CardFileValues &values,
                                   const std::function<void()> &oldVersion,
                                   const std::function<bool(int line)> &goOn);

// Holds the values to what the program can show and print (CardBounds.h),
// geometry once scaled to `screenResolution`: `goOn` is asked for each line
// out of bounds, as for a damaged line (false aborts), before the value is
// replaced. Geometry and font sizes out of bounds are refused, the card
// taking its default; a stored resolution out of bounds is taken as 96.
// False when aborted.
bool checkCardBounds(CardFileValues &values, int screenResolution,
                     const std::function<bool(int line)> &goOn);

// What the windows apply after the model took the values.
struct LoadedCard
{
    std::array<QString, 2> textFiles;             // as stored, trimmed
    std::array<std::optional<int>, 2> alignments; // to lay over each frame text
    int transparencyCode = 0;
    int previewTop = 0;
    // The lines whose value lay beyond what any card can be, read as their
    // defaults: the card read is not quite the one stored.
    QList<int> linesBeyondBounds;
};

// Sets the model from the values, geometry scaled from the stored screen
// resolution to the card's.
LoadedCard applyCardValues(CardModel &card, const CardFileValues &values);

// A path stored in a card file, looked for as findStoredFile does (names
// matched without regard to case, then by its name beside the card). Returns
// the path to use: the stored place, made absolute, when it is nowhere.
QString resolveStoredPath(const QString &stored, const QString &cardFolder);

// The leading blanks and control characters of a stored text removed.
QString trimmedStoredText(const QString &text);
