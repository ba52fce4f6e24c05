/*
 * Runs the main program and its batch tool as child processes with no display and checks four
 * things: their information options, the usage error of the batch tool, its refusal of an output
 * name that is not UTF-8, and that the hand-written manual page names each command and option the
 * help prints. Every test starts its program through runWithoutDisplay. That function strips the
 * display variables, gives the child a private runtime folder, waits up to a minute and returns
 * the exit code with both streams decoded as UTF-8.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The two programs' own options, run as a user runs them: from a shell
// without a display.
namespace {

// The result of one run. The status stays -1 when the process did not finish in time or crashed,
// so a test comparing it with 0, 1 or 2 fails instead of taking empty streams for success.
struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

Outcome runWithoutDisplay(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // All three variables are removed, so the child has no display to open, as in a plain shell. A
    // program that needs one fails here even on a desktop.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    // A login session has one; without it Qt warns on stderr at its start.
    QTemporaryDir runtime;
    // The temporary folder lives until the function returns, which is after the child has
    // finished, so the path stays valid for the whole run.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Outcome outcome;
    // A timeout of 60000 ms or a crash returns the default Outcome with status -1 and empty
    // streams. The streams are read only after a normal exit.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// The program paths are macros defined outside this file, so the tests run these exact binaries
// and not whatever is on PATH.
const QString kProgram = QStringLiteral(VOKIRA_BINARY);
const QString kBatch = QStringLiteral(VOKIRA_BATCH_BINARY);

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void informationOptions_data();
    void informationOptions();
    void unknownBatchOption();
    void nameNotUtf8();
    void helpShowsTheUsageOfTheUsageError();
    void manualNamesEveryCommandAndOption();
};

void TestCommandLine::informationOptions_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("firstLine");
    // The version macro is joined at compile time after one space, so the expected first line of
    // --version is the program name, a space, then the version.
    const QString version = QStringLiteral(" " VOKIRA_VERSION);
    QTest::newRow("vokira --version") << kProgram << "--version"
                                      << "vokira" + version;
    QTest::newRow("vokira --help") << kProgram << "--help"
                                   << "usage: vokira [FILE]";
    QTest::newRow("vokira-batch --version") << kBatch << "--version"
                                            << "vokira-batch" + version;
    QTest::newRow("vokira-batch --help") << kBatch << "--help"
                                         << "usage: vokira-batch messages [--lang fr|en|de]";
}

void TestCommandLine::informationOptions()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, firstLine);
    // Each row runs one program with one option and requires status 0, an empty stderr and a first
    // stdout line equal to firstLine.
    const Outcome r = runWithoutDisplay(program, {option});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    QCOMPARE(lines.constFirst(), firstLine);
    // The output must end in a newline, so the first element of the split is the whole first line
    // with no trailing character.
    QVERIFY(r.out.endsWith(QLatin1Char('\n')));
    if (option == QLatin1String("--version"))
        QVERIFY(lines.value(1).startsWith(QLatin1String("Copyright (C) ")) &&
                lines.value(1).contains(QLatin1String("Zelvorin")));
    else
        QVERIFY(r.out.contains(QLatin1String("--version")));
}

void TestCommandLine::unknownBatchOption()
{
    // --versions is a near miss of --version. The tool must not take a similar word; it answers
    // with status 2, nothing on stdout, a usage line and a closing hint on stderr.
    const Outcome r = runWithoutDisplay(kBatch, {QStringLiteral("--versions")});
    QCOMPARE(r.status, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith(QLatin1String("usage: vokira-batch ")), qPrintable(r.err));
    QVERIFY(r.err.endsWith(QLatin1String("Try 'vokira-batch --help' for more information.\n")));
}

// A name of bytes that are no UTF-8 would come out of its decoding as another
// name: the file would land elsewhere, so nothing is done.
void TestCommandLine::nameNotUtf8()
{
    QTemporaryDir dir;
    const QString cv = QStringLiteral(VOKIRA_TEST_DATA "/../../examples/cv-demo.vk4");
    // The shell builds the output name with printf, so the tool receives the raw byte 0xFF, which
    // a QString argument could not carry. $0, $1 and $2 are the tool, the CV and the temporary
    // folder.
    const Outcome r = runWithoutDisplay(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" html \"$1\" \"$2/$(printf 'cv\\377.html')\""), kBatch, cv,
         dir.path()});
    // Status 1, the message and an empty folder, hidden entries included, together show that the
    // tool refused before writing anything.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QLatin1String("is not a UTF-8 name; nothing done")), qPrintable(r.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// A user who got the usage error and asks for help reads the same lines
// first, however the commands change.
void TestCommandLine::helpShowsTheUsageOfTheUsageError()
{
    const Outcome help = runWithoutDisplay(kBatch, {QStringLiteral("--help")});
    // With no arguments at all the tool must fail with status 2, the usage error whose lines the
    // help must repeat.
    const Outcome error = runWithoutDisplay(kBatch, {});
    QCOMPARE(error.status, 2);
    QStringList usage = error.err.split(QLatin1Char('\n'));
    // Keeps only stderr lines that show a command form, those naming the tool followed by a space,
    // and drops the closing 'Try ...' hint. A 'usage: vokira-batch messages ...' line stays.
    usage.removeIf([](const QString &line) {
        return !line.contains(QLatin1String("vokira-batch ")) ||
               line.startsWith(QLatin1String("Try"));
    });
    // More than one line is required, so the comparison covers several commands and not only the
    // first usage line.
    QVERIFY(usage.size() > 1);
    // The help must begin with exactly those lines and then a blank line. A command added to one
    // text and not to the other fails here.
    QVERIFY2(help.out.startsWith(usage.join(QLatin1Char('\n')) + QLatin1String("\n\n")),
             qPrintable(help.out));
}

// The manual page is written by hand: a command or option added to the
// tool and forgotten there shows here.
void TestCommandLine::manualNamesEveryCommandAndOption()
{
    QFile page(QStringLiteral(VOKIRA_TEST_DATA "/../../packaging/man/vokira-batch.1"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll());
    const Outcome help = runWithoutDisplay(kBatch, {QStringLiteral("--help")});
    QCOMPARE(help.status, 0);

    QStringList missing;
    QStringList commands;
    // Matches help lines that begin with 'usage:' or with three spaces, then the tool name, and
    // captures the command word. MultilineOption lets ^ match at each line start.
    static const QRegularExpression command(QStringLiteral("^(?:usage:|   ) +vokira-batch (\\w+)"),
                                            QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &m : command.globalMatch(help.out)) {
        commands << m.captured(1);
        // In the page source a synopsis is '.SY' with the tool name, its hyphen escaped, and then
        // '.B' with the command on the next line.
        const QString synopsis = QLatin1String(".SY vokira\\-batch\n.B ") + m.captured(1);
        if (!manual.contains(synopsis))
            missing << m.captured(1);
    }
    // Guards against a pattern that matches nothing: an empty command list would otherwise pass
    // the manual check trivially.
    QVERIFY(commands.contains(QLatin1String("messages")) &&
            commands.contains(QLatin1String("html")));
    // Every --word in the help must appear in the page with both hyphens escaped, as roff writes
    // them.
    static const QRegularExpression option(QStringLiteral("--([a-z]+)"));
    for (const QRegularExpressionMatch &m : option.globalMatch(help.out)) {
        if (!manual.contains(QLatin1String("\\-\\-") + m.captured(1)))
            missing << m.captured(0);
    }
    // An option repeated in the help is reported once.
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
