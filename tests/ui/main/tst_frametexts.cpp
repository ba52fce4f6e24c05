/*
 * Drives the two frame-text commands (loading a text file into a preview frame and saving a frame
 * to a file) and the lower-level helpers beneath them: numberedName, chooseTargetName,
 * replaceExistingFile, loadRichText and saveRichText. Each test builds a Fixture and scripts the
 * answers the file and message dialogs will get. It then triggers an action or calls a helper
 * directly, and compares the frame's text, the files in a temporary folder and the messages the
 * user saw. Messages are compared as the one-line strings shown() builds, so the kMessage
 * constants must keep that exact format.
 */
#include "support/RtfTestSupport.h"
#include "support/TestSupport.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/io/TargetName.h"
#include "core/text/RichTextFiles.h"
#include "ui/main/FrameTextCommands.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/SaveSteps.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

using rtftest::describe;
using rtftest::plainLines;

namespace {

// The folder comes from the VOKIRA_TEST_DATA macro, joined to "/rtf/" by literal concatenation, so
// name is taken relative to that folder.
QString dataPath(const QString &name)
{
    return QStringLiteral(VOKIRA_TEST_DATA "/rtf/") + name;
}

// qFatal ends the whole run if the file cannot be opened or is written short, so no test goes on
// with a half-made input; returning the path lets callers write and name a file in one expression.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A file that cannot be opened reads as "<absent>" rather than as empty bytes, so a missing file
// and an empty one fail a comparison differently.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

// Wrapped in a QVariant so a button can sit in the same scripted answer list as the path strings a
// file dialog returns.
QVariant answer(MessageButton button)
{
    return QVariant::fromValue(button);
}

// The messages a user saw, as "kind: text [buttons] help".
QStringList shown(const ScriptedDialogs &dialogs)
{
    QStringList out;
    for (const ScriptedDialogs::Call &call : dialogs.messages()) {
        QStringList buttons;
        // Buttons are listed in this fixed order, not in the order they were offered, so a
        // question with Cancel, Yes and No always reads "Cancel|Yes|No", as targetNameForCardFiles
        // expects.
        for (const MessageButton b : {MessageButton::Ok, MessageButton::Cancel, MessageButton::Yes,
                                      MessageButton::No, MessageButton::Abort})
            if (call.buttons.testFlag(b))
                buttons << messageButtonName(b);
        // The help context goes through a second arg() so it fills %4 after the three strings have
        // filled %1 to %3; a message with only OK reads like "message: text [OK] 0".
        out << QStringLiteral("%1: %2 [%3] %4")
                   .arg(messageKindName(call.kind), call.text, buttons.join(QLatin1Char('|')))
                   .arg(call.helpContext);
    }
    return out;
}

int fileDialogs(const ScriptedDialogs &dialogs, const QString &kind)
{
    int n = 0;
    // Counts every recorded call, messages included, whose dialog kind equals the given word; the
    // bool comparison adds 0 or 1.
    for (const ScriptedDialogs::Call &call : dialogs.calls)
        n += call.dialog == kind;
    return n;
}

// Messages as shown() renders them: kind, text, buttons in shown()'s order, help context. This one
// is asked when a chosen file cannot be loaded.
const QString kMessage1137 =
    QStringLiteral("confirmation: fichier non valide, voulez-vous recommencer ? [Yes|No] 9");
// Asked before saving over an existing file; Yes replaces it, No saves under a numbered name (see
// saveNumberedNames).
const QString kMessage1143 = QStringLiteral(
    "warning: Ce fichier existe déjà voulez-vous le modifier (oui : l'ancien fichier sera écrasé "
    "; non : le nouveau fichier aura un nom dérivé du fichier existant avec un indice 1,2,3 ...) "
    "? [Yes|No] 9");
// Asked when the chosen name does not end in "txt", an .rtf name included.
const QString kMessage1144 =
    QStringLiteral("warning: L'extension de fichier n'est pas \"txt\" , l'extension standard "
                   "permettant de reconnaitre les fichiers texte , voulez-vous conserver ce nom "
                   "de fichier ? [Yes|No] 9");
// The notice shown after a plain-text file is loaded, and not after rich text.
const QString kMessage170 = QStringLiteral("message: Si le texte affiché est défectueux en ce qui "
                                           "concerne les caractères accentués, veuillez "
                                           "sélectionner un autre type de fichier [OK] 0");

// The main window and the preview with its two frames, in a program of its
// own, and a folder for the files.
struct Fixture : ProgramFixture
{
    MainWindow *window = nullptr;
    // Deleted with its contents when the fixture goes out of scope; path() names files inside it.
    QTemporaryDir dir;

    Fixture()
    {
        window = start();
        // Clears whatever start-up asked, so each test sees only the dialogs its own commands
        // open.
        dialogs->calls.clear();
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QTextDocument *frame(int n) const
    {
        // n is 1-based like the frame numbers in the captions; the preview's editors are indexed
        // from 0.
        return appWindows().preview->frameEditor(n - 1)->document();
    }
    // Replaces the queued answers rather than adding to them; tests list answers in the order the
    // dialogs come up, e.g. a path, then the button for the question that follows.
    void script(const QVariantList &answers) { dialogs->answers = answers; }
};

} // namespace

class TestFrameTexts : public QObject
{
    Q_OBJECT

private slots:
    void fileTypeMenu();
    void loadPlainText_data();
    void loadPlainText();
    void accentNoticeOncePerRunInFrench();
    void loadRichTextIntoFrameTwo();
    void loadAsksAgainForAMissingFile();
    void loadAsks1137ForInvalidFiles_data();
    void loadAsks1137ForInvalidFiles();
    void loadCancelled();
    void saveNewFile();
    void saveNumberedNames();
    void saveReplacingTheExistingFile();
    void saveAsks1144ForAnotherExtension();
    void saveAsRtfWritesRichText();
    void saveReplaceFailureNamesBothFiles();
    void saveWriteFailure();
    void numberedNames_data();
    void numberedNames();
    void targetNameForCardFiles();
    void loadRichTextTargets();
    void saveRichTextTargets();
};

void TestFrameTexts::fileTypeMenu()
{
    Fixture f;
    // The ansi item is checked at start; triggering each item in turn checks only that one, and
    // ending on ansi must uncheck utf8, so the three act as one exclusive group that also sets
    // frameTextState().encoding.
    QVERIFY(control<QAction>(f.window, "ansiEncodingAction")->isChecked());
    QCOMPARE(frameTextState().encoding, TextFileEncoding::Ansi);
    const QList<std::pair<QAction *, TextFileEncoding>> items = {
        {control<QAction>(f.window, "utf8EncodingAction"), TextFileEncoding::Utf8},
        {control<QAction>(f.window, "unicodeEncodingAction"), TextFileEncoding::Unicode},
        {control<QAction>(f.window, "ansiEncodingAction"), TextFileEncoding::Ansi},
    };
    for (const auto &[item, encoding] : items) {
        item->trigger();
        QVERIFY(item->isChecked());
        QCOMPARE(frameTextState().encoding, encoding);
    }
    QVERIFY(!control<QAction>(f.window, "utf8EncodingAction")->isChecked());
}

void TestFrameTexts::loadPlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("lines");

    // A UTF-8 byte-order mark (EF BB BF) before UTF-8 text; the utf8 item drops it, while the
    // unicode item keeps it as U+FEFF at the head of the first line.
    const QByteArray marked = "\xEF\xBB\xBF" + QStringLiteral("été\r\n50 €").toUtf8();
    // In Windows-1252, E9 is é and 80 is €; CR LF pairs split the lines, and the expected text
    // joins lines with '|'.
    QTest::newRow("Windows-1252 under ansi")
        << QByteArray("caf\xE9\r\n50 \x80\r\n") << "ansiEncodingAction"
        << "café|50 €";
    // The lone E9 byte is not valid UTF-8 and turns into U+FFFD.
    QTest::newRow("Windows-1252 under utf8")
        << QByteArray("caf\xE9") << "utf8EncodingAction" << QString::fromUtf8("caf\uFFFD");
    QTest::newRow("UTF-8 with mark under utf8") << marked << "utf8EncodingAction"
                                                << "été|50 €";
    QTest::newRow("UTF-8 with mark under unicode")
        << marked << "unicodeEncodingAction" << QChar(0xFEFF) + QStringLiteral("été|50 €");
    // The blank line between a and b survives while the final line break adds no empty last line,
    // giving "a||b".
    QTest::newRow("empty lines kept") << QByteArray("a\n\nb\n") << "ansiEncodingAction"
                                      << "a||b";
}

void TestFrameTexts::loadPlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, menuItem);
    Fixture f;
    f.window->findChild<QAction *>(menuItem)->trigger();
    const QString file = writeFile(f.path(QStringLiteral("notes.txt")), bytes);
    // Marked modified first so the check below proves that loading clears the flag.
    f.frame(1)->setModified(true);
    // The only answer is the path for the open dialog; the accent notice that follows gets no
    // scripted answer.
    f.script({file});
    control<QAction>(f.window, "loadText1Action")->trigger();

    QTEST(plainLines(*f.frame(1)), "lines");
    QVERIFY(!f.frame(1)->isModified());
    QCOMPARE(plainLines(*f.frame(2)), QString());
    // Loading records the file's path on the card's first frame and marks the card as having
    // content, which enables the audit command.
    QCOMPARE(cardModel().frames[0].textFile, file);
    QVERIFY(cardModel().hasContent);
    QVERIFY(control<QAction>(f.window, "auditAction")->isEnabled());
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage170});
}

void TestFrameTexts::accentNoticeOncePerRunInFrench()
{
    Fixture f;
    // After switching to English the notice is still expected in French, and only once for two
    // loads; the uppercase .TXT extension still counts as plain text.
    f.window->switchLanguage(QStringLiteral("en"));
    const QString text = writeFile(f.path(QStringLiteral("a.TXT")), "a");
    const QString other = writeFile(f.path(QStringLiteral("b.txt")), "b");
    // The OK answers the notice raised by the first load, between the two open dialogs.
    f.script({text, answer(MessageButton::Ok), other});
    control<QAction>(f.window, "loadText1Action")->trigger();
    control<QAction>(f.window, "loadText2Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage170});
    QCOMPARE(plainLines(*f.frame(2)), QStringLiteral("b"));
}

void TestFrameTexts::loadRichTextIntoFrameTwo()
{
    Fixture f;
    f.script({dataPath(QStringLiteral("lo-card.rtf"))});
    control<QAction>(f.window, "loadText2Action")->trigger();
    // describe() gives one line of format and text per block; only the first block is checked
    // here, with the block count standing for the rest.
    QCOMPARE(describe(*f.frame(2)).first(),
             QStringLiteral("C: [Liberation Serif,20,b,#c00000]Jean Dupont"));
    QCOMPARE(f.frame(2)->blockCount(), 6);
    // The frame's cursor is expected at the start after loading.
    QCOMPARE(appWindows().preview->frame2Editor->textCursor().position(), 0);
    QCOMPARE(cardModel().frames[1].textFile, dataPath(QStringLiteral("lo-card.rtf")));
    QCOMPARE(shown(*f.dialogs), QStringList()); // no accent notice for rich text
}

void TestFrameTexts::loadAsksAgainForAMissingFile()
{
    Fixture f;
    // The open dialog starts in the stored texts folder, as the first call's text shows below.
    storeSetting(WorkingDirectory::Texts, f.dir.path());
    const QString good = writeFile(f.path(QStringLiteral("bon.rtf")), "{\\rtf1 bon}");
    // A path that does not exist and a folder path each bring the open dialog back without a
    // message; only the third answer is a readable file, hence three openFile calls.
    f.script({f.path(QStringLiteral("absent.rtf")), f.dir.path(), good});
    control<QAction>(f.window, "loadText1Action")->trigger();
    QCOMPARE(fileDialogs(*f.dialogs, QStringLiteral("openFile")), 3);
    QCOMPARE(f.dialogs->calls.first().text, f.dir.path());
    QCOMPARE(plainLines(*f.frame(1)), QStringLiteral("bon"));
    QCOMPARE(shown(*f.dialogs), QStringList());
    // Loading leaves the texts folder alone.
    QCOMPARE(readSetting(WorkingDirectory::Texts), f.dir.path());
}

void TestFrameTexts::loadAsks1137ForInvalidFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // written under that name when not empty

    // This row's file is used from the test data as it is; the other rows' names are written into
    // the temporary folder.
    QTest::newRow("binary .doc") << dataPath(QStringLiteral("lo-card-binary.doc")) << QByteArray();
    QTest::newRow(".rtf that is not RTF") << "faux.rtf" << QByteArray("pas du RTF");
    // The length is given because a char array with NULs would otherwise end at the first zero
    // byte.
    QTest::newRow("text with NUL bytes") << "nul.txt" << QByteArray("a\0b\0\0\0c", 7);
}

void TestFrameTexts::loadAsks1137ForInvalidFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    Fixture f;
    // Rows with bytes get their file written now, and the name becomes a full path.
    if (!bytes.isEmpty())
        file = writeFile(f.path(file), bytes);
    const QString good = writeFile(f.path(QStringLiteral("bon.rtf")), "{\\rtf1 bon}");
    // Known text, so a refused load can be shown to leave the frame unchanged.
    f.frame(1)->setPlainText(QStringLiteral("avant"));

    // No: the command ends and the frame keeps its text.
    f.script({file, answer(MessageButton::No)});
    control<QAction>(f.window, "loadText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1137});
    QCOMPARE(plainLines(*f.frame(1)), QStringLiteral("avant"));

    // Yes: the dialog again.
    f.dialogs->calls.clear();
    // Yes reopens the file dialog, whose answer here is a valid RTF file.
    f.script({file, answer(MessageButton::Yes), good});
    control<QAction>(f.window, "loadText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1137});
    QCOMPARE(plainLines(*f.frame(1)), QStringLiteral("bon"));
}

void TestFrameTexts::loadCancelled()
{
    Fixture f;
    f.frame(1)->setPlainText(QStringLiteral("avant"));
    // No answers are scripted, so the open dialog yields no file and nothing may change: text,
    // content flag and recorded path stay as they were.
    control<QAction>(f.window, "loadText1Action")->trigger();
    QCOMPARE(plainLines(*f.frame(1)), QStringLiteral("avant"));
    QVERIFY(!cardModel().hasContent);
    QCOMPARE(cardModel().frames[0].textFile, QString());
    // Saving with no answer likewise writes nothing and shows nothing.
    control<QAction>(f.window, "saveText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList());
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList());
}

void TestFrameTexts::saveNewFile()
{
    Fixture f;
    // The save dialog must start in this stored folder; after saving, the setting moves to the
    // chosen file's folder, with a trailing slash.
    storeSetting(WorkingDirectory::Texts, QDir::homePath());
    f.frame(1)->setPlainText(QStringLiteral("Jean Dupont\nTél. 01\n"));
    f.frame(1)->setModified(true);
    const QString file = f.path(QStringLiteral("notes.txt"));
    f.script({file});
    control<QAction>(f.window, "saveText1Action")->trigger();

    QCOMPARE(f.dialogs->calls.first().dialog, QStringLiteral("saveFile"));
    QCOMPARE(f.dialogs->calls.first().text, QDir::homePath());
    QCOMPARE(shown(*f.dialogs), QStringList());
    // Each of the three blocks, the empty one left by the trailing "\n" included, ends with CR LF;
    // the expected bytes are the UTF-8 form of "Tél." although the ansi item is checked at start.
    QCOMPARE(readFile(file), QStringLiteral("Jean Dupont\r\nTél. 01\r\n\r\n").toUtf8());
    QCOMPARE(readSetting(WorkingDirectory::Texts), f.dir.path() + QLatin1Char('/'));
    // The card's own copy of the text is not saved by this.
    QVERIFY(f.frame(1)->isModified());
    QCOMPARE(cardModel().frames[0].textFile, QString());
}

void TestFrameTexts::saveNumberedNames()
{
    Fixture f;
    const QString notes = writeFile(f.path(QStringLiteral("notes.txt")), "ancien");
    f.frame(2)->setPlainText(QStringLiteral("un"));
    // No keeps the old file and saves to the first free numbered name, notes1.txt.
    f.script({notes, answer(MessageButton::No)});
    control<QAction>(f.window, "saveText2Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1143});
    QCOMPARE(readFile(notes), QByteArray("ancien"));
    QCOMPARE(readFile(f.path(QStringLiteral("notes1.txt"))), QByteArray("un\r\n"));

    f.frame(2)->setPlainText(QStringLiteral("deux"));
    // notes.txt and notes1.txt both exist now, so the next free name is notes2.txt.
    f.script({notes, answer(MessageButton::No)});
    control<QAction>(f.window, "saveText2Action")->trigger();
    QCOMPARE(readFile(f.path(QStringLiteral("notes2.txt"))), QByteArray("deux\r\n"));
    QCOMPARE(readFile(f.path(QStringLiteral("notes1.txt"))), QByteArray("un\r\n"));

    // Closing the question without an answer keeps the old file too.
    f.script({notes});
    control<QAction>(f.window, "saveText2Action")->trigger();
    // Three numbered names are taken by now, so the third save lands in notes3.txt.
    QCOMPARE(readFile(f.path(QStringLiteral("notes3.txt"))), QByteArray("deux\r\n"));
    QCOMPARE(readFile(notes), QByteArray("ancien"));
}

void TestFrameTexts::saveReplacingTheExistingFile()
{
    Fixture f;
    const QString notes = writeFile(f.path(QStringLiteral("notes.txt")), "ancien");
    f.frame(1)->setPlainText(QStringLiteral("nouveau"));
    f.script({notes, answer(MessageButton::Yes)});
    control<QAction>(f.window, "saveText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1143});
    QCOMPARE(readFile(notes), QByteArray("nouveau\r\n"));
    // Only notes.txt is left: replacing leaves no numbered file behind.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"notes.txt"});
}

void TestFrameTexts::saveAsks1144ForAnotherExtension()
{
    Fixture f;
    f.frame(1)->setPlainText(QStringLiteral("texte"));
    const QString file = f.path(QStringLiteral("notes.text"));
    // notes.text does not end in "txt", so the extension question comes before anything is
    // written; No ends the command.
    f.script({file, answer(MessageButton::No)});
    control<QAction>(f.window, "saveText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1144});
    QVERIFY(!QFile::exists(file));

    f.dialogs->calls.clear();
    f.script({file, answer(MessageButton::Yes)});
    control<QAction>(f.window, "saveText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1144});
    QCOMPARE(readFile(file), QByteArray("texte\r\n"));

    // An existing file is asked about as such, whatever its extension.
    f.dialogs->calls.clear();
    // The file now exists, so the replace question is asked instead, and No puts the number before
    // the extension: notes1.text.
    f.script({file, answer(MessageButton::No)});
    control<QAction>(f.window, "saveText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1143});
    QVERIFY(QFile::exists(f.path(QStringLiteral("notes1.text"))));
}

void TestFrameTexts::saveAsRtfWritesRichText()
{
    Fixture f;
    QTextDocument *frame = f.frame(1);
    QTextCursor cursor(frame);
    QTextCharFormat bold;
    bold.setFontFamilies({QStringLiteral("Liberation Sans")});
    bold.setFontPointSize(14);
    bold.setFontWeight(QFont::Bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A centred block holding bold 14-point Liberation Sans text with an accented letter and the
    // euro sign.
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("Café €"), bold);

    const QString file = f.path(QStringLiteral("cadre.rtf"));
    // .rtf is not "txt" either, so the extension question is answered Yes; the .rtf name makes the
    // command write RTF, as the header check shows.
    f.script({file, answer(MessageButton::Yes)});
    control<QAction>(f.window, "saveText1Action")->trigger();
    QCOMPARE(shown(*f.dialogs), QStringList{kMessage1144});
    QVERIFY(readFile(file).startsWith("{\\rtf1\\utf8\\deff0"));

    f.script({file});
    control<QAction>(f.window, "loadText2Action")->trigger();
    // Loading the file back into frame 2 must reproduce everything describe() reports for frame 1.
    QCOMPARE(describe(*f.frame(2)), describe(*frame));
    QCOMPARE(describe(*f.frame(2)), QStringList{QStringLiteral("C: [Liberation Sans,14,b]Café €")});
}

void TestFrameTexts::saveReplaceFailureNamesBothFiles()
{
    Fixture f;
    // A folder under the chosen name cannot be replaced by a file.
    const QString blocked = f.path(QStringLiteral("notes.txt"));
    // mkpath makes notes.txt a folder holding another folder, which a file cannot replace.
    QVERIFY(QDir(f.dir.path()).mkpath(QStringLiteral("notes.txt/inside")));
    f.frame(1)->setPlainText(QStringLiteral("nouveau"));
    // Yes to replacing: the text is still saved, under notes1.txt, and a second message names both
    // paths.
    f.script({blocked, answer(MessageButton::Yes)});
    control<QAction>(f.window, "saveText1Action")->trigger();
    const QString numbered = f.path(QStringLiteral("notes1.txt"));
    QCOMPARE(shown(*f.dialogs),
             QStringList({kMessage1143, QStringLiteral("message: Un fichier déjà présent du nom ") +
                                            blocked +
                                            QStringLiteral("n'a pu être remplacé. Le nouveau "
                                                           "fichier créé a été nommé :") +
                                            numbered + QStringLiteral(" [OK] 0")}));
    QCOMPARE(readFile(numbered), QByteArray("nouveau\r\n"));
}

void TestFrameTexts::saveWriteFailure()
{
    Fixture f;
    // The folder "absent" does not exist, so the write fails: a generic message comes first, then
    // an error whose text starts with the path.
    const QString file = f.path(QStringLiteral("absent/notes.txt"));
    f.script({file});
    control<QAction>(f.window, "saveText1Action")->trigger();
    const QStringList messages = shown(*f.dialogs);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.first(),
             QStringLiteral("message: Vokira : une erreur non gérée s'est produite [OK] 0"));
    QVERIFY(messages.last().startsWith(QStringLiteral("error: ") + file));
    QVERIFY(!QFile::exists(file));
}

void TestFrameTexts::numberedNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("existing");
    // false appends a number after the whole base name; true increments the number the base name
    // already ends with.
    QTest::addColumn<bool>("continueNumber");
    QTest::addColumn<QString>("numbered");

    QTest::newRow("first number") << "notes.txt" << QStringList{"notes.txt"} << false
                                  << "notes1.txt";
    QTest::newRow("next free number")
        << "notes.txt" << QStringList{"notes.txt", "notes1.txt"} << false << "notes2.txt";
    // With continueNumber false, notes5 gets 1 appended, giving notes51.
    QTest::newRow("frame texts append")
        << "notes5.txt" << QStringList{"notes5.txt"} << false << "notes51.txt";
    // With continueNumber true, the trailing 5 becomes 6.
    QTest::newRow("card files go on")
        << "carte5.vk1" << QStringList{"carte5.vk1"} << true << "carte6.vk1";
    // carte2025 is taken, so the search goes on to carte2026.
    QTest::newRow("two digits at most")
        << "carte2024.vk1" << QStringList{"carte2024.vk1", "carte2025.vk1"} << true
        << "carte2026.vk1";
    // The number grows to three digits: 99 becomes 100.
    QTest::newRow("past 99") << "carte99.vk1" << QStringList{"carte99.vk1"} << true
                             << "carte100.vk1";
    QTest::newRow("no extension") << "notes" << QStringList{"notes"} << false << "notes1";
    // The dot belongs to the folder, not the file name, so the number goes at the end of notes.
    QTest::newRow("only the name's own dot")
        << "dossier.d/notes" << QStringList{"dossier.d/notes"} << true << "dossier.d/notes1";
}

void TestFrameTexts::numberedNames()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, existing);
    QFETCH(bool, continueNumber);
    QTemporaryDir dir;
    // Needed by the last row, whose names live in this subfolder.
    QDir(dir.path()).mkdir(QStringLiteral("dossier.d"));
    for (const QString &name : existing)
        writeFile(dir.filePath(name), "x");
    // mid() drops the folder and its slash, leaving the name relative to the temporary folder.
    QTEST(numberedName(dir.filePath(chosen), continueNumber).mid(dir.path().size() + 1),
          "numbered");
}

void TestFrameTexts::targetNameForCardFiles()
{
    Fixture f;
    const QString carte = writeFile(f.path(QStringLiteral("carte.vk1")), "x");
    // A request as a card save would make, with the .vk1 suffix and extension text.
    TargetNameRequest request;
    request.chosen = carte;
    request.defaultSuffix = QStringLiteral("vk1");
    request.extensionText = QStringLiteral(".vk1");
    request.kindWord = QStringLiteral("vokira");

    // Cancel is offered here besides Yes and No, and choosing it stops the save.
    f.script({answer(MessageButton::Cancel)});
    QVERIFY(!chooseTargetName(request).proceed);
    QCOMPARE(shown(*f.dialogs).first(),
             QString(kMessage1143)
                 .replace(QStringLiteral("[Yes|No]"), QStringLiteral("[Cancel|Yes|No]")));

    // No: the target becomes the first numbered name with nothing to replace; baseName is that
    // name without extension or folder, and folder ends in a slash.
    f.script({answer(MessageButton::No)});
    TargetName target = chooseTargetName(request);
    QVERIFY(target.proceed);
    QCOMPARE(target.path, f.path(QStringLiteral("carte1.vk1")));
    QCOMPARE(target.existing, QString());
    QCOMPARE(target.baseName, QStringLiteral("carte1"));
    QCOMPARE(target.folder, f.dir.path() + QLatin1Char('/'));

    // Yes: writing still goes to the numbered name, while existing names the file to replace and
    // baseName stays the original's.
    f.script({answer(MessageButton::Yes)});
    target = chooseTargetName(request);
    QCOMPARE(target.path, f.path(QStringLiteral("carte1.vk1")));
    QCOMPARE(target.existing, carte);
    QCOMPARE(target.baseName, QStringLiteral("carte"));
    // replaceExistingFile then moves the written file onto the existing one and returns its path;
    // the numbered file is gone afterwards.
    writeFile(target.path, "nouveau");
    QCOMPARE(replaceExistingFile(target), carte);
    QCOMPARE(readFile(carte), QByteArray("nouveau"));
    QVERIFY(!QFile::exists(target.path));

    // A name not yet in use proceeds with the chosen path itself, and with nothing to replace
    // replaceExistingFile just returns that path.
    request.chosen = f.path(QStringLiteral("nouvelle.vk1"));
    target = chooseTargetName(request);
    QVERIFY(target.proceed);
    QCOMPARE(target.path, request.chosen);
    QCOMPARE(target.baseName, QStringLiteral("nouvelle"));
    QCOMPARE(replaceExistingFile(target), request.chosen);
}

void TestFrameTexts::loadRichTextTargets()
{
    Fixture f;
    const QString rtf = writeFile(f.path(QStringLiteral("C2carte.rtf")), "{\\rtf1 deux}");
    // Called directly with the session, so no file dialog takes part.
    QVERIFY(loadRichText(session(), TextTarget::Frame2, rtf));
    QCOMPARE(plainLines(*f.frame(2)), QStringLiteral("deux"));
    QVERIFY(!loadRichText(session(), TextTarget::MiniCvZone3, rtf)); // no mini-CV editor yet
    QCOMPARE(shown(*f.dialogs), QStringList());

    const QString missing = f.path(QStringLiteral("C1absent.rtf"));
    // A missing file returns false with an error message naming it.
    QVERIFY(!loadRichText(session(), TextTarget::Frame1, missing));
    QCOMPARE(shown(*f.dialogs), QStringList{QStringLiteral("error: Fichier non trouvé : ") +
                                            missing + QStringLiteral(" [OK] 9")});

    f.dialogs->calls.clear();
    // Two NUL bytes make the file unreadable as text and produce the read-stream message.
    const QString binary = writeFile(f.path(QStringLiteral("C1carte.txt")), QByteArray("\0\0", 2));
    QVERIFY(!loadRichText(session(), TextTarget::Frame1, binary));
    QCOMPARE(shown(*f.dialogs),
             QStringList{QStringLiteral("message: erreur d'ouverture du flux de lecture [OK] 0")});

    f.dialogs->calls.clear();
    // Plain words under a .rtf name fail with the generic message first; none of these failed
    // loads into frame 1 touches frame 2.
    const QString notRtf = writeFile(f.path(QStringLiteral("C1carte.rtf")), "texte");
    QVERIFY(!loadRichText(session(), TextTarget::Frame1, notRtf));
    QCOMPARE(shown(*f.dialogs).first(),
             QStringLiteral("message: Vokira : une erreur non gérée s'est produite [OK] 0"));
    QCOMPARE(plainLines(*f.frame(2)), QStringLiteral("deux"));
}

void TestFrameTexts::saveRichTextTargets()
{
    Fixture f;
    f.frame(1)->setPlainText(QStringLiteral("un"));
    f.frame(1)->setModified(true);
    const QString file = f.path(QStringLiteral("C1carte.rtf"));
    // Saving clears the frame's modified flag and writes an RTF header, without any message.
    QVERIFY(saveRichText(session(), TextTarget::Frame1, file, true));
    QVERIFY(!f.frame(1)->isModified());
    QVERIFY(readFile(file).startsWith("{\\rtf1\\utf8\\deff0"));
    QCOMPARE(shown(*f.dialogs), QStringList());

    // A failed write returns false, keeps the modified flag and, unlike the save command in
    // saveWriteFailure, shows no message.
    f.frame(2)->setModified(true);
    QVERIFY(
        !saveRichText(session(), TextTarget::Frame2, f.path(QStringLiteral("absent/C2carte.rtf"))));
    QVERIFY(f.frame(2)->isModified());
    QCOMPARE(shown(*f.dialogs), QStringList());
}

QTEST_MAIN(TestFrameTexts)
#include "tst_frametexts.moc"
