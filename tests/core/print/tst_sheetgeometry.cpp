#include "core/print/PdfPageBoxes.h"
#include "core/print/SheetGeometry.h"

#include <QtTest>

// Where a layout puts the cards, where the crop marks go, and the page boxes
// written into a PDF, without drawing anything.
class TestSheetGeometry : public QObject
{
    Q_OBJECT

private slots:
    void placesShareTheirEdges();
    void turnedIntoItsPlace_data();
    void turnedIntoItsPlace();
    void cropMarksNeverOverACard_data();
    void cropMarksNeverOverACard();
    void pageBoxesOnADamagedFile_data();
    void pageBoxesOnADamagedFile();
};

namespace {

PrinterMetrics metricsAt(int dpi)
{
    PrinterMetrics m;
    m.dpiX = m.dpiY = dpi;
    m.scaleX = m.scaleY = dpi / 96.0;
    return m;
}

SheetLayoutDefinition builtIn(const QString &name)
{
    return *findLayout(builtInLayouts(), name);
}

} // namespace

// Cards without a gap share an edge, dot for dot, whatever the rounding; a
// place off the paper is left out.
void TestSheetGeometry::placesShareTheirEdges()
{
    const SheetGeometry g = resolveLayout(builtIn(QStringLiteral("A4 2×5 85×55 mm centré")),
                                          QSizeF(85, 55), metricsAt(600), 8, 96);
    const QList<CardPlace> places = placeCards(g, metricsAt(600));
    QCOMPARE(places.size(), qsizetype(10));
    for (int i = 0; i + 2 < places.size(); ++i) {
        const QRect a = places[i].rect;
        const QRect below = places[i + 2].rect;
        QCOMPARE(a.top() + a.height(), below.top());
    }
    QCOMPARE(places[0].rect.left() + places[0].rect.width(), places[1].rect.left());
    SheetGeometry tooWide = g;
    tooWide.columns = 3;
    QCOMPARE(placeCards(tooWide, metricsAt(600)).size(), qsizetype(10));
}

void TestSheetGeometry::turnedIntoItsPlace_data()
{
    QTest::addColumn<QSizeF>("card");
    QTest::addColumn<bool>("turned");
    QTest::newRow("upright card, wide place") << QSizeF(55, 85) << true;
    QTest::newRow("wide card, wide place") << QSizeF(85, 55) << false;
    QTest::newRow("square card") << QSizeF(60, 60) << false;
}

void TestSheetGeometry::turnedIntoItsPlace()
{
    QFETCH(QSizeF, card);
    QFETCH(bool, turned);
    const SheetGeometry g =
        resolveLayout(builtIn(QStringLiteral("Letter 2x5 3.5x2 in")), card, metricsAt(300), 8, 96);
    QCOMPARE(g.turned, turned);
    QCOMPARE(g.cardMm, QSizeF(88.9, 50.8));
}

void TestSheetGeometry::cropMarksNeverOverACard_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("clearance");
    QTest::newRow("no gap") << QStringLiteral("A4 2x5 85x55 mm centré") << 1.0;
    QTest::newRow("no gap, bleed 3") << QStringLiteral("A4 2x5 85x55 mm centré") << 4.0;
    QTest::newRow("the design's small gap") << QStringLiteral("disposition d'origine") << 1.0;
    QTest::newRow("centred with room") << QStringLiteral("A4 centré") << 1.0;
}

// Every mark keeps off every card, and every card corner has marks along
// both its edges somewhere on the sheet.
void TestSheetGeometry::cropMarksNeverOverACard()
{
    QFETCH(QString, layout);
    QFETCH(double, clearance);
    PrinterMetrics m = metricsAt(300);
    m.physicalWidth = m.printableWidth = 2480;
    m.physicalHeight = m.printableHeight = 3508;
    const SheetGeometry g = resolveLayout(builtIn(layout), QSizeF(85, 55), m, 8, 96);
    QList<QRect> cards;
    for (const CardPlace &place : placeCards(g, m))
        cards.append(place.rect);
    if (layout.startsWith(QLatin1String("disposition"))) {
        // The design's places, 5 mm in and 0.6 mm apart.
        cards.clear();
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                cards.append(QRect(59 + column * 1011, 59 + row * 656, 1004, 650));
    }
    QVERIFY(!cards.isEmpty());
    const QList<QLine> marks = cropMarks(cards, m, clearance);
    QVERIFY(!marks.isEmpty());
    for (const QLine &mark : marks) {
        const QRect span = QRect(mark.p1(), mark.p2()).normalized();
        for (const QRect &card : cards)
            QVERIFY2(!span.intersects(card), qPrintable(QStringLiteral("%1,%2-%3,%4")
                                                            .arg(mark.x1())
                                                            .arg(mark.y1())
                                                            .arg(mark.x2())
                                                            .arg(mark.y2())));
    }
    for (const QRect &card : cards) {
        for (int x : {card.left(), card.left() + card.width()})
            QVERIFY(std::any_of(marks.begin(), marks.end(),
                                [&](const QLine &l) { return l.x1() == x && l.x2() == x; }));
        for (int y : {card.top(), card.top() + card.height()})
            QVERIFY(std::any_of(marks.begin(), marks.end(),
                                [&](const QLine &l) { return l.y1() == y && l.y2() == y; }));
    }
}

void TestSheetGeometry::pageBoxesOnADamagedFile_data()
{
    QTest::addColumn<QByteArray>("pdf");
    const QByteArray page =
        "%PDF-1.4\n1 0 obj\n<< /Type /Page /MediaBox [0 0 100 100] >>\nendobj\n";
    const QByteArray xref = "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no startxref") << page + xref;
    QTest::newRow("startxref beyond the end")
        << page + xref + "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n99999\n%%EOF\n";
    QTest::newRow("more entries than written")
        << page +
               "xref\n0 9\n0000000009 00000 n \ntrailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
               QByteArray::number(page.size()) + "\n%%EOF\n";
    QTest::newRow("no root") << page + xref + "trailer\n<< /Size 2 >>\nstartxref\n" +
                                    QByteArray::number(page.size()) + "\n%%EOF\n";
    const QByteArray boxed = "%PDF-1.4\n1 0 obj\n<< /Type /Page /TrimBox [0 0 1 1] >>\nendobj\n";
    QTest::newRow("boxes already there") << boxed + xref +
                                                "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
                                                QByteArray::number(boxed.size()) + "\n%%EOF\n";
}

// A file laid out otherwise is refused whole, never half amended; the sound
// one gets its boxes.
void TestSheetGeometry::pageBoxesOnADamagedFile()
{
    QFETCH(QByteArray, pdf);
    QVERIFY(!withPageBoxes(pdf, 35.28, QRectF(3, 3, 20, 20), QRectF(0, 0, 26, 26)));
    const QByteArray page =
        "%PDF-1.4\n1 0 obj\n<< /Type /Page /MediaBox [0 0 100 100] >>\nendobj\n";
    const QByteArray sound = page + "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n" +
                             "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
                             QByteArray::number(page.size()) + "\n%%EOF\n";
    const std::optional<QByteArray> amended =
        withPageBoxes(sound, 25.4 * 100 / 72, QRectF(0, 0, 25.4, 25.4), QRectF(0, 0, 25.4, 25.4));
    QVERIFY(amended && amended->startsWith(sound));
    QVERIFY(amended->contains("/TrimBox [0.0000 28.0000 72.0000 100.0000]"));
    QVERIFY(amended->contains("/Prev " + QByteArray::number(page.size())));
}

QTEST_GUILESS_MAIN(TestSheetGeometry)
#include "tst_sheetgeometry.moc"
