/*
 * Tests the sheet-printing code without drawing anything. resolveLayout turns a layout, a card
 * size and printer metrics into a SheetGeometry. placeCards turns that geometry into device
 * rectangles, and cropMarks and sheetBleed work only from those rectangles. withPageBoxes appends
 * page boxes to a PDF. Stored layouts and choices go through QSettings. initTestCase must run
 * first, so that every store read or written afterwards lives in the temporary directory; the two
 * storage tests clear that shared store before use.
 */
#include "core/print/PdfPageBoxes.h"
#include "core/print/SheetGeometry.h"
#include "core/print/SheetPrinting.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Where a layout puts the cards, where the crop marks go, and the page boxes
// written into a PDF, without drawing anything.
class TestSheetGeometry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void placesShareTheirEdges();
    void turnedIntoItsPlace_data();
    void turnedIntoItsPlace();
    void cropMarksNeverOverACard_data();
    void cropMarksNeverOverACard();
    void pageBoxesOnADamagedFile_data();
    void pageBoxesOnADamagedFile();
    void bleedGivenAtTheOuterEdges_data();
    void bleedGivenAtTheOuterEdges();
    void builtInLayoutsFoundInEveryLanguage_data();
    void builtInLayoutsFoundInEveryLanguage();
    void storedChoicesReadWithinBounds_data();
    void storedChoicesReadWithinBounds();
    void enteredLayoutKept();

private:
    // Kept for the whole run so the settings path set in initTestCase stays valid until the last
    // slot; by default QTemporaryDir removes the directory when the test object is destroyed.
    QTemporaryDir settings;
};

namespace {

// Equal horizontal and vertical resolution, with the scale taken against 96 dpi, so 600 dpi gives
// 6.25; every other field keeps its default.
PrinterMetrics metricsAt(int dpi)
{
    PrinterMetrics m;
    m.dpiX = m.dpiY = dpi;
    m.scaleX = m.scaleY = dpi / 96.0;
    return m;
}

// The name may be given in any form findLayout accepts, as builtInLayoutsFoundInEveryLanguage
// shows; the optional is dereferenced directly, so only built-in names are passed.
SheetLayoutDefinition builtIn(const QString &name)
{
    return *findLayout(builtInLayouts(), name);
}

} // namespace

void TestSheetGeometry::initTestCase()
{
    // The test's own store: nothing of the user's is read or written.
    QVERIFY(settings.isValid());
    // Sends user-scope native settings to the temporary directory, for both store() and the
    // functions under test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
}

// Cards without a gap share an edge, dot for dot, whatever the rounding; a
// place off the paper is left out.
void TestSheetGeometry::placesShareTheirEdges()
{
    const SheetGeometry g = resolveLayout(builtIn(QStringLiteral("A4 2×5 85×55 mm centré")),
                                          QSizeF(85, 55), metricsAt(600), 8, 96);
    const QList<CardPlace> places = placeCards(g, metricsAt(600));
    // Two columns by five rows.
    QCOMPARE(places.size(), qsizetype(10));
    // Places come row by row, two a row, so i + 2 is the card directly below; QRect::bottom() is
    // one dot short of the edge, hence top + height.
    for (int i = 0; i + 2 < places.size(); ++i) {
        const QRect a = places[i].rect;
        const QRect below = places[i + 2].rect;
        QCOMPARE(a.top() + a.height(), below.top());
    }
    QCOMPARE(places[0].rect.left() + places[0].rect.width(), places[1].rect.left());
    SheetGeometry tooWide = g;
    tooWide.columns = 3;
    // A third column needs 3 × 85 = 255 mm, more than A4's 210 mm, so its places are dropped and
    // the count stays 10.
    QCOMPARE(placeCards(tooWide, metricsAt(600)).size(), qsizetype(10));
}

void TestSheetGeometry::turnedIntoItsPlace_data()
{
    QTest::addColumn<QSizeF>("card");
    QTest::addColumn<bool>("turned");
    // The built-in place is 88.9 × 50.8 mm, which is wide, so only the upright card has to turn.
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
    // The place's size in millimetres, 3.5 × 25.4 and 2 × 25.4, whichever way the card lies.
    QCOMPARE(g.cardMm, QSizeF(88.9, 50.8));
}

void TestSheetGeometry::cropMarksNeverOverACard_data()
{
    QTest::addColumn<QString>("layout");
    // Passed to cropMarks as it stands; it is raised to 4 in the row named for a 3 mm bleed.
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
    // A4 at 300 dpi: 210 / 25.4 × 300 ≈ 2480 dots by 297 / 25.4 × 300 ≈ 3508, all of it printable.
    m.physicalWidth = m.printableWidth = 2480;
    m.physicalHeight = m.printableHeight = 3508;
    const SheetGeometry g = resolveLayout(builtIn(layout), QSizeF(85, 55), m, 8, 96);
    QList<QRect> cards;
    for (const CardPlace &place : placeCards(g, m))
        cards.append(place.rect);
    if (layout.startsWith(QLatin1String("disposition"))) {
        // The design's places, 5 mm in and 0.6 mm apart.
        cards.clear();
        // Three rows of two: 59 dots ≈ 5 mm, 1004 × 650 dots ≈ 85 × 55 mm, and pitches of 1011 and
        // 656 dots leave 7 and 6 dots between the cards.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                cards.append(QRect(59 + column * 1011, 59 + row * 656, 1004, 650));
    }
    QVERIFY(!cards.isEmpty());
    const QList<QLine> marks = cropMarks(cards, m, clearance);
    QVERIFY(!marks.isEmpty());
    for (const QLine &mark : marks) {
        // normalized() keeps a mark drawn right to left or bottom to top from giving an invalid
        // rectangle, which would intersect nothing; a straight mark becomes a rectangle one dot
        // thick.
        const QRect span = QRect(mark.p1(), mark.p2()).normalized();
        for (const QRect &card : cards)
            QVERIFY2(!span.intersects(card), qPrintable(QStringLiteral("%1,%2-%3,%4")
                                                            .arg(mark.x1())
                                                            .arg(mark.y1())
                                                            .arg(mark.x2())
                                                            .arg(mark.y2())));
    }
    for (const QRect &card : cards) {
        // The right edge is taken as left + width, the first column past the card, where the cut
        // falls; the mark must be vertical and lie exactly on it.
        for (int x : {card.left(), card.left() + card.width()})
            QVERIFY(std::any_of(marks.begin(), marks.end(),
                                [&](const QLine &l) { return l.x1() == x && l.x2() == x; }));
        // The same for the top and bottom edges, with horizontal marks.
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
    // The entry's offset 9 is the length of "%PDF-1.4\n", where object 1 starts.
    const QByteArray xref = "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n";
    QTest::newRow("empty") << QByteArray();
    // No trailer and no startxref.
    QTest::newRow("no startxref") << page + xref;
    QTest::newRow("startxref beyond the end")
        << page + xref + "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n99999\n%%EOF\n";
    // The subsection announces 9 entries but writes only one line.
    QTest::newRow("more entries than written")
        << page +
               "xref\n0 9\n0000000009 00000 n \ntrailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
               QByteArray::number(page.size()) + "\n%%EOF\n";
    QTest::newRow("no root") << page + xref + "trailer\n<< /Size 2 >>\nstartxref\n" +
                                    QByteArray::number(page.size()) + "\n%%EOF\n";
    const QByteArray boxed = "%PDF-1.4\n1 0 obj\n<< /Type /Page /TrimBox [0 0 1 1] >>\nendobj\n";
    // The page already carries a TrimBox.
    QTest::newRow("boxes already there") << boxed + xref +
                                                "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
                                                QByteArray::number(boxed.size()) + "\n%%EOF\n";
}

// A file laid out otherwise is refused whole, never half amended; the sound
// one gets its boxes.
void TestSheetGeometry::pageBoxesOnADamagedFile()
{
    QFETCH(QByteArray, pdf);
    // Every row must give no result at all.
    QVERIFY(!withPageBoxes(pdf, 35.28, QRectF(0, 0, 26, 26), QRectF(3, 3, 20, 20),
                           QRectF(0, 0, 26, 26)));
    const QByteArray page =
        "%PDF-1.4\n1 0 obj\n<< /Type /Page /MediaBox [0 0 100 100] >>\nendobj\n";
    const QByteArray sound = page + "xref\n0 2\n0000000000 65535 f \n0000000009 00000 n \n" +
                             "trailer\n<< /Size 2 /Root 1 0 R >>\nstartxref\n" +
                             QByteArray::number(page.size()) + "\n%%EOF\n";
    // A page of 100 points whose own size is a fraction short of it: it
    // takes its exact size, its top where it was.
    const std::optional<QByteArray> amended =
        withPageBoxes(sound, 25.4 * 100 / 72, QRectF(0, 0, 25.5, 35.1), QRectF(0, 0, 25.4, 25.4),
                      QRectF(0, 0, 25.4, 25.4));
    // The amendment is appended, so the original bytes must stay an exact prefix.
    QVERIFY(amended && amended->startsWith(sound));
    const QByteArray update = amended->mid(sound.size());
    QVERIFY(update.contains("/TrimBox [0.0000 28.0000 72.0000 100.0000]"));
    QVERIFY2(update.contains("/MediaBox [0.0000 0.5039 72.2835 100.0000]"), update.constData());
    // The page is rewritten once in the update.
    QCOMPARE(update.count("/MediaBox"), 1);
    // The new trailer chains back to the old xref, which starts at page.size().
    QVERIFY(amended->contains("/Prev " + QByteArray::number(page.size())));
}

void TestSheetGeometry::bleedGivenAtTheOuterEdges_data()
{
    QTest::addColumn<double>("gapMm");
    // French messages use a decimal comma, English ones a dot.
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("english");
    const QString start =
        QStringLiteral("Fond perdu : les 3 mm sont donnés aux bords extérieurs de "
                       "la feuille ; entre les cartes, trop proches, il n'en "
                       "reste que %1 mm.");
    const QString english = QStringLiteral("Bleed: the 3 mm are given at the sheet's outer edges; "
                                           "between the cards, which lie too close, only %1 mm are "
                                           "left.");
    // With no gap, nothing is left between the cards and the message says 0.
    QTest::newRow("cards touching")
        << 0.0 << start.arg(QLatin1String("0")) << english.arg(QLatin1String("0"));
    // 47 dots at 600 dpi, half of them on each side.
    QTest::newRow("2 mm apart") << 2.0 << start.arg(QLatin1String("0,97"))
                                << english.arg(QLatin1String("0.97"));
    // 7 mm is about 165 dots, 82 a side, above the 71 asked, so no notice is given.
    QTest::newRow("7 mm apart: room for it all") << 7.0 << QString() << QString();
}

// A card gets the whole bleed towards the paper's edge and no further than
// half the gap towards another card, and the user is told what could not
// be given between them, in the program's language.
void TestSheetGeometry::bleedGivenAtTheOuterEdges()
{
    QFETCH(double, gapMm);
    QFETCH(QString, french);
    QFETCH(QString, english);
    SheetLayoutDefinition layout;
    layout.kind = LayoutKind::Fixed;
    layout.columns = layout.rows = 2;
    layout.cardMm = QSizeF(85, 55);
    layout.firstMm = QPointF(15, 15);
    // Pitch is card plus gap, so the cards lie gapMm apart.
    layout.pitchMm = QSizeF(85 + gapMm, 55 + gapMm);
    const PrinterMetrics m = metricsAt(600);
    const QList<CardPlace> places = placeCards(resolveLayout(layout, QSizeF(85, 55), m, 8, 96), m);
    QCOMPARE(places.size(), qsizetype(4));
    const SheetBleed bleed = sheetBleed(places, m, 3.0);
    // 3 / 25.4 × 600 ≈ 70.9, rounded to 71.
    const int asked = 71; // 3 mm at 600 dpi
    // Gaps are measured on the placed rectangles, since rounding to dots can make them differ from
    // gapMm.
    const int gapX = places[1].rect.left() - places[0].rect.left() - places[0].rect.width();
    const int gapY = places[2].rect.top() - places[0].rect.top() - places[0].rect.height();
    // Integer halving floors: a 47-dot gap gives 23 dots a side.
    const int inX = qMin(asked, gapX / 2);
    const int inY = qMin(asked, gapY / 2);
    // Row by row: top-left, top-right, bottom-left, bottom-right.
    QCOMPARE(bleed.cards,
             (QList<QMargins>{QMargins(asked, asked, inX, inY), QMargins(inX, asked, asked, inY),
                              QMargins(asked, inY, inX, asked), QMargins(inX, inY, asked, asked)}));
    // A notice is expected only when some inner side got less than was asked.
    const std::optional<Problem> said = bleedCutBetweenCards(bleed, m, 3.0, QStringLiteral("fr"));
    QCOMPARE(said.has_value(), !french.isEmpty());
    if (said) {
        QCOMPARE(said->severity, Severity::Notice);
        // value(0) gives an empty box on an empty list, so the comparison fails instead of reading
        // out of range.
        QCOMPARE(problemBoxes(*said, QStringLiteral("fr")).value(0).text, french);
        QCOMPARE(problemBoxes(*bleedCutBetweenCards(bleed, m, 3.0, QStringLiteral("en")),
                              QStringLiteral("en"))
                     .value(0)
                     .text,
                 english);
    }
    // One card a page has no neighbour: it is given the whole of it.
    const SheetBleed alone = sheetBleed(places.mid(0, 1), m, 3.0);
    QCOMPARE(alone.cards, QList<QMargins>{QMargins(asked, asked, asked, asked)});
    // A lone card gives up nothing, so there is nothing to tell.
    QVERIFY(!bleedCutBetweenCards(alone, m, 3.0, QStringLiteral("fr")));
}

void TestSheetGeometry::builtInLayoutsFoundInEveryLanguage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("French") << "A4 centré"
                            << "a4-centred";
    QTest::newRow("English") << "A4 centred"
                             << "a4-centred";
    // Matching ignores case.
    QTest::newRow("German, in capitals") << "A4 ZENTRIERT"
                                         << "a4-centred";
    QTest::newRow("the key") << "a4-centred"
                             << "a4-centred";
    // The name's × and the key's x both resolve to the same layout.
    QTest::newRow("a sheet named by its measures") << "A4 2×5 85×55 mm centred"
                                                   << "a4-2x5-85x55-centred";
    QTest::newRow("English design") << "original layout"
                                    << "design";
    QTest::newRow("German card a page") << "eine Karte pro Seite"
                                        << "card-per-page";
    QTest::newRow("measures alone") << "Letter 2x5 3.5x2 in"
                                    << "letter-2x5-3.5x2-in";
}

// A built-in layout is found by its key and by its name in any of the
// program's languages, shows its name in each, and none of those names is
// the user's to take.
void TestSheetGeometry::builtInLayoutsFoundInEveryLanguage()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    const std::optional<SheetLayoutDefinition> found = findLayout(builtInLayouts(), name);
    QVERIFY(found);
    QCOMPARE(found->key, key);
    // The French name stays the one the batch tool lists.
    QCOMPARE(found->name, layoutName(*found, QStringLiteral("fr")));
    if (key == QLatin1String("a4-centred")) {
        QCOMPARE(layoutName(*found, QStringLiteral("en")), QStringLiteral("A4 centred"));
        QCOMPARE(layoutName(*found, QStringLiteral("de")), QStringLiteral("A4 zentriert"));
    }
    // Run for every row, so each language, each casing and the key itself must be refused as the
    // name of a user's layout.
    SheetLayoutDefinition mine;
    mine.name = name;
    mine.kind = LayoutKind::Centred;
    QVERIFY(!storeLayout(mine));
}

namespace {

// Returned as a prvalue, which C++17 elision allows although QSettings cannot be copied; with the
// path set in initTestCase, it opens the temporary store.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelvorin"),
                     QStringLiteral("Vokira"));
}

} // namespace

void TestSheetGeometry::storedChoicesReadWithinBounds_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<double>("bleed");
    QTest::newRow("as the dialog stored them")
        << QStringList{"layout", "a4-2x5-85x55-centred", "start", "4", "bleed", "2.5"}
        << "a4-2x5-85x55-centred" << 4 << 2.5;
    // 5000000000 does not fit in an int, and 1e300 is far beyond any bleed; both are held to the
    // upper bounds.
    QTest::newRow("numbers beyond any sheet")
        << QStringList{"layout", "a4-centred", "start", "5000000000", "bleed", "1e300"}
        << "a4-centred" << kMaxStartAt << kMaxBleedMm;
    // Values below range go to the lowest allowed, start 1 and bleed 0, and a missing layout gives
    // "design".
    QTest::newRow("numbers below")
        << QStringList{"start", "-3", "bleed", "-2"} << "design" << 1 << 0.0;
    QTest::newRow("not numbers") << QStringList{"start", "trois", "bleed", "nan"} << "design" << 1
                                 << 0.0;
    // Names stored in place of keys are resolved back to keys.
    QTest::newRow("a name in French, as a store may hold it")
        << QStringList{"layout", "A4 2x5 85x54 mm centré"} << "a4-2x5-85x54-centred" << 1 << 0.0;
    QTest::newRow("a name in English")
        << QStringList{"layout", "one card a page"} << "card-per-page" << 1 << 0.0;
    // A name matching nothing falls back to "design".
    QTest::newRow("a layout no longer there")
        << QStringList{"layout", "Ma feuille"} << "design" << 1 << 0.0;
}

// What the settings hold is held to what the dialog takes: a store edited
// by hand, or by an older version, gives a sheet the program can print.
void TestSheetGeometry::storedChoicesReadWithinBounds()
{
    QFETCH(QStringList, values);
    QFETCH(QString, key);
    QFETCH(int, start);
    QFETCH(double, bleed);
    {
        // Scoped so that QSettings is destroyed, writing out its values, before storedSheetChoices
        // reads them.
        QSettings s = store();
        s.clear();
        // Values come in key, value pairs; a trailing odd item is skipped.
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            s.setValue(QStringLiteral("SheetChoices/") + values[i], values[i + 1]);
    }
    const SheetChoices choices = storedSheetChoices();
    QCOMPARE(choices.layout.key, key);
    QCOMPARE(choices.startAt, start);
    QCOMPARE(choices.bleedMm, bleed);
    // Neither mark is stored in any row, so these are the values read when they are absent.
    QVERIFY(choices.programMark);
    QVERIFY(!choices.cropMarks);
}

// A layout entered in the dialog and never saved by name comes back whole;
// one saved by that name since comes back as saved.
void TestSheetGeometry::enteredLayoutKept()
{
    // Starts from an empty store, whatever the earlier rows left in it.
    store().clear();
    SheetChoices chosen;
    chosen.layout = SheetLayoutDefinition();
    chosen.layout.name = QStringLiteral("disposition personnelle");
    chosen.layout.kind = LayoutKind::Fixed;
    chosen.layout.columns = 2;
    chosen.layout.rows = 4;
    chosen.layout.cardMm = QSizeF(85, 55);
    chosen.layout.firstMm = QPointF(15, 13.5);
    chosen.layout.pitchMm = QSizeF(95, 65);
    chosen.cropMarks = true;
    chosen.programMark = false;
    // Reports whether the choices were written.
    QVERIFY(storeSheetChoices(chosen));
    const SheetChoices read = storedSheetChoices();
    QCOMPARE(read.layout.name, chosen.layout.name);
    QCOMPARE(read.layout.kind, LayoutKind::Fixed);
    QCOMPARE(read.layout.pitchMm, QSizeF(95, 65));
    QCOMPARE(read.layout.firstMm, QPointF(15, 13.5));
    QVERIFY(read.cropMarks);
    QVERIFY(!read.programMark);

    // Same name, different pitch: the choices now read the saved layout rather than what was
    // entered.
    SheetLayoutDefinition saved = chosen.layout;
    saved.pitchMm = QSizeF(90, 60);
    QVERIFY(storeLayout(saved));
    QCOMPARE(storedSheetChoices().layout.pitchMm, QSizeF(90, 60));
    // Nothing remains in the store for later runs.
    store().clear();
}

// Runs the tests with a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestSheetGeometry)
#include "tst_sheetgeometry.moc"
