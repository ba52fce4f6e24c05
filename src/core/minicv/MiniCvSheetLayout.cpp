#include "core/minicv/MiniCvSheetLayout.h"

#include "core/base/Rounding.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/minicv/MiniCvLayout.h"
#include "core/text/DesignedFont.h"

#include <QFontMetrics>
#include <QHash>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

// The editor lays its sheet out in steps, each starting from where the last
// left the controls: the design, the language's captions, the element
// states, the label font's column, then the element layout once more. The
// sheet printed without a window goes through the same steps on plain
// rectangles, so that a file prints as the editor shows it once read.

namespace {

// The editor's design places, in pixels of the sheet.
constexpr int kSheetWidth = 449;
constexpr int kCivilRowHeight = 21;
// The zones' editors have no frame and a margin of one pixel.
constexpr int kZoneMargin = 1;
// The web site's caption has no entry in the catalogue.
const char *const kWebCaption = "Site internet";

QFont designFont(const MiniCvFont &f)
{
    QFont font(f.name);
    if (f.size > 0)
        font.setPointSize(f.size);
    font.setBold(f.style.size() > 0 && f.style[0] == u'1');
    font.setItalic(f.style.size() > 1 && f.style[1] == u'1');
    font.setStrikeOut(f.style.size() > 2 && f.style[2] == u'1');
    return font;
}

struct Control
{
    SheetControlKind kind = SheetControlKind::Label;
    QString name;
    int parent = -1;
    QRect rect; // in the parent's coordinates
    bool shown = true;
    QString text;
    // The editor's marks for the column re-alignment: the age box and the
    // nationality pair move by rules of their own.
    int tag = 0;
    bool labelFont = false; // else the window's
    bool labelColour = false;
    bool framed = false; // filled with the frames' colour
    bool checked = false;
    int zone = -1; // 0..3 for a zone's editor
};

class Builder
{
public:
    Builder(const LoadedMiniCv &loaded, int ppi)
        : loaded(loaded)
        , record(loaded.record)
        , windowFont(fontInPixels(designedWindowFont(), ppi))
        , labelFont(fontInPixels(designFont(record.labelFont), ppi))
        , fieldFont(fontInPixels(designFont(record.fieldFont), ppi))
    {}

    MiniCvSheet build();

private:
    int add(SheetControlKind kind, const QString &name, int parent, const QRect &rect,
            const QString &text = {})
    {
        Control c;
        c.kind = kind;
        c.name = name;
        c.parent = parent;
        c.rect = rect;
        c.text = text;
        controls.push_back(c);
        index.insert(name, int(controls.size()) - 1);
        return int(controls.size()) - 1;
    }
    Control &at(const QString &name) { return controls[size_t(index.value(name))]; }
    void place(const QString &name, int left, int top, int width, int height)
    {
        at(name).rect = QRect(left, top, width, height);
    }
    void move(const QString &name, int left, int top) { at(name).rect.moveTo(left, top); }
    int left(const QString &name) { return at(name).rect.left(); }
    void show(const QString &name, bool shown) { at(name).shown = shown; }

    int state(int element) const
    {
        return element < int(states.size()) ? states[size_t(element)] : 0;
    }
    bool on(int element) const { return state(element) == 1; }

    void design();
    void captions();
    void readStates();
    void layOutCivil();
    void placeRow(const QString &label, int labelLeft, const QString &edit, int editLeft, int top);
    void hideRow(const QString &label, const QString &edit);
    void fitNationalityPair(const QFont &font);
    void layOutContact();
    void layOutMobility();
    void layOutZones();
    void applyLabelFont();
    int zoneEditorHeightOf(int zone);
    MiniCvSheet collect();

    const LoadedMiniCv &loaded;
    const MiniCvRecord &record;
    QFont windowFont;
    QFont labelFont;
    QFont fieldFont;
    std::vector<Control> controls;
    QHash<QString, int> index;
    std::array<int, kMiniCvElements> states{};
    std::array<int, 4> zoneHeights{};
    std::array<std::shared_ptr<QTextDocument>, 4> zoneDocuments;
};

void Builder::design()
{
    using K = SheetControlKind;
    const int sheet = add(K::Panel, QStringLiteral("sheet"), -1, {0, 0, kSheetWidth, 601});
    add(K::Image, QStringLiteral("photo"), sheet, {330, 14, 110, 130});

    const int civility = add(K::Panel, QStringLiteral("civilityGroup"), sheet, {15, 5, 300, 25});
    add(K::Radio, QStringLiteral("mrsButton"), civility, {10, 4, 80, 17});
    add(K::Radio, QStringLiteral("missButton"), civility, {95, 4, 80, 17});
    add(K::Radio, QStringLiteral("mrButton"), civility, {180, 4, 80, 17});

    const int civil = add(K::Panel, QStringLiteral("civilPanel"), sheet, {15, 40, 300, 105});
    add(K::Label, QStringLiteral("firstNameLabel"), civil, {10, 5, 95, 15});
    add(K::Edit, QStringLiteral("firstNameEdit"), civil, {110, 6, 155, 21}, record.fields[0]);
    add(K::Label, QStringLiteral("nameLabel"), civil, {10, 27, 95, 15});
    add(K::Edit, QStringLiteral("nameEdit"), civil, {110, 28, 155, 21}, record.fields[1]);
    add(K::Label, QStringLiteral("ageLabel"), civil, {10, 55, 33, 15});
    controls[size_t(add(K::Edit, QStringLiteral("ageEdit"), civil, {110, 50, 30, 21},
                        record.fields[2]))]
        .tag = -150;
    controls[size_t(add(K::Label, QStringLiteral("nationalityLabel"), civil, {152, 55, 52, 15}))]
        .tag = 150;
    controls[size_t(add(K::Edit, QStringLiteral("nationalityEdit"), civil, {205, 50, 90, 21},
                        record.fields[3]))]
        .tag = 205;
    add(K::Label, QStringLiteral("maritalLabel"), civil, {10, 79, 97, 15});
    add(K::Edit, QStringLiteral("maritalEdit"), civil, {110, 77, 155, 21}, record.fields[4]);

    const int contact = add(K::Panel, QStringLiteral("contactPanel"), sheet, {16, 150, 425, 125});
    add(K::Label, QStringLiteral("addressLabel"), contact, {10, 5, 95, 15});
    add(K::Edit, QStringLiteral("addressEdit"), contact, {110, 4, 300, 19}, record.fields[8]);
    add(K::Edit, QStringLiteral("address2Edit"), contact, {110, 26, 300, 19}, record.fields[9]);
    add(K::Label, QStringLiteral("phoneLabel"), contact, {10, 51, 76, 15});
    add(K::Edit, QStringLiteral("phoneEdit"), contact, {110, 50, 200, 19}, record.fields[5]);
    add(K::Label, QStringLiteral("mobileLabel"), contact, {10, 73, 98, 15});
    add(K::Edit, QStringLiteral("mobileEdit"), contact, {110, 72, 200, 19}, record.fields[6]);
    add(K::Label, QStringLiteral("emailLabel"), contact, {10, 92, 95, 15});
    add(K::Edit, QStringLiteral("emailEdit"), contact, {110, 91, 220, 19}, record.fields[7]);
    add(K::Label, QStringLiteral("webLabel"), contact, {10, 51, 80, 15},
        QString::fromLatin1(kWebCaption));
    add(K::Edit, QStringLiteral("webEdit"), contact, {110, 50, 300, 19}, record.fields[10]);

    const int mobility = add(K::Panel, QStringLiteral("mobilityPanel"), sheet, {15, 280, 425, 309});
    const int vehicle = add(K::Panel, QStringLiteral("vehicleGroup"), mobility, {12, 5, 171, 40});
    add(K::Label, QStringLiteral("vehicleLabel"), vehicle, {5, 13, 62, 15});
    const int choice = add(K::Panel, QStringLiteral("vehicleChoice"), vehicle, {68, 5, 98, 30});
    add(K::Radio, QStringLiteral("vehicleYesButton"), choice, {4, 6, 45, 17});
    add(K::Radio, QStringLiteral("vehicleNoButton"), choice, {50, 6, 46, 17});
    const int licence = add(K::Panel, QStringLiteral("licenceGroup"), mobility, {200, 5, 200, 40});
    add(K::Label, QStringLiteral("licenceLabel"), licence, {6, 3, 188, 14});
    const int boxes = add(K::Panel, QStringLiteral("licenceChoice"), licence, {5, 17, 190, 20});
    const QString letters = QStringLiteral("ABCDE");
    for (int i = 0; i < 5; ++i) {
        Control &box = controls[size_t(add(K::Check, QStringLiteral("licence%1Box").arg(letters[i]),
                                           boxes, {6 + 37 * i, 2, 34, 16}, letters.mid(i, 1)))];
        box.checked = record.licence.size() > i && record.licence[i] == u'1';
    }

    const int zones = add(K::Panel, QStringLiteral("zonePanel"), mobility, {8, 70, 393, 234});
    add(K::Label, QStringLiteral("zone1Title"), zones, {10, 8, 370, 20});
    controls[size_t(add(K::Zone, QStringLiteral("zone1"), zones, {10, 28, 370, 40}))].zone = 0;
    const int blockTops[] = {74, 129, 184};
    const int blockHeights[] = {55, 55, 49};
    for (int i = 0; i < 3; ++i) {
        const int block = add(K::Panel, QStringLiteral("zoneBlock%1").arg(i + 2), zones,
                              {0, blockTops[i], 393, blockHeights[i]});
        add(K::Label, QStringLiteral("zone%1Title").arg(i + 2), block, {10, 8, 370, 20});
        controls[size_t(
                     add(K::Zone, QStringLiteral("zone%1").arg(i + 2), block, {10, 28, 370, 20}))]
            .zone = i + 1;
    }

    // The groups in the mobility frame take its colour as their own.
    for (const char *name : {"civilityGroup", "civilPanel", "contactPanel", "mobilityPanel",
                             "vehicleGroup", "vehicleChoice", "licenceGroup", "licenceChoice",
                             "zonePanel", "zoneBlock2", "zoneBlock3", "zoneBlock4"})
        at(QLatin1String(name)).framed = true;
    for (Control &c : controls) {
        const bool civilOrContact = c.parent == civil || c.parent == contact;
        c.labelFont = (civilOrContact && c.kind == K::Label) || c.kind == K::Zone ||
                      c.name.endsWith(QLatin1String("Title"));
        c.labelColour = c.labelFont && c.tag == 0 && c.kind == K::Label;
    }
}

void Builder::captions()
{
    const struct
    {
        int number;
        const char *control;
        const char *design;
    } rows[] = {{2, "firstNameLabel", "Prénom"},
                {1, "nameLabel", "NOM"},
                {3, "ageLabel", "Age"},
                {4, "maritalLabel", "Situation familiale"},
                {19, "phoneLabel", "Téléphone :"},
                {6, "mobileLabel", "Portable"},
                {7, "emailLabel", "E-mail"},
                {5, "addressLabel", "Adresse"},
                {30, "nationalityLabel", "nationalité"},
                {10, "mrsButton", "Mme"},
                {11, "missButton", "Mlle"},
                {12, "mrButton", "Mr"},
                {32, "vehicleYesButton", "oui"},
                {33, "vehicleNoButton", "non"},
                {8, "vehicleLabel", "Véhicule"},
                {9, "licenceLabel", "Permis de conduire"}};
    // The editor opens in French with its design's captions; a file in
    // another language relabels it from the catalogue, and the nationality
    // pair makes room for the new caption in the window's font.
    const bool relabel = record.language != QLatin1String("fr");
    for (const auto &row : rows)
        at(QLatin1String(row.control)).text =
            relabel ? lookupMessage(record.language, row.number) : QString::fromUtf8(row.design);
    if (relabel)
        fitNationalityPair(windowFont);
    // The file's own titles, even empty ones, replace the language's.
    for (int z = 0; z < 4; ++z)
        at(QStringLiteral("zone%1Title").arg(z + 1)).text = record.zoneTitles[z];
    const QString civility[] = {QStringLiteral("mrsButton"), QStringLiteral("missButton"),
                                QStringLiteral("mrButton")};
    for (int i = 0; i < 3; ++i)
        at(civility[i]).checked = record.civility == i;
    at(QStringLiteral("vehicleYesButton")).checked = record.vehicle == 0;
    at(QStringLiteral("vehicleNoButton")).checked = record.vehicle == 1;
}

void Builder::readStates()
{
    for (int i = 0; i < kMiniCvElements; ++i) {
        const QChar c = i < record.elements.size() ? record.elements[i] : QChar(u'0');
        int s = c == u'1' ? 1 : 0;
        if (i == ElementContactOption && c == u'2')
            s = 2;
        if (i == ElementWebSite && c == u'2')
            s = 2;
        states[size_t(i)] = loaded.uncheck[i] ? 0 : s;
    }
    // Phone and mobile together leave no row for the web site.
    if (on(ElementPhone) && on(ElementMobile) && states[ElementWebSite] == 1)
        states[ElementWebSite] = 2;
}

void Builder::placeRow(const QString &label, int labelLeft, const QString &edit, int editLeft,
                       int top)
{
    move(edit, editLeft, top);
    move(label, labelLeft, top + (at(edit).rect.height() - at(label).rect.height()) / 2);
    show(edit, true);
    show(label, true);
}

void Builder::hideRow(const QString &label, const QString &edit)
{
    show(edit, false);
    show(label, false);
}

void Builder::fitNationalityPair(const QFont &font)
{
    // The nationality's caption is long in some languages; the box beside
    // it gives way rather than cover it.
    Control &label = at(QStringLiteral("nationalityLabel"));
    const int textWidth = QFontMetrics(font).horizontalAdvance(label.text) + 2;
    label.rect.setWidth(std::max(textWidth, 52));
    const int editLeft = std::max(205, label.rect.left() + textWidth + 3);
    const int room = at(QStringLiteral("civilPanel")).rect.width() - 5 - editLeft;
    Control &edit = at(QStringLiteral("nationalityEdit"));
    // A widget never gets narrower than nothing.
    edit.rect = QRect(editLeft, edit.rect.top(), std::clamp(room, 0, 90), edit.rect.height());
}

void Builder::layOutCivil()
{
    const bool civility = on(ElementCivility);
    show(QStringLiteral("civilityGroup"), civility);
    place(QStringLiteral("civilityGroup"), 15, 10, 280, 28);
    place(QStringLiteral("civilPanel"), 15, civility ? 45 : 10, 300, 100);

    const RowGrid grid = rowGrid(kCivilRowHeight);
    const int column = left(QStringLiteral("firstNameEdit"));
    const bool age = on(ElementAge);
    const bool nationality = on(ElementNationality);
    const QString ageLabel = QStringLiteral("ageLabel"), ageEdit = QStringLiteral("ageEdit");
    const QString natLabel = QStringLiteral("nationalityLabel"),
                  natEdit = QStringLiteral("nationalityEdit");
    if (age)
        placeRow(ageLabel, 10, ageEdit, column, grid.row1);
    else
        hideRow(ageLabel, ageEdit);
    if (nationality) {
        if (age) {
            const QRect ageBox = at(ageEdit).rect;
            placeRow(natLabel, std::max(152, ageBox.left() + ageBox.width() + 5), natEdit, 205,
                     grid.row1);
            fitNationalityPair(labelFont);
        } else {
            const int room = at(QStringLiteral("civilPanel")).rect.width() - 5 - column;
            at(natEdit).rect.setWidth(std::clamp(room, 0, 90));
            placeRow(natLabel, 10, natEdit, column, grid.row1);
        }
    } else {
        hideRow(natLabel, natEdit);
    }
    if (on(ElementMaritalStatus))
        placeRow(QStringLiteral("maritalLabel"), 10, QStringLiteral("maritalEdit"), column,
                 age || nationality ? grid.row2 - 1 : grid.row1);
    else
        hideRow(QStringLiteral("maritalLabel"), QStringLiteral("maritalEdit"));
}

void Builder::layOutContact()
{
    const RowGrid grid = rowGrid(kCivilRowHeight);
    ContactRows rows;
    rows.phone = on(ElementPhone);
    rows.mobile = on(ElementMobile);
    rows.email = on(ElementEmail);
    rows.webChecked = on(ElementWebSite);
    const auto option = ContactOption(std::min(state(ElementContactOption), 2));
    const ContactPlacement placement = placeContactRows(grid, rows, option);
    const int column = left(QStringLiteral("addressEdit"));
    const char *pairs[4][2] = {{"phoneLabel", "phoneEdit"},
                               {"mobileLabel", "mobileEdit"},
                               {"emailLabel", "emailEdit"},
                               {"webLabel", "webEdit"}};
    for (int i = 0; i < 4; ++i) {
        const QString label = QLatin1String(pairs[i][0]), edit = QLatin1String(pairs[i][1]);
        if (placement.top[size_t(i)] > 0)
            placeRow(label, 10, edit, column, placement.top[size_t(i)]);
        else
            hideRow(label, edit);
    }
    if (placement.extraLine) {
        move(QStringLiteral("webEdit"), column, kExtraLineTop);
        show(QStringLiteral("webEdit"), true);
    }
    const int lowest = lowestContactRow(placement, grid, option);
    Control &frame = at(QStringLiteral("contactPanel"));
    frame.rect.setHeight(lowest + 25);
}

void Builder::layOutMobility()
{
    const bool vehicle = on(ElementVehicle);
    const bool licence = on(ElementLicence);
    show(QStringLiteral("vehicleGroup"), vehicle);
    show(QStringLiteral("licenceGroup"), licence);
    move(QStringLiteral("licenceGroup"), vehicle ? 190 : 10, 5);
    const QRect contact = at(QStringLiteral("contactPanel")).rect;
    move(QStringLiteral("mobilityPanel"), left(QStringLiteral("mobilityPanel")),
         contact.bottom() + 1 + 5);
}

void Builder::layOutZones()
{
    std::array<bool, 4> shown{};
    std::array<int, 4> heights{};
    for (int z = 0; z < 4; ++z) {
        shown[size_t(z)] = on(ElementZone1 + z);
        heights[size_t(z)] = zoneHeights[size_t(z)] + kZoneChrome;
    }
    const std::array<int, 4> tops = stackZones(heights, shown);
    show(QStringLiteral("zone1Title"), shown[0]);
    show(QStringLiteral("zone1"), shown[0]);
    place(QStringLiteral("zone1Title"), 10, 8, kZoneEditorWidth, 20);
    place(QStringLiteral("zone1"), 10, kZoneEditorTop, kZoneEditorWidth, zoneHeights[0]);
    int bottom = shown[0] ? heights[0] : 0;
    for (int z = 1; z < 4; ++z) {
        show(QStringLiteral("zoneBlock%1").arg(z + 1), shown[size_t(z)]);
        place(QStringLiteral("zoneBlock%1").arg(z + 1), 0, tops[size_t(z)], kZoneFrameWidth,
              heights[size_t(z)]);
        place(QStringLiteral("zone%1Title").arg(z + 1), 10, 8, kZoneEditorWidth, 20);
        place(QStringLiteral("zone%1").arg(z + 1), 10, kZoneEditorTop, kZoneEditorWidth,
              zoneHeights[size_t(z)]);
        if (shown[size_t(z)])
            bottom = tops[size_t(z)] + heights[size_t(z)];
    }
    const int frameTop = zoneFrameTop(on(ElementVehicle), on(ElementLicence));
    place(QStringLiteral("zonePanel"), 0, frameTop, kZoneFrameWidth, std::max(bottom + 5, 20));
    Control &mobility = at(QStringLiteral("mobilityPanel"));
    mobility.rect.setHeight(frameTop + at(QStringLiteral("zonePanel")).rect.height() + 5);
    at(QStringLiteral("sheet")).rect.setHeight(mobility.rect.bottom() + 1 + 10);
}

void Builder::applyLabelFont()
{
    const QFontMetrics metrics(labelFont);
    for (const char *panelName : {"civilPanel", "contactPanel"}) {
        const int panel = index.value(QLatin1String(panelName));
        int labelRight = 0;
        for (Control &c : controls) {
            if (c.parent != panel || !c.shown || c.kind != SheetControlKind::Label || c.tag != 0)
                continue;
            const int textWidth = metrics.horizontalAdvance(c.text);
            // The label grows with its text, as an autosized label does.
            c.rect.setSize({std::max(c.rect.width(), textWidth + 2),
                            std::max(c.rect.height(), metrics.height())});
            labelRight = std::max(labelRight, c.rect.left() + textWidth);
        }
        const int column = roundEven(1.05 * labelRight);
        for (Control &c : controls)
            if (c.parent == panel && c.shown && c.kind == SheetControlKind::Edit && c.tag == 0)
                c.rect.moveLeft(column);
        if (QLatin1String(panelName) == QLatin1String("civilPanel")) {
            Control &age = at(QStringLiteral("ageEdit"));
            age.rect.moveLeft(column);
            Control &label = at(QStringLiteral("nationalityLabel"));
            label.rect.moveLeft(roundEven(1.025 * (age.rect.left() + age.rect.width())));
            at(QStringLiteral("nationalityEdit"))
                .rect.moveLeft(roundEven(1.005 * (label.rect.left() + label.rect.width())));
        }
    }
}

int Builder::zoneEditorHeightOf(int zone)
{
    // The zone's text as its editor holds it: the window's font where the
    // text names none, a margin of one pixel, lines never wrapped.
    auto document = std::make_shared<QTextDocument>();
    if (const auto &read = loaded.zones[size_t(zone)];
        read && !loaded.zonePaths[size_t(zone)].isEmpty())
        document.reset(read->clone());
    document->setDefaultFont(windowFont);
    document->setDocumentMargin(kZoneMargin);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document->setDefaultTextOption(option);
    document->setTextWidth(kZoneEditorWidth);
    zoneDocuments[size_t(zone)] = document;
    const int documentHeight = int(std::ceil(document->size().height()));
    const int oneLine =
        QFontMetrics(windowFont).lineSpacing() + int(std::ceil(2 * document->documentMargin()));
    return zoneEditorHeight(documentHeight, oneLine);
}

MiniCvSheet Builder::collect()
{
    const QColor background =
        toQColor(record.backgroundApplies() ? Colour(record.backgroundColor) : kMiniCvOpenedColour);
    MiniCvSheet sheet;
    sheet.background = background;
    sheet.widthFactor = record.widthPercent / 100.0;
    sheet.heightFactor = record.heightPercent / 100.0;
    std::vector<QPoint> origins(controls.size());
    std::vector<bool> visible(controls.size());
    const QImage &picture = loaded.photoPicture;
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control &c = controls[i];
        const size_t parent = size_t(c.parent);
        visible[i] = c.shown && (c.parent < 0 || visible[parent]);
        origins[i] = (c.parent < 0 ? QPoint() : origins[parent]) + c.rect.topLeft();
        if (!visible[i])
            continue;
        SheetControl s;
        s.kind = c.kind;
        s.name = c.name;
        s.rect = QRect(origins[i], c.rect.size());
        s.text = c.text;
        s.checked = c.checked;
        s.font = c.labelFont ? labelFont : windowFont;
        s.foreground = c.labelColour ? toQColor(record.labelFont.color) : QColor(Qt::black);
        switch (c.kind) {
        case SheetControlKind::Panel:
            s.border = true;
            if (c.parent < 0)
                s.background = background;
            else if (c.framed)
                s.background = toQColor(kMiniCvFrameColour);
            break;
        case SheetControlKind::Edit:
            s.font = fieldFont;
            s.foreground = toQColor(record.fieldFont.color);
            s.background = Qt::white;
            s.border = true;
            break;
        case SheetControlKind::Zone: {
            s.font = windowFont;
            s.background = Qt::white;
            // Text whose file names no colour is the editor's: black.
            s.foreground = Qt::black;
            s.document = zoneDocuments[size_t(c.zone)];
            break;
        }
        case SheetControlKind::Image:
            if (!on(ElementPhoto) || picture.isNull())
                continue;
            s.image = picture;
            s.background = background;
            s.imageRect =
                photoPlacement(picture.size(), s.rect.size()).translated(s.rect.topLeft());
            break;
        default:
            break;
        }
        if (c.name.endsWith(QLatin1String("Title")))
            s.foreground = toQColor(record.labelFont.color);
        sheet.controls << s;
    }
    sheet.size = sheet.controls.first().rect.size();
    return sheet;
}

MiniCvSheet Builder::build()
{
    design();
    captions();
    readStates();
    layOutCivil();
    layOutContact();
    layOutMobility();
    applyLabelFont();
    for (int z = 0; z < 4; ++z)
        zoneHeights[size_t(z)] = zoneEditorHeightOf(z);
    // Once more with the fonts and texts in place, as the editor does after
    // reading a file.
    layOutCivil();
    layOutContact();
    layOutMobility();
    layOutZones();
    return collect();
}

} // namespace

MiniCvSheet layOutMiniCvSheet(const LoadedMiniCv &loaded, int screenPpi)
{
    return Builder(loaded, screenPpi).build();
}
