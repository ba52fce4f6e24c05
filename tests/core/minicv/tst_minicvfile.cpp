/*
 * Tests the mini-CV file format end to end. composeMiniCvFile writes a MiniCvRecord as three
 * header lines followed by 36 labelled value lines. readMiniCvBytes parses bytes back into a
 * record, a list of problems and the detected encoding. readMiniCvFile and writeMiniCvFile also
 * handle the rich text zones and the photo stored beside the file. The helpers build a full sample
 * record, a file in the earlier Windows layout, edited copies of a good file, and rich text with
 * many format runs.
 */
#include "core/base/CardBounds.h"
#include "core/io/StoredPath.h"
#include "core/minicv/MiniCvFile.h"
#include "core/minicv/MiniCvLoading.h"

#include "core/minicv/MiniCvModel.h"
#include "core/platform/MessageRequest.h"
#include "core/run/RunState.h"
#include "core/text/RichTextFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {

// Splits on LF and drops a trailing CR from each piece; the text after the last break is kept as a
// final, often empty, piece, so 39 breaks give 40 pieces.
QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    for (QByteArray &line : out)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return out;
}

// A record with every field filled, used as the good file that the other tests write, edit or
// damage.
MiniCvRecord sampleRecord()
{
    MiniCvRecord r;
    r.elements = QStringLiteral("1111112201111111");
    r.civility = 2;
    r.fields = {QStringLiteral("Élodie"),
                QStringLiteral("Marchetti"),
                QStringLiteral("34"),
                QStringLiteral("française"),
                QStringLiteral("mariée"),
                QStringLiteral("01 02 03 04 05"),
                QStringLiteral("06 07 08 09 10"),
                QStringLiteral("a:b@exemple.fr"),
                QStringLiteral("3 rue des Lilas"),
                QStringLiteral("75011 Paris"),
                QStringLiteral("www.exemple.fr")};
    r.vehicle = 0;
    r.licence = QStringLiteral("01000");
    // Zone files are named from the base name "cv" and numbers 1 to 4; the first is written as
    // .\element\R1cv.rtf.
    for (int z = 0; z < 4; ++z)
        r.zoneFiles[z] = zoneRelativeName(z + 1, QStringLiteral("cv"));
    r.widthPercent = 97;
    r.heightPercent = 103;
    r.labelFont = MiniCvFont{QStringLiteral("DejaVu Sans"), 10, 0x204060, QStringLiteral("100")};
    r.fieldFont = MiniCvFont{QStringLiteral("DejaVu Serif"), 9, 0x800000, QStringLiteral("011")};
    r.photoPath = QStringLiteral(".\\element\\photo.png");
    r.backgroundColor = 0xFFCDC0;
    r.zoneTitles = {QStringLiteral("Formation"), QStringLiteral("Expérience"),
                    QStringLiteral("Langues"), QStringLiteral("Loisirs")};
    r.language = QStringLiteral("en");
    return r;
}

// A file as the earlier Windows version wrote it: Windows-1252, CR LF,
// backslashes, a "C:\" photo.
QByteArray earlierVersionFile()
{
    QString text = QStringLiteral("** Fichier paramêtre pour Vokira : mini-cv\r\n"
                                  "**Version : VOKIRA 2.0\r\n**\r\n");
    // The 36 values in order. The leading space before the zone and photo paths is part of the
    // layout, and reading drops it.
    const QStringList values = {"1111110001111111",
                                "0",
                                "Hélène",
                                "Dupré",
                                "41",
                                "belge",
                                "célibataire",
                                "0102",
                                "0607",
                                "h@d.be",
                                "rue Haute 3",
                                "Liège",
                                "",
                                "1",
                                "01100",
                                " .\\element\\R1ancien.rtf",
                                " .\\element\\R2ancien.rtf",
                                " .\\element\\R3ancien.rtf",
                                " .\\element\\R4ancien.rtf",
                                "100",
                                "100",
                                "Arial",
                                "9",
                                "0",
                                "000",
                                "Times New Roman",
                                "10",
                                "16711680",
                                "010",
                                " C:\\Documents\\photo.bmp",
                                "16764352",
                                "Études",
                                "Expérience",
                                "Langues",
                                "Loisirs",
                                "fr"};
    // Labels come from miniCvLabel; toAnsi then gives the single-byte Windows encoding, with one
    // byte per accented letter.
    for (int n = 0; n < 36; ++n)
        text += miniCvLabel(n) + values[n] + QStringLiteral("\r\n");
    return toAnsi(text);
}

QByteArray replaceValue(QByteArray bytes, int value, const QByteArray &newValue)
{
    QList<QByteArray> ls = bytes.split('\n');
    QByteArray &line = ls[3 + value];
    // Only the text up to the first colon is kept, so any colon inside the old value goes with it.
    line = line.left(line.indexOf(':') + 1) + newValue + "\r";
    return ls.join('\n');
}

// Creates missing parent folders first; returns true only when every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture the photo reader decodes.
QByteArray tinyPng()
{
    QImage picture(4, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A zone file in the form the program itself writes, through richTextFileBytes.
QByteArray rtfOf(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    return richTextFileBytes(document);
}

// One letter a run, bold and not bold in turn, `runsPerLine` runs to a
// paragraph.
QByteArray manyFormatsRtf(int lines, int runsPerLine)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil DejaVu Sans;}}\n\\pard\\f0\\fs18 ";
    for (int k = 0; k < lines * runsPerLine; ++k) {
        // A paragraph break comes before every runsPerLine-th run except the first.
        if (k > 0 && k % runsPerLine == 0)
            rtf += "\\par\n";
        rtf += k % 2 == 0 ? "\\b " : "\\b0 ";
        // The letters cycle through a to z, one per run.
        rtf += char('a' + k % 26);
    }
    return rtf + "\\par\n}";
}

// The runs manyFormatsRtf writes, as runsOf gives them.
QStringList manyFormatsRuns(int lines, int runsPerLine)
{
    // Follows the same loop as manyFormatsRtf, giving "Ba", "rb", "Bc", and so on, with "¶" where
    // a \par was written.
    QStringList runs;
    for (int k = 0; k < lines * runsPerLine; ++k) {
        if (k > 0 && k % runsPerLine == 0)
            runs << QStringLiteral("¶");
        runs << (k % 2 == 0 ? QStringLiteral("B") : QStringLiteral("r")) + QChar(u'a' + k % 26);
    }
    return runs;
}

// Each run of one format as "B" (bold) or "r" and its letters, "¶" between
// paragraphs.
QStringList runsOf(const QTextDocument &document)
{
    QStringList runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            runs << QStringLiteral("¶");
        // A default format to start; the it != block.begin() test keeps a block's first fragment
        // from being merged with it.
        QTextCharFormat previous;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment with the same format as the one before is added to that run, so a run
            // split into several fragments still counts as one.
            if (it != block.begin() && fragment.charFormat() == previous) {
                runs.last() += fragment.text();
                continue;
            }
            previous = fragment.charFormat();
            // Only weight is looked at: anything above normal counts as bold.
            runs << (previous.fontWeight() > QFont::Normal ? QStringLiteral("B")
                                                           : QStringLiteral("r")) +
                        fragment.text();
        }
    }
    return runs;
}

} // namespace

class TestMiniCvFile : public QObject
{
    Q_OBJECT

private slots:
    void writesTheLayout();
    void roundTrips_data();
    void roundTrips();
    void readsValues();
    void readsTheEarlierVersion();
    void damagedValues_data();
    void damagedValues();
    void survivesAnyBytes_data();
    void survivesAnyBytes();
    void findsStoredFiles();
    void reportModes_data();
    void reportModes();
    void writesZonesWithTheFile();
    void zonesOfManyFormats_data();
    void zonesOfManyFormats();
};

void TestMiniCvFile::writesTheLayout()
{
    const QByteArray bytes = composeMiniCvFile(sampleRecord());
    // The UTF-8 byte order mark, then the three header lines.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF** Fichier param\xC3\xAAtre pour Vokira : mini-cv\r\n"
                             "**Version : VOKIRA 2.0\r\n**\r\n"));
    QVERIFY(bytes.endsWith("35 - langue :en\r\n"));
    // 3 header lines plus 36 value lines, each ending in CR LF; equal LF and CR LF counts show
    // that no bare LF appears.
    QCOMPARE(bytes.count("\r\n"), 39);
    QCOMPARE(bytes.count('\n'), 39);
    // mid(3) skips the three bytes of the mark, so ls[3] is the line of value 0.
    const QList<QByteArray> ls = lines(bytes.mid(3));
    QCOMPARE(ls[3], QByteArray("0 - champs actifs :1111112201111111"));
    QCOMPARE(ls[4], QByteArray("1 - civilit\xC3\xA9 :2"));
    QCOMPARE(ls[17], QByteArray("14 - permis de conduire :01000"));
    QCOMPARE(ls[18], QByteArray("15 - Zone de texte 1 : .\\element\\R1cv.rtf"));
    QCOMPARE(ls[24], QByteArray("21 - nom police formulaire  :DejaVu Sans"));
    // Colours are written in decimal: 0x204060 is 2113632.
    QCOMPARE(ls[26], QByteArray("23 - couleur police formulaire  :2113632"));
    QCOMPARE(ls[31], QByteArray("28 - style police zones texte  :011"));
    QCOMPARE(ls[32], QByteArray("29 - photo identit\xC3\xA9 : .\\element\\photo.png"));
    // 0xFFCDC0 in decimal is 16764352.
    QCOMPARE(ls[33], QByteArray("30 - couleur de fond :16764352"));

    // A line break in a value would shift every value after it.
    MiniCvRecord broken = sampleRecord();
    // Value 10 (fields[8]) with a CR LF and a tab inside it.
    broken.fields[8] = QStringLiteral("3 rue\r\ndes\tLilas");
    const QList<QByteArray> written = lines(composeMiniCvFile(broken));
    // Still 39 breaks, hence 40 pieces: the value's own line break did not add a line.
    QCOMPARE(written.size(), 40);
    // CR, LF and tab each became one space, so "rue\r\ndes\t" reads "rue  des ".
    QCOMPARE(written[13], QByteArray("10 - adresse 1 :3 rue  des Lilas"));
}

void TestMiniCvFile::roundTrips_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("utf-8 with mark")
        << int(DetectedEncoding::Utf8) << true << QByteArray("\xEF\xBB\xBF**");
    QTest::newRow("utf-8 without mark") << int(DetectedEncoding::Utf8) << false << QByteArray("**");
    // In the UTF-16 and UTF-32 rows the mark is always written, followed by the first "*" in that
    // byte order.
    QTest::newRow("utf-16le") << int(DetectedEncoding::Utf16LE) << true
                              << QByteArray("\xFF\xFE*\0*\0", 6);
    QTest::newRow("utf-16be") << int(DetectedEncoding::Utf16BE) << true
                              << QByteArray("\xFE\xFF\0*\0*", 6);
    QTest::newRow("utf-32le") << int(DetectedEncoding::Utf32LE) << true
                              << QByteArray("\xFF\xFE\0\0*\0\0\0", 8);
}

void TestMiniCvFile::roundTrips()
{
    QFETCH(int, encoding);
    QFETCH(bool, mark);
    QFETCH(QByteArray, start);
    const MiniCvRecord record = sampleRecord();
    const QByteArray first = composeMiniCvFile(record, DetectedEncoding(encoding), mark);
    QVERIFY(first.startsWith(start));
    const MiniCvReading reading = readMiniCvBytes(first);
    QVERIFY(reading.isMiniCv);
    QCOMPARE(reading.problems, QList<MiniCvProblem>());
    // The whole record compares equal, every field included.
    QVERIFY(reading.record == record);
    QCOMPARE(int(reading.encoding), encoding);
    QCOMPARE(reading.hasMark, mark);
    // Writing back with the detected encoding and mark gives identical bytes, so the reading
    // neither loses nor alters anything.
    QCOMPARE(composeMiniCvFile(reading.record, reading.encoding, reading.hasMark), first);

    // A new record reads back as itself too.
    const MiniCvRecord fresh;
    QVERIFY(readMiniCvBytes(composeMiniCvFile(fresh)).record == fresh);
}

void TestMiniCvFile::readsValues()
{
    QByteArray bytes = composeMiniCvFile(sampleRecord());
    // Extra header lines, a colon inside a value, none checked, a licence.
    bytes = replaceValue(bytes, 1, "-1");
    // Value 9 lands in fields[7]; the colon inside it must stay part of the value.
    bytes = replaceValue(bytes, 9, "a:b");
    bytes = replaceValue(bytes, 14, "10100");
    // Value 13, the vehicle: 7 is read as -1.
    bytes = replaceValue(bytes, 13, "7");
    // Background colour 0 is read as 0, and the background then does not apply.
    bytes = replaceValue(bytes, 30, "0");
    // A language given as a word is read as its code: deutsch becomes de.
    bytes = replaceValue(bytes, 35, "deutsch");
    // Inserted at byte 3, just after the mark, so the file opens with this extra ** line; it is
    // still read as a mini-CV with no problem.
    bytes.insert(3, "** une ligne de plus\r\n");
    const MiniCvReading reading = readMiniCvBytes(bytes);
    QVERIFY(reading.isMiniCv);
    QCOMPARE(reading.problems, QList<MiniCvProblem>());
    const MiniCvRecord &r = reading.record;
    QCOMPARE(r.civility, -1);
    QCOMPARE(r.fields[7], QStringLiteral("a:b"));
    QCOMPARE(r.licence, QStringLiteral("10100"));
    QCOMPARE(r.vehicle, -1);
    QCOMPARE(r.backgroundColor, 0);
    QVERIFY(!r.backgroundApplies());
    QCOMPARE(r.language, QStringLiteral("de"));
    // elements[7] keeps the sample's '2' from 1111112201111111.
    QCOMPARE(r.elements[7], QChar(u'2'));
}

void TestMiniCvFile::readsTheEarlierVersion()
{
    const MiniCvReading reading = readMiniCvBytes(earlierVersionFile());
    QVERIFY(reading.isMiniCv);
    QCOMPARE(reading.problems, QList<MiniCvProblem>());
    QCOMPARE(reading.encoding, DetectedEncoding::Ansi);
    const MiniCvRecord &r = reading.record;
    QCOMPARE(r.fields[0], QStringLiteral("Hélène"));
    QCOMPARE(r.fields[9], QStringLiteral("Liège"));
    QCOMPARE(r.zoneFiles[0], QStringLiteral(".\\element\\R1ancien.rtf"));
    QCOMPARE(r.photoPath, QStringLiteral("C:\\Documents\\photo.bmp"));
    QCOMPARE(r.fieldFont.color, Colour(16711680));
    QCOMPARE(r.zoneTitles[0], QStringLiteral("Études"));
    QCOMPARE(r.licence, QStringLiteral("01100"));
    // Written back as UTF-8 without mark, with the labels as it writes them.
    const QByteArray again = composeMiniCvFile(r, reading.encoding, reading.hasMark);
    QVERIFY(again.startsWith("** Fichier param\xC3\xAAtre"));
    // The letters come out in UTF-8, and the space before the zone and photo values is written
    // back.
    QVERIFY(again.contains("\r\n2 - pr\xC3\xA9nom :H\xC3\xA9l\xC3\xA8ne\r\n"));
    QVERIFY(again.contains("\r\n15 - Zone de texte 1 : .\\element\\R1ancien.rtf\r\n"));
    QVERIFY(again.contains("\r\n29 - photo identit\xC3\xA9 : C:\\Documents\\photo.bmp\r\n"));
}

void TestMiniCvFile::damagedValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("messages"); // catalogue number, value
    QTest::addColumn<QString>("check");
    const QByteArray good = composeMiniCvFile(sampleRecord());
    // The short mask is not padded: the check expects 1111111001111111, not 1111 extended.
    QTest::newRow("short mask") << replaceValue(good, 0, "1111") << QList<int>{107, 0}
                                << QStringLiteral("elements=1111111001111111");
    // A single bad character is mended: the x at index 2 becomes 1 and the rest of the mask is
    // kept.
    QTest::newRow("bad mask character")
        << replaceValue(good, 0, "11x1112201111111") << QList<int>{107, 0}
        << QStringLiteral("elements=1111112201111111");
    // The file cut just before value 21's line is reported as 106 with value 21, and the label
    // font falls back to arial.
    QByteArray early = good;
    early.truncate(good.indexOf("21 - nom"));
    QTest::newRow("ends at value 20")
        << early << QList<int>{106, 21} << QStringLiteral("labelFont=arial");
    // Value 23, the label colour: a word there gives 0.
    QTest::newRow("colour not a number")
        << replaceValue(good, 23, "rouge") << QList<int>{106, 23} << QStringLiteral("labelColor=0");
    // Without a colon the line carries no value, so value 3, the last name in fields[1], comes
    // back empty.
    QTest::newRow("line without colon")
        << QByteArray(good).replace("3 - nom :Marchetti", "3 - nom Marchetti") << QList<int>{106, 3}
        << QStringLiteral("lastName=");
    QTest::newRow("civility not a number")
        << replaceValue(good, 1, "Mr") << QList<int>{108, 1} << QStringLiteral("civility=-1");
    // A one-character licence is padded with zeros to five: 1 becomes 10000.
    QTest::newRow("short licence")
        << replaceValue(good, 14, "1") << QList<int>{108, 14} << QStringLiteral("licence=10000");
    // The style is padded the same way, to three characters: 1 becomes 100.
    QTest::newRow("short style") << replaceValue(good, 24, "1") << QList<int>{106, 24}
                                 << QStringLiteral("labelStyle=100");
    // Width 0 is replaced by 100 without any problem being reported.
    QTest::newRow("width zero") << replaceValue(good, 19, "0") << QList<int>{}
                                << QStringLiteral("width=100");
    QTest::newRow("height not a number")
        << replaceValue(good, 20, "grand") << QList<int>{106, 20} << QStringLiteral("height=100");
    // "it" is not accepted, and the language falls back to fr.
    QTest::newRow("language refused")
        << replaceValue(good, 35, "it") << QList<int>{171, 35} << QStringLiteral("language=fr");
}

void TestMiniCvFile::damagedValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, messages);
    QFETCH(QString, check);
    const MiniCvReading reading = readMiniCvBytes(bytes);
    QVERIFY(reading.isMiniCv);
    QList<int> got;
    for (const MiniCvProblem &p : reading.problems)
        got << int(p.id) << p.value;
    QCOMPARE(got, messages);
    const MiniCvRecord &r = reading.record;
    // The check column is "key=value", split at the first =.
    const QString key = check.section(u'=', 0, 0);
    const QString expected = check.section(u'=', 1);
    // Each key a row may name, mapped to its record field as text; an unknown key fails the
    // QVERIFY below.
    const QMap<QString, QString> seen{
        {"elements", r.elements},
        {"labelFont", r.labelFont.name},
        {"labelColor", QString::number(r.labelFont.color)},
        {"lastName", r.fields[1]},
        {"civility", QString::number(r.civility)},
        {"licence", r.licence},
        {"labelStyle", r.labelFont.style},
        {"width", QString::number(r.widthPercent)},
        {"height", QString::number(r.heightPercent)},
        {"language", r.language},
    };
    QVERIFY(seen.contains(key));
    QCOMPARE(seen.value(key), expected);
}

void TestMiniCvFile::survivesAnyBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("miniCv");
    const QByteArray header = "** Fichier param\xC3\xAAtre pour Vokira : mini-cv\r\n";
    QTest::newRow("nothing") << QByteArray() << false;
    // The header of another kind of file is not a mini-CV.
    QTest::newRow("card header") << QByteArray("** Fichier param\xC3\xAAtre pour Vokira : carte\r\n"
                                               "**\r\n1 - texte 1 : x\r\n")
                                 << false;
    QTest::newRow("plain text") << QByteArray("bonjour\r\n") << false;
    QTest::newRow("binary") << QByteArray("\0\1\2\3\0\0\xFF", 7) << false;
    // The header alone is a mini-CV; every value then has to come from defaults.
    QTest::newRow("header only") << header << true;
    QTest::newRow("colons only") << header + QByteArray(":\r\n").repeated(40) << true;
    // Bare CRs with no LF anywhere after the header.
    QTest::newRow("lone CRs") << header + QByteArray("0 - champs actifs :1\r1 - x :\r\r") << true;
    // 100000 mask characters with no line end.
    QTest::newRow("long line") << header + "0 - champs actifs :" + QByteArray(100000, '2') << true;
    // Numbers far past any integer range must still leave every field inside the bounds checked
    // below.
    QTest::newRow("huge numbers") << header +
                                         QByteArray("1:99999999999999999999999\r\n").repeated(36)
                                  << true;
}

void TestMiniCvFile::survivesAnyBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, miniCv);
    const MiniCvReading reading = readMiniCvBytes(bytes);
    QCOMPARE(reading.isMiniCv, miniCv);
    const MiniCvRecord &r = reading.record;
    // Whatever the bytes, the record keeps its shape: a full-length mask, a five-character
    // licence, a three-character style, and civility and width in range.
    QCOMPARE(r.elements.size(), kMiniCvElements);
    QCOMPARE(r.licence.size(), 5);
    QCOMPARE(r.labelFont.style.size(), 3);
    QVERIFY(r.civility >= -1 && r.civility <= 2);
    QVERIFY(r.widthPercent >= kMinPrintPercent && r.widthPercent <= kMaxPrintPercent);
    // Fewer than 39 line feeds means value lines are missing, and a mini-CV must then report a
    // problem.
    if (miniCv && bytes.count('\n') < 39)
        QVERIFY(!reading.problems.isEmpty());
}

void TestMiniCvFile::findsStoredFiles()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(writeFile(root + "/element/R1cv.rtf", "x"));
    QVERIFY(writeFile(root + "/photo.png", "x"));
    QVERIFY(writeFile(root + "/element/Portrait.BMP", "x"));
    // Backslash and slash spellings of the same relative path both resolve.
    QCOMPARE(findStoredFile(".\\element\\R1cv.rtf", root), root + "/element/R1cv.rtf");
    QCOMPARE(findStoredFile("./element/R1cv.rtf", root), root + "/element/R1cv.rtf");
    // Moved beside the mini-CV, or stored by the Windows version.
    QCOMPARE(findStoredFile(".\\autre\\R1cv.rtf", root), root + "/element/R1cv.rtf");
    // A Windows absolute path is searched for by its file name, here found beside the mini-CV.
    QCOMPARE(findStoredFile("C:\\Mes images\\photo.png", root), root + "/photo.png");
    // The name is also searched for in element, regardless of case: portrait.bmp finds
    // Portrait.BMP.
    QCOMPARE(findStoredFile("C:\\x\\portrait.bmp", root), root + "/element/Portrait.BMP");
    // Empty when the name is found in neither place.
    QCOMPARE(findStoredFile("C:\\x\\absent.bmp", root), QString());
    // Each name of the stored place matched without regard to case.
    QVERIFY(writeFile(root + "/Mes photos/Visage.png", "x"));
    QCOMPARE(findStoredFile(".\\ELEMENT\\r1CV.RTF", root), root + "/element/R1cv.rtf");
    QCOMPARE(findStoredFile(".\\MES PHOTOS\\visage.PNG", root), root + "/Mes photos/Visage.png");
    // The folder matches but no file in it does.
    QCOMPARE(findStoredFile(".\\MES PHOTOS\\absent.png", root), QString());
    // An empty stored name finds nothing.
    QCOMPARE(findStoredFile("", root), QString());
}

void TestMiniCvFile::reportModes_data()
{
    QTest::addColumn<QByteArray>("change"); // what is done to the good CV
    // Cast to MiniCvReportMode; in these rows 0 asks about each problem, 1 stops after the first,
    // and 2 is Silent.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<MessageButton>>("answers");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QStringList>("shown");

    const auto ok = MessageButton::Ok;
    const auto abort = MessageButton::Abort;
    using Answers = QList<MessageButton>;
    // Expected messages are compared as prefixes of the texts shown.
    const QString zone3 = QStringLiteral("Fichier riche texte :3 absent ou non défini");
    const QString photo = QStringLiteral("Fichier photo identité absent ou non défini");
    QTest::newRow("good") << QByteArray() << 0 << Answers{} << true << QStringList{};
    QTest::newRow("missing zone, OK")
        << QByteArray("zone") << 0 << Answers{ok} << true << QStringList{zone3};
    QTest::newRow("missing zone, Abort")
        << QByteArray("zone") << 0 << Answers{abort} << false << QStringList{zone3};
    QTest::newRow("missing zone and photo, OK twice")
        << QByteArray("zone photo") << 0 << Answers{ok, ok} << true << QStringList{zone3, photo};
    QTest::newRow("missing zone, stop at first")
        << QByteArray("zone photo") << 1 << Answers{ok} << false << QStringList{zone3};
    // Silent with a missing zone: nothing is asked and no CV is loaded.
    QTest::newRow("missing zone, silent")
        << QByteArray("zone") << 2 << Answers{} << false << QStringList{};
    // An unknown language alone does not stop a silent read.
    QTest::newRow("language, silent goes on")
        << QByteArray("language") << 2 << Answers{} << true << QStringList{};
    // A card header in place of mini-cv ends the read even when answered OK.
    QTest::newRow("wrong header stops whatever the answer")
        << QByteArray("header") << 0 << Answers{ok} << false
        << QStringList{QStringLiteral("Vokira : anomalie fichier")};
}

void TestMiniCvFile::reportModes()
{
    QFETCH(QByteArray, change);
    QFETCH(int, mode);
    QFETCH(QList<MessageButton>, answers);
    QFETCH(bool, applied);
    QFETCH(QStringList, shown);

    // Kept alive through the read; the French texts expected above depend on it.
    RunState run;

    QTemporaryDir dir;
    const QString root = dir.path();
    MiniCvRecord record = sampleRecord();
    // All four zone files are written, except zone 3 when the row removes it.
    for (int z = 1; z <= 4; ++z)
        if (!(change.contains("zone") && z == 3))
            QVERIFY(writeFile(zoneAbsoluteName(z, root, "cv"),
                              rtfOf(QStringLiteral("zone %1").arg(z))));
    if (!change.contains("photo"))
        QVERIFY(writeFile(root + "/element/photo.png", tinyPng()));
    if (change.contains("language"))
        record.language = QStringLiteral("xx");
    QByteArray bytes = composeMiniCvFile(record);
    // Swaps "mini-cv" in the header for "carte", making it a card's header.
    if (change.contains("header"))
        bytes.replace("mini-cv", "carte");
    QVERIFY(writeFile(root + "/cv.vk4", bytes));

    // Each problem asked as the editor asks it, the test's answers given back
    // in turn (OK once they run out).
    QStringList texts;
    const MiniCvFileRead read =
        readMiniCvFile(root + "/cv.vk4", MiniCvReportMode(mode), [&](const MiniCvReadProblem &p) {
            texts << p.text;
            return answers.isEmpty() ? MessageButton::Ok : answers.takeFirst();
        });
    const std::optional<LoadedMiniCv> &loaded = read.loaded;
    // A CV is loaded exactly when the row expects it applied.
    QCOMPARE(loaded.has_value(), applied);
    QCOMPARE(texts.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(texts[i].startsWith(shown[i]), qPrintable(texts[i]));
    // The read gives back what it met, told or not: a silent read too.
    QStringList met;
    for (const MiniCvReadProblem &p : read.problems)
        met << p.text;
    // Outside silent mode the problems gathered equal the texts asked, in order; in silent mode
    // problems are still gathered, exactly when the row changed something.
    if (mode != int(MiniCvReportMode::Silent))
        QCOMPARE(met, texts);
    else
        QCOMPARE(met.isEmpty(), change.isEmpty());
    if (loaded) {
        // Each missing file switches its element off through uncheck.
        QCOMPARE(loaded->uncheck[ElementZone3], change.contains("zone"));
        QCOMPARE(loaded->uncheck[ElementPhoto], change.contains("photo"));
        QCOMPARE(loaded->zones[0]->toPlainText(), QStringLiteral("zone 1"));
        // No document is kept for the missing zone.
        QCOMPARE(loaded->zones[2] == nullptr, change.contains("zone"));
    }
}

void TestMiniCvFile::writesZonesWithTheFile()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    MiniCvRecord record = sampleRecord();
    QTextDocument zone;
    zone.setPlainText(QStringLiteral("Maîtrise de droit"));
    // Only zone 1 has a document, yet every zone still gets a file, as R4nouveau.rtf shows below.
    const std::array<const QTextDocument *, 4> zones{&zone, nullptr, nullptr, nullptr};
    // No "element" folder yet: made.
    const MiniCvWrite written =
        writeMiniCvFile(record, zones, root + "/nouveau.vk4", DetectedEncoding::Utf8, true);
    QVERIFY2(written.written, qPrintable(written.error));
    // Writing renames the record's zone files in place after the new file's base name.
    QCOMPARE(record.zoneFiles[0], QStringLiteral(".\\element\\R1nouveau.rtf"));
    QVERIFY(QFileInfo::exists(root + "/element/R4nouveau.rtf"));
    QTextDocument back;
    QVERIFY(loadRichTextFile(back, root + "/element/R1nouveau.rtf").ok());
    QCOMPARE(back.toPlainText(), QStringLiteral("Maîtrise de droit"));

    // Where the folder cannot be made, nothing is written and it is told.
    QVERIFY(writeFile(root + "/plein/element", "not a folder"));
    const MiniCvWrite refused =
        writeMiniCvFile(record, zones, root + "/plein/cv.vk4", DetectedEncoding::Utf8, true);
    QVERIFY(!refused.written);
    QVERIFY(!refused.error.isEmpty());
    // When a zone folder fails, not even the .vk4 file is written.
    QVERIFY(!QFileInfo::exists(root + "/plein/cv.vk4"));
}

void TestMiniCvFile::zonesOfManyFormats_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("runsPerLine");
    QTest::addColumn<bool>("read");

    const int most = cardBounds::kMaxFrameParagraphRuns;
    QTest::newRow("one line at the bound") << 1 << most << true;
    // 20 lines each at the bound: the bound applies per paragraph, not to the whole zone.
    QTest::newRow("lines at the bound, more runs in all") << 20 << most << true;
    // One run more than the bound in a single line is refused.
    QTest::newRow("one line past the bound") << 1 << most + 1 << false;
    QTest::newRow("60 000 runs in one line") << 1 << 60000 << false;
}

// A line of more formats than the bound would take the editor minutes to lay
// out: its zone is told and left unread, the rest of the CV read. Up to the
// bound, every run keeps its format through a save and a read.
void TestMiniCvFile::zonesOfManyFormats()
{
    QFETCH(int, lines);
    QFETCH(int, runsPerLine);
    QFETCH(bool, read);

    // The messages told come from the run's language.
    RunState run;
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(writeFile(zoneAbsoluteName(1, root, "cv"), manyFormatsRtf(lines, runsPerLine)));
    for (int z = 2; z <= 4; ++z)
        QVERIFY(
            writeFile(zoneAbsoluteName(z, root, "cv"), rtfOf(QStringLiteral("zone %1").arg(z))));
    QVERIFY(writeFile(root + "/element/photo.png", tinyPng()));
    QVERIFY(writeFile(root + "/cv.vk4", composeMiniCvFile(sampleRecord())));

    const MiniCvFileRead first = readMiniCvFile(root + "/cv.vk4", MiniCvReportMode::Interactive);
    QVERIFY(first.loaded);
    QList<int> told;
    for (const MiniCvReadProblem &problem : first.problems)
        told << int(problem.id);
    // One MiniCvTextFilesAnomaly problem for the refused zone, none otherwise.
    QCOMPARE(told, read ? QList<int>{} : QList<int>{int(Msg::MiniCvTextFilesAnomaly)});
    const LoadedMiniCv &loaded = *first.loaded;
    // zoneUnread marks the zone left out, while the other zones still load.
    QCOMPARE(loaded.zoneUnread[0], !read);
    QCOMPARE(loaded.zones[1]->toPlainText(), QStringLiteral("zone 2"));
    if (!read) {
        QVERIFY(!loaded.zones[0]);
        // A zone that was not read has nothing more to compare.
        return;
    }
    const QStringList runs = manyFormatsRuns(lines, runsPerLine);
    // On the first read every run kept its boldness and its letters.
    QCOMPARE(runsOf(*loaded.zones[0]), runs);

    MiniCvRecord record = loaded.record;
    // The write only borrows the zone documents, which loaded keeps owning.
    std::array<const QTextDocument *, kMiniCvZones> zones{};
    for (int z = 0; z < kMiniCvZones; ++z)
        zones[z] = loaded.zones[z].get();
    const QString copy = root + "/copie.vk4";
    const MiniCvWrite written = writeMiniCvFile(record, zones, copy, DetectedEncoding::Utf8, true);
    QVERIFY2(written.written, qPrintable(written.error));
    const MiniCvFileRead second = readMiniCvFile(copy, MiniCvReportMode::Interactive);
    QVERIFY(second.loaded);
    QVERIFY(second.problems.isEmpty());
    // After a save and a second read the runs are unchanged, so writing neither merges nor splits
    // formats.
    QCOMPARE(runsOf(*second.loaded->zones[0]), runs);
}

QTEST_GUILESS_MAIN(TestMiniCvFile)
#include "tst_minicvfile.moc"
