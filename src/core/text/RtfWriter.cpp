/*
 * Turns a QTextDocument into RTF bytes in two passes over its blocks. The first pass, collect(),
 * gathers the font family and colour of every character format used into the font and colour
 * tables. header() then writes those tables. The second pass writes each block as a paragraph and
 * each fragment as a group opened by the prefix that runFormat() builds. Collection must finish
 * before header() or runFormat() run, because both look up the indices it assigns.
 */
#include "core/text/RtfWriter.h"

#include "core/base/Rounding.h"

#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <charconv>
#include <string>

namespace {

// Uses the first non-empty entry of the family list, then the single-family property, then the
// fallback. collect() and runFormat() both call it, so the family a format is filed under always
// matches the one looked up later.
QString familyOf(const QTextCharFormat &format, const QString &fallback)
{
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
    }
    // Formats made before Qt 6 named a single family.
    const QString single = format.stringProperty(QTextFormat::FontFamily);
    if (!single.isEmpty())
        return single;
    return fallback;
}

// Only an explicit foreground brush with a style counts; without one no \cf is written and the
// reader uses its automatic colour.
bool hasColour(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::ForegroundBrush) &&
           format.foreground().style() != Qt::NoBrush;
}

// Drops the alpha byte, so colours that differ only in alpha share one table entry. For example,
// 0x80FF0000 and 0xFFFF0000 both key as 0xFF0000.
quint32 rgbOf(const QColor &colour)
{
    return colour.rgb() & 0xFFFFFF;
}

class Writer
{
public:
    // A default font sized in pixels reports a point size of -1, so 12 pt is used in its place.
    explicit Writer(const QTextDocument &document)
        : document(document)
        , formats(document.allFormats())
        , defaultFamily(document.defaultFont().family())
        , defaultPoints(
              document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12.0)
    {}

    QByteArray write();

private:
    void collect(int formatIndex);
    void header();
    const std::string &runFormat(int formatIndex);
    void text(QStringView text, bool fontName = false);
    void number(qint64 value);

    const QTextDocument &document;
    const QList<QTextFormat> formats;
    const QString defaultFamily;
    const double defaultPoints;
    // Maps a family to its position in fonts, which is its \fN number.
    QHash<QString, int> fontIndex;
    QStringList fonts;
    // Maps an RGB value to its 1-based position in colours, which is the \cfN number.
    QHash<quint32, int> colourIndex;
    QList<QColor> colours;
    // Format indices already passed to collect(), so each format is examined once.
    QSet<int> collected;
    // "{\f1\fs24\b " for each format of the document, made once.
    QHash<int, std::string> prefixes;
    // Appending to a std::string is inline; QByteArray's is not.
    std::string out;
};

void Writer::number(qint64 value)
{
    // Even the widest qint64 takes at most 20 characters, so to_chars cannot run out of room and
    // its error code is ignored.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    out.append(digits, end);
}

void Writer::collect(int formatIndex)
{
    if (collected.contains(formatIndex))
        return;
    collected.insert(formatIndex);
    const QTextCharFormat format = formats.value(formatIndex).toCharFormat();
    const QString family = familyOf(format, defaultFamily);
    if (!fontIndex.contains(family)) {
        fontIndex.insert(family, int(fonts.size()));
        fonts << family;
    }
    if (hasColour(format)) {
        const QColor colour = format.foreground().color();
        if (!colourIndex.contains(rgbOf(colour))) {
            colours << colour;
            colourIndex.insert(rgbOf(colour), int(colours.size())); // 0 is "auto"
        }
    }
}

void Writer::header()
{
    // Fonts are numbered in the order they were collected, so \deff0 is the first family found.
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f";
        number(i);
        out += "\\fnil\\fcharset0 ";
        text(fonts[i], true);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (const QColor &c : colours) {
        out += "\\red";
        number(c.red());
        out += "\\green";
        number(c.green());
        out += "\\blue";
        number(c.blue());
        out += ';';
    }
    out += "}\r\n";
    // LibreOffice reads a run of spaces in a file without this group as thin
    // spaces between spaces, and leading spaces matter on a card.
    out += "{\\*\\generator Vokira " VOKIRA_VERSION ";}\r\n";
    out += "\\viewkind4\\uc1\r\n";
}

// Builds the prefix in out, emptied by a swap, so that number() and += can be reused; swapping
// back restores the text written so far. The result is cached per format index.
const std::string &Writer::runFormat(int formatIndex)
{
    auto found = prefixes.find(formatIndex);
    if (found != prefixes.end())
        return *found;
    const QTextCharFormat format = formats.value(formatIndex).toCharFormat();
    std::string saved;
    out.swap(saved);
    out += "{\\f";
    number(fontIndex.value(familyOf(format, defaultFamily)));
    const double points =
        format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0
            ? format.fontPointSize()
            : defaultPoints;
    out += "\\fs";
    // \fs counts half-points: 12 pt gives 24, and 10.5 pt gives 21. The floor of 1 keeps very
    // small sizes a valid, positive value.
    number(std::max(1, roundEven(points * 2)));
    // QFont::Medium is 500, so DemiBold (600) and heavier weights are written as bold.
    if (format.fontWeight() > QFont::Medium)
        out += "\\b";
    if (format.fontItalic())
        out += "\\i";
    if (format.fontUnderline())
        out += "\\ul";
    if (format.fontStrikeOut())
        out += "\\strike";
    if (hasColour(format)) {
        out += "\\cf";
        number(colourIndex.value(rgbOf(format.foreground().color())));
    }
    out += ' ';
    out.swap(saved);
    return *prefixes.insert(formatIndex, std::move(saved));
}

void Writer::text(QStringView text, bool fontName)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Font names are escaped here because ';' ends a font table entry.
        if (fontName && u == ';') {
            // A raw ';' would end the font table entry.
            out += "\\'3b";
        } else if (u >= 0x20 && u < 0x7F) {
            if (u == '\\' || u == '{' || u == '}')
                out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u < 0x20 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0x2029) {
            // Control characters and the document's object and frame marks
            // are not text.
        } else {
            // \uN takes a signed 16-bit number; the '?' is what a reader
            // without Unicode shows instead.
            out += "\\u";
            number(u > 0x7FFF ? qint64(u) - 0x10000 : qint64(u));
            out += '?';
        }
    }
}

QByteArray Writer::write()
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty block holds only its separator and has no fragments. Its block character format
        // is collected so that its paragraph mark has a font entry.
        if (block.length() <= 1)
            collect(block.charFormatIndex());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                collect(it.fragment().charFormatIndex());
    }
    // An empty document still needs font 0, because the header names \deff0.
    if (fonts.isEmpty()) {
        fontIndex.insert(defaultFamily, 0);
        fonts << defaultFamily;
    }

    out.reserve(size_t(document.characterCount()) * 2 + 1024);
    header();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out += "\\pard";
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment & Qt::AlignHCenter)
            out += "\\qc";
        else if (alignment & Qt::AlignRight)
            out += "\\qr";
        else if (alignment & Qt::AlignJustify)
            out += "\\qj";
        else
            out += "\\ql";
        // The prefix opens a group here that closes after \par, so the mark keeps its own size.
        if (block.length() <= 1) {
            // An empty line keeps the size of its paragraph mark.
            out += runFormat(block.charFormatIndex());
            out += "\\par}\r\n";
            continue;
        }
        out += ' ';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            out += runFormat(fragment.charFormatIndex());
            text(fragment.text());
            // Each run closes its own group, so bold, colour and the other styles do not carry
            // into the next run.
            out += '}';
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace

QByteArray writeRtf(const QTextDocument &document)
{
    return Writer(document).write();
}

bool writeRtf(const QTextDocument &document, QIODevice &device, QString *error)
{
    // The whole RTF is built in memory first; a short write to the device counts as a failure.
    const QByteArray rtf = writeRtf(document);
    if (device.write(rtf) != rtf.size()) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}
