/*
 * Checks how a sheet of cards reaches paper: printer metrics from a page layout, print margins,
 * the grid of card rectangles on the sheet, the per-line layout of frame text, whole sheets
 * painted onto a QImage standing for the printer, a job on a fake printer service and the program
 * mark text. metricsOf builds metrics for a chosen dpi on a 96 ppi screen. printedCard paints with
 * printCardSheet, then recomputes the same layout with layoutSheet to find each card on the image.
 * The temporary directory holds icons and patterns that the card cases write for the painter to
 * read.
 */
#include "core/platform/PrinterService.h"
#include "core/print/SheetLayout.h"
#include "core/print/SheetPrinting.h"
#include "core/render/CardRenderer.h"
#include "core/render/FrameLines.h"
#include "core/run/CurrentRun.h"

#include <QPageLayout>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <functional>

#include "support/TestPictures.h"

// The printed sheet: where the cards go, and what each card looks like on
// paper, drawn on pictures standing for the printer.
class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void metricsFromThePage();
    void sheetLayout_data();
    void sheetLayout();
    void frameLines();
    void printedCard_data();
    void printedCard();
    void jobOnTheFakePrinter();
    void programMark_data();
    void programMark();

private:
    // Shared by every card case; initTestCase fails the run if it cannot be created.
    QTemporaryDir dir;
};

namespace {

// Builds metrics by hand: at 4.2 mm and 600 dpi the physical offset is 4.2 x 600 / 25.4 = 99.2,
// rounded to 99.
PrinterMetrics metricsOf(int dpi, const QSize &printable, const QPointF &offsetMm)
{
    PrinterMetrics m;
    m.screenPpi = 96;
    m.dpiX = m.dpiY = dpi;
    // 600 dpi gives 6.25 dots a pixel, and 192 dpi gives 2.
    m.scaleX = m.scaleY = dpi / 96.0;
    m.printableWidth = printable.width();
    m.printableHeight = printable.height();
    m.offsetXmm = offsetMm.x();
    m.offsetYmm = offsetMm.y();
    m.physicalOffsetX = qRound(offsetMm.x() * dpi / 25.4);
    m.physicalOffsetY = qRound(offsetMm.y() * dpi / 25.4);
    return m;
}

void setText(QTextDocument &document, const QStringList &lines, const QColor &colour,
             double pointSize = 10)
{
    // Cleared first, so each call replaces the text instead of adding to it.
    document.clear();
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setForeground(colour);
    format.setFontPointSize(pointSize);
    format.setFontFamilies({QStringLiteral("DejaVu Sans")});
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A block is opened only between lines, so no empty block trails the text.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(lines[i], format);
    }
}

} // namespace

void TestPrinting::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TestPrinting::metricsFromThePage()
{
    // A4 with 4.23 mm unprintable edges at 600 dpi; at 4800 dpi the page is
    // taller than 16 bits can count.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                         QMarginsF(4.23, 4.23, 4.23, 4.23), QPageLayout::Millimeter);
    // The QSize is the resolution in dots per inch, and the 96 is the screen's.
    const PrinterMetrics m = printerMetricsFrom(a4, QSize(600, 600), 96);
    QCOMPARE(m.scaleX, 6.25);
    // 210 x 600 / 25.4 = 4960.6 rounds up to 4961; the height is derived the same way from 297 mm.
    QCOMPARE(m.physicalWidth, 4961); // 210 mm
    QCOMPARE(m.physicalHeight, 7016);
    // 4.23 x 600 / 25.4 = 99.9 gives 100, and 4961 - 2 x 100 = 4761 printable dots.
    QCOMPARE(m.physicalOffsetX, 100);
    QCOMPARE(m.printableWidth, 4761);
    // 210 - 2 x 4.23 = 201.54 mm, rounded to 202.
    QCOMPARE(m.horzSizeMm, 202);
    QVERIFY(qAbs(m.offsetYmm - 4.233) < 0.01);
    QCOMPARE(m.shadeBlendCaps, 0);
    const PrintMargins margins = computePrintMargins(m);
    // The margin is 5 mm (118.1 dots); the adjusted value is what remains beyond the printer's own
    // 100-dot offset.
    QCOMPARE(margins.marginX, 118);
    QCOMPARE(margins.adjustedX, 18);
    const PrinterMetrics fine = printerMetricsFrom(a4, QSize(4800, 4800), 96);
    QCOMPARE(fine.physicalHeight, 56126);
}

void TestPrinting::sheetLayout_data()
{
    QTest::addColumn<PrinterMetrics>("metrics");
    QTest::addColumn<QSize>("card");
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QSize>("cardDots");
    QTest::addColumn<QSize>("gaps"); // column gap, row gap
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("tops");

    // 190 x 300 pixels, taller than wide.
    const QSize upright(190, 300);
    // 5 x 600 / 25.4 = 118.1 dots of margin; 190 x 6.25 = 1187.5 -> 1188;
    // gaps 8 x 6.25 / 3.75 = 13.3 -> 13; a fourth column would end at 4907.
    QTest::newRow("600 dpi: 3 x 3")
        << metricsOf(600, QSize(4800, 6800), QPointF(4.2, 4.2)) << upright << 8 << false << false
        << QSize(1188, 1875) << QSize(13, 13) << QList<int>{118, 1319, 2519}
        << QList<int>{118, 2006, 3894};
    // Below 4 dots a pixel the gap stays as it is.
    QTest::newRow("300 dpi: gap of 8 dots")
        << metricsOf(300, QSize(2400, 3400), QPointF(4.2, 4.2)) << upright << 8 << false << false
        << QSize(594, 938) << QSize(8, 8) << QList<int>{59, 661, 1263}
        << QList<int>{59, 1005, 1950};
    // The card is 200 x 6.25 = 1250 dots by 937.5, rounded to 938. The expected grid is three
    // columns by four rows; a fifth row would start at 3920 and end beyond 4800.
    QTest::newRow("turned: 4 rows of 3")
        << metricsOf(600, QSize(6800, 4800), QPointF(4.2, 4.2)) << QSize(200, 150) << 8 << true
        << false << QSize(1250, 938) << QSize(13, 13) << QList<int>{118, 1381, 2644}
        << QList<int>{118, 1069, 2019, 2969};
    // With an x offset of 5 mm no left margin is added, while the 4.9 mm y offset still gets the
    // 118-dot top margin. From 0, the fourth column starts at 3 x 1187.5 = 3562.5, to the even
    // 3562, plus 3 x 13 = 3601, and ends at 4789, inside 4800.
    QTest::newRow("offset of 5 mm or more: no margin")
        << metricsOf(600, QSize(4800, 6800), QPointF(5.0, 4.9)) << upright << 8 << false << false
        << QSize(1188, 1875) << QSize(13, 13) << QList<int>{0, 1201, 2401, 3601}
        << QList<int>{118, 2006, 3894};
    // A test sheet keeps only the first card, placed at the margins.
    QTest::newRow("test sheet: one card")
        << metricsOf(600, QSize(4800, 6800), QPointF(4.2, 4.2)) << upright << 8 << false << true
        << QSize(1188, 1875) << QSize(13, 13) << QList<int>{118} << QList<int>{118};
    // Every position beyond 32767 dots stays right.
    QTest::newRow("4800 dpi") << metricsOf(4800, QSize(38400, 54400), QPointF(4.2, 4.2)) << upright
                              << 8 << false << false << QSize(9500, 15000) << QSize(107, 107)
                              << QList<int>{945, 10552, 20159} << QList<int>{945, 16052, 31159};
    // 1000 printable dots cannot hold one 1188-dot card, so no rectangle is laid out.
    QTest::newRow("card wider than the page: none")
        << metricsOf(600, QSize(1000, 6800), QPointF(4.2, 4.2)) << upright << 8 << false << false
        << QSize(1188, 1875) << QSize(13, 13) << QList<int>{} << QList<int>{};
}

void TestPrinting::sheetLayout()
{
    QFETCH(PrinterMetrics, metrics);
    QFETCH(QSize, card);
    QFETCH(int, gap);
    QFETCH(bool, turned);
    QFETCH(bool, single);
    QFETCH(QSize, cardDots);
    QFETCH(QSize, gaps);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, tops);

    // Uses the same margins as the printing path, so the grid matches what printing would use.
    const SheetLayout layout =
        layoutSheet(metrics, computePrintMargins(metrics), card, gap,
                    turned ? Orientation::Horizontal : Orientation::Vertical, single);
    QCOMPARE(QSize(layout.cardWidth, layout.cardHeight), cardDots);
    QCOMPARE(QSize(layout.columnGap, layout.rowGap), gaps);
    // Tops are in the outer loop: cards are listed row by row, left to right within each row.
    QList<QRect> expected;
    for (int top : tops)
        for (int left : lefts)
            expected.append(QRect(QPoint(left, top), cardDots));
    QCOMPARE(layout.cards, expected);
}

void TestPrinting::frameLines()
{
    RunState run;
    QTextDocument text;
    // Three leading spaces in a large font: the line takes the font of its
    // first visible character. A line of 300 characters is not cut.
    QTextCursor cursor(&text);
    QTextCharFormat big;
    big.setFontPointSize(30);
    QTextCharFormat small;
    small.setFontPointSize(8);
    small.setForeground(QColor(Qt::red));
    cursor.insertText(QStringLiteral("   "), big);
    cursor.insertText(QStringLiteral("Nom"), small);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText(QString(300, QLatin1Char('x')), small);
    // Thirty more lines make 32 blocks, more than the 700-dot frame holds.
    for (int i = 0; i < 30; ++i) {
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(QStringLiteral("ligne %1").arg(i), small);
    }

    const PrinterMetrics m = metricsOf(600, QSize(4800, 6800), QPointF());
    const QRect frame(1000, 2000, 600, 700);
    const QList<PrintedLine> lines = layoutFrameLines(text, frame, m, false);
    // There is one entry per block, including the blocks that do not fit.
    QCOMPARE(lines.size(), 32);
    // The three 30-point spaces do not set the size; the first visible character's 8 points do,
    // and so does its red colour.
    QCOMPARE(lines[0].font.pointSizeF(), 8.0);
    QCOMPARE(lines[0].colour, QColor(Qt::red));
    QCOMPARE(lines[0].alignment, Qt::AlignLeft);
    QCOMPARE(lines[1].alignment, Qt::AlignHCenter);
    QCOMPARE(lines[1].text.size(), 300);
    // Inset 2 pixels at the left and top (12.5 dots, to the even 12), 3 at
    // the right (18.75 -> 19); heights measured on the screen, then scaled.
    QCOMPARE(lines[0].rect.left(), 1000 + 12);
    QCOMPARE(lines[0].rect.top(), 2000 + 12);
    QCOMPARE(lines[0].rect.right() + 1, 1600 - 19);
    QVERIFY(lines[0].rect.height() < 100); // 8 points on a 96 ppi screen, x 6.25
    // Each line starts right below the one before it, with no space between.
    QCOMPARE(lines[1].rect.top(), lines[0].rect.bottom() + 1);
    // Lines whose bottom reaches the frame's are left out, and all after.
    int fitting = 0;
    while (fitting < lines.size() && lines[fitting].fits)
        ++fitting;
    QVERIFY(fitting > 2 && fitting < 32);
    for (qsizetype i = fitting; i < lines.size(); ++i)
        QVERIFY(!lines[i].fits);
    const PrintedLine &last = lines[fitting - 1];
    // Even without the 12-dot top inset, the last fitting line still ends above the frame's
    // bottom.
    QVERIFY(last.rect.top() - 12 + last.rect.height() < frame.bottom() + 1);
    // With the last argument true, the red text comes out black.
    QVERIFY(layoutFrameLines(text, frame, m, true)[0].colour == QColor(Qt::black));
}

namespace {

// make fills the shared card model and may write files into the folder; check then reads the
// painted page against the layout.
struct CardCase
{
    std::function<void(CardModel &, const QString &folder)> make;
    std::function<void(const QImage &page, const SheetLayout &layout, const CardModel &card)> check;
};

// The inside of the rectangle, away from its outline.
QRect inner(const QRect &r)
{
    // 3 dots in from each side, past the outline and its smoothed edge.
    return r.adjusted(3, 3, -3, -3);
}

// The colours met inside a rectangle of the page.
QSet<QRgb> coloursIn(const QImage &page, const QRect &r)
{
    QSet<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            colours.insert(page.pixel(x, y) | 0xFF000000u);
    return colours;
}

bool isGrey(QRgb c)
{
    // The channels only need to be within 8 of each other, which leaves room for the smoothed
    // edges of black text.
    return qAbs(qRed(c) - qGreen(c)) < 8 && qAbs(qGreen(c) - qBlue(c)) < 8;
}

// A frame's rectangle on paper, card `card` at `place`, 2 dots a pixel.
QRect frameOnPaper(const CardModel &card, int frame, const QRect &place)
{
    const QRect r = card.frames[frame].rect();
    return QRect(place.left() + 2 * r.left(), place.top() + 2 * r.top(), 2 * r.width(),
                 2 * r.height());
}

// Three colours far apart, so a pixel shows whether it came from the card, a frame or the text.
const QColor kCardColour(0x30, 0xA0, 0x30);
const QColor kFrameColour(0xE0, 0xE0, 0x20);
const QColor kTextColour(0x20, 0x20, 0xE0);

void basicCard(CardModel &card)
{
    // The chosen colour is set along with the colour; a chosen colour of 0 leaves a frame
    // unfilled, as a case below shows.
    card.backgroundColor = fromQColor(kCardColour);
    card.chosenBackgroundColor = card.backgroundColor;
    for (int i = 0; i < 2; ++i) {
        card.frames[i].backgroundColor = fromQColor(kFrameColour);
        card.frames[i].chosenColor = card.frames[i].backgroundColor;
        setText(card.frameText(i), {QStringLiteral("Jean Nom"), QStringLiteral("rue")}, kTextColour,
                14);
    }
}

} // namespace

Q_DECLARE_METATYPE(CardCase)

void TestPrinting::printedCard_data()
{
    QTest::addColumn<bool>("blackAndWhite");
    QTest::addColumn<bool>("single");
    QTest::addColumn<CardCase>("card");

    QTest::newRow("colour: fills and coloured text")
        << false << false
        << CardCase{[](CardModel &card, const QString &) { basicCard(card); },
                    [](const QImage &page, const SheetLayout &layout, const CardModel &card) {
                        // Twelve cards fit on the 1588 x 2245-dot page at 2 dots a pixel.
                        QCOMPARE(layout.cards.size(), 12);
                        const QRect first = layout.cards.first();
                        // 20 dots right of and 5 down from the corner lies on the card, outside
                        // its frames.
                        QCOMPARE(page.pixelColor(first.topLeft() + QPoint(20, 5)), kCardColour);
                        const QRect frame = frameOnPaper(card, 0, first);
                        QVERIFY(coloursIn(page, inner(frame)).contains(kFrameColour.rgb()));
                        bool blueText = false;
                        for (QRgb c : coloursIn(page, inner(frame)))
                            blueText = blueText || (qBlue(c) > 150 && qRed(c) < 120);
                        QVERIFY(blueText);
                    }};
    QTest::newRow("black and white: outline, no fill, black text, icon in colour")
        << true << false
        << CardCase{
               [](CardModel &card, const QString &folder) {
                   basicCard(card);
                   // A solid red icon, to show that its colour survives black-and-white printing.
                   QImage icon(32, 32, QImage::Format_RGB32);
                   icon.fill(Qt::red);
                   card.iconFile = folder + QStringLiteral("/icone.bmp");
                   QVERIFY(icon.save(card.iconFile, "BMP"));
               },
               [](const QImage &page, const SheetLayout &layout, const CardModel &card) {
                   const QRect first = layout.cards.first();
                   // The dotted outline: black dots along the top edge,
                   // white between them.
                   const QSet<QRgb> edge = coloursIn(page, QRect(first.left(), first.top(), 40, 1));
                   // Both black and white dots along the top edge show a dotted outline instead of
                   // a fill.
                   QVERIFY(edge.contains(qRgb(0, 0, 0)));
                   QVERIFY(edge.contains(qRgb(255, 255, 255)));
                   // The card itself is not filled.
                   QCOMPARE(page.pixelColor(first.topLeft() + QPoint(20, 5)), QColor(Qt::white));
                   const QRect frame = frameOnPaper(card, 0, first);
                   const QSet<QRgb> inFrame = coloursIn(page, inner(frame));
                   QVERIFY(inFrame.contains(qRgb(0, 0, 0)));
                   // Text and everything else in the frame print in greys only.
                   for (QRgb c : inFrame)
                       QVERIFY2(isGrey(c), qPrintable(QColor(c).name()));
                   // The frame's outline is white: nothing drawn there.
                   QCOMPARE(page.pixelColor(frame.topLeft() + QPoint(1, 0)), QColor(Qt::white));
                   // 32 pixels at 2 dots a pixel give the 64-dot icon square.
                   const QRect icon(first.left() + 2 * card.icon.left,
                                    first.top() + 2 * card.icon.top, 64, 64);
                   QCOMPARE(page.pixelColor(icon.center()), QColor(Qt::red));
               }};
    QTest::newRow("black and white: the pattern keeps its colours")
        << true << false
        << CardCase{
               [](CardModel &card, const QString &folder) {
                   basicCard(card);
                   // writeHalvesPattern and near come from the support header; the two sides of
                   // the card are each checked within a tolerance of 40.
                   card.patternFile = writeHalvesPattern(folder, 100, 100);
                   card.patternMode = PatternMode::Stretch;
               },
               [](const QImage &page, const SheetLayout &layout, const CardModel &) {
                   const QRect first = layout.cards.first();
                   QVERIFY(near(page.pixelColor(first.topLeft() + QPoint(20, 5)), kPatternRed, 40));
                   QVERIFY(
                       near(page.pixelColor(first.topRight() + QPoint(-20, 5)), kPatternBlue, 40));
               }};
    QTest::newRow("black and white: the outline lies over the pattern")
        << true << false
        << CardCase{[](CardModel &card, const QString &folder) {
                        basicCard(card);
                        card.patternFile = writeHalvesPattern(folder, 100, 100);
                        card.patternMode = PatternMode::Stretch;
                    },
                    [](const QImage &page, const SheetLayout &layout, const CardModel &) {
                        const QRect first = layout.cards.first();
                        // Starting 4 dots in, this row runs over the pattern, yet black outline
                        // dots still show there.
                        const QSet<QRgb> edge =
                            coloursIn(page, QRect(first.left() + 4, first.top(), 40, 1));
                        QVERIFY(edge.contains(qRgb(0, 0, 0)));
                    }};
    QTest::newRow("a tiled pattern at the card window's size")
        << false << false
        << CardCase{[](CardModel &card, const QString &folder) {
                        basicCard(card);
                        // Four card pixels square, one of them black.
                        QImage tile(4, 4, QImage::Format_RGB32);
                        tile.fill(Qt::white);
                        tile.setPixel(0, 0, qRgb(0, 0, 0));
                        card.patternFile = folder + QStringLiteral("/point.bmp");
                        QVERIFY(tile.save(card.patternFile, "BMP"));
                        // Tiling keeps the tile at 2 dots a pixel, which gives the 8-dot repeat
                        // checked below.
                        card.patternMode = PatternMode::Tile;
                    },
                    [](const QImage &page, const SheetLayout &layout, const CardModel &) {
                        // Two dots a card pixel: a dark square of 2 x 2 dots
                        // (smoothed at its edges) every 8 dots from the
                        // card's corner.
                        const QPoint corner = layout.cards.first().topLeft();
                        for (int k = 1; k < 4; ++k) {
                            const QPoint dot = corner + QPoint(8 * k, 8 * k);
                            // (1, 1) lies inside the dark 2 x 2 square; (4, 4) and (-3, -3) lie on
                            // white parts of the tile around it.
                            QVERIFY(qGray(page.pixel(dot + QPoint(1, 1))) < 160);
                            QVERIFY(qGray(page.pixel(dot + QPoint(4, 4))) > 230);
                            QVERIFY(qGray(page.pixel(dot + QPoint(-3, -3))) > 230);
                        }
                    }};
    QTest::newRow("frame colour never chosen: no fill")
        << false << false
        << CardCase{[](CardModel &card, const QString &) {
                        basicCard(card);
                        // 0 marks a colour never chosen, even though backgroundColor is still set.
                        card.frames[0].chosenColor = 0;
                    },
                    [](const QImage &page, const SheetLayout &layout, const CardModel &card) {
                        const QRect frame = frameOnPaper(card, 0, layout.cards.first());
                        const QSet<QRgb> inFrame = coloursIn(page, inner(frame));
                        QVERIFY(!inFrame.contains(kFrameColour.rgb()));
                        // The card colour shows through the unfilled frame.
                        QVERIFY(inFrame.contains(kCardColour.rgb()));
                    }};
    QTest::newRow("transparent frame without a pattern: its lines print")
        << false << false
        << CardCase{[](CardModel &card, const QString &) {
                        basicCard(card);
                        // Transparency without a pattern only drops the frame's fill.
                        card.setFrameTransparent(0, true);
                    },
                    [](const QImage &page, const SheetLayout &layout, const CardModel &card) {
                        const QRect frame = frameOnPaper(card, 0, layout.cards.first());
                        const QSet<QRgb> inFrame = coloursIn(page, inner(frame));
                        QVERIFY(!inFrame.contains(kFrameColour.rgb()));
                        bool text = false;
                        for (QRgb c : inFrame)
                            text = text || (qBlue(c) > 150 && qRed(c) < 120);
                        QVERIFY(text);
                    }};
    QTest::newRow("gap 0 prints as 8 and stays 8")
        << false << false
        << CardCase{[](CardModel &card, const QString &) {
                        basicCard(card);
                        card.gap = 0;
                    },
                    [](const QImage &, const SheetLayout &layout, const CardModel &card) {
                        // Printing writes 8 back into the model itself, not only into the layout.
                        QCOMPARE(card.gap, qint16(8));
                        // At 2 dots a pixel, below 4, the gap stays at 8 dots between neighbouring
                        // cards.
                        QCOMPARE(layout.cards[1].left() - layout.cards[0].right() - 1, 8);
                    }};
    QTest::newRow("test sheet: one card")
        << false << true
        << CardCase{[](CardModel &card, const QString &) { basicCard(card); },
                    [](const QImage &page, const SheetLayout &layout, const CardModel &) {
                        QCOMPARE(layout.cards.size(), 1);
                        const QRect first = layout.cards.first();
                        // Nothing is painted to the right of or below the single card.
                        QCOMPARE(page.pixelColor(first.topRight() + QPoint(30, 20)),
                                 QColor(Qt::white));
                        QCOMPARE(page.pixelColor(first.bottomLeft() + QPoint(20, 30)),
                                 QColor(Qt::white));
                    }};
}

void TestPrinting::printedCard()
{
    QFETCH(bool, blackAndWhite);
    QFETCH(bool, single);
    QFETCH(CardCase, card);

    RunState run;
    // cardModel returns a shared model; gap 8 is set before make so that a case can change it.
    CardModel &model = cardModel();
    model.gap = 8;
    card.make(model, dir.path());
    // 192 dpi on a 96 ppi screen: 2 dots a card pixel, gaps as they are.
    const PrinterMetrics m = metricsOf(192, QSize(1588, 2245), QPointF(4.2, 4.2));
    // The image covers the printable area, as the printer's page would.
    QImage page(m.printableWidth, m.printableHeight, QImage::Format_RGB32);
    // The image also reports 192 dpi, so the painter measures fonts as it would on the printer.
    page.setDotsPerMeterX(qRound(192 / 0.0254));
    page.setDotsPerMeterY(qRound(192 / 0.0254));
    page.fill(Qt::white);
    CardPictures pictures;
    SheetOptions options;
    options.mode = blackAndWhite ? PrintMode::BlackAndWhite : PrintMode::Colour;
    options.single = single;
    QPainter painter(&page);
    const SheetDrawing drawing = printCardSheet(painter, model, pictures, m, options);
    painter.end();
    // The layout is computed again from the model's values after printing, so a gap that printing
    // changed is taken into account.
    const SheetLayout layout =
        layoutSheet(m, computePrintMargins(m), QSize(model.width, model.height), model.gap,
                    model.orientation, single);
    // The number of cards drawn equals the number of rectangles in the layout.
    QCOMPARE(drawing.cards, int(layout.cards.size()));
    card.check(page, layout, model);
    // The program mark sits in the bottom-right corner.
    QVERIFY(coloursIn(page, QRect(m.printableWidth - 60, m.printableHeight - 20, 60, 20)).size() >
            1);
}

void TestPrinting::jobOnTheFakePrinter()
{
    RunState run;
    FakePrinterService printer;
    printer.printers = {QStringLiteral("Bureau")};
    // 96 dpi, so one dot is one screen pixel.
    printer.dotsPerInch = QSize(96, 96);

    CardModel &card = cardModel();
    basicCard(card);
    // The pattern file does not exist, so no sheet can read it.
    card.patternFile = dir.filePath(QStringLiteral("absent.bmp"));
    card.setOrientation(Orientation::Horizontal);
    CardPictures pictures;
    // paperOrientation turns the horizontal card into landscape paper.
    auto job = printer.beginJob(QStringLiteral("impression"), paperOrientation(card));
    QVERIFY(job);
    // Three sheets, each of which becomes one page.
    const PrintOutcome outcome = printSheets(*job, card, pictures, SheetOptions(), 3, 96);
    QVERIFY(outcome.done);
    QCOMPARE(printer.pages.size(), 3);
    // The orientation is set once for the whole job.
    QCOMPARE(printer.orientations, QList<QPageLayout::Orientation>{QPageLayout::Landscape});
    QVERIFY(printer.pages[0].width() > printer.pages[0].height());
    // The unreadable pattern is told once for the job, not once a sheet.
    const Problem unreadable{Msg::CannotOpenImage, {card.patternFile}, Severity::Note};
    QCOMPARE(outcome.problems, QList<Problem>{unreadable});

    // From here the fake printer fails at the end of a job, and printSheets must report the job as
    // not done, with an error text.
    printer.failToFinish = true;
    job = printer.beginJob(QStringLiteral("impression"), QPageLayout::Portrait);
    const PrintOutcome failed = printSheets(*job, card, pictures, SheetOptions(), 1, 96);
    QVERIFY(!failed.done);
    QVERIFY(!failed.error.isEmpty());
}

void TestPrinting::programMark_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    // The French and English rows use the same form, day, month, then a four-digit year; the
    // German row uses dots and a two-digit year.
    QTest::newRow("français") << "fr"
                              << "Vokira-Zelvorin : 13/12/2026 01:18:05";
    QTest::newRow("anglais") << "en"
                             << "Vokira-Zelvorin : 13/12/2026 01:18:05";
    QTest::newRow("allemand") << "de"
                              << "Vokira-Zelvorin : 13.12.26 01:18:05";
}

// The mark reads as the program's language writes a date, with the local
// time of day and no time zone, whatever the system's locale says.
void TestPrinting::programMark()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    // Built without a time zone, so it holds local time.
    const QDateTime local(QDate(2026, 12, 13), QTime(1, 18, 5));
    QCOMPARE(programMarkText(local, language), expected);
    // A time given in another zone is shown as the local clock has it.
    QCOMPARE(programMarkText(local.toUTC(), language), expected);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
