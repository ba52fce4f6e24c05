/*
 * Tests loadCardFile and writeCardFile against real files in temporary folders. It covers where a
 * stored text, pattern or icon path leads on disk whatever its case or folder, and which path
 * bytes a save writes. It also covers when a save copies a picture beside the new card, what a
 * refused value becomes, and which Problems a damaged card reports. Each test gets a fresh
 * RunState and an empty problem list from init. load appends every read's problems, and shown
 * turns them into French message texts, so a test can compare exactly what a user would have been
 * told.
 */
#include "support/TestFiles.h"

#include "core/card/CardFile.h"
#include "core/card/CardLoading.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/run/CurrentRun.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

// Reading and writing a card with the files it names: where the stored paths
// lead, what is written back, and what a refused value becomes.
class TestCardLoading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oldStyleCards_data();
    void oldStyleCards();
    void picturesWrittenAsHeld_data();
    void picturesWrittenAsHeld();
    void refusedValueTakesTheDefault();
    void damagedCardTellsWhatItMet_data();
    void damagedCardTellsWhatItMet();
    void abortStopsAtTheQuestion();
    void emptyFrameHeaderFontFromItsText();

private:
    // Recreated by init and released by cleanup, so each test starts from a new run state.
    std::unique_ptr<RunState> run;
    // What the reads of the test met, in order.
    QList<Problem> met;
    // Loads the card, appends the read's problems to met and returns whether the card was read.
    bool load(const QString &path, CardModel &card, LoadedCard &loaded);
    // Message texts for every problem met so far, each box of each problem in order, in French.
    QStringList shown() const;
};

// Lets Problem, and lists of it, travel through QTest data columns.
Q_DECLARE_METATYPE(Problem)

namespace {

// A default card with some lines replaced, lines 1 and 2 empty unless given.
QByteArray cardBytes(const QMap<int, QByteArray> &values)
{
    CardModel card;
    card.setDefaults(96);
    QList<QByteArray> lines = composeCardFile(card, CardFileFrames()).split('\n');
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QByteArray &line = lines[2 + it.key()];
        // Keeps the label up to its colon and puts the CR back, since splitting on LF leaves it on
        // each line.
        line = line.left(line.indexOf(':') + 1) + it.value() + '\r';
    }
    return lines.join('\n');
}

// Value of numbered line n, read after the first colon with any CR removed; a value may itself
// contain colons.
QByteArray lineOf(const QByteArray &bytes, int n)
{
    QByteArray line = bytes.split('\n').value(2 + n);
    line.chop(line.endsWith('\r') ? 1 : 0);
    return line.mid(line.indexOf(':') + 1);
}

// A minimal RTF text; oldStyleCards compares its plain text when the frame text is found.
const char kRtf[] = "{\\rtf1\\ansi Anne Lef\\'e8vre\\par}";

// The folder of an old card: names as they ended up on disk after a copy
// from Windows, and two folders whose names differ only by case.
void makeOldCardFolder(const QString &root)
{
    writeBytes(root + "/element/C1carte-demo.rtf", kRtf);
    writeBytes(root + "/element/papier.bmp", "pattern");
    writeBytes(root + "/element/feuille.ico", "icon");
    // Not beside the card nor in element: found only by matching each name.
    writeBytes(root + "/Textes/C2Carte-Demo.RTF", kRtf);
    writeBytes(root + "/Motifs/Fond.BMP", "pattern");
    // These two folders differ only by case, which needs a case-sensitive file system.
    writeBytes(root + "/Images/motif.bmp", "upper folder");
    writeBytes(root + "/images/motif.bmp", "lower folder");
}

} // namespace

void TestCardLoading::init()
{
    run = std::make_unique<RunState>();
    // Clearing met keeps one test's problems out of the next test's shown().
    met.clear();
}

void TestCardLoading::cleanup()
{
    run.reset();
}

bool TestCardLoading::load(const QString &path, CardModel &card, LoadedCard &loaded)
{
    const CardRead read = loadCardFile(path, card, loaded);
    met += read.problems;
    return read.read;
}

QStringList TestCardLoading::shown() const
{
    QStringList texts;
    for (const Problem &problem : met)
        for (const ProblemBox &box : problemBoxes(problem, QStringLiteral("fr")))
            texts << box.text;
    return texts;
}

void TestCardLoading::oldStyleCards_data()
{
    QTest::addColumn<int>("line");          // 1 text, 4 pattern, 5 icon
    QTest::addColumn<QByteArray>("stored"); // "@" stands for the card's folder
    QTest::addColumn<QString>("found");     // in the card's folder; empty: nowhere
    QTest::addColumn<QString>("told");      // the message, "@" the card's folder

    const QString text = QStringLiteral("element/C1carte-demo.rtf");
    const QString notFound = lookupMessage("fr", Msg::FileNotFound);
    QTest::newRow("text as written")
        << 1 << QByteArray(".\\element\\C1carte-demo.rtf") << text << QString();
    QTest::newRow("text upper-case")
        << 1 << QByteArray(".\\ELEMENT\\C1CARTE-DEMO.RTF") << text << QString();
    QTest::newRow("text mixed-case")
        << 1 << QByteArray(".\\Element\\C1Carte-Demo.Rtf") << text << QString();
    QTest::newRow("text lower-case")
        << 1 << QByteArray(".\\element\\c1carte-demo.rtf") << text << QString();
    QTest::newRow("text on C:") << 1 << QByteArray("C:\\Cartes\\ELEMENT\\C1CARTE-DEMO.RTF") << text
                                << QString();
    QTest::newRow("text absolute, other case")
        << 1 << QByteArray("@/ELEMENT/c1carte-DEMO.rtf") << text << QString();
    QTest::newRow("text in its own folder")
        << 1 << QByteArray(".\\textes\\c2carte-demo.rtf") << "Textes/C2Carte-Demo.RTF" << QString();
    // A missing text is told as not found, with the stored path turned into the card's folder plus
    // slashes.
    QTest::newRow("text missing") << 1 << QByteArray(".\\ELEMENT\\C1AUTRE.RTF") << QString()
                                  << notFound + "@/ELEMENT/C1AUTRE.RTF";

    QTest::newRow("pattern upper-case")
        << 4 << QByteArray(".\\ELEMENT\\PAPIER.BMP") << "element/papier.bmp" << QString();
    QTest::newRow("pattern mixed-case, /")
        << 4 << QByteArray("element/Papier.Bmp") << "element/papier.bmp" << QString();
    QTest::newRow("pattern in its own folder, upper-case")
        << 4 << QByteArray(".\\MOTIFS\\FOND.BMP") << "Motifs/Fond.BMP" << QString();
    QTest::newRow("pattern in its own folder, lower-case")
        << 4 << QByteArray("motifs/fond.bmp") << "Motifs/Fond.BMP" << QString();
    // For an absolute drive path only the file name is looked for, beside the card and in element,
    // not in other subfolders such as Motifs.
    QTest::newRow("pattern on C:, not beside the card")
        << 4 << QByteArray("C:\\Mes images\\Motifs\\FOND.BMP") << QString() << QString();
    QTest::newRow("pattern on C:")
        << 4 << QByteArray("C:\\Mes images\\PAPIER.BMP") << "element/papier.bmp" << QString();
    // Two folders differ only by case: as written, else the first of them in
    // the order of their characters.
    QTest::newRow("pattern, folder as written")
        << 4 << QByteArray(".\\images\\motif.bmp") << "images/motif.bmp" << QString();
    QTest::newRow("pattern, ambiguous folder")
        << 4 << QByteArray(".\\IMAGES\\MOTIF.BMP") << "Images/motif.bmp" << QString();
    // A missing pattern is not told at all.
    QTest::newRow("pattern missing")
        << 4 << QByteArray(".\\element\\absent.bmp") << QString() << QString();

    const QString noIcon = lookupMessage("fr", Msg::CannotOpenIcon);
    QTest::newRow("icon mixed-case name")
        << 5 << QByteArray("Feuille.ico") << "element/feuille.ico" << QString();
    QTest::newRow("icon upper-case")
        << 5 << QByteArray(".\\ELEMENT\\FEUILLE.ICO") << "element/feuille.ico" << QString();
    QTest::newRow("icon on C:") << 5 << QByteArray("C:\\x\\feuille.ico") << "element/feuille.ico"
                                << QString();
    // Named as stored, and never looked for where the program runs.
    QTest::newRow("icon missing on C:")
        << 5 << QByteArray("C:\\x\\absent.ico") << QString() << noIcon + "C:\\x\\absent.ico";
    // ici.ico does exist under a folder named C: in the working directory, and it must still not
    // be found.
    QTest::newRow("icon on C:, a folder C: where the program runs")
        << 5 << QByteArray("C:\\x\\ici.ico") << QString() << noIcon + "C:\\x\\ici.ico";
}

void TestCardLoading::oldStyleCards()
{
    QFETCH(int, line);
    QFETCH(QByteArray, stored);
    QFETCH(QString, found);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString root = dir.path();
    makeOldCardFolder(root);
    stored.replace('@', root.toUtf8());
    told.replace(QLatin1Char('@'), root);
    const QString path = root + "/carte.vk1";
    writeBytes(path, cardBytes({{line, stored}}));
    QDir(root).mkpath(QStringLiteral("C:/x"));
    // Makes C:\x\ici.ico resolvable relative to the working directory, which the next lines set to
    // root.
    QFile::copy(root + "/element/feuille.ico", root + "/C:/x/ici.ico");
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(root);
    // The guard restores the working directory even when a QCOMPARE returns early.
    const auto back = qScopeGuard([&workingFolder] { QDir::setCurrent(workingFolder); });

    CardModel &card = cardModel();
    LoadedCard loaded;
    QVERIFY(load(path, card, loaded));
    // The held path is the one for the line the row stored.
    const QString held = line == 1   ? card.frames[0].textFile
                         : line == 4 ? card.patternFile
                                     : card.iconFile;
    if (!found.isEmpty())
        QCOMPARE(held, QDir(root).filePath(found));
    else
        QVERIFY2(!QFileInfo(held).isFile(), qPrintable(held));
    QCOMPARE(shown(), told.isEmpty() ? QStringList() : QStringList{told});
    // The frame's text is loaded only when its file was found.
    if (line == 1)
        QCOMPARE(card.frameText(0).toPlainText(),
                 found.isEmpty() ? QString() : QStringLiteral("Anne Lefèvre"));
}

void TestCardLoading::picturesWrittenAsHeld_data()
{
    QTest::addColumn<QByteArray>("pattern"); // as read; empty: chosen
    QTest::addColumn<QString>("chosen");     // in the card's folder when relative; %2 the other
    QTest::addColumn<bool>("elsewhere");     // saved into another folder
    QTest::addColumn<QByteArray>("written"); // "@" the card's first folder
    QTest::addColumn<bool>("copied");        // into the new folder's element/

    // Read, saved unchanged: the bytes as read, Windows paths and the
    // earlier version's Windows-1252 included, found or not.
    const QByteArray oldStyle[] = {
        ".\\ELEMENT\\PAPIER.BMP",     "element/papier.bmp",
        "C:\\Mes images\\PAPIER.BMP", "C:\\Mes images\\motif \xe9t\xe9.bmp",
        ".\\absent\\motif.bmp",       "@/element/papier.bmp"};
    for (const QByteArray &line : oldStyle)
        QTest::addRow("read %s", line.constData()) << line << QString() << false << line << false;
    // Saved into another folder, a relative picture goes with the card.
    QTest::newRow("read relative, saved elsewhere")
        << QByteArray(".\\element\\papier.bmp") << QString() << true
        << QByteArray(".\\element\\papier.bmp") << true;
    // Copied under the name it has on disk, so the stored case does not survive.
    QTest::newRow("read in another case, saved elsewhere")
        << QByteArray(".\\ELEMENT\\PAPIER.BMP") << QString() << true
        << QByteArray(".\\element\\papier.bmp") << true;
    // A relative picture outside element is copied into element and its path rewritten there.
    QTest::newRow("read relative outside element, saved elsewhere")
        << QByteArray(".\\images\\motif.bmp") << QString() << true
        << QByteArray(".\\element\\motif.bmp") << true;
    QTest::newRow("read absolute, saved elsewhere")
        << QByteArray("@/element/papier.bmp") << QString() << true
        << QByteArray("@/element/papier.bmp") << false;
    QTest::newRow("read missing, saved elsewhere")
        << QByteArray(".\\absent\\motif.bmp") << QString() << true
        << QByteArray(".\\absent\\motif.bmp") << false;
    // One the card may not reach is not taken along.
    QTest::newRow("read in a hidden folder, saved elsewhere")
        << QByteArray(".\\.cache\\motif.bmp") << QString() << true
        << QByteArray(".\\.cache\\motif.bmp") << false;
    // Chosen: relative inside the card's folder, else absolute.
    QTest::newRow("chosen in element") << QByteArray() << "element/papier.bmp" << false
                                       << QByteArray(".\\element\\papier.bmp") << false;
    QTest::newRow("chosen below the folder") << QByteArray() << "images/motif.bmp" << false
                                             << QByteArray(".\\images\\motif.bmp") << false;
    QTest::newRow("chosen elsewhere")
        << QByteArray() << "/autre/motif.bmp" << false << QByteArray("/autre/motif.bmp") << false;
    // A picture already in the target folder is written relative and not copied again.
    QTest::newRow("chosen where the card is saved") << QByteArray() << "%2/element/fond.bmp" << true
                                                    << QByteArray(".\\element\\fond.bmp") << false;
    QTest::newRow("chosen in element, saved elsewhere")
        << QByteArray() << "element/papier.bmp" << true << QByteArray(".\\element\\papier.bmp")
        << true;
}

void TestCardLoading::picturesWrittenAsHeld()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QString, chosen);
    QFETCH(bool, elsewhere);
    QFETCH(QByteArray, written);
    QFETCH(bool, copied);
    QTemporaryDir dir;
    const QString first = dir.filePath("first");
    const QString second = dir.filePath("second");
    makeOldCardFolder(first);
    writeBytes(dir.filePath("autre/motif.bmp"), "elsewhere");
    writeBytes(first + "/.cache/motif.bmp", "private");
    pattern.replace('@', first.toUtf8());
    written.replace('@', first.toUtf8());
    writeBytes(second + "/element/fond.bmp", "already there");
    // Turns the placeholders into real temporary paths, in chosen and in written alike.
    chosen.replace(QLatin1String("/autre"), dir.filePath("autre"));
    chosen.replace(QLatin1String("%2"), second);
    written.replace("/autre", dir.filePath("autre").toUtf8());
    // The icon is stored with mixed case so that the same-folder save must keep those exact bytes.
    const QByteArray icon = ".\\ELEMENT\\Feuille.ICO";
    // Another card's icon of that name is there: neither takes the other's
    // place.
    writeBytes(second + "/element/feuille.ico", "another card's");
    const QString path = first + "/carte.vk1";
    writeBytes(path, cardBytes({{4, pattern}, {5, icon}}));

    CardModel &card = cardModel();
    LoadedCard loaded;
    QVERIFY(load(path, card, loaded));
    if (!chosen.isEmpty())
        card.patternFile = QDir(first).filePath(chosen);
    const QString target = (elsewhere ? second : first) + "/carte.vk1";
    const CardWrite result = writeCardFile(card, target, "carte", "carte", false);
    QVERIFY2(result.written, qPrintable(result.error));

    const QByteArray bytes = fileBytes(target);
    QCOMPARE(lineOf(bytes, 4), written);
    // Saved elsewhere, the icon becomes feuille1.ico because feuille.ico is already taken there;
    // saved in place it keeps the bytes as read.
    QCOMPARE(lineOf(bytes, 5), elsewhere ? QByteArray(".\\element\\feuille1.ico") : icon);
    QCOMPARE(fileBytes(second + "/element/feuille.ico"), QByteArray("another card's"));
    // motif.bmp appears in the new element only for copying rows whose read pattern names it;
    // chosen rows have an empty pattern.
    QCOMPARE(QFileInfo::exists(second + "/element/motif.bmp"),
             copied && elsewhere && pattern.contains("motif"));
    if (copied) {
        // The new card is whole without the first folder.
        QVERIFY(QDir(first).removeRecursively());
        QVERIFY(load(target, card, loaded));
        QCOMPARE(QFileInfo(card.patternFile).absolutePath(), second + "/element");
        QVERIFY(QFileInfo(card.patternFile).isFile());
        QVERIFY(QFileInfo(card.iconFile).isFile());
        // met holds both loads, so neither of them may have told anything.
        QVERIFY(shown().isEmpty());
    }
}

// Loads a valid card first, so refused values cannot keep what that card had.
void TestCardLoading::refusedValueTakesTheDefault()
{
    QTemporaryDir dir;
    const QString other = dir.filePath("autre.vk1");
    const QString damaged = dir.filePath("abime.vk1");
    writeBytes(other, cardBytes({{15, "207"}, {16, "321"}, {19, "150"}, {37, "14"}}));
    writeBytes(damaged, cardBytes({{15, "10001"}, {16, "321"}, {19, "-5"}, {37, "1639"}}));
    CardModel &card = cardModel();
    LoadedCard loaded;
    QVERIFY(load(other, card, loaded));
    QCOMPARE(card.width, 207);
    QVERIFY(load(damaged, card, loaded));
    // Width 10001 is refused and becomes the default, not 207, while height 321 is accepted.
    QCOMPARE(card.width, CardModel::kDefaultWidth);
    QCOMPARE(card.height, 321);
    QCOMPARE(card.frames[0].width, CardModel().frames[0].width);
    QCOMPARE(card.frames[0].headerFont.size, 0);
    const QString anomaly = lookupMessage("fr", Msg::CardFileAnomaly);
    // Each refused value is told with its label, the value as read and the default it took, in
    // line order.
    QCOMPARE(shown(),
             (QStringList{anomaly + "\n15 - largeur carte :10001 : défaut 190",
                          anomaly + "\n19 - largeur texte 1 :-5 : défaut 74",
                          anomaly + "\n37 - taille police en-tête cadre 1 :1639 : défaut 0"}));
}

// Each row gives the card's bytes, whether the card reads, and every problem reported, in order.
void TestCardLoading::damagedCardTellsWhatItMet_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<Problem>>("problems"); // "@" stands for the card's folder

    // Builds the CardFileAnomaly notice that a value problem produces, with its last field set to
    // true.
    const auto question = [](QStringList arguments = {}) {
        return Problem{Msg::CardFileAnomaly, arguments, Severity::Notice, true};
    };
    QTest::newRow("no file") << QByteArray() << false
                             << QList<Problem>{{Msg::FileNotFound, {"@/carte.vk1"}}};
    QTest::newRow("a value beyond a card")
        << cardBytes({{15, "10001"}}) << true
        << QList<Problem>{question({"15 - largeur carte :", "10001", "190"})};
    // An unreadable number is told with its label and value but no default.
    QTest::newRow("a number that cannot be read")
        << cardBytes({{19, "NaN"}}) << true
        << QList<Problem>{question({"19 - largeur texte 1 :", "NaN"})};
    // Told without a question, and before the value found beyond bounds.
    QByteArray older = cardBytes({{16, "5000"}});
    older.replace(older.lastIndexOf("51 - "), 5, "fin ");
    older.replace(older.lastIndexOf(':'), 1, " ");
    // The old-file notice comes first and asks nothing; the bounds question follows.
    QTest::newRow("an earlier version's file, a value beyond")
        << older << true
        << QList<Problem>{{Msg::OlderVersionFile, {}, Severity::Notice},
                          question({"16 - hauteur carte :", "5000", "300"})};
    QTest::newRow("frame text missing")
        << cardBytes({{1, ".\\element\\absent.rtf"}}) << true
        << QList<Problem>{{Msg::FileNotFound, {"@/element/absent.rtf"}}};
    // The second argument is the RTF reader's reason, which the test compares as ?.
    QTest::newRow("frame text that is no RTF")
        << cardBytes({{2, ".\\element\\faux.rtf"}}) << true
        << QList<Problem>{{Msg::UnexpectedError, {"@/element/faux.rtf", "?"}, Severity::Note}};
    QTest::newRow("icon that cannot be read")
        << cardBytes({{5, ".\\element\\absent.ico"}}) << true
        << QList<Problem>{{Msg::CannotOpenIcon, {"@/element/absent.ico"}, Severity::Note}};
}

void TestCardLoading::damagedCardTellsWhatItMet()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    QFETCH(QList<Problem>, problems);
    QTemporaryDir dir;
    const QString path = dir.filePath("carte.vk1");
    // No bytes means no file, for the no-file row.
    if (!bytes.isEmpty())
        writeBytes(path, bytes);
    // Written for every row, and named only by the not-RTF row.
    writeBytes(dir.filePath("element/faux.rtf"), "pas du RTF");
    for (Problem &problem : problems)
        for (QString &argument : problem.arguments)
            argument.replace(QLatin1Char('@'), dir.path());

    CardModel &card = cardModel();
    LoadedCard loaded;
    const CardRead result = loadCardFile(path, card, loaded);
    QCOMPARE(result.read, read);
    // The reason a text is not RTF is the RTF reader's: only its file is
    // compared.
    QList<Problem> found = result.problems;
    // Where a ? is expected, the reason actually found is replaced by ? before comparing.
    for (qsizetype i = 0; i < found.size() && i < problems.size(); ++i)
        if (problems[i].arguments.value(1) == QLatin1String("?"))
            found[i].arguments[1] = QStringLiteral("?");
    QCOMPARE(found, problems);
}

// Each question receives every problem met so far, and returning false stops the load.
void TestCardLoading::abortStopsAtTheQuestion()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("carte.vk1");
    writeBytes(path, cardBytes({{15, "10001"}, {16, "NaN"}, {19, "-5"}}));
    CardModel &card = cardModel();
    card.setDefaults(96);
    LoadedCard loaded;
    QList<QList<Problem>> asked;
    const CardRead read = loadCardFile(path, card, loaded, [&asked](const QList<Problem> &met) {
        asked.append(met);
        return asked.size() < 2;
    });
    QVERIFY(!read.read);
    // The unreadable number is met while reading, the values beyond bounds
    // after: the second question ends the read before the third.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[1], read.problems);
    QCOMPARE(read.problems.size(), 2);
    // Named by its line and the value as read, not by a missing ":".
    QCOMPARE(read.problems[0].arguments.value(1), QStringLiteral("NaN"));
    const QString told = problemBoxes(read.problems[0], QStringLiteral("fr")).first().text;
    // The message quotes the label without its colon and the value as read.
    QVERIFY2(told.contains(QStringLiteral("« 16 - hauteur carte » : « NaN »")) &&
                 !told.contains(QStringLiteral("\":\"")),
             qPrintable(told));
    QCOMPARE(read.problems[1].arguments.value(1), QStringLiteral("10001"));
    // The stopped load leaves the card at the default width and without content.
    QCOMPARE(card.width, CardModel::kDefaultWidth);
    QVERIFY(!card.hasContent);
}

void TestCardLoading::emptyFrameHeaderFontFromItsText()
{
    QTemporaryDir dir;
    CardModel &card = cardModel();
    card.setDefaults(96);
    // The preview's editor gives its font to the text it shows.
    card.frameText(1).setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
    const QString path = dir.filePath("carte.vk1");
    QVERIFY(writeCardFile(card, path, "carte", "carte", false).written);
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(lineOf(bytes, 7), QByteArray("Liberation Sans"));
    QCOMPARE(lineOf(bytes, 40), QByteArray("11"));
    // Body fonts stay the model's: none chosen.
    QCOMPARE(lineOf(bytes, 9), QByteArray());
    QCOMPARE(lineOf(bytes, 46), QByteArray("0"));
}

QTEST_MAIN(TestCardLoading)
#include "tst_cardloading.moc"
