/*
 * Drives planSaveName and decideSaveName through a table of save situations in a folder /d/ that
 * exists only as a list of names. Each row builds a TargetNameRequest from its chosen name and
 * option bits. The save is planned against an existence check that consults the row's list, and
 * the test checks which question the plan would ask. The row's answer then goes to decideSaveName,
 * and the resulting path, replaced file and base name are compared. Nothing touches the disk; the
 * only outside input is the existence lambda.
 */
#include "core/io/TargetName.h"

#include <QtTest>

// The choice of the name a save writes to, over a folder of names given by
// the test: which question is asked, and where each answer leads.
class TestSaveName : public QObject
{
    Q_OBJECT

private slots:
    void nameAfterTheAnswer_data();
    void nameAfterTheAnswer();
};

// Both enums travel through QTest columns and QFETCH, which need them registered as meta-types.
Q_DECLARE_METATYPE(Msg)
Q_DECLARE_METATYPE(SaveAnswer)

namespace {

// Bit flags combined with + in the rows, each one flipping a request field in nameAfterTheAnswer;
// Plain keeps every default. A unary + turns a lone enumerator into the int the options column
// holds.
enum Option { Plain = 0, NoCancel = 1, AppendNumber = 2, OwnFile = 4, WithCompanions = 8 };

} // namespace

void TestSaveName::nameAfterTheAnswer_data()
{
    QTest::addColumn<QStringList>("there"); // the files in /d/
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("options");
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<Msg>("question"); // Msg::Uncatalogued: none asked
    QTest::addColumn<QString>("path"); // empty: nothing is written
    // The existing file a save replaces, relative to /d/; empty when nothing is replaced.
    QTest::addColumn<QString>("replaced");
    // The name without folder or extension that the decision reports; empty when the save stops.
    QTest::addColumn<QString>("baseName");

    const auto none = Msg::Uncatalogued;
    const auto overwrite = Msg::FileExistsOverwrite;
    const auto extension = Msg::UnusualExtension;
    const auto yes = SaveAnswer::Yes;
    const auto no = SaveAnswer::No;
    const auto cancel = SaveAnswer::Cancel;

    // A free name with the default suffix asks nothing and goes through whatever the answer.
    QTest::newRow("new name") << QStringList{} << "carte.vk1" << +Plain << yes << none
                              << "carte.vk1"
                              << ""
                              << "carte";
    QTest::newRow("new name, extension in capitals")
        << QStringList{} << "carte.VK1" << +Plain << yes << none << "carte.VK1"
        << ""
        << "carte";
    // An extension other than vk1 raises the extension question, and Yes keeps the name as typed.
    QTest::newRow("another extension, kept")
        << QStringList{} << "carte.txt" << +Plain << yes << extension << "carte.txt"
        << ""
        << "carte";
    QTest::newRow("another extension, refused")
        << QStringList{} << "carte.txt" << +Plain << no << extension << ""
        << ""
        << "";
    // A name with no extension raises the same question, and Cancel writes nothing.
    QTest::newRow("no extension, question cancelled")
        << QStringList{} << "carte" << +Plain << cancel << extension << ""
        << ""
        << "";

    // Yes to the overwrite question: the plan's path is carte1.vk1, carte.vk1 is reported as the
    // existing file replaced, and the base name stays carte.
    QTest::newRow("taken, replaced")
        << QStringList{"carte.vk1"} << "carte.vk1" << +Plain << yes << overwrite << "carte1.vk1"
        << "carte.vk1"
        << "carte";
    // No keeps both files: the save goes to carte1.vk1 under base name carte1 and nothing is
    // replaced.
    QTest::newRow("taken, numbered")
        << QStringList{"carte.vk1"} << "carte.vk1" << +Plain << no << overwrite << "carte1.vk1"
        << ""
        << "carte1";
    QTest::newRow("taken, cancelled")
        << QStringList{"carte.vk1"} << "carte.vk1" << +Plain << cancel << overwrite << ""
        << ""
        << "";
    // Cancel not offered, so a Cancel answer (the box closed) acts as No. AppendNumber puts the
    // number after the whole base name: notes becomes notes1.
    QTest::newRow("taken, box closed where Cancel is not offered")
        << QStringList{"notes.txt"} << "notes.txt" << NoCancel + AppendNumber << cancel << overwrite
        << "notes1.txt"
        << ""
        << "notes1";
    // Numbering skips names already present: carte1.vk1 is taken, so carte2.vk1 is used.
    QTest::newRow("taken with the next number")
        << QStringList{"carte.vk1", "carte1.vk1"} << "carte.vk1" << +Plain << no << overwrite
        << "carte2.vk1"
        << ""
        << "carte2";
    // A base name already ending in digits has its number continued, 5 to 6, instead of gaining a
    // 1.
    QTest::newRow("the trailing number goes on")
        << QStringList{"carte5.vk1"} << "carte5.vk1" << +Plain << no << overwrite << "carte6.vk1"
        << ""
        << "carte6";
    // With AppendNumber the trailing 5 is left alone and 1 is appended, giving notes51.
    QTest::newRow("a number is appended to a text's name")
        << QStringList{"notes5.txt"} << "notes5.txt" << NoCancel + AppendNumber << no << overwrite
        << "notes51.txt"
        << ""
        << "notes51";
    QTest::newRow("only the last two digits go on")
        << QStringList{"carte2024.vk1"} << "carte2024.vk1" << +Plain << no << overwrite
        << "carte2025.vk1"
        << ""
        << "carte2025";
    // OwnFile sets replaceWithoutAsking, so no question is planned, the No answer is never
    // consulted, and carte.vk1 is reported as replaced.
    QTest::newRow("its own file, replaced without the question")
        << QStringList{"carte.vk1"} << "carte.vk1" << +OwnFile << no << none << "carte1.vk1"
        << "carte.vk1"
        << "carte";
    // Only a companion, element/C1carte.rtf, exists; the companions callback maps carte.vk1 to it,
    // so the name counts as taken and No numbers it to carte1.
    QTest::newRow("only another card's texts have the name")
        << QStringList{"element/C1carte.rtf"} << "carte.vk1" << +WithCompanions << no << overwrite
        << "carte1.vk1"
        << ""
        << "carte1";
}

void TestSaveName::nameAfterTheAnswer()
{
    QFETCH(QStringList, there);
    QFETCH(QString, chosen);
    QFETCH(int, options);
    QFETCH(SaveAnswer, answer);
    QFETCH(Msg, question);
    QFETCH(QString, path);
    QFETCH(QString, replaced);
    QFETCH(QString, baseName);
    const QString folder = QStringLiteral("/d/");
    // An empty name stays empty, so rows meaning "nothing written" compare against an empty path
    // rather than "/d/".
    const auto inFolder = [&folder](const QString &name) {
        return name.isEmpty() ? name : folder + name;
    };

    TargetNameRequest request;
    request.chosen = inFolder(chosen);
    // The suffix is given without a dot; the dotted form below is what the extension question
    // shows.
    request.defaultSuffix = QStringLiteral("vk1");
    request.extensionText = QStringLiteral(".vk1");
    request.kindWord = QStringLiteral("vokira");
    // Each option bit inverts or sets one request field; with Plain, Cancel is offered and
    // trailing numbers are continued.
    request.offerCancel = !(options & NoCancel);
    request.continueTrailingNumber = !(options & AppendNumber);
    request.replaceWithoutAsking = options & OwnFile;
    if (options & WithCompanions)
        request.companions = [](const QString &path) {
            // One companion per card: folder, "/element/C1", base name, ".rtf"; for example
            // /d/carte.vk1 maps to /d/element/C1carte.rtf.
            return QStringList{QFileInfo(path).path() + QStringLiteral("/element/C1") +
                               QFileInfo(path).completeBaseName() + QStringLiteral(".rtf")};
        };
    // Only names directly under /d/ that the row lists exist; every other path is seen as free.
    const auto isThere = [&](const QString &name) {
        return name.startsWith(folder) && there.contains(name.mid(folder.size()));
    };

    const SaveNamePlan plan = planSaveName(request, isThere);
    // A plan without a question is compared as Msg::Uncatalogued, the row's marker for none.
    QCOMPARE(plan.question ? plan.question->id : Msg::Uncatalogued, question);
    // Cancel is offered only on the overwrite question, and only when the request allows it; the
    // extension question never offers it.
    QCOMPARE(plan.offersCancel, question == Msg::FileExistsOverwrite && request.offerCancel);
    if (question == Msg::UnusualExtension)
        QCOMPARE(plan.question->arguments, (QStringList{".vk1", "vokira"}));

    const TargetName target = decideSaveName(request, plan, answer);
    // An empty expected path is how a row says the save stops.
    QCOMPARE(target.proceed, !path.isEmpty());
    QCOMPARE(target.path, inFolder(path));
    QCOMPARE(target.existing, inFolder(replaced));
    QCOMPARE(target.baseName, baseName);
    // The folder, trailing slash included, is reported whatever the outcome, even when the save
    // stops.
    QCOMPARE(target.folder, folder);
}

QTEST_MAIN(TestSaveName)
#include "tst_savename.moc"
