/*
 * Holds a mini-CV being edited: the record's values, each element's state, the label and field
 * fonts, the photo and the four zones' text documents. Every setter goes through assign, which
 * emits changed only on a real change and only while not quiet. Bulk steps (clear, load, restore,
 * setLanguage) set quiet, do their work, then emit once. markSaved stores the reference record and
 * zone HTML that isModified and changedElements compare against, and state and restore snapshot
 * the whole document as HTML and values.
 */
#include "core/minicv/MiniCvDocument.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/minicv/MiniCvLoading.h"

#include <algorithm>

namespace {

// The captions the sheet's zone titles carry in a new CV.
constexpr int kZoneTitleNumbers[kMiniCvZones] = {17, 16, 15, 14};

std::shared_ptr<QTextDocument> newZone()
{
    auto zone = std::make_shared<QTextDocument>();
    // The zones' editors keep their text this close to the frame.
    zone->setDocumentMargin(1);
    return zone;
}

// A missing zone reads as empty text. Zones are compared and remembered as saved through this
// HTML.
QString zoneText(const QTextDocument *zone)
{
    return zone ? zone->toHtml() : QString();
}

} // namespace

QString defaultZoneTitle(const QString &language, int zone)
{
    // A zone outside the range gets an empty title.
    return zone >= 0 && zone < kMiniCvZones ? lookupMessage(language, kZoneTitleNumbers[zone])
                                            : QString();
}

FrameFont frameFontFromFile(const MiniCvFont &font)
{
    unsigned style = 0;
    const FontStyle flags[3] = {FontStyle::Bold, FontStyle::Italic, FontStyle::StrikeOut};
    // Characters 0, 1 and 2 of the style string are the bold, italic and strike-out flags, so
    // "101" gives Bold and StrikeOut. A shorter string leaves the missing flags off.
    for (int k = 0; k < 3; ++k)
        if (font.style.size() > k && font.style[k] == u'1')
            style |= unsigned(flags[k]);
    return FrameFont{font.name, qint16(font.size), style, font.color};
}

MiniCvFont fileFontOf(const FrameFont &font)
{
    return MiniCvFont{font.name, font.size, font.color, styleFlags(font)};
}

MiniCvDocument::MiniCvDocument(QObject *parent)
    : QObject(parent)
{
    // The zones must exist before clear, which clears each of them.
    for (int z = 0; z < kMiniCvZones; ++z)
        adoptZone(z, newZone());
    clear(QStringLiteral("fr"));
}

MiniCvDocument::~MiniCvDocument() = default;

template <typename T> void MiniCvDocument::assign(T &member, const T &value)
{
    // An equal value emits nothing. Nothing is emitted while quiet either, that is during clear,
    // load, restore or a language change.
    if (member == value)
        return;
    member = value;
    if (!quiet)
        emit changed();
}

void MiniCvDocument::setElementState(int element, quint8 state)
{
    if (element >= 0 && element < kMiniCvElements)
        assign(states[element], state);
}

void MiniCvDocument::setCivility(int civility)
{
    assign(values.civility, civility);
}

void MiniCvDocument::setField(int index, const QString &text)
{
    if (index >= 0 && index < kMiniCvFields)
        assign(values.fields[index], text);
}

void MiniCvDocument::setVehicle(int vehicle)
{
    assign(values.vehicle, vehicle);
}

bool MiniCvDocument::licenceClass(int index) const
{
    return index >= 0 && index < values.licence.size() && values.licence[index] == u'1';
}

void MiniCvDocument::setLicenceClass(int index, bool held)
{
    // Only a position already in the licence string can be set; the string never grows. The change
    // goes through a copy so that assign can compare old and new.
    if (index < 0 || index >= values.licence.size())
        return;
    QString licence = values.licence;
    licence[index] = held ? u'1' : u'0';
    assign(values.licence, licence);
}

void MiniCvDocument::setWidthPercent(int percent)
{
    assign(values.widthPercent, percent);
}

void MiniCvDocument::setHeightPercent(int percent)
{
    assign(values.heightPercent, percent);
}

void MiniCvDocument::setLabelFont(const FrameFont &font)
{
    assign(labels, font);
}

void MiniCvDocument::setFieldFont(const FrameFont &font)
{
    assign(fieldsFont, font);
}

void MiniCvDocument::setBackgroundColour(Colour colour)
{
    assign(values.backgroundColor, qint64(colour));
}

void MiniCvDocument::setZoneTitle(int zone, const QString &title)
{
    if (zone >= 0 && zone < kMiniCvZones)
        assign(values.zoneTitles[zone], title);
}

void MiniCvDocument::setLanguage(const QString &language)
{
    if (language == values.language)
        return;
    const bool wasQuiet = quiet;
    quiet = true;
    for (int z = 0; z < kMiniCvZones; ++z)
        if (values.zoneTitles[z] == defaultZoneTitle(values.language, z))
            values.zoneTitles[z] = defaultZoneTitle(language, z);
    values.language = language;
    quiet = wasQuiet;
    // changed is emitted whenever the language differs, even if no title moved.
    if (!quiet)
        emit changed();
}

void MiniCvDocument::setPhoto(const QString &path, const QImage &picture, const QByteArray &bytes,
                              const QByteArray &format)
{
    // Picture, bytes and format are replaced every time; only the path is compared.
    photoPicture = picture;
    photoData = bytes;
    photoType = format;
    if (photoFile != path) {
        photoFile = path;
        if (!quiet)
            emit changed();
    } else if (!quiet) {
        // The same file read again may show another picture.
        emit changed();
    }
}

void MiniCvDocument::clearPhoto()
{
    setPhoto(QString(), QImage(), QByteArray(), QByteArray());
}

MiniCvRecord MiniCvDocument::record() const
{
    MiniCvRecord r = values;
    r.elements.clear();
    for (int i = 0; i < kMiniCvElements; ++i)
        r.elements += QChar(u'0' + std::clamp(int(states[i]), 0, 2));
    r.labelFont = fileFontOf(labels);
    r.fieldFont = fileFontOf(fieldsFont);
    r.photoPath = photoFile;
    // The record names no zone files, so it compares with savedRecord without regard to where the
    // zone texts were stored.
    r.zoneFiles = {};
    return r;
}

void MiniCvDocument::adoptZone(int zone, std::shared_ptr<QTextDocument> document)
{
    // The old document's connection is dropped, so a replaced zone no longer marks the CV changed.
    if (zones[zone])
        zones[zone]->disconnect(this);
    zones[zone] = std::move(document);
    // The CV's history is the one undo: the text's own would undo behind
    // its back.
    zones[zone]->setUndoRedoEnabled(false);
    connect(zones[zone].get(), &QTextDocument::contentsChanged, this, [this] {
        if (!quiet)
            emit changed();
    });
}

void MiniCvDocument::setValues(const MiniCvRecord &record)
{
    values = record;
    // The zone files and photo path are not taken from the record. record rebuilds the photo path
    // from photoFile.
    values.zoneFiles = {};
    values.photoPath.clear();
    labels = frameFontFromFile(record.labelFont);
    fieldsFont = frameFontFromFile(record.fieldFont);
    for (int i = 0; i < kMiniCvElements; ++i) {
        const QChar digit = i < record.elements.size() ? record.elements.at(i) : QChar();
        // A missing or non-digit place takes the element's initial state. A digit is kept as read,
        // even above 2, until record clamps it.
        states[i] = digit.isDigit() ? quint8(digit.digitValue()) : miniCvElements()[i].initialState;
    }
}

void MiniCvDocument::clear(const QString &language)
{
    quiet = true;
    MiniCvRecord fresh;
    fresh.language = language;
    fresh.elements.clear();
    for (const MiniCvElementInfo &element : miniCvElements())
        fresh.elements += QChar(u'0' + element.initialState);
    fresh.backgroundColor = kMiniCvOpenedColour;
    for (int z = 0; z < kMiniCvZones; ++z)
        fresh.zoneTitles[z] = defaultZoneTitle(language, z);
    // setValues runs while quiet, and the fonts it set are overwritten just below.
    setValues(fresh);
    // The model's first fonts: black labels, blue fields.
    labels = FrameFont{QStringLiteral("arial"), 9, 0, 0x000000};
    fieldsFont = FrameFont{QStringLiteral("arial"), 9, 0, 0xFF0000};
    photoFile.clear();
    photoPicture = QImage();
    photoData.clear();
    photoType.clear();
    for (const auto &zone : zones)
        zone->clear();
    quiet = false;
    // The blank CV becomes the saved reference, so isModified is false right after clear.
    markSaved();
    emit changed();
    emit startedAfresh();
}

void MiniCvDocument::load(const LoadedMiniCv &loaded)
{
    // Editors still show the texts replaced until they are told.
    const auto previous = zones;
    quiet = true;
    const MiniCvRecord &r = loaded.record;
    const QString fileElements = r.elements;
    MiniCvRecord taken = r;
    // The file's background colour is used only when the record says it applies; otherwise the
    // opened colour is.
    if (!r.backgroundApplies())
        taken.backgroundColor = kMiniCvOpenedColour;
    setValues(taken);
    // Elements that loading asked to switch off are set to 0 after setValues has read them from
    // the record.
    for (int i = 0; i < kMiniCvElements; ++i)
        if (loaded.uncheck[i])
            states[i] = 0;
    photoFile = loaded.photo;
    photoPicture = loaded.photoPicture;
    photoData = loaded.photoBytes;
    photoType = loaded.photoFormat;
    bool replaced = false;
    for (int z = 0; z < kMiniCvZones; ++z) {
        if (loaded.zones[z]) {
            // The text as read becomes the CV's own; the reader's copy is
            // not shared with anyone else.
            std::shared_ptr<QTextDocument> zone(loaded.zones[z]->clone());
            // The clone is given the 1-pixel margin that new zones have.
            zone->setDocumentMargin(1);
            adoptZone(z, std::move(zone));
            replaced = true;
        } else {
            // A zone whose file is missing is empty: no text of the CV shown
            // before stays in this one.
            zones[z]->clear();
        }
    }
    quiet = false;
    markSaved();
    // The reference is what the file holds: elements switched off because
    // their file is missing count as changed.
    savedRecord.elements = fileElements;
    if (replaced)
        emit zonesReplaced();
    emit changed();
    emit startedAfresh();
}

bool MiniCvDocumentState::operator==(const MiniCvDocumentState &other) const
{
    // The photo's bytes tell it; its decoded picture follows from them.
    return values == other.values && states == other.states && labels == other.labels &&
           fieldsFont == other.fieldsFont && photoFile == other.photoFile &&
           photoType == other.photoType && photoData == other.photoData && zones == other.zones;
}

MiniCvDocumentState MiniCvDocument::state() const
{
    MiniCvDocumentState now;
    now.values = values;
    now.states = states;
    now.labels = labels;
    now.fieldsFont = fieldsFont;
    now.photoFile = photoFile;
    now.photo = photoPicture;
    now.photoData = photoData;
    now.photoType = photoType;
    for (int z = 0; z < kMiniCvZones; ++z)
        now.zones[z] = zoneText(zones[z].get());
    return now;
}

void MiniCvDocument::restore(const MiniCvDocumentState &state)
{
    quiet = true;
    values = state.values;
    states = state.states;
    labels = state.labels;
    fieldsFont = state.fieldsFont;
    photoFile = state.photoFile;
    photoPicture = state.photo;
    photoData = state.photoData;
    photoType = state.photoType;
    for (int z = 0; z < kMiniCvZones; ++z) {
        QTextDocument &zone = *zones[z];
        if (zoneText(&zone) == state.zones[z])
            continue;
        // The margin is read before setHtml and set again afterwards, so a restored zone keeps the
        // margin it had.
        const qreal margin = zone.documentMargin();
        zone.setHtml(state.zones[z]);
        zone.setDocumentMargin(margin);
        // Back to the text last saved is unchanged, however the text spells
        // itself once read again.
        zone.setModified(state.zones[z] != savedZones[z]);
    }
    quiet = false;
    emit changed();
}

bool MiniCvDocument::isModified() const
{
    if (record() != savedRecord)
        return true;
    for (int z = 0; z < kMiniCvZones; ++z)
        if (zones[z]->isModified() && zoneText(zones[z].get()) != savedZones[z])
            return true;
    return false;
}

std::array<bool, kMiniCvElements> MiniCvDocument::changedElements() const
{
    std::array<bool, kMiniCvElements> changed{};
    for (int i = 0; i < kMiniCvElements; ++i) {
        const QChar digit = i < savedRecord.elements.size() ? savedRecord.elements.at(i) : QChar();
        // The reference is the saved record's digit, or the element's initial state where the
        // saved string has none.
        const int reference =
            digit.isDigit() ? digit.digitValue() : miniCvElements()[i].initialState;
        changed[i] = states[i] != reference;
    }
    return changed;
}

int MiniCvDocument::countChangedElements() const
{
    const auto changed = changedElements();
    return int(std::count(changed.begin(), changed.end(), true));
}

void MiniCvDocument::markSaved()
{
    // The record and each zone's HTML become the reference, and each zone's modified flag is
    // reset.
    savedRecord = record();
    for (int z = 0; z < kMiniCvZones; ++z) {
        zones[z]->setModified(false);
        savedZones[z] = zoneText(zones[z].get());
    }
}
