/*
 * Tests the card parameter file's text format. composeCardFile writes a fixed layout of numbered
 * lines after three header lines, and readCardFileValues parses bytes into CardFileValues. While
 * parsing it calls back once for a file with fewer lines than the layout and once for each line it
 * cannot take, and that callback's answer decides whether the read goes on. applyCardValues then
 * moves the values onto a CardModel, scaling sizes by the stored screen resolution, and
 * checkCardBounds asks about values out of range. The helpers below tally those callbacks so each
 * test can count them, and the last test replays every stored fuzzer input through
 * cardLoadCheck::loadWholeCard.
 */
#include "CardLoad.h"
#include "core/card/CardFile.h"

#include "core/base/Rounding.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Everything one call of readCardFileValues produced, together with a tally of the two callbacks
// it was given.
struct Reading
{
    CardFileReading result;
    CardFileValues values;
    // Times the read reported a file with fewer lines than the current layout; oldFileOfFiftyLines
    // expects exactly one.
    int oldVersionNotices = 0;
    // Numbers of the lines the read asked about, in the order it asked; damagedFiles checks their
    // count, abortStopsTheRead the whole list.
    QList<int> askedLines;
};

// Runs one read and records both callbacks. answerOk is what every question returns, so passing
// false lets a test see the read stop at its first question.
Reading readBytes(const QByteArray &bytes, bool answerOk = true)
{
    Reading r;
    r.result = readCardFileValues(
        bytes, r.values, [&] { ++r.oldVersionNotices; },
        [&](int line) {
            r.askedLines << line;
            return answerOk;
        });
    return r;
}

QByteArray defaultCardBytes(CardModel &card)
{
    CardFileFrames frames;
    frames.companions = {companionRelativeName(0, QStringLiteral("carte")),
                         companionRelativeName(1, QStringLiteral("carte"))};
    return composeCardFile(card, frames);
}

// Splits on LF and drops one trailing CR from each piece, so CR LF text and LF-only text both give
// bare lines. A file ending in CR LF leaves one empty last element.
QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    for (QByteArray &line : out)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return out;
}

} // namespace

class TestCardFile : public QObject
{
    Q_OBJECT

private slots:
    void writesTheLayout();
    void roundTripGivesIdenticalBytes();
    void fontsAndColours();
    void headerFontFromTheFirstLine();
    void scalingBetweenScreens_data();
    void scalingBetweenScreens();
    void headerLines_data();
    void headerLines();
    void lineEnds_data();
    void lineEnds();
    void oldFileOfFiftyLines();
    void damagedFiles_data();
    void damagedFiles();
    void abortStopsTheRead();
    void alignmentCodes_data();
    void alignmentCodes();
    void windows1252Paths();
    void storedPaths();
    void longLinesAreWrittenWhole();
    void bounds_data();
    void bounds();
    void fuzzFindings_data();
    void fuzzFindings();
};

// Checks the written text line by line against the fixed layout of a default card at 96 dpi.
void TestCardFile::writesTheLayout()
{
    CardModel card;
    card.setDefaults(96);
    const QList<QByteArray> l = lines(defaultCardBytes(card));
    QCOMPARE(l[0], QByteArray("** Fichier paramêtre pour Vokira : carte"));
    QCOMPARE(l[1], QByteArray("**Version : VOKIRA 2.0"));
    QCOMPARE(l[2], QByteArray("**"));
    QCOMPARE(l[3], QByteArray("1 - texte 1 : .\\element\\C1carte.rtf"));
    QCOMPARE(l[4], QByteArray("2 - texte 2 : .\\element\\C2carte.rtf"));
    // Never turned: written as portrait.
    QCOMPARE(l[5], QByteArray("3 - orientation :portrait"));
    QCOMPARE(l[2 + 8], QByteArray("8 - nom police corps cadre 1 :"));
    QCOMPARE(l[2 + 15], QByteArray("15 - largeur carte :190"));
    QCOMPARE(l[2 + 18], QByteArray("18 - couleur carte :$00F0C0CD"));
    QCOMPARE(l[2 + 30], QByteArray("30 - couleur cadre 1 :$00FFCDC0"));
    QCOMPARE(l[2 + 36], QByteArray("36 - valeur d'écartement :8"));
    QCOMPARE(card.gap, qint16(8)); // the model keeps the 8 too
    QCOMPARE(l[2 + 43], QByteArray("43 - taille police corps cadre 1 :0"));
    QCOMPARE(l[2 + 49], QByteArray("49 - résolution système :96"));
    QCOMPARE(l[2 + 51], QByteArray("51 - réservé :"));
    QCOMPARE(l.size(), 55); // 54 lines and the empty rest after the last CR LF
    QVERIFY(defaultCardBytes(card).endsWith("\r\n"));
    // Every LF in the file belongs to a CR LF pair; a bare LF anywhere would make the two counts
    // differ.
    QCOMPARE(defaultCardBytes(card).count('\n'), defaultCardBytes(card).count("\r\n"));
}

// Writes a card whose values are away from the defaults, reads it and applies it to a fresh card,
// then writes again. The second bytes must equal the first.
void TestCardFile::roundTripGivesIdenticalBytes()
{
    CardModel card;
    card.setDefaults(96);
    card.setCardSize(207, 321);
    card.setBackgroundColor(0x00336699);
    card.setFrameGeometry(0, QRect(10, 20, 150, 60));
    card.setFrameGeometry(1, QRect(-3, 200, 213, 100));
    card.setFrameColor(1, 0x123456);
    card.setFrameTransparent(0, true);
    card.setOrientation(Orientation::Horizontal);
    card.patternFile = QStringLiteral("C:\\Mes cartes\\motif été.bmp");
    card.iconFile = QStringLiteral("/home/anne/logo.ico");
    card.setIconGeometry({5, 6, 40, 30});
    card.gap = 12;
    card.frames[1].bodyFont = {QStringLiteral("Liberation Serif"), 11,
                               unsigned(FontStyle::Bold) | unsigned(FontStyle::StrikeOut),
                               0x800080};
    const QByteArray first = defaultCardBytes(card);

    const Reading r = readBytes(first);
    QVERIFY(r.result.read);
    // A file written by composeCardFile raises no question.
    QVERIFY(r.askedLines.isEmpty());
    CardModel again;
    again.setDefaults(96);
    const LoadedCard loaded = applyCardValues(again, r.values);
    // Frame transparency comes back as a code in LoadedCard. The test puts it on frame 0 itself
    // before writing again.
    QCOMPARE(loaded.transparencyCode, 1);
    again.frames[0].transparent = true;
    QCOMPARE(defaultCardBytes(again), first);
    QCOMPARE(again.patternFile, card.patternFile);
    QCOMPARE(again.frames[1].bodyFont, card.frames[1].bodyFont);
    // One colour line fills both the chosen and the base colour of frames[1].
    QCOMPARE(again.frames[1].chosenColor, Colour(0x123456));
    QCOMPARE(again.frames[1].baseColor, Colour(0x123456));
    // The icon's home position is the left and top given to setIconGeometry, here 5 and 6.
    QCOMPARE(again.iconHomeLeft, 5);
    QCOMPARE(again.iconHomeTop, 6);
    QCOMPARE(again.initialWidth, 207);
}

// Covers colours outside what a line holds, font style bits the file does not carry, and how both
// read back.
void TestCardFile::fontsAndColours()
{
    CardModel card;
    card.setDefaults(96);
    card.setBackgroundColor(0);       // black: written as nothing
    card.setFrameColor(0, 0x1000000); // beyond what the file holds
    card.frames[0].headerFont = {QStringLiteral("Liberation Sans"), 14,
                                 unsigned(FontStyle::Bold) | unsigned(FontStyle::Italic) |
                                     unsigned(FontStyle::Underline),
                                 0xFF};
    const QList<QByteArray> l = lines(defaultCardBytes(card));
    // Both black and a value above 0xFFFFFF are written as a bare $ with no digits.
    QCOMPARE(l[2 + 18], QByteArray("18 - couleur carte :$"));
    QCOMPARE(l[2 + 30], QByteArray("30 - couleur cadre 1 :$"));
    QCOMPARE(l[2 + 6], QByteArray("6 - nom police en-tête cadre 1 :Liberation Sans"));
    QCOMPARE(l[2 + 37], QByteArray("37 - taille police en-tête cadre 1 :14"));
    QCOMPARE(l[2 + 38], QByteArray("38 - style police en-tête cadre 1 :6")); // no underline
    QCOMPARE(l[2 + 39], QByteArray("39 - couleur police en-tête cadre 1 :255"));

    CardModel again;
    again.setDefaults(96);
    // The receiving card starts with bold headers, so the style that is read must replace the old
    // one rather than add to it.
    again.frames[0].headerFont.style = unsigned(FontStyle::Bold);
    applyCardValues(again, readBytes(defaultCardBytes(card)).values);
    // A bare $ reads back as colour 0, for the card and for frames[0].
    QCOMPARE(again.backgroundColor, Colour(0));
    QCOMPARE(again.frames[0].backgroundColor, Colour(0));
    // Underline was not written, so only bold and italic come back.
    QCOMPARE(again.frames[0].headerFont.style,
             unsigned(FontStyle::Bold) | unsigned(FontStyle::Italic));
    // Style 0 after bold headers gives a regular font.
    QByteArray plain = defaultCardBytes(card);
    plain.replace("38 - style police en-tête cadre 1 :6", "38 - style police en-tête cadre 1 :0");
    applyCardValues(again, readBytes(plain).values);
    QCOMPARE(again.frames[0].headerFont.style, 0u);
}

void TestCardFile::headerFontFromTheFirstLine()
{
    CardModel card;
    card.setDefaults(96);
    card.frames[0].headerFont = {QStringLiteral("Liberation Sans"), 12, 0, 0};
    CardFileFrames frames;
    frames.firstLineFonts[0] =
        FrameFont{QStringLiteral("Liberation Serif"), 16, unsigned(FontStyle::Italic), 0x0000FF};
    frames.firstLineFonts[1] = FrameFont{QStringLiteral("X"), 9, 0, 0};
    card.frames[1].headerFont = {QStringLiteral("X"), 9, unsigned(FontStyle::Underline), 0};
    const QList<QByteArray> l = lines(composeCardFile(card, frames));
    QCOMPARE(l[2 + 6], QByteArray("6 - nom police en-tête cadre 1 :Liberation Serif"));
    QCOMPARE(l[2 + 37], QByteArray("37 - taille police en-tête cadre 1 :16"));
    QCOMPARE(l[2 + 38], QByteArray("38 - style police en-tête cadre 1 :4"));
    QCOMPARE(l[2 + 39], QByteArray("39 - couleur police en-tête cadre 1 :255"));
    QCOMPARE(l[2 + 7], QByteArray("7 - nom police en-tête cadre 2 :X"));
}

void TestCardFile::scalingBetweenScreens_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("scale");
    QTest::newRow("96 to 120") << 96 << 120 << 238 << 1.25; // 237.5 goes to 238
    QTest::newRow("same screen") << 96 << 96 << 190 << 1.0;
    // A stored resolution of 0 leaves sizes as written, the same as an equal resolution.
    QTest::newRow("line 49 of 0") << 0 << 120 << 190 << 1.0;
    QTest::newRow("120 to 96") << 120 << 96 << 152 << 0.8;
}

void TestCardFile::scalingBetweenScreens()
{
    QFETCH(int, stored);
    QFETCH(int, screen);
    QFETCH(int, width);
    QFETCH(double, scale);
    CardModel card;
    card.setDefaults(96);
    card.frames[0].bodyFont = {QStringLiteral("A"), 10, 0, 0};
    QByteArray bytes = defaultCardBytes(card);
    bytes.replace("49 - résolution système :96",
                  "49 - résolution système :" + QByteArray::number(stored));
    CardModel again;
    again.setDefaults(screen);
    applyCardValues(again, readBytes(bytes).values);
    QCOMPARE(again.loadScale, scale);
    QCOMPARE(again.width, width);
    // Only sizes on the card are scaled; font sizes and colours keep what the file holds.
    QCOMPARE(again.frames[0].bodyFont.size, qint16(10));         // not scaled
    QCOMPARE(again.frames[0].backgroundColor, Colour(0xFFCDC0)); // not scaled
}

void TestCardFile::headerLines_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("ours") << QByteArray("** Fichier\r\n**Version\r\n**\r\n");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("five") << QByteArray("**\r\n a ** b\r\n**\r\n**\r\n**\r\n");
}

void TestCardFile::headerLines()
{
    QFETCH(QByteArray, header);
    CardModel card;
    card.setDefaults(96);
    QByteArray body = defaultCardBytes(card);
    body = body.mid(body.indexOf("1 - texte 1"));
    const Reading r = readBytes(header + body);
    QVERIFY(r.result.read);
    QVERIFY(r.askedLines.isEmpty());
    QCOMPARE(r.values.numbers[15], 190);
}

// All three line-end styles must read the same.
void TestCardFile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestCardFile::lineEnds()
{
    QFETCH(QByteArray, end);
    CardModel card;
    card.setDefaults(96);
    QByteArray bytes = defaultCardBytes(card);
    bytes.replace("\r\n", end);
    const Reading r = readBytes(bytes);
    QVERIFY(r.askedLines.isEmpty());
    QCOMPARE(r.values.numbers[16], 300);
    QCOMPARE(r.values.numbers[51], 0);
    QVERIFY(r.values.present[51]);
}

void TestCardFile::oldFileOfFiftyLines()
{
    CardModel card;
    card.setDefaults(96);
    QByteArray bytes = defaultCardBytes(card);
    bytes.truncate(bytes.indexOf("51 - "));
    const Reading r = readBytes(bytes);
    QVERIFY(r.result.read);
    QCOMPARE(r.oldVersionNotices, 1);
    QVERIFY(r.askedLines.isEmpty());
    QCOMPARE(r.values.numbers[49], 96);
}

void TestCardFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A value of -1 in asked or width means that row's count or value is not checked.
    QTest::addColumn<int>("asked"); // lines that had no colon
    QTest::addColumn<int>("width"); // line 15 as read
    CardModel card;
    card.setDefaults(96);
    const QByteArray good = defaultCardBytes(card);
    QByteArray noColon = good;
    noColon.replace("15 - largeur carte :190", "15 - largeur carte 190");
    // Without a colon the line is asked about and its value is read as 0.
    QTest::newRow("a line without colon") << noColon << 1 << 0;
    QByteArray abc = good;
    abc.replace("15 - largeur carte :190", "15 - largeur carte :abc");
    // Unreadable numbers read as 0, and are told.
    QTest::newRow("abc as width") << abc << 1 << 0;
    QByteArray huge = good;
    huge.replace("15 - largeur carte :190", "15 - largeur carte :99999999999999999999");
    // A number beyond the integer range is handled like an unreadable one: one question, value 0.
    QTest::newRow("huge number") << huge << 1 << 0;
    QTest::newRow("truncated after line 20") << good.left(good.indexOf("21 - ")) << 31 << 190;
    QTest::newRow("empty") << QByteArray() << 51 << 0;
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) % 251);
    // For these bytes only the read's success and the apply afterwards are checked.
    QTest::newRow("binary garbage") << garbage << -1 << -1;
    QByteArray longLine = good;
    longLine.replace("4 - motif carte :", "4 - motif carte :" + QByteArray(10 * 1024 * 1024, 'x'));
    QTest::newRow("10 MB line") << longLine << 0 << 190;
}

void TestCardFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, asked);
    QFETCH(int, width);
    const Reading r = readBytes(bytes);
    // Every row reads through to the end because readBytes answers each question with true.
    QVERIFY(r.result.read);
    if (asked >= 0)
        QCOMPARE(r.askedLines.size(), asked);
    if (width >= 0)
        QCOMPARE(r.values.numbers[15], width);
    // Whatever was read, the card takes it without failing.
    CardModel card;
    card.setDefaults(96);
    applyCardValues(card, r.values);
}

void TestCardFile::abortStopsTheRead()
{
    CardModel card;
    card.setDefaults(96);
    QByteArray bytes = defaultCardBytes(card);
    bytes.replace("20 - hauteur texte 1 :65", "20 - hauteur texte 1 65");
    const Reading r = readBytes(bytes, false);
    QVERIFY(!r.result.read);
    QVERIFY(r.result.aborted);
    QCOMPARE(r.askedLines, QList<int>{20});
}

void TestCardFile::alignmentCodes_data()
{
    // A code is written as the alignment of both frames, and the columns give what LoadedCard
    // reports for each frame; -1 there stands for no value.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("frame1");
    QTest::addColumn<int>("frame2");
    QTest::newRow("0") << 0 << int(AlignLeft) << int(AlignLeft);
    QTest::newRow("1") << 1 << int(AlignRight) << int(AlignRight);
    QTest::newRow("2") << 2 << int(AlignCentre) << int(AlignCentre);
    // Code -1 reads differently per frame: centre for the first, left for the second.
    QTest::newRow("-1") << -1 << int(AlignCentre) << int(AlignLeft);
    QTest::newRow("7 changes nothing") << 7 << -1 << -1;
}

void TestCardFile::alignmentCodes()
{
    QFETCH(int, code);
    QFETCH(int, frame1);
    QFETCH(int, frame2);
    CardModel card;
    card.setDefaults(96);
    CardFileFrames frames;
    frames.alignments = {code, code};
    const Reading r = readBytes(composeCardFile(card, frames));
    CardModel again;
    again.setDefaults(96);
    const LoadedCard loaded = applyCardValues(again, r.values);
    QCOMPARE(loaded.alignments[0].value_or(-1), frame1);
    QCOMPARE(loaded.alignments[1].value_or(-1), frame2);
    // A centred first frame also gets the alignment name centre.
    if (frame1 == AlignCentre)
        QCOMPARE(again.frames[0].alignmentName, QStringLiteral("centre"));
}

void TestCardFile::windows1252Paths()
{
    CardModel card;
    card.setDefaults(96);
    QByteArray bytes = defaultCardBytes(card);
    // "motif été.bmp" as the earlier Windows version wrote it.
    bytes.replace("4 - motif carte :", "4 - motif carte :C:\\cartes\\motif \xe9t\xe9.bmp");
    // A plain ASCII font name on another line must read unchanged beside the single-byte path.
    bytes.replace("6 - nom police en-tête cadre 1 :", "6 - nom police en-tête cadre 1 :Cambria");
    const Reading r = readBytes(bytes);
    CardModel again;
    again.setDefaults(96);
    applyCardValues(again, r.values);
    // The lone bytes, not valid UTF-8, are read as Windows-1252.
    QCOMPARE(again.patternFile, QStringLiteral("C:\\cartes\\motif été.bmp"));
    QCOMPARE(again.frames[0].headerFont.name, QStringLiteral("Cambria"));
}

// Tests resolveStoredPath against a temporary folder holding element/C1carte.rtf, motif.bmp and
// element/logo.ico.
void TestCardFile::storedPaths()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("element"));
    // Creates an empty file. A failed open is recorded, but QVERIFY returns only from the lambda.
    auto touch = [&](const QString &name) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("element/C1carte.rtf"));
    touch(QStringLiteral("motif.bmp"));
    touch(QStringLiteral("element/logo.ico"));
    const QString folder = dir.path();
    // A relative stored path with backslashes is joined to the folder as written.
    QCOMPARE(resolveStoredPath(QStringLiteral(".\\element\\C1carte.rtf"), folder),
             dir.filePath(QStringLiteral("element/C1carte.rtf")));
    // An absolute drive path falls back to its file name beside the card.
    QCOMPARE(resolveStoredPath(QStringLiteral("C:\\Mes cartes\\motif.bmp"), folder),
             dir.filePath(QStringLiteral("motif.bmp")));
    // An absolute Unix path elsewhere falls back to its file name inside element.
    QCOMPARE(resolveStoredPath(QStringLiteral("/elsewhere/logo.ico"), folder),
             dir.filePath(QStringLiteral("element/logo.ico")));
    // A relative path to a file that does not exist still gives the joined path.
    QCOMPARE(resolveStoredPath(QStringLiteral(".\\element\\C2carte.rtf"), folder),
             dir.filePath(QStringLiteral("element/C2carte.rtf")));
    // Leading spaces, tabs and control characters are removed, while the trailing space stays.
    QCOMPARE(trimmedStoredText(QStringLiteral(" \t\x01.\\a b ")), QStringLiteral(".\\a b "));
}

// A pattern path of 1 + 400 + 4 = 405 characters must come back complete.
void TestCardFile::longLinesAreWrittenWhole()
{
    CardModel card;
    card.setDefaults(96);
    card.patternFile =
        QStringLiteral("/") + QString(400, QLatin1Char('d')) + QStringLiteral(".bmp");
    const Reading r = readBytes(defaultCardBytes(card));
    CardModel again;
    again.setDefaults(96);
    applyCardValues(again, r.values);
    QCOMPARE(again.patternFile, card.patternFile);
}

void TestCardFile::bounds_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("resolution"); // line 49
    QTest::addColumn<bool>("told");
    // A side up to a metre at the resolution the card was stored at (this
    // screen's, 96 here, when none is stored), and 10000 pixels once scaled.
    QTest::newRow("width 3779") << 15 << qint64(3779) << 96 << false;
    QTest::newRow("width 3780") << 15 << qint64(3780) << 96 << true;
    QTest::newRow("width 10000") << 15 << qint64(10000) << 96 << true;
    QTest::newRow("width -1") << 15 << qint64(-1) << 96 << true;
    QTest::newRow("width 1889 at 48") << 15 << qint64(1889) << 48 << false;
    QTest::newRow("width 1890 at 48") << 15 << qint64(1890) << 48 << true;
    QTest::newRow("width 37795 at 960") << 15 << qint64(37795) << 960 << false;
    QTest::newRow("width 37796 at 960") << 15 << qint64(37796) << 960 << true;
    QTest::newRow("width 3779, resolution 0") << 15 << qint64(3779) << 0 << false;
    QTest::newRow("width 3780, resolution 0") << 15 << qint64(3780) << 0 << true;
    QTest::newRow("icon height 3780") << 33 << qint64(3780) << 96 << true;
    QTest::newRow("frame left -10000") << 28 << qint64(-10000) << 96 << false;
    QTest::newRow("frame left -10001") << 28 << qint64(-10001) << 96 << true;
    QTest::newRow("icon top 2^31-1") << 34 << qint64(2147483647) << 96 << true;
    QTest::newRow("gap 10001") << 36 << qint64(10001) << 96 << true;
    QTest::newRow("resolution 47") << 49 << qint64(47) << 47 << true;
    QTest::newRow("resolution 960") << 49 << qint64(960) << 960 << false;
    QTest::newRow("resolution 961") << 49 << qint64(961) << 961 << true;
    QTest::newRow("resolution -96") << 49 << qint64(-96) << -96 << true;
    // Font sizes: those of the font dialog, or 0 for none chosen.
    QTest::newRow("font size 0") << 37 << qint64(0) << 96 << false;
    QTest::newRow("font size 1638") << 46 << qint64(1638) << 96 << false;
    QTest::newRow("font size 1639") << 46 << qint64(1639) << 96 << true;
    QTest::newRow("font size -1") << 40 << qint64(-1) << 96 << true;
    // Colours and codes are not held.
    QTest::newRow("font colour -1") << 39 << qint64(-1) << 96 << false;
}

void TestCardFile::bounds()
{
    QFETCH(int, line);
    QFETCH(qint64, value);
    QFETCH(int, resolution);
    QFETCH(bool, told);
    CardModel card;
    card.setDefaults(96);
    QByteArray bytes = defaultCardBytes(card);
    QList<QByteArray> all = bytes.split('\n');
    const QByteArray prefix = QByteArray::number(line) + " - ";
    for (QByteArray &l : all) {
        if (l.startsWith(prefix))
            l = l.left(l.indexOf(':') + 1) + QByteArray::number(value) + '\r';
        else if (line != 49 && l.startsWith("49 - "))
            l = l.left(l.indexOf(':') + 1) + QByteArray::number(resolution) + '\r';
    }
    Reading r = readBytes(all.join('\n'));
    // Every value is well formed, so only the bounds check can raise a question.
    QVERIFY(r.askedLines.isEmpty());
    // Abort, asked about a value out of bounds, stops the read.
    CardFileValues aborted = r.values;
    // Works on a copy. With a refusing answer the check returns false exactly when it asked
    // something.
    QCOMPARE(checkCardBounds(aborted, 96, [](int) { return false; }), !told);
    QList<int> asked;
    // With accepting answers it returns true, and it asks only about the chosen line and only when
    // told is set.
    QVERIFY(checkCardBounds(r.values, 96, [&](int n) {
        asked << n;
        return true;
    }));
    QCOMPARE(asked, told ? QList<int>{line} : QList<int>{});
    if (line == 49) {
        // A refused resolution is replaced by 96, the screen resolution passed to the check.
        QCOMPARE(r.values.numbers[49], told ? 96 : value);
    } else {
        QCOMPARE(r.values.refused[line], told);
        // A refused value is the card's default, not what the card had.
        CardModel again;
        again.setDefaults(96);
        again.setCardSize(123, 456);
        applyCardValues(again, r.values);
        if (line == 15)
            QCOMPARE(again.width, told ? CardModel::kDefaultWidth
                                       : roundEven(value * 96.0 / (resolution ? resolution : 96)));
    }
}

// Every input the card fuzzer found, and its seeds, loaded again.
void TestCardFile::fuzzFindings_data()
{
    QTest::addColumn<QString>("path");
    // Adds one row per file in either folder, named by its file name.
    for (const QString &folder :
         {QStringLiteral(VOKIRA_TEST_DATA "/card"), QStringLiteral(VOKIRA_TEST_DATA "/card/fuzz")})
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files))
            QTest::newRow(qPrintable(file.fileName())) << file.filePath();
}

// loadWholeCard must return true for every stored file, whatever its bytes.
void TestCardFile::fuzzFindings()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(cardLoadCheck::loadWholeCard(file.readAll()));
}

QTEST_MAIN(TestCardFile)
#include "tst_cardfile.moc"
