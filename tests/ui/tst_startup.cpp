/*
 * Checks startup at two levels. First, detectFileType is called directly on a path, and the test
 * compares the type key it returns. Then the built program is run as a child process once for each
 * command line, with offscreen display and its config and data homes moved into a temporary
 * folder. Each run must exit normally with code 0. Standard error must contain "first paint"
 * exactly when a window is expected, and must be empty otherwise. Each _data function supplies
 * named rows that its same-named test reads through QFETCH.
 */
#include "core/settings/FileType.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program as a whole process: what its command line opens.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void detectFileType_data();
    void detectFileType();
    void commandLine_data();
    void commandLine();
};

void TestStartup::detectFileType_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::newRow("card") << "carte.vk1"
                          << "carte-vk1";
    QTest::newRow("card in capitals") << "C:\\CARTES\\CARTE.VK1"
                                      << "carte-vk1";
    QTest::newRow("mini-CV") << "/home/anne/cv.Vk4"
                             << "minicv-vk4";
    // The expected key comes from the last extension alone, matched regardless of case, so
    // "carte.vk1.bak" ends in "bak" and maps to not_known.
    QTest::newRow("further extension") << "carte.vk1.bak"
                                       << "not_known";
    QTest::newRow("no dot") << "carte"
                            << "not_known";
    // A dot in a folder name must not count as an extension. Only the file name part decides the
    // type.
    QTest::newRow("dot in a folder only") << "/tmp/a.b/carte"
                                          << "not_known";
    QTest::newRow("text") << "notes.txt"
                          << "not_known";
    QTest::newRow("empty") << ""
                           << "not_known";
}

void TestStartup::detectFileType()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    QCOMPARE(::detectFileType(path), type);
}

void TestStartup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::newRow("nothing") << QStringList() << true;
    QTest::newRow("card in capitals") << QStringList{"CARTE.VK1"} << true;
    QTest::newRow("text file") << QStringList{"notes.txt"} << false;
    QTest::newRow("no extension") << QStringList{"carte"} << false;
    QTest::newRow("only the first counts: card") << QStringList{"carte.vk1", "notes.txt"} << true;
    QTest::newRow("only the first counts: text") << QStringList{"notes.txt", "carte.vk1"} << false;
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Offscreen lets the program create and paint a window on a machine with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VOKIRA_DIALOGS"), QStringLiteral("scripted"));
    env.insert(QStringLiteral("VOKIRA_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    // The program must not read or write the user's own settings here.
    QTemporaryDir home;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VOKIRA_BINARY), arguments);
    // Waits up to 60 seconds, so a program that never exits fails the row instead of hanging the
    // suite.
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(err.contains(QStringLiteral("first paint")), window);
    // With no window, any standard error output is treated as a failure and shown as its message.
    if (!window)
        QVERIFY2(err.isEmpty(), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
