// A sheet printed through the print system itself: CUPS with its PDF printer,
// as `scripts/setup test` installs it. Skipped where no such queue exists.
#include "support/TestSupport.h"

#include "ui/Program.h"
#include "ui/main/CardFileCommands.h"
#include "ui/platform/QtPrinterService.h"

#include <QAction>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The queue that prints into PDF files, as lpstat names it, or nothing.
QString pdfQueue()
{
    const QString devices = run(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    static const QRegularExpression line(QStringLiteral("device for (\\S+): cups-pdf:/"));
    const QRegularExpressionMatch match = line.match(devices);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Where the PDF printer leaves a job of this user's: its home's PDF folder,
// or the spool folder for jobs it cannot give an owner.
QStringList outputFolders()
{
    QStringList folders;
    if (const passwd *user = getpwuid(getuid()))
        folders << QString::fromLocal8Bit(user->pw_dir) + QStringLiteral("/PDF");
    folders << QStringLiteral("/var/spool/cups-pdf/ANONYMOUS");
    return folders;
}

QStringList pdfsSince(const QDateTime &since)
{
    QStringList found;
    for (const QString &folder : outputFolders()) {
        QDirIterator files(folder, {QStringLiteral("*.pdf")}, QDir::Files);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            if (file.lastModified() >= since && file.size() > 0)
                found << file.absoluteFilePath();
        }
    }
    return found;
}

} // namespace

class TestRealPrint : public QObject
{
    Q_OBJECT

private slots:
    void sheetReachesThePdfPrinter();
};

void TestRealPrint::sheetReachesThePdfPrinter()
{
    const QString queue = pdfQueue();
    if (queue.isEmpty())
        QSKIP("no CUPS PDF queue here (scripts/setup test installs one)");

    ProgramFixture fixture;
    setPrinterService(makeQtPrinterService());
    const QStringList printers = printerService().installedPrinters();
    QVERIFY2(printers.contains(queue), qPrintable(printers.join(QLatin1Char(','))));

    MainWindow *window = fixture.start();
    if (printers.size() == 1) {
        // The one printer is the chosen one: printing is offered at once and
        // nobody is told there is no printer.
        QVERIFY(window->printColourAction->isEnabled());
        QVERIFY(window->printBlackAndWhiteAction->isEnabled());
        for (const auto &shown : fixture.dialogs->messages())
            QVERIFY2(shown.text != message(Msg::NoPrinter), qPrintable(shown.text));
    }
    loadCardAfterChoice(QStringLiteral(VOKIRA_TEST_DATA "/../../examples/carte-demo.vk1"));

    // Files keep whole seconds on some file systems.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    PrintChoice choice;
    choice.printer = int(printers.indexOf(queue));
    choice.copies = 1;
    fixture.dialogs->answers = {QVariant::fromValue(choice)};
    window->printColourAction->trigger();
    for (const auto &shown : fixture.dialogs->messages())
        QVERIFY2(shown.kind != MessageKind::Error, qPrintable(shown.text));

    QStringList made;
    QElapsedTimer clock;
    clock.start();
    while ((made = pdfsSince(since)).isEmpty() && clock.elapsed() < 60000)
        QTest::qWait(250);
    QVERIFY2(!made.isEmpty(), "the PDF printer wrote nothing within a minute");
    QFile pdf(made.first());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // The print system rewrites the document on its way (its text becomes
    // outlines), so the page is looked at as a picture: cards cover the
    // upper part of the sheet.
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), made.first(), picture});
    const QImage page(picture + QStringLiteral(".png"));
    if (!page.isNull()) {
        int inked = 0;
        for (int y = 0; y < page.height() / 2; ++y)
            for (int x = 0; x < page.width() / 2; ++x)
                inked += page.pixelColor(x, y) != QColor(Qt::white);
        QVERIFY2(inked > page.width() * page.height() / 16, qPrintable(QString::number(inked)));
    }
    for (const QString &file : made)
        QFile::remove(file);
}

QTEST_MAIN(TestRealPrint)
#include "tst_realprint.moc"
