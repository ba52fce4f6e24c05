#include "core/platform/PrinterService.h"
#include "core/print/MiniCvPrinting.h"
#include "core/print/PrintState.h"
#include "core/state/ProgramState.h"
#include "support/TestSupport.h"
#include "ui/main/MainWindow.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvPrintCommands.h"
#include "ui/minicv/MiniCvSnapshot.h"
#include "ui/platform/RichEdit.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

// The mini-CV page on the fake printer, with scripted dialogs.
class TestMiniCvPrint : public QObject
{
    Q_OBJECT

private slots:
    void pagePlan_data();
    void pagePlan();
    void printsWhatTheSheetShows();
    void zoneColours_data();
    void zoneColours();
    void exportsPdf();
};

namespace {

FakePrinterService &fakePrinter()
{
    return static_cast<FakePrinterService &>(printerService());
}

MiniCvEditorWindow *openEditor(ProgramFixture &fixture)
{
    MainWindow *w = fixture.start();
    fakePrinter().dotsPerInch = QSize(96, 96);
    w->show();
    w->editMiniCvAction->trigger();
    fixture.dialogs->calls.clear();
    return miniCvEditor();
}

PrintChoice choice()
{
    PrintChoice c;
    c.printer = 0;
    c.copies = 1;
    return c;
}

int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

bool isReddish(QColor c)
{
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

} // namespace

void TestMiniCvPrint::pagePlan_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("printed");
    QTest::newRow("nothing chosen") << QString() << 0 << 3 << 3;
    QTest::newRow("horizontal, 1") << QStringLiteral("horizontal") << 1 << 3 << 1;
    QTest::newRow("horizontal, 2") << QStringLiteral("horizontal") << 2 << 2 << 2;
    QTest::newRow("horizontal, 3") << QStringLiteral("horizontal") << 3 << 3 << 3;
    QTest::newRow("vertical, none") << QStringLiteral("vertical") << 0 << 2 << 2;
    QTest::newRow("vertical, 1") << QStringLiteral("vertical") << 1 << 2 << 1;
    QTest::newRow("vertical, 2") << QStringLiteral("vertical") << 2 << 2 << 2;
}

void TestMiniCvPrint::pagePlan()
{
    QFETCH(QString, orientation);
    QFETCH(int, perPage);
    QFETCH(int, places);
    QFETCH(int, printed);
    FakePrinterService printer;
    const PrinterMetrics metrics = printerMetricsFrom(
        printer.layout(miniCvPaperOrientation(orientation)), QSize(600, 600), 96);
    const MiniCvPagePlan plan = planMiniCvPage(metrics, orientation, perPage);
    QCOMPARE(plan.places.places, places);
    QCOMPARE(plan.places.printed, printed);
    const PrintMargins margins = computePrintMargins(metrics);
    const double scaleX =
        (metrics.horzSizeMm / 25.4 * 600 - margins.adjustedX) / (places * 450.0);
    QCOMPARE(plan.scaleX, scaleX);
    QCOMPARE(plan.scaleY, 600 / 96.0);
    QCOMPARE(plan.top, margins.adjustedY);
    QCOMPARE(plan.lefts.size(), printed);
    for (int k = 0; k < printed; ++k)
        QCOMPARE(plan.lefts[k], margins.adjustedX + int(std::nearbyint(k * 450 * scaleX)));
    // The places lie side by side inside the page.
    QVERIFY(plan.lefts.last() + 450 * scaleX <= metrics.printableWidth + 1);
}

void TestMiniCvPrint::printsWhatTheSheetShows()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    editor->firstNameEdit->setText(QStringLiteral("Albane"));
    editor->webEdit->hide();
    const MiniCvSheet sheet = snapshotSheet(*editor);
    QVERIFY(sheet.find(QStringLiteral("firstNameEdit")));
    QCOMPARE(sheet.find(QStringLiteral("firstNameEdit"))->text, QStringLiteral("Albane"));
    // A hidden row does not print, whatever its element says.
    QVERIFY(!sheet.find(QStringLiteral("webEdit")));

    const int before = editor->width();
    fixture.dialogs->answers = {QVariant::fromValue(choice())};
    editor->printColourAction->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    QCOMPARE(fakePrinter().orientations.last(), QPageLayout::Landscape);
    const QImage page = fakePrinter().pages.first();
    // Three CVs side by side: each third of the page holds ink.
    const int third = page.width() / 3;
    for (int k = 0; k < 3; ++k)
        QVERIFY2(countPixels(page, QRect(k * third + 20, 20, third - 40, page.height() - 40),
                             [](QColor c) { return c != QColor(Qt::white); }) > 100,
                 qPrintable(QString::number(k)));
    QVERIFY(printState().requestSource.isEmpty());
    QVERIFY(!printState().miniCvPage);
    QCOMPARE(editor->width(), before);
}

void TestMiniCvPrint::zoneColours_data()
{
    QTest::addColumn<bool>("blackAndWhite");
    QTest::addColumn<bool>("red");
    QTest::newRow("colour") << false << true;
    QTest::newRow("black and white") << true << false;
}

void TestMiniCvPrint::zoneColours()
{
    QFETCH(bool, blackAndWhite);
    QFETCH(bool, red);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    editor->model.orientation = QStringLiteral("vertical");
    editor->model.copiesPerPage = 1;
    QTextCursor cursor(editor->zones[0]->document());
    QTextCharFormat format;
    format.setForeground(QColor(220, 0, 0));
    QFont font = editor->zones[0]->font();
    font.setPointSize(14);
    font.setBold(true);
    format.setFont(font);
    cursor.insertText(QStringLiteral("XXXXXXXXXXXXXXX"), format);
    fixture.dialogs->answers = {QVariant::fromValue(choice())};
    (blackAndWhite ? editor->printBlackAndWhiteAction : editor->printColourAction)->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    QCOMPARE(fakePrinter().orientations.last(), QPageLayout::Portrait);
    const QImage page = fakePrinter().pages.first();
    QCOMPARE(countPixels(page, page.rect(), isReddish) > 20, red);
}

void TestMiniCvPrint::exportsPdf()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    editor->nameEdit->setText(QStringLiteral("Dupont"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cv.pdf"));
    fixture.dialogs->answers = {path};
    QAction *pdf = editor->findChild<QAction *>(QStringLiteral("exportPdfAction"));
    QVERIFY(pdf);
    pdf->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(fakePrinter().pages.isEmpty());
}

QTEST_MAIN(TestMiniCvPrint)
#include "tst_minicvprint.moc"
