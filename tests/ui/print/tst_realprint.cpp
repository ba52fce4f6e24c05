// A sheet printed through the print system itself: CUPS with its PDF printer,
// as `scripts/setup test` installs it. Skipped where no such queue exists.
#include "support/TestSupport.h"

#include "ui/Program.h"
#include "ui/main/CardFileCommands.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"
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

// The page the PDF printer wrote for a job sent after `since`, as a picture
// at 20 dpi (the print system turns text into outlines on its way, so the
// page is looked at, not read), the files removed. Null when nothing came
// within a minute.
QImage printedPage(const QDateTime &since)
{
    QStringList made;
    QElapsedTimer clock;
    clock.start();
    // The printer writes the file as the job goes: it is taken once it ends.
    const auto whole = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.size() > 8 && file.seek(file.size() - 8) &&
               file.readAll().contains("%%EOF");
    };
    while (((made = pdfsSince(since)).isEmpty() || !whole(made.first())) && clock.elapsed() < 60000)
        QTest::qWait(250);
    if (made.isEmpty() || !whole(made.first()))
        return {};
    QImage page;
    QFile pdf(made.first());
    if (pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-") {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), made.first(), picture});
        page = QImage(picture + QStringLiteral(".png"));
    }
    for (const QString &file : made)
        QFile::remove(file);
    return page;
}

int countPixels(const QImage &page, const QRect &area, bool (*wanted)(QColor))
{
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += wanted(page.pixelColor(x, y)) ? 1 : 0;
    return found;
}

bool inked(QColor c)
{
    return c != QColor(Qt::white);
}

// The mini-CV's frames.
bool orange(QColor c)
{
    return c.red() > 220 && c.green() > 150 && c.green() < 215 && c.blue() < 170;
}

PrintChoice choiceOf(const QString &queue)
{
    PrintChoice choice;
    choice.printer = int(printerService().installedPrinters().indexOf(queue));
    choice.copies = 1;
    return choice;
}

} // namespace

class TestRealPrint : public QObject
{
    Q_OBJECT

private slots:
    void sheetReachesThePdfPrinter();
    void miniCvPageReachesThePdfPrinter();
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
    fixture.dialogs->answers = {QVariant::fromValue(choiceOf(queue))};
    window->printColourAction->trigger();
    for (const auto &shown : fixture.dialogs->messages())
        QVERIFY2(shown.kind != MessageKind::Error, qPrintable(shown.text));

    const QImage page = printedPage(since);
    QVERIFY2(!page.isNull(), "the PDF printer wrote no page within a minute");
    // Cards cover the upper part of the sheet.
    const int ink = countPixels(page, QRect(0, 0, page.width() / 2, page.height() / 2), inked);
    QVERIFY2(ink > page.width() * page.height() / 16, qPrintable(QString::number(ink)));
}

// The mini-CV's page goes to paper turned as its options say: three CVs
// side by side across a landscape page. The print system may turn that page
// onto portrait paper; the three CVs then lie along it.
void TestRealPrint::miniCvPageReachesThePdfPrinter()
{
    const QString queue = pdfQueue();
    if (queue.isEmpty())
        QSKIP("no CUPS PDF queue here (scripts/setup test installs one)");

    ProgramFixture fixture;
    setPrinterService(makeQtPrinterService());
    MainWindow *window = fixture.start();
    window->editMiniCvAction->trigger();
    MiniCvEditorWindow *editor = miniCvEditor();
    QVERIFY(editor);
    QVERIFY(readMiniCvIntoEditor(*editor,
                                 QStringLiteral(VOKIRA_TEST_DATA "/../../examples/cv-demo.vk4"),
                                 MiniCvReportMode::Silent));
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    fixture.dialogs->answers = {QVariant::fromValue(choiceOf(queue))};
    editor->printColourAction->trigger();
    for (const auto &shown : fixture.dialogs->messages())
        QVERIFY2(shown.kind != MessageKind::Error, qPrintable(shown.text));

    QImage page = printedPage(since);
    QVERIFY2(!page.isNull(), "the PDF printer wrote no page within a minute");
    if (page.height() > page.width())
        page = page.transformed(QTransform().rotate(90));
    const int third = page.width() / 3;
    for (int k = 0; k < 3; ++k) {
        const QRect place(k * third + 2, 2, third - 4, page.height() - 4);
        const int frames = countPixels(page, place, orange);
        QVERIFY2(frames > place.width() * place.height() / 4,
                 qPrintable(QStringLiteral("place %1: %2").arg(k).arg(frames)));
    }
}

QTEST_MAIN(TestRealPrint)
#include "tst_realprint.moc"
