/*
 * Exercises the RTF reader and writer and the rich-text file helpers with Qt Test. Documents built
 * in code, short RTF snippets and stored sample files are read into a QTextDocument, then compared
 * through describe() or plainLines(). describe() gives one string per paragraph: an alignment
 * letter, then bracketed run formats. plainLines() joins paragraphs with '|'. Written output goes
 * through writeRtf and, where needed, rewriteRtfCodePage, and reading it back must give the same
 * description. File-level slots cover saveRichTextFile, loadRichTextFile and savePlainLines,
 * including their failure statuses, and each _data slot feeds the slot of the same name.
 */
#include "support/RtfTestSupport.h"

#include "core/text/Encodings.h"
#include "core/text/RichTextFiles.h"
#include "core/text/RtfReader.h"
#include "core/text/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using rtftest::describe;
using rtftest::plainLines;

namespace {

// Appends the name to the rtf folder under the build-time test data directory; nothing checks that
// the file exists.
QString dataPath(const QString &name)
{
    return QStringLiteral(VOKIRA_TEST_DATA "/rtf/") + name;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, so callers such as filesOfWordProcessors
    // detect failure with isEmpty().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a run format in the shape describe() reports. flags is a set of letters in any order: b
// bold, i italic, u underline, s strike-out; other letters are ignored.
QTextCharFormat charFormat(const QString &family, double points, const QString &flags = QString(),
                           const QColor &colour = QColor())
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    // Weight is always set, to Normal when b is absent, so a format without b is still explicit
    // about boldness.
    f.setFontWeight(flags.contains(QLatin1Char('b')) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(flags.contains(QLatin1Char('i')));
    f.setFontUnderline(flags.contains(QLatin1Char('u')));
    f.setFontStrikeOut(flags.contains(QLatin1Char('s')));
    // The default QColor is invalid, so callers that pass no colour leave the foreground unset
    // rather than black.
    if (colour.isValid())
        f.setForeground(colour);
    return f;
}

QTextBlockFormat aligned(Qt::Alignment alignment)
{
    QTextBlockFormat f;
    f.setAlignment(alignment);
    return f;
}

// A card frame as a user makes it: two fonts, three sizes, colours, every
// style, four alignments, tabs, an empty line, accented, Cyrillic, "€" and a
// character outside the 16-bit range.
void buildCard(QTextDocument &document)
{
    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    // The cursor starts in the document's single empty block, so setBlockFormat aligns that block
    // instead of adding one.
    QTextCursor c(&document);
    c.setBlockFormat(aligned(Qt::AlignHCenter));
    c.insertText(QStringLiteral("Jean Dupont"), charFormat(serif, 20, "b", QColor(0xC0, 0, 0)));
    c.insertBlock(aligned(Qt::AlignLeft));
    c.insertText(QStringLiteral("Café crème"), charFormat(sans, 12, "i"));
    // The braces and backslash are markup characters in RTF; writerIsSevenBitAndRewritable checks
    // that the writer escapes them.
    c.insertText(QStringLiteral("\tTél. 01 23 {45} \\ 67"), charFormat(sans, 12));
    c.insertBlock(aligned(Qt::AlignRight));
    c.insertText(QStringLiteral("Привет, мир"), charFormat(sans, 9, "u"));
    c.insertText(QStringLiteral(" € 20 😀"), charFormat(serif, 9, "s", Qt::blue));
    // A block with a char format and no text: describe() shows its mark format in parentheses, as
    // in the fourth entry of kCard.
    c.insertBlock(aligned(Qt::AlignLeft), charFormat(serif, 20));
    c.insertBlock(aligned(Qt::AlignJustify));
    c.insertText(QStringLiteral("tout "), charFormat(sans, 12));
    // "bius" sets all four style flags on a single run.
    c.insertText(QStringLiteral("à la fois"), charFormat(serif, 12, "bius", QColor(0, 0x80, 0)));
    c.insertText(QStringLiteral("\t."), charFormat(sans, 12));
}

// Expected describe() output for buildCard, one entry per block. Each entry starts with the
// alignment letter C, L, R or J. Each run gives family, size, flags and, when set, the colour in
// lower-case hex. A run with no flags keeps the trailing comma.
const QStringList kCard = {
    QStringLiteral("C: [Liberation Serif,20,b,#c00000]Jean Dupont"),
    QStringLiteral(
        "L: [Liberation Sans,12,i]Café crème[Liberation Sans,12,]\tTél. 01 23 {45} \\ 67"),
    QStringLiteral("R: [Liberation Sans,9,u]Привет, мир[Liberation Serif,9,s,#0000ff] € 20 😀"),
    QStringLiteral("L: ([Liberation Serif,20,])"),
    QStringLiteral("J: [Liberation Sans,12,]tout [Liberation Serif,12,bius,#008000]à la "
                   "fois[Liberation Sans,12,]\t."),
};

// A fresh document per call keeps earlier cases from leaking in. A refused input yields the marker
// string, so it fails the comparison instead of passing as empty text.
QString readText(const QByteArray &rtf)
{
    QTextDocument document;
    const RtfReadResult read = readRtf(rtf, document);
    return read.ok ? plainLines(document) : QStringLiteral("<not read>");
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void writerIsSevenBitAndRewritable();
    void writerNamesWhatTheDocumentLeavesUnset();
    void readerText_data();
    void readerText();
    void readerFormats_data();
    void readerFormats();
    void nestingBeyondTheLimit();
    void refusesWhatIsNotRtf();
    void readsFromADevice();
    void filesOfWordProcessors_data();
    void filesOfWordProcessors();
    void inputsTheFuzzerFound();
    void richTextFiles();
    void richTextFileFailures();
    void plainTextFiles_data();
    void plainTextFiles();
};

void TestRtf::roundTrip()
{
    QTextDocument original;
    buildCard(original);
    QCOMPARE(describe(original), kCard);

    QByteArray rtf = writeRtf(original);
    rewriteRtfCodePage(rtf);
    QTextDocument back;
    QVERIFY(readRtf(rtf, back).ok);
    QCOMPARE(describe(back), kCard);

    // Written again, the document gives the same bytes.
    QByteArray again = writeRtf(back);
    rewriteRtfCodePage(again);
    // Equal bytes, not only equal descriptions, show the writer is deterministic and that reading
    // loses nothing the writer puts out.
    QCOMPARE(again, rtf);
}

void TestRtf::writerIsSevenBitAndRewritable()
{
    QTextDocument document;
    buildCard(document);
    QByteArray rtf = writeRtf(document);
    // Before the rewrite the header declares ANSI code page 1252, so every non-ASCII character
    // must appear as an escape; the loop below checks each byte.
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"));
    // Named as the generator after the tables, where word processors look
    // for it (LibreOffice keeps runs of spaces only then).
    QVERIFY2(rtf.contains("}\r\n{\\*\\generator Vokira " VOKIRA_VERSION ";}\r\n\\viewkind4"),
             rtf.constData());
    for (const char c : rtf)
        QVERIFY2(uchar(c) < 0x80, "a byte outside ASCII");
    QVERIFY(rtf.contains("\\u8364?"));
    QVERIFY(rtf.contains("\\u-10179?\\u-8704?")); // U+1F600 as its surrogate pair
    // In the file each brace and the backslash from the card text are preceded by a backslash.
    QVERIFY(rtf.contains("\\{45\\} \\\\ 67"));

    const CodePageRewrite found = rewriteRtfCodePage(rtf);
    QVERIFY(found.ansiFound && found.codePageFound);
    QVERIFY(rtf.startsWith("{\\rtf1\\utf8\\deff0{\\fonttbl"));
}

void TestRtf::writerNamesWhatTheDocumentLeavesUnset()
{
    // Text typed into a frame carries no format of its own: the document's
    // default font stands for it.
    QTextDocument document;
    // Only the default font is set; no run carries a char format of its own.
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    document.setPlainText(QStringLiteral("un\ndeux"));
    QTextDocument back;
    QVERIFY(readRtf(writeRtf(document), back).ok);
    QCOMPARE(describe(back), QStringList({QStringLiteral("L: [DejaVu Sans,11,]un"),
                                          QStringLiteral("L: [DejaVu Sans,11,]deux")}));

    // A semicolon ends a font name in an RTF font table, so this name comes back whole only if the
    // writer escapes it.
    document.setDefaultFont(QFont(QStringLiteral("Nom;bizarre"), 11));
    QVERIFY(readRtf(writeRtf(document), back).ok);
    QCOMPARE(describe(back).first(), QStringLiteral("L: [Nom;bizarre,11,]un"));

    // An empty document still writes a readable file. Reading it leaves one empty block, the least
    // a QTextDocument holds.
    QTextDocument empty;
    QVERIFY(readRtf(writeRtf(empty), back).ok);
    QCOMPARE(plainLines(back), QString());
    QCOMPARE(back.blockCount(), 1);
}

void TestRtf::readerText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text"); // paragraphs joined with '|'

    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par}") << "one|two";
    QTest::newRow("no break after the last paragraph")
        << QByteArray("{\\rtf1 one\\par two}") << "one|two";
    QTest::newRow("empty paragraphs")
        << QByteArray("{\\rtf1 one\\par\\par two\\par\\par}") << "one||two|";
    QTest::newRow("a line break starts a line") << QByteArray("{\\rtf1 a\\line b}") << "a|b";
    // A backslash followed by a line end acts as \par.
    QTest::newRow("backslash before a line end") << QByteArray("{\\rtf1 a\\\nb}") << "a|b";
    QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b}") << "a\tb";
    QTest::newRow("escaped markup") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << "{x}\\";
    // Raw CR and LF in the source are not text, so "ab" and "cd" join.
    QTest::newRow("line ends in the source") << QByteArray("{\\rtf1 ab\r\ncd\n}") << "abcd";
    // Control characters given by \'hh are dropped rather than breaking the paragraph.
    QTest::newRow("control characters by code") << QByteArray("{\\rtf1 a\\'0d\\'0a\\'00b}") << "ab";
    QTest::newRow("\\'hh in Windows-1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80}") << "café €";
    QTest::newRow("\\'hh in Windows-1251")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}") << "Привет";
    // Each font's \fcharset chooses the code page used for \'hh inside its runs. f0 declares none
    // and falls back to the document's \ansicpg1252.
    QTest::newRow("\\'hh in the charset of each font")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial "
                      "CE;}{\\f2\\fcharset204 Arial Cyr;}{\\f3\\fcharset161 Arial "
                      "Greek;}{\\f4\\fcharset162 Arial Tur;}{\\f5\\fcharset186 Arial "
                      "Baltic;}}\\f1 \\'8a\\'e8 \\f2 \\'cf \\f3 \\'e1 \\f4 \\'f0 \\f5 \\'e0 "
                      "\\f0 \\'e9}")
        << "Šč П α ğ ą é";
    // A font's \cpg names its code page directly, without \fcharset.
    QTest::newRow("a font's \\cpg")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\cpg1251 X;}}\\f0 \\'cf}") << "П";
    // Bytes above 0x7F outside any escape are decoded with the document's code page as well.
    QTest::newRow("raw bytes in the code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xCF\xF0}") << "Пр";
    QTest::newRow("\\u with one character skipped")
        << QByteArray("{\\rtf1 \\u8364? \\u1055?x}") << "€ Пx";
    // −4064 + 65536 = 61472 = 0xF020, so a negative value reaches the upper half of the 16-bit
    // range. The next two words form a surrogate pair that joins into one character.
    QTest::newRow("\\u negative and a surrogate pair")
        << QByteArray("{\\rtf1 \\u-4064?\\u-10179?\\u-8704?}") << QString::fromUtf8("\uF020😀");
    QTest::newRow("\\uc2 skips two \\'hh")
        << QByteArray("{\\rtf1\\uc2 \\u1055\\'cf\\'cf x}") << "П x";
    QTest::newRow("\\uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u1055 x}") << "Пx";
    QTest::newRow("\\uc ends with its group")
        << QByteArray("{\\rtf1 {\\uc2 \\u1055\\'cf\\'cf}\\u1055?}") << "ПП";
    QTest::newRow("skipping stops at a group end")
        << QByteArray("{\\rtf1 {\\uc3 \\u1055?}x}") << "Пx";
    QTest::newRow("a control word counts as one skipped character")
        << QByteArray("{\\rtf1 \\u1055\\tab x}") << "Пx";
    // A value beyond the 16-bit range is dropped, and the b after it is not eaten as a fallback.
    QTest::newRow("\\u out of range") << QByteArray("{\\rtf1 a\\u99999 b}") << "ab";
    // \* marks a destination that is skipped whole when unknown, nested groups included.
    QTest::newRow("ignorable destinations")
        << QByteArray("{\\rtf1 a{\\*\\generator Writer;}{\\*\\unknown b{c}}d}") << "ad";
    QTest::newRow("information, styles and pictures")
        << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}a{\\pict"
                      "\\pngblip 89504e47}b{\\header h}{\\footnote n}}")
        << "ab";
    // \bin4 takes the next four bytes as data, so the braces among them neither open nor close
    // groups.
    QTest::newRow("binary data holding braces")
        << QByteArray("{\\rtf1 a{\\pict\\bin4 }}{\\}b}") << "ab";
    // A \bin count longer than the input stops at its end; the text read before it is kept.
    QTest::newRow("binary data past the end") << QByteArray("{\\rtf1 a\\bin99999 xyz") << "a";
    // Of a field only the \fldrslt text is kept. The instruction is dropped whether or not it is
    // marked with \*.
    QTest::newRow("field result kept")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt "
                      "lien}} {\\field{\\fldinst PAGE}{\\fldrslt 3}}}")
        << "lien 3";
    QTest::newRow("\\upr keeps its Unicode half")
        << QByteArray("{\\rtf1 {\\upr{caf\\'e9 ansi}{\\*\\ud{caf\\u233?}}}}") << "café";
    QTest::newRow("named characters")
        << QByteArray("{\\rtf1 a\\~b\\emdash c\\endash d\\lquote e\\rquote \\ldblquote "
                      "f\\rdblquote \\bullet}")
        << QString::fromUtf8("a\u00A0b—c–d‘e’“f”•");
    // \- is an optional hyphen and disappears; \_ becomes U+2011, the non-breaking hyphen.
    QTest::newRow("hyphens") << QByteArray("{\\rtf1 co\\-op\\_x}")
                             << QString::fromUtf8("coop\u2011x");
    // Each \cell ends with a tab and \row adds nothing more, so the two cells give a, tab, b, tab
    // on one line.
    QTest::newRow("table cells") << QByteArray("{\\rtf1\\trowd\\cellx1000 a\\cell b\\cell\\row}")
                                 << "a\tb\t";
    QTest::newRow("\\utf8: \\'hh in Windows-1252")
        << QByteArray("{\\rtf1\\utf8\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\f0 "
                      "caf\\'e9\\par}")
        << "café";
    QTest::newRow("\\utf8: \\'hh in UTF-8")
        << QByteArray("{\\rtf1\\utf8\\deff0 caf\\'c3\\'a9 \\'e2\\'82\\'ac}") << "café €";
    QTest::newRow("\\utf8: raw UTF-8")
        << QByteArray("{\\rtf1\\utf8 caf\xC3\xA9 \xE2\x82\xAC}") << "café €";
    QTest::newRow("\\utf8: raw Windows-1252")
        << QByteArray("{\\rtf1\\utf8 caf\xE9 \x80}") << "café €";
    QTest::newRow("\\utf8: bytes of a Cyrillic font")
        << QByteArray("{\\rtf1\\utf8{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'cf\\'f0}") << "Пр";
    // Groups still open when the input ends are closed with it; the text read so far is kept.
    QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 {\\b a") << "a";
    // Reading stops at the brace that closes the outer group; "b" and the group after it are
    // ignored.
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b{c}") << "a";
    QTest::newRow("ends inside a control word") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("ends inside \\'") << QByteArray("{\\rtf1 a\\'") << "a";
    // Parameters far past an int's range must not disturb the text around them.
    QTest::newRow("huge parameters")
        << QByteArray("{\\rtf1\\fs99999999999999999999\\uc99999999 a\\f-99999999999 b}") << "ab";
    // A UTF-8 byte-order mark and whitespace before the header are skipped.
    QTest::newRow("mark and spaces before the header")
        << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 a}") << "a";
    QTest::newRow("empty document") << QByteArray("{\\rtf1}") << "";
}

void TestRtf::readerText()
{
    QFETCH(QByteArray, rtf);
    QTEST(readText(rtf), "text");
}

void TestRtf::readerFormats_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphs");

    // Shared font table prefix: f0 is Arial and is selected, and f1 is Times.
    const QByteArray arial("{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}\\f0 ");
    QTest::newRow("styles switched on and off")
        << "{\\rtf1" + arial + "a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone f\\strike g\\strike0 h}"
        << QStringList{"L: [Arial,12,]a[Arial,12,b]b[Arial,12,]c[Arial,12,i]d[Arial,12,u]e[Arial,"
                       "12,]f[Arial,12,s]g[Arial,12,]h"};
    // \fs40 is in half-points, so Times comes out at 20. Closing the group brings back Arial 12
    // with no off words.
    QTest::newRow("a group restores the format")
        << "{\\rtf1" + arial + "a{\\b\\i\\f1\\fs40 b}c}"
        << QStringList{"L: [Arial,12,]a[Times,20,bi]b[Arial,12,]c"};
    // \plain clears size and bold and returns to the \deff1 font, Times.
    QTest::newRow("\\plain returns to the default font")
        << QByteArray(
               "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Times;}}\\f0\\fs40\\b a\\plain b}")
        << QStringList{"L: [Arial,20,b]a[Times,12,]b"};
    // Entry 0 of \colortbl is the empty one before the first semicolon, so \cf0 means no colour.
    // \cf9 past the table's end also leaves it unset, which is why c and d form one run.
    QTest::newRow("colours")
        << QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\cf1 "
                      "a\\cf2 b\\cf0 c\\cf9 d}")
        << QStringList{"L: [-,12,,#ff0000]a[-,12,,#0000ff]b[-,12,]cd"};
    // \fs17 is 17 half-points, which is 8.5 points; \fs0 gives no size, so 12 applies.
    QTest::newRow("half-point sizes")
        << QByteArray("{\\rtf1\\fs17 a\\fs0 b}") << QStringList{"L: [-,8.5,]a[-,12,]b"};
    QTest::newRow("underline styles, not underline colour")
        << QByteArray("{\\rtf1 \\ulc1 a\\uldb b\\ul0 c\\ulw d\\ulnone e}")
        << QStringList{"L: [-,12,]a[-,12,u]b[-,12,]c[-,12,u]d[-,12,]e"};
    // Alignment without \pard carries on: e, after d's \par, is still justified.
    QTest::newRow("alignment of each paragraph")
        << QByteArray("{\\rtf1\\qc a\\par\\pard\\qr b\\par\\ql c\\par\\qj d\\par e}")
        << QStringList{"C: [-,12,]a", "R: [-,12,]b", "L: [-,12,]c", "J: [-,12,]d", "J: [-,12,]e"};
    // An alignment given just before \par applies to the whole paragraph it ends and carries into
    // the next.
    QTest::newRow("alignment given at the end of a paragraph")
        << QByteArray("{\\rtf1 a\\qc\\par b}") << QStringList{"C: [-,12,]a", "C: [-,12,]b"};
    QTest::newRow("\\pard resets the alignment")
        << QByteArray("{\\rtf1\\qr a\\par\\pard b}") << QStringList{"R: [-,12,]a", "L: [-,12,]b"};
    QTest::newRow("alignment ends with its group")
        << QByteArray("{\\rtf1{\\qc a\\par}b}") << QStringList{"C: [-,12,]a", "L: [-,12,]b"};
    // The \fs40 inside the group applies to the \par ending the empty paragraph, so its mark is 20
    // points while the text around stays at 12.
    QTest::newRow("an empty paragraph keeps the size of its mark")
        << QByteArray("{\\rtf1 a\\par{\\fs40\\par}b}")
        << QStringList{"L: [-,12,]a", "L: ([-,20,])", "L: [-,12,]b"};
    QTest::newRow("default font") << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Times "
                                                "New Roman;}}a}")
                                  << QStringList{"L: [Times New Roman,12,]a"};
    // f7 has no table entry, so the family stays unset, shown as -.
    QTest::newRow("unknown font number")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f7 a}") << QStringList{"L: [-,12,]a"};
    // \'hh bytes in a font name are decoded with that font's own charset.
    QTest::newRow("font name in its charset")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 a}")
        << QStringList{"L: [Ариал,12,]a"};
    QTest::newRow("escaped ';' in a font name")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0 A\\'3bB;}}\\f0 a}") << QStringList{"L: [A;B,12,]a"};
    // Entries may sit directly in \fonttbl without braces, each ended by its semicolon.
    QTest::newRow("font table without groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Arial;\\f1\\froman Times;}\\f1 a}")
        << QStringList{"L: [Times,12,]a"};
    // \panose and \falt groups inside an entry are not part of the name.
    QTest::newRow("font table with alternatives")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\froman{\\*\\panose 02020603050405020304}\\fprq2 "
                      "Times New Roman{\\*\\falt Times};}}\\f0 a}")
        << QStringList{"L: [Times New Roman,12,]a"};
}

void TestRtf::readerFormats()
{
    QFETCH(QByteArray, rtf);
    QTextDocument document;
    QVERIFY(readRtf(rtf, document).ok);
    QTEST(describe(document), "paragraphs");
}

void TestRtf::nestingBeyondTheLimit()
{
    // Depths just under and just over kRtfMaxNesting, then one far beyond. The timer bounds the
    // cost of deep nesting; only the text is compared, not whether b stayed bold.
    for (const int depth : {kRtfMaxNesting - 1, kRtfMaxNesting + 1, 200000}) {
        const QByteArray rtf =
            "{\\rtf1 a" + QByteArray(depth, '{') + "\\b b" + QByteArray(depth, '}') + "c}";
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(readText(rtf), QStringLiteral("abc"));
        QVERIFY(timer.elapsed() < 2000);
    }
    // Unclosed groups past the limit end with the input.
    QCOMPARE(readText("{\\rtf1 a" + QByteArray(100000, '{') + "b"), QStringLiteral("ab"));
}

void TestRtf::refusesWhatIsNotRtf()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("ancien texte"));
    // Empty input, plain text, a misspelt header and a header without its brace are each refused.
    // Each refusal must leave the document's old text untouched.
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("texte"), QByteArray("{\\rtx1 a}"), QByteArray("\\rtf1 a")}) {
        const RtfReadResult read = readRtf(bytes, document);
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        QCOMPARE(document.toPlainText(), QStringLiteral("ancien texte"));
    }
}

void TestRtf::readsFromADevice()
{
    QByteArray rtf("{\\rtf1 a\\par b}");
    QBuffer buffer(&rtf);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QTextDocument document;
    QVERIFY(readRtf(buffer, document).ok);
    QCOMPARE(plainLines(document), QStringLiteral("a|b"));

    // A buffer that was never opened cannot be read, and the read reports failure.
    QBuffer closed;
    QVERIFY(!readRtf(closed, document).ok);

    QByteArray written;
    QBuffer out(&written);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Writing to a device must give exactly the bytes of the in-memory overload.
    QVERIFY(writeRtf(document, out));
    QCOMPARE(written, writeRtf(document));

    QBuffer readOnly(&written);
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QString error;
    // QIODevice prints this warning when writing to a read-only buffer. ignoreMessage absorbs it,
    // and the test fails if it is not printed.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    // The error pointer is optional; when one is passed, a failed write must fill it.
    QVERIFY(!writeRtf(document, readOnly, &error));
    QVERIFY(!error.isEmpty());
}

void TestRtf::filesOfWordProcessors_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("paragraphs");

    // Each row names a file in the rtf data folder and the describe() lines it must give.
    QTest::newRow("LibreOffice Writer: card")
        << "lo-card.rtf"
        << QStringList{
               "C: [Liberation Serif,20,b,#c00000]Jean Dupont",
               "L: [Liberation Sans,12,i]Café crème[Liberation Sans,12,]\tTél. 01 23 45 67 89",
               "R: [Liberation Sans,9,u]Привет, мир[Liberation Sans,9,s] € 20",
               "J: [Liberation Sans,12,]Ceci est un paragraphe justifié, [Liberation "
               "Sans,12,bi,#0000ff]bleu[Liberation Sans,12,].",
               "L: ([Liberation Sans,12,])",
               "L: [Liberation Sans,12,]Fin.",
           };
    QTest::newRow("LibreOffice Writer: languages")
        << "lo-languages.rtf"
        << QStringList{
               "L: [DejaVu Sans,10,b]Langues étrangères :",
               "L: [DejaVu Sans,10,]Ελληνικά, Polski (zażółć), Türkçe (ğış)",
               "L: [DejaVu Sans,10,]Lietuvių (ąčū), Русский, Čeština",
               "L: [DejaVu Sans,10,]« guillemets » – tiret — œuvre… 50 €",
           };
    QTest::newRow("earlier Windows version: \\'hh escapes")
        << "old-utf8-escapes.rtf"
        << QStringList{
               "C: [Times New Roman,16,b,#ff0000]Café crème",
               "L: [Arial,10,u]Tél.[Arial,10,]\t01 23 45 67 89",
               "R: [Arial,10,i]Привет[Arial,10,] € 20 €",
               QString::fromUtf8("L: [Arial,10,s,#008000]Fin\u00A0!"),
           };
    QTest::newRow("earlier Windows version: raw bytes") << "old-utf8-raw.rtf"
                                                        << QStringList{
                                                               "L: [Arial,12,]Crème brûlée été",
                                                               "C: [Arial,12,b]Привет €",
                                                               "L: [Arial,12,]café été",
                                                           };
}

void TestRtf::filesOfWordProcessors()
{
    QFETCH(QString, file);
    const QByteArray rtf = readFile(dataPath(file));
    // An empty read means the file is missing or empty; checking here stops it from showing up as
    // a confusing comparison later.
    QVERIFY(!rtf.isEmpty());
    QTextDocument document;
    QVERIFY(readRtf(rtf, document).ok);
    QTEST(describe(document), "paragraphs");

    // What we write of it reads back the same.
    QTextDocument back;
    // The written copy is compared with what was read, not with the table, which checks the writer
    // against the reader on stored files.
    QVERIFY(readRtf(writeRtf(document), back).ok);
    QCOMPARE(describe(back), describe(document));
}

// Inputs on which the fuzz targets once failed; each must read without
// crash, hang or sanitizer report.
void TestRtf::inputsTheFuzzerFound()
{
    // The results of readRtf, writeRtf and convertBytesOnLoad are ignored; only returning at all
    // is tested for them.
    const QDir dir(dataPath(QStringLiteral("fuzz")));
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &name : names) {
        const QByteArray bytes = readFile(dir.filePath(name));
        QTextDocument document;
        readRtf(bytes, document);
        writeRtf(document);
        convertBytesOnLoad(bytes, TextFileEncoding::Unicode);
        // A text read goes back in a form that reads as the same text.
        CharEncStream stream;
        // Only inputs CharEncStream accepts are checked: its bytes() must load again and give
        // identical text.
        if (stream.loadFromBytes(bytes)) {
            CharEncStream again;
            QVERIFY2(again.loadFromBytes(stream.bytes()), qPrintable(name));
            QVERIFY2(again.text == stream.text, qPrintable(name));
        }
    }
}

void TestRtf::richTextFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("C1carte.rtf"));
    QTextDocument document;
    buildCard(document);
    const RichTextResult saved = saveRichTextFile(document, path);
    QVERIFY(saved.ok());
    QVERIFY(saved.rewrite.ansiFound && saved.rewrite.codePageFound);
    QVERIFY(readFile(path).startsWith("{\\rtf1\\utf8\\deff0{\\fonttbl"));

    QTextDocument loaded;
    // The document is marked modified first, so the check after loading shows that loading clears
    // the flag.
    loaded.setModified(true);
    QVERIFY(loadRichTextFile(loaded, path).ok());
    QCOMPARE(describe(loaded), kCard);
    QVERIFY(!loaded.isModified());

    // The extension decides, in any case.
    const QString upper = dir.filePath(QStringLiteral("C2CARTE.RTF"));
    // loaded is reused; the upper-case copy must replace its content and give the same card.
    QVERIFY(QFile::copy(path, upper));
    QVERIFY(loadRichTextFile(loaded, upper).ok());
    QCOMPARE(describe(loaded), kCard);
}

void TestRtf::richTextFileFailures()
{
    QTemporaryDir dir;
    QTextDocument document;
    document.setPlainText(QStringLiteral("avant"));

    RichTextResult result = loadRichTextFile(document, dir.filePath(QStringLiteral("absent.rtf")));
    QCOMPARE(result.status, RichTextResult::NotFound);

    // A .rtf name whose content lacks the header gives NotRtf rather than a plain-text load.
    const QString notRtf = dir.filePath(QStringLiteral("faux.rtf"));
    QFile file(notRtf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ceci n'est pas du RTF");
    file.close();
    result = loadRichTextFile(document, notRtf);
    QCOMPARE(result.status, RichTextResult::NotRtf);

    // A binary file gives NotText. The check after it shows that none of the three failed loads
    // changed the document.
    result = loadRichTextFile(document, dataPath(QStringLiteral("lo-card-binary.doc")));
    QCOMPARE(result.status, RichTextResult::NotText);
    QCOMPARE(document.toPlainText(), QStringLiteral("avant"));

    // A folder in the way: nothing is written.
    const QString blocked = dir.filePath(QStringLiteral("dossier.rtf"));
    // A directory with the target's name makes both savers fail with WriteFailed.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dossier.rtf")));
    result = saveRichTextFile(document, blocked);
    QCOMPARE(result.status, RichTextResult::WriteFailed);
    result = savePlainLines({QStringLiteral("a")}, blocked);
    QCOMPARE(result.status, RichTextResult::WriteFailed);
}

void TestRtf::plainTextFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lines");

    // Text without a mark is read here as Windows-1252, so E9 and 80 give é and €. The final CR LF
    // adds no empty line.
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9\r\n50 \x80\r\n") << "café|50 €";
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n\nfin") << "été||fin";
    // The explicit length of 10 is needed because the literal holds zero bytes, which would end it
    // as a C string.
    QTest::newRow("UTF-16 with mark") << QByteArray("\xFF\xFE"
                                                    "a\0\r\0\n\0b\0",
                                                    10)
                                      << "a|b";
    // A lone CR also ends a line.
    QTest::newRow("old Mac line ends") << QByteArray("a\rb\r") << "a|b";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestRtf::plainTextFiles()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QTextDocument document;
    QVERIFY(loadRichTextFile(document, path).ok());
    QTEST(plainLines(document), "lines");

    // Saved as lines, each ended by CR LF, in UTF-8 without mark.
    const QStringList lines = documentLines(document);
    QVERIFY(savePlainLines(lines, path).ok());
    QByteArray expected;
    for (const QString &line : lines)
        expected += line.toUtf8() + "\r\n";
    // Comparing raw bytes checks the encoding and the line ends at once.
    QCOMPARE(readFile(path), expected);
}

// QTEST_MAIN supplies main(). The moc include is needed because TestRtf, a Q_OBJECT class, is
// declared in this .cpp file.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
