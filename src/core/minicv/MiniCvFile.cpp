/*
 * Reads and writes the mini-CV text file. readMiniCvBytes decodes the bytes and requires a header
 * line naming a mini-CV. It then splits each of the 36 following lines at its first colon and
 * converts every value into a MiniCvRecord, keeping defaults, clamping or replacing bad values and
 * noting each one as a problem or a quiet replacement. composeMiniCvFile does the reverse: the
 * fixed header, then each label followed by its value with control characters blanked, in the
 * requested encoding. The zone file names are built here in their stored relative form and as a
 * path below a folder.
 */
#include "core/minicv/MiniCvFile.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/io/BoundedFile.h"
#include "core/minicv/MiniCvModel.h"
#include "core/state/ProgramState.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Indexed by value number. The reader only looks past the first colon of each line, so the label
// text itself is never checked when reading.
const char *const kLabels[kMiniCvValues] = {
    "0 - champs actifs :",
    "1 - civilité :",
    "2 - prénom :",
    "3 - nom :",
    "4 - âge :",
    "5 - nationalité :",
    "6 - situation familiale :",
    "7 - téléphone fixe :",
    "8 - téléphone portable :",
    "9 - adresse e-mail :",
    "10 - adresse 1 :",
    "11 - adresse 2 :",
    "12 - site internet :",
    "13 - véhicule :",
    "14 - permis de conduire :",
    "15 - Zone de texte 1 : ",
    "16 - Zone de texte 2 : ",
    "17 - Zone de texte 3 : ",
    "18 - Zone de texte 4 : ",
    "19 - % de largeur :",
    "20 - % de hauteur :",
    "21 - nom police formulaire  :",
    "22 - taille police formulaire  :",
    "23 - couleur police formulaire  :",
    "24 - style police formulaire  :",
    "25 - nom police zones texte  :",
    "26 - taille police zones texte  :",
    "27 - couleur police zones texte  :",
    "28 - style police zones texte  :",
    "29 - photo identité : ",
    "30 - couleur de fond :",
    "31 - titre cadre 1 :",
    "32 - titre cadre 2 :",
    "33 - titre cadre 3 :",
    "34 - titre cadre 4 :",
    "35 - langue :",
};

// Each line holds "**" and the first holds "mini-cv", so a file written with this header passes
// the reader's header test.
const char *const kHeader[3] = {"** Fichier paramêtre pour Vokira : mini-cv",
                                "**Version : VOKIRA 2.0", "**"};

// One character per element, '0' plus its initial state, in the order miniCvElements() yields
// them; this is the mask a new record starts with.
QString defaultElements()
{
    QString mask;
    for (const MiniCvElementInfo &element : miniCvElements())
        mask += QChar(u'0' + element.initialState);
    return mask;
}

// A whole number, blanks around it allowed; none for anything else.
std::optional<qint64> storedNumber(const QString &value)
{
    // toLongLong rejects empty text and trailing characters after trimming, so " 12 " gives 12 but
    // "12a" or "" gives none.
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// Empty text passes; the callers check the length on their own.
bool isFlagText(const QString &text)
{
    for (QChar c : text)
        if (c != u'0' && c != u'1')
            return false;
    return true;
}

// Leading blanks and control characters off, as the stored names of the
// earlier version carry the blank after the label's colon.
QString strippedName(const QString &value)
{
    qsizetype i = 0;
    while (i < value.size() && (value[i] == u' ' || value[i].unicode() < 0x20))
        ++i;
    return value.mid(i);
}

// DEL is blanked as well; the length never changes, so a value stays on its own line.
QString blankedControls(QString value)
{
    for (QChar &c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return value;
}

} // namespace

QString miniCvLabel(int value)
{
    // Any number outside 0..35 gives an empty label.
    return value >= 0 && value < kMiniCvValues ? QString::fromUtf8(kLabels[value]) : QString();
}

MiniCvRecord::MiniCvRecord()
    : elements(defaultElements())
{
    // Black labels, blue entries.
    labelFont = MiniCvFont{QStringLiteral("arial"), 9, 0x000000, QStringLiteral("000")};
    fieldFont = MiniCvFont{QStringLiteral("arial"), 9, 0xFF0000, QStringLiteral("000")};
}

QString miniCvProblemText(const MiniCvProblem &problem)
{
    if (problem.id == Msg::RichTextFileMissingStart)
        return message(Msg::RichTextFileMissingStart) + QString::number(problem.file) +
               message(Msg::RichTextFileMissingEnd);
    if (problem.id == Msg::MiniCvLanguageRejected)
        return lookupMessage(QStringLiteral("fr"), int(Msg::MiniCvLanguageRejected));
    return message(problem.id);
}

MiniCvReading readMiniCvBytes(QByteArrayView bytes)
{
    MiniCvReading reading;
    CharEncStream stream;
    stream.reset();
    // When the bytes cannot be decoded, the reading goes back with isMiniCv false and nothing else
    // filled.
    if (!stream.loadFromBytes(bytes))
        return reading;
    reading.encoding = stream.encoding();
    reading.hasMark = stream.hasMark();
    const QStringList lines = splitTextLines(stream.text);

    // Any number of header lines, each holding "**"; one of them must name
    // a mini-CV, so that a card file or any text is never taken for one.
    qsizetype first = 0;
    bool named = false;
    // The header ends at the first line without "**", and value 0 is read from that line on.
    while (first < lines.size() && lines[first].contains(QLatin1String("**"))) {
        named = named || lines[first].contains(QLatin1String("mini-cv"), Qt::CaseInsensitive);
        ++first;
    }
    if (!named)
        return reading;
    reading.isMiniCv = true;

    MiniCvRecord &r = reading.record;
    auto problem = [&](Msg id, int value) { reading.problems.append(MiniCvProblem{id, value}); };
    // An empty slot means the line was missing or had no colon; that value keeps the record's
    // default, and its problem has already been reported.
    std::array<std::optional<QString>, kMiniCvValues> values;
    for (int n = 0; n < kMiniCvValues; ++n) {
        const qsizetype index = first + n;
        if (index >= lines.size()) {
            // The file ends early: one report, the rest reads as defaults.
            problem(Msg::MiniCvFileAnomaly, n);
            break;
        }
        const QString &line = lines[index];
        // The first colon, because a value such as a web address may hold colons of its own.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            problem(Msg::MiniCvFileAnomaly, n);
            continue;
        }
        // Everything after the colon, including the blank the labels are followed by; names are
        // stripped later, field texts are kept as they are.
        values[n] = line.mid(colon + 1);
        if (values[n]->contains(QChar::ReplacementCharacter))
            reading.replaced << n;
    }
    auto replacedUnless = [&](bool kept, int n) {
        if (!kept)
            reading.replaced << n;
    };
    // A missing value gives none without a second report; text that is no number reports the given
    // message.
    auto number = [&](int n, Msg id) -> std::optional<qint64> {
        if (!values[n])
            return std::nullopt;
        const std::optional<qint64> read = storedNumber(*values[n]);
        if (!read)
            problem(id, n);
        return read;
    };

    // Only the characters present are taken: "0102" sets elements 0 to 3, leaves the rest at their
    // defaults and reports damage for the wrong length.
    if (values[0]) {
        const QString mask = values[0]->trimmed();
        bool damaged = mask.size() != kMiniCvElements;
        for (int i = 0; i < qMin<qsizetype>(mask.size(), kMiniCvElements); ++i) {
            const QChar c = mask[i];
            if (c == u'0' || c == u'1' || c == u'2')
                r.elements[i] = c;
            else
                damaged = true;
        }
        if (damaged)
            problem(Msg::MiniCvElementsAnomaly, 0);
    }
    if (const auto civility = number(1, Msg::MiniCvRadioAnomaly)) {
        // -1 is accepted as "none"; a number such as 3 becomes -1 and is only listed as replaced,
        // while text that is no number is reported.
        r.civility = *civility >= 0 && *civility <= 2 ? int(*civility) : -1;
        replacedUnless(*civility >= -1 && *civility <= 2, 1);
    }
    for (int i = 0; i < kMiniCvFields; ++i)
        if (values[2 + i])
            r.fields[i] = *values[2 + i];
    if (const auto vehicle = number(13, Msg::MiniCvRadioAnomaly)) {
        r.vehicle = *vehicle >= 0 && *vehicle <= 1 ? int(*vehicle) : -1;
        replacedUnless(*vehicle >= -1 && *vehicle <= 1, 13);
    }
    if (values[14]) {
        const QString licence = values[14]->trimmed();
        // Any character other than '1' reads as '0'; "10x" sets three classes, keeps the last two
        // and reports the value.
        for (int k = 0; k < qMin<qsizetype>(licence.size(), 5); ++k)
            r.licence[k] = licence[k] == u'1' ? u'1' : u'0';
        if (licence.size() != 5 || !isFlagText(licence))
            problem(Msg::MiniCvRadioAnomaly, 14);
    }
    for (int z = 0; z < kMiniCvZones; ++z)
        if (values[15 + z])
            r.zoneFiles[z] = strippedName(*values[15 + z]);
    // Only what the print options offer: 0 or a stray number would give a
    // window of no size.
    for (int n : {19, 20}) {
        if (const auto percent = number(n, Msg::MiniCvFileAnomaly)) {
            const int taken =
                *percent >= kMinPrintPercent && *percent <= kMaxPrintPercent ? int(*percent) : 100;
            (n == 19 ? r.widthPercent : r.heightPercent) = taken;
            replacedUnless(taken == *percent, n);
        }
    }
    for (int f = 0; f < 2; ++f) {
        MiniCvFont &font = f == 0 ? r.labelFont : r.fieldFont;
        // base 21 is the label font and 25 the field font, with name, size, colour and style at
        // offsets 0 to 3.
        const int base = 21 + 4 * f;
        if (values[base])
            font.name = values[base]->trimmed();
        if (const auto size = number(base + 1, Msg::MiniCvFileAnomaly)) {
            // A size of 0 or above 72 keeps the default size and is reported.
            if (*size > 0 && *size <= 72)
                font.size = int(*size);
            else
                problem(Msg::MiniCvFileAnomaly, base + 1);
        }
        if (const auto colour = number(base + 2, Msg::MiniCvFileAnomaly)) {
            // A colour outside 0..0xFFFFFF reads as 0 and is listed as replaced.
            font.color = *colour >= 0 && *colour <= 0xFFFFFF ? Colour(*colour) : 0;
            replacedUnless(*colour >= 0 && *colour <= 0xFFFFFF, base + 2);
        }
        if (values[base + 3]) {
            const QString style = values[base + 3]->trimmed();
            // Reset first, so a style text shorter than three characters leaves the remaining
            // flags off.
            font.style = QStringLiteral("000");
            for (int k = 0; k < qMin<qsizetype>(style.size(), 3); ++k)
                font.style[k] = style[k] == u'1' ? u'1' : u'0';
            if (style.size() != 3 || !isFlagText(style))
                problem(Msg::MiniCvFileAnomaly, base + 3);
        }
    }
    if (values[29])
        r.photoPath = strippedName(*values[29]);
    if (const auto colour = number(30, Msg::MiniCvFileAnomaly)) {
        // Kept as read even when out of range; backgroundApplies() decides whether it is used, and
        // an out-of-range value is still listed as replaced.
        r.backgroundColor = *colour;
        replacedUnless(*colour >= 0 && *colour <= 0xFFFFFF, 30);
    }
    for (int z = 0; z < kMiniCvZones; ++z)
        if (values[31 + z])
            r.zoneTitles[z] = *values[31 + z];
    if (values[35]) {
        // The first two characters after trimming: "frx" is taken as "fr" and listed as replaced;
        // an unknown language is a notice and the record keeps "fr".
        const QString language = values[35]->trimmed().left(2);
        if (languageIndex(language) >= 0) {
            r.language = language;
            replacedUnless(values[35]->trimmed() == language, 35);
        } else {
            reading.problems.append(MiniCvProblem{Msg::MiniCvLanguageRejected, 35, 0, true});
        }
    }
    // A value can be listed twice (a replacement character and a range), so the list is sorted and
    // made unique.
    std::sort(reading.replaced.begin(), reading.replaced.end());
    reading.replaced.erase(std::unique(reading.replaced.begin(), reading.replaced.end()),
                           reading.replaced.end());
    // In the order of the values, as they are told.
    std::stable_sort(
        reading.problems.begin(), reading.problems.end(),
        [](const MiniCvProblem &a, const MiniCvProblem &b) { return a.value < b.value; });
    return reading;
}

QByteArray composeMiniCvFile(const MiniCvRecord &r, DetectedEncoding encoding, bool withMark)
{
    // Thirty-six empty strings, one per value number.
    QStringList v(kMiniCvValues);
    v[0] = r.elements;
    // Numbers are written in decimal as held, so "none" is written as "-1".
    v[1] = QString::number(r.civility);
    for (int i = 0; i < kMiniCvFields; ++i)
        v[2 + i] = r.fields[i];
    v[13] = QString::number(r.vehicle);
    v[14] = r.licence;
    for (int z = 0; z < kMiniCvZones; ++z)
        v[15 + z] = r.zoneFiles[z];
    v[19] = QString::number(r.widthPercent);
    v[20] = QString::number(r.heightPercent);
    for (int f = 0; f < 2; ++f) {
        const MiniCvFont &font = f == 0 ? r.labelFont : r.fieldFont;
        v[21 + 4 * f] = font.name;
        v[22 + 4 * f] = QString::number(font.size);
        v[23 + 4 * f] = QString::number(font.color);
        v[24 + 4 * f] = font.style;
    }
    v[29] = r.photoPath;
    v[30] = QString::number(r.backgroundColor);
    for (int z = 0; z < kMiniCvZones; ++z)
        v[31 + z] = r.zoneTitles[z];
    v[35] = r.language;

    QString text;
    for (const char *line : kHeader)
        text += QString::fromUtf8(line) + QLatin1String("\r\n");
    // The value follows its label directly; any blank after the colon comes from the label itself.
    for (int n = 0; n < kMiniCvValues; ++n)
        text += miniCvLabel(n) + blankedControls(v[n]) + QLatin1String("\r\n");
    CharEncStream stream;
    // An undetected encoding is written as UTF-8.
    stream.setEncoding(encoding == DetectedEncoding::None ? DetectedEncoding::Utf8 : encoding,
                       withMark);
    stream.text = text;
    return stream.bytes();
}

QString zoneRelativeName(int zone, const QString &baseName)
{
    // For example zone 1 and base "Dupont" give ".\element\R1Dupont.rtf", with backslashes as
    // stored in the file.
    return QStringLiteral(".\\element\\R%1").arg(zone) + baseName + QStringLiteral(".rtf");
}

QString zoneAbsoluteName(int zone, const QString &folder, const QString &baseName)
{
    // The same name below `folder` with forward slashes, as QDir joins it.
    return QDir(folder).filePath(QStringLiteral("element/R%1").arg(zone) + baseName +
                                 QStringLiteral(".rtf"));
}
