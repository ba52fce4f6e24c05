/*
 * Tests the batch tool's mini-CV commands (info, check, convert, pdf, html) by running it on
 * copies of the example CV in temporary folders. A Fixture receives a folder, builds a possibly
 * damaged CV there and returns the path to give the tool. copyExample, withValue, without and
 * withElement build fixtures, and earlierVersionCv writes a CV in the older stored format. run and
 * timedRun from the support headers start the tool, and infoOf and messagesOf read back info's
 * JSON. PDF output is checked by rendering the page with pdftoppm, locating words with pdftotext
 * and counting pixels.
 */
#include "batch/BatchTool.h"
#include "core/minicv/MiniCvFile.h"
#include "core/text/Encodings.h"
#include "support/BatchRun.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <functional>

// Damages a copy of the example CV in a folder; returns the file to read.
using Fixture = std::function<QString(const QString &folder)>;
// Registering the std::function lets fixtures be a column of QTest data tables.
Q_DECLARE_METATYPE(Fixture)

static const QString kExample = QStringLiteral(VOKIRA_TEST_DATA "/../../examples/cv-demo.vk4");

namespace {

// Copies every plain file of the example's element folder and then the CV itself, so the zone and
// photo names stored in the CV resolve the same way in the copy. Subfolders of element are not
// copied.
QString copyExample(const QString &folder)
{
    const QDir source = QFileInfo(kExample).dir();
    QDir(folder).mkpath(QStringLiteral("element"));
    QDirIterator it(source.filePath(QStringLiteral("element")), QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile::copy(it.filePath(),
                    QDir(folder).filePath(QStringLiteral("element/") + it.fileName()));
    }
    const QString cv = QDir(folder).filePath(QStringLiteral("cv-demo.vk4"));
    QFile::copy(kExample, cv);
    return cv;
}

// The example with one value changed.
Fixture withValue(int value, const QByteArray &text)
{
    return [=](const QString &folder) {
        const QString cv = copyExample(folder);
        QList<QByteArray> lines = fileBytes(cv).split('\n');
        // Lines are split on '\n' only, so each keeps its '\r'. The first three lines are the
        // header, so value n sits at index 3 + n.
        QByteArray &line = lines[3 + value];
        // Keeps the label up to and including the first ':' and puts back the '\r'. withValue(0,
        // "11") turns the mask line into its label followed by '11'.
        line = line.left(line.indexOf(':') + 1) + text + '\r';
        writeBytes(cv, lines.join('\n'));
        return cv;
    };
}

// Removes one file of the copy's element folder while the CV still names it.
Fixture without(const QString &elementFile)
{
    return [=](const QString &folder) {
        const QString cv = copyExample(folder);
        QFile::remove(QDir(folder).filePath(QStringLiteral("element/") + elementFile));
        return cv;
    };
}

// Runs info and parses stdout as JSON. Output that does not parse gives an empty object, whose
// lookups then fail the comparisons.
QJsonObject infoOf(const QString &path)
{
    const Run r = run({QStringLiteral("info"), path});
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Collects the numbers under "messages". A missing key gives an empty list, the same as no
// messages.
QList<int> messagesOf(const QJsonObject &info)
{
    QList<int> numbers;
    for (const QJsonValue &v : info.value(QStringLiteral("messages")).toArray())
        numbers << v.toInt();
    return numbers;
}

// A mini-CV as the earlier Windows version wrote it: Windows-1252, its
// zones in RTF of its own, the photo stored with a drive letter.
QString earlierVersionCv(const QString &folder)
{
    // Values 0 to 35 in file order; the loop below appends each after miniCvLabel(n), so the list
    // must keep 36 entries. Zone paths start with a space and use backslashes, and the photo is an
    // absolute drive path.
    const QStringList values = {"1111110001111111",
                                "1",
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
                                " C:\\Documents and Settings\\h\\photo.bmp",
                                "16764352",
                                "Études",
                                "Expérience",
                                "Langues",
                                "Loisirs",
                                "fr"};
    // The header and CRLF line ends are encoded with toAnsi, which the test later requires info to
    // report as cp1252.
    QString text = QStringLiteral("** Fichier paramêtre pour Vokira : mini-cv\r\n"
                                  "**Version : VOKIRA 2.0\r\n**\r\n");
    for (int n = 0; n < 36; ++n)
        text += miniCvLabel(n) + values[n] + QStringLiteral("\r\n");
    const QString cv = QDir(folder).filePath(QStringLiteral("ancien.vk4"));
    writeBytes(cv, toAnsi(text));
    // Each zone file goes where zoneAbsoluteName puts zone z for base 'ancien'. Its RTF holds \'e9
    // escapes that info must read back as 'été'.
    for (int z = 1; z <= 4; ++z)
        writeBytes(zoneAbsoluteName(z, folder, QStringLiteral("ancien")),
                   QByteArray("{\\rtf1\\utf8\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\n"
                              "\\pard zone ") +
                       QByteArray::number(z) + " \\'e9t\\'e9\\par\n}\n");
    // The photo file that info must report as found once the CV's drive path has been resolved.
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(QDir(folder).filePath(QStringLiteral("element/photo.bmp")), "BMP");
    return cv;
}

// The example with a file of its element folder replaced by what `make`
// leaves at that path.
Fixture withElement(const QString &elementFile, const std::function<void(const QString &)> &make)
{
    // The original file is removed first so that make works on a free path; QFile::link does not
    // replace an existing file.
    return [=](const QString &folder) {
        const QString cv = copyExample(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("element/") + elementFile);
        QFile::remove(path);
        make(path);
        return cv;
    };
}

// A link at a path to `target`.
std::function<void(const QString &)> linkTo(const QString &target)
{
    // The link's result is not checked, so a failed link leaves the path missing.
    return [=](const QString &path) { QFile::link(target, path); };
}

std::function<void(const QString &)> bytes(const QByteArray &content)
{
    return [=](const QString &path) { writeBytes(path, content); };
}

// An RTF text naming `fonts` fonts, each used once, ten runs a paragraph.
QByteArray manyFontsRtf(int fonts)
{
    // With fonts = 12 the table lists f0 to f11, a \par follows the word of f9, and the words of
    // f10 and f11 end the text without one.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int f = 0; f < fonts; ++f)
        rtf += "{\\f" + QByteArray::number(f) + "\\fnil Police " + QByteArray::number(f) + ";}";
    rtf += "}\n\\pard ";
    for (int f = 0; f < fonts; ++f)
        rtf += "\\f" + QByteArray::number(f) + (f % 10 == 9 ? " mot\\par\n" : " mot ");
    return rtf + "}";
}

// What a command on a hostile CV may take: as long as on a sound one. The
// sanitizers slow the program.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kRunMilliseconds = 10000;
#else
// The per-command limit that timedRun enforces, used by hostileCvs and outputsRefused.
constexpr qint64 kRunMilliseconds = 2000;
#endif

Run timedRun(const QStringList &arguments)
{
    // The two-argument timedRun comes from the support header; this one-argument form supplies the
    // limit above.
    return timedRun(arguments, kRunMilliseconds);
}

} // namespace

class TestMiniCvBatch : public QObject
{
    Q_OBJECT

private slots:
    void infoOfTheExample();
    void checks_data();
    void checks();
    void usage_data();
    void usage();
    void convertsTheEarlierVersion();
    void convertKeepsWhatIsNotItsOwn();
    void valuesReadAsDefaults_data();
    void valuesReadAsDefaults();
    void hostileCvs_data();
    void hostileCvs();
    void outputsRefused_data();
    void outputsRefused();
    void pdf_data();
    void pdf();
    void printedPage_data();
    void printedPage();
    void html_data();
    void html();
    void htmlZoneWithoutColourIsDarkOnLight();
    void htmlShowsADrawnPhoto();
};

void TestMiniCvBatch::infoOfTheExample()
{
    const Run r = run({QStringLiteral("info"), kExample});
    QCOMPARE(r.status, 0);
    const QJsonObject info = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QStringList keys = info.keys();
    QStringList expected = {"elements",  "civility",  "fields",       "vehicle",
                            "licence",   "zones",     "widthPercent", "heightPercent",
                            "labelFont", "fieldFont", "photo",        "backgroundColor",
                            "language",  "encoding",  "messages"};
    // Sorting both lists lets the comparison ignore key order in the JSON object while still
    // failing on any extra or missing key.
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
    QStringList fieldKeys = info["fields"].toObject().keys();
    fieldKeys.sort();
    QCOMPARE(fieldKeys,
             (QStringList{"address1", "address2", "age", "email", "familyStatus", "firstName",
                          "lastName", "mobile", "nationality", "phone", "website"}));
    QCOMPARE(info["elements"].toString(), QStringLiteral("1111111001111111"));
    QCOMPARE(info["fields"]["lastName"].toString(), QStringLiteral("Rouvière"));
    QCOMPARE(info["encoding"].toString(), QStringLiteral("utf8bom"));
    QCOMPARE(info["backgroundColor"].toString(), QStringLiteral("#E4EDF5"));
    // The style is an array so that several styles can be listed; the example's label font has
    // bold only.
    QCOMPARE(info["labelFont"]["style"].toArray(), QJsonArray{"bold"});
    QVERIFY(info["photo"]["found"].toBool());
    const QJsonArray zones = info["zones"].toArray();
    QCOMPARE(zones.size(), 4);
    // Every zone must be found and hold at least one line, and its first line must carry a runs
    // array.
    for (const QJsonValue &zone : zones) {
        QVERIFY(zone["found"].toBool());
        QVERIFY(!zone["lines"].toArray().isEmpty());
        QVERIFY(zone["lines"][0]["runs"].isArray());
    }
    QCOMPARE(zones[1]["title"].toString(), QStringLiteral("Expérience professionnelle"));
    QCOMPARE(messagesOf(info), QList<int>{});
}

void TestMiniCvBatch::checks_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<QString>("applied"); // key=value of what info shows, or empty
    // Each row gives a fixture, check's status, the messages info must report and a key=value info
    // must show. An empty applied skips the info part.
    QTest::newRow("example") << Fixture(copyExample) << 0 << QList<int>{} << QString();
    // A two-character mask: check returns 1 and info still shows the example's full 16-character
    // mask, so the short value was not taken.
    QTest::newRow("short mask") << withValue(0, "11") << 1 << QList<int>{107}
                                << QStringLiteral("elements=1111111001111111");
    QTest::newRow("file ending at value 20")
        << Fixture([](const QString &folder) {
               const QString cv = copyExample(folder);
               QByteArray bytes = fileBytes(cv);
               // Cutting the file at the label of value 21 leaves values 0 to 20. Labels are
               // numbered like the values, as the convert test shows.
               writeBytes(cv, bytes.left(bytes.indexOf("21 - nom")));
               return cv;
           })
        // The photo is named after value 20: none, and its element is on.
        << 1 << QList<int>{106, 144} << QStringLiteral("labelFont=arial");
    // A colour that is not a number leaves backgroundColor null in info.
    QTest::newRow("colour not a number")
        << withValue(30, "bleu") << 1 << QList<int>{106} << QStringLiteral("backgroundColor=null");
    QTest::newRow("wrong header") << Fixture([](const QString &folder) {
        const QString cv = copyExample(folder);
        // Changing the header's kind word; applied is empty, so only status and stderr are
        // checked.
        writeBytes(cv, fileBytes(cv).replace("mini-cv", "carte"));
        return cv;
    }) << 1 << QList<int>{106} << QString();
    QTest::newRow("missing zone file") << without(QStringLiteral("R2cv-demo.rtf")) << 1
                                       << QList<int>{145} << QStringLiteral("zone2found=false");
    QTest::newRow("missing photo") << without(QStringLiteral("portrait-cv-demo.png")) << 1
                                   << QList<int>{144} << QStringLiteral("photofound=false");
    QTest::newRow("no such file") << Fixture([](const QString &folder) {
        // A path that does not exist must give one message, and info is not consulted.
        return QDir(folder).filePath(QStringLiteral("absent.vk4"));
    }) << 1 << QList<int>{184} << QString();
}

void TestMiniCvBatch::checks()
{
    QFETCH(Fixture, fixture);
    QFETCH(int, status);
    QFETCH(QList<int>, messages);
    QFETCH(QString, applied);
    QTemporaryDir dir;
    const QString cv = fixture(dir.path());
    const Run check = run({QStringLiteral("check"), cv});
    QCOMPARE(check.status, status);
    // Stderr is empty exactly when no message is expected.
    QCOMPARE(check.err.isEmpty(), messages.isEmpty());
    if (applied.isEmpty())
        return;
    const QJsonObject info = infoOf(cv);
    QCOMPARE(messagesOf(info), messages);
    // section splits at the first '=': the key before it, everything after it as the value.
    const QString key = applied.section(u'=', 0, 0);
    const QString value = applied.section(u'=', 1);
    QString seen;
    // Each key maps to the JSON path it names. Booleans and null are turned into text so that one
    // QCOMPARE serves all; an unknown key leaves seen empty and fails.
    if (key == QLatin1String("elements"))
        seen = info["elements"].toString();
    else if (key == QLatin1String("labelFont"))
        seen = info["labelFont"]["name"].toString();
    else if (key == QLatin1String("backgroundColor"))
        seen = info["backgroundColor"].isNull() ? QStringLiteral("null") : QStringLiteral("set");
    else if (key == QLatin1String("zone2found"))
        seen =
            info["zones"][1]["found"].toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else if (key == QLatin1String("photofound"))
        seen = info["photo"]["found"].toBool() ? QStringLiteral("true") : QStringLiteral("false");
    QCOMPARE(seen, value);
}

void TestMiniCvBatch::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The named CVs do not exist, yet status 2 is expected, so the arguments must be rejected as
    // usage before any file is opened.
    QTest::newRow("convert without target") << QStringList{"convert", "a.vk4"};
    QTest::newRow("info of two") << QStringList{"info", "a.vk4", "b.vk4"};
    QTest::newRow("force on check") << QStringList{"check", "a.vk4", "--force"};
    QTest::newRow("unknown option") << QStringList{"info", "a.vk4", "--all"};
}

void TestMiniCvBatch::usage()
{
    QFETCH(QStringList, arguments);
    const Run r = run(arguments);
    QCOMPARE(r.status, 2);
    QVERIFY(r.err.contains(QLatin1String("usage")));
}

void TestMiniCvBatch::convertsTheEarlierVersion()
{
    QTemporaryDir dir;
    // The copy names the photo by its absolute path, outside its own folder:
    // read from there as a picture of the user's home.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", dir.path().toUtf8());
    // The scope guard restores HOME when the function leaves, including early returns from a
    // failed QVERIFY.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    const QString old = earlierVersionCv(dir.path());
    const QJsonObject before = infoOf(old);
    // The older file must read without any message, be detected as cp1252 and have its accented
    // names and zone text decoded.
    QCOMPARE(messagesOf(before), QList<int>{});
    QCOMPARE(before["encoding"].toString(), QStringLiteral("cp1252"));
    QCOMPARE(before["fields"]["firstName"].toString(), QStringLiteral("Hélène"));
    QCOMPARE(before["zones"][0]["lines"][0]["text"].toString(), QStringLiteral("zone 1 été"));
    QVERIFY(before["photo"]["found"].toBool());

    // The copy goes to another folder with a new base name, so convert must write new zone files
    // next to it named after 'neuf'.
    const QString copy = dir.filePath(QStringLiteral("copie/neuf.vk4"));
    QDir().mkpath(dir.filePath(QStringLiteral("copie")));
    const Run r = run({QStringLiteral("convert"), old, copy});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QByteArray bytes = fileBytes(copy);
    // UTF-8 without mark, as it was read without one; labels and separators
    // as the earlier version writes them.
    QVERIFY(bytes.startsWith("** Fichier param\xC3\xAAtre pour Vokira : mini-cv\r\n"));
    // Zone paths are rewritten relative, with backslashes, after the new base name, and label 21
    // keeps two spaces before its colon.
    QVERIFY(bytes.contains("\r\n15 - Zone de texte 1 : .\\element\\R1neuf.rtf\r\n"));
    QVERIFY(bytes.contains("\r\n21 - nom police formulaire  :Arial\r\n"));
    QVERIFY(bytes.contains("\r\n29 - photo identit\xC3\xA9 : "));
    for (int z = 1; z <= 4; ++z)
        QVERIFY(QFileInfo::exists(zoneAbsoluteName(z, QFileInfo(copy).absolutePath(), "neuf")));
    QVERIFY(
        fileBytes(zoneAbsoluteName(1, dir.filePath("copie"), "neuf")).startsWith("{\\rtf1\\utf8"));

    const QJsonObject after = infoOf(copy);
    QCOMPARE(messagesOf(after), QList<int>{});
    // The converted file must read back to the same values as the original for each listed key,
    // and zone 4's lines must match exactly.
    for (const char *key : {"elements", "civility", "fields", "vehicle", "licence", "labelFont",
                            "fieldFont", "backgroundColor", "language", "widthPercent"})
        QCOMPARE(after[key], before[key]);
    QCOMPARE(after["zones"][3]["lines"], before["zones"][3]["lines"]);
    QVERIFY(after["photo"]["found"].toBool());
}

void TestMiniCvBatch::pdf_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("landscape");
    // landscape is the orientation the page box must show; it is not checked for rows that expect
    // a failing status.
    QTest::newRow("as printed") << QStringList() << 0 << true;
    QTest::newRow("three") << QStringList{"--count", "3"} << 0 << true;
    QTest::newRow("black and white") << QStringList{"--bw", "--count", "1"} << 0 << true;
    QTest::newRow("vertical") << QStringList{"--orientation", "vertical"} << 0 << false;
    // Vertical with a count of 3 is refused as a usage error, while vertical alone gives a
    // portrait page.
    QTest::newRow("vertical holds two")
        << QStringList{"--orientation", "vertical", "--count", "3"} << 2 << false;
    QTest::newRow("count out of range") << QStringList{"--count", "4"} << 2 << true;
    QTest::newRow("unknown option") << QStringList{"--dpi", "300"} << 2 << true;
}

void TestMiniCvBatch::pdf()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(bool, landscape);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cv.pdf"));
    const Run r = run(QStringList{QStringLiteral("pdf"), kExample, target} + options);
    QCOMPARE(r.status, status);
    // A file exists exactly when the command succeeds, so a refused option leaves no partial PDF.
    QCOMPARE(QFileInfo::exists(target), status == 0);
    if (status != 0)
        return;
    const QByteArray bytes = fileBytes(target);
    QVERIFY(bytes.startsWith("%PDF-"));
    // The page's box tells its orientation: wider than high in landscape.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // fromLatin1 maps each byte to one character, so the pattern can scan binary PDF data. The
    // first /MediaBox gives width, then height, in points.
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1).toDouble() > m.captured(2).toDouble(), landscape);
}

namespace {

// The PDF's page with one pixel a point.
QImage renderedPage(const QString &pdf)
{
    // At 72 dpi one pixel is one point, which matches wordBox's coordinates. -singlefile makes
    // pdftoppm write base.png without a page number; if it fails, the image is null, and
    // printedPage checks for that.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, base});
    render.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Where pdftotext finds a word on the page, in points.
QRect wordBox(const QString &pdf, const QString &word)
{
    QProcess text;
    // -bbox writes one element per word, each with its box, to stdout.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    text.waitForFinished(60000);
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression line(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">%1<")
            .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = line.match(out);
    // The first element whose text equals word is taken and its coordinates are cut to integers.
    // No match gives an empty QRect, which printedPage rejects.
    if (!m.hasMatch())
        return {};
    return QRect(QPoint(int(m.captured(1).toDouble()), int(m.captured(2).toDouble())),
                 QPoint(int(m.captured(3).toDouble()), int(m.captured(4).toDouble())));
}

bool isInk(QColor c)
{
    // Lightness below 230 counts as ink. The example's background #E4EDF5 has a lightness of about
    // 236, so it does not count.
    return c.lightness() < 230;
}

int countWhere(const QImage &page, const QRect &area, const std::function<bool(QColor)> &wanted)
{
    int found = 0;
    // Clips the area to the page, so a box partly outside the image is counted only where pixels
    // exist; an empty intersection counts 0.
    const QRect inside = area.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            found += wanted(page.pixelColor(x, y)) ? 1 : 0;
    return found;
}

// The runs of columns that hold ink, as [first, last], joined across gaps
// of `gap` columns or fewer.
QList<std::pair<int, int>> inkedColumns(const QImage &page, int gap)
{
    QList<std::pair<int, int>> runs;
    // An inked column within gap of the last run's end extends that run; any other starts a new
    // one. Inked columns 10, 11 and 13 give [10,11] and [13,13] with gap 1, and [10,13] with gap
    // 2.
    for (int x = 0; x < page.width(); ++x) {
        if (countWhere(page, QRect(x, 0, 1, page.height()), isInk) == 0)
            continue;
        if (!runs.isEmpty() && x - runs.last().second <= gap)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

} // namespace

void TestMiniCvBatch::printedPage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("count");
    QTest::newRow("three, colour") << QStringList{"--count", "3"} << 3;
    QTest::newRow("three, black and white") << QStringList{"--count", "3", "--bw"} << 3;
    QTest::newRow("one, portrait") << QStringList{"--count", "1", "--orientation", "vertical"} << 1;
    QTest::newRow("one, landscape, black and white") << QStringList{"--count", "1", "--bw"} << 1;
}

void TestMiniCvBatch::printedPage()
{
    QFETCH(QStringList, options);
    QFETCH(int, count);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cv.pdf"));
    QCOMPARE(run(QStringList{QStringLiteral("pdf"), kExample, target} + options).status, 0);
    const QImage page = renderedPage(target);
    QVERIFY(!page.isNull());
    const bool blackAndWhite = options.contains(QStringLiteral("--bw"));

    // The signature lies over the sheet, not under it.
    const QRect signature = wordBox(target, QStringLiteral("Vokira-Zelvorin"));
    QVERIFY(!signature.isEmpty());
    // More than 10 pixels with lightness below 128 must lie inside the word's box, so the
    // signature is drawn and not covered.
    QVERIFY(countWhere(page, signature, [](QColor c) { return c.lightness() < 128; }) > 10);

    // In black and white, nothing of any colour.
    if (blackAndWhite)
        QCOMPARE(countWhere(page, page.rect(),
                            [](QColor c) {
                                // A pixel counts as coloured when its channels spread by more than
                                // 40. (200,200,240) spreads 40 and passes as grey, while (0,0,255)
                                // fails.
                                return std::max({c.red(), c.green(), c.blue()}) -
                                           std::min({c.red(), c.green(), c.blue()}) >
                                       40;
                            }),
                 0);
    // The controls stand on white, as on the design's page: the paper
    // round and between them stays white.
    QVERIFY(countWhere(page, page.rect(), [](QColor c) { return c == QColor(Qt::white); }) >
            page.width() * page.height() / 2);

    // Each CV its place, a gap between them, none at the paper's edge.
    const double mm = 72 / 25.4;
    // A millimetre is 72 / 25.4, about 2.83 pixels. Runs are joined across single blank columns,
    // so letters and strokes of one CV stay together.
    const QList<std::pair<int, int>> runs = inkedColumns(page, 1);
    QVERIFY(!runs.isEmpty());
    const int left = runs.first().first;
    const int right = runs.last().second;
    // No ink within 1.5 mm of either side edge; 1.5 * 2.83 truncates to 4 pixels.
    QVERIFY(left >= int(1.5 * mm));
    QVERIFY(right <= page.width() - int(1.5 * mm));
    for (int k = 1; k < count; ++k) {
        // With count CVs side by side, boundary k lies at width * k / count; a page 842 pixels
        // wide with count 3 has boundaries at 280 and 561. Some blank stretch wider than 3 mm must
        // lie within 10 mm of each boundary.
        const int between = page.width() * k / count;
        bool gap = false;
        for (qsizetype r = 1; r < runs.size(); ++r)
            gap = gap ||
                  (runs[r].first - runs[r - 1].second > int(3 * mm) &&
                   runs[r - 1].second < between + 10 * mm && runs[r].first > between - 10 * mm);
        QVERIFY2(gap, qPrintable(QStringLiteral("no gap near %1").arg(between)));
    }
    // Centred on the page.
    const int rightRoom = page.width() - 1 - right;
    QVERIFY2(std::abs(left - rightRoom) < 12 * mm,
             qPrintable(QStringLiteral("%1 and %2").arg(left).arg(rightRoom)));
    if (count == 1) {
        // Alone, the CV fills the page as far as its proportions allow.
        int top = page.height();
        // top starts at the page height and bottom at 0, then they take the first and last inked
        // rows.
        int bottom = 0;
        for (int y = 0; y < page.height(); ++y)
            if (countWhere(page, QRect(0, y, page.width(), 1), isInk) > 0) {
                top = std::min(top, y);
                bottom = y;
            }
        const double tall = double(bottom - top) / page.height();
        // The CV must span more than 80 % of the page in at least one direction: 0.85 of the
        // height with 0.6 of the width passes.
        const double wide = double(right - left) / page.width();
        QVERIFY2(std::max(tall, wide) > 0.8,
                 qPrintable(QStringLiteral("%1, %2").arg(tall).arg(wide)));
    }
}

void TestMiniCvBatch::html_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // '@' stands for the temporary folder and is replaced in html().
    QTest::newRow("as exported") << QStringList{kExample, "@/cv.html"} << 0;
    QTest::newRow("factor 2") << QStringList{kExample, "@/cv.html", "--factor", "2"} << 0;
    QTest::newRow("factor not a number")
        << QStringList{kExample, "@/cv.html", "--factor", "grand"} << 2;
    // 1.1 is accepted as the low end. The loop rejects 1.09 and 2.01, just outside the range,
    // together with zero, negatives, nan, inf and huge values, all with status 2.
    QTest::newRow("factor at the low end")
        << QStringList{kExample, "@/cv.html", "--factor", "1.1"} << 0;
    // Outside the range the help offers, every value is told alike.
    for (const char *factor : {"0", "-1", "1.09", "2.01", "nan", "inf", "1000", "1e308"})
        QTest::addRow("factor %s", factor)
            << QStringList{kExample, "@/cv.html", "--factor", QString::fromLatin1(factor)} << 2;
    // A name of another kind of file is a usage error even though the file does not exist.
    QTest::newRow("a card") << QStringList{"carte.vk1", "@/cv.html"} << 2;
    QTest::newRow("no target") << QStringList{kExample} << 2;
    // A missing folder is a failure while running, status 1, not a usage error.
    QTest::newRow("folder that does not exist") << QStringList{kExample, "@/nowhere/cv.html"} << 1;
}

void TestMiniCvBatch::html()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QTemporaryDir dir;
    for (QString &a : arguments)
        a.replace(QLatin1String("@"), dir.path());
    // The target is the second argument when there is one. 'no target' leaves it empty, and the
    // next check then expects no file.
    const QString target = arguments.size() > 1 ? arguments[1] : QString();
    const Run r = run(QStringList{QStringLiteral("html")} + arguments);
    QCOMPARE(r.status, status);
    QCOMPARE(!target.isEmpty() && QFileInfo::exists(target), status == 0);
    if (status != 0)
        return;
    const QString page = QString::fromUtf8(fileBytes(target));
    // One page that stands alone: its text, its title and its photo inside.
    QVERIFY(page.contains(QStringLiteral("<meta charset=")));
    QVERIFY(page.contains(QStringLiteral("<title>mini-CV : Camille Rouvière</title>")));
    QVERIFY(page.contains(QStringLiteral("Atelier Belles Reliures")));
    QVERIFY(page.contains(QStringLiteral("data:image/png;base64,")));
    QVERIFY(!page.contains(QStringLiteral("portrait-cv-demo.png")));
}

// A drawing as the photo goes into the page as drawn, with nothing it named
// elsewhere: never left out without a word.
void TestMiniCvBatch::htmlShowsADrawnPhoto()
{
    QTemporaryDir dir;
    copyExample(dir.path());
    const QString cv = dir.filePath(QStringLiteral("cv-demo.vk4"));
    // An SVG photo whose image element refers to a system file. The page must hold the drawing
    // rendered as PNG, and stderr must name the file it referred to.
    writeBytes(dir.filePath(QStringLiteral("element/photo.svg")),
               "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
               "width='60' height='80'><rect width='60' height='80' fill='#3366cc'/>"
               "<image width='60' height='80' xlink:href='/etc/hostname'/></svg>");
    // Points the CV's photo value at the SVG by replacing the example's file name in the raw
    // bytes.
    writeBytes(cv, fileBytes(cv).replace("portrait-cv-demo.png", "photo.svg"));
    const QString target = dir.filePath(QStringLiteral("cv.html"));
    const Run r = run({QStringLiteral("html"), cv, target});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.contains(QStringLiteral("/etc/hostname")), qPrintable(r.err));
    const QString page = QString::fromUtf8(fileBytes(target));
    const qsizetype at = page.indexOf(QStringLiteral("data:image/png;base64,"));
    QVERIFY(at > 0);
    const qsizetype end = page.indexOf(u'"', at);
    // 22 is the length of 'data:image/png;base64,'; the base64 text runs up to the next double
    // quote.
    const QImage photo = QImage::fromData(
        QByteArray::fromBase64(page.mid(at + 22, end - at - 22).toLatin1()), "PNG");
    QVERIFY(!photo.isNull());
    // The centre pixel must be the rectangle's fill, so the drawing itself was rendered.
    QCOMPARE(photo.pixelColor(photo.width() / 2, photo.height() / 2), QColor(0x33, 0x66, 0xcc));
    QVERIFY(!page.contains(QStringLiteral("svg")));
}

void TestMiniCvBatch::htmlZoneWithoutColourIsDarkOnLight()
{
    // As the earlier version wrote its zones: no colour table at all.
    QTemporaryDir dir;
    copyExample(dir.path());
    // Zone 3 is replaced by RTF with no colour table; its text must still get a dark colour.
    writeBytes(zoneAbsoluteName(3, dir.path(), QStringLiteral("cv-demo")),
               "{\\rtf1\\ansi\\pard Anglais couramment\\par\n}");
    const QString target = dir.filePath(QStringLiteral("cv.html"));
    const Run r =
        run({QStringLiteral("html"), dir.filePath(QStringLiteral("cv-demo.vk4")), target});
    QCOMPARE(r.status, 0);
    const QString page = QString::fromUtf8(fileBytes(target));
    const qsizetype at = page.indexOf(QStringLiteral("Anglais couramment"));
    QVERIFY(at > 0);
    // The nearest 'color:#' before the text is taken as its style. Adding 6 skips 'color:', so the
    // 7 characters read are '#RRGGBB'.
    const qsizetype style = page.lastIndexOf(QStringLiteral("color:#"), at);
    QVERIFY(style > 0);
    const QColor colour(page.mid(style + 6, 7));
    QVERIFY2(colour.isValid() && colour.lightness() < 100, qPrintable(page.mid(style, 13)));
}

void TestMiniCvBatch::convertKeepsWhatIsNotItsOwn()
{
    QTemporaryDir dir;
    const QString cv = copyExample(dir.path());
    const QString target = dir.filePath(QStringLiteral("autre.vk4"));
    // A zone file for base 'autre' already exists with no CV beside it. convert must refuse, name
    // --force and write no CV.
    writeBytes(zoneAbsoluteName(3, dir.path(), QStringLiteral("autre")), "{\\rtf1 autre}");
    const Run refused = run({QStringLiteral("convert"), cv, target});
    QCOMPARE(refused.status, 1);
    QVERIFY(refused.err.contains(QLatin1String("--force")));
    QVERIFY(!QFileInfo::exists(target));
    const Run forced = run({QStringLiteral("convert"), cv, target, QStringLiteral("--force")});
    QCOMPARE(forced.status, 0);
    QVERIFY(QFileInfo::exists(target));
    // With --force the old zone file has been overwritten with the example's zone 3 text.
    QVERIFY(
        fileBytes(zoneAbsoluteName(3, dir.path(), QStringLiteral("autre"))).contains("Langues") ||
        fileBytes(zoneAbsoluteName(3, dir.path(), QStringLiteral("autre"))).contains("Anglais"));
}

void TestMiniCvBatch::valuesReadAsDefaults_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("told");
    // The editor takes these as the design says, quietly; a check tells.
    QTest::newRow("civility 7") << 1 << QByteArray("7") << true;
    // -1 is taken without a word, while 7 is warned about.
    QTest::newRow("civility none") << 1 << QByteArray("-1") << false;
    QTest::newRow("vehicle -9") << 13 << QByteArray("-9") << true;
    QTest::newRow("width 0 %") << 19 << QByteArray("0") << true;
    QTest::newRow("height 1000 %") << 20 << QByteArray("1000") << true;
    // 105 % passes silently, while 1000 % is warned about.
    QTest::newRow("height 105 %") << 20 << QByteArray("105") << false;
    QTest::newRow("label colour -5") << 23 << QByteArray("-5") << true;
    QTest::newRow("zone colour 99999999") << 27 << QByteArray("99999999") << true;
    // 2147483648 is one above the largest 32-bit signed int.
    QTest::newRow("background 2^31") << 30 << QByteArray("2147483648") << true;
    QTest::newRow("language frx") << 35 << QByteArray("frx") << true;
    QTest::newRow("first name not UTF-8") << 2 << QByteArray("Cl\xE9\xFF") << true;
}

void TestMiniCvBatch::valuesReadAsDefaults()
{
    QFETCH(int, value);
    QFETCH(QByteArray, text);
    QFETCH(bool, told);
    QTemporaryDir dir;
    const Run check = run({QStringLiteral("check"), withValue(value, text)(dir.path())});
    QCOMPARE(check.status, told ? 1 : 0);
    // The expected warning is 'warning: ', the value's trimmed label, a space, its index and a
    // colon; for value 1 it ends in ' 1:'.
    const QString warning = QStringLiteral("warning: ") + miniCvLabel(value).trimmed() +
                            QLatin1Char(' ') + QString::number(value) + QLatin1Char(':');
    // The warning must appear exactly when told is set.
    QVERIFY2(check.err.contains(warning) == told, qPrintable(check.err));
}

void TestMiniCvBatch::hostileCvs_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<QList<int>>("messages"); // what check and info tell
    // convertStatus is 1 where convert must refuse to write a copy, and 0 otherwise.
    QTest::addColumn<int>("convertStatus");
    // A text that no output may hold: it is not the CV's.
    QTest::addColumn<QByteArray>("foreign");

    // fifo makes the pipe at the element's own path. fifoBeside makes it as 'tube' in the same
    // folder and links the element's path to it.
    const auto fifo = [](const QString &path) { makeFifo(path); };
    const auto fifoBeside = [](const QString &path) {
        const QString pipe = QFileInfo(path).dir().filePath(QStringLiteral("tube"));
        makeFifo(pipe);
        QFile::link(pipe, path);
    };
    const QString photo = QStringLiteral("portrait-cv-demo.png");
    const QString zone1 = QStringLiteral("R1cv-demo.rtf");

    // A pipe is never opened, whatever leads to it: nothing would end.
    QTest::newRow("photo, a named pipe")
        << withElement(photo, fifo) << QList<int>{144} << 0 << QByteArray();
    QTest::newRow("photo, a link to a named pipe")
        << withElement(photo, fifoBeside) << QList<int>{144} << 0 << QByteArray();
    // The element's own name stays missing and only an upper-case name links to the pipe, so it is
    // reached by a lookup that ignores case.
    QTest::newRow("photo found in another case, a link to a named pipe")
        << withElement(photo,
                       [=](const QString &path) {
                           fifoBeside(QFileInfo(path).dir().filePath(photo.toUpper()));
                       })
        << QList<int>{144} << 0 << QByteArray();
    QTest::newRow("zone, a named pipe")
        << withElement(zone1, fifo) << QList<int>{145} << 0 << QByteArray();
    // The system's files and the user's hidden ones are as good as missing.
    QTest::newRow("zone naming /etc/passwd")
        << withValue(15, " /etc/passwd") << QList<int>{145} << 0 << QByteArray("root:");
    // foreign holds text found in the named system file; no output may contain it.
    QTest::newRow("zone, a link to /etc/passwd")
        << withElement(zone1, linkTo(QStringLiteral("/etc/passwd"))) << QList<int>{145} << 0
        << QByteArray("root:");
    QTest::newRow("photo naming /proc/self/status")
        << withValue(29, " /proc/self/status") << QList<int>{144} << 0 << QByteArray("VmPeak");
    // Value 15 sends zone 1 into a hidden .cache folder holding a real RTF file. It must be
    // reported as missing, and its text must not reach any output.
    QTest::newRow("zone in a hidden folder") << Fixture([](const QString &folder) {
        const QString cv = withValue(15, " .\\.cache\\R1cv-demo.rtf")(folder);
        QFile::remove(QDir(folder).filePath(QStringLiteral("element/R1cv-demo.rtf")));
        writeBytes(QDir(folder).filePath(QStringLiteral(".cache/R1cv-demo.rtf")),
                   "{\\rtf1 texte-cache}");
        return cv;
    }) << QList<int>{145} << 0 << QByteArray("texte-cache");
    // Found but not read: told, and never copied as an empty text.
    QTest::newRow("zone of 2500 paragraphs")
        << withElement(zone1, bytes("{\\rtf1 " + QByteArray("ligne\\par ").repeated(2500) + "}"))
        << QList<int>{109} << 1 << QByteArray();
    QTest::newRow("photo that is no picture")
        << withElement(photo, bytes("pas une image")) << QList<int>{109} << 0 << QByteArray();
    // The file starts with the PNG signature and is then extended past 64 MB. It must give the
    // same message as a photo that is no picture.
    QTest::newRow("photo over 64 MB") << withElement(photo, [](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n");
        QVERIFY(file.resize((64 << 20) + 1));
    }) << QList<int>{109} << 0 << QByteArray();
    // Read in time, then refused: each font would cost the drawing its
    // lookup.
    QTest::newRow("zone of 15 000 fonts")
        << withElement(zone1, bytes(manyFontsRtf(15000))) << QList<int>{109} << 1 << QByteArray();
    // 150 fonts pass without a message, so the limit lies between 150 and 15000.
    QTest::newRow("zone of 150 fonts")
        << withElement(zone1, bytes(manyFontsRtf(150))) << QList<int>{} << 0 << QByteArray();
}

// Each command ends in time on every hostile CV, tells what it met, writes
// nothing of another file, and changes no file it read.
void TestMiniCvBatch::hostileCvs()
{
    QFETCH(Fixture, fixture);
    QFETCH(QList<int>, messages);
    QFETCH(int, convertStatus);
    QFETCH(QByteArray, foreign);
    QTemporaryDir dir;
    const QString cv = fixture(dir.path());
    // folderState records the fixture's files before any command. The final comparison, after the
    // output folder is removed, fails if any command changed, added or removed a file beside its
    // outputs.
    const QStringList before = folderState(dir.path());
    QDir out(dir.filePath(QStringLiteral("sortie")));
    QVERIFY(QDir().mkpath(out.path()));

    const Run check = timedRun({QStringLiteral("check"), cv});
    // check returns 1 exactly when a message is expected. info always succeeds and must report the
    // same messages.
    QCOMPARE(check.status, messages.isEmpty() ? 0 : 1);
    const Run info = timedRun({QStringLiteral("info"), cv});
    QCOMPARE(info.status, 0);
    QCOMPARE(messagesOf(QJsonDocument::fromJson(info.out.toUtf8()).object()), messages);

    const Run pdf = timedRun({QStringLiteral("pdf"), cv, out.filePath(QStringLiteral("cv.pdf"))});
    // pdf and html still succeed on every hostile CV; only convert may refuse.
    QCOMPARE(pdf.status, 0);
    const Run html =
        timedRun({QStringLiteral("html"), cv, out.filePath(QStringLiteral("cv.html"))});
    QCOMPARE(html.status, 0);
    const Run convert =
        timedRun({QStringLiteral("convert"), cv, out.filePath(QStringLiteral("copie.vk4"))});
    QCOMPARE(convert.status, convertStatus);
    if (convertStatus != 0)
        QVERIFY2(convert.err.contains(QLatin1String("could not be read; nothing written")),
                 qPrintable(convert.err));
    // A copy exists exactly when convert succeeded, so a refusal writes nothing.
    QCOMPARE(QFileInfo::exists(out.filePath(QStringLiteral("copie.vk4"))), convertStatus == 0);

    QDirIterator written(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (written.hasNext()) {
        const QString file = written.next();
        // Rows without foreign text pass every file.
        QVERIFY2(foreign.isEmpty() || !fileBytes(file).contains(foreign), qPrintable(file));
    }
    QCOMPARE(out.removeRecursively(), true);
    QCOMPARE(folderState(dir.path()), before);
}

void TestMiniCvBatch::outputsRefused_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the CV's folder
    QTest::addColumn<QString>("said");

    const QString cv = QStringLiteral("@/cv-demo.vk4");
    // Expected stderr fragments: one message for a target that is not a regular file, another for
    // a target that is an input.
    const QString special = QStringLiteral("n'est pas un fichier ordinaire");
    const QString same = QStringLiteral("is the same file as the input");
    // Only a regular file or a new name takes an output.
    QTest::newRow("pdf onto a named pipe") << QStringList{"pdf", cv, "@/tube.pdf"} << special;
    QTest::newRow("html onto a named pipe") << QStringList{"html", cv, "@/tube.pdf"} << special;
    QTest::newRow("html onto a link to /dev/null")
        << QStringList{"html", cv, "@/nul.html"} << special;
    QTest::newRow("convert onto a named pipe")
        << QStringList{"convert", cv, "@/tube.vk4", "--force"} << special;
    // Nothing a command reads is its output, under any name.
    QTest::newRow("pdf onto the CV") << QStringList{"pdf", cv, cv} << same;
    QTest::newRow("html onto a zone file")
        << QStringList{"html", cv, "@/element/R2cv-demo.rtf"} << same;
    QTest::newRow("html onto the photo")
        << QStringList{"html", cv, "@/element/portrait-cv-demo.png"} << same;
    // lien.pdf is a link to the CV, so the refusal must come from what the target resolves to and
    // not from its name.
    QTest::newRow("pdf onto a link to the CV") << QStringList{"pdf", cv, "@/lien.pdf"} << same;
    QTest::newRow("convert onto itself") << QStringList{"convert", cv, cv, "--force"} << same;
    // The names a CV stores for its zones must read back.
    for (const char *name : {"a\nb.vk4", "a\rb.vk4", "a\tb.vk4", "a\\b.vk4"})
        QTest::addRow("convert to %s", QByteArray(name).toPercentEncoding().constData())
            << QStringList{"convert", cv, "@/neuf/" + QString::fromLatin1(name)}
            << QStringLiteral("cannot be stored in the file");
    // The zone files' names would be longer than the system takes.
    QTest::newRow("convert to a name of 255 bytes")
        << QStringList{"convert", cv, "@/neuf/" + QString(251, u'a') + ".vk4"}
        << QStringLiteral("File name too long");
}

void TestMiniCvBatch::outputsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir dir;
    copyExample(dir.path());
    const QDir folder(dir.path());
    // Builds every target the rows name: two pipes, a link to /dev/null, a link to the CV and an
    // empty 'neuf' folder.
    makeFifo(folder.filePath(QStringLiteral("tube.pdf")));
    makeFifo(folder.filePath(QStringLiteral("tube.vk4")));
    QFile::link(QStringLiteral("/dev/null"), folder.filePath(QStringLiteral("nul.html")));
    QFile::link(folder.filePath(QStringLiteral("cv-demo.vk4")),
                folder.filePath(QStringLiteral("lien.pdf")));
    folder.mkdir(QStringLiteral("neuf"));
    // The lambda picks the one-argument timedRun overload, so each command runs under the limit
    // above.
    checkOutputRefused(dir.path(), arguments, said,
                       [](const QStringList &a) { return timedRun(a); });
}

int main(int argc, char **argv)
{
    // A QGuiApplication is created by hand before qExec runs the slots in declaration order.
    QGuiApplication app(argc, argv);
    TestMiniCvBatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minicvbatch.moc"
