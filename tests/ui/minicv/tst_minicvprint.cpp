/*
 * Checks mini-CV printing from page planning to the printed image: how printer metrics become
 * places and a scale for one to three CVs, where each CV lands and how its width and height per
 * cents shape it, colour versus black and white, PDF export, the print test that reports text too
 * wide or too tall and panels below the page, printing saved versions side by side, the main
 * window's orientation question, stopping a page when a quit is requested, and agreement between
 * the sheet laid out from a file and the one the editor shows. Most tests start the program
 * through ProgramFixture, open the editor from the main window, set session run state such as
 * orientation and copies per page directly, queue answers for the scripted dialogs and then
 * inspect the images kept by FakePrinterService. Pixel checks rebuild the same page plan the print
 * used and count non-white or coloured pixels inside or outside its places, with a pixel or two of
 * slack for rounding.
 */
#include "core/card/CardModel.h"
#include "core/platform/PrinterService.h"
#include "core/print/MiniCvPrinting.h"
#include "core/print/PrintState.h"
#include "core/run/RunState.h"
#include "core/state/ProgramState.h"
#include "support/MiniCvEditorControls.h"
#include "support/TestSupport.h"
#include "ui/main/MainWindow.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/minicv/MiniCvPrintCommands.h"
#include "ui/platform/RichEdit.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/minicv/MiniCvFile.h"
#include "core/minicv/MiniCvLoading.h"
#include "core/minicv/MiniCvSheetLayout.h"
#include "support/TestFiles.h"
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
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
    void placesAndScales_data();
    void placesAndScales();
    void perCentsShapeThePrintedCv_data();
    void perCentsShapeThePrintedCv();
    void printsWhatTheSheetShows();
    void zoneColours_data();
    void zoneColours();
    void exportsPdf();
    void printTest_data();
    void printTest();
    void printTestNarrowsBoxes_data();
    void printTestNarrowsBoxes();
    void versionsInTheirPlaces();
    void mainWindowAsksOrientation_data();
    void mainWindowAsksOrientation();
    void printTestReportsPanelsBelowThePage_data();
    void printTestReportsPanelsBelowThePage();
    void pageStopsWhenQuitIsRequested_data();
    void pageStopsWhenQuitIsRequested();
    void fileSheetMatchesTheEditor_data();
    void fileSheetMatchesTheEditor();
};

namespace {

// The program's printer service is cast to FakePrinterService; the tests read its pages and
// orientations and set its resolution through it.
FakePrinterService &fakePrinter()
{
    return static_cast<FakePrinterService &>(printerService());
}

// Sets the fake printer to 96 dpi before anything prints, shows the main window, opens the editor
// through its action, then clears the dialog log so later counts start from zero.
MiniCvEditorWindow *openEditor(ProgramFixture &fixture)
{
    MainWindow *w = fixture.start();
    fakePrinter().dotsPerInch = QSize(96, 96);
    w->show();
    control<QAction>(w, "editMiniCvAction")->trigger();
    fixture.dialogs->calls.clear();
    return miniCvEditor();
}

// The answer queued for the print dialog: the first printer, one copy.
PrintChoice choice()
{
    PrintChoice c;
    c.printer = 0;
    c.copies = 1;
    return c;
}

// Both edges are inclusive because QRect's right() and bottom() are the last pixel inside; for a
// QRect(x, 0, 1, h) column this tests h pixels.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Replacements made in a copy of the example file.
using Changes = QList<QPair<QByteArray, QByteArray>>;

bool isReddish(QColor c)
{
    // Strong red with little green or blue: the 220,0,0 text in colour passes, while any grey from
    // a black and white print fails.
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

} // namespace

// Each row gives an orientation and a requested copies count with the places the page is cut into
// and the CVs printed. Horizontal with 1 keeps 3 places but prints 1, horizontal with 2 makes 2
// places, and a count of 0 prints every place, as in vertical, none: 2 and 2.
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
    // Metrics at 600 dpi from the fake printer's page layout for the row's orientation.
    const PrinterMetrics metrics = printerMetricsFrom(
        printer.layout(miniCvPaperOrientation(orientation)), QSize(600, 600), 96);
    const MiniCvPagePlan plan = planMiniCvPage(metrics, orientation, perPage);
    QCOMPARE(plan.places.places, places);
    QCOMPARE(plan.places.printed, printed);
    QCOMPARE(plan.lefts.size(), printed);
    // One scale both ways: the CV keeps its proportions.
    QCOMPARE(plan.scaleX, plan.scaleY);
    // The gap between CVs in device pixels: millimetres divided by 25.4 give inches, times 600
    // dpi.
    const double gap = kMiniCvGapMm / 25.4 * 600;
    // Each room holds its CV at the largest per cents.
    const double width = plan.room.width();
    const double height = plan.room.height();
    // The full size is the design size at the plan's one scale, and the room is that size at the
    // largest per cent on both sides.
    QCOMPARE(plan.full,
             QSizeF(kMiniCvDesignWidth * plan.scaleX, kMiniCvDesignHeight * plan.scaleY));
    QVERIFY(qFuzzyCompare(width, plan.full.width() * kMaxPrintPercent / 100.0));
    QVERIFY(qFuzzyCompare(height, plan.full.height() * kMaxPrintPercent / 100.0));
    // Inside the printable area, half a gap from its edges and a whole one
    // between two CVs.
    QVERIFY(plan.lefts.first() >= gap / 2 - 1);
    QVERIFY(plan.lefts.last() + width <= metrics.printableWidth - gap / 2 + 1);
    QVERIFY(plan.top >= 0);
    QVERIFY(plan.top + height <= metrics.printableHeight);
    for (int k = 1; k < printed; ++k)
        QVERIFY(plan.lefts[k] - (plan.lefts[k - 1] + width) >= gap - 1);
    // Centred both ways, as large as the area allows.
    const double rightRoom = metrics.printableWidth - (plan.lefts.last() + width);
    // Left and right margins differ by at most 2 pixels, and so do top and bottom.
    QVERIFY(std::abs(plan.lefts.first() - rightRoom) <= 2);
    QVERIFY(std::abs(plan.top - (metrics.printableHeight - plan.top - height)) <= 2);
    // The plan is as large as it can be: either the places with their gaps span the printable
    // width, or one room with a gap spans its height, within 2 pixels.
    const bool fillsWidth = std::abs(printed * (width + gap) - metrics.printableWidth) <= 2;
    const bool fillsHeight = std::abs(height + gap - metrics.printableHeight) <= 2;
    QVERIFY(fillsWidth || fillsHeight);
}

void TestMiniCvPrint::placesAndScales_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("percent");
    // Every copies count each orientation allows (1 to 3 horizontally, 1 or 2 vertically), each at
    // 95 and 105 per cent width.
    for (const char *orientation : {"horizontal", "vertical"})
        for (int perPage = 1; perPage <= (orientation[0] == 'h' ? 3 : 2); ++perPage)
            for (int percent : {95, 105})
                QTest::addRow("%s, %d, %d %%", orientation, perPage, percent)
                    << QString::fromLatin1(orientation) << perPage << percent;
}

void TestMiniCvPrint::placesAndScales()
{
    QFETCH(QString, orientation);
    QFETCH(int, perPage);
    QFETCH(int, percent);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    // Index 0 is horizontal and 1 vertical; the signal is emitted directly because setting the
    // index alone does not emit activated.
    control<QComboBox>(editor, "orientationList")
        ->activated(orientation == QLatin1String("vertical") ? 1 : 0);
    // The index and the signal both change, so the combo box shows what the session then holds.
    control<QComboBox>(editor, "copiesList")->setCurrentIndex(perPage - 1);
    control<QComboBox>(editor, "copiesList")->activated(perPage - 1);
    // The width list reacts to the text of the chosen entry, the per cent as digits.
    control<QComboBox>(editor, "widthList")->textActivated(QString::number(percent));
    QCOMPARE(session().run.miniCv.copiesPerPage, perPage);
    QCOMPARE(editor->editedCv().widthPercent(), percent);
    fixture.dialogs->answers = {QVariant::fromValue(choice())};
    control<QAction>(editor, "printColourAction")->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    const QImage page = fakePrinter().pages.first();

    const QPageLayout::Orientation paper = miniCvPaperOrientation(orientation);
    QCOMPARE(fakePrinter().orientations.last(), paper);
    // The plan is rebuilt as the print builds it, from the fake printer's 96 dpi, the editor's
    // logical dpi and the laid-out sheet's place size, to know where ink may fall.
    const PrinterMetrics metrics =
        printerMetricsFrom(fakePrinter().layout(paper), QSize(96, 96), editor->logicalDpiY());
    const QSizeF place = miniCvPlaceSize({editor->laidOutSheet()});
    const MiniCvPagePlan plan = planMiniCvPage(metrics, orientation, perPage, place);
    // Every CV asked for is printed in its place, its per cent within it, and
    // nothing is printed outside the places.
    const int placeWidth = int(std::ceil(plan.room.width()));
    int outside = 0;
    for (int x = 0; x < page.width(); ++x) {
        const bool inPlace = std::any_of(plan.lefts.begin(), plan.lefts.end(), [&](int left) {
            return x >= left - 2 && x <= left + placeWidth + 2;
        });
        if (!inPlace)
            outside += countPixels(page, QRect(x, 0, 1, page.height()),
                                   [](QColor c) { return c != QColor(Qt::white); });
    }
    QCOMPARE(outside, 0);
    // Each printed place holds more than 100 non-white pixels from the plan's top down.
    for (const int left : plan.lefts)
        QVERIFY(countPixels(page, QRect(left, plan.top, placeWidth, page.height() - plan.top),
                            [](QColor c) { return c != QColor(Qt::white); }) > 100);
}

void TestMiniCvPrint::perCentsShapeThePrintedCv_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // Six per-cent pairs mixing 95, 100 and 105 on each side, tried with three CVs across, two
    // upright and one across.
    const std::pair<int, int> percents[] = {{95, 95},   {95, 100},  {100, 95},
                                            {105, 105}, {105, 100}, {100, 105}};
    for (const auto &[orientation, perPage] :
         {std::pair{"horizontal", 3}, std::pair{"vertical", 2}, std::pair{"horizontal", 1}})
        for (const auto &[width, height] : percents)
            QTest::addRow("%s, %d, %d %% by %d %%", orientation, perPage, width, height)
                << QString::fromLatin1(orientation) << perPage << width << height;
}

void TestMiniCvPrint::perCentsShapeThePrintedCv()
{
    QFETCH(QString, orientation);
    QFETCH(int, perPage);
    QFETCH(int, width);
    QFETCH(int, height);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    // With the frames drawn, the sheet's own outlines where the CV prints.
    session().run.miniCv.hideFrames = false;
    // Frames drawn and signature off, so the ink outlines the sheet itself and its bounding box
    // tracks the CV's size.
    session().run.miniCv.printSignature = false;
    control<QComboBox>(editor, "orientationList")
        ->activated(orientation == QLatin1String("vertical") ? 1 : 0);
    control<QComboBox>(editor, "copiesList")->activated(perPage - 1);
    const PrinterMetrics metrics =
        printerMetricsFrom(fakePrinter().layout(miniCvPaperOrientation(orientation)), QSize(96, 96),
                           editor->logicalDpiY());
    const MiniCvPagePlan plan =
        planMiniCvPage(metrics, orientation, perPage, miniCvPlaceSize({editor->laidOutSheet()}));
    // The ink of the first CV, within its room.
    auto printedCv = [&]() {
        fixture.dialogs->answers = {QVariant::fromValue(choice())};
        control<QAction>(editor, "printColourAction")->trigger();
        const QImage page = fakePrinter().pages.last();
        QRect ink;
        const int right = std::min(page.width() - 1, plan.lefts.first() + int(plan.room.width()));
        for (int y = 0; y < page.height(); ++y)
            for (int x = std::max(0, plan.lefts.first() - 2); x <= right; ++x)
                if (page.pixelColor(x, y) != QColor(Qt::white))
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    // The first print at the default per cents is the reference; the second follows the row's
    // width and height.
    const QRect full = printedCv();
    control<QComboBox>(editor, "widthList")->textActivated(QString::number(width));
    control<QComboBox>(editor, "heightList")->textActivated(QString::number(height));
    const QRect cv = printedCv();
    QCOMPARE(fakePrinter().pages.size(), 2);

    // Each per cent of the CV as it prints at 100 %, its own side alone.
    const double wanted[] = {full.width() * width / 100.0, full.height() * height / 100.0};
    QVERIFY2(std::abs(cv.width() - wanted[0]) <= 2,
             qPrintable(QStringLiteral("%1 wide, not %2").arg(cv.width()).arg(wanted[0])));
    QVERIFY2(std::abs(cv.height() - wanted[1]) <= 2,
             qPrintable(QStringLiteral("%1 high, not %2").arg(cv.height()).arg(wanted[1])));
    // Within its room and on the paper.
    QVERIFY(cv.left() >= plan.lefts.first() - 1);
    QVERIFY(cv.right() <= plan.lefts.first() + plan.room.width() + 1);
    QVERIFY(cv.top() >= plan.top - 1);
    QVERIFY(cv.bottom() <= plan.top + plan.room.height() + 1);
}

void TestMiniCvPrint::printsWhatTheSheetShows()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    control<QLineEdit>(editor, "firstNameEdit")->setText(QStringLiteral("Albane"));
    // The web row is hidden before the sheet is laid out, so its control must be missing from the
    // sheet.
    control<QLineEdit>(editor, "webEdit")->hide();
    const MiniCvSheet sheet = editor->laidOutSheet();
    QVERIFY(sheet.find(QStringLiteral("firstNameEdit")));
    QCOMPARE(sheet.find(QStringLiteral("firstNameEdit"))->text, QStringLiteral("Albane"));
    // A hidden row does not print, whatever its element says.
    QVERIFY(!sheet.find(QStringLiteral("webEdit")));

    // The editor's width is kept to show that printing does not resize it.
    const int before = editor->width();
    fixture.dialogs->answers = {QVariant::fromValue(choice())};
    control<QAction>(editor, "printColourAction")->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    QCOMPARE(fakePrinter().orientations.last(), QPageLayout::Landscape);
    const QImage page = fakePrinter().pages.first();
    // Three CVs side by side: each third of the page holds ink.
    const int third = page.width() / 3;
    for (int k = 0; k < 3; ++k)
        QVERIFY2(countPixels(page, QRect(k * third + 20, 20, third - 40, page.height() - 40),
                             [](QColor c) { return c != QColor(Qt::white); }) > 100,
                 qPrintable(QString::number(k)));
    // Once printing ends, the print state holds no request source and no mini-CV page.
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
    // Vertical with one copy gives portrait paper, which the check on orientations confirms.
    session().run.miniCv.orientation = QStringLiteral("vertical");
    session().run.miniCv.copiesPerPage = 1;
    // A fresh cursor sits at the start of zone 0, so the bold 14-point red text comes first in the
    // zone.
    QTextCursor cursor(zoneEdit(editor, 0)->document());
    QTextCharFormat format;
    format.setForeground(QColor(220, 0, 0));
    QFont font = zoneEdit(editor, 0)->font();
    font.setPointSize(14);
    font.setBold(true);
    format.setFont(font);
    cursor.insertText(QStringLiteral("XXXXXXXXXXXXXXX"), format);
    fixture.dialogs->answers = {QVariant::fromValue(choice())};
    (blackAndWhite ? control<QAction>(editor, "printBlackAndWhiteAction")
                   : control<QAction>(editor, "printColourAction"))
        ->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    QCOMPARE(fakePrinter().orientations.last(), QPageLayout::Portrait);
    const QImage page = fakePrinter().pages.first();
    // The colour print leaves more than 20 reddish pixels; the black and white one does not.
    QCOMPARE(countPixels(page, page.rect(), isReddish) > 20, red);
}

void TestMiniCvPrint::exportsPdf()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    control<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Dupont"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cv.pdf"));
    // The queued path answers the save dialog; the PDF goes to that file and nothing reaches the
    // fake printer.
    fixture.dialogs->answers = {path};
    QAction *pdf = editor->findChild<QAction *>(QStringLiteral("exportPdfAction"));
    QVERIFY(pdf);
    pdf->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every PDF file starts with these five bytes.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(fakePrinter().pages.isEmpty());
}

// Each row gives zone 0's text and height, the answer to the first question, the problems reported
// and the dialog calls made. Two overflowing lines answered OK report 2 in 3 calls; answered
// Abort, 1 in 2 calls; a zone that fits shows only the summary.
void TestMiniCvPrint::printTest_data()
{
    QTest::addColumn<QString>("zoneText");
    QTest::addColumn<int>("zoneHeight");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("messages");
    // Five tab stops followed by a long run of one letter, so the line cannot fit the zone's
    // width.
    const QString wide =
        QStringLiteral("A\tB\tC\tD\tE\tFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    QTest::newRow("fits") << QStringLiteral("court") << 100 << QVariant() << 0 << 1;
    QTest::newRow("two lines too wide, OK") << wide + QLatin1Char('\n') + wide << 100
                                            << QVariant::fromValue(MessageButton::Ok) << 2 << 3;
    QTest::newRow("two lines too wide, Abort")
        << wide + QLatin1Char('\n') + wide << 100 << QVariant::fromValue(MessageButton::Abort) << 1
        << 2;
    QTest::newRow("text taller than its zone")
        << QStringLiteral("un\ndeux\ntrois\nquatre") << 30 << QVariant() << 1 << 2;
}

void TestMiniCvPrint::printTest()
{
    QFETCH(QString, zoneText);
    QFETCH(int, zoneHeight);
    QFETCH(QVariant, answer);
    QFETCH(int, found);
    QFETCH(int, messages);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    zoneEdit(editor, 0)->setPlainText(zoneText);
    zoneEdit(editor, 0)->resize(zoneEdit(editor, 0)->width(), zoneHeight);
    // The card's orientation is kept to show that the test leaves the card alone.
    const auto cardOrientation = cardModel().orientation;
    fixture.dialogs->calls.clear();
    fixture.dialogs->answers = {answer};
    // The print test returns the number of problems it reported, and its last box, the summary,
    // ends with that number.
    const int reported = runMiniCvPrintTest(*editor);
    QCOMPARE(reported, found);
    QCOMPARE(fixture.dialogs->calls.size(), messages);
    QVERIFY(fixture.dialogs->calls.last().text.endsWith(QString::number(found)));
    // The test neither ends the run nor touches the card.
    QVERIFY(!programState().quitRequested);
    QCOMPARE(cardModel().orientation, cardOrientation);
}

void TestMiniCvPrint::printTestNarrowsBoxes_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fitted");
    // The civil-status frame is 300 wide.
    QTest::newRow("fits") << 110 << 155 << 155;
    QTest::newRow("ends at the edge") << 150 << 150 << 149;
    QTest::newRow("narrow box past the edge") << 295 << 10 << 4;
    QTest::newRow("left past the edge") << 310 << 10 << 0;
}

void TestMiniCvPrint::printTestNarrowsBoxes()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(int, fitted);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QCOMPARE(control<QFrame>(editor, "civilPanel")->width(), 300);
    // Only the left and width change; top 6 and height 21 keep the box inside the frame
    // vertically.
    control<QLineEdit>(editor, "firstNameEdit")->setGeometry(left, 6, width, 21);
    runMiniCvPrintTest(*editor);
    QCOMPARE(control<QLineEdit>(editor, "firstNameEdit")->width(), fitted);
    // The test ends with its summary.
    QVERIFY(!fixture.dialogs->calls.isEmpty());
    QVERIFY(
        fixture.dialogs->calls.last().text.startsWith(lookupMessage(QStringLiteral("fr"), 116)));
}

void TestMiniCvPrint::versionsInTheirPlaces()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QTemporaryDir dir;
    // Two versions of the CV: one written in green, one in blue.
    const QList<QColor> colours{QColor(0, 160, 0), QColor(0, 0, 200)};
    QStringList files;
    // A long run of text in the address gives each version many pixels in its field colour.
    control<QLineEdit>(editor, "addressEdit")->setText(QStringLiteral("████████████████████"));
    // Each pass sets the field font to 14 points in one colour and saves under the queued path,
    // giving two files that differ only in colour.
    for (int k = 0; k < 2; ++k) {
        FrameFont font = editor->editedCv().fieldFont();
        font.size = 14;
        font.color = fromQColor(colours[k]);
        editor->editedCv().setFieldFont(font);
        const QString path = dir.filePath(QStringLiteral("v%1.vk4").arg(k));
        fixture.dialogs->answers = {path};
        QVERIFY(editor->saveCv());
        files << path;
    }
    // Two versions loaded, the third slot empty; horizontal with two per page puts the first in
    // the left half and the second in the right.
    session().run.miniCv.versions = {files[0], files[1], QString()};
    session().run.miniCv.loadedCount = 2;
    session().run.miniCv.orientation = QStringLiteral("horizontal");
    session().run.miniCv.copiesPerPage = 2;
    // The CV on screen is the first; an edit not saved is asked about.
    QVERIFY(readMiniCvIntoEditor(*editor, files[0], MiniCvReportMode::Silent));
    session().run.miniCv.lastFile = files[0];
    control<QLineEdit>(editor, "nameEdit")->setText(QStringLiteral("Martin"));
    fixture.dialogs->calls.clear();
    // The first answer, No, goes to the question about the unsaved name; the second is the print
    // choice.
    fixture.dialogs->answers = {QVariant::fromValue(MessageButton::No),
                                QVariant::fromValue(choice())};
    control<QAction>(editor, "printColourAction")->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    const QImage page = fakePrinter().pages.first();
    // A pixel is near a colour when its three channel differences add up to less than 30.
    auto near = [](QColor wanted) {
        return [wanted](QColor c) {
            return std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                       std::abs(c.blue() - wanted.blue()) <
                   30;
        };
    };
    const int half = page.width() / 2;
    const QRect left(10, 10, half - 20, page.height() / 2);
    const QRect right(half + 10, 10, half - 20, page.height() / 2);
    QVERIFY(countPixels(page, left, near(colours[0])) > 200);
    QVERIFY(countPixels(page, right, near(colours[1])) > 200);
    // The left half holds no blue at all: each version prints only in its own place.
    QCOMPARE(countPixels(page, left, near(colours[1])), 0);
    // The first version is on screen again.
    QCOMPARE(session().run.miniCv.lastFile, files[0]);
    QCOMPARE(toQColor(editor->editedCv().fieldFont().color), colours[0]);

    // A version that no longer reads is told once, and the others print.
    QVERIFY(QFile::remove(files[1]));
    fixture.dialogs->calls.clear();
    fixture.dialogs->answers = {QVariant::fromValue(MessageButton::Ok),
                                QVariant::fromValue(choice())};
    control<QAction>(editor, "printColourAction")->trigger();
    QCOMPARE(fakePrinter().pages.size(), 2);
    const auto told = fixture.dialogs->messages();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().kind, MessageKind::Error);
    // The error names the file that no longer reads, and the first version still prints on the
    // left.
    QVERIFY(told.first().text.endsWith(files[1]));
    QVERIFY(countPixels(fakePrinter().pages.last(), left, near(colours[0])) > 200);
}

// Each row lists the texts typed in turn into the orientation question, how many times it is asked
// and the paper that results: "2x" passes as 2, while an empty answer and "3" are asked again
// until "2".
void TestMiniCvPrint::mainWindowAsksOrientation_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QPageLayout::Orientation>("paper");
    QTest::newRow("1") << QStringList{"1"} << 1 << QPageLayout::Portrait;
    QTest::newRow("2") << QStringList{"2x"} << 1 << QPageLayout::Landscape;
    QTest::newRow("asked again") << QStringList{"", "3", "2"} << 3 << QPageLayout::Landscape;
    // Cancel keeps the proposed answer.
    QTest::newRow("cancelled") << QStringList() << 1 << QPageLayout::Portrait;
}

void TestMiniCvPrint::mainWindowAsksOrientation()
{
    QFETCH(QStringList, typed);
    QFETCH(int, asked);
    QFETCH(QPageLayout::Orientation, paper);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    fakePrinter().dotsPerInch = QSize(96, 96);
    w->show();
    control<QAction>(w, "editMiniCvAction")->trigger();
    QVERIFY(miniCvEditor());
    fixture.dialogs->calls.clear();
    for (const QString &answer : typed)
        fixture.dialogs->answers << answer;
    // A null answer cancels the question, which keeps the proposed answer and so portrait paper.
    if (typed.isEmpty())
        fixture.dialogs->answers << QVariant();
    fixture.dialogs->answers << QVariant::fromValue(choice());
    control<QAction>(w, "printMiniCvAction")->trigger();
    int inputs = 0;
    for (const auto &call : std::as_const(fixture.dialogs->calls))
        inputs += call.dialog == QLatin1String("inputText") ? 1 : 0;
    QCOMPARE(inputs, asked);
    QCOMPARE(fakePrinter().pages.size(), 1);
    QCOMPARE(fakePrinter().orientations.last(), paper);
}

QTEST_MAIN(TestMiniCvPrint)
void TestMiniCvPrint::printTestReportsPanelsBelowThePage_data()
{
    // The row's answer goes to the first report; a null answer leaves OK for every box.
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("stopsAtFirst");
    QTest::newRow("OK to each") << QVariant() << false;
    QTest::newRow("Abort at the first") << QVariant::fromValue(MessageButton::Abort) << true;
}

void TestMiniCvPrint::printTestReportsPanelsBelowThePage()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, stopsAtFirst);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    session().run.miniCv.orientation = QStringLiteral("vertical");
    session().run.miniCv.copiesPerPage = 1;
    // A first zone three pages long pushes the frames below it off the page.
    session().run.miniCv.autoHeight = false;
    zoneEdit(editor, 0)->resize(zoneEdit(editor, 0)->width(), 3000);
    editor->layOutZones();
    fixture.dialogs->calls.clear();
    fixture.dialogs->answers = {answer};
    const int found = runMiniCvPrintTest(*editor);

    const QString language = QStringLiteral("fr");
    // Each panel report starts with the same message and ends with another; what lies between them
    // is kept as reported.
    const QString below = lookupMessage(language, 101);
    QStringList reported;
    for (const auto &call : std::as_const(fixture.dialogs->calls))
        if (call.text.startsWith(below)) {
            QCOMPARE(call.kind, MessageKind::Confirmation);
            QCOMPARE(call.buttons, MessageButton::Ok | MessageButton::Abort);
            QVERIFY(call.text.endsWith(lookupMessage(language, 102)));
            reported << call.text.mid(below.size());
        }
    // The returned count matches the reports; Abort at the first stops after one report, OK to
    // each gives two or more.
    QCOMPARE(found, int(reported.size()));
    if (stopsAtFirst)
        QCOMPARE(reported.size(), 1);
    else
        QVERIFY2(reported.size() >= 2, qPrintable(reported.join(QLatin1Char('|'))));
    // The summary counts what was reported, and the run goes on.
    QVERIFY(fixture.dialogs->calls.last().text.endsWith(QString::number(found)));
    QVERIFY(!programState().quitRequested);
}

void TestMiniCvPrint::pageStopsWhenQuitIsRequested_data()
{
    QTest::addColumn<int>("wholeCvsBeforeQuit");
    QTest::addColumn<int>("placesInked");
    QTest::newRow("no quit") << -1 << 3;
    QTest::newRow("quit before the page") << 0 << 0;
    QTest::newRow("quit as the second CV starts") << 1 << 1;
}

void TestMiniCvPrint::pageStopsWhenQuitIsRequested()
{
    QFETCH(int, wholeCvsBeforeQuit);
    QFETCH(int, placesInked);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    const MiniCvSheet sheet = editor->laidOutSheet();
    // The page is drawn straight into an image at screen metrics of 96 dpi, three CVs across,
    // without any printer.
    const PrinterMetrics metrics = forScreen(*printerService().metrics(96), 96);
    const MiniCvPagePlan plan = planMiniCvPage(metrics, QStringLiteral("horizontal"), 3);
    QImage page(metrics.printableWidth, metrics.printableHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    MiniCvPageOptions options;
    options.signature = false;
    options.frames = true;
    // Asked once per CV and once per control: the quit comes just before
    // the next CV's first control.
    const int quitAfter =
        wholeCvsBeforeQuit < 0 ? -1 : wholeCvsBeforeQuit * int(sheet.controls.size() + 1) + 1;
    int asked = 0;
    // asked counts every call, and the call with index quitAfter is the first to return true. With
    // N controls, calls 0 to N draw the first CV, call N+1 starts the second, and call N+2, at its
    // first control, stops it.
    options.stopRequested = [&] { return quitAfter >= 0 && asked++ >= quitAfter; };
    {
        QPainter painter(&page);
        drawMiniCvPage(painter, metrics, plan, {sheet}, options);
    }
    int inked = 0;
    const int third = page.width() / 3;
    // A third counts as inked when its upper half holds more than 300 non-white pixels.
    for (int k = 0; k < 3; ++k)
        inked += countPixels(page, QRect(k * third + 20, 20, third - 40, page.height() / 2),
                             [](QColor c) { return c != QColor(Qt::white); }) > 300;
    QCOMPARE(inked, placesInked);
}

// The sheet's layout, fixed: for each CV below, every control's place,
// text, font and colours as laid out from the file, kept in
// tests/data/minicv/layout/<case>.txt. The editor, after reading the same
// file, shows the same sheet. VOKIRA_RECORD_LAYOUT=1 writes the files anew
// from what is laid out now.
void TestMiniCvPrint::fileSheetMatchesTheEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Changes>("changes");
    // The example file unchanged; each other row replaces text in a copy of it and keeps its own
    // layout file.
    QTest::newRow("example") << "example" << Changes{};
    QTest::newRow("large label font")
        << "large-label-font"
        << Changes{{"taille police formulaire  :9", "taille police formulaire  :12"}};
    // The nationality's caption then pushes its box out of the frame.
    QTest::newRow("largest label font")
        << "largest-label-font"
        << Changes{{"taille police formulaire  :9", "taille police formulaire  :72"}};
    QTest::newRow("small label font")
        << "small-label-font"
        << Changes{{"taille police formulaire  :9", "taille police formulaire  :7"}};
    // The element states, in the file's order: photo, civility, age, marital
    // status, phone, mobile, e-mail, web site, contact option, vehicle,
    // licence, the four zones, nationality.
    const QByteArray elements = "champs actifs :1111111001111111";
    QTest::newRow("no civility, no e-mail, compact contact")
        << "compact-contact" << Changes{{elements, "champs actifs :1011110011111111"}};
    QTest::newRow("no photo, no vehicle, zones 1 and 3 off")
        << "zones-1-3-off" << Changes{{elements, "champs actifs :0111111000101011"}};
    QTest::newRow("no age: nationality in its place")
        << "no-age" << Changes{{elements, "champs actifs :1101111001111111"}};
    QTest::newRow("no phones: extra address line")
        << "extra-address-line" << Changes{{elements, "champs actifs :1111001021111111"}};
    QTest::newRow("web site forced off")
        << "web-forced-off" << Changes{{elements, "champs actifs :1111111201111111"}};
    QTest::newRow("English, web site row")
        << "english-web-row"
        << Changes{{elements, "champs actifs :1111101101111111"}, {"langue :fr", "langue :en"}};
    QTest::newRow("German") << "german" << Changes{{"langue :fr", "langue :de"}};
    QTest::newRow("large zone font")
        << "large-zone-font"
        << Changes{{"taille police zones texte  :10", "taille police zones texte  :14"}};
}

namespace {

// One line a control: what the page shows of it.
QStringList describe(const MiniCvSheet &sheet)
{
    // The first line gives the sheet's size, then one line a control: name, position, size, quoted
    // text, font family, pixel size, bold, foreground, and background or "none".
    QStringList lines{
        QStringLiteral("sheet %1x%2").arg(sheet.size.width()).arg(sheet.size.height())};
    for (const SheetControl &c : sheet.controls)
        lines << QStringLiteral("%1 %2,%3 %4x%5 \"%6\" %7 %8px%9 %10 %11")
                     .arg(c.name)
                     .arg(c.rect.left())
                     .arg(c.rect.top())
                     .arg(c.rect.width())
                     .arg(c.rect.height())
                     .arg(c.text, c.font.family())
                     .arg(c.font.pixelSize())
                     .arg(c.font.bold() ? QStringLiteral(" bold") : QString())
                     .arg(c.foreground.name(),
                          c.background.isValid() ? c.background.name() : QStringLiteral("none"));
    return lines;
}

} // namespace

void TestMiniCvPrint::fileSheetMatchesTheEditor()
{
    QFETCH(QString, name);
    QFETCH(Changes, changes);
    QTemporaryDir dir;
    const QDir examples(QStringLiteral(VOKIRA_TEST_DATA "/../../examples"));
    QByteArray bytes = fileBytes(examples.filePath(QStringLiteral("cv-demo.vk4")));
    // Each replacement must find its text first, so a change that no longer matches the example
    // fails with that text as the message.
    for (const auto &[from, to] : changes) {
        QVERIFY2(bytes.contains(from), from.constData());
        bytes.replace(from, to);
    }
    const QString path = dir.filePath(QStringLiteral("cv-demo.vk4"));
    writeBytes(path, bytes);
    const QDir element(examples.filePath(QStringLiteral("element")));
    // The copy gets the same element folder beside it as the example has.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("element")));
    for (const QString &file : element.entryList(QDir::Files))
        QVERIFY(
            QFile::copy(element.filePath(file), dir.filePath(QStringLiteral("element/") + file)));

    ProgramFixture fixture;
    const std::optional<LoadedMiniCv> loaded =
        readMiniCvFile(path, MiniCvReportMode::Silent).loaded;
    QVERIFY(loaded);
    const MiniCvSheet fromFile = layOutMiniCvSheet(*loaded);
    const QStringList laidOut = describe(fromFile);
    const QString kept =
        QStringLiteral(VOKIRA_TEST_DATA "/minicv/layout/") + name + QStringLiteral(".txt");
    // In record mode the layout file is written before it is read back, so the comparison passes
    // and the file holds what is laid out now.
    if (qEnvironmentVariableIsSet("VOKIRA_RECORD_LAYOUT")) {
        QDir().mkpath(QFileInfo(kept).absolutePath());
        writeBytes(kept, laidOut.join(QLatin1Char('\n')).toUtf8() + '\n');
    }
    const QStringList expected =
        QString::fromUtf8(fileBytes(kept)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(laidOut, expected);

    // As a file opened at start, the way a user opens one from the desktop.
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    // The editor is prepared as at start, and French set, before reading the same file into it.
    editor.prepareForStart();
    programState().currentLanguage = QStringLiteral("fr");
    QVERIFY(readMiniCvIntoEditor(editor, path, MiniCvReportMode::Silent));
    const MiniCvSheet shown = editor.laidOutSheet();

    // The editor measures its fonts in points, the file's sheet in pixels:
    // a pixel either way in places, two in sizes.
    QStringList differences;
    for (const SheetControl &c : shown.controls) {
        const SheetControl *other = fromFile.find(c.name);
        if (!other) {
            differences << QStringLiteral("missing %1").arg(c.name);
            continue;
        }
        const QRect a = c.rect;
        const QRect b = other->rect;
        // Places may differ by one pixel and sizes by two, because the editor measures fonts in
        // points and the file's sheet in pixels.
        if (std::abs(a.left() - b.left()) > 1 || std::abs(a.top() - b.top()) > 1 ||
            std::abs(a.width() - b.width()) > 2 || std::abs(a.height() - b.height()) > 2)
            differences << QStringLiteral("%1: editor %2,%3 %4x%5, file %6,%7 %8x%9")
                               .arg(c.name)
                               .arg(a.left())
                               .arg(a.top())
                               .arg(a.width())
                               .arg(a.height())
                               .arg(b.left())
                               .arg(b.top())
                               .arg(b.width())
                               .arg(b.height());
        // Panels and images carry no text or font, so only other kinds have theirs compared.
        if (c.kind != SheetControlKind::Panel && c.kind != SheetControlKind::Image &&
            c.text != other->text)
            differences << QStringLiteral("%1: text %2 / %3").arg(c.name, c.text, other->text);
        if (c.kind != SheetControlKind::Panel && c.kind != SheetControlKind::Image &&
            (c.font.family() != other->font.family() ||
             c.font.pixelSize() != other->font.pixelSize() || c.font.bold() != other->font.bold() ||
             c.foreground != other->foreground))
            differences << QStringLiteral("%1: font %2 %3 %4 / %5 %6 %7")
                               .arg(c.name, c.font.family())
                               .arg(c.font.pixelSize())
                               .arg(c.foreground.name(), other->font.family())
                               .arg(other->font.pixelSize())
                               .arg(other->foreground.name());
        // A background counts only when the editor's control has a valid one.
        if (c.background.isValid() && c.background != other->background)
            differences << QStringLiteral("%1: background %2 / %3")
                               .arg(c.name, c.background.name(), other->background.name());
    }
    // The reverse pass names controls present only in the file's sheet.
    for (const SheetControl &c : fromFile.controls)
        if (!shown.find(c.name))
            differences << QStringLiteral("extra %1").arg(c.name);
    // Heights of the two sheets may differ by at most 2 pixels.
    if (std::abs(shown.size.height() - fromFile.size.height()) > 2)
        differences << QStringLiteral("sheet height %1 / %2")
                           .arg(shown.size.height())
                           .arg(fromFile.size.height());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

#include "tst_minicvprint.moc"
