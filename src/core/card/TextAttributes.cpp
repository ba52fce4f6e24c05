/*
 * Converts between the program's plain FrameFont and Qt's rich-text character formats, and lays
 * fonts and paragraph alignment over a QTextDocument. attributesOf and toQFont turn a FrameFont
 * into Qt terms, and fontOf goes back, taking whatever a format leaves unset from a base font.
 * applyFont selects a clamped range and hands it to applyAttributes, which merges the format and
 * reads the resulting font back through fontOf, with the document's default font as base.
 * applyFrameFonts calls applyFont twice, body before header, and styleCode and styleFromCode map
 * style bits to the card file's numeric codes.
 */
#include "core/card/TextAttributes.h"

#include "core/base/Rounding.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

int styleCode(const FrameFont &font)
{
    // Each style adds its own bit, so bold with strike-out gives 2 + 8 = 10; underline adds
    // nothing.
    return (font.has(FontStyle::Bold) ? 2 : 0) + (font.has(FontStyle::Italic) ? 4 : 0) +
           (font.has(FontStyle::StrikeOut) ? 8 : 0);
}

unsigned styleFromCode(int code)
{
    // Only bits 2, 4 and 8 are read: a code of 15 gives bold, italic and strike-out, bit 1 is
    // ignored, and underline is never set.
    unsigned style = 0;
    if (code & 2)
        style |= unsigned(FontStyle::Bold);
    if (code & 4)
        style |= unsigned(FontStyle::Italic);
    if (code & 8)
        style |= unsigned(FontStyle::StrikeOut);
    return style;
}

QTextCharFormat attributesOf(const FrameFont &font)
{
    QTextCharFormat format;
    format.setFontFamilies({font.name});
    // A size of 0 or below leaves the point size unset, so merging the format keeps the text's own
    // size.
    if (font.size > 0)
        format.setFontPointSize(font.size);
    // Every style is set explicitly, on or off, so merging this format also clears styles the font
    // lacks.
    format.setFontWeight(font.has(FontStyle::Bold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.has(FontStyle::Italic));
    format.setFontUnderline(font.has(FontStyle::Underline));
    format.setFontStrikeOut(font.has(FontStyle::StrikeOut));
    format.setForeground(toQColor(font.color));
    return format;
}

QFont toQFont(const FrameFont &font)
{
    QFont result(font.name);
    if (font.size > 0)
        result.setPointSize(font.size);
    result.setBold(font.has(FontStyle::Bold));
    result.setItalic(font.has(FontStyle::Italic));
    result.setUnderline(font.has(FontStyle::Underline));
    result.setStrikeOut(font.has(FontStyle::StrikeOut));
    return result;
}

FrameFont fontOf(const QTextCharFormat &attributes, const QFont &base)
{
    // resolve fills every attribute the format leaves unset from base, so a format without a size
    // or family takes the base font's.
    const QFont font = attributes.font().resolve(base);
    FrameFont out;
    out.name = font.family();
    // The point size is a real number and is rounded through roundEven into the stored qint16.
    out.size = qint16(roundEven(font.pointSizeF()));
    if (font.bold())
        out.style |= unsigned(FontStyle::Bold);
    if (font.italic())
        out.style |= unsigned(FontStyle::Italic);
    if (font.underline())
        out.style |= unsigned(FontStyle::Underline);
    if (font.strikeOut())
        out.style |= unsigned(FontStyle::StrikeOut);
    // A foreground with no brush means no colour was set; that is stored as 0 rather than as the
    // brush's default colour.
    out.color = attributes.foreground().style() == Qt::NoBrush
                    ? 0
                    : fromQColor(attributes.foreground().color());
    return out;
}

void applyAttributes(const QTextCharFormat &attributes, QTextCursor &target, FrameFont &font)
{
    // Without a selection nothing is merged, yet the font is still filled from the attributes;
    // this is how a font is read rather than applied.
    if (target.hasSelection())
        target.mergeCharFormat(attributes);
    const QTextDocument *document = target.document();
    // With no document, the base is a default-constructed QFont.
    font = fontOf(attributes, document ? document->defaultFont() : QFont());
}

FrameFont lineFont(const QTextDocument &document, int line)
{
    const QTextBlock block = document.findBlockByNumber(line);
    // QTextCursor needs a non-const document; here the cursor is only positioned and its format
    // read.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    // A line number with no block leaves the cursor at position 0, so the format found there is
    // returned.
    if (block.isValid()) {
        cursor.setPosition(block.position());
        // The format of the first character, not of what precedes it.
        if (block.length() > 1)
            cursor.movePosition(QTextCursor::NextCharacter);
    }
    return fontOf(cursor.charFormat(), document.defaultFont());
}

FrameFont applyFont(QTextDocument &document, int from, int to, const FrameFont &font)
{
    QTextCursor cursor(&document);
    // Both ends are clamped to 0..characterCount()-1, and characterCount counts the final
    // paragraph separator. For the text "abc" the count is 4, so to = 10 becomes 3.
    cursor.setPosition(qBound(0, from, document.characterCount() - 1));
    cursor.setPosition(qBound(0, to, document.characterCount() - 1), QTextCursor::KeepAnchor);
    FrameFont applied;
    // The font returned is read back from the merged format, so for a font without a size it
    // carries the document default font's size.
    applyAttributes(attributesOf(font), cursor, applied);
    return applied;
}

void applyFrameFonts(QTextDocument &document, const FrameFont &body, const FrameFont &header)
{
    if (!body.name.isEmpty())
        applyFont(document, 0, document.characterCount() - 1, body);
    if (!header.name.isEmpty()) {
        const QTextBlock first = document.firstBlock();
        // A block's length counts its separator, so position + length - 1 stops before it: a first
        // line "Jean" at 0 has length 5 and gets [0, 4).
        applyFont(document, first.position(), first.position() + first.length() - 1, header);
    }
}

void setDocumentAlignment(QTextDocument &document, int alignment)
{
    // Any code other than right or centre, unknown codes included, gives left.
    Qt::Alignment flag = Qt::AlignLeft;
    if (alignment == AlignRight)
        flag = Qt::AlignRight;
    else if (alignment == AlignCentre)
        flag = Qt::AlignHCenter;
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(flag);
    // Merging sets only the alignment and keeps each paragraph's other block settings.
    cursor.mergeBlockFormat(format);
}

int documentAlignment(const QTextDocument &document)
{
    // Only the first block is read, so a document with mixed alignments reports its first
    // paragraph's alignment.
    const Qt::Alignment a = document.firstBlock().blockFormat().alignment();
    // Right is tested before centre, and a justified block has neither flag, so it ends in the
    // left branch.
    if (a & Qt::AlignRight)
        return AlignRight;
    if (a & Qt::AlignHCenter)
        return AlignCentre;
    return AlignLeft;
}
