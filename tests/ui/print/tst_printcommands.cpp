/*
 * Tests the main window's print and PDF export commands against a fake printer service and
 * scripted dialogs. Each test builds a ProgramFixture, queues the answers its dialogs will consume
 * in order, triggers a QAction found by object name, and then checks what the fake printer
 * recorded, the shared print state and the messages shown. Pages come back as images, so placement
 * is checked pixel by pixel. The data-driven tests run one body over the rows their _data function
 * adds.
 */
#include "core/print/PrintState.h"
#include "ui/print/PrintCommands.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TestSupport.h"

// The print commands of the main window, on the fake printer with scripted
// dialogs.
class TestPrintCommands : public QObject
{
    Q_OBJECT

private slots:
    void printSheets_data();
    void printSheets();
    void failedJobs_data();
    void failedJobs();
    void printerChoiceReport();
    void printTestIsScoped();
    void miniCvHook();
    void exportPdf_data();
    void exportPdf();
};

namespace {

FakePrinterService &fakePrinter()
{
    // The cast is not checked at run time, so it relies on the fixture having installed a
    // FakePrinterService.
    return static_cast<FakePrinterService &>(printerService());
}

// Pages of A4 at 96 dpi stay small.
MainWindow *startSmall(ProgramFixture &fixture)
{
    MainWindow *w = fixture.start();
    // At 96 dpi an A4 page is about 794 × 1123 dots (210 × 96 / 25.4 ≈ 794), and 5 mm is 19 dots.
    fakePrinter().dotsPerInch = QSize(96, 96);
    // Startup messages are dropped, so calls.first() in each test is the first dialog its command
    // opened.
    fixture.dialogs->calls.clear();
    return w;
}

// Copies default to 1, and each copy appears as one page on the fake printer.
PrintChoice choice(int printer, int copies = 1)
{
    PrintChoice c;
    c.printer = printer;
    c.copies = copies;
    return c;
}

} // namespace

void TestPrintCommands::printSheets_data()
{
    QTest::addColumn<bool>("blackAndWhite");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("pages");
    QTest::newRow("colour, two copies") << false << QVariant::fromValue(choice(0, 2)) << 2;
    QTest::newRow("black and white") << true << QVariant::fromValue(choice(0)) << 1;
    // An empty answer cancels the scripted print dialog, so no page is printed, but the mode is
    // still checked below.
    QTest::newRow("dialog cancelled") << false << QVariant() << 0;
}

void TestPrintCommands::printSheets()
{
    QFETCH(bool, blackAndWhite);
    QFETCH(QVariant, answer);
    QFETCH(int, pages);
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    fixture.dialogs->answers = {answer};
    (blackAndWhite ? control<QAction>(w, "printBlackAndWhiteAction")
                   : control<QAction>(w, "printColourAction"))
        ->trigger();

    QCOMPARE(fixture.dialogs->calls.first().dialog, QStringLiteral("print"));
    QCOMPARE(fakePrinter().pages.size(), pages);
    // The mode follows the action that was triggered, even when the dialog was cancelled.
    QCOMPARE(printState().mode, blackAndWhite ? PrintMode::BlackAndWhite : PrintMode::Colour);
    // The override cursor must be restored on every path, the cancelled one included.
    QVERIFY(!QGuiApplication::overrideCursor());
    if (pages) {
        QCOMPARE(fakePrinter().titles, QStringList{QStringLiteral("impression")});
        QCOMPARE(fakePrinter().orientations,
                 QList<QPageLayout::Orientation>{QPageLayout::Portrait});
        // The first card starts 5 mm (19 dots) from the printable area's corner.
        const QImage &page = fakePrinter().pages.first();
        // The corner pixel just outside the 19-dot margin must stay white.
        QVERIFY(page.pixelColor(18, 18) == QColor(Qt::white));
        bool drawn = false;
        // Any non-white pixel on row 19, between x 19 and 59, shows that the first card was drawn.
        for (int x = 19; x < 60; ++x)
            drawn = drawn || page.pixelColor(x, 19) != QColor(Qt::white);
        QVERIFY(drawn);
    }
}

void TestPrintCommands::failedJobs_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::newRow("printer gone before the job") << true;
    QTest::newRow("job cannot be sent") << false;
}

void TestPrintCommands::failedJobs()
{
    QFETCH(bool, atStart);
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    (atStart ? fakePrinter().failToBegin : fakePrinter().failToFinish) = true;
    fixture.dialogs->answers = {QVariant::fromValue(choice(0))};
    control<QAction>(w, "printColourAction")->trigger();

    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Error);
    QVERIFY(shown[0].text.startsWith(QStringLiteral("L'impression n'a pas pu se faire : ")));
    // The prefix is 35 characters long, so a length over 40 needs at least six more characters of
    // reason after it.
    QVERIFY(shown[0].text.size() > 40);
    QVERIFY(fakePrinter().pages.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPrintCommands::printerChoiceReport()
{
    ProgramFixture fixture({QStringLiteral("Bureau"), QStringLiteral("Atelier")});
    MainWindow *w = startSmall(fixture);
    fakePrinter().dotsPerInch = QSize(600, 600);
    fakePrinter().marginsMm = QMarginsF(4.23, 4.23, 4.23, 4.23);
    // With two printers and none chosen yet, printing stays disabled until printerAction picks
    // one.
    QVERIFY(!control<QAction>(w, "printColourAction")->isEnabled());
    fixture.dialogs->answers = {QVariant::fromValue(choice(1))};
    // Index 1 picks the second name given to the fixture.
    control<QAction>(w, "printerAction")->trigger();

    QCOMPARE(fixture.dialogs->calls.first().dialog, QStringLiteral("printerSetup"));
    QVERIFY(fakePrinter().pages.isEmpty());
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    // The report's numbers derive from the settings above: A4 at 600 dpi is 210 × 600 / 25.4 ≈
    // 4961 by 7016 dots, and the printable width is 21.0 − 2 × 0.423 ≈ 20.2 cm.
    QCOMPARE(shown[0].text,
             QStringLiteral("l'imprimante actuellement sélectionnée a un espace imprimable "
                            "(en cm) de : 20.2 X 28.9\n"
                            "les dimensions de la page en points sont :4961 ; 7016\n"
                            "les marges horizontales et verticales sont (en mm) :4.23 ; 4.23\n"
                            "la résolution de l'imprimante est en dpi : 600 ; 600\n"
                            "Capacité alphablend : 0"));
    QVERIFY(programState().printerChosen);
    QCOMPARE(printState().chosenPrinterIndex, 1);
    QCOMPARE(fakePrinter().currentPrinter(), 1);
    QVERIFY(control<QAction>(w, "printColourAction")->isEnabled());
    // 118 is 5 mm at 600 dpi (5 × 600 / 25.4 ≈ 118.1), the same 5 mm that gives 19 dots at 96 dpi.
    QCOMPARE(printState().margins.marginX, 118);
}

void TestPrintCommands::printTestIsScoped()
{
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    // "No" prints one card in black and white; the flag does not outlive
    // the command, even when the job fails.
    fakePrinter().failToFinish = true;
    // The answers are used in order: the colour question first, then the print dialog.
    fixture.dialogs->answers = {QVariant::fromValue(MessageButton::No),
                                QVariant::fromValue(choice(0))};
    control<QAction>(w, "printTestAction")->trigger();
    const ScriptedDialogs::Call question = fixture.dialogs->calls.first();
    QCOMPARE(question.kind, MessageKind::Confirmation);
    QCOMPARE(question.title, QStringLiteral("Vokira : demande de confirmation"));
    QCOMPARE(question.text, QStringLiteral("Voulez-vous faire un test d'impression en couleur ?"));
    QCOMPARE(question.buttons, MessageButton::Yes | MessageButton::No);
    // Answering "No" gives black and white, and the mode stays set after the job failed.
    QCOMPARE(printState().mode, PrintMode::BlackAndWhite);
    QVERIFY(!printState().testPrintFlag);

    fakePrinter().failToFinish = false;
    // A chosen colour fills the card on paper.
    cardModel().chosenBackgroundColor = cardModel().backgroundColor;
    // "Yes" gives colour, now with the fake printer finishing normally.
    fixture.dialogs->answers = {QVariant::fromValue(MessageButton::Yes),
                                QVariant::fromValue(choice(0))};
    control<QAction>(w, "printTestAction")->trigger();
    QCOMPARE(printState().mode, PrintMode::Colour);
    QCOMPARE(fakePrinter().pages.size(), 1);
    QVERIFY(!printState().testPrintFlag);
    // One card at the top-left corner: its colour just inside the margin,
    // nothing where the second card or the second row would stand.
    const QImage &page = fakePrinter().pages.first();
    const QColor cardColour = toQColor(cardModel().backgroundColor);
    // The probes sit 2 dots inside the card's top-left corner and 3 dots inside its bottom-right
    // corner, within the fill.
    QCOMPARE(page.pixelColor(19 + 2, 19 + 2), cardColour);
    QCOMPARE(page.pixelColor(19 + cardModel().width - 3, 19 + cardModel().height - 3), cardColour);
    // This column lies 18 dots past the first card's right edge, where a second card would be
    // drawn; a white column shows that only one card printed.
    const int second = 19 + cardModel().width + 8 + 10;
    for (int y = 30; y < 200; y += 10)
        QCOMPARE(page.pixelColor(second, y), QColor(Qt::white));
    const int secondRow = 19 + cardModel().height + 8 + 10;
    for (int x = 30; x < 200; x += 10)
        QCOMPARE(page.pixelColor(x, secondRow), QColor(Qt::white));
}

void TestPrintCommands::miniCvHook()
{
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    int drawn = 0;
    // The hook counts its calls and paints a black 10 × 10 square that can be looked for on the
    // page.
    printState().miniCvPage = [&](QPainter &painter, const PrinterMetrics &) {
        painter.fillRect(0, 0, 10, 10, Qt::black);
        ++drawn;
    };
    {
        // The request marks the print state with its source while it lives; leaving the block
        // clears it, as checked after.
        const MiniCvPrintRequest request(printState());
        QCOMPARE(printState().requestSource, QStringLiteral("f7"));
        fixture.dialogs->answers = {QVariant::fromValue(choice(0))};
        control<QAction>(w, "printColourAction")->trigger();
    }
    // The hook ran exactly once, for the single print made while the request was alive.
    QCOMPARE(drawn, 1);
    QVERIFY(printState().requestSource.isEmpty());
    // The card's own command prints cards again.
    fixture.dialogs->answers = {QVariant::fromValue(choice(0))};
    control<QAction>(w, "printColourAction")->trigger();
    // Without a live request the hook is not called again, so the count stays at 1.
    QCOMPARE(drawn, 1);
    QCOMPARE(fakePrinter().pages.size(), 2);
    // The second page has no black square at its corner, so it was printed without the hook.
    QCOMPARE(fakePrinter().pages[1].pixelColor(2, 2), QColor(Qt::white));
}

void TestPrintCommands::exportPdf_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<bool>("writable");
    QTest::newRow("with a printer") << QStringList{QStringLiteral("Bureau")} << true;
    // Even with no printer installed, export stays enabled.
    QTest::newRow("without printer") << QStringList{} << true;
    QTest::newRow("unwritable folder") << QStringList{QStringLiteral("Bureau")} << false;
}

void TestPrintCommands::exportPdf()
{
    QFETCH(QStringList, printers);
    QFETCH(bool, writable);
    ProgramFixture fixture(printers);
    MainWindow *w = fixture.start();
    fixture.dialogs->calls.clear();
    QTemporaryDir dir;
    // The "absent" subfolder does not exist in the temporary directory, so writing the PDF there
    // must fail.
    const QString path =
        dir.filePath(writable ? QStringLiteral("cartes.pdf") : QStringLiteral("absent/cartes.pdf"));
    fixture.dialogs->answers = {path};
    // The card file's folder is where the save dialog is expected to open.
    cardModel().parameterFile = dir.filePath(QStringLiteral("carte.vk1"));
    QVERIFY(control<QAction>(w, "exportPdfAction")->isEnabled());
    QCOMPARE(control<QAction>(w, "exportPdfAction")->text(), QStringLiteral("Exporter en PDF…"));
    control<QAction>(w, "exportPdfAction")->trigger();

    QCOMPARE(fixture.dialogs->calls.first().dialog, QStringLiteral("saveFile"));
    // Beside the card, not where the program was started.
    QCOMPARE(fixture.dialogs->fileRequests.first().directory, dir.path());
    QVERIFY(!QGuiApplication::overrideCursor());
    if (writable) {
        QVERIFY(fixture.dialogs->messages().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Only the PDF header and the end-of-file marker are checked, not the content.
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    } else {
        QCOMPARE(fixture.dialogs->messages().size(), 1);
        QCOMPARE(fixture.dialogs->messages()[0].kind, MessageKind::Error);
        // A failed export leaves no file behind and shows one error message.
        QVERIFY(!QFileInfo::exists(path));
    }
    // The captions follow the language.
    w->languageAction("en")->trigger();
    QCOMPARE(control<QAction>(w, "exportPdfAction")->text(), QStringLiteral("Export as PDF…"));
    w->languageAction("de")->trigger();
    QCOMPARE(control<QAction>(w, "exportPdfAction")->text(),
             QStringLiteral("Als PDF exportieren…"));
}

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
