/*
 * Tests reading and saving mini-CV files through the editor window and the main window, with every
 * file choice and message answer scripted. Each test builds a ProgramFixture, whose dialogs object
 * hands out queued answers (file paths or message buttons) as the code asks for them and records
 * the messages shown. Files are made with writeCv, which names and optionally writes the four zone
 * files before composing the .vk4 file. Saved files are checked with readValue, which pulls one
 * labelled value out of the bytes. The checks cover unsaved state, window title, encoding, zone
 * and photo files, layout after reads and the recent files list.
 */
#include "core/minicv/MiniCvFile.h"
#include "core/settings/RecentFiles.h"
#include "core/state/ProgramState.h"
#include "support/MiniCvEditorControls.h"
#include "support/TestFiles.h"
#include "support/TestSupport.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/platform/RichEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Message buttons wrapped as QVariant so they can share one answers list with file paths, as in
// {path, kYes}.
const QVariant kOk = QVariant::fromValue(MessageButton::Ok);
const QVariant kAbort = QVariant::fromValue(MessageButton::Abort);
const QVariant kYes = QVariant::fromValue(MessageButton::Yes);

// A mini-CV file with its four zone files, written as the program would.
QString writeCv(const QString &folder, const QString &base, MiniCvRecord record, bool zones = true)
{
    // Zones run 1 to 4 here but are stored at index z - 1 in the record.
    for (int z = 1; z <= 4; ++z) {
        record.zoneFiles[z - 1] = zoneRelativeName(z, base);
        // Each zone's plain text reads "<base> zone <z>", so base "own" gives "own zone 1" in the
        // first zone edit.
        if (zones)
            writeBytes(zoneAbsoluteName(z, folder, base), QByteArray("{\\rtf1\\ansi\\pard ") +
                                                              base.toUtf8() + " zone " +
                                                              QByteArray::number(z) + "\\par\n}");
    }
    // The CV file is written after its zones, under folder/base.vk4.
    const QString path = QDir(folder).filePath(base + QStringLiteral(".vk4"));
    writeBytes(path, composeMiniCvFile(record));
    return path;
}

// A minimal record: fields[0] is the first name and fields[1] the name, as the later checks on
// fields[1] show. Civility is set to 0, and the four zone titles are given so tests can tell them
// from the window's captions.
MiniCvRecord person(const QString &name)
{
    MiniCvRecord r;
    r.fields[0] = QStringLiteral("Jeanne");
    r.fields[1] = name;
    r.civility = 0;
    r.zoneTitles = {QStringLiteral("Études"), QStringLiteral("Emplois"), QStringLiteral("Langues"),
                    QStringLiteral("Loisirs")};
    return r;
}

// Starts the program, creates the editor if needed and opens it, returning a reference that stays
// valid for the rest of the test.
MiniCvEditorWindow &editorOf(ProgramFixture &fixture)
{
    fixture.start();
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    editor.open();
    return editor;
}

QString readValue(const QByteArray &bytes, int value)
{
    const QString text = QString::fromUtf8(bytes);
    const QString label = miniCvLabel(value);
    const qsizetype at = text.indexOf(QStringLiteral("\r\n") + label);
    if (at < 0)
        return QStringLiteral("<none>");
    // Skips the two CRLF characters and the label. If no CRLF follows, indexOf gives -1, the
    // length is negative and mid returns the rest of the text.
    const qsizetype start = at + 2 + label.size();
    return text.mid(start, text.indexOf(QStringLiteral("\r\n"), start) - start);
}

} // namespace

// One slot per scenario; QtTest runs each private slot as its own test.
class TestMiniCvFiles : public QObject
{
    Q_OBJECT

private slots:
    void saveAndReadBack();
    void readDoesNotCompound();
    void theCvSurvivesReopeningLanguageAndElementBoxes();
    void savesInTheEncodingRead();
    void germanCvKeepsItsTitles();
    void stoppedReadLeavesTheEditorAsItWas();
    void zoneWriteFailureIsToldAndLeavesItUnsaved();
    void photoBelongsToOneCv();
    void twoVersionsThenSaveWritesTheOneShown();
    void mainWindowLoadsAndSaves();
    void startWithTheExample();
    void recentFilesHoldTheCvsOfTheEditor();
};

void TestMiniCvFiles::saveAndReadBack()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    QTest::keyClicks(control<QLineEdit>(&editor, "firstNameEdit"), QStringLiteral("Lea"));
    QTest::keyClicks(control<QLineEdit>(&editor, "nameEdit"), QStringLiteral("Ferrand"));
    control<QRadioButton>(&editor, "mrsButton")->click();
    licenceBox(&editor, 1)->click();
    zoneEdit(&editor, 1)->setPlainText(QStringLiteral("2020\tvendeuse"));
    // Marks the zone's document modified after setPlainText so the editor counts the zone as
    // changed, as typing would.
    zoneEdit(&editor, 1)->document()->setModified(true);
    QVERIFY(editor.hasUnsavedChanges());

    const QString first = dir.filePath(QStringLiteral("zoe.vk4"));
    // The first scripted answer is the path given to the save dialog; the empty queue afterwards
    // shows the save asked exactly once.
    fixture.dialogs->answers = {first};
    control<QAction>(&editor, "saveCvAction")->trigger();
    QVERIFY(fixture.dialogs->answers.isEmpty());
    QVERIFY(!editor.hasUnsavedChanges());
    // The title names the file the CV now is.
    QCOMPARE(editor.windowTitle(), dir.filePath(QStringLiteral("zoe")));
    const QByteArray bytes = fileBytes(first);
    // The file must start with the UTF-8 byte order mark and the fixed header line ending in CRLF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF** Fichier param\xC3\xAAtre pour Vokira : mini-cv\r\n"));
    QCOMPARE(readValue(bytes, 2), QStringLiteral("Lea"));
    QCOMPARE(readValue(bytes, 1), QStringLiteral("0"));
    QCOMPARE(readValue(bytes, 14), QStringLiteral("01000"));
    QCOMPARE(readValue(bytes, 16), QStringLiteral(".\\element\\R2zoe.rtf"));
    QVERIFY(QFileInfo::exists(zoneAbsoluteName(2, dir.path(), QStringLiteral("zoe"))));

    // Read back into a changed editor, then saved under another name: the
    // same file but for its zone names.
    control<QLineEdit>(&editor, "nameEdit")->setText(QStringLiteral("autre"));
    zoneEdit(&editor, 1)->clear();
    // Loading is answered with the same file, so the name typed and the cleared zone are both
    // replaced by what was saved.
    fixture.dialogs->answers = {first};
    control<QAction>(&editor, "loadSimpleAction")->trigger();
    QCOMPARE(control<QLineEdit>(&editor, "nameEdit")->text(), QStringLiteral("Ferrand"));
    QCOMPARE(zoneEdit(&editor, 1)->toPlainText(), QStringLiteral("2020\tvendeuse"));
    QVERIFY(control<QRadioButton>(&editor, "mrsButton")->isChecked());
    QVERIFY(!editor.hasUnsavedChanges());
    QCOMPARE(editor.countChangedElements(), 0);
    QCOMPARE(editor.windowTitle(), dir.filePath(QStringLiteral("zoe")));

    const QString second = dir.filePath(QStringLiteral("copie.vk4"));
    fixture.dialogs->answers = {second};
    QVERIFY(editor.saveCv());
    // Saving the read CV under a new name must give the first file's bytes with only the zone file
    // names changed.
    QCOMPARE(fileBytes(second), QByteArray(bytes).replace("zoe.rtf", "copie.rtf"));
    QCOMPARE(miniCvModel().lastFile, second);
    QCOMPARE(editor.windowTitle(), dir.filePath(QStringLiteral("copie")));

    // Saving over it again replaces it in place, zone files included.
    fixture.dialogs->answers = {second, kYes};
    QVERIFY(editor.saveCv());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("copie1.vk4"))));
    QCOMPARE(readValue(fileBytes(second), 15), QStringLiteral(".\\element\\R1copie.rtf"));
}

void TestMiniCvFiles::readDoesNotCompound()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    MiniCvRecord record = person(QStringLiteral("Large"));
    // Per cents other than 100 in both directions, so a read that applied them on top of the
    // previous size would show in the window's width.
    record.widthPercent = 105;
    record.heightPercent = 95;
    // The web site forced off reads back as such: nothing shows as changed.
    record.elements[ElementWebSite] = u'2';
    const QString path = writeCv(dir.path(), QStringLiteral("large"), record);
    // The per cents are the print's: read after read, and chosen from the
    // lists, the window keeps its width and room for the whole sheet and
    // the buttons.
    auto inside = [&editor](const QWidget *control) {
        return editor.rect().contains(QRect(control->mapTo(&editor, QPoint()), control->size()));
    };
    // Two reads of the same file and then a list choice; after each the width must still be 647
    // with the button and sheet inside the window.
    for (int i = 0; i < 3; ++i) {
        if (i < 2)
            QVERIFY(readMiniCvIntoEditor(editor, path, MiniCvReportMode::Silent));
        else
            control<QComboBox>(&editor, "heightList")->textActivated(QStringLiteral("95"));
        QCOMPARE(editor.width(), 647);
        QVERIFY(inside(control<QPushButton>(&editor, "endButton")));
        QVERIFY(inside(control<QFrame>(&editor, "sheet")));
    }
    control<QComboBox>(&editor, "widthList")->textActivated(QStringLiteral("95"));
    QCOMPARE(editor.width(), 647);
    QVERIFY(inside(control<QPushButton>(&editor, "endButton")));
    QCOMPARE(editor.editedCv().widthPercent(), 95);
    QCOMPARE(editor.editedCv().heightPercent(), 95);
    // Setting the width back to the file's 105 must leave no changed element and nothing unsaved.
    control<QComboBox>(&editor, "widthList")->textActivated(QStringLiteral("105"));
    QCOMPARE(editor.editedCv().elementState(ElementWebSite), 2);
    QCOMPARE(editor.countChangedElements(), 0);
    QVERIFY(!editor.hasUnsavedChanges());

    // The next file has the web site off: nothing of the forced-off state
    // is left to report, and "fin" asks nothing.
    record.elements[ElementWebSite] = u'0';
    QVERIFY(readMiniCvIntoEditor(editor, writeCv(dir.path(), QStringLiteral("off"), record),
                                 MiniCvReportMode::Silent));
    QCOMPARE(editor.editedCv().elementState(ElementWebSite), 0);
    QCOMPARE(editor.countChangedElements(), 0);
    QVERIFY(!editor.hasUnsavedChanges());
    // Earlier messages are cleared so the count below covers only what "fin" shows.
    fixture.dialogs->calls.clear();
    QTest::mouseClick(control<QPushButton>(&editor, "endButton"), Qt::LeftButton);
    QCOMPARE(fixture.dialogs->messages().size(), 0);
    QVERIFY(!editor.isVisible());
}

void TestMiniCvFiles::theCvSurvivesReopeningLanguageAndElementBoxes()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    MiniCvRecord record = person(QStringLiteral("Ferrand"));
    // A background colour other than the default, checked after the editor reopens.
    record.backgroundColor = 0x99CC33;
    const QString path = writeCv(dir.path(), QStringLiteral("own"), record);
    QVERIFY(readMiniCvIntoEditor(editor, path, MiniCvReportMode::Silent));
    const QByteArray written = fileBytes(path);

    // "fin", then the editor opened again.
    QTest::mouseClick(control<QPushButton>(&editor, "endButton"), Qt::LeftButton);
    QVERIFY(!editor.isVisible());
    editor.open();
    // Another language and back: the window's captions change, the CV's
    // titles do not.
    editor.findChild<QAction *>("englishAction")->trigger();
    QCOMPARE(control<QPushButton>(&editor, "endButton")->text(), QStringLiteral("end"));
    QCOMPARE(zoneTitle(&editor, 0)->text(), QStringLiteral("Études"));
    editor.findChild<QAction *>("frenchAction")->trigger();
    // The third zone's box is named after the zone as titled, and hides that
    // zone.
    QCOMPARE(elementBox(&editor, ElementZone3)->text(), QStringLiteral("Langues"));
    // The first click hides the block and the second restores it, so the checks and the save below
    // see the CV as read.
    elementBox(&editor, ElementZone3)->click();
    QVERIFY(zoneBlock(&editor, 1)->isHidden());
    QVERIFY(!zoneBlock(&editor, 0)->isHidden());
    elementBox(&editor, ElementZone3)->click();

    for (int z = 0; z < kMiniCvZones; ++z)
        QCOMPARE(zoneTitle(&editor, z)->text(), record.zoneTitles[z]);
    QCOMPARE(editor.palette().color(QPalette::Window), toQColor(0x99CC33));
    QCOMPARE(zoneEdit(&editor, 0)->toPlainText(), QStringLiteral("own zone 1"));
    QVERIFY(!editor.hasUnsavedChanges());

    // Typed text shows at once; saved, it is all as the file had it.
    QTest::keyClicks(control<QLineEdit>(&editor, "nameEdit"), QStringLiteral("x"));
    // While the typed letter is pending the panel takes one colour and "quit all" is disabled;
    // after the save the panel takes another colour and "quit all" is enabled.
    QCOMPARE(control<QFrame>(&editor, "buttonPanel")->palette().color(QPalette::Window),
             toQColor(0x0000FF));
    QVERIFY(control<QAction>(&editor, "saveCvAction")->isEnabled());
    QVERIFY(!control<QAction>(&editor, "quitAllAction")->isEnabled());
    QTest::keyClick(control<QLineEdit>(&editor, "nameEdit"), Qt::Key_Backspace);
    // The path is that of the file read, so Yes answers the question about replacing it.
    fixture.dialogs->answers = {path, kYes};
    QVERIFY(editor.saveCv());
    QCOMPARE(fileBytes(path), written);
    QCOMPARE(control<QFrame>(&editor, "buttonPanel")->palette().color(QPalette::Window),
             toQColor(0x008000));
    QVERIFY(control<QAction>(&editor, "quitAllAction")->isEnabled());
    QVERIFY(control<QAction>(&editor, "saveCvAction")->isEnabled());
}

void TestMiniCvFiles::savesInTheEncodingRead()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    const QString path =
        writeCv(dir.path(), QStringLiteral("large"), person(QStringLiteral("Seize")));
    // The file is read back and rewritten as UTF-16LE before the editor reads it.
    MiniCvRecord record = readMiniCvBytes(fileBytes(path)).record;
    writeBytes(path, composeMiniCvFile(record, DetectedEncoding::Utf16LE, true));
    QVERIFY(readMiniCvIntoEditor(editor, path, MiniCvReportMode::Interactive));
    const QString saved = dir.filePath(QStringLiteral("seize.vk4"));
    fixture.dialogs->answers = {saved};
    QVERIFY(editor.saveCv());
    const QByteArray bytes = fileBytes(saved);
    // The saved file must begin as UTF-16LE, followed by the header's first two characters, with
    // each character taking two bytes.
    QVERIFY(bytes.startsWith(QByteArray("\xFF\xFE*\0*\0", 6)));
    const MiniCvReading again = readMiniCvBytes(bytes);
    QCOMPARE(again.encoding, DetectedEncoding::Utf16LE);
    QCOMPARE(again.record.fields[1], QStringLiteral("Seize"));
}

void TestMiniCvFiles::germanCvKeepsItsTitles()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    MiniCvRecord record = person(QStringLiteral("Weber"));
    record.language = QStringLiteral("de");
    record.zoneTitles = {QStringLiteral("Meine Ausbildung"), QStringLiteral("Beruf"),
                         QStringLiteral("Sprachen"), QStringLiteral("Hobbys")};
    const QString path = writeCv(dir.path(), QStringLiteral("weber"), record);
    QVERIFY(readMiniCvIntoEditor(editor, path, MiniCvReportMode::Interactive));
    // Reading a German CV switches the program's language while the zone titles stay as the file
    // gives them, with no message shown.
    QCOMPARE(programState().currentLanguage, QStringLiteral("de"));
    QCOMPARE(zoneTitle(&editor, 0)->text(), QStringLiteral("Meine Ausbildung"));
    QCOMPARE(zoneTitle(&editor, 3)->text(), QStringLiteral("Hobbys"));
    QCOMPARE(fixture.dialogs->messages().size(), 0);
}

void TestMiniCvFiles::stoppedReadLeavesTheEditorAsItWas()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    QVERIFY(readMiniCvIntoEditor(editor, writeCv(dir.path(), "avant", person("Avant")),
                                 MiniCvReportMode::Interactive));
    // Written without zone files, so reading it reports each missing zone.
    const QString damaged = writeCv(dir.path(), "apres", person("Après"), false);

    // Abort at the first missing zone: nothing of the second CV shows.
    fixture.dialogs->answers = {kAbort};
    QVERIFY(!readMiniCvIntoEditor(editor, damaged, MiniCvReportMode::Interactive));
    QCOMPARE(control<QLineEdit>(&editor, "nameEdit")->text(), QStringLiteral("Avant"));
    QCOMPARE(zoneEdit(&editor, 0)->toPlainText(), QStringLiteral("avant zone 1"));

    // OK to every message: read, its zones empty and switched off.
    fixture.dialogs->answers = {kOk, kOk, kOk, kOk};
    QVERIFY(readMiniCvIntoEditor(editor, damaged, MiniCvReportMode::Interactive));
    QCOMPARE(control<QLineEdit>(&editor, "nameEdit")->text(), QStringLiteral("Après"));
    QCOMPARE(zoneEdit(&editor, 0)->toPlainText(), QString());
    QVERIFY(!elementBox(&editor, ElementZone1)->isChecked());
    QVERIFY(fixture.dialogs->messages().last().text.startsWith(
        QStringLiteral("Fichier riche texte :4")));
}

void TestMiniCvFiles::zoneWriteFailureIsToldAndLeavesItUnsaved()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    // "element" is a file here: no zone file can be written.
    writeBytes(dir.filePath(QStringLiteral("element")), "occupé");
    QTest::keyClicks(control<QLineEdit>(&editor, "nameEdit"), QStringLiteral("Martin"));
    // The path for the save dialog, then OK to dismiss the single error message.
    fixture.dialogs->answers = {dir.filePath(QStringLiteral("martin.vk4")), kOk};
    QVERIFY(!editor.saveCv());
    QCOMPARE(fixture.dialogs->messages().size(), 1);
    QCOMPARE(fixture.dialogs->messages()[0].kind, MessageKind::Error);
    // A failed zone write leaves no .vk4 file, and the editor still holds unsaved changes.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("martin.vk4"))));
    QVERIFY(editor.hasUnsavedChanges());
}

void TestMiniCvFiles::photoBelongsToOneCv()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // QImage::save does not create folders, so when "element" is missing it is made and the save
    // is tried again.
    QVERIFY(picture.save(dir.filePath(QStringLiteral("element/visage.png"))) ||
            (QDir(dir.path()).mkpath("element") &&
             picture.save(dir.filePath(QStringLiteral("element/visage.png")))));
    MiniCvRecord with = person(QStringLiteral("Avec"));
    with.elements[ElementPhoto] = u'1';
    // Stored by the Windows version: found by its name in "element".
    with.photoPath = QStringLiteral("C:\\Mes images\\visage.png");
    QVERIFY(readMiniCvIntoEditor(editor, writeCv(dir.path(), "avec", with),
                                 MiniCvReportMode::Interactive));
    QCOMPARE(editor.editedCv().photoPath(), dir.filePath(QStringLiteral("element/visage.png")));
    // The photo label must show the found image.
    QVERIFY(!control<QLabel>(&editor, "photo")->pixmap().isNull());

    // A CV without a photo must not keep the previous CV's photo, on screen or in the saved file.
    QVERIFY(readMiniCvIntoEditor(editor, writeCv(dir.path(), "sans", person("Sans")),
                                 MiniCvReportMode::Interactive));
    QCOMPARE(editor.editedCv().photoPath(), QString());
    fixture.dialogs->answers = {dir.filePath(QStringLiteral("sans2.vk4"))};
    QVERIFY(editor.saveCv());
    QCOMPARE(readValue(fileBytes(dir.filePath(QStringLiteral("sans2.vk4"))), 29), QString());

#ifdef Q_OS_UNIX
    // A photo that is a pipe is as good as missing: told, never waited on.
    makeFifo(dir.filePath(QStringLiteral("element/tube.png")));
    MiniCvRecord piped = person(QStringLiteral("Tube"));
    piped.elements[ElementPhoto] = u'1';
    piped.photoPath = QStringLiteral(".\\element\\tube.png");
    // The single OK dismisses the missing-photo message.
    fixture.dialogs->answers = {kOk};
    QVERIFY(readMiniCvIntoEditor(editor, writeCv(dir.path(), "tube", piped),
                                 MiniCvReportMode::Interactive));
    QCOMPARE(editor.editedCv().photoPath(), QString());
    QVERIFY(control<QLabel>(&editor, "photo")->pixmap().isNull());
    QVERIFY(fixture.dialogs->messages().last().text.startsWith(
        QStringLiteral("Fichier photo identité absent")));
#endif
}

void TestMiniCvFiles::twoVersionsThenSaveWritesTheOneShown()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    const QString a = writeCv(dir.path(), "premier", person("Premier"));
    const QString b = writeCv(dir.path(), "second", person("Second"));
    // Loading two versions asks, in order: OK to a message, the first file, OK again, the second
    // file.
    fixture.dialogs->answers = {kOk, a, kOk, b};
    control<QAction>(&editor, "loadTwoAction")->trigger();
    QVERIFY(fixture.dialogs->answers.isEmpty());
    // Both files count as loaded, but the editor shows and saves the second.
    QCOMPARE(session().run.miniCv.loadedCount, 2);
    QCOMPARE(control<QLineEdit>(&editor, "nameEdit")->text(), QStringLiteral("Second"));
    const QString saved = dir.filePath(QStringLiteral("enregistre.vk4"));
    fixture.dialogs->answers = {saved};
    QVERIFY(editor.saveCv());
    QCOMPARE(readValue(fileBytes(saved), 3), QStringLiteral("Second"));
}

void TestMiniCvFiles::mainWindowLoadsAndSaves()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    QTemporaryDir dir;
    const QString cv = writeCv(dir.path(), "principal", person("Principal"));
    fixture.dialogs->answers = {cv};
    // Loading from the main window fills the editor without showing it and marks a mini-CV file as
    // read.
    w->loadMiniCv();
    MiniCvEditorWindow *editor = miniCvEditor();
    QVERIFY(editor);
    QVERIFY(!editor->isVisible());
    QCOMPARE(control<QLineEdit>(editor, "nameEdit")->text(), QStringLiteral("Principal"));
    QVERIFY(programState().miniCvFileRead);
    const QString saved = dir.filePath(QStringLiteral("depuis-principal.vk4"));
    fixture.dialogs->answers = {saved};
    // Saving from the main window writes the editor's contents.
    w->saveMiniCv();
    QCOMPARE(readValue(fileBytes(saved), 3), QStringLiteral("Principal"));
}

void TestMiniCvFiles::startWithTheExample()
{
    ProgramFixture fixture;
    QString name;
    QStringList zones;
    QStringList cut;
    // Runs once the event loop turns, inside the editor's modal run started by startProgram. If
    // the editor is not in that run, nothing is recorded and the name check below fails.
    QTimer::singleShot(0, [&] {
        MiniCvEditorWindow *editor = miniCvEditor();
        if (!editor || !editor->inModalRun())
            return;
        name = control<QLineEdit>(editor, "nameEdit")->text();
        for (int z = 0; z < 4; ++z) {
            const RichEdit *zone = zoneEdit(editor, z);
            // Only the first line of each zone is kept, for the check on the first zone's text.
            zones << zone->toPlainText().section(u'\n', 0, 0);
            // Every line of the example's zones shows, at start as after a load.
            if (zone->height() < zone->document()->size().height())
                cut << zones.last();
        }
        // The file's bold label font widens "nationalité": its box gives way.
        const QRect label(
            control<QLabel>(editor, "nationalityLabel")->pos(),
            QSize(control<QLabel>(editor, "nationalityLabel")
                      ->fontMetrics()
                      .horizontalAdvance(control<QLabel>(editor, "nationalityLabel")->text()),
                  control<QLabel>(editor, "nationalityLabel")->height()));
        if (label.intersects(control<QLineEdit>(editor, "nationalityEdit")->geometry()))
            cut << QStringLiteral("nationality");
        // Closing ends the modal run so startProgram can return.
        editor->close();
    });
    // The example CV opens at start as though named on the command line.
    startProgram({QStringLiteral(VOKIRA_TEST_DATA "/../../examples/cv-demo.vk4")});
    QCOMPARE(name, QStringLiteral("Rouvière"));
    QCOMPARE(zones.size(), 4);
    QVERIFY(zones[0].startsWith(QStringLiteral("2016")));
    QCOMPARE(cut, QStringList());
    QCOMPARE(fixture.dialogs->messages().size(), 0);
}

void TestMiniCvFiles::recentFilesHoldTheCvsOfTheEditor()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = editorOf(fixture);
    QTemporaryDir dir;
    const QString first = writeCv(dir.path(), "premier", person("Premier"));
    const QString second = writeCv(dir.path(), "second", person("Second"));
    // Opened and saved inside the editor, newest first.
    fixture.dialogs->answers = {first};
    control<QAction>(&editor, "loadSimpleAction")->trigger();
    // A CV loaded in the editor goes into the recent files list.
    QCOMPARE(::recentFiles(), QStringList{first});
    const QString copy = dir.filePath(QStringLiteral("copie.vk4"));
    fixture.dialogs->answers = {copy};
    QVERIFY(editor.saveCv());
    // The saved copy goes in front of the file it was read from.
    QCOMPARE(::recentFiles(), (QStringList{copy, first}));

    // Chosen from the main window's list, a CV opens in the editor; one with
    // unsaved changes is asked about first.
    addRecentFile(second);
    // Typing gives the editor unsaved changes, so opening another CV must ask first.
    QTest::keyClicks(control<QLineEdit>(&editor, "phoneEdit"), QStringLiteral("06"));
    MainWindow *w = appWindows().mainWindow;
    // The menu's items are built on aboutToShow, so the signal is emitted before reading them.
    emit control<QMenu>(w, "recentFilesMenu")->aboutToShow();
    QAction *item = control<QMenu>(w, "recentFilesMenu")->actions().first();
    QCOMPARE(item->text(), second);
    // Cancel keeps the current CV and shows exactly one confirmation.
    fixture.dialogs->answers = {QVariant::fromValue(MessageButton::Cancel)};
    item->trigger();
    QCOMPARE(control<QLineEdit>(&editor, "nameEdit")->text(), QStringLiteral("Premier"));
    QCOMPARE(fixture.dialogs->messages().size(), 1);
    QCOMPARE(fixture.dialogs->messages()[0].kind, MessageKind::Confirmation);
    // No discards the changes. The chosen CV opens and the editor shows it with nothing unsaved
    // and an empty change history.
    fixture.dialogs->answers = {QVariant::fromValue(MessageButton::No)};
    item->trigger();
    QCOMPARE(control<QLineEdit>(&editor, "nameEdit")->text(), QStringLiteral("Second"));
    QVERIFY(editor.isVisible());
    QVERIFY(!editor.hasUnsavedChanges());
    QCOMPARE(editor.changeHistory().stack().count(), 0);
    // Opening the recent file moves it to the front without listing it twice.
    QCOMPARE(::recentFiles(), (QStringList{second, copy, first}));
}

// QTEST_MAIN provides main for this test class; the class is declared in this .cpp, so its moc
// output is included below.
QTEST_MAIN(TestMiniCvFiles)
#include "tst_minicvfiles.moc"
