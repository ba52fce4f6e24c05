/*
 * Tests how the four working folders are written to, read from and checked against the native
 * settings store, and how the folder chooser changes them. Each test first builds a
 * ProgramFixture, then writes through writeSetting or storeSetting and reads back through
 * readSetting, through the raw store, or through the start directories that readStartDirectories
 * gathers. No person answers any dialog: a ChooserScript installed with setModalRunner presses the
 * chooser's buttons, while fixture.dialogs records message boxes and folder pickers and supplies
 * queued answers. Failures are forced by pointing the store at a plain file, or on Unix by capping
 * the file size a process may write.
 */
#include "support/TestSupport.h"

#include "core/run/RunState.h"
#include "core/settings/Settings.h"
#include "ui/dialogs/WorkingFolderDialog.h"
#include "ui/platform/ModalRun.h"
#include "ui/platform/SaveSteps.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Opens the user-scope native store under the same organisation and application names that
// writeSetting is checked against, so tests can inspect or clear it directly; each call builds a
// fresh QSettings.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelvorin"),
                     QStringLiteral("Vokira"));
}

// What is in the store under a value's own name, bypassing readSetting.
QVariant rawValue(const QString &name)
{
    // A key that was never written gives an invalid QVariant, whose toString() is empty.
    return store().value(name);
}

// A folder path of exactly the given length under the base folder.
QString folderOfLength(const QString &base, qsizetype length)
{
    // Starts from the base plus one separator, so the result is never shorter than that. For
    // example, a 10-character base with length 60 gives 11 characters, then a 40-character part
    // ending in '/' (51), then a 9-character part with no separator (60).
    QString path = base + QLatin1Char('/');
    int n = 0;
    while (path.size() < length) {
        const qsizetype room = length - path.size();
        // Parts of at most 40 characters, each ended by a separator except
        // the last, so that the name stays valid on every file system.
        const qsizetype part = qMin<qsizetype>(room, 40);
        // The letter steps through a..z with each part, so neighbouring parts differ; n counts the
        // parts written so far.
        QString name(part, QLatin1Char('a' + (n++ % 26)));
        // Only a part that stops short of the end gets '/' as its last character, so the last part
        // never ends with a separator.
        if (room > part)
            name[part - 1] = QLatin1Char('/');
        path += name;
    }
    return path;
}

// Drives the chooser instead of a person: fills the field, or presses
// "..." when told to, and ends with ok or cancel.
struct ChooserScript
{
    // Text written into the field before closing; when unset, the field keeps whatever the dialog
    // showed at start.
    std::optional<QString> typed;
    // When true, clicks the field's "..." button, whose folder picker goes through the fixture's
    // queued answers.
    bool browse = false;
    // Chooses okButton when true and cancelButton otherwise.
    bool ok = true;
    // Captured before any typing, so it shows where the dialog's field started.
    QString seenAtStart;
    // Counts how many times the chooser was run, so tests can check it opened exactly once.
    int runs = 0;

    // The lambda captures this, so the script must outlive every run of the installed runner. The
    // window is static_cast without a check, so the runner may only be given a
    // WorkingFolderDialog.
    ModalRunner run()
    {
        return [this](QDialog &window) {
            auto &form = static_cast<WorkingFolderDialog &>(window);
            ++runs;
            seenAtStart = form.folderEdit->text();
            // Typing comes before browsing, so a folder picked with "..." replaces any typed text.
            if (typed)
                form.folderEdit->edit->setText(*typed);
            if (browse)
                form.folderEdit->button->click();
            (ok ? form.okButton : form.cancelButton)->click();
            // The dialog's result after the click is returned in place of what exec would have
            // returned.
            return form.result();
        };
    }
};

} // namespace

// Registers the enum with the meta-type system so it can be used as a QTest data column and read
// with QFETCH.
Q_DECLARE_METATYPE(WorkingDirectory)

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void emptyStoreGivesDefaults_data();
    void emptyStoreGivesDefaults();
    void valuesKeepTheirNames_data();
    void valuesKeepTheirNames();
    void storedTextsComeBack_data();
    void storedTextsComeBack();
    void blanksAndControlsAreTrimmed_data();
    void blanksAndControlsAreTrimmed();
    void startDirectoriesFromStore_data();
    void startDirectoriesFromStore();
    void deletedFolderFallsBackAtNextStart();
    void folderOfFile_data();
    void folderOfFile();
    void storeThatCannotBeOpened();
    void writeRefusedKeepsTheOldValue();

    void chooserLayout();
    void chooserOk_data();
    void chooserOk();
    void chooserCancelLeavesTheStore();
    void browseCancelledKeepsTheText();
    void mainWindowReadsAndChooses();
};

void TestSettings::emptyStoreGivesDefaults_data()
{
    QTest::addColumn<WorkingDirectory>("directory");
    QTest::addColumn<QString>("expected");
    // Texts, images and parameters default to the home folder; export alone defaults to an empty
    // string.
    QTest::newRow("texts") << WorkingDirectory::Texts << QDir::homePath();
    QTest::newRow("images") << WorkingDirectory::Images << QDir::homePath();
    QTest::newRow("parameters") << WorkingDirectory::Parameters << QDir::homePath();
    QTest::newRow("export") << WorkingDirectory::Export << QString();
}

void TestSettings::emptyStoreGivesDefaults()
{
    QFETCH(WorkingDirectory, directory);
    QFETCH(QString, expected);
    ProgramFixture fixture;
    // With an empty store, the value read and the default agree for every row.
    QCOMPARE(readSetting(directory), expected);
    QCOMPARE(settingDefault(directory), expected);

    // The home folder exists, yet nothing stored means nothing chosen.
    readStartDirectories();
    const StartDirectories &dirs = startDirectories();
    // The parameter folder falls back to home and the export folder to empty, and neither counts
    // as valid.
    QCOMPARE(dirs.parameterDirectory, QDir::homePath());
    QVERIFY(!dirs.parameterDirectoryValid);
    QCOMPARE(dirs.exportDirectory, QString());
    QVERIFY(!dirs.exportDirectoryValid);
}

void TestSettings::valuesKeepTheirNames_data()
{
    QTest::addColumn<WorkingDirectory>("directory");
    QTest::addColumn<QString>("name");
    QTest::newRow("texts") << WorkingDirectory::Texts << QStringLiteral("Répertoire de textes");
    QTest::newRow("images") << WorkingDirectory::Images << QStringLiteral("Répertoire images");
    QTest::newRow("parameters") << WorkingDirectory::Parameters
                                << QStringLiteral("Répertoire paramêtres");
    QTest::newRow("export") << WorkingDirectory::Export << QStringLiteral("Répertoire exportation");
}

void TestSettings::valuesKeepTheirNames()
{
    QFETCH(WorkingDirectory, directory);
    QFETCH(QString, name);
    ProgramFixture fixture;
    // The data tag makes each row's folder distinct, so a value landing under the wrong key would
    // show up.
    const QString folder = QStringLiteral("/srv/cartes/%1/").arg(QTest::currentDataTag());
    writeSetting(directory, folder);
    // A normal write shows no dialog at all.
    QVERIFY(fixture.dialogs->calls.isEmpty());
    // The key is the exact accented name from the row, looked up directly in the store.
    QCOMPARE(rawValue(name).toString(), folder);
    QCOMPARE(readSetting(directory), folder);
    // The other three are untouched.
    for (WorkingDirectory other : {WorkingDirectory::Texts, WorkingDirectory::Images,
                                   WorkingDirectory::Parameters, WorkingDirectory::Export})
        if (other != directory)
            QCOMPARE(readSetting(other), settingDefault(other));
}

void TestSettings::storedTextsComeBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    // Built as the base, a separator and two parts (40 and 9 characters), see folderOfLength.
    const QString sixty = folderOfLength(QStringLiteral("/home/anne"), 60);
    QTest::newRow("60 characters, kept whole") << sixty << sixty;
    QTest::newRow("Windows folder") << "C:\\Users\\Anne\\Cartes\\"
                                    << "C:\\Users\\Anne\\Cartes\\";
    QTest::newRow("comma") << "/home/anne/a,b/"
                           << "/home/anne/a,b/";
    QTest::newRow("INI specials") << "/x/=;#[g]\"q\"/"
                                  << "/x/=;#[g]\"q\"/";
    // QSettings' INI format gives a leading '@' a special meaning, so this row checks that a plain
    // text starting with it still comes back as text.
    QTest::newRow("starts with @") << "@Variant(x)"
                                   << "@Variant(x)";
    QTest::newRow("accents") << "/home/zoé/Übersicht/"
                             << "/home/zoé/Übersicht/";
    QTest::newRow("empty") << ""
                           << "";
    // 300 characters: "/" followed by 299 'x'.
    const QString long300 = QStringLiteral("/") + QString(299, QLatin1Char('x'));
    // Storing reports Stored, yet reading gives back only the first 255 characters.
    QTest::newRow("read up to 255 characters") << long300 << long300.left(255);
}

void TestSettings::storedTextsComeBack()
{
    QFETCH(QString, text);
    QFETCH(QString, read);
    ProgramFixture fixture;
    // storeSetting reports its outcome as a SettingWrite value; Stored means the text reached the
    // store.
    QCOMPARE(storeSetting(WorkingDirectory::Texts, text), SettingWrite::Stored);
    QCOMPARE(readSetting(WorkingDirectory::Texts), read);
}

void TestSettings::blanksAndControlsAreTrimmed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("spaces") << "  /home/anne/  "
                            << "/home/anne/";
    QTest::newRow("tab and line ends") << "\t/home/anne/\r\n"
                                       << "/home/anne/";
    // Codes below 0x20 are stripped from both ends, just like spaces and tabs.
    QTest::newRow("control characters")
        << QStringLiteral("\x01\x1f/home/anne/\x7\x1b") << "/home/anne/";
    // Only the ends are trimmed; the space inside the path stays.
    QTest::newRow("inner blanks kept") << " /home/anne/mes cartes/ "
                                       << "/home/anne/mes cartes/";
    // U+00A0 is kept at both ends, so only ASCII blanks and control characters are trimmed.
    QTest::newRow("no-break space is not a blank")
        << QStringLiteral("\u00a0/home/\u00a0") << QStringLiteral("\u00a0/home/\u00a0");
    // A text made only of blanks becomes empty.
    QTest::newRow("only blanks") << " \t\n "
                                 << "";
}

void TestSettings::blanksAndControlsAreTrimmed()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    ProgramFixture fixture;
    writeSetting(WorkingDirectory::Images, text);
    // The trimmed form is what reaches the store itself, not only what readSetting returns.
    QCOMPARE(rawValue(QStringLiteral("Répertoire images")).toString(), stored);
    QCOMPARE(readSetting(WorkingDirectory::Images), stored);
}

void TestSettings::startDirectoriesFromStore_data()
{
    // "<tmp>" stands for an existing temporary folder.
    QTest::addColumn<WorkingDirectory>("directory");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("valid");
    QTest::newRow("parameters: existing folder") << WorkingDirectory::Parameters << "<tmp>" << true;
    QTest::newRow("parameters: with separator") << WorkingDirectory::Parameters << "<tmp>/" << true;
    QTest::newRow("parameters: no such folder")
        << WorkingDirectory::Parameters << "<tmp>/absent" << false;
    QTest::newRow("parameters: a file")
        << WorkingDirectory::Parameters << "<tmp>/file.vk1" << false;
    // "/." is rejected for being two characters long, even though on Unix it resolves to an
    // existing folder.
    QTest::newRow("parameters: two characters") << WorkingDirectory::Parameters << "/." << false;
    // An empty stored value is invalid as well and falls back.
    QTest::newRow("parameters: empty") << WorkingDirectory::Parameters << "" << false;
    QTest::newRow("export: existing folder") << WorkingDirectory::Export << "<tmp>" << true;
    QTest::newRow("export: no such folder") << WorkingDirectory::Export << "<tmp>/absent" << false;
    QTest::newRow("export: two characters") << WorkingDirectory::Export << "/." << false;
}

void TestSettings::startDirectoriesFromStore()
{
    QFETCH(WorkingDirectory, directory);
    QFETCH(QString, stored);
    QFETCH(bool, valid);
    ProgramFixture fixture;
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // A plain file next to the folder, so the "a file" row names something that exists but is not
    // a folder.
    QFile file(tmp.filePath(QStringLiteral("file.vk1")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Replaces the "<tmp>" placeholder with the real temporary path; rows without it are used as
    // they stand.
    const QString folder = QString(stored).replace(QLatin1String("<tmp>"), tmp.path());
    writeSetting(directory, folder);

    readStartDirectories();
    const StartDirectories &dirs = startDirectories();
    const bool parameters = directory == WorkingDirectory::Parameters;
    // The fallback matches the defaults: home for parameters, empty for export.
    const QString fallback = parameters ? QDir::homePath() : QString();
    QCOMPARE(parameters ? dirs.parameterDirectory : dirs.exportDirectory,
             valid ? folder : fallback);
    QCOMPARE(parameters ? dirs.parameterDirectoryValid : dirs.exportDirectoryValid, valid);
    // The other one stays at its default.
    QVERIFY(!(parameters ? dirs.exportDirectoryValid : dirs.parameterDirectoryValid));
}

void TestSettings::deletedFolderFallsBackAtNextStart()
{
    ProgramFixture fixture;
    QTemporaryDir tmp;
    // Longer than the 50 characters the earlier version kept.
    const QString deep = folderOfLength(tmp.path(), tmp.path().size() + 60);
    // mkpath creates every level, so the deep folder exists before it is stored.
    QVERIFY(QDir().mkpath(deep));
    writeSetting(WorkingDirectory::Parameters, deep);
    writeSetting(WorkingDirectory::Export, deep);

    readStartDirectories();
    QCOMPARE(startDirectories().parameterDirectory, deep);
    QVERIFY(startDirectories().parameterDirectoryValid);
    QCOMPARE(startDirectories().exportDirectory, deep);
    QVERIFY(startDirectories().exportDirectoryValid);

    // Removing the temporary folder leaves the stored path pointing nowhere; readStartDirectories
    // is called again to check it anew.
    QVERIFY(QDir(tmp.path()).removeRecursively());
    readStartDirectories();
    QCOMPARE(startDirectories().parameterDirectory, QDir::homePath());
    QVERIFY(!startDirectories().parameterDirectoryValid);
    QCOMPARE(startDirectories().exportDirectory, QString());
    QVERIFY(!startDirectories().exportDirectoryValid);
    // The store still holds what the user chose; only this run falls back.
    QCOMPARE(readSetting(WorkingDirectory::Parameters), deep);
}

void TestSettings::folderOfFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    // The result keeps everything up to and including the last separator, whether '/' or '\'.
    QTest::newRow("slashes") << "/home/anne/carte.vk1"
                             << "/home/anne/";
    QTest::newRow("backslashes") << "C:\\cartes\\carte.vk1"
                                 << "C:\\cartes\\";
    QTest::newRow("mixed, last one counts") << "C:/cartes\\2024/carte.vk1"
                                            << "C:/cartes\\2024/";
    QTest::newRow("folder itself") << "/home/anne/"
                                   << "/home/anne/";
    // With no separator at all, the folder is empty.
    QTest::newRow("no separator") << "carte.vk1"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    // head is 254 characters: "/" followed by 253 'd'.
    const QString head = QStringLiteral("/") + QString(253, QLatin1Char('d'));
    // The separator is the 255th character, so the result is head plus "/", 255 characters in all.
    QTest::newRow("separator at the 255th character")
        << head + QStringLiteral("/carte.vk1") << head + QStringLiteral("/");
    // The extra 'd' pushes the separator to the 256th character; only the first 255 are searched,
    // so the last separator found is the leading "/".
    QTest::newRow("separator beyond 255 characters")
        << head + QStringLiteral("d/carte.vk1") << QStringLiteral("/");
}

void TestSettings::folderOfFile()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    // The leading :: calls the free function rather than this slot of the same name.
    QCOMPARE(::folderOfFile(path), folder);
}

void TestSettings::storeThatCannotBeOpened()
{
    ProgramFixture fixture;
    // A plain file where the store's folder should be: no one can create it.
    QTemporaryDir tmp;
    QFile blocker(tmp.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Points the native user-scope store at the plain file, so the store cannot be opened.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName());

    // storeSetting only reports StoreUnavailable and shows nothing; the single message counted
    // below comes from writeSetting.
    QCOMPARE(storeSetting(WorkingDirectory::Texts, QStringLiteral("/a/")),
             SettingWrite::StoreUnavailable);
    writeSetting(WorkingDirectory::Texts, QStringLiteral("/a/"));
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Error);
    QCOMPARE(shown[0].text, QStringLiteral("unable to open key! exiting."));
    QCOMPARE(shown[0].buttons, MessageButtons(MessageButton::Ok));
    // After the failed write, reading gives the default.
    QCOMPARE(readSetting(WorkingDirectory::Texts), QDir::homePath());
}

void TestSettings::writeRefusedKeepsTheOldValue()
{
#ifdef Q_OS_UNIX
    ProgramFixture fixture;
    writeSetting(WorkingDirectory::Parameters, QStringLiteral("/srv/ancien/"));

    // A disk that takes no more bytes: the store opens, the write fails.
    // (Permissions would not do: the tests may run as root.)
    rlimit saved{};
    // Saves the current limit so it can be restored after the write.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going past the limit makes the write fail instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // A cap of 8 bytes, too small for a store file that already holds the earlier folder.
    tiny.rlim_cur = 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    writeSetting(WorkingDirectory::Parameters, QStringLiteral("/srv/nouveau/dossier/"));
    // The limit and handler are restored before any check below, so a failing comparison cannot
    // leave the process capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    // A refused write shows one Information message with Ok, not an error.
    QCOMPARE(shown[0].kind, MessageKind::Information);
    QCOMPARE(shown[0].text, QStringLiteral("Vokira : écriture en registre refusée"));
    QCOMPARE(shown[0].buttons, MessageButtons(MessageButton::Ok));
    // Written whole or not at all: the file still holds the earlier value.
    QFile file(fixture.settingsFolder + QStringLiteral("/Zelvorin/Vokira.conf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.contains("/srv/ancien/"), bytes.constData());
    QVERIFY2(!bytes.contains("nouveau"), bytes.constData());
#else
    QSKIP("needs a file size limit");
#endif
}

void TestSettings::chooserLayout()
{
    ProgramFixture fixture;
    WorkingFolderDialog form;
    QCOMPARE(form.objectName(), QStringLiteral("WorkingFolderDialog"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Vokira"));
    // The chooser has a fixed size, font and control geometry, each compared exactly.
    QCOMPARE(form.size(), QSize(277, 239));
    QCOMPARE(form.font().pointSize(), 8);
    QCOMPARE(form.findChild<DirectoryEdit *>(QStringLiteral("folderEdit")), form.folderEdit);
    QCOMPARE(form.folderEdit->geometry(), QRect(16, 24, 145, 21));
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("okButton")), form.okButton);
    QCOMPARE(form.okButton->geometry(), QRect(192, 176, 65, 25));
    QCOMPARE(form.okButton->text(), QStringLiteral("ok"));
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("cancelButton")), form.cancelButton);
    QCOMPARE(form.cancelButton->geometry(), QRect(192, 136, 65, 25));
    QCOMPARE(form.cancelButton->text(), QStringLiteral("cancel"));
    // Shown so the field's own layout has placed the "..." button before its geometry is checked.
    form.show();
    // The "..." button lies inside the field's own width.
    QVERIFY(form.folderEdit->rect().contains(form.folderEdit->button->geometry()));
}

void TestSettings::chooserOk_data()
{
    // How the user names the folder: typed into the field, or picked with
    // "..." in the folder dialog.
    QTest::addColumn<bool>("browse");
    QTest::newRow("typed") << false;
    QTest::newRow("picked") << true;
}

void TestSettings::chooserOk()
{
    QFETCH(bool, browse);
    ProgramFixture fixture;
    QTemporaryDir tmp;
    // Native separators, because the chosen text is compared as-is against what is kept in memory
    // and in the store.
    const QString chosen = QDir::toNativeSeparators(tmp.path() + QStringLiteral("/cartes"));
    QVERIFY(QDir().mkpath(chosen));
    // Read from an empty store, so the parameter folder in force is home.
    readStartDirectories();

    ChooserScript script;
    if (browse) {
        script.browse = true;
        // Queued answer that the folder picker returns when "..." is clicked.
        fixture.dialogs->answers << chosen;
    } else {
        script.typed = chosen;
    }
    setModalRunner(script.run());
    chooseWorkingDirectory(startDirectories());

    QCOMPARE(script.runs, 1);
    // The field starts at the working directory in force.
    QCOMPARE(script.seenAtStart, QDir::homePath());
    if (browse) {
        QCOMPARE(fixture.dialogs->calls.size(), 1);
        QCOMPARE(fixture.dialogs->calls[0].dialog, QStringLiteral("chooseFolder"));
        // The picker opens at the folder currently in the field.
        QCOMPARE(fixture.dialogs->calls[0].text, QDir::homePath());
    }
    QVERIFY(fixture.dialogs->messages().isEmpty());
    // Ok updates both the in-memory start directory and the stored value.
    QCOMPARE(startDirectories().parameterDirectory, chosen);
    QVERIFY(startDirectories().parameterDirectoryValid);
    QCOMPARE(readSetting(WorkingDirectory::Parameters), chosen);
}

void TestSettings::chooserCancelLeavesTheStore()
{
    ProgramFixture fixture;
    QTemporaryDir tmp;
    writeSetting(WorkingDirectory::Parameters, tmp.path());
    readStartDirectories();
    QVERIFY(startDirectories().parameterDirectoryValid);

    ChooserScript script;
    script.typed = QStringLiteral("/ailleurs/");
    script.ok = false;
    setModalRunner(script.run());
    chooseWorkingDirectory(startDirectories());

    QCOMPARE(script.runs, 1);
    // The field starts at the stored, valid folder rather than at home.
    QCOMPARE(script.seenAtStart, tmp.path());
    // Cancel resets the parameter folder of this run to home and marks it invalid, yet the store
    // keeps its value.
    QCOMPARE(startDirectories().parameterDirectory, QDir::homePath());
    QVERIFY(!startDirectories().parameterDirectoryValid);
    QCOMPARE(readSetting(WorkingDirectory::Parameters), tmp.path());
    // Cancelling with nothing stored writes nothing either.
    store().clear();
    chooseWorkingDirectory(startDirectories());
    // Cancelling with an empty store creates no key.
    QVERIFY(!store().contains(QStringLiteral("Répertoire paramêtres")));
}

void TestSettings::browseCancelledKeepsTheText()
{
    ProgramFixture fixture;
    WorkingFolderDialog form;
    // A folder that does not exist, so the picker falls back to home.
    form.folderEdit->setText(QStringLiteral("/nulle/part"));
    // An unscripted folder dialog is cancelled; it opens at the default
    // folder because the field names no existing one.
    form.folderEdit->button->click();
    QCOMPARE(fixture.dialogs->calls.size(), 1);
    QCOMPARE(fixture.dialogs->calls[0].text, QDir::homePath());
    // The picker was cancelled, so the field keeps its text.
    QCOMPARE(form.folderEdit->text(), QStringLiteral("/nulle/part"));
}

void TestSettings::mainWindowReadsAndChooses()
{
    ProgramFixture fixture;
    QTemporaryDir tmp;
    writeSetting(WorkingDirectory::Parameters, tmp.path());
    writeSetting(WorkingDirectory::Export, tmp.path());
    // Starting the main window reads the stored folders, as the checks below show.
    MainWindow *window = fixture.start();
    QCOMPARE(startDirectories().parameterDirectory, tmp.path());
    QVERIFY(startDirectories().parameterDirectoryValid);
    QCOMPARE(startDirectories().exportDirectory, tmp.path());
    QVERIFY(startDirectories().exportDirectoryValid);

    // "répertoire de travail" in the fichier menu opens the chooser.
    ChooserScript script;
    script.ok = false;
    setModalRunner(script.run());
    // The menu action must be enabled for trigger() to open the chooser.
    QVERIFY(control<QAction>(window, "workingFolderAction")->isEnabled());
    control<QAction>(window, "workingFolderAction")->trigger();
    QCOMPARE(script.runs, 1);
    // Cancelling from the menu clears the valid flag, as it does when the chooser is called
    // directly.
    QVERIFY(!startDirectories().parameterDirectoryValid);
}

// Creates the application object and runs every private slot, each _data slot feeding rows to the
// slot of the same name.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
