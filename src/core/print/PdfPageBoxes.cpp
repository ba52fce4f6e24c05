/*
 * Finds the newest cross-reference table through the last `startxref`, reads its in-use entries
 * and the trailer's Size, Root and Info, then copies each page object found there with the three
 * boxes added and its own MediaBox dropped. The copies go after the unchanged original bytes,
 * followed by a new table listing only them and a trailer whose /Prev points at the old table, so
 * readers take every other object from the old one.
 */
#include "core/print/PdfPageBoxes.h"

#include <QList>
#include <QRegularExpression>

namespace {

// One in-use object: its number and the byte offset where its "N 0 obj" line starts.
struct XrefEntry
{
    int object = 0;
    qint64 offset = 0;
};

// The in-use entries of the cross-reference table at `at`, and where its
// trailer begins.
std::optional<QList<XrefEntry>> readXref(const QByteArray &pdf, qsizetype at, qsizetype *trailer)
{
    // Only a plain "xref" table is read. The words up to the first "trailer" come in subsections
    // of "first count" followed by `count` triples of offset, generation and type. For example, "0
    // 3 0000000000 65535 f 0000000015 00000 n 0000000074 00000 n" yields objects 1 at 15 and 2 at
    // 74.
    if (!pdf.mid(at, 4).startsWith("xref"))
        return std::nullopt;
    qsizetype end = pdf.indexOf("trailer", at);
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> words = pdf.mid(at + 4, end - at - 4).simplified().split(' ');
    QList<XrefEntry> entries;
    qsizetype i = 0;
    while (i + 1 < words.size()) {
        bool ok1 = false;
        bool ok2 = false;
        const int first = words[i].toInt(&ok1);
        const int count = words[i + 1].toInt(&ok2);
        // A subsection claiming more triples than the words hold ends the read rather than
        // indexing past the list.
        if (!ok1 || !ok2 || count < 0 || i + 2 + qsizetype(count) * 3 > words.size())
            return std::nullopt;
        i += 2;
        for (int k = 0; k < count; ++k, i += 3) {
            bool ok = false;
            const qint64 offset = words[i].toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            if (words[i + 2] == "n")
                entries.append({first + k, offset});
        }
    }
    *trailer = end;
    return entries;
}

QByteArray box(const QRectF &mm, double pageHeightMm)
{
    // Millimetres become points at 72/25.4, and y is flipped because PDF measures from the
    // bottom-left. For example, top 3 and bottom 58 on a 61 mm page give y from 8.5039 to
    // 164.4094.
    auto pt = [](double v) { return QByteArray::number(v * 72.0 / 25.4, 'f', 4); };
    return "[" + pt(mm.left()) + " " + pt(pageHeightMm - mm.bottom()) + " " + pt(mm.right()) + " " +
           pt(pageHeightMm - mm.top()) + "]";
}

QByteArray trailerValue(const QByteArray &trailer, const char *key)
{
    // The indirect-reference form is tried before a bare number, so "/Root 1 0 R" yields "1 0 R"
    // and not "1".
    const QRegularExpression re(
        QStringLiteral("/%1\\s+(\\d+\\s+\\d+\\s+R|\\d+)").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = re.match(QString::fromLatin1(trailer));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

std::optional<QByteArray> withPageBoxes(const QByteArray &pdf, double pageHeightMm,
                                        const QRectF &mediaMm, const QRectF &trimMm,
                                        const QRectF &bleedMm)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return std::nullopt;
    bool ok = false;
    // The first number after the nine characters of "startxref" is the old table's offset. It is
    // also written back as /Prev.
    const qint64 xrefAt =
        pdf.mid(startxref + 9, 32).simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok || xrefAt < 0 || xrefAt >= pdf.size())
        return std::nullopt;
    qsizetype trailerAt = 0;
    const std::optional<QList<XrefEntry>> entries = readXref(pdf, xrefAt, &trailerAt);
    if (!entries)
        return std::nullopt;
    const QByteArray trailer = pdf.mid(trailerAt, startxref - trailerAt);
    const QByteArray size = trailerValue(trailer, "Size");
    const QByteArray root = trailerValue(trailer, "Root");
    const QByteArray info = trailerValue(trailer, "Info");
    if (size.isEmpty() || root.isEmpty())
        return std::nullopt;

    const QByteArray boxes = "/MediaBox " + box(mediaMm, pageHeightMm) + "\n/TrimBox " +
                             box(trimMm, pageHeightMm) + "\n/BleedBox " +
                             box(bleedMm, pageHeightMm) + "\n";
    // The lookahead keeps /Pages, the page tree, from matching.
    static const QRegularExpression pageType(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    // The page's own MediaBox gives way to the exact one.
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox\\s*\\[[^\\]]*\\]\\s*"));
    QByteArray update = pdf;
    if (!update.endsWith('\n'))
        update.append('\n');
    QList<XrefEntry> written;
    for (const XrefEntry &entry : *entries) {
        if (entry.offset <= 0 || entry.offset >= pdf.size())
            continue;
        const QByteArray head = QByteArray::number(entry.object) + " 0 obj";
        // An entry whose offset does not begin "N 0 obj" is passed over. Only generation-0 objects
        // are rewritten.
        if (!pdf.mid(entry.offset, head.size()).startsWith(head))
            continue;
        const qsizetype end = pdf.indexOf("endobj", entry.offset);
        if (end < 0)
            return std::nullopt;
        QByteArray body = pdf.mid(entry.offset + head.size(), end - entry.offset - head.size());
        // A page is a dictionary alone, never a stream.
        if (body.contains("stream") || !pageType.match(QString::fromLatin1(body)).hasMatch())
            continue;
        const qsizetype close = body.lastIndexOf(">>");
        // A page that already has a TrimBox or BleedBox fails the whole update, so boxes are never
        // given twice.
        if (close < 0 || body.contains("/TrimBox") || body.contains("/BleedBox"))
            return std::nullopt;
        body = QString::fromLatin1(body).remove(mediaBox).toLatin1();
        // The closing ">>" is looked up again because removing the MediaBox shifts it.
        const qsizetype closing = body.lastIndexOf(">>");
        // The recorded offset is the update's size before appending, which is where the rewritten
        // object starts.
        written.append({entry.object, update.size()});
        update += head + body.left(closing) + boxes + body.mid(closing) + "endobj\n";
    }
    if (written.isEmpty())
        return std::nullopt;
    const qint64 newXref = update.size();
    update += "xref\n";
    // Each rewritten object gets its own one-entry subsection. The offset is padded to ten digits
    // and the entry ends with "n \n", which keeps each entry at twenty bytes.
    for (const XrefEntry &entry : written)
        update += QByteArray::number(entry.object) + " 1\n" +
                  QByteArray::number(entry.offset).rightJustified(10, '0') + " 00000 n \n";
    // /Size is carried over unchanged because no new object numbers are made.
    update += "trailer\n<<\n/Size " + size + "\n/Root " + root + "\n";
    if (!info.isEmpty())
        update += "/Info " + info + "\n";
    update += "/Prev " + QByteArray::number(xrefAt) + "\n>>\nstartxref\n" +
              QByteArray::number(newXref) + "\n%%EOF\n";
    return update;
}
