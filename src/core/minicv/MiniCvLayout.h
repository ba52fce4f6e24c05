#pragma once

#include "core/minicv/MiniCvModel.h"

#include <QString>

#include <array>
#include <optional>
#include <span>

// The rules by which the mini-CV sheet lays itself out again when an
// element is switched on or off. They work on numbers only, so the editor
// window applies them and the tests can run them without a window.

// The three rows of the civil-status and contact frames, from the height of
// an edit box.
struct RowGrid
{
    int row1 = 0;
    int row2 = 0;
    int row3 = 0;
    bool operator==(const RowGrid &) const = default;
};
RowGrid rowGrid(int editHeight);

// Which contact rows the elements show. The web-site row counts as shown
// when its element is on, or when the contact option shows the web-site
// box alone as an extra address line.
struct ContactRows
{
    bool phone = false;
    bool mobile = false;
    bool email = false;
    bool webChecked = false;
    bool extraLine = false;
};

// The contact option's three states, as its box has them.
enum class ContactOption { FixedSlots = 0, Compact = 1, CompactWithExtraLine = 2 };

// Tops of the phone, mobile, e-mail and web-site rows when the rows close
// up under one another; 0 where a row has no place.
std::array<int, 4> compactContactRows(const RowGrid &grid, const ContactRows &rows);

// Where each contact row goes: compacted when the option asks for it, else
// mobile and e-mail keep their own slots. 0 for a row that is not shown.
// The extra address line, when shown, sits at kExtraLineTop.
constexpr int kExtraLineTop = 51;
struct ContactPlacement
{
    std::array<int, 4> top{};
    // The web-site box shown alone, without its label.
    bool extraLine = false;
    bool operator==(const ContactPlacement &) const = default;
};
ContactPlacement placeContactRows(const RowGrid &grid, const ContactRows &rows,
                                  ContactOption option);

// Whether the extra address line shows: the option's third state with the
// web site off and a row free for it.
bool showsExtraLine(const ContactRows &rows, ContactOption option);

// The lowest contact row, which the contact frame's height follows.
int lowestContactRow(const ContactPlacement &placement, const RowGrid &grid, ContactOption option);

// The contact option is offered only when at least two of phone, mobile,
// e-mail and web site are off: otherwise there is nothing to compact.
bool contactOptionAvailable(bool phone, bool mobile, bool email, bool webSite);

// The top of the text-zone frame below the mobility row, or in its place
// when vehicle and licence are both off.
int zoneFrameTop(bool vehicle, bool licence);

// The tops of the four zone blocks inside their frame. A hidden zone takes
// no room, so the zones below it move up by its height and its gap.
constexpr int kZoneGap = 5;
// A zone block as designed: its title above the editor, a margin below.
constexpr int kZoneFrameWidth = 425;
constexpr int kZoneEditorWidth = 410;
constexpr int kZoneEditorTop = 28;
constexpr int kZoneChrome = 35;
std::array<int, 4> stackZones(const std::array<int, 4> &heights, const std::array<bool, 4> &shown);

// A zone editor's height: its text's laid-out height, never less than one
// line, so an emptied zone stays there to be clicked.
int zoneEditorHeight(int documentHeight, int oneLineHeight);

// The column shift the user typed: an integer, or nothing.
std::optional<int> parseColumnShift(const QString &answer);

// A control that moves with a column: where it stands relative to the
// column's left, and how wide it is.
struct ColumnItem
{
    int offset = 0;
    int width = 0;
};
// The column's left nearest to `wanted` that keeps every item inside a
// frame `frameWidth` wide.
int clampColumnLeft(int wanted, std::span<const ColumnItem> items, int frameWidth);
