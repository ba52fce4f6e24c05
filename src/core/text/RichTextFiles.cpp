/*
 * Loads a card frame's text from a file or from bytes into a QTextDocument, and saves it back as
 * RTF or as plain lines. Reading goes through readFrameTextFile, which caps the size and maps the
 * file layer's status to a RichTextResult. The bytes then go one of two ways: RTF goes to readRtf,
 * checked on a separate document against the frame limits for paragraphs, characters, fonts and
 * runs; plain text goes to an encoding detector or converter, whose lines loadLines checks before
 * setDocumentLines replaces the content. Saving writes writeRtf's output after rewriteRtfCodePage,
 * or writes the lines as UTF-8, each through writeWholeFile. Every refusal is a RichTextResult
 * built by failure, with a status and a text to show.
 */
#include "core/text/RichTextFiles.h"

#include "core/base/CardBounds.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSet.h"
#include "core/text/RtfReader.h"
#include "core/text/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

namespace {

// A result with the given status and detail; its rewrite member keeps its defaults.
RichTextResult failure(RichTextResult::Status status, const QString &detail = QString())
{
    RichTextResult result;
    result.status = status;
    result.detail = detail;
    return result;
}

// A default result means success; on failure the writer's error text becomes the detail of
// WriteFailed.
RichTextResult writeWhole(const QString &path, const QByteArray &bytes)
{
    QString error;
    if (!writeWholeFile(path, bytes, &error))
        return failure(RichTextResult::WriteFailed, error);
    return {};
}

} // namespace

bool isRtfName(const QString &path)
{
    return path.toLower().endsWith(QLatin1String(".rtf"));
}

namespace {

// On success the bytes are moved into the caller's array and Ok is returned. NotFound maps to
// NotFound and TooLarge to TooLong. A directory maps to NotFound. Any other non-regular file or
// failed read maps to Unreadable, each with the reader's error as detail.
RichTextResult readFrameTextFile(const QString &path, QByteArray &bytes)
{
    BoundedRead read = readRegularFile(path, kMaxFrameTextBytes);
    switch (read.status) {
    case BoundedRead::Ok:
        bytes = std::move(read.bytes);
        return {};
    case BoundedRead::NotFound:
        return failure(RichTextResult::NotFound, read.error);
    case BoundedRead::TooLarge:
        return failure(RichTextResult::TooLong, read.error);
    case BoundedRead::NotRegular:
        // A folder is no more a frame text than a missing file is.
        if (QFileInfo(path).isDir())
            return failure(RichTextResult::NotFound, read.error);
        break;
    case BoundedRead::Failed:
        break;
    }
    return failure(RichTextResult::Unreadable, read.error);
}

// Layout time grows with the text, and a frame shows a few lines.
bool fitsAFrame(qsizetype paragraphs, qsizetype characters)
{
    return paragraphs <= cardBounds::kMaxFrameParagraphs &&
           characters <= cardBounds::kMaxFrameCharacters;
}

RichTextResult tooLongForAFrame()
{
    return failure(RichTextResult::TooLong,
                   QStringLiteral("texte trop long pour un cadre (plus de %1 lignes ou de %2 "
                                  "caractères)")
                       .arg(cardBounds::kMaxFrameParagraphs)
                       .arg(cardBounds::kMaxFrameCharacters));
}

// The fonts the document's characters are drawn in, each family, size and
// style once.
qsizetype distinctFonts(const QTextDocument &document)
{
    // Each char format gives one key of its families, point size, weight and 'i' or 'r' for
    // italic, joined by newlines, so one font in two colours counts once; Arial at 12 points,
    // normal and upright, gives "Arial\n12\n400r".
    QSet<QString> fonts;
    for (const QTextFormat &format : document.allFormats()) {
        if (!format.isCharFormat())
            continue;
        const QTextCharFormat c = format.toCharFormat();
        fonts.insert(c.fontFamilies().toStringList().join(u'\n') + QLatin1Char('\n') +
                     QString::number(c.fontPointSize()) + QLatin1Char('\n') +
                     QString::number(c.fontWeight()) + (c.fontItalic() ? u'i' : u'r'));
    }
    return fonts.size();
}

RichTextResult tooManyFonts()
{
    return failure(RichTextResult::TooLong,
                   QStringLiteral("trop de polices pour un cadre (plus de %1)")
                       .arg(cardBounds::kMaxFrameFonts));
}

// The most runs of one format a paragraph of the document holds.
qsizetype mostRunsInAParagraph(const QTextDocument &document)
{
    // A run opens where a fragment's format index differs from the one before it: fragments with
    // indexes 3, 3, 5, 3 make three runs. format starts at -1, so a paragraph's first fragment
    // always opens a run, and an empty paragraph counts none.
    qsizetype most = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        qsizetype runs = 0;
        int format = -1;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const int index = it.fragment().charFormatIndex();
            if (index != format)
                ++runs;
            format = index;
        }
        most = std::max(most, runs);
    }
    return most;
}

RichTextResult tooManyRuns()
{
    return failure(RichTextResult::TooLong,
                   QStringLiteral("trop de mises en forme dans une ligne d'un cadre (plus de %1)")
                       .arg(cardBounds::kMaxFrameParagraphRuns));
}

RichTextResult loadLines(QTextDocument &document, const QStringList &lines)
{
    // Each line counts one more for its paragraph break: the lines "ab" and "c" count 5.
    qsizetype characters = 0;
    for (const QString &line : lines)
        characters += line.size() + 1;
    if (!fitsAFrame(lines.size(), characters))
        return tooLongForAFrame();
    setDocumentLines(document, lines);
    // Filling the frame from a file is not an edit, so the document starts unmodified.
    document.setModified(false);
    return {};
}

} // namespace

RichTextResult loadRichTextFile(QTextDocument &document, const QString &path)
{
    QByteArray data;
    if (RichTextResult read = readFrameTextFile(path, data); !read.ok())
        return read;
    return loadRichTextBytes(document, data, isRtfName(path));
}

RichTextResult loadRichTextBytes(QTextDocument &document, QByteArrayView bytes, bool rtf)
{
    // The same cap readFrameTextFile applies, for bytes that come from elsewhere.
    if (bytes.size() > kMaxFrameTextBytes)
        return failure(RichTextResult::TooLong, QStringLiteral("fichier trop grand"));
    if (rtf) {
        // Read aside first: a text refused leaves the frame as it was.
        QTextDocument aside;
        const RtfReadResult read = readRtf(bytes, aside);
        if (!read.ok)
            return failure(RichTextResult::NotRtf, read.error);
        if (!fitsAFrame(aside.blockCount(), aside.characterCount()))
            return tooLongForAFrame();
        if (distinctFonts(aside) > cardBounds::kMaxFrameFonts)
            return tooManyFonts();
        if (mostRunsInAParagraph(aside) > cardBounds::kMaxFrameParagraphRuns)
            return tooManyRuns();
        // The checks passed on these same bytes, so this second read fills the frame with exactly
        // the text that was measured; the target document is touched only here.
        readRtf(bytes, document);
        document.setModified(false);
        return {};
    }
    CharEncStream stream;
    // Bytes with NULs that fit no wide encoding are refused here, with the stream's reason as
    // detail.
    if (!stream.loadFromBytes(bytes))
        return failure(RichTextResult::NotText, stream.error());
    return loadLines(document, splitTextLines(stream.text));
}

RichTextResult loadConvertedTextFile(QTextDocument &document, const QString &path,
                                     TextFileEncoding mode)
{
    QByteArray data;
    if (RichTextResult read = readFrameTextFile(path, data); !read.ok())
        return read;
    const ConvertedText converted = convertBytesOnLoad(data, mode);
    if (!converted.error.isEmpty())
        return failure(RichTextResult::NotText, converted.error);
    // convertBytesOnLoad joins the lines with CR LF and adds none after the last, so splitting on
    // CR LF gives back the file's lines.
    return loadLines(document, converted.text.split(QStringLiteral("\r\n")));
}

QByteArray richTextFileBytes(const QTextDocument &document, CodePageRewrite *rewrite)
{
    QByteArray rtf = writeRtf(document);
    const CodePageRewrite found = rewriteRtfCodePage(rtf);
    if (rewrite)
        *rewrite = found;
    return rtf;
}

RichTextResult saveRichTextFile(const QTextDocument &document, const QString &path)
{
    CodePageRewrite rewrite;
    const QByteArray rtf = richTextFileBytes(document, &rewrite);
    // rewrite is filled even when the write fails, so the caller always sees what the header held.
    RichTextResult result = writeWhole(path, rtf);
    result.rewrite = rewrite;
    return result;
}

void setDocumentLines(QTextDocument &document, const QStringList &lines)
{
    // setPlainText makes each '\n' start a block, so each line becomes one paragraph in the
    // default format and any earlier formatting is dropped.
    document.setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList documentLines(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

RichTextResult savePlainLines(const QStringList &lines, const QString &path)
{
    QByteArray bytes;
    // line is a copy, so the replacement leaves the caller's list alone. Every line, the last
    // included, is followed by CR LF, and an empty list writes an empty file.
    for (QString line : lines) {
        // A soft line break typed in the frame is a line of its own here.
        line.replace(QChar(0x2028), QLatin1String("\r\n"));
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return writeWhole(path, bytes);
}
