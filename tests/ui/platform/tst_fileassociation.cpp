/*
 * Tests how the program registers its file types with a Linux desktop, and how it builds the
 * command that opens a file on Windows. The pure builders are checked against exact text: the
 * mimeapps.list merge, the Exec line and the Windows command. The registration calls are checked
 * by reading the files they write under the ProgramFixture settings folder, and by the single
 * message the fixture's dialogs record. Helpers stand in for the desktop. They parse Exec values
 * as a launcher would, put fake tool scripts on PATH and query gio. Each ToolsOnPath must enclose
 * exactly the call that looks the tools up.
 */
#include "support/TestSupport.h"

#include "core/catalogue/MessageCatalogue.h"
#include "ui/platform/Application.h"
#include "ui/platform/FileAssociation.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// On failure it returns a marker naming the path instead of an empty string, so a failed
// comparison shows which file could not be read. The whole file is taken as UTF-8.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<cannot read %1>").arg(path);
    return QString::fromUtf8(file.readAll());
}

// Truncates any existing file, and reports success only when every byte was written. The file
// closes when it goes out of scope.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The value of a key in a desktop entry file, as written.
QString entryValue(const QString &text, const QString &key)
{
    // Only a line that starts exactly with "Key=" matches, so "Key = value" is not found. The
    // first match wins. A missing key and an empty value both return an empty string. Example:
    // "Exec=/bin/true %f" with key "Exec" gives mid(5), which is "/bin/true %f".
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return QString();
}

// Reads an Exec value the way a desktop's launcher does: the string escapes
// first, then the quoting, then the field codes, with %f given the file.
QStringList launcherArguments(const QString &exec, const QString &file)
{
    // First pass, string escapes: \s, \n, \t and \r become whitespace, and any other escaped
    // character stands for itself, so a doubled backslash becomes one. A backslash in the last
    // position is kept as it is.
    QString value;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec.at(i) == QLatin1Char('\\') && i + 1 < exec.size()) {
            const QChar next = exec.at(++i);
            value += next == QLatin1Char('s')   ? QChar(' ')
                     : next == QLatin1Char('n') ? QChar('\n')
                     : next == QLatin1Char('t') ? QChar('\t')
                     : next == QLatin1Char('r') ? QChar('\r')
                                                : next;
        } else {
            value += exec.at(i);
        }
    }
    // Second pass, split into arguments. `started` records that an argument has begun, so a pair
    // of empty quotes still yields an empty argument while runs of spaces yield none.
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    bool started = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Inside quotes a backslash takes the next character literally and "%%" gives one "%". No
        // other field code is expanded there. Example: the text "/opt/a\"b" inside quotes becomes
        // /opt/a"b.
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < value.size())
                current += value.at(++i);
            else if (c == QLatin1Char('"'))
                inQuotes = false;
            else if (c == QLatin1Char('%') && i + 1 < value.size() &&
                     value.at(i + 1) == QLatin1Char('%'))
                current += value.at(++i);
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            // An opening quote begins an argument even before any character is added.
            inQuotes = started = true;
        } else if (c == QLatin1Char(' ')) {
            // Only a plain space separates arguments. Tabs and newlines from the first pass stay
            // inside the argument.
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else if (c == QLatin1Char('%') && i + 1 < value.size()) {
            const QChar code = value.at(++i);
            if (code == QLatin1Char('f')) {
                current += file;
            } else if (code == QLatin1Char('%')) {
                current += code;
            }
            started = true;
        } else {
            current += c;
            started = true;
        }
    }
    // The last argument has no following space to close it.
    if (started)
        arguments << current;
    return arguments;
}

// An executable shell script standing in for one of the desktop's tools.
bool fakeTool(const QString &folder, const QString &name, const QByteArray &body)
{
    // The script is "#!/bin/sh", then the body, then a final newline.
    const QString path = folder + QLatin1Char('/') + name;
    if (!writeText(path, "#!/bin/sh\n" + body + "\n"))
        return false;
    // Adding owner execute permission lets PATH lookups and QProcess run the script. Any write or
    // permission failure returns false.
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

// The desktop's tools that the association finds: those in the folder,
// and the system's too unless `alone`. PATH is given back at the end of
// the scope, however the test ends.
class ToolsOnPath
{
public:
    // With `alone`, PATH becomes only the folder. Otherwise the folder comes first, so its fakes
    // shadow the system's tools: folder "/tmp/t" and PATH "/usr/bin" give "/tmp/t:/usr/bin".
    explicit ToolsOnPath(const QString &folder, bool alone = true)
        : original(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder) + (alone ? QByteArray() : ':' + original));
    }
    // Restoring in the destructor also covers a QVERIFY that returns from the test early.
    ~ToolsOnPath() { qputenv("PATH", original); }
    // Copies are forbidden so that each saved PATH is restored by a single object.
    ToolsOnPath(const ToolsOnPath &) = delete;
    ToolsOnPath &operator=(const ToolsOnPath &) = delete;

private:
    // The PATH in force when the object was built.
    const QByteArray original;
};

// The system's own tool, linked into the folder.
bool linkTool(const QString &folder, const QString &name)
{
    // findExecutable searches the current PATH, so the callers link tools before a ToolsOnPath
    // narrows PATH. Returns false if the tool is not installed or the symlink cannot be made.
    const QString program = QStandardPaths::findExecutable(name);
    return !program.isEmpty() && QFile::link(program, folder + QLatin1Char('/') + name);
}

// Waits up to 60 seconds. A program that times out or never starts yields a marker string instead
// of output. Only standard output is read, trimmed. Standard error is left unread.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The desktop entry that gio names as the type's default application.
QString defaultApplication(const QString &gio, const QString &mimeType)
{
    // Scans the output of "gio mime TYPE" for the line starting "Default application" and keeps
    // the text after its last ": ".
    const QString said = runTool(gio, {QStringLiteral("mime"), mimeType});
    for (const QString &line : said.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Default application")))
            return line.section(QStringLiteral(": "), -1);
    // When no such line is found, the whole output goes into the marker so the failing comparison
    // shows it.
    return QStringLiteral("<none in: %1>").arg(said);
}

} // namespace

// Lets the QtTest data columns below hold AssociatedType and Msg values.
Q_DECLARE_METATYPE(AssociatedType)
Q_DECLARE_METATYPE(Msg)

class TestFileAssociation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Each *_data slot fills a table, and QtTest runs the matching slot once per row with that
    // row's values.
    void mimeAppsList_data();
    void mimeAppsList();
    void execQuotesTheProgram_data();
    void execQuotesTheProgram();
    void windowsOpenCommand();
    void filesWritten_data();
    void filesWritten();
    void commandsTellTheUser_data();
    void commandsTellTheUser();
    void failuresAreShown_data();
    void failuresAreShown();
    void refreshToolsAreOptional_data();
    void refreshToolsAreOptional();
    void desktopKnowsTheType_data();
    void desktopKnowsTheType();
    void fileOpensTheProgram_data();
    void fileOpensTheProgram();
};

// The variables are cleared in this process, so every QProcess started later, and every tool it
// runs, inherits their absence.
void TestFileAssociation::initTestCase()
{
    // The database tools behave the same on every desktop when they find
    // none: no session's own settings are touched.
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(name);
}

void TestFileAssociation::mimeAppsList_data()
{
    // The mimeapps.list content before the merge, and the exact bytes expected after it.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // With no list, both groups are created, defaults first, separated by a blank line. Each value
    // ends with ";".
    QTest::newRow("no list yet")
        << QByteArray()
        << QByteArray("[Default Applications]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n"
                      "\n"
                      "[Added Associations]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n");
    // Comments, blank lines, other groups, other types and odd spacing are
    // the user's and stay; ours goes after the last entry of each group.
    QTest::newRow("other entries kept")
        << QByteArray("# mes choix\n"
                      "[Default Applications]\n"
                      "text/plain=org.gnome.TextEditor.desktop;\n"
                      "image/png = gimp.desktop\n"
                      "\n"
                      "[Added Associations]\n"
                      "text/plain=org.gnome.TextEditor.desktop;vim.desktop;\n"
                      "\n"
                      "[Removed Associations]\n"
                      "text/html=lynx.desktop;\n")
        << QByteArray("# mes choix\n"
                      "[Default Applications]\n"
                      "text/plain=org.gnome.TextEditor.desktop;\n"
                      "image/png = gimp.desktop\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n"
                      "\n"
                      "[Added Associations]\n"
                      "text/plain=org.gnome.TextEditor.desktop;vim.desktop;\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n"
                      "\n"
                      "[Removed Associations]\n"
                      "text/html=lynx.desktop;\n");
    // The editor that opened the cards before stays behind us.
    QTest::newRow("type given to another program")
        << QByteArray("[Added Associations]\n"
                      "application/x-vokira-carte = "
                      "org.gnome.TextEditor.desktop;zelvorin-vokira-carte.desktop\n"
                      "[Default Applications]\n"
                      "application/x-vokira-carte=org.gnome.TextEditor.desktop\n")
        << QByteArray(
               "[Added Associations]\n"
               "application/"
               "x-vokira-carte=zelvorin-vokira-carte.desktop;org.gnome.TextEditor.desktop;\n"
               "[Default Applications]\n"
               "application/"
               "x-vokira-carte=zelvorin-vokira-carte.desktop;org.gnome.TextEditor.desktop;\n");
    // When our entry is already the default and first among the added associations, the bytes come
    // back unchanged, spaces around "=" included.
    QTest::newRow("already ours, as written")
        << QByteArray("[Default Applications]\n"
                      "application/x-vokira-carte = zelvorin-vokira-carte.desktop\n"
                      "[Added Associations]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;vim.desktop;\n")
        << QByteArray("[Default Applications]\n"
                      "application/x-vokira-carte = zelvorin-vokira-carte.desktop\n"
                      "[Added Associations]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;vim.desktop;\n");
    // A removed association would hide the default from the desktop.
    QTest::newRow("removed before")
        << QByteArray("[Removed Associations]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n"
                      "application/x-vokira-minicv=vim.desktop;zelvorin-vokira-carte.desktop;\n")
        << QByteArray("[Removed Associations]\n"
                      "application/x-vokira-minicv=vim.desktop;zelvorin-vokira-carte.desktop;\n"
                      "\n"
                      "[Default Applications]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n"
                      "\n"
                      "[Added Associations]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n");
    // A missing final newline is added before our line is appended to the existing group. The
    // absent [Added Associations] group is then created at the end.
    QTest::newRow("no newline at the end")
        << QByteArray("[Default Applications]\ntext/plain=vim.desktop;")
        << QByteArray("[Default Applications]\n"
                      "text/plain=vim.desktop;\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n"
                      "\n"
                      "[Added Associations]\n"
                      "application/x-vokira-carte=zelvorin-vokira-carte.desktop;\n");
}

void TestFileAssociation::mimeAppsList()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The card type's MIME type and desktop id, which the expected rows spell out.
    const FileTypeEntry &card = fileTypeEntry(AssociatedType::Card);
    const QByteArray once = mimeAppsWithDefault(before, card.mimeType, card.desktopId);
    QCOMPARE(once, after);
    // Merging the result again must change nothing, so repeated associations never pile up
    // duplicates.
    QCOMPARE(mimeAppsWithDefault(once, card.mimeType, card.desktopId), after);
}

void TestFileAssociation::execQuotesTheProgram_data()
{
    // The program path given, and the exact Exec value expected for it.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain, left bare") << "/usr/bin/vokira"
                                      << "/usr/bin/vokira %f";
    QTest::newRow("space") << "/opt/mes outils/vokira"
                           << "\"/opt/mes outils/vokira\" %f";
    // The entry text here is "/opt/a\\"b/vokira" in quotes. The quoting layer's \" is escaped
    // again by the string layer, so two backslashes stand before the quote. The dollar, backtick
    // and backslash rows follow the same pattern.
    QTest::newRow("double quote") << "/opt/a\"b/vokira"
                                  << "\"/opt/a\\\\\"b/vokira\" %f";
    QTest::newRow("dollar") << "/opt/$HOME/vokira"
                            << "\"/opt/\\\\$HOME/vokira\" %f";
    QTest::newRow("backtick") << "/opt/`id`/vokira"
                              << "\"/opt/\\\\`id\\\\`/vokira\" %f";
    QTest::newRow("backslash") << "/opt/a\\b/vokira"
                               << "\"/opt/a\\\\\\\\b/vokira\" %f";
    // Outside quotes, "%" is doubled so that "%f" in the path is not taken for the field code. No
    // quotes are needed here.
    QTest::newRow("percent, left bare") << "/opt/100%f/vokira"
                                        << "/opt/100%%f/vokira %f";
    QTest::newRow("accents") << "/home/zoé/vokira"
                             << "/home/zoé/vokira %f";
    // The apostrophe alone brings the quotes, since the accents row is left bare.
    QTest::newRow("accents and quote") << "/home/zoé/l'atelier/vokira"
                                       << "\"/home/zoé/l'atelier/vokira\" %f";
}

void TestFileAssociation::execQuotesTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(desktopExecCommand(program), exec);
    // And a launcher gets the program and the file back unchanged.
    const QString file = QStringLiteral("/tmp/ma carte $1 \"x\".vk1");
    // The round trip through launcherArguments proves the quoting recovers the exact program path.
    QCOMPARE(launcherArguments(exec, file), (QStringList{program, file}));
}

void TestFileAssociation::windowsOpenCommand()
{
    // The leading :: reaches the free function, which the test slot of the same name would
    // otherwise hide. The expected text is the quoted program with native separators, then a space
    // and "%1" in quotes.
    QCOMPARE(::windowsOpenCommand(QStringLiteral("C:/Program Files/Vokira/vokira.exe")),
             QDir::toNativeSeparators(QStringLiteral("\"C:/Program Files/Vokira/vokira.exe\"")) +
                 QStringLiteral(" \"%1\""));
}

void TestFileAssociation::filesWritten_data()
{
    // Each row gives a type's MIME type, desktop id, package file name, comment and both case
    // forms of its glob.
    QTest::addColumn<AssociatedType>("type");
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QString>("desktopId");
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QStringList>("globs");
    QTest::newRow("cards") << AssociatedType::Card << "application/x-vokira-carte"
                           << "zelvorin-vokira-carte.desktop"
                           << "zelvorin-vokira-carte.xml"
                           << "Présentation de carte Vokira" << QStringList{"*.vk1", "*.VK1"};
    QTest::newRow("mini-CVs") << AssociatedType::MiniCv << "application/x-vokira-minicv"
                              << "zelvorin-vokira-minicv.desktop"
                              << "zelvorin-vokira-minicv.xml"
                              << "Contenu pour mini-cv Vokira" << QStringList{"*.vk4", "*.VK4"};
}

void TestFileAssociation::filesWritten()
{
    QFETCH(AssociatedType, type);
    QFETCH(QString, mimeType);
    QFETCH(QString, desktopId);
    QFETCH(QString, package);
    QFETCH(QString, comment);
    QFETCH(QStringList, globs);
    // The fixture provides the settings folder under which registration writes.
    ProgramFixture fixture;
    const QString program = QStringLiteral("/opt/mes outils/vokira");
    // An empty returned string means registration succeeded.
    QCOMPARE(registerFileType(type, program), QString());

    const QString dataHome = fixture.settingsFolder + QStringLiteral("/data");
    // Checks that the data home resolves inside the fixture, so the files read below are the ones
    // just written.
    QCOMPARE(xdgDataHome(), dataHome);
    // The XML is checked by substring, so the exact attribute quoting and self-closing form
    // matter.
    const QString xml = readText(dataHome + QStringLiteral("/mime/packages/") + package);
    QVERIFY2(xml.contains(QStringLiteral("<mime-type type=\"%1\">").arg(mimeType)),
             qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("<comment>%1</comment>").arg(comment)), qPrintable(xml));
    for (const QString &glob : globs)
        QVERIFY2(xml.contains(QStringLiteral("<glob pattern=\"%1\"/>").arg(glob)), qPrintable(xml));

    const QString entry = readText(dataHome + QStringLiteral("/applications/") + desktopId);
    // entryValue matches only "Key=" with no spaces, which constrains how the entry is written.
    QCOMPARE(entryValue(entry, QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entryValue(entry, QStringLiteral("Exec")),
             QStringLiteral("\"/opt/mes outils/vokira\" %f"));
    // MimeType is a list, so it ends with ";" even with a single type.
    QCOMPARE(entryValue(entry, QStringLiteral("MimeType")), mimeType + QLatin1Char(';'));
    QCOMPARE(entryValue(entry, QStringLiteral("Comment")), comment);

    // Associating again replaces the files instead of adding to them.
    QCOMPARE(registerFileType(type, QStringLiteral("/usr/bin/vokira")), QString());
    const QString again = readText(dataHome + QStringLiteral("/applications/") + desktopId);
    // Exactly one Exec line shows the second registration rewrote the entry instead of appending
    // to it.
    QCOMPARE(again.count(QStringLiteral("Exec=")), 1);
    // The plain second path shows the new program replaced the old one, without quotes.
    QCOMPARE(entryValue(again, QStringLiteral("Exec")), QStringLiteral("/usr/bin/vokira %f"));
}

void TestFileAssociation::commandsTellTheUser_data()
{
    // The message each command must show on success, and the quoted extension its text must
    // contain.
    QTest::addColumn<AssociatedType>("type");
    QTest::addColumn<Msg>("success");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("cards, from the main window")
        << AssociatedType::Card << Msg::CardFilesAssociated << "\".vk1\"";
    QTest::newRow("mini-CVs") << AssociatedType::MiniCv << Msg::MiniCvFilesAssociated << "\".vk4\"";
}

void TestFileAssociation::commandsTellTheUser()
{
    QFETCH(AssociatedType, type);
    QFETCH(Msg, success);
    QFETCH(QString, quoted);
    ProgramFixture fixture;
    // Cards are associated through the main window's action. The recorded calls are cleared after
    // start so that only the action's message is counted.
    if (type == AssociatedType::Card) {
        MainWindow *window = fixture.start();
        fixture.dialogs->calls.clear();
        QVERIFY(control<QAction>(window, "fileAssociationAction")->isEnabled());
        control<QAction>(window, "fileAssociationAction")->trigger();
    } else {
        // Mini-CVs are associated by calling the command function directly.
        associateMiniCvFiles();
    }
    const auto shown = fixture.dialogs->messages();
    // Exactly one message, informational, with only an OK button.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Information);
    QCOMPARE(shown[0].buttons, MessageButtons(MessageButton::Ok));
    // The expected text comes from the "fr" catalogue, so this check requires the fixture to run
    // with French messages.
    QCOMPARE(shown[0].text, lookupMessage(QStringLiteral("fr"), success));
    QVERIFY(shown[0].text.contains(quoted));
    // The entry opens this very program.
    const QString entry = readText(fixture.settingsFolder + QStringLiteral("/data/applications/") +
                                   fileTypeEntry(type).desktopId);
    // The commands register the running executable, quoted as desktopExecCommand would quote it.
    QCOMPARE(entryValue(entry, QStringLiteral("Exec")),
             desktopExecCommand(QCoreApplication::applicationFilePath()));
}

void TestFileAssociation::failuresAreShown_data()
{
    // What stands in the way, and the words the message must name it by.
    QTest::addColumn<QString>("obstacle");
    // `obstacle` is a key the test switches on, and `named` is a substring the error text must
    // contain.
    QTest::addColumn<QString>("named");
    QTest::newRow("data folder is a file") << "data"
                                           << "/data/mime/packages";
    QTest::newRow("applications folder is a file") << "applications"
                                                   << "/data/applications";
    QTest::newRow("desktop entry is a folder") << "entry"
                                               << "zelvorin-vokira-carte.desktop";
    // With no fake tool, PATH holds only an empty folder, so the tool cannot be found at all.
    QTest::newRow("mime database tool missing") << "no mime tool"
                                                << "update-mime-database : not installed";
    QTest::newRow("mime database update fails") << "mime tool fails"
                                                << "update-mime-database";
    // A file where the configuration folder should be.
    QTest::newRow("config folder is a file") << "config"
                                             << "/config";
    QTest::newRow("mimeapps.list is a folder") << "mimeapps.list"
                                               << "/config/mimeapps.list";
    // A list that can be read but not replaced, even by root.
    QTest::newRow("mimeapps.list cannot be replaced") << "read-only list"
                                                      << "/config/mimeapps.list";
}

void TestFileAssociation::failuresAreShown()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, named);
    ProgramFixture fixture;
    const QString data = fixture.settingsFolder + QStringLiteral("/data");
    const QString config = fixture.settingsFolder + QStringLiteral("/config");
    const QString mimeApps = config + QStringLiteral("/mimeapps.list");
    // The fake update-mime-database lives in this folder. It is absent only for the "no mime tool"
    // row.
    QTemporaryDir tools;
    // For the failing tool, the script writes to standard error and exits with 3. The check below
    // requires that text to reach the message.
    if (obstacle != QLatin1String("no mime tool"))
        QVERIFY(fakeTool(tools.path(), QStringLiteral("update-mime-database"),
                         obstacle == QLatin1String("mime tool fails")
                             ? "echo 'pas de place' >&2; exit 3"
                             : "exit 0"));
    // Each obstacle is created before associating: a plain file where a folder is needed, or a
    // folder where a file is needed.
    if (obstacle == QLatin1String("data")) {
        QVERIFY(writeText(data, "not a folder"));
    } else if (obstacle == QLatin1String("applications")) {
        QVERIFY(QDir().mkpath(data));
        QVERIFY(writeText(data + QStringLiteral("/applications"), "not a folder"));
    } else if (obstacle == QLatin1String("entry")) {
        QVERIFY(
            QDir().mkpath(data + QStringLiteral("/applications/zelvorin-vokira-carte.desktop")));
    } else if (obstacle == QLatin1String("config")) {
        QVERIFY(writeText(config, "not a folder"));
    } else if (obstacle == QLatin1String("mimeapps.list")) {
        QVERIFY(QDir().mkpath(mimeApps));
    } else if (obstacle == QLatin1String("read-only list")) {
        QVERIFY(QDir().mkpath(config));
        // The symlink target is a readable procfs file, and QFileInfo::isFile follows links, so
        // listAsItIs can read the list before and after.
        QVERIFY(QFile::link(QStringLiteral("/proc/version"), mimeApps));
    }
    // A list that is missing or is a folder yields a fixed marker, so the before and after
    // comparison still works.
    const auto listAsItIs = [&mimeApps] {
        return QFileInfo(mimeApps).isFile() ? readText(mimeApps) : QStringLiteral("<no list>");
    };
    const QString listBefore = listAsItIs();
    {
        // PATH is narrowed only while associating and is restored before the checks run.
        ToolsOnPath path(tools.path());
        associateCardFiles();
    }

    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Error);
    QCOMPARE(shown[0].buttons, MessageButtons(MessageButton::Ok));
    // The message must begin with the association error title.
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("Vokira - erreur Association des fichiers")),
             qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(named), qPrintable(shown[0].text));
    if (obstacle == QLatin1String("mime tool fails"))
        QVERIFY2(shown[0].text.contains(QStringLiteral("pas de place")), qPrintable(shown[0].text));
    // A failed association names no default application.
    QCOMPARE(listAsItIs(), listBefore);
}

void TestFileAssociation::refreshToolsAreOptional_data()
{
    // What each refresh does after saying what it was asked; empty when the
    // tool is not installed.
    QTest::addColumn<QByteArray>("desktopDatabase");
    QTest::addColumn<QByteArray>("xdgMime");
    QTest::addColumn<QString>("warning");
    // With neither tool present, no call is logged and no warning is allowed.
    QTest::newRow("neither installed") << QByteArray() << QByteArray() << QString();
    QTest::newRow("both installed") << QByteArray("exit 0") << QByteArray("exit 0") << QString();
    // The pattern is anchored at both ends. The tool's standard error follows the exit code on a
    // second line.
    QTest::newRow("desktop database update fails")
        << QByteArray("echo 'pas de place' >&2; exit 3") << QByteArray("exit 0")
        << "^update-desktop-database .*/data/applications : exit 3\npas de place$";
    // Without standard error output, the warning ends with the exit code.
    QTest::newRow("xdg-mime fails") << QByteArray() << QByteArray("exit 4")
                                    << "^xdg-mime default zelvorin-vokira-carte.desktop "
                                       "application/x-vokira-carte : exit 4$";
    // Whatever a refresh makes of the list, ours is the one that stays.
    QTest::newRow("xdg-mime writes another default")
        << QByteArray()
        << QByteArray("/bin/mkdir -p \"$XDG_CONFIG_HOME\" && "
                      "printf '[Default Applications]\\n"
                      "application/x-vokira-carte=vim.desktop;\\n' "
                      "> \"$XDG_CONFIG_HOME/mimeapps.list\"")
        << QString();
}

void TestFileAssociation::refreshToolsAreOptional()
{
    QFETCH(QByteArray, desktopDatabase);
    QFETCH(QByteArray, xdgMime);
    QFETCH(QString, warning);
    ProgramFixture fixture;
    QTemporaryDir tools;
    const QString calls = tools.filePath(QStringLiteral("calls.txt"));
    // The database tool always succeeds here, so only the two refresh tools vary.
    QVERIFY(fakeTool(tools.path(), QStringLiteral("update-mime-database"), "exit 0"));
    QStringList expectedCalls;
    // Each present refresh tool logs its name and arguments to calls.txt, then runs its body. The
    // expected calls are listed in the same order, so the order and number of calls are checked
    // too. Example: "xdg-mime default zelvorin-vokira-carte.desktop application/x-vokira-carte".
    for (const auto &[name, body, arguments] :
         {std::tuple{QStringLiteral("update-desktop-database"), desktopDatabase,
                     fixture.settingsFolder + QStringLiteral("/data/applications")},
          std::tuple{QStringLiteral("xdg-mime"), xdgMime,
                     QStringLiteral("default zelvorin-vokira-carte.desktop "
                                    "application/x-vokira-carte")}}) {
        // An empty body means the tool is absent. PATH holds only this folder, so the system's
        // copy is not found either.
        if (body.isEmpty())
            continue;
        QVERIFY(fakeTool(tools.path(), name,
                         "echo " + name.toUtf8() + " \"$@\" >> '" + QFile::encodeName(calls) +
                             "'\n" + body));
        expectedCalls << name + QLatin1Char(' ') + arguments;
    }
    // A refresh that fails is said on the terminal, and only then.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    // Any warning that was not ignored above fails the test, so absent or successful refreshes
    // must stay silent.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    {
        ToolsOnPath path(tools.path());
        associateCardFiles();
    }

    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    // A failed refresh still ends in the information message, not an error.
    QCOMPARE(shown[0].kind, MessageKind::Information);
    QCOMPARE(shown[0].text, lookupMessage(QStringLiteral("fr"), Msg::CardFilesAssociated));
    const QString list = readText(fixture.settingsFolder + QStringLiteral("/config/mimeapps.list"));
    // In the row where xdg-mime rewrites the list, this passes only if our default is present
    // after the refresh.
    QVERIFY2(
        list.contains(QStringLiteral("[Default Applications]\n"
                                     "application/x-vokira-carte=zelvorin-vokira-carte.desktop;")),
        qPrintable(list));
    // The log exists only if some fake tool ran. Empty lines are dropped.
    const QStringList made = QFileInfo::exists(calls)
                                 ? readText(calls).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                 : QStringList();
    // The comparison covers both the order and the count of calls.
    QCOMPARE(made, expectedCalls);
}

void TestFileAssociation::desktopKnowsTheType_data()
{
    QTest::addColumn<AssociatedType>("type");
    QTest::addColumn<QString>("fileName");
    // Whether the system's update-desktop-database and xdg-mime may be
    // found, where installed: a desktop may have neither.
    QTest::addColumn<bool>("refreshTools");
    // The names in capitals exercise the upper-case glob.
    QTest::newRow("card, no refresh tools") << AssociatedType::Card << "some.vk1" << false;
    QTest::newRow("card in capitals, no refresh tools")
        << AssociatedType::Card << "CARTE.VK1" << false;
    QTest::newRow("card, refresh tools if installed") << AssociatedType::Card << "some.vk1" << true;
    QTest::newRow("mini-CV, no refresh tools") << AssociatedType::MiniCv << "cv.vk4" << false;
    QTest::newRow("mini-CV in capitals, refresh tools if installed")
        << AssociatedType::MiniCv << "CV.VK4" << true;
}

void TestFileAssociation::desktopKnowsTheType()
{
    QFETCH(AssociatedType, type);
    QFETCH(QString, fileName);
    QFETCH(bool, refreshTools);
    // Both come with scripts/setup (libglib2.0-bin, shared-mime-info).
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    // A missing gio fails this test rather than skipping it.
    QVERIFY2(!gio.isEmpty(), "gio is not installed");
    ProgramFixture fixture;
    const FileTypeEntry &entry = fileTypeEntry(type);
    const QString data = fixture.settingsFolder + QStringLiteral("/data");
    const QString config = fixture.settingsFolder + QStringLiteral("/config");

    // A text editor was the user's choice for plain text and, as a text
    // type, for our files until now.
    QVERIFY(QDir().mkpath(data + QStringLiteral("/applications")));
    QVERIFY(writeText(data + QStringLiteral("/applications/editeur.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Editeur\nExec=/bin/true %f\n"
                      "MimeType=text/plain;\n"));
    QVERIFY(QDir().mkpath(config));
    QVERIFY(writeText(config + QStringLiteral("/mimeapps.list"),
                      "[Default Applications]\ntext/plain=editeur.desktop;\n" +
                          entry.mimeType.toUtf8() + "=editeur.desktop;\n"));

    QTemporaryDir tools;
    // The system's update-mime-database is linked before PATH is narrowed, since the lookup uses
    // the current PATH.
    QVERIFY(linkTool(tools.path(), QStringLiteral("update-mime-database")));
    {
        // `alone` is the inverse of refreshTools: without refresh tools, only the linked database
        // tool is reachable.
        ToolsOnPath path(tools.path(), !refreshTools);
        // A desktop passes over entries whose program does not exist.
        QCOMPARE(registerFileType(type, QStringLiteral(VOKIRA_BINARY)), QString());
    }

    QTemporaryDir tmp;
    const QString file = tmp.filePath(fileName);
    // The file is not empty, so the desktop does not take it for plain text.
    QVERIFY(writeText(file, "vokira\n"));
    // The content type gio reports proves the package was installed and the shared database
    // rebuilt for this name.
    const QString info = runTool(gio, {QStringLiteral("info"), QStringLiteral("-a"),
                                       QStringLiteral("standard::content-type"), file});
    QVERIFY2(info.contains(QStringLiteral("standard::content-type: ") + entry.mimeType),
             qPrintable(info));
    QCOMPARE(defaultApplication(gio, entry.mimeType), entry.desktopId);
    // Plain text still opens in the editor, so the merge kept the user's other choices.
    QCOMPARE(defaultApplication(gio, QStringLiteral("text/plain")),
             QStringLiteral("editeur.desktop"));
    // Installed by scripts/setup (xdg-utils): where the refresh ran, the
    // desktop's own query names our entry too.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // xdg-mime must be installed even in rows that do not query it.
    QVERIFY2(!xdgMime.isEmpty(), "xdg-mime is not installed (xdg-utils)");
    if (refreshTools)
        QCOMPARE(
            runTool(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), entry.mimeType}),
            entry.desktopId);
}

void TestFileAssociation::fileOpensTheProgram_data()
{
    // "entry": the entry's command read as a launcher does; "launch": the
    // desktop's launcher given the entry; "open": the desktop's own choice of
    // program for the file, as a double click makes it.
    QTest::addColumn<QString>("through");
    // The name of the folder that holds the linked program.
    QTest::addColumn<QString>("folderName");
    // A folder with a space in its name is where a bare path followed by
    // the file would break in two.
    QTest::newRow("the entry's command, folder with a space") << "entry"
                                                              << "mes outils";
    QTest::newRow("the desktop's launcher, folder with a space") << "launch"
                                                                 << "mes outils";
    QTest::newRow("the desktop's launcher, plain folder") << "launch"
                                                          << "outils";
    QTest::newRow("the default application, folder with a space") << "open"
                                                                  << "mes outils";
}

void TestFileAssociation::fileOpensTheProgram()
{
    QFETCH(QString, through);
    QFETCH(QString, folderName);
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    // Only the "entry" row can run without gio.
    QVERIFY2(through == QLatin1String("entry") || !gio.isEmpty(), "gio is not installed");
    ProgramFixture fixture;
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(folderName);
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/vokira");
    // The program is a symlink to the built binary inside a folder that may contain a space.
    QVERIFY(QFile::link(QStringLiteral(VOKIRA_BINARY), program));
    {
        // What a desktop without xdg-utils and desktop-file-utils has.
        QTemporaryDir tools;
        // Only the database tool is reachable, so registration alone must make the file open.
        QVERIFY(linkTool(tools.path(), QStringLiteral("update-mime-database")));
        ToolsOnPath path(tools.path());
        QCOMPARE(registerFileType(AssociatedType::Card, program), QString());
    }
    const QString desktopFile =
        fixture.settingsFolder + QStringLiteral("/data/applications/zelvorin-vokira-carte.desktop");

    // The name has a space and an upper-case extension, so both the glob and the quoting of the
    // file are exercised.
    const QString card = tmp.filePath(QStringLiteral("ma carte.VK1"));
    // Not empty: the desktop takes an empty file for plain text, whatever
    // its name.
    QVERIFY(writeText(card, "vokira\n"));
    const QString log = tmp.filePath(QStringLiteral("stderr.txt"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the started program paint without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VOKIRA_DIALOGS"), QStringLiteral("scripted"));
    env.insert(QStringLiteral("VOKIRA_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // The launcher leaves before the program does; the program's own
    // report goes to a file that outlives them both.
    process.setStandardErrorFile(log);
    if (through == QLatin1String("launch")) {
        // gio launch runs the given entry on the card.
        process.start(gio, {QStringLiteral("launch"), desktopFile, card});
    } else if (through == QLatin1String("open")) {
        // gio open makes the desktop choose the default application itself.
        process.start(gio, {QStringLiteral("open"), card});
    } else {
        // Parses the Exec value as a launcher would and runs it directly, first checking it splits
        // into exactly the program and the card.
        const QStringList arguments =
            launcherArguments(entryValue(readText(desktopFile), QStringLiteral("Exec")), card);
        QCOMPARE(arguments, (QStringList{program, card}));
        process.start(arguments.constFirst(), arguments.mid(1));
    }
    // Waits up to 60 seconds. For launch and open, this is the launcher's own exit.
    QVERIFY(process.waitForFinished(60000));
    // Any non-zero exit fails the test and prints the log.
    QVERIFY2(process.exitCode() == 0, qPrintable(readText(log)));

    // The card file opens the main window, as a start with it named on the
    // command line does.
    QElapsedTimer clock;
    clock.start();
    // Polls every 100 ms for up to 60 seconds, since the program may still be running after its
    // launcher has left. qWait keeps the event loop turning meanwhile.
    while (!readText(log).contains(QStringLiteral("first paint")) && clock.elapsed() < 60000)
        QTest::qWait(100);
    QVERIFY2(readText(log).contains(QStringLiteral("first paint")), qPrintable(readText(log)));
}

int main(int argc, char **argv)
{
    // The program's Application object exists before any test runs. qExec then takes the test
    // options from the command line.
    Application app(argc, argv);
    TestFileAssociation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fileassociation.moc"
