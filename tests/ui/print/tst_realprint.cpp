// Sheets printed through the print system itself: a CUPS scheduler of the
// test's own with queues of its PDF printer, set up as users' machines are
// (a default destination or none, one queue or two). Skipped where such a
// server cannot run, unless VOKIRA_REQUIRE_PRINT_SERVER says it must.
#include "support/PrivatePrintServer.h"
#include "support/TestSupport.h"

#include "ui/Program.h"
#include "ui/main/CardFileCommands.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/platform/QtPrinterService.h"

#include "core/print/PrinterCalibration.h"

#include <QAction>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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

QStringList pdfsSince(const QString &folder, const QDateTime &since)
{
    QStringList found;
    QDirIterator files(folder, {QStringLiteral("*.pdf")}, QDir::Files);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (file.lastModified() >= since && file.size() > 0)
            found << file.absoluteFilePath();
    }
    return found;
}

// The page the PDF printer wrote into `folder` for a job sent after `since`, as a picture
// at 20 dpi (the print system turns text into outlines on its way, so the
// page is looked at, not read), the files removed. Null when nothing came
// within a minute.
QImage printedPage(const QString &folder, const QDateTime &since, int dpi = 20)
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
    while (((made = pdfsSince(folder, since)).isEmpty() || !whole(made.first())) &&
           clock.elapsed() < 60000)
        QTest::qWait(250);
    if (made.isEmpty() || !whole(made.first()))
        return {};
    QImage page;
    QFile pdf(made.first());
    if (pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-") {
        QTemporaryDir pictures;
        const QString picture = pictures.filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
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
    void initTestCase();
    void init();
    void noQueueWarnsAtStart();
    void sheetReachesAnInstalledQueue_data();
    void sheetReachesAnInstalledQueue();
    void miniCvPageReachesTheChosenQueue();
    void calibrationMovesTheCards();

private:
    PrivatePrintServer server;

    void setUpQueues(const QStringList &queues, const QString &defaultQueue);
};

void TestRealPrint::initTestCase()
{
    if (server.start())
        return;
    if (!qEnvironmentVariableIsEmpty("VOKIRA_REQUIRE_PRINT_SERVER"))
        QFAIL(qPrintable(server.reason()));
    QSKIP(qPrintable(server.reason()));
}

void TestRealPrint::init()
{
    QVERIFY2(server.removeQueues(), qPrintable(server.reason()));
}

void TestRealPrint::setUpQueues(const QStringList &queues, const QString &defaultQueue)
{
    for (const QString &queue : queues)
        QVERIFY2(server.addQueue(queue), qPrintable(server.reason()));
    if (!defaultQueue.isEmpty())
        QVERIFY2(server.makeDefault(defaultQueue), qPrintable(server.reason()));
}

void TestRealPrint::noQueueWarnsAtStart()
{
    ProgramFixture fixture;
    setPrinterService(makeQtPrinterService());
    MainWindow *window = fixture.start();
    const QList<ScriptedDialogs::Call> shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Warning);
    QCOMPARE(shown.first().text, message(Msg::NoPrinter));
    QVERIFY(!control<QAction>(window, "printColourAction")->isEnabled());
    QVERIFY(!control<QAction>(window, "printBlackAndWhiteAction")->isEnabled());
    QVERIFY(!control<QAction>(window, "printerAction")->isEnabled());
}

void TestRealPrint::sheetReachesAnInstalledQueue_data()
{
    QTest::addColumn<QStringList>("queues");
    QTest::addColumn<QString>("defaultQueue");
    // Printing is offered at once, or waits for a printer to be chosen.
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("printedOn");
    QTest::newRow("one queue, the default") << QStringList{"PDF"} << "PDF" << true << "PDF";
    QTest::newRow("one queue, no default") << QStringList{"PDF"} << "" << true << "PDF";
    QTest::newRow("two queues, no default")
        << QStringList{"PDF", "Bureau"} << "" << false << "Bureau";
}

void TestRealPrint::sheetReachesAnInstalledQueue()
{
    QFETCH(QStringList, queues);
    QFETCH(QString, defaultQueue);
    QFETCH(bool, offered);
    QFETCH(QString, printedOn);
    setUpQueues(queues, defaultQueue);

    ProgramFixture fixture;
    setPrinterService(makeQtPrinterService());
    QCOMPARE(printerService().installedPrinters().size(), queues.size());
    MainWindow *window = fixture.start();
    // A queue is a printer: nobody is told there is none, and choosing one
    // is always offered.
    for (const auto &shown : fixture.dialogs->messages())
        QVERIFY2(shown.text != message(Msg::NoPrinter), qPrintable(shown.text));
    QVERIFY(control<QAction>(window, "printerAction")->isEnabled());
    QCOMPARE(control<QAction>(window, "printColourAction")->isEnabled(), offered);
    QCOMPARE(control<QAction>(window, "printBlackAndWhiteAction")->isEnabled(), offered);
    if (!offered) {
        fixture.dialogs->answers = {QVariant::fromValue(choiceOf(printedOn)),
                                    QVariant::fromValue(MessageButton::Ok)};
        control<QAction>(window, "printerAction")->trigger();
        QVERIFY(control<QAction>(window, "printColourAction")->isEnabled());
        QVERIFY(control<QAction>(window, "printBlackAndWhiteAction")->isEnabled());
    }
    loadCardAfterChoice(session(),
                        QStringLiteral(VOKIRA_TEST_DATA "/../../examples/carte-demo.vk1"));

    // Files keep whole seconds on some file systems.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    fixture.dialogs->calls.clear();
    fixture.dialogs->answers = {QVariant::fromValue(choiceOf(printedOn))};
    control<QAction>(window, "printColourAction")->trigger();
    for (const auto &shown : fixture.dialogs->messages())
        QVERIFY2(shown.kind != MessageKind::Error, qPrintable(shown.text));
    // The print dialog offered the printer the sheet goes to.
    QCOMPARE(fixture.dialogs->calls.first().dialog, "print");
    QCOMPARE(fixture.dialogs->calls.first().text, printedOn);

    const QImage page = printedPage(server.outputFolder(printedOn), since);
    QVERIFY2(!page.isNull(), "the PDF printer wrote no page within a minute");
    // Cards cover the upper part of the sheet.
    const int ink = countPixels(page, QRect(0, 0, page.width() / 2, page.height() / 2), inked);
    QVERIFY2(ink > page.width() * page.height() / 16, qPrintable(QString::number(ink)));
}

// The mini-CV's page goes to paper turned as its options say: three CVs
// side by side across a landscape page. The print system may turn that page
// onto portrait paper; the three CVs then lie along it. The printer is
// chosen in the editor, and the card's commands follow that choice too.
void TestRealPrint::miniCvPageReachesTheChosenQueue()
{
    setUpQueues({QStringLiteral("PDF"), QStringLiteral("Bureau")}, QString());
    ProgramFixture fixture;
    setPrinterService(makeQtPrinterService());
    MainWindow *window = fixture.start();
    control<QAction>(window, "editMiniCvAction")->trigger();
    MiniCvEditorWindow *editor = miniCvEditor();
    QVERIFY(editor);
    QVERIFY(readMiniCvIntoEditor(*editor,
                                 QStringLiteral(VOKIRA_TEST_DATA "/../../examples/cv-demo.vk4"),
                                 MiniCvReportMode::Silent));
    QVERIFY(!control<QAction>(editor, "printColourAction")->isEnabled());
    fixture.dialogs->answers = {QVariant::fromValue(choiceOf(QStringLiteral("PDF"))),
                                QVariant::fromValue(MessageButton::Ok)};
    control<QAction>(editor, "printerAction")->trigger();
    QVERIFY(control<QAction>(editor, "printColourAction")->isEnabled());
    QVERIFY(control<QAction>(window, "printColourAction")->isEnabled());

    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    fixture.dialogs->answers = {QVariant::fromValue(choiceOf(QStringLiteral("PDF")))};
    control<QAction>(editor, "printColourAction")->trigger();
    for (const auto &shown : fixture.dialogs->messages())
        QVERIFY2(shown.kind != MessageKind::Error, qPrintable(shown.text));

    QImage page = printedPage(server.outputFolder(QStringLiteral("PDF")), since);
    QVERIFY2(!page.isNull(), "the PDF printer wrote no page within a minute");
    if (page.height() > page.width())
        page = page.transformed(QTransform().rotate(90));
    const int third = page.width() / 3;
    for (int k = 0; k < 3; ++k) {
        const QRect place(k * third + 2, 2, third - 4, page.height() - 4);
        // The CV's controls, on white.
        const int inkedPixels = countPixels(page, place, inked);
        QVERIFY2(inkedPixels > place.width() * place.height() / 20,
                 qPrintable(QStringLiteral("place %1: %2").arg(k).arg(inkedPixels)));
    }
}

QTEST_MAIN(TestRealPrint)
#include "tst_realprint.moc"

namespace {

// The top-left corner of what is printed, in pixels of the page.
QPoint inkCorner(const QImage &page)
{
    int left = page.width();
    int top = page.height();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) {
                left = qMin(left, x);
                top = qMin(top, y);
            }
    return QPoint(left, top);
}

} // namespace

// The calibration stored for a queue moves everything printed on it by the
// offsets measured: +2 mm across and -1.5 mm down, seen on the page the
// queue writes. Another queue's calibration is not applied.
void TestRealPrint::calibrationMovesTheCards()
{
    setUpQueues({QStringLiteral("PDF")}, QStringLiteral("PDF"));
    ProgramFixture fixture;
    setPrinterService(makeQtPrinterService());
    MainWindow *window = fixture.start();
    loadCardAfterChoice(session(),
                        QStringLiteral(VOKIRA_TEST_DATA "/../../examples/carte-demo.vk1"));
    // 254 dots per inch: a pixel is a tenth of a millimetre.
    const auto printOnce = [&] {
        const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
        fixture.dialogs->answers = {QVariant::fromValue(choiceOf(QStringLiteral("PDF")))};
        control<QAction>(window, "printColourAction")->trigger();
        return printedPage(server.outputFolder(QStringLiteral("PDF")), since, 254);
    };
    QVERIFY(storeCalibration(QStringLiteral("Bureau"), {5.0, 5.0, 1.0, 1.0}));
    const QImage plain = printOnce();
    QVERIFY2(!plain.isNull(), "the PDF printer wrote no page within a minute");
    QVERIFY(storeCalibration(QStringLiteral("PDF"), {2.0, -1.5, 1.0, 1.0}));
    QTest::qWait(1100);
    const QImage moved = printOnce();
    QVERIFY2(!moved.isNull(), "the PDF printer wrote no page within a minute");
    const QPoint shift = inkCorner(moved) - inkCorner(plain);
    QVERIFY2(qAbs(shift.x() - 20) <= 2 && qAbs(shift.y() + 15) <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(shift.x()).arg(shift.y())));
}
