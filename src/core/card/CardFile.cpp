/*
 * Reads and writes the card parameter file: header lines that each hold "**", then 51 lines made
 * of a label and a value, ended by CR LF. composeCardFile builds these bytes from a CardModel.
 * Reading runs in three steps that must come in this order. readCardFileValues splits the lines
 * into texts (1 to 14) and numbers (15 to 51). checkCardBounds marks values out of bounds.
 * applyCardValues fills the model, scaling by the screen resolution over the stored one and using
 * defaults for refused lines. The file also builds the names of the frames' companion files and
 * resolves stored paths.
 */
#include "core/card/CardFile.h"

#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/card/TextAttributes.h"
#include "core/io/StoredPath.h"
#include "core/text/Encodings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Index 0 is empty so that an index equals its line number. The reader takes everything after the
// first colon as the value, so the colour labels that end in ":$" make their value read as "$"
// followed by hexadecimal digits.
const char *const kLabels[52] = {
    nullptr,
    "1 - texte 1 : ",
    "2 - texte 2 : ",
    "3 - orientation :",
    "4 - motif carte :",
    "5 - image carte :",
    "6 - nom police en-tête cadre 1 :",
    "7 - nom police en-tête cadre 2 :",
    "8 - nom police corps cadre 1 :",
    "9 - nom police corps cadre 2 :",
    "10 - réservé :",
    "11 - réservé :",
    "12 - réservé :",
    "13 - réservé :",
    "14 - réservé :",
    "15 - largeur carte :",
    "16 - hauteur carte :",
    "17 - top origine carte :",
    "18 - couleur carte :$",
    "19 - largeur texte 1 :",
    "20 - hauteur texte 1 :",
    "21 - top origine texte 1 :",
    "22 - largeur texte 2 :",
    "23 - hauteur texte 2 :",
    "24 - top origine texte 2 :",
    "25 - alignement texte 1 :",
    "26 - alignement texte 2 :",
    "27 - left origine cadre 2 :",
    "28 - left origine cadre 1 :",
    "29 - réservé :",
    "30 - couleur cadre 1 :$",
    "31 - couleur cadre 2 :$",
    "32 - largeur image :",
    "33 - hauteur image :",
    "34 - position verticale image :",
    "35 - position horizontale image :",
    "36 - valeur d'écartement :",
    "37 - taille police en-tête cadre 1 :",
    "38 - style police en-tête cadre 1 :",
    "39 - couleur police en-tête cadre 1 :",
    "40 - taille police en-tête cadre 2 :",
    "41 - style police en-tête cadre 2 :",
    "42 - couleur police en-tête cadre 2 :",
    "43 - taille police corps cadre 1 :",
    "44 - style police corps cadre 1 :",
    "45 - couleur police corps cadre 1 :",
    "46 - taille police corps cadre 2 :",
    "47 - style police corps cadre 2 :",
    "48 - couleur police corps cadre 2 :",
    "49 - résolution système :",
    "50 - transparence :",
    "51 - réservé :",
};

// Each line of the header holds "**", so the reader skips the whole header. A CR LF is appended
// after it when writing.
const char kHeader[] = "** Fichier paramêtre pour Vokira : carte\r\n**Version : VOKIRA 2.0\r\n**";

// Colours are written as 8 upper-case hex digits; what the file cannot hold
// (0, negative, above 0xFFFFFF) is written as nothing and reads back black.
QString hexColour(qint64 colour)
{
    // An empty value reads back as 0. For example, 0xFF is written as "000000FF".
    if (colour <= 0 || colour > 0xFFFFFF)
        return {};
    return QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

// A font of the header role: the first line's own unless it matches the
// model's.
FrameFont headerFontToWrite(const CardFrame &frame, const std::optional<FrameFont> &firstLine)
{
    // Without a first-line font, the model's header font is written.
    if (!firstLine)
        return frame.headerFont;
    FrameFont model = frame.headerFont;
    FrameFont text = *firstLine;
    // Underline is not stored: it does not make the two differ.
    model.style &= ~unsigned(FontStyle::Underline);
    text.style &= ~unsigned(FontStyle::Underline);
    // When the two match, the model's font is written, underline included; otherwise the first
    // line's font is.
    return model == text ? frame.headerFont : *firstLine;
}

// Reads a stored integer: leading blanks skipped, decimal or hexadecimal
// after "$". Nothing there is 0; anything unreadable (out of range included)
// is 0 too, but not silently: none is told.
std::optional<qint32> readStoredInteger(QStringView text)
{
    // Only spaces are skipped here; a leading tab makes a decimal value unreadable.
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    text = text.mid(i);
    if (text.isEmpty() || text == QLatin1String("$"))
        return 0;
    bool ok = false;
    qint32 value = 0;
    if (text.startsWith(QLatin1Char('$'))) {
        // The value is parsed 64 bits wide, must fit in 32 unsigned bits, and is then taken as
        // signed, so "$FFFFFFFF" reads as -1.
        const qint64 wide = text.mid(1).toLongLong(&ok, 16);
        ok = ok && wide >= 0 && wide <= 0xFFFFFFFFLL;
        value = qint32(quint32(wide));
    } else {
        value = text.toInt(&ok, 10);
    }
    if (!ok)
        return std::nullopt;
    return value;
}

// Texts of files of the earlier Windows version are Windows-1252; ours are
// UTF-8.
QString decodeStoredText(QByteArrayView bytes)
{
    // Bytes that are valid UTF-8 are decoded as UTF-8; anything else goes through fromAnsi.
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : fromAnsi(bytes);
}

int scaled(qint32 value, double scale)
{
    // Halves go to the even neighbour: 15 at a scale of 1.5 is 22.5, which becomes 22.
    return roundEven(value * scale);
}

// The lines by the bound they are held to.
constexpr int kLengthLines[] = {15, 16, 19, 20, 22, 23, 32, 33};
// Position lines may be negative. Length lines must lie between 0 and the maximum side.
constexpr int kPositionLines[] = {17, 21, 24, 27, 28, 34, 35, 36};
constexpr int kFontSizeLines[] = {37, 40, 43, 46};
// The stored resolution, used to scale every length and position.
constexpr int kResolutionLine = 49;

double loadScaleFor(int screenResolution, qint32 stored)
{
    // A stored 0 means no scaling. A screen of 144 with a stored 96 gives 1.5.
    return stored != 0 ? double(screenResolution) / stored : 1.0;
}

} // namespace

QString companionRelativeName(int frame, const QString &baseName)
{
    // Frame numbers are 0-based and the name is 1-based, with backslashes: frame 0 and base "x"
    // give ".\element\C1x.rtf".
    return QStringLiteral(".\\element\\C%1").arg(frame + 1) + baseName + QStringLiteral(".rtf");
}

QString companionAbsoluteName(int frame, const QString &folder, const QString &baseName)
{
    // The same name found on disk, joined to the card's folder with forward slashes.
    return QDir(folder).filePath(QStringLiteral("element/C%1").arg(frame + 1) + baseName +
                                 QStringLiteral(".rtf"));
}

QString cardFileLabel(int line)
{
    return line >= 1 && line <= 51 ? QString::fromUtf8(kLabels[line]) : QString();
}

int defaultCardValue(int line)
{
    // Built once from a default-constructed card. Lines not set here, the texts and colours among
    // them, default to 0.
    static const std::array<int, 52> defaults = [] {
        const CardModel card;
        const CardFrame &f1 = card.frames[0];
        const CardFrame &f2 = card.frames[1];
        std::array<int, 52> v{};
        v[15] = card.width;
        v[16] = card.height;
        v[17] = card.defaultPreviewPosition().y();
        v[19] = f1.width;
        v[20] = f1.height;
        v[21] = f1.top;
        v[22] = f2.width;
        v[23] = f2.height;
        v[24] = f2.top;
        v[27] = f2.left;
        v[28] = f1.left;
        v[32] = card.icon.width;
        v[33] = card.icon.height;
        v[34] = card.icon.top;
        v[35] = card.icon.left;
        v[36] = card.gap;
        v[37] = f1.headerFont.size;
        v[40] = f2.headerFont.size;
        v[43] = f1.bodyFont.size;
        v[46] = f2.bodyFont.size;
        v[kResolutionLine] = cardBounds::kDefaultResolution;
        return v;
    }();
    // Out-of-range lines give 0, like the lines without a default.
    return line >= 0 && line <= 51 ? defaults[line] : 0;
}

QByteArray composeCardFile(CardModel &card, const CardFileFrames &frames)
{
    // The card is changed: a gap of 0 is written as, and left at, 8.
    if (card.gap == 0)
        card.gap = 8;
    QStringList v(52);
    v[1] = frames.companions[0];
    v[2] = frames.companions[1];
    v[3] = card.isLandscape() ? QStringLiteral("paysage") : QStringLiteral("portrait");
    auto pictureLine = [](const QString &file, const StoredPicture &stored) {
        // When the picture name is unchanged since it was read, the exact bytes read are written
        // back, so a name stored in another encoding survives; otherwise UTF-8 is written.
        return !file.isEmpty() && file == stored.file && !stored.line.isEmpty() ? stored.line
                                                                                : file.toUtf8();
    };
    const QByteArray pictures[2] = {pictureLine(card.patternFile, card.patternStored),
                                    pictureLine(card.iconFile, card.iconStored)};
    std::array<FrameFont, 2> headers;
    for (int i = 0; i < 2; ++i) {
        headers[i] = headerFontToWrite(card.frames[i], frames.firstLineFonts[i]);
        v[6 + i] = headers[i].name;
        v[8 + i] = card.frames[i].bodyFont.name;
    }
    v[15] = QString::number(card.width);
    v[16] = QString::number(card.height);
    v[17] = QString::number(card.previewTop);
    // A chosen background colour, when nonzero, wins over the card's background colour.
    v[18] = hexColour(card.chosenBackgroundColor != 0 ? card.chosenBackgroundColor
                                                      : card.backgroundColor);
    const CardFrame &f1 = card.frames[0];
    const CardFrame &f2 = card.frames[1];
    v[19] = QString::number(f1.width);
    v[20] = QString::number(f1.height);
    v[21] = QString::number(f1.top);
    v[22] = QString::number(f2.width);
    v[23] = QString::number(f2.height);
    v[24] = QString::number(f2.top);
    v[25] = QString::number(frames.alignments[0]);
    v[26] = QString::number(frames.alignments[1]);
    v[27] = QString::number(f2.left);
    v[28] = QString::number(f1.left);
    v[30] = hexColour(f1.backgroundColor);
    v[31] = hexColour(f2.backgroundColor);
    v[32] = QString::number(card.icon.width);
    v[33] = QString::number(card.icon.height);
    v[34] = QString::number(card.icon.top);
    v[35] = QString::number(card.icon.left);
    v[36] = QString::number(card.gap);
    const FrameFont *fonts[4] = {&headers[0], &headers[1], &f1.bodyFont, &f2.bodyFont};
    for (int k = 0; k < 4; ++k) {
        v[37 + 3 * k] = QString::number(fonts[k]->size);
        v[38 + 3 * k] = QString::number(styleCode(*fonts[k]));
        // The colour is written as a signed 32-bit decimal, unlike the hex background colours.
        v[39 + 3 * k] = QString::number(qint32(fonts[k]->color));
    }
    v[49] = QString::number(card.screenResolution);
    v[50] = QString::number(card.transparencyCode());

    // Whole lines: the earlier version cut them at 255 bytes and lost long
    // paths.
    QByteArray out(kHeader);
    out += "\r\n";
    for (int n = 1; n <= 51; ++n) {
        out += kLabels[n];
        // The picture lines take bytes rather than text so that the stored spelling is kept.
        out += n == 4 || n == 5 ? pictures[n - 4] : v[n].toUtf8();
        out += "\r\n";
    }
    return out;
}

CardFileReading readCardFileValues(QByteArrayView bytes, CardFileValues &values,
                                   const std::function<void()> &oldVersion,
                                   const std::function<bool(int line)> &goOn)
{
    CardFileReading reading;
    qsizetype pos = 0;
    // Splits on CR LF, LF or a lone CR. At the end it gives an empty line and returns false, so a
    // short file's missing lines arrive without a colon.
    auto nextLine = [&](QByteArrayView &line) {
        if (pos >= bytes.size()) {
            line = {};
            return false;
        }
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        line = bytes.sliced(pos, end - pos);
        pos = end;
        // CR LF, LF or CR.
        if (pos < bytes.size() && bytes[pos] == '\r') {
            ++pos;
            if (pos < bytes.size() && bytes[pos] == '\n')
                ++pos;
        } else if (pos < bytes.size()) {
            ++pos;
        }
        return true;
    };

    // Any number of header lines, each holding "**".
    QByteArrayView line;
    bool pending = false;
    while (nextLine(line)) {
        if (!line.contains(QByteArrayView("**"))) {
            pending = true;
            break;
        }
    }
    int remembered = 0;
    for (int n = 1; n <= 51; ++n) {
        if (!pending)
            nextLine(line);
        pending = false;
        // The value is whatever follows the first colon; a label may hold no other colon.
        const qsizetype colon = line.indexOf(':');
        if (colon < 0) {
            ++reading.linesWithoutColon;
            // A missing colon right after a line numbered 50 is taken as a file that ends at 50
            // lines: oldVersion is called instead of goOn. Any other missing colon asks goOn, and
            // false aborts the read.
            if (remembered == 50) {
                if (oldVersion)
                    oldVersion();
            } else if (goOn && !goOn(n)) {
                reading.aborted = true;
                return reading;
            }
            continue;
        }
        const QString value = decodeStoredText(line.sliced(colon + 1));
        values.present[n] = true;
        // Text lines keep their raw bytes as well, so a picture name can be written back
        // unchanged.
        if (n <= 14) {
            values.texts[n] = value;
            values.textBytes[n] = line.sliced(colon + 1).toByteArray();
        } else if (const std::optional<qint32> number = readStoredInteger(value)) {
            values.numbers[n] = *number;
        } else {
            values.numbers[n] = 0;
            // Told with the value as read: the line has its colon.
            values.unreadable[n] = value.trimmed().isEmpty() ? QStringLiteral("\"\"") : value;
            if (goOn && !goOn(n)) {
                reading.aborted = true;
                return reading;
            }
        }
        bool ok = false;
        // The line's first two characters are read as its number; "50 - transparence :0" gives 50.
        // Anything that is not a number gives 0.
        remembered = QString::fromLatin1(line.first(qMin<qsizetype>(2, line.size()))).toInt(&ok);
        if (!ok)
            remembered = 0;
    }
    reading.read = true;
    return reading;
}

bool checkCardBounds(CardFileValues &values, int screenResolution,
                     const std::function<bool(int line)> &goOn)
{
    using namespace cardBounds;
    auto &n = values.numbers;
    std::array<bool, 52> out{};
    // 0 counts as no stored resolution and is not out of bounds.
    if (n[kResolutionLine] != 0 && !resolutionFits(n[kResolutionLine]))
        out[kResolutionLine] = true;
    // A card without a stored resolution was made on this screen.
    const int stored = out[kResolutionLine]      ? kDefaultResolution
                       : n[kResolutionLine] == 0 ? screenResolution
                                                 : n[kResolutionLine];
    // For example, a screen of 96 and a stored 48 give a scale of 2. A width of 6000 then becomes
    // 12000 on screen, above 10000, and 6000 × 25.4 is over 1000 × 48, so it is refused on both
    // counts.
    const double scale = loadScaleFor(screenResolution, out[kResolutionLine] ? kDefaultResolution
                                                                             : n[kResolutionLine]);
    for (int line : kLengthLines)
        out[line] = !lengthFits(n[line] * scale) || !storedLengthFits(n[line], stored);
    for (int line : kPositionLines)
        out[line] = !positionFits(n[line] * scale);
    for (int line : kFontSizeLines)
        out[line] = !fontSizeFits(n[line]);
    // Each line out of bounds is told through goOn in line order, and false stops with false. The
    // resolution is reset to its default; every other such line is marked refused.
    for (int line = 15; line <= 51; ++line) {
        if (!out[line])
            continue;
        if (goOn && !goOn(line))
            return false;
        if (line == kResolutionLine)
            n[line] = kDefaultResolution;
        else
            values.refused[line] = true;
    }
    return true;
}

QString trimmedStoredText(const QString &text)
{
    qsizetype i = 0;
    // Spaces and control characters are stripped from the front only; trailing ones are kept.
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i].unicode() < 0x20))
        ++i;
    return text.mid(i);
}

LoadedCard applyCardValues(CardModel &card, const CardFileValues &values)
{
    const auto &n = values.numbers;
    LoadedCard loaded;
    for (int i = 0; i < 2; ++i) {
        loaded.textFiles[i] = trimmedStoredText(values.texts[1 + i]);
        card.frames[i].textFile = loaded.textFiles[i];
    }
    // Only the exact text "paysage" gives landscape; any other value, blank included, gives
    // portrait.
    card.orientation = values.texts[3] == QLatin1String("paysage") ? Orientation::Horizontal
                                                                   : Orientation::Vertical;
    card.patternFile = trimmedStoredText(values.texts[4]);
    card.iconFile = trimmedStoredText(values.texts[5]);
    card.patternStored = {values.textBytes[4], card.patternFile};
    card.iconStored = {values.textBytes[5], card.iconFile};
    for (int i = 0; i < 2; ++i) {
        card.frames[i].headerFont.name = values.texts[6 + i];
        card.frames[i].bodyFont.name = values.texts[8 + i];
    }

    // card.screenResolution must already be set. n[49] may have been reset to 96 by
    // checkCardBounds.
    card.loadScale = loadScaleFor(card.screenResolution, n[49]);
    const double s = card.loadScale;
    // A value out of bounds takes the card's default: what the card held
    // before belongs to another card.
    auto take = [&](int line) {
        // Refused lines take the default as it is, unscaled; the others are scaled and rounded
        // half to even.
        return values.refused[line] ? defaultCardValue(line) : scaled(n[line], s);
    };
    card.setCardSize(take(15), take(16));
    card.initialWidth = card.width;
    card.initialHeight = card.height;
    card.previewTop = card.trackbarTop != 0 ? card.trackbarTop : take(17);
    loaded.previewTop = card.previewTop;
    card.setBackgroundColor(Colour(n[18]));

    CardFrame &f1 = card.frames[0];
    CardFrame &f2 = card.frames[1];
    card.setFrameGeometry(0, QRect(take(28), take(21), take(19), take(20)));
    card.setFrameGeometry(1, QRect(take(27), take(24), take(22), take(23)));
    // The two frames read their alignment codes slightly differently, as
    // the earlier version did: -1 is centre for frame 1, left for frame 2.
    auto alignment = [&](int frame, qint32 code) -> std::optional<int> {
        if (code == 0 || (code == -1 && frame == 1))
            return AlignLeft;
        if (code == 1)
            return AlignRight;
        if (code == 2 || (code == -1 && frame == 0))
            return AlignCentre;
        // Any other code leaves the frame's alignment untouched and its entry empty.
        return std::nullopt;
    };
    const char *names[3] = {"gauche", "droit", "centre"};
    for (int i = 0; i < 2; ++i) {
        loaded.alignments[i] = alignment(i, n[25 + i]);
        if (loaded.alignments[i]) {
            card.setFrameAlignment(i, *loaded.alignments[i]);
            // The name is picked by indexing names with the alignment value.
            card.frames[i].alignmentName = QLatin1String(names[*loaded.alignments[i]]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const Colour colour = Colour(n[30 + i]);
        card.setFrameColor(i, colour);
        card.frames[i].baseColor = colour;
    }
    card.setIconGeometry(CardIcon{take(35), take(34), take(32), take(33)});
    // The icon's position after loading is remembered as its home.
    card.iconHomeLeft = card.icon.left;
    card.iconHomeTop = card.icon.top;
    card.gap = qint16(take(36));
    FrameFont *fonts[4] = {&f1.headerFont, &f2.headerFont, &f1.bodyFont, &f2.bodyFont};
    for (int k = 0; k < 4; ++k) {
        const int line = 37 + 3 * k;
        // Font sizes are not scaled; a refused size takes its default.
        fonts[k]->size = qint16(values.refused[line] ? defaultCardValue(line) : n[line]);
        fonts[k]->style = styleFromCode(n[38 + 3 * k]);
        fonts[k]->color = Colour(n[39 + 3 * k]);
    }
    // The transparency code is only handed back; the model is not changed by it here.
    loaded.transparencyCode = n[50];
    return loaded;
}

QString resolveStoredPath(const QString &stored, const QString &cardFolder)
{
    const QString found = findStoredFile(stored, cardFolder);
    // A stored file that is found gives its found path; otherwise placedStoredPath is used.
    return found.isEmpty() ? placedStoredPath(stored, cardFolder) : found;
}
