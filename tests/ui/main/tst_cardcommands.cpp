/*
 * Drives the main window's save and load commands as a user would, scripting the dialogs fixture
 * with file names and button answers and then checking the files written, the card model, the
 * preview editors, the window title and the messages shown. Each test starts a ProgramFixture,
 * finds actions and entries by object name through control<>, and queues answers in the order the
 * program will ask for them. Many tests save in one fixture, let it end with its block, and start
 * a second one from the saved file to see what a fresh start recovers. The member folder persists
 * across test functions, so tests that need an empty folder make their own QTemporaryDir.
 */
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include "core/base/Rounding.h"
#include "core/card/CardFile.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/settings/RecentFiles.h"
#include "ui/main/CardFileCommands.h"
#include "ui/platform/Application.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Saving and loading a card through the main window's menu, as a user does.
class TestCardCommands : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and fails that test if the shared folder could
    // not be created.
    void init();
    void saveThenStartWithTheFile();
    // Each _data slot fills the rows its test function of the same name fetches; the test then
    // runs once per row.
    void savingOverAnExistingCard_data();
    void savingOverAnExistingCard();
    void savingOverAnotherCardsTexts();
    void savingThatFailsKeepsTheOldFiles();
    void cardSavedElsewhereIsWhole();
    void emptyFramesHeaderFontIsTheEditors();
    void loadFromTheMenu();
    void missingCompanionIsReported();
    void damagedFileAsksOkOrAbort();
    void shortNameIsRefused();
    void savingWhileCardAccessIsOpen();
    void titleFollowsTheFile();
    void leavingWithUnsavedChanges_data();
    void leavingWithUnsavedChanges();
    void replacingWithUnsavedChanges_data();
    void replacingWithUnsavedChanges();

private:
    // Created once with the test object, so files saved by one test function are still there for
    // the next; init only checks it.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // Builds the same recognisable card every test compares against: size 207 by 321, frame 1 at
    // (20, 30, 160, 60), a background colour on frame 2 and two lines of text in each frame
    // editor.
    void makeCard(MainWindow *w);
    // The card of makeCard saved as carte.vk1 by a run of its own.
    QString savedCard();
};

void TestCardCommands::init()
{
    QVERIFY(dir.isValid());
}

void TestCardCommands::makeCard(MainWindow *)
{
    // Works through the global cardModel() and appWindows() accessors, so it changes whichever
    // program the current fixture started.
    CardModel &card = cardModel();
    card.setCardSize(207, 321);
    card.setFrameGeometry(0, QRect(20, 30, 160, 60));
    card.setFrameColor(1, 0x00CCFF);
    CardPreviewWindow *preview = appWindows().preview;
    preview->frame1Editor->setPlainText(QStringLiteral("Anne Lefèvre\nrelieuse"));
    preview->frame2Editor->setPlainText(QStringLiteral("12 rue des Lilas\n75011 Paris"));
}

QString TestCardCommands::savedCard()
{
    const QString file = path(QStringLiteral("carte.vk1"));
    // The fixture is local, so its run is over by the time the caller starts a fixture of its own
    // on the returned file.
    ProgramFixture fixture;
    makeCard(fixture.start());
    // The only queued answer is the file name for the save dialog.
    fixture.dialogs->answers << file;
    control<QAction>(appWindows().mainWindow, "saveCardAction")->trigger();
    return file;
}

void TestCardCommands::saveThenStartWithTheFile()
{
    const QString file = path(QStringLiteral("carte.vk1"));
    {
        ProgramFixture fixture;
        MainWindow *w = fixture.start();
        makeCard(w);
        fixture.dialogs->answers << file;
        control<QAction>(w, "saveCardAction")->trigger();
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("element/C1carte.rtf"))));
        QVERIFY(QFileInfo::exists(path(QStringLiteral("element/C2carte.rtf"))));
        // After a save the model remembers the chosen path as its parameter file.
        QCOMPARE(cardModel().parameterFile, file);
        QVERIFY(fixture.dialogs->messages().isEmpty());
    }
    // A new start with the file on the command line shows the same card.
    ProgramFixture fixture;
    // Started as from the command line, with no dialog answer needed.
    prepareMainWindow(file);
    const CardModel &card = cardModel();
    QCOMPARE(QSize(card.width, card.height), QSize(207, 321));
    QCOMPARE(card.frames[0].rect(), QRect(20, 30, 160, 60));
    QCOMPARE(card.frames[1].backgroundColor, Colour(0x00CCFF));
    CardPreviewWindow *preview = appWindows().preview;
    QCOMPARE(preview->size(), QSize(207, 321));
    QCOMPARE(preview->frame1Editor->lines(), (QStringList{"Anne Lefèvre", "relieuse"}));
    QCOMPARE(preview->frame2Editor->lines(), (QStringList{"12 rue des Lilas", "75011 Paris"}));
    // Text loaded from the companion files does not count as an edit.
    QVERIFY(!preview->frame1Editor->isModified());
    QVERIFY(card.hasContent);
    // The action becomes enabled because the loaded card has content.
    QVERIFY(control<QAction>(appWindows().mainWindow, "auditAction")->isEnabled());
    QCOMPARE(appWindows().mainWindow->windowTitle(), QStringLiteral("carte.vk1 — Vokira"));
    QVERIFY(fixture.dialogs->messages().isEmpty());
}

void TestCardCommands::savingOverAnExistingCard_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("companion");
    // Yes overwrites carte.vk1 in place; No writes under a numbered name instead, so the companion
    // texts become C1carte1.rtf.
    QTest::newRow("Yes replaces") << int(MessageButton::Yes) << "carte.vk1"
                                  << "C1carte.rtf";
    QTest::newRow("No numbers") << int(MessageButton::No) << "carte1.vk1"
                                << "C1carte1.rtf";
}

void TestCardCommands::savingOverAnExistingCard()
{
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(QString, companion);
    QTemporaryDir here;
    const QString file = here.filePath(QStringLiteral("carte.vk1"));
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    fixture.dialogs->answers << file;
    // A first save of the untouched card, so the second save meets an existing carte.vk1.
    control<QAction>(w, "saveCardAction")->trigger();
    makeCard(w);
    // Queued in the order asked: the file name for the save dialog, then this row's button for the
    // overwrite question.
    fixture.dialogs->answers << file << QVariant::fromValue(MessageButton(answer));
    control<QAction>(w, "saveCardAction")->trigger();
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, lookupMessage("fr", Msg::FileExistsOverwrite));
    QCOMPARE(shown[0].kind, MessageKind::Warning);
    QCOMPARE(shown[0].buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    QFile saved(here.filePath(written));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Entry 15 holds the card width, so 207 proves the file written is the one made by makeCard
    // and not the first, default save.
    QVERIFY(saved.readAll().contains("15 - largeur carte :207"));
    QVERIFY(QFileInfo::exists(here.filePath(QStringLiteral("element/") + companion)));
    // Replacing must not also leave a numbered copy behind.
    if (answer == int(MessageButton::Yes))
        QVERIFY(!QFileInfo::exists(here.filePath(QStringLiteral("carte1.vk1"))));
}

void TestCardCommands::savingOverAnotherCardsTexts()
{
    QTemporaryDir here;
    // Only the companion texts are placed here, under element/, with no carte.vk1 beside them.
    QDir(here.path()).mkpath(QStringLiteral("element"));
    for (const char *name : {"element/C1carte.rtf", "element/C2carte.rtf"}) {
        QFile text(here.filePath(QLatin1String(name)));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("{\\rtf1 autre carte}");
    }
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    makeCard(w);
    // carte.vk1 is not there, but its texts are: the question is asked, and
    // No writes beside them.
    fixture.dialogs->answers << here.filePath(QStringLiteral("carte.vk1"))
                             << QVariant::fromValue(MessageButton::No);
    control<QAction>(w, "saveCardAction")->trigger();
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, lookupMessage("fr", Msg::FileExistsOverwrite));
    // With No the numbered name carte1.vk1 is chosen, and its texts go beside the other card's
    // ones rather than over them.
    QVERIFY(QFileInfo::exists(here.filePath(QStringLiteral("carte1.vk1"))));
    QVERIFY(QFileInfo::exists(here.filePath(QStringLiteral("element/C2carte1.rtf"))));
    QFile kept(here.filePath(QStringLiteral("element/C2carte.rtf")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("{\\rtf1 autre carte}"));
}

void TestCardCommands::savingThatFailsKeepsTheOldFiles()
{
    QTemporaryDir here;
    const QString file = here.filePath(QStringLiteral("carte.vk1"));
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    fixture.dialogs->answers << file;
    control<QAction>(w, "saveCardAction")->trigger();
    // Reads a file whole, giving an empty array when it cannot be opened, so a missing file still
    // compares cleanly.
    auto bytes = [&](const QString &name) {
        QFile f(here.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Bytes of the first, good save, kept to show the failed save leaves them untouched.
    const QByteArray card = bytes(QStringLiteral("carte.vk1"));
    const QByteArray text1 = bytes(QStringLiteral("element/C1carte.rtf"));
    // Frame 2's text cannot be written: a folder stands in its place.
    QVERIFY(QFile::remove(here.filePath(QStringLiteral("element/C2carte.rtf"))));
    QVERIFY(QDir(here.path()).mkpath(QStringLiteral("element/C2carte.rtf")));

    makeCard(w);
    fixture.dialogs->answers << file << QVariant::fromValue(MessageButton::Yes);
    // Yes to overwrite, so the failure comes from writing and not from the question.
    control<QAction>(w, "saveCardAction")->trigger();
    const auto shown = fixture.dialogs->messages();
    // Two messages: the overwrite question first, then the error.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].kind, MessageKind::Error);
    // The program's own words first, then the reason.
    QCOMPARE(shown[1].text, lookupMessage("fr", Msg::TextChangesNotSaved) +
                                QStringLiteral("\nn'est pas un fichier ordinaire : ") +
                                here.filePath(QStringLiteral("element/C2carte.rtf")));
    // Neither the card file nor frame 1's text changed, although frame 1's text could have been
    // written: the failed save leaves no part of it behind.
    QCOMPARE(bytes(QStringLiteral("carte.vk1")), card);
    QCOMPARE(bytes(QStringLiteral("element/C1carte.rtf")), text1);
    QVERIFY(!QFileInfo::exists(here.filePath(QStringLiteral("carte1.vk1"))));
    // The model still names the old file, not a numbered one.
    QCOMPARE(cardModel().parameterFile, file);
}

void TestCardCommands::cardSavedElsewhereIsWhole()
{
    // The example cards are found relative to the test data folder given at build time.
    const QDir examples(QStringLiteral(VOKIRA_TEST_DATA "/../../examples"));
    QTemporaryDir here;
    const QString first = here.filePath(QStringLiteral("premier"));
    const QString saved = here.filePath(QStringLiteral("second/carte.vk1"));
    // Copied from Windows, where the folder's name in capitals was the same.
    QVERIFY(QDir().mkpath(first + "/ELEMENT"));
    QVERIFY(QDir().mkpath(QFileInfo(saved).absolutePath()));
    for (const char *name : {"C1carte-demo.rtf", "C2carte-demo.rtf", "papier.bmp", "feuille.ico"})
        QVERIFY(QFile::copy(examples.filePath(QStringLiteral("element/") + QLatin1String(name)),
                            first + "/ELEMENT/" + QLatin1String(name)));
    // The icon named by its file name alone, in another case.
    QByteArray card = fileBytes(examples.filePath(QStringLiteral("carte-demo.vk1")));
    // Guards the replacement below: if the example no longer names its icon this way, the test
    // would otherwise pass without testing anything.
    QVERIFY(card.contains(":.\\element\\feuille.ico\r\n"));
    writeBytes(first + "/carte-demo.vk1", card.replace(":.\\element\\feuille.ico", ":Feuille.ICO"));
    // Frame texts as loaded from the first folder, compared after the reload from the second.
    QStringList texts[2];
    {
        ProgramFixture fixture;
        MainWindow *w = fixture.start();
        fixture.dialogs->answers << first + "/carte-demo.vk1";
        control<QAction>(w, "loadCardAction")->trigger();
        for (int i = 0; i < 2; ++i)
            texts[i] = appWindows().preview->frameEditor(i)->lines();
        // More than one line shows the text really came from the example's companion file.
        QVERIFY(texts[0].size() > 1);
        fixture.dialogs->answers << saved;
        control<QAction>(w, "saveCardAction")->trigger();
        QVERIFY(fixture.dialogs->messages().isEmpty());
    }
    // With the first folder gone, the reload can only use files the save copied beside the new
    // card.
    QVERIFY(QDir(first).removeRecursively());
    const QList<QByteArray> lines = fileBytes(saved).split('\n');
    // The test reads entry n at index 2 + n; each line keeps the '\r' of the file's CRLF endings
    // since the split is on '\n' alone.
    QCOMPARE(lines[2 + 4], QByteArray("4 - motif carte :.\\element\\papier.bmp\r"));
    QCOMPARE(lines[2 + 5], QByteArray("5 - image carte :.\\element\\feuille.ico\r"));

    ProgramFixture fixture;
    prepareMainWindow(saved);
    QVERIFY(fixture.dialogs->messages().isEmpty());
    CardPreviewWindow *preview = appWindows().preview;
    for (int i = 0; i < 2; ++i)
        QCOMPARE(preview->frameEditor(i)->lines(), texts[i]);
    // The icon was found beside the saved card, and drawing the background used the pattern file.
    QVERIFY(!preview->resources.iconImage.isNull());
    preview->renderBackground();
    QVERIFY(preview->resources.patternDrawn);
}

void TestCardCommands::emptyFramesHeaderFontIsTheEditors()
{
    QTemporaryDir here;
    // Nothing is typed into the frames before saving.
    const QString file = here.filePath(QStringLiteral("vide.vk1"));
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    fixture.dialogs->answers << file;
    control<QAction>(w, "saveCardAction")->trigger();
    const QList<QByteArray> lines = fileBytes(file).split('\n');
    for (int frame = 0; frame < 2; ++frame) {
        // The font the editor has, which the header must copy even though the frame holds no text.
        const QFont font = appWindows().preview->frameEditor(frame)->font();
        // Entries 6 and 7 hold the family of frames 1 and 2; cardFileLabel gives each entry's
        // label.
        QCOMPARE(lines[2 + 6 + frame],
                 QByteArray(cardFileLabel(6 + frame).toUtf8() + font.family().toUtf8() + '\r'));
        // Entries 37 and 40, three apart, hold the sizes; the point size is passed through
        // roundEven so it matches the whole number written.
        QCOMPARE(lines[2 + 37 + 3 * frame], cardFileLabel(37 + 3 * frame).toUtf8() +
                                                QByteArray::number(roundEven(font.pointSizeF())) +
                                                '\r');
    }
}

void TestCardCommands::loadFromTheMenu()
{
    QTemporaryDir here;
    // A name in capitals, extension included; the title below uses it as given.
    const QString file = here.filePath(QStringLiteral("CARTE.VK1"));
    {
        ProgramFixture fixture;
        MainWindow *w = fixture.start();
        makeCard(w);
        cardModel().setFrameTransparent(0, false);
        // The choice counts only once Return is pressed in the entry, as a user confirms it.
        control<QComboBox>(w, "frame1TextAlignmentEntry")->setCurrentIndex(2);
        QTest::keyClick(keyTarget(control<QComboBox>(w, "frame1TextAlignmentEntry")),
                        Qt::Key_Return);
        control<QComboBox>(w, "frame2TextAlignmentEntry")->setCurrentIndex(3);
        QTest::keyClick(keyTarget(control<QComboBox>(w, "frame2TextAlignmentEntry")),
                        Qt::Key_Return);
        fixture.dialogs->answers << file;
        control<QAction>(w, "saveCardAction")->trigger();
    }
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    fixture.dialogs->answers << file;
    control<QAction>(w, "loadCardAction")->trigger();
    QCOMPARE(cardModel().width, 207);
    // The alignment entries say it in the card file's words.
    QCOMPARE(control<QComboBox>(w, "frame1TextAlignmentEntry")->currentText(),
             QStringLiteral("centre"));
    QCOMPARE(control<QComboBox>(w, "frame2TextAlignmentEntry")->currentText(),
             QStringLiteral("droit"));
    QCOMPARE(cardModel().parameterFile, file);
    QCOMPARE(w->windowTitle(), QFileInfo(file).fileName() + QStringLiteral(" — Vokira"));
    QCOMPARE(appWindows().preview->frame1Editor->lines().first(), QStringLiteral("Anne Lefèvre"));
    // Cancelling the dialog changes nothing.
    cardModel().setCardSize(1, 1);
    // No answer is queued, so the file dialog comes back cancelled.
    control<QAction>(w, "loadCardAction")->trigger();
    QCOMPARE(cardModel().width, 1);
}

void TestCardCommands::missingCompanionIsReported()
{
    QTemporaryDir here;
    const QString file = here.filePath(QStringLiteral("carte.vk1"));
    {
        ProgramFixture fixture;
        MainWindow *w = fixture.start();
        makeCard(w);
        fixture.dialogs->answers << file;
        control<QAction>(w, "saveCardAction")->trigger();
    }
    // Only frame 2's text goes missing; frame 1's stays.
    QFile::remove(here.filePath(QStringLiteral("element/C2carte.rtf")));
    ProgramFixture fixture;
    prepareMainWindow(file);
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Error);
    // The message names the full path of the missing companion.
    QCOMPARE(shown[0].text, QStringLiteral("Fichier non trouvé : ") +
                                here.filePath(QStringLiteral("element/C2carte.rtf")));
    // The rest of the card is there.
    QCOMPARE(cardModel().width, 207);
    QCOMPARE(appWindows().preview->frame1Editor->lines().size(), 2);
}

void TestCardCommands::damagedFileAsksOkOrAbort()
{
    QTemporaryDir here;
    const QString file = here.filePath(QStringLiteral("abime.vk1"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A card file far shorter than a saved one, for which the test expects the anomaly question.
    f.write("**\r\n1 - texte 1 : \r\n2 - texte 2 : \r\n3 - orientation portrait\r\n");
    f.close();
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Abort is the answer to that question, so the load must stop.
    fixture.dialogs->answers << file << QVariant::fromValue(MessageButton::Abort);
    control<QAction>(w, "loadCardAction")->trigger();
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Information);
    QCOMPARE(shown[0].text, lookupMessage("fr", Msg::CardFileAnomaly));
    QCOMPARE(shown[0].buttons, MessageButton::Ok | MessageButton::Abort);
    // Nothing was applied.
    QCOMPARE(cardModel().width, 190);
    QVERIFY(!cardModel().hasContent);
}

void TestCardCommands::shortNameIsRefused()
{
    ProgramFixture fixture;
    fixture.start();
    // A name that is only the extension is refused before any reading, with false returned and one
    // error shown.
    QVERIFY(!readCardParameterFile(session(), QStringLiteral(".vk1")));
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Fichier de nom incorrect ou non défini"));
    QCOMPARE(shown[0].kind, MessageKind::Error);
}

void TestCardCommands::savingWhileCardAccessIsOpen()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Opens card access, during which saving is refused.
    control<QAction>(w, "cardEditingAction")->trigger();
    control<QAction>(w, "saveCardAction")->trigger();
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Veuillez fermer l'accès à la carte SVP"));
    QCOMPARE(shown[0].kind, MessageKind::Confirmation);
    // No save dialog was opened.
    QCOMPARE(fixture.dialogs->calls.size(), 1);
}

void TestCardCommands::titleFollowsTheFile()
{
    const QString file = savedCard();
    ProgramFixture fixture;
    // Named relative to the working folder, as from a shell.
    const QString before = QDir::currentPath();
    // prepareMainWindow gets a relative name, resolved against the shared folder.
    QDir::setCurrent(dir.path());
    prepareMainWindow(QStringLiteral("carte.vk1"));
    // Restored at once so later tests resolve paths as before.
    QDir::setCurrent(before);
    MainWindow *w = appWindows().mainWindow;
    QCOMPARE(w->windowTitle(), QStringLiteral("carte.vk1 — Vokira"));
    const QString renamed = path(QStringLiteral("neu.vk1"));
    fixture.dialogs->answers << renamed;
    // Saving under another name must move the title to the new file.
    control<QAction>(w, "saveCardAction")->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("neu.vk1 — Vokira"));
}

void TestCardCommands::leavingWithUnsavedChanges_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<bool>("saved");
    const int cancel = int(MessageButton::Cancel);
    const int no = int(MessageButton::No);
    const int yes = int(MessageButton::Yes);
    for (const bool closeBox : {false, true}) {
        const char *how = closeBox ? "close box" : "quit";
        // Unchanged: nothing asked, the window closes, no copy; the answer 0 is never read.
        QTest::addRow("%s, unchanged", how) << closeBox << false << 0 << false << true << false;
        // Cancel keeps the window open and writes nothing.
        QTest::addRow("%s, cancel", how) << closeBox << true << cancel << true << false << false;
        // No discards the changes and leaves without saving.
        QTest::addRow("%s, discard", how) << closeBox << true << no << true << true << false;
        // Yes saves to the queued name, then leaves.
        QTest::addRow("%s, save", how) << closeBox << true << yes << true << true << true;
    }
}

void TestCardCommands::leavingWithUnsavedChanges()
{
    QFETCH(bool, byCloseBox);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, leaves);
    QFETCH(bool, saved);
    const QString file = savedCard();
    ProgramFixture fixture;
    prepareMainWindow(file);
    MainWindow *w = appWindows().mainWindow;
    // Shown so that isVisible tells afterwards whether the window closed.
    w->show();
    if (changed)
        cardModel().setFrameGeometry(0, QRect(20, 30, 172, 60));
    // A name of each row's own: a save leaves its frame texts beside it.
    const QString copy = path(QStringLiteral("copie%1.vk1").arg(byCloseBox ? 2 : 1));
    if (asked)
        fixture.dialogs->answers << QVariant::fromValue(MessageButton(answer)) << copy;
    if (byCloseBox)
        w->close();
    else
        control<QAction>(w, "quitAction")->trigger();
    const auto messages = fixture.dialogs->messages();
    QStringList texts;
    for (const auto &shown : messages)
        texts << shown.text;
    // On failure the texts of every message shown are printed, joined by '|'.
    QVERIFY2(messages.size() == (asked ? 1 : 0), qPrintable(texts.join(QLatin1Char('|'))));
    if (asked) {
        QCOMPARE(messages[0].text,
                 message(Msg::UnsavedChanges) + QStringLiteral(" : voulez-vous les sauvegarder ?"));
        QCOMPARE(messages[0].buttons,
                 MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    }
    QCOMPARE(w->isVisible(), !leaves);
    // The copy exists only for the Yes rows, which saved it.
    QCOMPARE(QFileInfo::exists(copy), saved);
}

// Another card loaded, by "Charger" or from the recent files, asks about the
// unsaved changes first; cancelled, the card and its mark stay.
void TestCardCommands::replacingWithUnsavedChanges_data()
{
    QTest::addColumn<bool>("fromRecent");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    for (const bool recent : {false, true}) {
        const char *how = recent ? "recent file" : "load";
        QTest::addRow("%s, cancel", how) << recent << int(MessageButton::Cancel) << false;
        // Only Cancel and No rows: No replaces the card with the other file; Cancel keeps it.
        QTest::addRow("%s, discard", how) << recent << int(MessageButton::No) << true;
    }
}

void TestCardCommands::replacingWithUnsavedChanges()
{
    QFETCH(bool, fromRecent);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString file = savedCard();
    const QString other = path(QStringLiteral("autre.vk1"));
    // QFile::copy does not overwrite, and the shared folder keeps autre.vk1 from earlier rows, so
    // it is removed first.
    QFile::remove(other);
    QVERIFY(QFile::copy(file, other));
    ProgramFixture fixture;
    prepareMainWindow(file);
    MainWindow *w = appWindows().mainWindow;
    w->show();
    // The same widening as in the leaving test, so the card has unsaved changes.
    cardModel().setFrameGeometry(0, QRect(20, 30, 172, 60));
    QVERIFY(w->hasUnsavedCardChanges());
    // A status text about the current card, which must go if the card is replaced.
    w->showStatus(QStringLiteral("Enregistré : neu.vk1"));
    fixture.dialogs->answers << QVariant::fromValue(MessageButton(answer));
    if (fromRecent) {
        // Adds the other file so it is offered first in the recent files menu.
        addRecentFile(other);
        auto *recent = w->findChild<QMenu *>(QStringLiteral("recentFilesMenu"));
        QVERIFY(recent);
        // Emitted by hand so the menu builds its entries as it would when opened.
        emit recent->aboutToShow();
        QVERIFY(!recent->actions().isEmpty());
        recent->actions().first()->trigger();
    } else {
        // Queued after the answer: the file dialog comes only once the question is settled.
        fixture.dialogs->answers << other;
        control<QAction>(w, "loadCardAction")->trigger();
    }
    const auto messages = fixture.dialogs->messages();
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages[0].text,
             message(Msg::UnsavedChanges) + QStringLiteral(" : voulez-vous les sauvegarder ?"));
    QCOMPARE(messages[0].buttons, MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
    // Cancelled, not even the file dialog opens.
    bool fileAsked = false;
    for (const auto &call : std::as_const(fixture.dialogs->calls))
        fileAsked = fileAsked || call.dialog == QLatin1String("openFile");
    // The file dialog opens only for a discarding load from the menu; a recent entry already names
    // its file.
    QCOMPARE(fileAsked, replaced && !fromRecent);
    // The model names the other file only when it was loaded.
    QCOMPARE(cardModel().parameterFile == other, replaced);
    QCOMPARE(w->hasUnsavedCardChanges(), !replaced);
    // What the status line said of the card before goes with it.
    QCOMPARE(control<QLabel>(w, "statusLine")->isHidden(), replaced);
    // Frame 1 keeps the width 172 only when the card stayed.
    QCOMPARE(cardModel().frames[0].width == 172, !replaced);
}

int main(int argc, char **argv)
{
    // The program's Application is made before qExec, which then runs each private slot in turn,
    // with init before each and each _data slot before its test.
    Application app(argc, argv);
    TestCardCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cardcommands.moc"
