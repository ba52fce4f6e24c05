/*
 * Turns QTextEdit into the frame editor: no frame, no wrapping and no scroll bars, so each
 * paragraph is one visible line. Selection is handled as start/length character offsets clamped to
 * the document, and character formatting is flattened into one TextAttributes. Alignment applies
 * to whole paragraphs, and the background colour lives in the palette. Drawing goes to
 * renderDocumentInto, which uses the document rather than the widget.
 */
#include "ui/platform/RichEdit.h"

#include "core/render/CardRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

RichEdit::RichEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(true);
    setAutoFillBackground(true);
    document()->setDocumentMargin(1);
}

QStringList RichEdit::lines() const
{
    QStringList out;
    // Each block is one paragraph; its text excludes the paragraph separator.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        out << block.text();
    return out;
}

int RichEdit::selectionStart() const
{
    return textCursor().selectionStart();
}

int RichEdit::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichEdit::setSelection(int start, int length)
{
    QTextCursor cursor(document());
    // characterCount includes the final paragraph separator, so the last position is count-1. For
    // "abc" the count is 4 and the end is 3, so setSelection(1, 10) selects positions 1 to 3.
    const int end = qMax(0, document()->characterCount() - 1);
    cursor.setPosition(qBound(0, start, end));
    cursor.setPosition(qBound(0, start + length, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichEdit::selectAllText()
{
    // Passes the full count; the clamping in setSelection trims it to the last position.
    setSelection(0, document()->characterCount());
}

void RichEdit::selectLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) {
        clearSelection();
        return;
    }
    // length-1 leaves out the block's separator, so the selection stops at the end of the line.
    setSelection(block.position(), block.length() - 1);
}

void RichEdit::clearSelection()
{
    setSelection(0, 0);
}

TextAttributes RichEdit::selectionAttributes() const
{
    QTextCursor cursor = textCursor();
    // The attributes of the first selected character, not of the one before.
    if (cursor.hasSelection()) {
        cursor.setPosition(cursor.selectionStart());
        // A cursor reports the format of the character before its position; stepping one forward
        // reads the first selected character instead.
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    const QTextCharFormat format = cursor.charFormat();
    const QFont font = format.font();
    TextAttributes a;
    a.fontName = font.family();
    a.pointSize = font.pointSizeF();
    a.bold = font.bold();
    a.italic = font.italic();
    a.underline = font.underline();
    a.strikeOut = font.strikeOut();
    // Text with no explicit foreground is shown in the palette's text colour, so that colour is
    // reported.
    a.color = format.foreground().style() == Qt::NoBrush ? palette().color(QPalette::Text)
                                                         : format.foreground().color();
    return a;
}

void RichEdit::setSelectionAttributes(const TextAttributes &a)
{
    QTextCharFormat format;
    format.setFontFamilies({a.fontName});
    // A zero size or an invalid colour leaves those unchanged; family, weight, italic, underline
    // and strike-out are always applied.
    if (a.pointSize > 0)
        format.setFontPointSize(a.pointSize);
    format.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(a.italic);
    format.setFontUnderline(a.underline);
    format.setFontStrikeOut(a.strikeOut);
    if (a.color.isValid())
        format.setForeground(a.color);
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(format);
    // The cursor merge restyles the selected text; mergeCurrentCharFormat also sets the format for
    // what is typed next.
    mergeCurrentCharFormat(format);
}

Qt::Alignment RichEdit::selectionAlignment() const
{
    return textCursor().blockFormat().alignment();
}

void RichEdit::setSelectionAlignment(Qt::Alignment alignment)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    // The copied cursor still refers to this document, so the merge reaches every block the
    // selection touches.
    textCursor().mergeBlockFormat(format);
}

void RichEdit::setBackgroundColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, colour);
    // Both roles are set; backgroundColour reads Base back.
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor RichEdit::backgroundColour() const
{
    return palette().color(QPalette::Base);
}

bool RichEdit::isModified() const
{
    return document()->isModified();
}

void RichEdit::setModified(bool modified)
{
    document()->setModified(modified);
}

void RichEdit::renderInto(QPainter &painter, const QRect &rect, int pixelsPerInch) const
{
    renderDocumentInto(*document(), painter, rect, pixelsPerInch);
}
