#include "batch/BatchTool.h"
#include "core/minicv/MiniCvFile.h"
#include "core/text/Encodings.h"
#include "support/BatchRun.h"
#include "support/TestFiles.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <functional>

// Damages a copy of the example CV in a folder; returns the file to read.
using Fixture = std::function<QString(const QString &folder)>;
Q_DECLARE_METATYPE(Fixture)

static const QString kExample = QStringLiteral(VOKIRA_TEST_DATA "/../../examples/cv-demo.vk4");

namespace {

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
        QByteArray &line = lines[3 + value];
        line = line.left(line.indexOf(':') + 1) + text + '\r';
        writeBytes(cv, lines.join('\n'));
        return cv;
    };
}

Fixture without(const QString &elementFile)
{
    return [=](const QString &folder) {
        const QString cv = copyExample(folder);
        QFile::remove(QDir(folder).filePath(QStringLiteral("element/") + elementFile));
        return cv;
    };
}

QJsonObject infoOf(const QString &path)
{
    const Run r = run({QStringLiteral("info"), path});
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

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
    QString text = QStringLiteral("** Fichier paramêtre pour Vokira : mini-cv\r\n"
                                  "**Version : VOKIRA 2.0\r\n**\r\n");
    for (int n = 0; n < 36; ++n)
        text += miniCvLabel(n) + values[n] + QStringLiteral("\r\n");
    const QString cv = QDir(folder).filePath(QStringLiteral("ancien.vk4"));
    writeBytes(cv, toAnsi(text));
    for (int z = 1; z <= 4; ++z)
        writeBytes(zoneAbsoluteName(z, folder, QStringLiteral("ancien")),
                   QByteArray("{\\rtf1\\utf8\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\n"
                              "\\pard zone ") +
                       QByteArray::number(z) + " \\'e9t\\'e9\\par\n}\n");
    QImage photo(30, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    photo.save(QDir(folder).filePath(QStringLiteral("element/photo.bmp")), "BMP");
    return cv;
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
    void pdf_data();
    void pdf();
    void html_data();
    void html();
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
    QCOMPARE(info["labelFont"]["style"].toArray(), QJsonArray{"bold"});
    QVERIFY(info["photo"]["found"].toBool());
    const QJsonArray zones = info["zones"].toArray();
    QCOMPARE(zones.size(), 4);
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
    QTest::newRow("example") << Fixture(copyExample) << 0 << QList<int>{} << QString();
    QTest::newRow("short mask") << withValue(0, "11") << 1 << QList<int>{107}
                                << QStringLiteral("elements=1111111001111111");
    QTest::newRow("file ending at value 20")
        << Fixture([](const QString &folder) {
               const QString cv = copyExample(folder);
               QByteArray bytes = fileBytes(cv);
               writeBytes(cv, bytes.left(bytes.indexOf("21 - nom")));
               return cv;
           })
        // The photo is named after value 20: none, and its element is on.
        << 1 << QList<int>{106, 144} << QStringLiteral("labelFont=arial");
    QTest::newRow("colour not a number")
        << withValue(30, "bleu") << 1 << QList<int>{106} << QStringLiteral("backgroundColor=null");
    QTest::newRow("wrong header") << Fixture([](const QString &folder) {
        const QString cv = copyExample(folder);
        writeBytes(cv, fileBytes(cv).replace("mini-cv", "carte"));
        return cv;
    }) << 1 << QList<int>{106} << QString();
    QTest::newRow("missing zone file") << without(QStringLiteral("R2cv-demo.rtf")) << 1
                                       << QList<int>{145} << QStringLiteral("zone2found=false");
    QTest::newRow("missing photo") << without(QStringLiteral("portrait-cv-demo.png")) << 1
                                   << QList<int>{144} << QStringLiteral("photofound=false");
    QTest::newRow("no such file") << Fixture([](const QString &folder) {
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
    QCOMPARE(check.err.isEmpty(), messages.isEmpty());
    if (applied.isEmpty())
        return;
    const QJsonObject info = infoOf(cv);
    QCOMPARE(messagesOf(info), messages);
    const QString key = applied.section(u'=', 0, 0);
    const QString value = applied.section(u'=', 1);
    QString seen;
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
    const QString old = earlierVersionCv(dir.path());
    const QJsonObject before = infoOf(old);
    QCOMPARE(messagesOf(before), QList<int>{});
    QCOMPARE(before["encoding"].toString(), QStringLiteral("cp1252"));
    QCOMPARE(before["fields"]["firstName"].toString(), QStringLiteral("Hélène"));
    QCOMPARE(before["zones"][0]["lines"][0]["text"].toString(), QStringLiteral("zone 1 été"));
    QVERIFY(before["photo"]["found"].toBool());

    const QString copy = dir.filePath(QStringLiteral("copie/neuf.vk4"));
    QDir().mkpath(dir.filePath(QStringLiteral("copie")));
    const Run r = run({QStringLiteral("convert"), old, copy});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const QByteArray bytes = fileBytes(copy);
    // UTF-8 without mark, as it was read without one; labels and separators
    // as the earlier version writes them.
    QVERIFY(bytes.startsWith("** Fichier param\xC3\xAAtre pour Vokira : mini-cv\r\n"));
    QVERIFY(bytes.contains("\r\n15 - Zone de texte 1 : .\\element\\R1neuf.rtf\r\n"));
    QVERIFY(bytes.contains("\r\n21 - nom police formulaire  :Arial\r\n"));
    QVERIFY(bytes.contains("\r\n29 - photo identit\xC3\xA9 : "));
    for (int z = 1; z <= 4; ++z)
        QVERIFY(QFileInfo::exists(zoneAbsoluteName(z, QFileInfo(copy).absolutePath(), "neuf")));
    QVERIFY(
        fileBytes(zoneAbsoluteName(1, dir.filePath("copie"), "neuf")).startsWith("{\\rtf1\\utf8"));

    const QJsonObject after = infoOf(copy);
    QCOMPARE(messagesOf(after), QList<int>{});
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
    QTest::newRow("as printed") << QStringList() << 0 << true;
    QTest::newRow("three") << QStringList{"--count", "3"} << 0 << true;
    QTest::newRow("black and white") << QStringList{"--bw", "--count", "1"} << 0 << true;
    QTest::newRow("vertical") << QStringList{"--orientation", "vertical"} << 0 << false;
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
    QCOMPARE(QFileInfo::exists(target), status == 0);
    if (status != 0)
        return;
    const QByteArray bytes = fileBytes(target);
    QVERIFY(bytes.startsWith("%PDF-"));
    // The page's box tells its orientation: wider than high in landscape.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1).toDouble() > m.captured(2).toDouble(), landscape);
}

void TestMiniCvBatch::html_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("as exported") << QStringList{kExample, "@/cv.html"} << 0;
    QTest::newRow("factor 2") << QStringList{kExample, "@/cv.html", "--factor", "2"} << 0;
    QTest::newRow("factor not a number")
        << QStringList{kExample, "@/cv.html", "--factor", "grand"} << 2;
    QTest::newRow("a card") << QStringList{"carte.vk1", "@/cv.html"} << 2;
    QTest::newRow("no target") << QStringList{kExample} << 2;
    QTest::newRow("folder that does not exist") << QStringList{kExample, "@/nowhere/cv.html"} << 1;
}

void TestMiniCvBatch::html()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QTemporaryDir dir;
    for (QString &a : arguments)
        a.replace(QLatin1String("@"), dir.path());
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

void TestMiniCvBatch::convertKeepsWhatIsNotItsOwn()
{
    QTemporaryDir dir;
    const QString cv = copyExample(dir.path());
    const QString target = dir.filePath(QStringLiteral("autre.vk4"));
    writeBytes(zoneAbsoluteName(3, dir.path(), QStringLiteral("autre")), "{\\rtf1 autre}");
    const Run refused = run({QStringLiteral("convert"), cv, target});
    QCOMPARE(refused.status, 1);
    QVERIFY(refused.err.contains(QLatin1String("--force")));
    QVERIFY(!QFileInfo::exists(target));
    const Run forced = run({QStringLiteral("convert"), cv, target, QStringLiteral("--force")});
    QCOMPARE(forced.status, 0);
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(
        fileBytes(zoneAbsoluteName(3, dir.path(), QStringLiteral("autre"))).contains("Langues") ||
        fileBytes(zoneAbsoluteName(3, dir.path(), QStringLiteral("autre"))).contains("Anglais"));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestMiniCvBatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minicvbatch.moc"
