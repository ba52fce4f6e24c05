/*
 * Checks the mini-CV editor's HTML commands: repeated export into the export folder, error boxes
 * when a write fails, the fall-back to the home folder, the browser preview, the content of the
 * generated page, the export-folder chooser and the magnification factor. Each test starts a
 * ProgramFixture whose scripted dialogs hand out queued answers in order and record every call and
 * message box. The test then triggers the editor's QActions by object name and checks the files
 * written, the recorded dialogs and the stored settings. Tests that swap a process-wide hook
 * (HOME, the page opener, the modal runner) put the previous value back afterwards.
 */
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/run/RunState.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "support/MiniCvEditorControls.h"
#include "support/TestSupport.h"
#include "ui/dialogs/WorkingFolderDialog.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvHtmlCommands.h"
#include "ui/platform/ModalRun.h"
#include "ui/platform/RichEdit.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Starts the program first and only then fetches and opens the editor, so each test drives an open
// editor over a running program.
MiniCvEditorWindow &openEditor(ProgramFixture &fixture)
{
    fixture.start();
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    editor.open();
    return editor;
}

// An unreadable or missing file gives an empty string, so the content checks that follow fail on
// their own instead of stopping the test.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Expected text of the success box: the catalogue's exported message directly followed by the path
// in native separators, which gives backslashes on Windows and the path unchanged elsewhere.
QString exported(const QString &path)
{
    return message(Msg::HtmlExported) + QDir::toNativeSeparators(path);
}

// Every control of the sheet with its place, to see that nothing moved.
QList<QRect> sheetGeometry(const MiniCvEditorWindow &editor)
{
    // findChildren returns every descendant, not just direct children, in a stable order, so two
    // lists compare equal only if no control of the sheet moved or changed size.
    QList<QRect> places;
    for (const QWidget *widget : control<QFrame>(&editor, "sheet")->findChildren<QWidget *>())
        places << widget->geometry();
    return places;
}

} // namespace

class TestMiniCvHtmlCommands : public QObject
{
    Q_OBJECT

private slots:
    void exportsIntoTheExportFolderAgainAndAgain();
    void failedWritesAreReportedNot176_data();
    void failedWritesAreReportedNot176();
    void exportWithoutFolderGoesHome();
    void previewOpensATemporaryPage();
    void pageFollowsTheSheet();
    void exportFolderCommand_data();
    void exportFolderCommand();
    void factorCommand();
};

void TestMiniCvHtmlCommands::exportsIntoTheExportFolderAgainAndAgain()
{
    ProgramFixture fixture;
    QTemporaryDir folder;
    // The export folder is a fresh temporary directory, so the default file name is free on the
    // first export and the folder's contents can be counted at the end.
    QCOMPARE(storeSetting(WorkingDirectory::Export, folder.path()), SettingWrite::Stored);
    MiniCvEditorWindow &editor = openEditor(fixture);
    // Markup, quotes and an ampersand in a field: the page must carry them as entities, never as a
    // live tag.
    control<QLineEdit>(&editor, "firstNameEdit")
        ->setText(QStringLiteral("<script>alert('x')</script> & co"));
    const QList<QRect> before = sheetGeometry(editor);
    const bool shown = editor.isVisible();

    // With no answer queued and the default name free, the export writes zovozodi-export.html and
    // shows exactly one box.
    control<QAction>(&editor, "exportAction")->trigger();
    const QString first = QDir(folder.path()).filePath(QStringLiteral("zovozodi-export.html"));
    QVERIFY(QFileInfo::exists(first));
    QVERIFY(fileText(first).contains(
        QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; co")));
    QVERIFY(!fileText(first).contains(QStringLiteral("<script>")));
    QCOMPARE(fixture.dialogs->messages().size(), 1);
    QCOMPARE(fixture.dialogs->messages().last().text, exported(first));
    // The live sheet is never enlarged, nor the editor hidden.
    QCOMPARE(sheetGeometry(editor), before);
    QCOMPARE(editor.isVisible(), shown);

    // The name is there: the user names another file, in the same folder.
    const QString second = QDir(folder.path()).filePath(QStringLiteral("second.html"));
    // The queued path is what the scripted save dialog returns on the next export.
    fixture.dialogs->answers << second;
    control<QAction>(&editor, "exportAction")->trigger();
    // The save dialog comes just before the success box, and its recorded text is the folder it
    // opens in: the export folder.
    QCOMPARE(fixture.dialogs->calls.last().dialog, QStringLiteral("message"));
    QCOMPARE(fixture.dialogs->calls.at(fixture.dialogs->calls.size() - 2).dialog,
             QStringLiteral("saveFile"));
    QCOMPARE(fixture.dialogs->calls.at(fixture.dialogs->calls.size() - 2).text, folder.path());
    QVERIFY(QFileInfo::exists(second));
    QCOMPARE(fixture.dialogs->messages().last().text, exported(second));

    // The next one starts from that name, still in the export folder; a
    // cancelled choice writes nothing and says nothing.
    QFile::remove(first);
    // Counting boxes before the third export shows that the cancelled save, with no answer queued,
    // adds none.
    const int messages = fixture.dialogs->messages().size();
    control<QAction>(&editor, "exportAction")->trigger();
    QCOMPARE(fixture.dialogs->calls.last().dialog, QStringLiteral("saveFile"));
    QCOMPARE(fixture.dialogs->messages().size(), messages);
    QVERIFY(!QFileInfo::exists(first));
    // Only second.html is left: the first file was removed by the test and the cancelled export
    // wrote nothing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

// Six rows: for each of three languages, a path under a subfolder that does not exist, and the
// default name, which the test fills with a directory.
void TestMiniCvHtmlCommands::failedWritesAreReportedNot176_data()
{
    QTest::addColumn<QString>("target"); // under the export folder
    QTest::addColumn<bool>("folderInTheWay");
    QTest::addColumn<QString>("language");
    for (const char *language : {"fr", "en", "de"}) {
        QTest::addRow("missing folder, %s", language)
            << QStringLiteral("gone/page.html") << false << QString::fromLatin1(language);
        QTest::addRow("a folder of that name, %s", language)
            << QStringLiteral("zovozodi-export.html") << true << QString::fromLatin1(language);
    }
}

void TestMiniCvHtmlCommands::failedWritesAreReportedNot176()
{
    QFETCH(QString, target);
    QFETCH(bool, folderInTheWay);
    QFETCH(QString, language);
    ProgramFixture fixture;
    QTemporaryDir folder;
    QCOMPARE(storeSetting(WorkingDirectory::Export, folder.path()), SettingWrite::Stored);
    // The directory is made in every row, but it only blocks the write in the rows that target the
    // default name.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("zovozodi-export.html")));
    MiniCvEditorWindow &editor = openEditor(fixture);
    // Switching the language first lets the check build the same caption in that language.
    editor.switchLanguage(language);
    const QString path = QDir(folder.path()).filePath(target);
    fixture.dialogs->answers << path;
    control<QAction>(&editor, "exportAction")->trigger();

    QCOMPARE(fixture.dialogs->messages().size(), 1);
    const ScriptedDialogs::Call box = fixture.dialogs->messages().first();
    QCOMPARE(box.kind, MessageKind::Error);
    // In the program's language, the place named, then why.
    const QString said = programCaption(ProgramCaption::HtmlNotWritten, language)
                             .arg(QDir::toNativeSeparators(path), QString());
    // The expected prefix fills the caption with the native path and an empty reason, so
    // startsWith accepts any reason the system gives after it.
    QVERIFY2(box.text.startsWith(said), qPrintable(box.text));
    QVERIFY(!box.text.contains(message(Msg::HtmlExported)));
    // The directory exists only where the test made it; the failed write into the missing
    // subfolder creates nothing.
    QCOMPARE(QFileInfo(path).isDir(), folderInTheWay);
}

void TestMiniCvHtmlCommands::exportWithoutFolderGoesHome()
{
    ProgramFixture fixture;
    QTemporaryDir home;
    // HOME is pointed at a temporary directory for the one export and set back right after the
    // trigger, so the checks below run with the real value again.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    MiniCvEditorWindow &editor = openEditor(fixture);
    control<QAction>(&editor, "exportAction")->trigger();
    qputenv("HOME", oldHome);

    // With no export folder stored, the default file lands directly in that home folder.
    const QString path = QDir(home.path()).filePath(QStringLiteral("zovozodi-export.html"));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(fixture.dialogs->messages().last().text, exported(path));
}

void TestMiniCvHtmlCommands::previewOpensATemporaryPage()
{
    ProgramFixture fixture;
    QList<QUrl> opened;
    bool opens = true;
    // The current opener is kept so it can be restored; the replacement only records each URL and
    // returns opens, so no real browser starts.
    const auto previous = htmlPageOpener();
    htmlPageOpener() = [&](const QUrl &url) {
        opened << url;
        return opens;
    };
    MiniCvEditorWindow &editor = openEditor(fixture);
    const QString current = QDir::currentPath();

    control<QAction>(&editor, "browseAction")->trigger();
    QCOMPARE(opened.size(), 1);
    const QString page = opened.first().toLocalFile();
    // The previewed page lies directly in htmlPreviewFolder.
    QCOMPARE(QFileInfo(page).absolutePath(), QDir(htmlPreviewFolder()).absolutePath());
    // The preview folder may sit under the current directory only when that directory is the
    // system temporary one.
    QVERIFY(!htmlPreviewFolder().startsWith(current + QLatin1Char('/')) ||
            current == QDir::tempPath());
    QVERIFY(fileText(page).startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(fixture.dialogs->messages().isEmpty());

    // A browser that does not start is said, in the editor's language.
    opens = false;
    // englishAction switches the editor to English, so the failure text can be compared as a
    // literal.
    editor.findChild<QAction *>("englishAction")->trigger();
    control<QAction>(&editor, "browseAction")->trigger();
    QCOMPARE(fixture.dialogs->messages().size(), 1);
    QCOMPARE(fixture.dialogs->messages().first().kind, MessageKind::Error);
    QVERIFY(fixture.dialogs->messages().first().text.startsWith(
        QStringLiteral("The browser could not open: ")));
    htmlPageOpener() = previous;
}

void TestMiniCvHtmlCommands::pageFollowsTheSheet()
{
    ProgramFixture fixture;
    QTemporaryDir folder;
    MiniCvEditorWindow &editor = openEditor(fixture);

    // The colour of the moment, as #RRGGBB.
    fixture.dialogs->answers << QVariant::fromValue(QColor(0x12, 0xAB, 0xEF));
    // The queued colour is the colour chooser's answer; the page must show it as #12ABEF.
    control<QAction>(&editor, "backgroundColourAction")->trigger();
    control<QLineEdit>(&editor, "nameEdit")->setText(QStringLiteral("Durand"));
    control<QRadioButton>(&editor, "mrsButton")->setChecked(true);
    // Zone 0 holds a right-aligned paragraph with a bold word and a tab that white-space:pre
    // keeps.
    zoneEdit(&editor, 0)
        ->setHtml(QStringLiteral(
            "<p align=\"right\" style=\"white-space:pre\"><b>Anglais</b>\tcourant</p>"));

    // A 40x60 PNG saved to disk and loaded as the photo; the page must embed exactly its file
    // bytes in base64.
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString photoPath = QDir(folder.path()).filePath(QStringLiteral("photo.png"));
    QVERIFY(picture.save(photoPath));
    fixture.dialogs->answers << photoPath;
    control<QAction>(&editor, "loadPhotoAction")->trigger();

    QElapsedTimer timer;
    timer.start();
    // The sheet and page are built directly at factor 1.5, not through an action; the time taken
    // is only logged.
    const HtmlSheet sheet = htmlSheetOf(editor);
    const QByteArray bytes = miniCvHtmlPage(sheet, 1.5);
    qInfo("page made in %lld ms", timer.elapsed());
    const QString html = QString::fromUtf8(bytes);

    QVERIFY(html.contains(QStringLiteral("body{margin:0;background:#12ABEF}")));
    QVERIFY(html.contains(QStringLiteral(">Durand</span>")));
    // The checked Mrs button appears as "Mme" right after the dot span.
    QVERIFY(
        html.contains(QStringLiteral("<span class=\"dot\"></span></span><span class=\"t\">Mme")));
    QVERIFY(html.contains(QStringLiteral("text-align:right\"><span")));
    QVERIFY(html.contains(QStringLiteral("font-weight:bold")));
    QVERIFY(html.contains(QStringLiteral(">Anglais</span>")));
    QVERIFY(html.contains(QStringLiteral("\tcourant</span>")));
    const QByteArray photoBytes = [&] {
        QFile file(photoPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(bytes.contains("data:image/png;base64," + photoBytes.toBase64()));
    // The sheet is 449 wide: 673.5 goes to 674.
    QVERIFY(html.contains(QStringLiteral("left:0px;top:0px;width:674px;")));
    // Hidden controls stay out: the web site shares the phone's row.
    QVERIFY(control<QLineEdit>(&editor, "webEdit")->isHidden());
    // Text set on the hidden web control must still stay out of the page.
    control<QLineEdit>(&editor, "webEdit")->setText(QStringLiteral("hidden.example"));
    QVERIFY(!QString::fromUtf8(miniCvHtmlPage(htmlSheetOf(editor), 1.5))
                 .contains(QStringLiteral("hidden.example")));
}

void TestMiniCvHtmlCommands::exportFolderCommand_data()
{
    QTest::addColumn<QString>("subfolder"); // empty: cancelled
    QTest::addColumn<bool>("stored");
    QTest::newRow("plain") << QStringLiteral("pages") << true;
    // As French home folders are named: kept like any other.
    QTest::newRow("accented") << QStringLiteral("Téléchargements") << true;
    QTest::newRow("cancelled") << QString() << false;
}

void TestMiniCvHtmlCommands::exportFolderCommand()
{
    QFETCH(QString, subfolder);
    QFETCH(bool, stored);
    ProgramFixture fixture;
    QTemporaryDir folder;
    // In the cancelled row the subfolder is empty and chosen is the temporary folder itself, which
    // is never typed.
    const QString chosen = QDir(folder.path()).filePath(subfolder);
    QVERIFY(QDir().mkpath(chosen));
    MiniCvEditorWindow &editor = openEditor(fixture);
    // The runner stands in for the dialog loop: for the folder chooser it types the chosen path
    // and accepts; for any other dialog, or the cancelled row, it returns ModalCancel.
    const ModalRunner previous = setModalRunner([&](QDialog &dialog) {
        auto *chooser = qobject_cast<WorkingFolderDialog *>(&dialog);
        if (!chooser || subfolder.isEmpty())
            return int(ModalCancel);
        chooser->folderEdit->setText(chosen);
        return int(QDialog::Accepted);
    });
    control<QAction>(&editor, "exportPathAction")->trigger();
    setModalRunner(previous);

    const StartDirectories &dirs = startDirectories();
    // Cancel leaves the export folder marked invalid and at the default working folder, and stores
    // an empty setting; no row shows any box.
    QCOMPARE(dirs.exportDirectoryValid, !subfolder.isEmpty());
    QCOMPARE(dirs.exportDirectory, subfolder.isEmpty() ? defaultWorkingFolder() : chosen);
    QCOMPARE(readSetting(WorkingDirectory::Export), stored ? chosen : QString());
    QCOMPARE(fixture.dialogs->messages().size(), 0);
}

void TestMiniCvHtmlCommands::factorCommand()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = openEditor(fixture);
    // The typed "1.8" becomes the factor 1.8f.
    fixture.dialogs->answers << QStringLiteral("1.8");
    control<QAction>(&editor, "magnificationAction")->trigger();
    QCOMPARE(fixture.dialogs->calls.last().title, message(Msg::HtmlFactorTitle));
    QCOMPARE(editor.htmlOptions().factor, 1.8f);
    // Cancelled: the proposed 1.5.
    control<QAction>(&editor, "magnificationAction")->trigger();
    // With no answer queued the input is cancelled, and the factor returns to 1.5 rather than
    // keeping 1.8.
    QCOMPARE(editor.htmlOptions().factor, 1.5f);
}

QTEST_MAIN(TestMiniCvHtmlCommands)
#include "tst_minicvhtmlcommands.moc"
