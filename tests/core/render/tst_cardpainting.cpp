#include "core/card/GeometrySnapshot.h"
#include "core/render/CardPainting.h"
#include "core/render/CardRenderer.h"

#include "core/base/Rounding.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "support/TestPictures.h"

// The drawing routines on plain images, without any window.
class TestCardPainting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void patternModes_data();
    void patternModes();
    void floodStopsAtOtherColours();
    void floodOnAPrinterLikeSurfaceTiles();
    void missingPattern();
    void printedCardRect();
    void snapshotOfTheStartCard();
    void picturesOfTodaysFormats_data();
    void picturesOfTodaysFormats();
    void drawnPatternTiledAsOnTheCard_data();
    void drawnPatternTiledAsOnTheCard();
    void drawnPatternStretchedSharp_data();
    void drawnPatternStretchedSharp();

private:
    QTemporaryDir dir;
    QString halves(int w, int h);
};

static const QColor kRed(255, 0, 0);
static const QColor kBlue(0, 0, 255);
static const QColor kCard(0xCD, 0xC0, 0xF0);

namespace {

// A drawing of `size` CSS pixels, red from its left edge to `redWidth`, blue
// beyond.
QString writeRedThenBlue(const QString &folder, const QSize &size, double redWidth)
{
    const QString name = QStringLiteral("rouge-bleu-%1x%2-%3.svg")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(redWidth);
    QFile out(QDir(folder).filePath(name));
    if (out.open(QIODevice::WriteOnly))
        out.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\"><rect width=\"%1\" "
                                 "height=\"%2\" fill=\"#0000ff\"/><rect width=\"%3\" "
                                 "height=\"%2\" fill=\"#ff0000\"/></svg>")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(redWidth)
                      .toUtf8());
    return out.fileName();
}

// The card on white at `scale` device pixels a card pixel: as the card
// window shows it, or as a printer of that scale prints it.
QImage paintedAt(const CardModel &card, double scale, bool printed)
{
    QImage surface(roundEven(card.width * scale), roundEven(card.height * scale),
                   QImage::Format_RGB32);
    surface.fill(Qt::white);
    CardPictures pictures;
    QPainter painter(&surface);
    if (printed) {
        PrinterMetrics metrics;
        metrics.scaleX = metrics.scaleY = scale;
        paintPrintedCard(painter, card, pictures, surface.rect(), metrics, CardPrintOptions());
    } else {
        paintCard(painter, card, pictures, QPointF(), scale);
    }
    painter.end();
    return surface;
}

} // namespace

QString TestCardPainting::halves(int w, int h)
{
    return writeHalvesPattern(dir.path(), w, h);
}

void TestCardPainting::initTestCase()
{
    QVERIFY(dir.isValid());
}

void TestCardPainting::patternModes_data()
{
    QTest::addColumn<QSize>("pattern");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("fits");
    // Colours at x = 30, 60, 100, 170 on row 10 of a 190 x 300 card.
    QTest::addColumn<QList<QColor>>("expected");
    const QList<QColor> tiled{kRed, kBlue, kRed, kBlue};
    const QList<QColor> stretched{kRed, kRed, kBlue, kBlue};
    QTest::newRow("95x150 fits and tiles") << QSize(95, 150) << int(PatternMode::TileWhenSmall)
                                           << int(FillStyle::Fill) << true << tiled;
    QTest::newRow("96x150 is stretched") << QSize(96, 150) << int(PatternMode::TileWhenSmall)
                                         << int(FillStyle::Fill) << false << stretched;
    QTest::newRow("str stretches what fits")
        << QSize(95, 150) << int(PatternMode::Stretch) << int(FillStyle::Fill) << true << stretched;
    QTest::newRow("str ignores flood")
        << QSize(40, 40) << int(PatternMode::Stretch) << int(FillStyle::Flood) << true << stretched;
    QTest::newRow("mot tiles what does not fit")
        << QSize(96, 150) << int(PatternMode::Tile) << int(FillStyle::Fill) << false << tiled;
    QTest::newRow("dim flood of a plain card") << QSize(95, 150) << int(PatternMode::TileWhenSmall)
                                               << int(FillStyle::Flood) << true << tiled;
    QTest::newRow("mot flood") << QSize(96, 150) << int(PatternMode::Tile) << int(FillStyle::Flood)
                               << false << tiled;
}

void TestCardPainting::patternModes()
{
    QFETCH(QSize, pattern);
    QFETCH(int, mode);
    QFETCH(int, style);
    QFETCH(bool, fits);
    QFETCH(QList<QColor>, expected);
    CardModel card;
    card.patternFile = halves(pattern.width(), pattern.height());
    card.patternMode = PatternMode(mode);
    card.fillStyle = FillStyle(style);
    QImage surface(190, 300, QImage::Format_RGB32);
    surface.fill(kCard);
    PatternCache cache;
    QPainter painter(&surface);
    const PatternOutcome outcome = paintPattern(painter, card, cache, surface.rect());
    painter.end();
    QCOMPARE(outcome.status, int(PatternPainted));
    QCOMPARE(outcome.fitsTile, fits);
    const int xs[] = {30, 60, 100, 170};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(surface.pixelColor(xs[i], 10), expected[i]);
    // Nothing of the card colour is left.
    QCOMPARE(surface.pixelColor(189, 299) == kCard, false);
}

void TestCardPainting::floodStopsAtOtherColours()
{
    CardModel card;
    card.patternFile = halves(20, 20);
    card.fillStyle = FillStyle::Flood;
    QImage surface(190, 300, QImage::Format_RGB32);
    surface.fill(kCard);
    {
        // A black ring around an island of card colour, and a green block.
        QPainter p(&surface);
        p.setPen(QPen(Qt::black, 3));
        p.drawRect(50, 50, 60, 60);
        p.fillRect(130, 200, 30, 30, Qt::green);
    }
    PatternCache cache;
    QPainter painter(&surface);
    paintPattern(painter, card, cache, surface.rect());
    painter.end();
    QCOMPARE(surface.pixelColor(80, 80), kCard); // inside the ring
    QCOMPARE(surface.pixelColor(50, 50), QColor(Qt::black));
    QCOMPARE(surface.pixelColor(140, 210), QColor(Qt::green));
    QCOMPARE(surface.pixelColor(5, 5), kRed); // reached, tiled
    QCOMPARE(surface.pixelColor(15, 5), kBlue);
    QCOMPARE(surface.pixelColor(175, 295), kBlue);

    // The mask itself, on a ring with a gap: the fill leaks in.
    QImage ring(40, 40, QImage::Format_RGB32);
    ring.fill(Qt::white);
    {
        QPainter p(&ring);
        p.setPen(Qt::black);
        p.drawRect(10, 10, 20, 20);
        p.setPen(Qt::white);
        p.drawPoint(20, 10);
    }
    const QImage mask = floodMask(ring, QPoint(1, 1));
    QCOMPARE(mask.pixelColor(20, 20), QColor(Qt::white));
    QCOMPARE(mask.pixelColor(10, 15), QColor(Qt::black));
    QVERIFY(floodMask(ring, QPoint(99, 99)).pixelColor(1, 1) == QColor(Qt::black));
}

void TestCardPainting::floodOnAPrinterLikeSurfaceTiles()
{
    // A picture recording has nothing to read back: the flood covers the card.
    CardModel card;
    card.patternFile = halves(20, 20);
    card.fillStyle = FillStyle::Flood;
    QPicture picture;
    PatternCache cache;
    QPainter painter(&picture);
    const PatternOutcome outcome = paintPattern(painter, card, cache, QRect(0, 0, 190, 300));
    painter.end();
    QCOMPARE(outcome.status, int(PatternPainted));
    QImage surface(190, 300, QImage::Format_RGB32);
    surface.fill(kCard);
    QPainter replay(&surface);
    picture.play(&replay);
    replay.end();
    QCOMPARE(surface.pixelColor(5, 5), kRed);
    QCOMPARE(surface.pixelColor(15, 295), kBlue);
}

void TestCardPainting::missingPattern()
{
    CardModel card;
    QImage surface(10, 10, QImage::Format_RGB32);
    PatternCache cache;
    QPainter painter(&surface);
    QCOMPARE(paintPattern(painter, card, cache, surface.rect()).status, int(NoPatternFile));
    card.patternFile = dir.filePath(QStringLiteral("absent.bmp"));
    QCOMPARE(paintPattern(painter, card, cache, surface.rect()).status, int(PatternUnreadable));
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("BM this is not a bitmap");
    junk.close();
    card.patternFile = junk.fileName();
    QCOMPARE(paintPattern(painter, card, cache, surface.rect()).status, int(PatternUnreadable));
}

void TestCardPainting::printedCardRect()
{
    CardModel card;
    // A card at (600, 300) dots, 300 dpi over 96: 190 x 3.125 = 593.75 -> 594,
    // 300 x 3.125 = 937.5 -> 938 (halves to even).
    QCOMPARE(cardRectOnSurface(card, QPoint(-600, -300), 3.125, 3.125), QRect(600, 300, 594, 938));
    card.width = 2;
    QCOMPARE(cardRectOnSurface(card, QPoint(0, 0), 1.25, 1.0).width(), 2); // 2.5 -> 2
}

void TestCardPainting::snapshotOfTheStartCard()
{
    CardModel card;
    GeometrySnapshot snapshot;
    snapshot.take(0, card);
    const GeometrySlot &s = snapshot.slot(0);
    QVERIFY(s.valid);
    QCOMPARE(snapshot.currentSlot, 0);
    QCOMPARE(s.frame1Top, qint16(41));
    QCOMPARE(s.frame1Width, qint16(74));
    QCOMPARE(s.frame1Height, qint16(65));
    QCOMPARE(s.frame2Width, qint16(179));
    QCOMPARE(s.frame2Height, qint16(140));
    QCOMPARE(s.doubleFrame1Top, qint16(82));
    QCOMPARE(s.wideFrame1Width, qint16(130)); // 129.5 goes to the even 130
    QCOMPARE(s.halfFrame1Height, qint16(32)); // 65 div 2
    QCOMPARE(s.halfFrame2Height, qint16(70));
    QCOMPARE(s.iconTop, qint16(24));
    QCOMPARE(s.iconLeft, qint16(8));
    QVERIFY(!snapshot.slot(-1).valid);
    snapshot.take(-1, card);
    QVERIFY(snapshot.slot(-1).valid);
    QCOMPARE(snapshot.currentSlot, -1);
    snapshot.take(7, card); // no such slot
    QCOMPARE(snapshot.currentSlot, -1);
}

void TestCardPainting::drawnPatternTiledAsOnTheCard_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<bool>("flooded");
    QTest::newRow("card window") << 96 << 1.0 << false << false;
    QTest::newRow("zoomed 400 %") << 96 << 4.0 << false << false;
    QTest::newRow("printed at 600 dpi") << 96 << 6.25 << true << false;
    QTest::newRow("card of 192 pixels an inch") << 192 << 1.0 << false << false;
    QTest::newRow("card of 144 pixels an inch, printed") << 144 << 6.25 << true << false;
    // The flood of a card freshly filled reaches all of it: a tiling.
    QTest::newRow("flooded, printed at 600 dpi") << 96 << 6.25 << true << true;
}

void TestCardPainting::drawnPatternTiledAsOnTheCard()
{
    QFETCH(int, resolution);
    QFETCH(double, scale);
    QFETCH(bool, printed);
    QFETCH(bool, flooded);
    // A drawing 20 x 10 (CSS pixels): its left half red, its right half blue.
    const QString svg = writeRedThenBlue(dir.path(), QSize(20, 10), 10);
    CardModel card;
    card.screenResolution = resolution;
    card.patternFile = svg;
    card.patternMode = PatternMode::Tile;
    if (flooded)
        card.fillStyle = FillStyle::Flood;
    // As large as its own size at the card's pixels per inch, on every
    // surface: what the card window shows is what the paper shows.
    const double tile = 20.0 * resolution / 96;
    const QImage surface = paintedAt(card, scale, printed);
    for (double x = 3; x < 100; x += tile / 4) {
        const bool red = std::fmod(x, tile) < tile / 2;
        // A device pixel well inside a half: drawn at this size, no blur
        // reaches it.
        const int middle = roundEven((std::floor(x / (tile / 2)) + 0.5) * tile / 2 * scale);
        QCOMPARE(surface.pixelColor(middle, roundEven(20 * scale)), red ? kRed : kBlue);
    }
    // The edge between the halves falls between two device pixels of pure
    // colour, however large the tile is drawn.
    const int edge = int(std::floor(tile / 2 * scale));
    const auto pure = [&](int x, const QColor &colour) {
        const QColor seen = surface.pixelColor(x, roundEven(20 * scale));
        return std::abs(seen.red() - colour.red()) <= 2 &&
               std::abs(seen.blue() - colour.blue()) <= 2 && seen.green() <= 2;
    };
    QVERIFY(pure(edge - 1, kRed));
    QVERIFY(pure(edge + 1, kBlue));
}

void TestCardPainting::drawnPatternStretchedSharp_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<bool>("transparentFrame");
    QTest::newRow("card window") << 1.0 << false << false;
    QTest::newRow("zoomed 400 %") << 4.0 << false << false;
    QTest::newRow("zoomed 400 %, under a transparent frame") << 4.0 << false << true;
    QTest::newRow("printed at 300 dpi") << 3.125 << true << false;
    QTest::newRow("printed at 300 dpi, under a transparent frame") << 3.125 << true << true;
}

// A drawing stretched over the card is drawn at the size the card takes on
// each surface: its edges stay as sharp on paper and zoomed as on the card
// window, where a picture of its own size blown up would smear them over
// as many device pixels as one of its pixels covers.
void TestCardPainting::drawnPatternStretchedSharp()
{
    QFETCH(double, scale);
    QFETCH(bool, printed);
    QFETCH(bool, transparentFrame);
    // 40 x 40, red to 20.5 then blue: the edge falls inside one of the
    // drawing's own pixels, so that blown up it would be a wide band.
    const QString svg = writeRedThenBlue(dir.path(), QSize(40, 40), 20.5);
    CardModel card;
    card.patternFile = svg;
    // Under a transparent frame the pattern is stretched whatever its mode.
    card.patternMode = transparentFrame ? PatternMode::Tile : PatternMode::Stretch;
    // The frames and the icon kept off the row looked at.
    card.setFrameGeometry(0, QRect(10, 260, 20, 20));
    card.setFrameGeometry(1, QRect(40, 260, 20, 20));
    card.setFrameTransparent(0, transparentFrame);
    card.builtInIconShown = false;
    const QImage surface = paintedAt(card, scale, printed);
    const auto is = [](const QColor &seen, const QColor &colour) {
        return std::abs(seen.red() - colour.red()) <= 8 &&
               std::abs(seen.blue() - colour.blue()) <= 8 && seen.green() <= 8;
    };
    const int y = roundEven(150 * scale);
    const int middle = surface.width() / 2;
    int lastRed = -1;
    int firstBlue = -1;
    for (int x = middle - roundEven(20 * scale); x < middle + roundEven(20 * scale); ++x) {
        const QColor seen = surface.pixelColor(x, y);
        if (is(seen, kRed) && firstBlue < 0)
            lastRed = x;
        if (is(seen, kBlue) && firstBlue < 0 && lastRed >= 0)
            firstBlue = x;
    }
    QVERIFY2(lastRed >= 0 && firstBlue > lastRed, qPrintable(QString::number(lastRed)));
    // Where the edge lies on the card: 20.5 / 40 of its width.
    QVERIFY(std::abs(lastRed - card.width * scale * 20.5 / 40) <= 2);
    QVERIFY2(
        firstBlue - lastRed - 1 <= 2,
        qPrintable(
            QStringLiteral("%1 device pixels between red and blue").arg(firstBlue - lastRed - 1)));
}

QTEST_MAIN(TestCardPainting)
#include "tst_cardpainting.moc"

namespace {

// The pixels of a drawn disc that stand off the ideal one by more than a
// quarter of the way from paper to ink: a picture blown up shows its pixels
// all round the edge, a drawing drawn at size almost none.
int pixelsOffTheDisc(const QImage &drawn, double radius)
{
    QImage ideal(drawn.size(), QImage::Format_RGB32);
    ideal.fill(Qt::white);
    {
        QPainter painter(&ideal);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xff, 0x00, 0xff));
        painter.drawEllipse(QPointF(drawn.width() / 2.0, drawn.height() / 2.0), radius, radius);
    }
    int off = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            off += std::abs(qGreen(drawn.pixel(x, y)) - qGreen(ideal.pixel(x, y))) > 64;
    return off;
}

} // namespace

void TestCardPainting::picturesOfTodaysFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("vector");
    QTest::newRow("SVG") << "rond.svg" << true;
    QTest::newRow("PNG") << "rond.png" << false;
    QTest::newRow("JPEG") << "rond.jpg" << false;
}

void TestCardPainting::picturesOfTodaysFormats()
{
    QFETCH(QString, name);
    QFETCH(bool, vector);
    // A magenta disc on white, as a drawing and as 32-pixel pictures.
    const QString svg =
        writeDrawing(dir.path(), QStringLiteral("rond.svg"),
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                     "viewBox=\"0 0 32 32\"><rect width=\"32\" height=\"32\" fill=\"#ffffff\"/>"
                     "<circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"#ff00ff\"/></svg>");
    QImageReader drawing(svg);
    QVERIFY2(drawing.canRead(), "Qt's SVG image plugin (libqt6svg6) is missing");
    const QImage small = drawing.read();
    small.save(dir.filePath(QStringLiteral("rond.png")));
    small.save(dir.filePath(QStringLiteral("rond.jpg")), "JPEG", 95);

    CardModel card;
    card.iconFile = dir.filePath(name);
    card.setIconGeometry({10, 10, 32, 32});
    QCOMPARE(iconKind(card.iconFile), QStringLiteral("bmp"));
    // Eight device pixels a card pixel, as a printer at 768 dots an inch.
    QImage page(card.width * 8, card.height * 8, QImage::Format_RGB32);
    page.fill(Qt::white);
    CardPictures pictures;
    {
        QPainter painter(&page);
        const CardDrawing drawn = paintCard(painter, card, pictures, QPointF(), 8.0);
        QVERIFY(!drawn.iconUnreadable);
    }
    const QImage icon = page.copy(80, 80, 256, 256);
    // The middle of the disc is ink whatever the format.
    QVERIFY(qGreen(icon.pixel(128, 128)) < 40);
    const int off = pixelsOffTheDisc(icon, 15 * 8);
    if (vector)
        QVERIFY2(off < 40, qPrintable(QString::number(off)));
    else
        QVERIFY2(off > 200, qPrintable(QString::number(off)));
}
