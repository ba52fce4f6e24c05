/*
 * Lays out the mini-CV sheet without widgets, from a design table of controls placed relative to
 * their parents. MiniCvSheetGeometry copies the table into places, then shows, hides, moves and
 * resizes them by the element states and the label font. Builder runs those steps in the editor's
 * order, or takes an already placed geometry. It then flattens the places into a MiniCvSheet with
 * absolute rectangles, fonts, colours, texts and check states. The geometry's places keep the
 * table's order, which both the parent lookup and the flattening depend on.
 */
#include "core/minicv/MiniCvSheetLayout.h"

#include "core/base/Rounding.h"
#include "core/card/TextAttributes.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/minicv/MiniCvDocument.h"
#include "core/minicv/MiniCvLayout.h"
#include "core/text/DesignedFont.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

using K = SheetControlKind;

// Each row holds its kind, name, parent, its rectangle relative to that parent, its element (-1
// for none), a catalogue caption number (0 for none), the design's French caption and a tag. A
// parent's row must come before its children's. The tag is positive only for the nationality pair,
// which applyLabelFont and restoreDefaultColumns treat apart from the column's boxes. It is
// negative for the age box, which is in neither group.
const SheetDesignRow kDesign[] = {
    {K::Panel, "sheet", nullptr, {0, 0, 449, 601}, -1, 0, "", 0},
    {K::Image, "photo", "sheet", {330, 14, 110, 130}, ElementPhoto, 0, "", 0},

    {K::Panel, "civilityGroup", "sheet", {15, 5, 300, 25}, ElementCivility, 0, "", 0},
    {K::Radio, "mrsButton", "civilityGroup", {10, 4, 80, 17}, -1, 10, "Mme", 0},
    {K::Radio, "missButton", "civilityGroup", {95, 4, 80, 17}, -1, 11, "Mlle", 0},
    {K::Radio, "mrButton", "civilityGroup", {180, 4, 80, 17}, -1, 12, "Mr", 0},

    {K::Panel, "civilPanel", "sheet", {15, 40, 300, 105}, -1, 0, "", 0},
    {K::Label, "firstNameLabel", "civilPanel", {10, 5, 95, 15}, -1, 2, "Prénom", 0},
    {K::Edit, "firstNameEdit", "civilPanel", {110, 6, 155, 21}, -1, 0, "", 0},
    {K::Label, "nameLabel", "civilPanel", {10, 27, 95, 15}, -1, 1, "NOM", 0},
    {K::Edit, "nameEdit", "civilPanel", {110, 28, 155, 21}, -1, 0, "", 0},
    {K::Label, "ageLabel", "civilPanel", {10, 55, 33, 15}, ElementAge, 3, "Age", 0},
    {K::Edit, "ageEdit", "civilPanel", {110, 50, 30, 21}, ElementAge, 0, "", -150},
    {K::Label,
     "nationalityLabel",
     "civilPanel",
     {152, 55, 52, 15},
     ElementNationality,
     30,
     "nationalité",
     150},
    {K::Edit, "nationalityEdit", "civilPanel", {205, 50, 90, 21}, ElementNationality, 0, "", 205},
    {K::Label,
     "maritalLabel",
     "civilPanel",
     {10, 79, 97, 15},
     ElementMaritalStatus,
     4,
     "Situation familiale",
     0},
    {K::Edit, "maritalEdit", "civilPanel", {110, 77, 155, 21}, ElementMaritalStatus, 0, "", 0},

    {K::Panel, "contactPanel", "sheet", {16, 150, 425, 125}, -1, 0, "", 0},
    {K::Label, "addressLabel", "contactPanel", {10, 5, 95, 15}, -1, 5, "Adresse", 0},
    {K::Edit, "addressEdit", "contactPanel", {110, 4, 300, 19}, -1, 0, "", 0},
    {K::Edit, "address2Edit", "contactPanel", {110, 26, 300, 19}, -1, 0, "", 0},
    {K::Label, "phoneLabel", "contactPanel", {10, 51, 76, 15}, ElementPhone, 19, "Téléphone :", 0},
    {K::Edit, "phoneEdit", "contactPanel", {110, 50, 200, 19}, ElementPhone, 0, "", 0},
    {K::Label, "mobileLabel", "contactPanel", {10, 73, 98, 15}, ElementMobile, 6, "Portable", 0},
    {K::Edit, "mobileEdit", "contactPanel", {110, 72, 200, 19}, ElementMobile, 0, "", 0},
    {K::Label, "emailLabel", "contactPanel", {10, 92, 95, 15}, ElementEmail, 7, "E-mail", 0},
    {K::Edit, "emailEdit", "contactPanel", {110, 91, 220, 19}, ElementEmail, 0, "", 0},
    // The web site's caption has no entry in the catalogue.
    {K::Label, "webLabel", "contactPanel", {10, 51, 80, 15}, ElementWebSite, 0, "Site internet", 0},
    {K::Edit, "webEdit", "contactPanel", {110, 50, 300, 19}, ElementWebSite, 0, "", 0},

    {K::Panel, "mobilityPanel", "sheet", {15, 280, 425, 309}, -1, 0, "", 0},
    {K::Panel, "vehicleGroup", "mobilityPanel", {12, 5, 171, 40}, ElementVehicle, 0, "", 0},
    {K::Label, "vehicleLabel", "vehicleGroup", {5, 13, 62, 15}, -1, 8, "Véhicule", 0},
    {K::Panel, "vehicleChoice", "vehicleGroup", {68, 5, 98, 30}, -1, 0, "", 0},
    {K::Radio, "vehicleYesButton", "vehicleChoice", {4, 6, 45, 17}, -1, 32, "oui", 0},
    {K::Radio, "vehicleNoButton", "vehicleChoice", {50, 6, 46, 17}, -1, 33, "non", 0},
    {K::Panel, "licenceGroup", "mobilityPanel", {200, 5, 200, 40}, ElementLicence, 0, "", 0},
    {K::Label, "licenceLabel", "licenceGroup", {6, 3, 188, 14}, -1, 9, "Permis de conduire", 0},
    {K::Panel, "licenceChoice", "licenceGroup", {5, 17, 190, 20}, -1, 0, "", 0},
    {K::Check, "licenceABox", "licenceChoice", {6, 2, 34, 16}, -1, 0, "A", 0},
    {K::Check, "licenceBBox", "licenceChoice", {43, 2, 34, 16}, -1, 0, "B", 0},
    {K::Check, "licenceCBox", "licenceChoice", {80, 2, 34, 16}, -1, 0, "C", 0},
    {K::Check, "licenceDBox", "licenceChoice", {117, 2, 34, 16}, -1, 0, "D", 0},
    {K::Check, "licenceEBox", "licenceChoice", {154, 2, 34, 16}, -1, 0, "E", 0},

    {K::Panel, "zonePanel", "mobilityPanel", {8, 70, 393, 234}, -1, 0, "", 0},
    {K::Label,
     "zone1Title",
     "zonePanel",
     {10, 8, 370, 20},
     ElementZone1,
     0,
     "Langues étrangères",
     0},
    {K::Zone, "zone1", "zonePanel", {10, 28, 370, 40}, ElementZone1, 0, "", 0},
    {K::Panel, "zoneBlock2", "zonePanel", {0, 74, 393, 55}, ElementZone2, 0, "", 0},
    {K::Label,
     "zone2Title",
     "zoneBlock2",
     {10, 8, 370, 20},
     -1,
     0,
     "Stages de formation professionnelle",
     0},
    {K::Zone, "zone2", "zoneBlock2", {10, 28, 370, 20}, -1, 0, "", 0},
    {K::Panel, "zoneBlock3", "zonePanel", {0, 129, 393, 55}, ElementZone3, 0, "", 0},
    {K::Label,
     "zone3Title",
     "zoneBlock3",
     {10, 8, 370, 20},
     -1,
     0,
     "Expérience professionnelle",
     0},
    {K::Zone, "zone3", "zoneBlock3", {10, 28, 370, 20}, -1, 0, "", 0},
    {K::Panel, "zoneBlock4", "zonePanel", {0, 184, 393, 49}, ElementZone4, 0, "", 0},
    {K::Label,
     "zone4Title",
     "zoneBlock4",
     {10, 8, 370, 20},
     -1,
     0,
     "Centres d'intérêt et hobbies",
     0},
    {K::Zone, "zone4", "zoneBlock4", {10, 28, 370, 20}, -1, 0, "", 0},
};

// Only state 1 is on: the third state 2 of the contact option and the web site counts as off here.
bool isOn(const std::array<int, kMiniCvElements> &states, int element)
{
    return states[size_t(element)] == 1;
}

} // namespace

std::span<const SheetDesignRow> miniCvSheetDesign()
{
    return kDesign;
}

// indexOf searches only the places pushed so far, which is why a row naming a parent that comes
// later in the table would fail.
MiniCvSheetGeometry::MiniCvSheetGeometry()
{
    for (const SheetDesignRow &row : kDesign) {
        Place p;
        p.kind = row.kind;
        p.name = QLatin1String(row.name);
        p.parent = row.parent ? indexOf(QLatin1String(row.parent)) : -1;
        p.rect = row.rect;
        p.text = QString::fromUtf8(row.designCaption);
        p.tag = row.tag;
        places.push_back(p);
    }
}

int MiniCvSheetGeometry::indexOf(const QString &name) const
{
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].name == name)
            return int(i);
    // An unknown name stops a debug build; a release build falls back to place 0, the sheet.
    Q_ASSERT_X(false, "MiniCvSheetGeometry", qPrintable(name));
    return 0;
}

void MiniCvSheetGeometry::placeRow(const QString &label, int labelLeft, const QString &edit,
                                   int editLeft, int top)
{
    // A label beside its box, their middles on one line.
    move(edit, editLeft, top);
    // The box is moved first because the label is centred on its height: a 21-pixel box at top 50
    // puts a 15-pixel label at 53.
    move(label, labelLeft, top + (at(edit).rect.height() - at(label).rect.height()) / 2);
    at(edit).shown = true;
    at(label).shown = true;
}

// Only the shown flags change; the rectangles stay where they were, so a later placeRow starts
// from them.
void MiniCvSheetGeometry::hideRow(const QString &label, const QString &edit)
{
    at(edit).shown = false;
    at(label).shown = false;
}

void MiniCvSheetGeometry::layOutCivil(const std::array<int, kMiniCvElements> &states,
                                      const QFont &labelFont, const SheetColumnMemory &columns)
{
    // The civility row's visibility decides whether the civil panel starts at 45, below it, or at
    // 10 in its place.
    const bool civility = isOn(states, ElementCivility);
    at(QStringLiteral("civilityGroup")).shown = civility;
    at(QStringLiteral("civilityGroup")).rect = QRect(15, 10, 280, 28);
    at(QStringLiteral("civilPanel")).rect = QRect(15, civility ? 45 : 10, 300, 100);

    const QString ageLabel = QStringLiteral("ageLabel"), ageEdit = QStringLiteral("ageEdit");
    const QString natLabel = QStringLiteral("nationalityLabel"),
                  natEdit = QStringLiteral("nationalityEdit");
    // The rows are taken from the age box's height, which sets every row of both panels.
    const RowGrid grid = rowGrid(at(ageEdit).rect.height());
    const int column = at(QStringLiteral("firstNameEdit")).rect.left();
    const bool age = isOn(states, ElementAge);
    const bool nationality = isOn(states, ElementNationality);
    if (age)
        placeRow(ageLabel, 10, ageEdit, column, grid.row1);
    else
        hideRow(ageLabel, ageEdit);
    if (nationality) {
        if (age) {
            // Beside the age, where the design has it, pushed right when a
            // larger font widened the age column.
            const QRect ageBox = at(ageEdit).rect;
            // The label goes at the remembered pair column, or 5 pixels past the age box's right
            // edge when that is further right; its box starts at least at the remembered column.
            placeRow(natLabel, std::max(columns.pairLabelLeft, ageBox.left() + ageBox.width() + 5),
                     natEdit, columns.pairEditLeft, grid.row1);
            fitNationalityPair(labelFont, columns.pairEditLeft);
        } else {
            // In the age's place, its box in the column of the others unless
            // the caption is wider than the column leaves it.
            const int textWidth = QFontMetrics(labelFont).horizontalAdvance(at(natLabel).text) + 2;
            // The caption's width plus 2 is the label's own width. The box starts 3 pixels past
            // that, or at the column if the column lies further right. Its width is what the panel
            // leaves up to 5 pixels from its edge, capped at 90.
            const int left = std::max(column, 10 + textWidth + 3);
            const int room = at(QStringLiteral("civilPanel")).rect.width() - 5 - left;
            at(natEdit).rect.setWidth(std::clamp(room, 0, 90));
            placeRow(natLabel, 10, natEdit, left, grid.row1);
        }
    } else {
        hideRow(natLabel, natEdit);
    }
    // The marital row moves up to the first row when neither age nor nationality takes it.
    if (isOn(states, ElementMaritalStatus))
        placeRow(QStringLiteral("maritalLabel"), 10, QStringLiteral("maritalEdit"), column,
                 age || nationality ? grid.row2 - 1 : grid.row1);
    else
        hideRow(QStringLiteral("maritalLabel"), QStringLiteral("maritalEdit"));
}

// Places the nationality box past its label by the caption's measured width, shrinking it towards
// nothing rather than overlapping the label; the age box is moved only when both share a row.
void MiniCvSheetGeometry::fitNationalityPair(const QFont &font, int editLeftAtLeast)
{
    // The nationality's caption is long in some languages; the box beside
    // it gives way rather than cover it.
    Place &label = at(QStringLiteral("nationalityLabel"));
    Place &edit = at(QStringLiteral("nationalityEdit"));
    Place &age = at(QStringLiteral("ageEdit"));
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(label.text) + 2;
    // The label never gets narrower than the design's 52 pixels, but the box's place uses the
    // text's width alone.
    label.rect.setWidth(std::max(textWidth, 52));
    const int right = at(QStringLiteral("civilPanel")).rect.width() - 5;
    // The box goes 3 pixels past the caption or at `editLeftAtLeast`, whichever is further right;
    // the right limit is 5 pixels inside the panel.
    int editLeft = std::max(editLeftAtLeast, label.rect.left() + textWidth + 3);
    // Too little is left for a nationality ("Staatsangehoerigkeit" beside
    // the age): the age's box, which takes a number, comes to its label's
    // side, and the pair follows it.
    if (right - editLeft < kNationalityUsableWidth && age.shown &&
        age.rect.top() == edit.rect.top()) {
        const Place &ageLabel = at(QStringLiteral("ageLabel"));
        const int ageLabelWidth =
            std::max(ageLabel.rect.width(), metrics.horizontalAdvance(ageLabel.text) + 2);
        // Both moves use std::min, so the age box and the nationality label only ever move left
        // here. Then the box follows the label, without regard to `editLeftAtLeast`.
        age.rect.moveLeft(std::min(age.rect.left(), ageLabel.rect.left() + ageLabelWidth + 5));
        label.rect.moveLeft(std::min(label.rect.left(), age.rect.left() + age.rect.width() + 5));
        editLeft = label.rect.left() + textWidth + 3;
    }
    // A widget never gets narrower than nothing.
    edit.rect =
        QRect(editLeft, edit.rect.top(), std::clamp(right - editLeft, 0, 90), edit.rect.height());
}

// `lowestRow` may be null; the contact panel's height is set in any case.
ContactPlacement MiniCvSheetGeometry::layOutContact(const std::array<int, kMiniCvElements> &states,
                                                    int *lowestRow)
{
    const RowGrid grid = rowGrid(at(QStringLiteral("ageEdit")).rect.height());
    ContactRows rows;
    rows.phone = isOn(states, ElementPhone);
    rows.mobile = isOn(states, ElementMobile);
    rows.email = isOn(states, ElementEmail);
    rows.webChecked = isOn(states, ElementWebSite);
    // Any option value above 2 is treated as 2.
    const auto option = ContactOption(std::min(states[ElementContactOption], 2));
    const ContactPlacement placement = placeContactRows(grid, rows, option);
    // The contact rows line up with the address, whatever font moved it.
    const int column = at(QStringLiteral("addressEdit")).rect.left();
    const char *pairs[4][2] = {{"phoneLabel", "phoneEdit"},
                               {"mobileLabel", "mobileEdit"},
                               {"emailLabel", "emailEdit"},
                               {"webLabel", "webEdit"}};
    for (size_t i = 0; i < 4; ++i) {
        const QString label = QLatin1String(pairs[i][0]), edit = QLatin1String(pairs[i][1]);
        // A top of 0 means placeContactRows gave the row no place, so the pair is hidden.
        if (placement.top[i] > 0)
            placeRow(label, 10, edit, column, placement.top[i]);
        else
            hideRow(label, edit);
    }
    // The extra line shows only the web box, at its own top; its label keeps what the loop above
    // gave it.
    if (placement.extraLine) {
        move(QStringLiteral("webEdit"), column, kExtraLineTop);
        at(QStringLiteral("webEdit")).shown = true;
    }
    const int lowest = lowestContactRow(placement, grid, option);
    if (lowestRow)
        *lowestRow = lowest;
    // The panel ends 25 pixels below its lowest row, which layOutMobility then uses to place the
    // mobility panel.
    at(QStringLiteral("contactPanel")).rect.setHeight(lowest + 25);
    return placement;
}

void MiniCvSheetGeometry::layOutMobility(const std::array<int, kMiniCvElements> &states)
{
    const bool vehicle = isOn(states, ElementVehicle);
    at(QStringLiteral("vehicleGroup")).shown = vehicle;
    at(QStringLiteral("licenceGroup")).shown = isOn(states, ElementLicence);
    // Without the vehicle group the licence group moves left to 10; its top is kept.
    move(QStringLiteral("licenceGroup"), vehicle ? 190 : 10,
         at(QStringLiteral("licenceGroup")).rect.top());
    const QRect contact = at(QStringLiteral("contactPanel")).rect;
    Place &mobility = at(QStringLiteral("mobilityPanel"));
    // QRect::bottom() is the last row inside, so +1 gives the edge: a contact panel at 150 with
    // height 125 ends at 274 and the mobility panel starts at 280.
    mobility.rect.moveTo(mobility.rect.left(), contact.bottom() + 1 + 5);
}

// Must follow layOutContact and layOutMobility, since it sets the mobility panel's and the sheet's
// heights from what they placed.
ZoneStack MiniCvSheetGeometry::layOutZones(const std::array<int, kMiniCvElements> &states,
                                           const std::array<int, 4> &editorHeights)
{
    std::array<bool, 4> shown{};
    std::array<int, 4> heights{};
    ZoneStack stack;
    for (size_t z = 0; z < 4; ++z) {
        shown[z] = isOn(states, ElementZone1 + int(z));
        // Each zone's frame is its editor's height plus kZoneChrome. A hidden zone keeps that
        // height for stackZones, which gets the shown flags alongside, but reports 0 in the stack.
        heights[z] = editorHeights[z] + kZoneChrome;
        stack.heights[z] = shown[z] ? heights[z] : 0;
    }
    stack.tops = stackZones(heights, shown);
    at(QStringLiteral("zone1Title")).shown = shown[0];
    at(QStringLiteral("zone1")).shown = shown[0];
    at(QStringLiteral("zone1Title")).rect = QRect(10, 8, kZoneEditorWidth, 20);
    at(QStringLiteral("zone1")).rect =
        QRect(10, kZoneEditorTop, kZoneEditorWidth, editorHeights[0]);
    int bottom = shown[0] ? heights[0] : 0;
    // Zone 1 stands directly in the zone panel, while zones 2..4 each sit in a block. The block
    // carries the zone's visibility: its title and editor are always marked shown, and collect
    // hides them with their block.
    for (size_t z = 1; z < 4; ++z) {
        const QString n = QString::number(z + 1);
        Place &block = at(QStringLiteral("zoneBlock") + n);
        block.shown = shown[z];
        block.rect = QRect(0, stack.tops[z], kZoneFrameWidth, heights[z]);
        at(QStringLiteral("zone%1Title").arg(n)).shown = true;
        at(QStringLiteral("zone%1Title").arg(n)).rect = QRect(10, 8, kZoneEditorWidth, 20);
        at(QStringLiteral("zone") + n).shown = true;
        at(QStringLiteral("zone") + n).rect =
            QRect(10, kZoneEditorTop, kZoneEditorWidth, editorHeights[z]);
        if (shown[z])
            bottom = stack.tops[z] + heights[z];
    }
    // The zone panel's top depends on which of the vehicle and licence groups are on.
    const int frameTop = zoneFrameTop(isOn(states, ElementVehicle), isOn(states, ElementLicence));
    Place &zones = at(QStringLiteral("zonePanel"));
    // `bottom` is the lower edge of the last shown zone, so hidden zones at the end add nothing.
    // With no zone shown, the panel keeps a height of 20.
    zones.rect = QRect(0, frameTop, kZoneFrameWidth, std::max(bottom + 5, 20));
    Place &mobility = at(QStringLiteral("mobilityPanel"));
    mobility.rect.setHeight(frameTop + zones.rect.height() + 5);
    // The sheet ends 10 pixels below the mobility panel's edge, and that height becomes the
    // sheet's size in collect.
    at(QStringLiteral("sheet")).rect.setHeight(mobility.rect.bottom() + 1 + 10);
    return stack;
}

// Considers only the shown direct children of the civil and contact panels, so it must run after
// the layout steps have set the shown flags. The first call remembers the design's columns in
// `columns`: each is recorded only while it is still 0.
void MiniCvSheetGeometry::applyLabelFont(const QFont &font, SheetColumnMemory &columns)
{
    const QFontMetrics metrics(font);
    for (const char *panelName : {"civilPanel", "contactPanel"}) {
        const bool civil = qstrcmp(panelName, "civilPanel") == 0;
        const int panel = indexOf(QLatin1String(panelName));
        int largestEditLeft = 0;
        int labelRight = 0;
        for (Place &c : places) {
            // Controls inside groups nested in a panel have another parent and are not touched.
            if (c.parent != panel || !c.shown)
                continue;
            const int left = c.rect.left();
            if (c.kind == K::Edit && c.tag == 0) {
                largestEditLeft = std::max(largestEditLeft, left);
                // The first shown civil box with tag 0 is taken as the default column; later calls
                // keep that value.
                if (civil && columns.defaultEditLeft == 0)
                    columns.defaultEditLeft = left;
            }
            // Tag > 0 marks the nationality pair, whose own columns are remembered apart.
            if (c.tag > 0 && c.kind == K::Edit && columns.nationalityEditLeft == 0)
                columns.nationalityEditLeft = left;
            if (c.tag > 0 && c.kind == K::Label && columns.nationalityLabelLeft == 0)
                columns.nationalityLabelLeft = left;
            // Labels grow to their text plus 2 pixels and to the font's height but never shrink.
            // `labelRight` is measured from the text, not from the grown rectangle.
            if (c.kind == K::Label && c.tag == 0) {
                const int textWidth = metrics.horizontalAdvance(c.text);
                // The label grows with its text, as an autosized label does.
                c.rect.setSize({std::max(c.rect.width(), textWidth + 2),
                                std::max(c.rect.height(), metrics.height())});
                labelRight = std::max(labelRight, left + textWidth);
            }
        }
        // Boxes start 5% past the widest label's right edge: a label ending at 100 puts them at
        // 105.
        int column = roundEven(1.05 * labelRight);
        // When the boxes already clear the labels and the remembered column lies further right,
        // the civil panel lowers that column to the new one and the contact panel takes it.
        // Otherwise the 5% column stands.
        if (largestEditLeft >= labelRight && columns.stateColumn > labelRight) {
            if (civil)
                columns.stateColumn = roundEven(1.05 * labelRight);
            else
                column = columns.stateColumn;
        }
        // The age box (tag -150) and the nationality pair are left out of this move and placed
        // just below.
        for (Place &c : places)
            if (c.parent == panel && c.shown && c.kind == K::Edit && c.tag == 0)
                c.rect.moveLeft(column);
        if (civil) {
            Place &age = at(QStringLiteral("ageEdit"));
            age.rect.moveLeft(roundEven(1.05 * labelRight));
            Place &label = at(QStringLiteral("nationalityLabel"));
            // Each part of the row steps a few per cent past the one before: an age box from 105
            // to 135 puts the label at 138. The nationality box then starts 0.5% past the label's
            // right edge.
            label.rect.moveLeft(roundEven(1.025 * (age.rect.left() + age.rect.width())));
            Place &edit = at(QStringLiteral("nationalityEdit"));
            edit.rect.moveLeft(roundEven(1.005 * (label.rect.left() + label.rect.width())));
            // The box keeps room to be typed in, inside its frame.
            if (label.shown && age.shown)
                fitNationalityPair(font, edit.rect.left());
        }
    }
}

// Puts the boxes back at the columns applyLabelFont remembered; civil boxes with a tag of 0 or
// less, the age box among them, go to the default column. Labels other than the nationality one
// keep their places.
void MiniCvSheetGeometry::restoreDefaultColumns(const SheetColumnMemory &columns)
{
    const int civil = indexOf(QStringLiteral("civilPanel"));
    const int contact = indexOf(QStringLiteral("contactPanel"));
    // The shown flags are not consulted here, so hidden boxes move as well.
    for (Place &c : places) {
        if (c.parent == civil && c.kind == K::Edit)
            c.rect.moveLeft(c.tag > 0 ? columns.nationalityEditLeft : columns.defaultEditLeft);
        else if (c.parent == civil && c.kind == K::Label && c.tag > 0)
            c.rect.moveLeft(columns.nationalityLabelLeft);
        else if (c.parent == contact && c.kind == K::Edit)
            c.rect.moveLeft(columns.defaultEditLeft);
    }
}

// The four civil boxes move to one column, and the nationality pair moves by the same amount. The
// remembered pair columns follow, so a later layOutCivil keeps the shift.
void MiniCvSheetGeometry::shiftStateColumn(int shift, SheetColumnMemory &columns)
{
    const int nameLeft = at(QStringLiteral("nameEdit")).rect.left();
    const QString edits[] = {QStringLiteral("firstNameEdit"), QStringLiteral("nameEdit"),
                             QStringLiteral("ageEdit"), QStringLiteral("maritalEdit")};
    const QString pair[] = {QStringLiteral("nationalityLabel"), QStringLiteral("nationalityEdit")};
    // The column's boxes have offset 0; the pair's offsets are measured from the name box, so
    // clampColumnLeft sees where each would land.
    std::vector<ColumnItem> items;
    for (const QString &edit : edits)
        items.push_back({0, at(edit).rect.width()});
    // The nationality pair moves as far as the name's box does.
    for (const QString &p : pair)
        items.push_back({at(p).rect.left() - nameLeft, at(p).rect.width()});
    const int column = clampColumnLeft(at(edits[0]).rect.left() + shift, items,
                                       at(QStringLiteral("civilPanel")).rect.width());
    // The amount is measured from the name box's left, while the target came from the first-name
    // box's.
    const int moved = column - nameLeft;
    for (const QString &edit : edits)
        at(edit).rect.moveLeft(column);
    for (const QString &p : pair)
        at(p).rect.moveLeft(at(p).rect.left() + moved);
    columns.pairLabelLeft += moved;
    columns.pairEditLeft += moved;
}

// All six contact boxes, the second address and web site among them, end on one left edge.
void MiniCvSheetGeometry::shiftContactColumn(int shift)
{
    const QString edits[] = {QStringLiteral("addressEdit"),  QStringLiteral("phoneEdit"),
                             QStringLiteral("mobileEdit"),   QStringLiteral("emailEdit"),
                             QStringLiteral("address2Edit"), QStringLiteral("webEdit")};
    std::vector<ColumnItem> items;
    for (const QString &edit : edits)
        items.push_back({0, at(edit).rect.width()});
    const int left = clampColumnLeft(at(edits[0]).rect.left() + shift, items,
                                     at(QStringLiteral("contactPanel")).rect.width());
    for (const QString &edit : edits)
        at(edit).rect.moveLeft(left);
}

namespace {

// The zones' editors have no frame and a margin of one pixel.
constexpr int kZoneMargin = 1;

// The hints of the frames, which name them in messages about them.
constexpr std::pair<const char *, int> kFrameHints[] = {
    {"civilPanel", 20}, {"contactPanel", 21}, {"sheet", 23},      {"zonePanel", 24},
    {"zoneBlock2", 25}, {"zoneBlock3", 26},   {"zoneBlock4", 27},
};

// A CV's sheet. Laid out afresh, it goes through the editor's steps on the
// geometry alone: the design, the language's captions, the element states,
// the label font's column, then the element layout once more, as the editor
// does after reading a file. Placed, it stands where the editor put it.
class Builder
{
public:
    // The window font is converted first, and the label and field fonts fall back to it when
    // theirs is not shown; their colours are then black. This relies on windowFont being declared
    // before labelFont and fieldFont.
    Builder(const MiniCvDocument &document, const SheetLayoutInputs &inputs,
            const QString &language)
        : document(document)
        , inputs(inputs)
        , language(language)
        , windowFont(fontInPixels(designedWindowFont(), inputs.screenPpi))
        , labelFont(inputs.labelFontShown
                        ? fontInPixels(toQFont(document.labelFont()), inputs.screenPpi)
                        : windowFont)
        , fieldFont(inputs.fieldFontShown
                        ? fontInPixels(toQFont(document.fieldFont()), inputs.screenPpi)
                        : windowFont)
        , labelColour(inputs.labelFontShown ? toQColor(document.labelFont().color)
                                            : QColor(Qt::black))
        , fieldColour(inputs.fieldFontShown ? toQColor(document.fieldFont().color)
                                            : QColor(Qt::black))
    {}

    MiniCvSheet build();

private:
    void captions();
    void texts();
    void readStates();
    int zoneEditorHeightOf(int zone);
    MiniCvSheet collect();
    bool on(int element) const { return isOn(states, element); }

    // Both are held by reference: the builder must not outlive the document and inputs it was
    // given, as layOutSheet's temporary does not.
    const MiniCvDocument &document;
    const SheetLayoutInputs &inputs;
    QString language;
    QFont windowFont;
    QFont labelFont;
    QFont fieldFont;
    QColor labelColour;
    QColor fieldColour;
    MiniCvSheetGeometry geometry;
    SheetColumnMemory columns;
    std::array<int, kMiniCvElements> states{};
    std::array<int, 4> zoneHeights{};
    std::array<std::shared_ptr<QTextDocument>, 4> zoneDocuments;
};

// Runs before layOutCivil, so fitNationalityPair sees the pair columns still at their initial
// values.
void Builder::captions()
{
    // The editor opens in French with its design's captions; a CV in
    // another language relabels it from the catalogue, and the nationality
    // pair makes room for the new caption in the window's font.
    if (language != QLatin1String("fr")) {
        // Rows with caption number 0, the web site's label and the zone titles among them, keep
        // their design captions.
        for (const SheetDesignRow &row : miniCvSheetDesign())
            if (row.caption > 0)
                geometry.at(QLatin1String(row.name)).text = lookupMessage(language, row.caption);
        geometry.fitNationalityPair(windowFont, columns.pairEditLeft);
    }
}

// Zone titles and fields only set text; nothing is moved, so this also serves a placed geometry.
void Builder::texts()
{
    // The CV's own titles, even empty ones, replace the language's.
    for (int z = 0; z < 4; ++z)
        geometry.at(QStringLiteral("zone%1Title").arg(z + 1)).text = document.zoneTitle(z);
    // The order is that of document.field(i), indices 0 to kMiniCvFields-1.
    const char *fields[kMiniCvFields] = {
        "firstNameEdit", "nameEdit",  "ageEdit",     "nationalityEdit", "maritalEdit", "phoneEdit",
        "mobileEdit",    "emailEdit", "addressEdit", "address2Edit",    "webEdit"};
    for (int i = 0; i < kMiniCvFields; ++i)
        geometry.at(QLatin1String(fields[i])).text = document.field(i);
}

// Any stored state other than 1, or a 2 where it is allowed, becomes 0, so the layout sees only 0,
// 1 or 2.
void Builder::readStates()
{
    for (int i = 0; i < kMiniCvElements; ++i) {
        const int s = document.elementState(i);
        // Only the contact option and the web site know a third state.
        const bool third = s == 2 && (i == ElementContactOption || i == ElementWebSite);
        // Only these two elements accept 2; for any other element a stored 2 is read as off.
        states[size_t(i)] = s == 1 ? 1 : third ? 2 : 0;
    }
    // Phone and mobile together leave no row for the web site.
    if (on(ElementPhone) && on(ElementMobile) && states[ElementWebSite] == 1)
        states[ElementWebSite] = 2;
}

// Works on a clone, so the document's own zone text is untouched. The clone is kept for drawing,
// and document.zone(zone) must not be null. Called after texts and the first layout pass, before
// the second.
int Builder::zoneEditorHeightOf(int zone)
{
    // The zone's text as its editor holds it: the window's font where the
    // text names none, a margin of one pixel, lines never wrapped.
    std::shared_ptr<QTextDocument> text(document.zone(zone)->clone());
    text->setDefaultFont(windowFont);
    text->setDocumentMargin(kZoneMargin);
    QTextOption option = text->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    text->setDefaultTextOption(option);
    text->setTextWidth(kZoneEditorWidth);
    zoneDocuments[size_t(zone)] = text;
    const int documentHeight = int(std::ceil(text->size().height()));
    // One empty line is the font's line spacing plus both margins, 2 pixels with a margin of 1;
    // zoneEditorHeight weighs the text's height against it.
    const int oneLine =
        QFontMetrics(windowFont).lineSpacing() + int(std::ceil(2 * text->documentMargin()));
    return zoneEditorHeight(documentHeight, oneLine);
}

// Flattens the places in order into absolute controls. Anything hidden, or under a hidden
// ancestor, is dropped, along with the photo when there is no picture. Every other place gets its
// font, colours and state from the document.
MiniCvSheet Builder::collect()
{
    const QColor background = toQColor(document.backgroundColour());
    MiniCvSheet sheet;
    sheet.background = background;
    sheet.widthFactor = document.widthPercent() / 100.0;
    sheet.heightFactor = document.heightPercent() / 100.0;
    const std::vector<MiniCvSheetGeometry::Place> &places = geometry.places;
    std::vector<QPoint> origins(places.size());
    std::vector<bool> visible(places.size());
    const QImage &picture = document.photo();
    const int civil = geometry.indexOf(QStringLiteral("civilPanel"));
    const int contact = geometry.indexOf(QStringLiteral("contactPanel"));
    // Parents come before their children, so a parent's origin and visibility are already known
    // here. The origins add up down the chain: a box at (110, 6) in the civil panel at (15, 45)
    // stands at (125, 51).
    for (size_t i = 0; i < places.size(); ++i) {
        const MiniCvSheetGeometry::Place &c = places[i];
        const size_t parent = size_t(c.parent);
        visible[i] = c.shown && (c.parent < 0 || visible[parent]);
        // The sheet is the origin, wherever the window holds it.
        origins[i] = c.parent < 0 ? QPoint() : origins[parent] + c.rect.topLeft();
        if (!visible[i])
            continue;
        // Titles take the label font and, after the switch, the label colour; that applies even to
        // zone 1's title, which sits in the zone panel rather than a civil or contact panel.
        const bool title = c.name.endsWith(QLatin1String("Title"));
        // The label font is the civil-status and contact labels', the zone
        // titles' and the zones'; its colour is the labels' and titles'.
        const bool inLabelFont =
            ((c.parent == civil || c.parent == contact) && c.kind == SheetControlKind::Label) ||
            c.kind == SheetControlKind::Zone || title;
        SheetControl s;
        s.kind = c.kind;
        s.name = c.name;
        s.rect = QRect(origins[i], c.rect.size());
        s.text = c.text;
        s.font = inLabelFont ? labelFont : windowFont;
        // Only labels with tag 0 take the label colour, so the nationality label (tag 150) stays
        // black.
        s.foreground = inLabelFont && c.tag == 0 && c.kind == SheetControlKind::Label
                           ? labelColour
                           : QColor(Qt::black);
        for (const auto &[name, number] : kFrameHints)
            if (c.name == QLatin1String(name))
                s.hint = lookupMessage(language, number);
        switch (c.kind) {
        case SheetControlKind::Panel:
            s.border = true;
            // The frames have their colour, the sheet the CV's.
            s.background = c.parent < 0 ? background : toQColor(kMiniCvFrameColour);
            break;
        case SheetControlKind::Edit:
            s.font = fieldFont;
            s.foreground = fieldColour;
            s.background = Qt::white;
            s.border = true;
            break;
        case SheetControlKind::Zone: {
            // "zone1".."zone4" give 0..3; titles are labels and never reach this case.
            const int zone = c.name.mid(4).toInt() - 1;
            s.font = windowFont;
            s.background = Qt::white;
            // Text whose file names no colour is the editor's: black.
            s.foreground = Qt::black;
            s.document = zoneDocuments[size_t(zone)];
            // The zone's title names it in messages.
            s.hint = document.zoneTitle(zone);
            break;
        }
        case SheetControlKind::Image:
            // `continue` here skips the whole control, so a sheet without a picture has no photo
            // entry at all.
            if (picture.isNull())
                continue;
            s.image = picture;
            s.background = background;
            s.imageRect =
                photoPlacement(picture.size(), s.rect.size()).translated(s.rect.topLeft());
            break;
        case SheetControlKind::Radio:
            // Civility 0, 1 and 2 check Mme, Mlle and Mr. Vehicle 0 checks "oui", and "non" is
            // checked only for vehicle 1.
            s.checked = c.name == QLatin1String("mrsButton")          ? document.civility() == 0
                        : c.name == QLatin1String("missButton")       ? document.civility() == 1
                        : c.name == QLatin1String("mrButton")         ? document.civility() == 2
                        : c.name == QLatin1String("vehicleYesButton") ? document.vehicle() == 0
                                                                      : document.vehicle() == 1;
            break;
        // Character 7 of "licenceABox" is the class letter, so A..E give 0..4.
        case SheetControlKind::Check:
            // licenceABox .. licenceEBox
            s.checked = document.licenceClass(c.name.at(7).unicode() - u'A');
            break;
        default:
            break;
        }
        // Overrides the branches above, so a title always shows in the label colour.
        if (title)
            s.foreground = labelColour;
        sheet.controls << s;
    }
    // The sheet panel is the design's first place, so when it is shown the sheet's size is its
    // rectangle's.
    sheet.size = sheet.controls.first().rect.size();
    return sheet;
}

// States are read first because both paths use them: a placed sheet for the radio buttons and
// checks, a fresh one for every layout step.
MiniCvSheet Builder::build()
{
    readStates();
    // A placed geometry is used as the editor left it. Captions and layout are skipped, and the
    // zone texts are cloned without the editor's font, margin or wrapping.
    if (inputs.placed) {
        geometry = *inputs.placed;
        texts();
        // The zones as their editors show them, laid out at their width.
        for (int z = 0; z < 4; ++z)
            zoneDocuments[size_t(z)].reset(document.zone(z)->clone());
        return collect();
    }
    // Captions and texts come before any layout, since the label sizes and the nationality pair
    // depend on them.
    captions();
    texts();
    geometry.at(QStringLiteral("photo")).shown = on(ElementPhoto);
    geometry.layOutCivil(states, labelFont, columns);
    geometry.layOutContact(states);
    geometry.layOutMobility(states);
    // Runs after the first pass so only shown controls set the column. The second pass then places
    // the rows again at the columns it moved.
    geometry.applyLabelFont(labelFont, columns);
    // Zone heights are measured once, between the passes, after the texts are in place.
    for (int z = 0; z < 4; ++z)
        zoneHeights[size_t(z)] = zoneEditorHeightOf(z);
    // Once more with the fonts and texts in place, as the editor does after
    // reading a file.
    geometry.layOutCivil(states, labelFont, columns);
    geometry.layOutContact(states);
    geometry.layOutMobility(states);
    // Zones come last, since their stack sets the mobility panel's and the sheet's heights after
    // the contact panel's.
    geometry.layOutZones(states, zoneHeights);
    return collect();
}

} // namespace

// A language other than "fr" relabels the sheet from the catalogue; inputs.placed skips the layout
// entirely.
MiniCvSheet layOutSheet(const MiniCvDocument &document, const SheetLayoutInputs &inputs,
                        const QString &language)
{
    return Builder(document, inputs, language).build();
}

// Only the screen density is set, so the label and field fonts follow whatever SheetLayoutInputs
// holds by default. The sheet is laid out afresh in the language the file's record names.
MiniCvSheet layOutMiniCvSheet(const LoadedMiniCv &loaded, int screenPpi)
{
    MiniCvDocument document;
    document.load(loaded);
    SheetLayoutInputs inputs;
    inputs.screenPpi = screenPpi;
    return layOutSheet(document, inputs, loaded.record.language);
}
