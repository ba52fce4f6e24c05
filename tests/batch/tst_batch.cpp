/*
 * Runs the batch tool end to end and checks its exit status, standard output, standard error and
 * the files it leaves. Simple cases go through run(), cases that must stay fast and small go
 * through boundedRun(), and cases that need wall-clock timing or a file size limit start the
 * binary themselves with QProcess. Each Fixture builds a card in a fresh QTemporaryDir, mostly by
 * copying the example and editing its lines. The data slots hand these fixtures to the test slots
 * through the QTest table. Expected messages use the catalogue's French unless a language is asked
 * for.
 */
#include "batch/BatchTool.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/state/ProgramState.h"
#include "support/BatchRun.h"
#include "support/TestFiles.h"
#include <QGuiApplication>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Prepares a card in a folder holding a copy of the example; returns the
// card file to read.
using Fixture = std::function<QString(const QString &folder)>;
// Lets a QTest data column hold a Fixture, which QFETCH then copies out.
Q_DECLARE_METATYPE(Fixture)

static const QString kExample = QStringLiteral(VOKIRA_TEST_DATA "/../../examples/carte-demo.vk1");

// Each slot is one test case; a slot ending in _data fills the rows that its namesake fetches one
// by one.
class TestBatch : public QObject
{
    Q_OBJECT

private slots:
    void messagesAllLanguages();
    void messagesOneLanguage_data();
    void messagesOneLanguage();
    void usage_data();
    void usage();
    void checkCards_data();
    void checkCards();
    void messagesInTheChosenLanguage_data();
    void messagesInTheChosenLanguage();
    void infoOfTheExample();
    void convert();
    void png();
    void pdf_data();
    void pdf();
    void pdfNotWritten();
    void hostileCards_data();
    void hostileCards();
    void convertKeepsWhatIsNotItsOwn_data();
    void convertKeepsWhatIsNotItsOwn();
    void saveFailingMidwayKeepsTheOldFiles();
    void outputsRefused_data();
    void outputsRefused();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
};

namespace {

// The catalogue numbers the tool reports for these messages.
QList<int> numbers(std::initializer_list<Msg> ids)
{
    QList<int> result;
    // Converted to int so the list compares directly with the numbers parsed from info's JSON.
    for (Msg id : ids)
        result << int(id);
    return result;
}

// The example card and its element folder, copied into `folder`.
QString copyExample(const QString &folder)
{
    const QDir source = QFileInfo(kExample).dir();
    // mkpath also makes the folder itself, so an empty temporary folder needs no other step.
    QDir(folder).mkpath(QStringLiteral("element"));
    QDirIterator it(source.filePath(QStringLiteral("element")), QDir::Files);
    while (it.hasNext()) {
        it.next();
        // QFile::copy refuses to overwrite an existing file, so this expects a folder that does
        // not hold these files yet.
        QFile::copy(it.filePath(),
                    QDir(folder).filePath(QStringLiteral("element/") + it.fileName()));
    }
    const QString card = QDir(folder).filePath(QStringLiteral("carte-demo.vk1"));
    QFile::copy(kExample, card);
    return card;
}

// The example with the lines starting with each key replaced (a null
// replacement removes the line).
Fixture withLines(const QList<QPair<QByteArray, QByteArray>> &lines)
{
    // The card is split on '\n' only, so each line keeps its '\r'. A replacement gets '\r' added
    // back, so the joined file keeps CRLF endings. For example, the key "16 - " with "16 - hauteur
    // carte :2147483647" yields that text plus "\r".
    return [lines](const QString &folder) {
        const QString card = copyExample(folder);
        QList<QByteArray> all;
        for (QByteArray line : fileBytes(card).split('\n')) {
            // Keys are tried in order against the line as already replaced, so a later key can
            // match the text an earlier one put in.
            for (const auto &[key, replacement] : lines)
                if (line.startsWith(key))
                    line = replacement.isNull() ? QByteArray() : replacement + "\r";
            // A null line is one that a null replacement removed; it is left out, so the card has
            // one line fewer.
            if (!line.isNull())
                all << line;
        }
        writeBytes(card, all.join('\n'));
        return card;
    };
}

Fixture withBytes(const QByteArray &bytes)
{
    // Only the card file is written, with no element folder, for cards that are not built from the
    // example at all.
    return [bytes](const QString &folder) {
        const QString card = QDir(folder).filePath(QStringLiteral("abimee.vk1"));
        writeBytes(card, bytes);
        return card;
    };
}

// The example with frame 1's text in a file of that name and content.
Fixture withFrameText(const QByteArray &name, const QByteArray &content)
{
    return [name, content](const QString &folder) {
        // The card is built first through withLines, which copies the example and its element
        // folder; frame 1 then points at the new name in the card's backslash form.
        const QString card = withLines({{"1 - ", "1 - texte 1 : .\\element\\" + name}})(folder);
        writeBytes(QDir(folder).filePath(QStringLiteral("element/") + QString::fromUtf8(name)),
                   content);
        return card;
    };
}

// The example with its pattern ("4 - ") or icon ("5 - ") a drawing of that
// content: `%1` in it stands for the element folder.
Fixture withDrawing(const QByteArray &line, const QByteArray &name, const QByteArray &svg)
{
    return [=](const QString &folder) {
        // Any line other than "4 - " is taken as the icon's.
        const QByteArray kind = line == "4 - " ? "motif carte :" : "image carte :";
        const QString card = withLines({{line, line + kind + ".\\element\\" + name}})(folder);
        const QString element = QDir(folder).filePath(QStringLiteral("element"));
        // QString::arg puts the element folder's absolute path for %1, so '%1/a.svg' names the
        // very file being written.
        writeBytes(QDir(element).filePath(QString::fromUtf8(name)),
                   QString::fromUtf8(svg).arg(element).toUtf8());
        return card;
    };
}

// What a run may take: a damaged card is read as fast as a sound one. The
// sanitizers slow the program and add their own memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kRunMilliseconds = 10000;
// The sanitized build allows ten times the time and 1 228 800 kB of peak memory.
constexpr qint64 kRunKilobytes = 1200 * 1024;
#else
// Without sanitizers, one run may take 1 s and 204 800 kB of peak memory.
constexpr qint64 kRunMilliseconds = 1000;
constexpr qint64 kRunKilobytes = 200 * 1024;
#endif

// The process's peak memory since the last reset, in kilobytes; -1 where
// it cannot be told.
qint64 peakKilobytes(bool reset)
{
    // On Linux, writing "5" to clear_refs resets the process's resident-set peak. The function
    // returns 0 only when that write fully succeeds, and -1 where /proc is absent.
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return -1;
        return 0;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:    12345 kB" loses its six-character label, is trimmed, and its first
    // space-separated field gives 12345.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A run of the batch tool as a fresh process would make it, held to the
// time and memory a card may take.
Run boundedRun(const QStringList &arguments)
{
    // When the reset fails, the memory check is skipped and only the time bound given to timedRun
    // applies.
    const bool measured = peakKilobytes(true) == 0;
    const Run r = timedRun(arguments, kRunMilliseconds);
    if (measured) {
        const qint64 peak = peakKilobytes(false);
        if (peak > kRunKilobytes)
            qWarning("%s took %lld kB", qPrintable(arguments.join(' ')), peak);
        // QVERIFY returns from the function it is in, which cannot compile in a function returning
        // Run. Calling it inside a void lambda records the failure while r is still returned.
        [&] { QVERIFY(peak <= kRunKilobytes); }();
    }
    return r;
}

} // namespace

void TestBatch::messagesAllLanguages()
{
    const Run r = run({"messages"});
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // There are 296 non-empty lines, yet the last number is 1171 (checked below), so catalogue
    // numbers are not contiguous.
    QCOMPARE(lines.size(), 296);
    QCOMPARE(lines.first(), QStringLiteral("1\tNOM\tNAME\tNAME"));
    QCOMPARE(lines[7], QStringLiteral("8\tVéhicule\tVehicle\tGefaehrt"));
    // The empty rows keep their tabs so that every line has four columns.
    for (const QString &line : r.out.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        QCOMPARE(line.count(QLatin1Char('\t')), 3);
    }
    // Message 37 has no text in any language, yet keeps all three tabs.
    QVERIFY(r.out.contains(QStringLiteral("\n37\t\t\t\n")));
    QVERIFY(lines.last().startsWith(QStringLiteral("1171\t")));
}

void TestBatch::messagesOneLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("unexpectedErrorLine");
    QTest::newRow("fr") << "fr"
                        << "142\tVokira : une erreur non gérée s'est produite";
    QTest::newRow("en") << "en"
                        << "142\tVokira : an unexpected error has occured";
    QTest::newRow("de") << "de"
                        << "142\tVokira : ein unerwarteter Fehler ist geschehen";
}

void TestBatch::messagesOneLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, unexpectedErrorLine);
    const Run r = run({"messages", "--lang", language});
    QCOMPARE(r.status, 0);
    // Splitting into lines makes this an exact whole-line match, not a substring search.
    QVERIFY(r.out.split(QLatin1Char('\n')).contains(unexpectedErrorLine));
}

void TestBatch::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("unknown command") << QStringList{"print"};
    QTest::newRow("unknown option") << QStringList{"messages", "--all"};
    QTest::newRow("unknown language") << QStringList{"messages", "--lang", "it"};
    QTest::newRow("language missing") << QStringList{"messages", "--lang"};
    // --lang may come before the command, so an unknown language is refused there too.
    QTest::newRow("unknown language for a command")
        << QStringList{"--lang", "it", "check", "a.vk1"};
    QTest::newRow("check without file") << QStringList{"check"};
    QTest::newRow("png without output") << QStringList{"png", "a.vk1"};
    QTest::newRow("force outside convert") << QStringList{"info", "a.vk1", "--force"};
    QTest::newRow("unknown card option") << QStringList{"check", "--all", "a.vk1"};
    QTest::newRow("pdf without output") << QStringList{"pdf", "a.vk1"};
    QTest::newRow("pdf with three files") << QStringList{"pdf", "a.vk1", "b.pdf", "c.pdf"};
    QTest::newRow("pdf unknown option") << QStringList{"pdf", "a.vk1", "b.pdf", "--colour"};
    QTest::newRow("pdf sheets not a number")
        << QStringList{"pdf", "a.vk1", "b.pdf", "--sheets", "two"};
    QTest::newRow("pdf no sheets") << QStringList{"pdf", "a.vk1", "b.pdf", "--sheets", "0"};
    QTest::newRow("pdf dpi missing") << QStringList{"pdf", "a.vk1", "b.pdf", "--dpi"};
    QTest::newRow("pdf dpi too fine") << QStringList{"pdf", "a.vk1", "b.pdf", "--dpi", "9600"};
    QTest::newRow("pdf unknown paper") << QStringList{"pdf", "a.vk1", "b.pdf", "--paper", "a3"};
}

void TestBatch::usage()
{
    QFETCH(QStringList, arguments);
    const Run r = run(arguments);
    // Status 2 marks wrong arguments, apart from the 1 that a card or output failure gives in the
    // other tests.
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY(r.err.startsWith(QStringLiteral("usage: vokira-batch")));
}

void TestBatch::checkCards_data()
{
    // The content column covers three cases: empty means the example card, "-" means a file that
    // does not exist, and anything else is written as the card.
    QTest::addColumn<QByteArray>("content"); // empty: the example card
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderr");
    QTest::newRow("example") << QByteArray() << 0 << "";
    QTest::newRow("line without colon")
        << QByteArray("**\r\n1 - texte 1 : \r\n2 - texte 2 : \r\n3 - orientation portrait\r\n") << 1
        << "information: " + lookupMessage("fr", Msg::CardFileAnomaly);
    QTest::newRow("missing file") << QByteArray("-") << 1 << "error: Fichier non trouvé : ";
}

void TestBatch::checkCards()
{
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    QFETCH(QString, stderr);
    QTemporaryDir dir;
    QString file = kExample;
    if (content == "-") {
        file = dir.filePath(QStringLiteral("absente.vk1"));
    } else if (!content.isEmpty()) {
        file = dir.filePath(QStringLiteral("abimee.vk1"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const Run r = run({"check", file});
    QCOMPARE(r.status, status);
    // An empty expectation means stderr must be wholly empty, not merely free of some text.
    if (stderr.isEmpty())
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    else
        QVERIFY2(r.err.contains(stderr), qPrintable(r.err));
}

void TestBatch::messagesInTheChosenLanguage_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the damaged card
    QTest::addColumn<QString>("language");
    QTest::newRow("French by default") << QStringList{"check", "FILE"} << "fr";
    QTest::newRow("en before the command") << QStringList{"--lang", "en", "check", "FILE"} << "en";
    QTest::newRow("de after the file") << QStringList{"info", "FILE", "--lang", "de"} << "de";
}

// The catalogue's messages a command tells come in the language asked for.
void TestBatch::messagesInTheChosenLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, language);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("abimee.vk1"));
    writeBytes(file, "**\r\n1 - texte 1 : \r\n2 - texte 2 : \r\n3 - orientation portrait\r\n");
    // The placeholder is swapped for the damaged card's path wherever it stands among the
    // arguments.
    arguments.replace(arguments.indexOf(QStringLiteral("FILE")), file);
    const Run r = run(arguments);
    const QString told = lookupMessage(language, Msg::CardFileAnomaly);
    QVERIFY(!told.isEmpty());
    // The English and German texts must differ from the French and the French must equal it, so
    // the language choice is shown to change the output, not to pass by chance.
    QCOMPARE(told == lookupMessage("fr", Msg::CardFileAnomaly), language == QLatin1String("fr"));
    QVERIFY2(r.err.contains(QStringLiteral("information: ") + told), qPrintable(r.err));
}

void TestBatch::infoOfTheExample()
{
    const Run r = run({"info", kExample});
    QCOMPARE(r.status, 0);
    QJsonParseError error;
    const QJsonObject card = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(card["width"].toInt(), 207);
    QCOMPARE(card["height"].toInt(), 321);
    QCOMPARE(card["orientation"].toString(), QStringLiteral("vertical"));
    QCOMPARE(card["backgroundColor"].toString(), QStringLiteral("#FCF4E8"));
    // The card refers to its pattern by a relative element path, yet info reports it as an
    // absolute path.
    QVERIFY(QFileInfo(card["patternFile"].toString()).isAbsolute());
    QVERIFY(QFileInfo::exists(card["iconFile"].toString()));
    QCOMPARE(card["icon"].toObject()["left"].toInt(), 12);
    QCOMPARE(card["transparencyCode"].toInt(), 1);
    const QJsonArray frames = card["frames"].toArray();
    QCOMPARE(frames.size(), 2);
    const QJsonObject first = frames[0].toObject();
    QCOMPARE(first["transparent"].toBool(), true);
    QCOMPARE(first["alignmentName"].toString(), QStringLiteral("centre"));
    QCOMPARE(first["headerFont"].toObject()["style"].toArray(), (QJsonArray{"bold", "italic"}));
    const QJsonArray lines = first["lines"].toArray();
    QCOMPARE(lines[0].toObject()["text"].toString(), QStringLiteral("Anne Lefèvre"));
    QCOMPARE(lines[0].toObject()["align"].toString(), QStringLiteral("center"));
    // The first formatted run of the first line carries the header's font, size, weight and
    // colour.
    const QJsonObject run0 = lines[0].toObject()["runs"].toArray()[0].toObject();
    QCOMPARE(run0["font"].toString(), QStringLiteral("Liberation Serif"));
    QCOMPARE(run0["size"].toDouble(), 15.0);
    QCOMPARE(run0["bold"].toBool(), true);
    QCOMPARE(run0["color"].toString(), QStringLiteral("#203C8C"));
    QCOMPARE(frames[1].toObject()["lines"].toArray().size(), 6);
}

void TestBatch::convert()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("copie.vk1"));
    QCOMPARE(run({"convert", kExample, out}).status, 0);
    // The frame texts are written beside the copy, named after it: C1 and C2 followed by the
    // output's base name.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("element/C1copie.rtf"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("element/C2copie.rtf"))));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The copy names its text by a relative backslash path and ends the line with CRLF, as the
    // example does.
    QVERIFY(written.readAll().contains("1 - texte 1 : .\\element\\C1copie.rtf\r\n"));

    // The output now exists, so a second convert without --force is refused and names the option.
    const Run refused = run({"convert", kExample, out});
    QCOMPARE(refused.status, 1);
    QVERIFY(refused.err.contains(QStringLiteral("--force")));
    QCOMPARE(run({"convert", kExample, out, "--force"}).status, 0);
    // The copy reads back as the same card.
    const Run a = run({"info", kExample});
    const Run b = run({"info", out});
    const QJsonObject ja = QJsonDocument::fromJson(a.out.toUtf8()).object();
    const QJsonObject jb = QJsonDocument::fromJson(b.out.toUtf8()).object();
    QCOMPARE(jb["frames"].toArray()[1].toObject()["lines"],
             ja["frames"].toArray()[1].toObject()["lines"]);
    QCOMPARE(jb["width"], ja["width"]);
}

void TestBatch::png()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("carte.png"));
    QCOMPARE(run({"png", kExample, out}).status, 0);
    const QImage image(out);
    // The picture is drawn at the card's own size, 207 x 321, the width and height that info
    // reports.
    QCOMPARE(image.size(), QSize(207, 321));
    // The icon's leaf is there, and the second frame's background.
    QCOMPARE(image.pixelColor(190, 300), QColor(0xFF, 0xF8, 0xF0));
    QVERIFY(image.pixelColor(27, 30).green() > image.pixelColor(27, 30).red());
}

void TestBatch::pdf_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QSizeF>("pagePoints");
    // A sheet holds 9 cards, so two letter sheets give 18. Page sizes are in points: A4 is 595 x
    // 842 and letter is 612 x 792. --test gives one card.
    QTest::newRow("one A4 sheet") << QStringList{"--paper", "a4"} << 1 << 9 << QSizeF(595, 842);
    QTest::newRow("letter, black and white, two sheets")
        << QStringList{"--paper", "letter", "--bw", "--sheets", "2"} << 2 << 18 << QSizeF(612, 792);
    QTest::newRow("test card at 300 dpi")
        << QStringList{"--test", "--dpi", "300", "--paper", "a4"} << 1 << 1 << QSizeF(595, 842);
}

// The tool as a user runs it: a whole PDF, its texts as text, each picture
// kept once however many cards show it, and quickly.
void TestBatch::pdf()
{
    QFETCH(QStringList, options);
    QFETCH(int, pages);
    QFETCH(int, cards);
    QFETCH(QSizeF, pagePoints);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("cartes.pdf"));
    QProcess tool;
    QElapsedTimer clock;
    clock.start();
    // The binary is started directly, so the measured time covers the whole process, start-up
    // included.
    tool.start(QStringLiteral(VOKIRA_BATCH_BINARY), QStringList{"pdf", kExample, out} + options);
    QVERIFY(tool.waitForFinished(20000));
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(tool.exitCode(), 0);
    // Generous for a loaded machine; one sheet takes some 40 ms here.
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    const QByteArray bytes = fileBytes(out);
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    const QString document = QString::fromLatin1(bytes);
    // Counts page objects; the lookahead keeps the /Pages tree node out of the count.
    QCOMPARE(document.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))),
             qsizetype(pages));
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(document);
    QVERIFY(box.hasMatch());
    QCOMPARE(QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble()), pagePoints);
    // The leaf and the paper are stored once and drawn on every card.
    QCOMPARE(bytes.count("/Subtype /Image"), qsizetype(3)); // pattern, icon, its mask

    // Skipped only after the structural checks, so those still run where pdftotext is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // Each card's name appears once as extractable text, so the count equals the number of cards.
    QCOMPARE(words.count(QStringLiteral("Anne Lefèvre")), cards);
    QCOMPARE(words.count(QStringLiteral("Atelier du Pont-Neuf")), cards);
}

void TestBatch::pdfNotWritten()
{
    QTemporaryDir dir;
    // A folder that does not exist, and one where the file cannot be made.
    const QString missing = dir.filePath(QStringLiteral("absent/cartes.pdf"));
    Run r = run({"pdf", kExample, missing});
    QCOMPARE(r.status, 1);
    QVERIFY(r.err.contains(QStringLiteral("cannot write")));
    QVERIFY(!QFileInfo::exists(missing));
#ifdef Q_OS_UNIX
    // Root ignores permission bits, so the locked-folder case runs only for other users.
    if (::geteuid() != 0) {
        QDir(dir.path()).mkdir(QStringLiteral("locked"));
        // Read and search only, with no write permission, so no file can be created inside.
        QFile::setPermissions(dir.filePath(QStringLiteral("locked")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QString locked = dir.filePath(QStringLiteral("locked/cartes.pdf"));
        r = run({"pdf", kExample, locked});
        QCOMPARE(r.status, 1);
        // Not even a partial or temporary file is left in the locked folder.
        QVERIFY(QDir(dir.filePath(QStringLiteral("locked"))).isEmpty());
    }
#endif
    // A card that cannot be read writes nothing either.
    const QString out = dir.filePath(QStringLiteral("rien.pdf"));
    // The card is absent, so the run fails before any output file exists.
    r = run({"pdf", dir.filePath(QStringLiteral("absent.vk1")), out});
    QCOMPARE(r.status, 1);
    QVERIFY(!QFileInfo::exists(out));
}

void TestBatch::hostileCards_data()
{
    // Each row gives the expected check status, the message numbers that info lists, stderr
    // fragments, and the size as read.
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<int>("checkStatus");
    // The numbers "info" lists; none when the card cannot be read at all.
    QTest::addColumn<QList<int>>("messages");
    // What the user is told, each a part of a line on stderr.
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QSize>("size"); // the card as read; invalid: not read

    const QString anomaly =
        QStringLiteral("information: ") + lookupMessage("fr", Msg::CardFileAnomaly);
    const QString notRegular = QStringLiteral("n'est pas un fichier ordinaire");
    const QString tooLong = QStringLiteral("texte trop long pour un cadre");
    const QList<int> anomalyOnly = numbers({Msg::CardFileAnomaly});

    // Geometry is held to a metre at the stored resolution (3779 pixels at
    // 96 per inch) and 10000 pixels a side once scaled; a value beyond is
    // told and ignored, the card keeping its start-up value (190 x 300).
    QTest::newRow("card height 2^31-1, transparent frame over a pattern")
        << withLines({{"16 - ", "16 - hauteur carte :2147483647"}}) << 1 << anomalyOnly
        << QStringList{anomaly} << QSize(207, 300);
    QTest::newRow("card width 10 000 000")
        << withLines({{"15 - ", "15 - largeur carte :10000000"}}) << 1 << anomalyOnly
        << QStringList{anomaly} << QSize(190, 321);
    QTest::newRow("icon 20000 x 20000")
        << withLines(
               {{"32 - ", "32 - largeur image :20000"}, {"33 - ", "33 - hauteur image :20000"}})
        << 1 << numbers({Msg::CardFileAnomaly, Msg::CardFileAnomaly}) << QStringList{anomaly}
        << QSize(207, 321);
    QTest::newRow("frame left -2^31")
        << withLines({{"28 - ", "28 - left origine cadre 1 :-2147483648"}}) << 1 << anomalyOnly
        << QStringList{anomaly} << QSize(207, 321);
    // A height of 3779 lies exactly at the one-metre limit at 96 per inch and is accepted without
    // any message.
    QTest::newRow("card at the limit, 1 pixel wide")
        << withLines({{"15 - ", "15 - largeur carte :1"}, {"16 - ", "16 - hauteur carte :3779"}})
        << 0 << QList<int>{} << QStringList{} << QSize(1, 3779);
    // 10 000 exceeds 3779, so both sides are refused and the card keeps 190 x 300.
    QTest::newRow("card of 10 000 x 10 000")
        << withLines(
               {{"15 - ", "15 - largeur carte :10000"}, {"16 - ", "16 - hauteur carte :10000"}})
        << 1 << numbers({Msg::CardFileAnomaly, Msg::CardFileAnomaly}) << QStringList{anomaly}
        << QSize(190, 300);
    // At 960 per inch, 37 790 stored pixels are 3779 at 96, exactly a metre. The reported size is
    // 3779 x 321, the height 3210 scaled the same way.
    QTest::newRow("card a metre long at 960 per inch")
        << withLines({{"15 - ", "15 - largeur carte :37790"},
                      {"16 - ", "16 - hauteur carte :3210"},
                      {"49 - ", "49 - résolution système :960"}})
        << 0 << QList<int>{} << QStringList{} << QSize(3779, 321);
    // The stored resolution multiplies every size: out of its range it is
    // taken as 96.
    QTest::newRow("stored resolution 1")
        << withLines({{"49 - ", "49 - résolution système :1"}}) << 1 << anomalyOnly
        << QStringList{anomaly} << QSize(207, 321);
    QTest::newRow("stored resolution 2^31-1")
        << withLines({{"49 - ", "49 - résolution système :2147483647"}}) << 1 << anomalyOnly
        << QStringList{anomaly} << QSize(207, 321);
    QTest::newRow("font size 100000")
        << withLines({{"37 - ", "37 - taille police en-tête cadre 1 :100000"}}) << 1 << anomalyOnly
        << QStringList{anomaly} << QSize(207, 321);
    // Three anomalies are listed, but the expected stderr names only the NaN line and the 20-digit
    // value.
    QTest::newRow("NaN, 1e9 and 20 digits")
        << withLines({{"19 - ", "19 - largeur texte 1 :NaN"},
                      {"20 - ", "20 - hauteur texte 1 :1e9"},
                      {"43 - ", "43 - taille police corps cadre 1 :99999999999999999999"}})
        << 1 << numbers({Msg::CardFileAnomaly, Msg::CardFileAnomaly, Msg::CardFileAnomaly})
        << QStringList{QStringLiteral("« 19 - largeur texte 1 » : « NaN » n'est pas un nombre"),
                       QStringLiteral("« 99999999999999999999 »")}
        << QSize(207, 321);
    // Line 49 gets line 50's value, 1, and the last line is missing.
    QTest::newRow("a line break missing before line 49")
        << withLines({{"48 - ", "48 - couleur police corps cadre 2 :3158064"
                                "49 - résolution système :96"},
                      {"49 - ", QByteArray()}})
        << 1 << numbers({Msg::CardFileAnomaly, Msg::CardFileAnomaly, Msg::CardFileAnomaly})
        << QStringList{anomaly} << QSize(207, 321);
    // An empty card reads as 0 x 0 with 51 anomalies. QSize(0, 0) is valid, so info succeeds, but
    // it is also empty, so png and pdf must fail.
    QTest::newRow("empty file") << withBytes(QByteArray()) << 1
                                << QList<int>(51, int(Msg::CardFileAnomaly)) << QStringList{anomaly}
                                << QSize(0, 0);
    QTest::newRow("no colon at all")
        << withBytes(QByteArray("vokira\r\ncarte\r\n")) << 1
        << QList<int>(51, int(Msg::CardFileAnomaly)) << QStringList{anomaly} << QSize(0, 0);

    // Frame texts: only regular files, of a size a frame can show, that a
    // card from someone else may show: none of the system's files, none of
    // a hidden folder.
    const QStringList missing{lookupMessage("fr", Msg::FileNotFound)};
    QTest::newRow("frame text /dev/zero")
        << withLines({{"1 - ", "1 - texte 1 : /dev/zero"}}) << 1 << numbers({Msg::FileNotFound})
        << missing << QSize(207, 321);
    // The .rtf name does not make the device readable; the link is reported as a missing file.
    QTest::newRow("frame text, an .rtf link to /dev/urandom") << Fixture([](const QString &folder) {
        const QString card = withLines({{"1 - ", "1 - texte 1 : .\\element\\alea.rtf"}})(folder);
        QFile::link(QStringLiteral("/dev/urandom"),
                    QDir(folder).filePath(QStringLiteral("element/alea.rtf")));
        return card;
    }) << 1 << numbers({Msg::FileNotFound}) << missing << QSize(207, 321);
    QTest::newRow("frame text /etc/passwd")
        << withLines({{"1 - ", "1 - texte 1 : /etc/passwd"}}) << 1 << numbers({Msg::FileNotFound})
        << missing << QSize(207, 321);
    // The fixture writes the secret file before building the card, so the file really exists and
    // only the hidden folder keeps it out.
    QTest::newRow("frame text in a hidden folder beside the card")
        << Fixture([](const QString &folder) {
               writeBytes(QDir(folder).filePath(QStringLiteral(".ssh/cle.txt")), "secret");
               return withLines({{"1 - ", "1 - texte 1 : .\\.ssh\\cle.txt"}})(folder);
           })
        << 1 << numbers({Msg::FileNotFound}) << missing << QSize(207, 321);
    // The pattern and the icon likewise: drawn as if missing.
    const auto pictureMovedTo = [](const char *name, const char *to) {
        return Fixture([=](const QString &folder) {
            const QString card = copyExample(folder);
            const QDir dir(folder);
            dir.mkpath(QStringLiteral(".cache"));
            QFile::rename(dir.filePath(QStringLiteral("element/") + name),
                          dir.filePath(QString::fromUtf8(to).replace(u'\\', u'/')));
            QFile file(card);
            file.open(QIODevice::ReadOnly);
            QByteArray bytes = file.readAll();
            file.close();
            bytes.replace(QByteArray(".\\element\\") + name, QByteArray(to));
            writeBytes(card, bytes);
            return card;
        });
    };
    QTest::newRow("pattern in a hidden folder beside the card")
        << pictureMovedTo("papier.bmp", ".\\.cache\\papier.bmp") << 1
        << numbers({Msg::FileNotAccessibleStart})
        << QStringList{lookupMessage("fr", Msg::FileNotAccessibleEnd)} << QSize(207, 321);
    QTest::newRow("icon in a hidden folder beside the card")
        << pictureMovedTo("feuille.ico", ".\\.cache\\feuille.ico") << 1
        << numbers({Msg::CannotOpenIcon, Msg::CannotOpenImage})
        << QStringList{lookupMessage("fr", Msg::CannotOpenIcon),
                       lookupMessage("fr", Msg::CannotOpenImage)}
        << QSize(207, 321);
    // 1 000 000 lines of six bytes make 6 000 000 bytes, refused as too large a file.
    QTest::newRow("frame text of 1 000 000 lines")
        << withFrameText("lignes.txt", QByteArray("ligne\n").repeated(1000000)) << 1
        << numbers({Msg::Uncatalogued}) << QStringList{QStringLiteral("fichier trop grand")}
        << QSize(207, 321);
    // 200 000 lines of two bytes make 400 000 bytes; this is refused as too long for a frame, not
    // as too large a file.
    QTest::newRow("frame text of 200 000 short lines")
        << withFrameText("court.txt", QByteArray("a\n").repeated(200000)) << 1
        << numbers({Msg::Uncatalogued}) << QStringList{tooLong} << QSize(207, 321);
    QTest::newRow("frame text of one line of 200 000 characters")
        << withFrameText("long.rtf", "{\\rtf1 " + QByteArray(200000, 'a') + "}") << 1
        << numbers({Msg::Uncatalogued}) << QStringList{tooLong} << QSize(207, 321);
    // 2000 short lines are accepted with no message, the passing side of the two rows above.
    QTest::newRow("frame text of 2000 lines")
        << withFrameText("limite.txt", QByteArray("a\n").repeated(2000)) << 0 << QList<int>{}
        << QStringList{} << QSize(207, 321);

#ifdef Q_OS_UNIX
    // A drawing draws nothing it names outside itself (a private picture,
    // itself, a pipe), and nothing that would take seconds; it is said.
    const QByteArray drawingStart =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='40' height='40'>";
    const QString leftOut = QStringLiteral("renvoie à d'autres fichiers");
    // The drawing's image element names the drawing's own file.
    QTest::newRow("pattern, a drawing naming itself")
        << withDrawing("4 - ", "a.svg", drawingStart + "<image xlink:href='%1/a.svg'/></svg>") << 1
        << numbers({Msg::Uncatalogued}) << QStringList{leftOut, "/a.svg"} << QSize(207, 321);
    QTest::newRow("icon, a drawing naming a pipe") << Fixture([=](const QString &folder) {
        const QString card = withDrawing(
            "5 - ", "b.svg", drawingStart + "<image xlink:href='%1/tube.png'/></svg>")(folder);
        // The pipe is made after the drawing is written, at the name the drawing refers to.
        makeFifo(QDir(folder).filePath(QStringLiteral("element/tube.png")));
        return card;
    }) << 1 << numbers({Msg::Uncatalogued}) << QStringList{leftOut, "tube.png"}
                                                   << QSize(207, 321);
    // 2000 overlapping half-opaque rectangles; the pattern is told as both not drawn and not
    // accessible.
    QTest::newRow("pattern, a drawing painting its area 2000 times")
        << withDrawing(
               "4 - ", "c.svg",
               drawingStart +
                   QByteArray("<rect width='40' height='40' fill-opacity='0.5'/>").repeated(2000) +
                   "</svg>")
        << 1 << numbers({Msg::Uncatalogued, Msg::FileNotAccessibleStart})
        << QStringList{QStringLiteral("n'est pas dessinée")} << QSize(207, 321);

    // A picture cut short is refused, whatever its kind, not drawn grey
    // below the cut.
    for (const char *format : {"png", "jpg"}) {
        const QString name = QStringLiteral("coupe.") + QLatin1String(format);
        QTest::newRow(qPrintable(QStringLiteral("pattern, a %1 cut short").arg(format)))
            << Fixture([=](const QString &folder) {
                   const QString card = withLines(
                       {{"4 - ", "4 - motif carte :.\\element\\" + name.toUtf8()}})(folder);
                   // A 64 x 64 gradient is saved whole in the format its name implies, then cut to
                   // half its bytes.
                   QImage picture(64, 64, QImage::Format_RGB32);
                   for (int y = 0; y < 64; ++y)
                       for (int x = 0; x < 64; ++x)
                           picture.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
                   const QString path = QDir(folder).filePath(QStringLiteral("element/") + name);
                   picture.save(path);
                   writeBytes(path, fileBytes(path).left(fileBytes(path).size() / 2));
                   return card;
               })
            << 1 << numbers({Msg::FileNotAccessibleStart})
            << QStringList{lookupMessage("fr", Msg::FileNotAccessibleEnd)} << QSize(207, 321);
    }

    // Nothing waits on a pipe.
    QTest::newRow("card file, a named pipe") << Fixture([](const QString &folder) {
        const QString card = QDir(folder).filePath(QStringLiteral("tube.vk1"));
        makeFifo(card);
        return card;
    }) << 1 << QList<int>{} << QStringList{QStringLiteral("error: ") + notRegular}
                                             << QSize();
    QTest::newRow("card file, a link to /dev/zero") << Fixture([](const QString &folder) {
        const QString card = QDir(folder).filePath(QStringLiteral("zero.vk1"));
        QFile::link(QStringLiteral("/dev/zero"), card);
        return card;
    }) << 1 << QList<int>{} << QStringList{QStringLiteral("error: ") + notRegular}
                                                    << QSize();
    // A pipe in place of a frame text is reported under the unexpected-error number, though the
    // card's size still reads.
    QTest::newRow("frame text, a named pipe") << Fixture([](const QString &folder) {
        const QString card = copyExample(folder);
        makeFifo(QDir(folder).filePath(QStringLiteral("element/C2carte-demo.rtf")));
        return card;
    }) << 1 << numbers({Msg::UnexpectedError}) << QStringList{notRegular}
                                              << QSize(207, 321);
    QTest::newRow("pattern, a named pipe")
        << Fixture([](const QString &folder) {
               const QString card = copyExample(folder);
               makeFifo(QDir(folder).filePath(QStringLiteral("element/papier.bmp")));
               return card;
           })
        << 1 << numbers({Msg::FileNotAccessibleStart})
        << QStringList{lookupMessage("fr", Msg::FileNotAccessibleEnd)} << QSize(207, 321);
    QTest::newRow("icon, a named pipe") << Fixture([](const QString &folder) {
        const QString card = copyExample(folder);
        makeFifo(QDir(folder).filePath(QStringLiteral("element/feuille.ico")));
        return card;
    }) << 1 << numbers({Msg::CannotOpenIcon, Msg::CannotOpenImage})
                                        << QStringList{lookupMessage("fr", Msg::CannotOpenIcon),
                                                       lookupMessage("fr", Msg::CannotOpenImage)}
                                        << QSize(207, 321);
#endif
}

void TestBatch::hostileCards()
{
    QFETCH(Fixture, fixture);
    QFETCH(int, checkStatus);
    QFETCH(QList<int>, messages);
    QFETCH(QStringList, said);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    // Each row gets its own temporary folder, removed when the test ends.
    const QString card = fixture(dir.path());

    const Run check = boundedRun({"check", card});
    QCOMPARE(check.status, checkStatus);
    for (const QString &part : std::as_const(said))
        QVERIFY2(check.err.contains(part), qPrintable(check.err));
    // A row that expects nothing said requires check to stay silent.
    if (said.isEmpty())
        QVERIFY2(check.err.isEmpty(), qPrintable(check.err));

    const Run info = boundedRun({"info", card});
    // info succeeds exactly when a size was read; an invalid QSize() marks a card that could not
    // be read.
    QCOMPARE(info.status, size.isValid() ? 0 : 1);
    if (size.isValid()) {
        const QJsonObject read = QJsonDocument::fromJson(info.out.toUtf8()).object();
        QList<int> listed;
        for (const QJsonValue &number : read["messages"].toArray())
            listed << number.toInt();
        QCOMPARE(listed, messages);
        QCOMPARE(QSize(read["width"].toInt(), read["height"].toInt()), size);
    }

    // A card of no size, read from nothing, has no picture to write; one with
    // a value beyond any card (told with the default taken instead) would be
    // drawn at a size that is not its own.
    const bool beyondBounds = check.err.contains(lookupMessage("fr", Msg::FormatDefault));
    const QString beyond = QStringLiteral("is beyond what a card can be; nothing written");
    // A card longer than any paper (1500 pixels are 40 cm) lies on no sheet.
    const bool onNoSheet = !beyondBounds && qMax(size.width(), size.height()) > 1500;
    for (const char *command : {"png", "pdf"}) {
        const QString target = dir.filePath(QStringLiteral("carte.") + QLatin1String(command));
        const Run output = boundedRun({command, card, target});
        const bool sheetless = onNoSheet && qstrcmp(command, "pdf") == 0;
        // QSize() is -1 x -1 and therefore empty too, so unread cards fail here along with 0 x 0
        // ones.
        QCOMPARE(output.status, size.isEmpty() || beyondBounds || sheetless ? 1 : 0);
        QCOMPARE(output.err.contains(beyond), beyondBounds);
        QCOMPARE(output.err.contains(QStringLiteral("no card fits the sheet")), sheetless);
        // The output exists exactly when the command succeeded, so no failing run leaves a file.
        QCOMPARE(QFileInfo::exists(target), output.status == 0);
    }
}

void TestBatch::convertKeepsWhatIsNotItsOwn_data()
{
    // A fixture here returns the convert target. The input is always the copied example,
    // carte-demo.vk1 in the same folder.
    QTest::addColumn<Fixture>("fixture"); // returns the target
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("said");
    // Folder entries to compare before and after, relative to the folder.
    QTest::addColumn<QStringList>("kept");

    // Without --force, converting to autre.vk1 would take C1autre.rtf and C2autre.rtf, which
    // already belong to another card, so the convert is refused.
    QTest::newRow("over another card's texts")
        << Fixture([](const QString &folder) {
               copyExample(folder);
               QFile::copy(QDir(folder).filePath(QStringLiteral("element/C1carte-demo.rtf")),
                           QDir(folder).filePath(QStringLiteral("element/C1autre.rtf")));
               QFile::copy(QDir(folder).filePath(QStringLiteral("element/C2carte-demo.rtf")),
                           QDir(folder).filePath(QStringLiteral("element/C2autre.rtf")));
               return QDir(folder).filePath(QStringLiteral("autre.vk1"));
           })
        << false << QStringLiteral("add --force")
        << QStringList{"element/C1autre.rtf", "element/C2autre.rtf"};
    QTest::newRow("onto itself, with a text that is not RTF")
        << Fixture([](const QString &folder) {
               const QString card = copyExample(folder);
               writeBytes(QDir(folder).filePath(QStringLiteral("element/C1carte-demo.rtf")),
                          "Anne Lefèvre\r\nà recopier\r\n");
               return card;
           })
        << true << QStringLiteral("is the same file as the input")
        << QStringList{"carte-demo.vk1", "element/C1carte-demo.rtf", "element/C2carte-demo.rtf"};
    QTest::newRow("over another card, with a text that is not RTF")
        << Fixture([](const QString &folder) {
               copyExample(folder);
               writeBytes(QDir(folder).filePath(QStringLiteral("element/C1carte-demo.rtf")),
                          "Anne Lefèvre\r\nà recopier\r\n");
               writeBytes(QDir(folder).filePath(QStringLiteral("autre.vk1")), "autre carte");
               return QDir(folder).filePath(QStringLiteral("autre.vk1"));
           })
        << true << QStringLiteral("could not be read; nothing written")
        << QStringList{"autre.vk1", "element/C1autre.rtf", "element/C2autre.rtf"};
    QTest::newRow("over its own frame text") << Fixture([](const QString &folder) {
        copyExample(folder);
        // The target is the input's own second frame text, so the output would overwrite what the
        // command reads.
        return QDir(folder).filePath(QStringLiteral("element/C2carte-demo.rtf"));
    }) << true << QStringLiteral("is the same file as the input")
                                             << QStringList{"element/C2carte-demo.rtf"};
    QTest::newRow("over a link to a device")
        << Fixture([](const QString &folder) {
               copyExample(folder);
               const QString target = QDir(folder).filePath(QStringLiteral("null.vk1"));
               QFile::link(QStringLiteral("/dev/null"), target);
               return target;
           })
        << true << QStringLiteral("n'est pas un fichier ordinaire")
        << QStringList{"element/C1null.rtf", "element/C2null.rtf"};
#ifdef Q_OS_UNIX
    QTest::newRow("over a named pipe") << Fixture([](const QString &folder) {
        copyExample(folder);
        const QString target = QDir(folder).filePath(QStringLiteral("tube.vk1"));
        makeFifo(target);
        return target;
    }) << true << QStringLiteral("n'est pas un fichier ordinaire")
                                       << QStringList{"element/C1tube.rtf", "element/C2tube.rtf"};
#endif
}

void TestBatch::convertKeepsWhatIsNotItsOwn()
{
    QFETCH(Fixture, fixture);
    QFETCH(bool, force);
    QFETCH(QString, said);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    const QString target = fixture(dir.path());
    const QDir folder(dir.path());
    // Records each entry's link target, existence, file kind and content in Base64, so a replaced
    // link or a new file changes the result.
    auto state = [&] {
        QStringList out;
        for (const QString &name : kept) {
            const QFileInfo info(folder.filePath(name));
            out << name + QLatin1Char(' ') + info.symLinkTarget() + QString::number(info.exists()) +
                       QString::number(info.isFile()) +
                       QString::fromLatin1(fileBytes(folder.filePath(name)).toBase64());
        }
        return out;
    };
    const QStringList before = state();
    QStringList arguments{"convert", folder.filePath(QStringLiteral("carte-demo.vk1")), target};
    if (force)
        arguments << QStringLiteral("--force");
    const Run r = boundedRun(arguments);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    QCOMPARE(state(), before);
    // No temporary file is left behind.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
}

void TestBatch::saveFailingMidwayKeepsTheOldFiles()
{
#ifdef Q_OS_UNIX
    QTemporaryDir dir;
    const QDir folder(dir.path());
    copyExample(dir.path());
    const QString card = folder.filePath(QStringLiteral("carte.vk1"));
    // A first sound convert gives carte.vk1 and its two texts, which stand as the old files that
    // must survive.
    QCOMPARE(run({"convert", folder.filePath(QStringLiteral("carte-demo.vk1")), card}).status, 0);
    const QStringList files{"carte.vk1", "element/C1carte.rtf", "element/C2carte.rtf"};
    QList<QByteArray> before;
    for (const QString &name : files)
        before << fileBytes(folder.filePath(name));

    // A card whose first text is small and whose second is larger than the
    // limit: the first is written, the second fails.
    const QString larger = withLines({{"2 - ", "2 - texte 2 : .\\element\\long.txt"}})(dir.path());
    writeBytes(
        folder.filePath(QStringLiteral("element/long.txt")),
        QByteArray("Une ligne de texte un peu longue pour remplir le cadre.\n").repeated(1000));
    QProcess batch;
    // The modifier runs in the child before the binary starts, so the 16 KiB limit binds only the
    // tool. By default, exceeding it raises SIGXFSZ, which NormalExit below rules out.
    batch.setChildProcessModifier([] {
        const rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    batch.start(QStringLiteral(VOKIRA_BATCH_BINARY), {"convert", larger, card, "--force"});
    QVERIFY(batch.waitForFinished(60000));
    QCOMPARE(batch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(batch.exitCode(), 1);
    // The system's reason, not Qt's "Unknown error" for a write cut short.
    const QByteArray said = batch.readAllStandardError();
    QVERIFY2(said.contains("error: ") && said.contains(strerror(EFBIG)), said.constData());
    // All three old files are byte-equal afterwards, so the first text, though it fitted, did not
    // replace C1carte.rtf.
    for (qsizetype i = 0; i < files.size(); ++i)
        QCOMPARE(fileBytes(folder.filePath(files[i])), before[i]);
    for (const QString &name :
         folder.entryList(QDir::Files | QDir::Hidden) +
             QDir(folder.filePath(QStringLiteral("element"))).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));

    // Without the limit the same save goes through.
    QCOMPARE(run({"convert", larger, card, "--force"}).status, 0);
    QVERIFY(fileBytes(folder.filePath(QStringLiteral("element/C2carte.rtf"))).size() > 16 * 1024);
#else
    QSKIP("needs a file size limit");
#endif
}

void TestBatch::outputsRefused_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the card's folder
    QTest::addColumn<QString>("said");
    const QString card = QStringLiteral("@/carte-demo.vk1");
    const QString special = QStringLiteral("n'est pas un fichier ordinaire");
    const QString same = QStringLiteral("is the same file as the input");
    // Only a regular file or a new name takes an output: nothing waits on
    // a pipe, no device is replaced.
    QTest::newRow("png onto a named pipe") << QStringList{"png", card, "@/tube"} << special;
    QTest::newRow("pdf onto a named pipe") << QStringList{"pdf", card, "@/tube"} << special;
    QTest::newRow("png onto a link to /dev/null") << QStringList{"png", card, "@/nul"} << special;
    QTest::newRow("pdf onto a link to /dev/null") << QStringList{"pdf", card, "@/nul"} << special;
    // Nothing a command reads is its output.
    QTest::newRow("png onto the card") << QStringList{"png", card, card} << same;
    QTest::newRow("pdf onto the card") << QStringList{"pdf", card, card} << same;
    QTest::newRow("png onto the pattern")
        << QStringList{"png", card, "@/element/papier.bmp"} << same;
    QTest::newRow("pdf onto a frame text")
        << QStringList{"pdf", card, "@/element/C1carte-demo.rtf"} << same;
    // lien is a link to the icon that the card reads, so the output is refused as the input
    // reached another way.
    QTest::newRow("png onto a link to the icon") << QStringList{"png", card, "@/lien"} << same;
}

void TestBatch::outputsRefused()
{
#ifdef Q_OS_UNIX
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir dir;
    copyExample(dir.path());
    const QDir folder(dir.path());
    // The pipe, the device link and the icon link named by the data rows are made beside the
    // copied card.
    makeFifo(folder.filePath(QStringLiteral("tube")));
    QFile::link(QStringLiteral("/dev/null"), folder.filePath(QStringLiteral("nul")));
    QFile::link(folder.filePath(QStringLiteral("element/feuille.ico")),
                folder.filePath(QStringLiteral("lien")));
    // The checking is done by the support helper, which is given boundedRun as the way to run the
    // tool.
    checkOutputRefused(dir.path(), arguments, said, boundedRun);
#else
    QSKIP("needs named pipes");
#endif
}

void TestBatch::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the folder
    QTest::addColumn<bool>("existing");         // the output is there before
    const QString card = QStringLiteral("@/carte-demo.vk1");
    const QString cv = QStringLiteral("@/cv-demo.vk4");
    // The output sits at argument index 2 in every row, which the test relies on to write the old
    // file.
    QTest::newRow("png over a file") << QStringList{"png", card, "@/sortie"} << true;
    QTest::newRow("png to a new file") << QStringList{"png", card, "@/sortie"} << false;
    QTest::newRow("pdf of a card over a file") << QStringList{"pdf", card, "@/sortie"} << true;
    QTest::newRow("html over a file") << QStringList{"html", cv, "@/sortie"} << true;
    QTest::newRow("convert of a CV over a file")
        << QStringList{"convert", cv, "@/sortie.vk4", "--force"} << true;
}

// A full disk, played by a file size limit: the command fails with the
// system's reason, and leaves the old file, or none, never a part.
void TestBatch::fullDiskKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    QFETCH(QStringList, arguments);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    copyExample(dir.path());
    const QDir folder(dir.path());
    QFile::copy(QStringLiteral(VOKIRA_TEST_DATA "/../../examples/cv-demo.vk4"),
                folder.filePath(QStringLiteral("cv-demo.vk4")));
    // Every "@" is replaced by the temporary folder, in inputs and outputs alike.
    for (QString &a : arguments)
        a.replace(QLatin1String("@"), dir.path());
    if (existing)
        writeBytes(arguments[2], "le fichier d'avant");
    const QStringList before = folderState(dir.path());
    QProcess batch;
    batch.setChildProcessModifier([] {
        // 1024 bytes is smaller than any output here, so each row's write must fail.
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    batch.start(QStringLiteral(VOKIRA_BATCH_BINARY), arguments);
    QVERIFY(batch.waitForFinished(20000));
    QCOMPARE(batch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(batch.exitCode(), 1);
    const QByteArray said = batch.readAllStandardError();
    QVERIFY2(said.contains(strerror(EFBIG)), said.constData());
    // The folder is the same as before: the old file is whole or no file is there, with no part
    // and no temporary file left.
    QCOMPARE(folderState(dir.path()), before);
#else
    QSKIP("needs a file size limit");
#endif
}

int main(int argc, char **argv)
{
    // Set before QGuiApplication is made, since the platform is chosen when it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestBatch test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_batch.moc"
