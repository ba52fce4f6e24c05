/*
 * Pure integer rules that place the mini-CV sheet's rows, zones and columns. rowGrid turns an edit
 * box height into three row tops. placeContactRows decides on the extra line with showsExtraLine,
 * asks compactContactRows for the compact tops, and keeps fixed slots when the option says so;
 * lowestContactRow then reads the result to size the frame. stackZones and zoneEditorHeight place
 * the text zones, and parseColumnShift and clampColumnLeft move a column within its frame.
 */
#include "core/minicv/MiniCvLayout.h"

#include <algorithm>

RowGrid rowGrid(int editHeight)
{
    // For editHeight 21, step is 23 and the rows are 52, 78 and 100. For 19, step is 21 and the
    // rows are 50, 72 and 92.
    const int step = editHeight + 2;
    // Low boxes would crowd the address lines above the first row.
    return {2 * step + 6 + (editHeight <= 19 ? 2 : 0), 3 * step + 9, 4 * step + 8};
}

std::array<int, 4> compactContactRows(const RowGrid &grid, const ContactRows &rows)
{
    // When the web site or the extra line is shown, it takes row1, so the other rows start one row
    // lower.
    const bool web = rows.webChecked || rows.extraLine;
    const int first = web ? grid.row2 : grid.row1;
    const int second = web ? grid.row3 : grid.row2;
    const int webTop = rows.webChecked ? grid.row1 : 0;
    const int count = int(rows.phone) + int(rows.mobile) + int(rows.email);
    if (count == 0)
        return {0, 0, 0, web ? grid.row1 : 0};
    // With all three rows shown they fill the grid, and the web row gets 0.
    if (count == 3)
        return {grid.row1, grid.row2, grid.row3, 0};
    if (count == 2) {
        if (!rows.email)
            return {first, second, 0, webTop};
        if (!rows.mobile)
            return {first, 0, second, webTop};
        return {0, first, second, webTop};
    }
    if (rows.phone)
        return {first, 0, 0, webTop};
    if (rows.email)
        return {0, 0, first, webTop};
    return {0, first, 0, rows.webChecked ? kExtraLineTop : 0};
}

bool showsExtraLine(const ContactRows &rows, ContactOption option)
{
    const int count = int(rows.phone) + int(rows.mobile) + int(rows.email);
    return option == ContactOption::CompactWithExtraLine && !rows.webChecked && count < 3;
}

ContactPlacement placeContactRows(const RowGrid &grid, const ContactRows &rows,
                                  ContactOption option)
{
    ContactRows effective = rows;
    // The caller's extraLine is ignored and derived again from the option.
    effective.extraLine = showsExtraLine(rows, option);
    const std::array<int, 4> compact = compactContactRows(grid, effective);
    ContactPlacement placement;
    placement.extraLine = effective.extraLine;
    if (option == ContactOption::FixedSlots) {
        // Phone uses its compacted top, while mobile and e-mail keep their own rows.
        placement.top = {rows.phone ? compact[0] : 0, rows.mobile ? grid.row2 : 0,
                         rows.email ? grid.row3 : 0, compact[3]};
    } else {
        placement.top = compact;
    }
    if (!rows.webChecked)
        placement.top[3] = 0;
    return placement;
}

int lowestContactRow(const ContactPlacement &placement, const RowGrid &grid, ContactOption option)
{
    // The result is never below 35, even when no row is shown.
    int lowest = 35;
    if (option == ContactOption::FixedSlots) {
        lowest = std::max({lowest, grid.row1, grid.row2, grid.row3});
    } else {
        for (int top : placement.top)
            lowest = std::max(lowest, top);
        if (placement.extraLine)
            lowest = std::max(lowest, kExtraLineTop);
    }
    return lowest;
}

bool contactOptionAvailable(bool phone, bool mobile, bool email, bool webSite)
{
    // For example, phone and mobile on with e-mail and web off gives 2, so the option is offered.
    return int(!phone) + int(!mobile) + int(!email) + int(!webSite) >= 2;
}

int zoneFrameTop(bool vehicle, bool licence)
{
    return vehicle || licence ? 58 : 8;
}

std::array<int, 4> stackZones(const std::array<int, 4> &heights, const std::array<bool, 4> &shown)
{
    std::array<int, 4> tops{};
    int next = 0;
    for (int zone = 0; zone < 4; ++zone) {
        // Zone 1 sits on the frame's top edge; the blocks below keep a gap.
        const int top = zone == 0 ? 0 : std::max(next, kZoneGap);
        tops[zone] = top;
        if (shown[zone])
            next = top + heights[zone] + kZoneGap;
    }
    return tops;
}

int zoneEditorHeight(int documentHeight, int oneLineHeight)
{
    return std::max(documentHeight, oneLineHeight);
}

std::optional<int> parseColumnShift(const QString &answer)
{
    bool ok = false;
    const int shift = answer.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return shift;
}

int clampColumnLeft(int wanted, std::span<const ColumnItem> items, int frameWidth)
{
    int low = 0;
    int high = frameWidth;
    for (const ColumnItem &item : items) {
        // low keeps each item's left edge at or after 0, and high keeps its right edge at or
        // before frameWidth. With a frame of 425 and an item at offset 10 that is 300 wide, the
        // range is 0..115, so a wanted 200 gives 115.
        low = std::max(low, -item.offset);
        high = std::min(high, frameWidth - item.offset - item.width);
    }
    // Items already too wide for the frame: keep them at its left edge.
    if (high < low)
        return low;
    return std::clamp(wanted, low, high);
}
