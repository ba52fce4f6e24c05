#include "core/minicv/MiniCvSheetLayout.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/minicv/MiniCvLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextDocument>

#include <cmath>

namespace {

// The editor's design places, in pixels of the sheet.
constexpr int kSheetWidth = 449;
constexpr int kZoneFrameWidth = 425;
constexpr int kZoneEditorWidth = 410;
constexpr int kZoneEditorTop = 28;
constexpr int kZoneChrome = 35;
constexpr int kFieldHeight = 21;
constexpr int kContactHeight = 19;

QFont fontOf(const MiniCvFont &f, int ppi)
{
    QFont font(f.name.isEmpty() ? QStringLiteral("arial") : f.name);
    font.setPointSize(f.size > 0 ? f.size : 9);
    font.setBold(f.style.size() > 0 && f.style[0] == u'1');
    font.setItalic(f.style.size() > 1 && f.style[1] == u'1');
    font.setStrikeOut(f.style.size() > 2 && f.style[2] == u'1');
    return fontInPixels(font, ppi);
}

class Builder
{
public:
    Builder(const LoadedMiniCv &loaded, int ppi)
        : loaded(loaded)
        , record(loaded.record)
        , labelFont(fontOf(record.labelFont, ppi))
        , fieldFont(fontOf(record.fieldFont, ppi))
        , labelColour(toQColor(record.labelFont.color))
        , fieldColour(toQColor(record.fieldFont.color))
        , background(record.backgroundApplies() ? toQColor(Colour(record.backgroundColor))
                                                : QColor(0xEF, 0xEF, 0xEF))
    {}

    int state(int element) const
    {
        if (loaded.uncheck[element] || element >= record.elements.size())
            return 0;
        return record.elements[element].digitValue();
    }
    bool on(int element) const { return state(element) == 1; }

    SheetControl &add(SheetControlKind kind, const QString &name, const QRect &rect)
    {
        SheetControl c;
        c.kind = kind;
        c.name = name;
        c.rect = rect.translated(origin);
        c.font = labelFont;
        c.foreground = labelColour;
        sheet.controls << c;
        return sheet.controls.last();
    }
    void panel(const QString &name, const QRect &rect)
    {
        SheetControl &c = add(SheetControlKind::Panel, name, rect);
        // As the editor paints them: the sheet in the CV's colour, its frames
        // in theirs, and the groups inside a frame showing the frame through.
        static const QStringList framed = {
            QStringLiteral("civilityGroup"), QStringLiteral("civilPanel"),
            QStringLiteral("contactPanel"), QStringLiteral("mobilityPanel"),
            QStringLiteral("zonePanel")};
        if (name == QLatin1String("sheet"))
            c.background = background;
        else if (framed.contains(name) || name.startsWith(QLatin1String("zoneBlock")))
            c.background = toQColor(kMiniCvFrameColour);
        c.border = true;
    }
    void label(const QString &name, const QString &text, const QRect &rect)
    {
        add(SheetControlKind::Label, name, rect).text = text;
    }
    void edit(const QString &name, int field, const QRect &rect)
    {
        SheetControl &c = add(SheetControlKind::Edit, name, rect);
        c.text = record.fields[field];
        c.font = fieldFont;
        c.foreground = fieldColour;
        c.background = Qt::white;
        c.border = true;
    }
    void mark(SheetControlKind kind, const QString &name, const QString &text, bool checked,
              const QRect &rect)
    {
        SheetControl &c = add(kind, name, rect);
        c.text = text;
        c.checked = checked;
    }

    MiniCvSheet build();

private:
    void civilFrame();
    int contactFrame();
    void mobilityFrame(int top);
    int zoneHeight(int zone) const;

    const LoadedMiniCv &loaded;
    const MiniCvRecord &record;
    QFont labelFont;
    QFont fieldFont;
    QColor labelColour;
    QColor fieldColour;
    QColor background;
    QPoint origin;
    MiniCvSheet sheet;
};

void Builder::civilFrame()
{
    const QString language = record.language;
    if (on(ElementCivility)) {
        origin = {};
        panel(QStringLiteral("civilityGroup"), {15, 5, 300, 25});
        origin = {15, 5};
        const QString names[] = {QStringLiteral("Mme"), QStringLiteral("Mlle"),
                                 QStringLiteral("Mr")};
        for (int i = 0; i < 3; ++i)
            mark(SheetControlKind::Radio, names[i], names[i], record.civility == i,
                 {10 + 85 * i, 4, 80, 17});
    }
    origin = {};
    panel(QStringLiteral("civilPanel"), {15, 40, 300, 105});
    origin = {15, 40};
    label(QStringLiteral("firstNameLabel"), QStringLiteral("Prénom"), {10, 5, 95, 15});
    edit(QStringLiteral("firstNameEdit"), 0, {110, 6, 155, kFieldHeight});
    label(QStringLiteral("nameLabel"), QStringLiteral("NOM"), {10, 27, 95, 15});
    edit(QStringLiteral("nameEdit"), 1, {110, 28, 155, kFieldHeight});
    if (on(ElementAge)) {
        label(QStringLiteral("ageLabel"), QStringLiteral("Age"), {10, 55, 33, 15});
        edit(QStringLiteral("ageEdit"), 2, {110, 50, 30, kFieldHeight});
    }
    if (on(ElementNationality)) {
        label(QStringLiteral("nationalityLabel"), QStringLiteral("nationalité"), {152, 55, 52, 15});
        edit(QStringLiteral("nationalityEdit"), 3, {205, 50, 90, kFieldHeight});
    }
    if (on(ElementMaritalStatus)) {
        label(QStringLiteral("maritalLabel"), QStringLiteral("Situation familiale"),
              {10, 79, 97, 15});
        edit(QStringLiteral("maritalEdit"), 4, {110, 77, 155, kFieldHeight});
    }
    Q_UNUSED(language);
}

int Builder::contactFrame()
{
    const RowGrid grid = rowGrid(kContactHeight);
    ContactRows rows;
    rows.phone = on(ElementPhone);
    rows.mobile = on(ElementMobile);
    rows.email = on(ElementEmail);
    rows.webChecked = on(ElementWebSite);
    const auto option = ContactOption(std::min(state(ElementContactOption), 2));
    const ContactPlacement placement = placeContactRows(grid, rows, option);
    const int height = lowestContactRow(placement, grid, option) + 25;
    origin = {};
    panel(QStringLiteral("contactPanel"), {16, 150, 425, height});
    origin = {16, 150};
    label(QStringLiteral("addressLabel"), QStringLiteral("Adresse"), {10, 5, 95, 15});
    edit(QStringLiteral("addressEdit"), 8, {110, 4, 300, kContactHeight});
    edit(QStringLiteral("address2Edit"), 9, {110, 26, 300, kContactHeight});
    const struct
    {
        const char *label;
        const char *edit;
        const char *caption;
        int field;
        int width;
    } contact[] = {{"phoneLabel", "phoneEdit", "Téléphone :", 5, 200},
                   {"mobileLabel", "mobileEdit", "Portable", 6, 200},
                   {"emailLabel", "emailEdit", "E-mail", 7, 220},
                   {"webLabel", "webEdit", "Site internet", 10, 300}};
    for (int i = 0; i < 4; ++i) {
        const int top = placement.top[i];
        if (top <= 0)
            continue;
        label(QLatin1String(contact[i].label), QString::fromUtf8(contact[i].caption),
              {10, top + 1, 95, 15});
        edit(QLatin1String(contact[i].edit), contact[i].field,
             {110, top, contact[i].width, kContactHeight});
    }
    if (placement.extraLine)
        edit(QStringLiteral("webEdit"), 10, {110, kExtraLineTop, 300, kContactHeight});
    return 150 + height;
}

int Builder::zoneHeight(int zone) const
{
    const auto &document = loaded.zones[zone];
    const int frame = 2;
    QFont font = fontOf(record.labelFont, 96);
    const int oneLine = QFontMetrics(font).lineSpacing() + 8 + frame;
    if (!document)
        return oneLine;
    std::unique_ptr<QTextDocument> copy(document->clone());
    copy->setTextWidth(kZoneEditorWidth - frame);
    return zoneEditorHeight(int(std::ceil(copy->size().height())) + frame, oneLine);
}

void Builder::mobilityFrame(int top)
{
    const bool vehicle = on(ElementVehicle);
    const bool licence = on(ElementLicence);
    std::array<bool, 4> shown{};
    std::array<int, 4> heights{};
    std::array<int, 4> editors{};
    for (int z = 0; z < 4; ++z) {
        shown[z] = on(ElementZone1 + z);
        editors[z] = zoneHeight(z);
        heights[z] = editors[z] + kZoneChrome;
    }
    const std::array<int, 4> tops = stackZones(heights, shown);
    int bottom = 0;
    for (int z = 0; z < 4; ++z)
        if (shown[z])
            bottom = tops[z] + heights[z];
    const int frameTop = zoneFrameTop(vehicle, licence);
    const int zoneFrameHeight = std::max(bottom + 5, 20);
    const QPoint mobility(15, top);
    origin = {};
    panel(QStringLiteral("mobilityPanel"), {15, top, 425, frameTop + zoneFrameHeight + 5});
    if (vehicle) {
        origin = mobility;
        panel(QStringLiteral("vehicleGroup"), {12, 5, 171, 40});
        origin = mobility + QPoint(12, 5);
        label(QStringLiteral("vehicleLabel"), QStringLiteral("Véhicule"), {5, 13, 62, 15});
        panel(QStringLiteral("vehicleChoice"), {68, 5, 98, 30});
        origin += QPoint(68, 5);
        mark(SheetControlKind::Radio, QStringLiteral("vehicleYesButton"), QStringLiteral("oui"),
             record.vehicle == 0, {4, 6, 45, 17});
        mark(SheetControlKind::Radio, QStringLiteral("vehicleNoButton"), QStringLiteral("non"),
             record.vehicle == 1, {50, 6, 46, 17});
    }
    if (licence) {
        const int left = vehicle ? 190 : 10;
        origin = mobility;
        panel(QStringLiteral("licenceGroup"), {left, 5, 200, 40});
        origin = mobility + QPoint(left, 5);
        label(QStringLiteral("licenceLabel"), QStringLiteral("Permis de conduire"),
              {6, 3, 188, 14});
        panel(QStringLiteral("licenceChoice"), {5, 17, 190, 20});
        origin += QPoint(5, 17);
        const QString letters = QStringLiteral("ABCDE");
        for (int i = 0; i < 5; ++i)
            mark(SheetControlKind::Check, QStringLiteral("licence%1Box").arg(letters[i]),
                 letters[i], record.licence.size() > i && record.licence[i] == u'1',
                 {6 + 37 * i, 2, 34, 16});
    }
    const QPoint zoneOrigin = mobility + QPoint(0, frameTop);
    origin = mobility;
    panel(QStringLiteral("zonePanel"), {0, frameTop, kZoneFrameWidth, zoneFrameHeight});
    for (int z = 0; z < 4; ++z) {
        if (!shown[z])
            continue;
        origin = zoneOrigin;
        if (z > 0) {
            panel(QStringLiteral("zoneBlock%1").arg(z + 1),
                  {0, tops[z], kZoneFrameWidth, heights[z]});
            origin = zoneOrigin + QPoint(0, tops[z]);
        }
        const QString title = record.zoneTitles[z].isEmpty()
                                  ? lookupMessage(record.language, zoneDefaultTitleNumber(z + 1))
                                  : record.zoneTitles[z];
        label(QStringLiteral("zone%1Title").arg(z + 1), title, {10, 8, kZoneEditorWidth, 20});
        SheetControl &zone = add(SheetControlKind::Zone, QStringLiteral("zone%1").arg(z + 1),
                                 {10, kZoneEditorTop, kZoneEditorWidth, editors[z]});
        zone.background = Qt::white;
        zone.foreground = Qt::white;
        zone.document = loaded.zones[z];
    }
}

MiniCvSheet Builder::build()
{
    sheet.background = background;
    sheet.widthFactor = record.widthPercent / 100.0;
    sheet.heightFactor = record.heightPercent / 100.0;
    // The sheet's own panel first; its height is known once the rest is.
    panel(QStringLiteral("sheet"), {0, 0, kSheetWidth, 0});
    if (on(ElementPhoto) && !loaded.photo.isEmpty()) {
        QImage picture(loaded.photo);
        if (!picture.isNull()) {
            SheetControl &photo =
                add(SheetControlKind::Image, QStringLiteral("photo"), {330, 14, 110, 130});
            photo.image = picture;
            photo.background = background;
            photo.imageRect =
                photoPlacement(picture.size(), photo.rect.size()).translated(photo.rect.topLeft());
        }
    }
    civilFrame();
    const int contactBottom = contactFrame();
    mobilityFrame(contactBottom + 5);
    int bottom = 0;
    for (const SheetControl &c : std::as_const(sheet.controls))
        bottom = std::max(bottom, c.rect.bottom() + 1);
    sheet.size = QSize(kSheetWidth, bottom + 10);
    sheet.controls.first().rect.setHeight(sheet.size.height());
    return sheet;
}

} // namespace

MiniCvSheet layOutMiniCvSheet(const LoadedMiniCv &loaded, int screenPpi)
{
    return Builder(loaded, screenPpi).build();
}
