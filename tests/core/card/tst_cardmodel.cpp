/*
 * Checks the card model's defaults at a given screen resolution, the layout ratios it derives from
 * them, the conversion between stored colour integers and QColor, the change notices its setters
 * send to their observer, the transparency code, half-to-even rounding and the texts of the
 * enumerations. Each slot builds its own CardModel. Each data-driven test pairs a _data slot that
 * fills the rows with a slot of the same name that fetches and checks them.
 */
#include "core/base/Rounding.h"
#include "core/card/CardModel.h"

#include <QtTest>

namespace {

// Records each notice in the order received, so one QCOMPARE can check the whole sequence of
// setter calls.
struct Recorder : CardObserver
{
    QList<QPair<CardChange, int>> changes;
    void cardChanged(CardChange what, int frame) override { changes.append({what, frame}); }
};

} // namespace

class TestCardModel : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void defaultsAtAnotherResolution();
    void layoutRatios();
    void colours_data();
    void colours();
    void settersTellTheObserver();
    void transparencyCode_data();
    void transparencyCode();
    void roundingSendsHalvesToEven_data();
    void roundingSendsHalvesToEven();
    void textsOfTheEnumerations();
};

void TestCardModel::defaults()
{
    CardModel card;
    card.setDefaults(96);
    QCOMPARE(card.width, 190);
    QCOMPARE(card.height, 300);
    QCOMPARE(card.backgroundColor, Colour(0xF0C0CD));
    // Frame 0 is the small upper box and frame 1 the large lower one, both given in the card's 190
    // by 300 units.
    QCOMPARE(card.frames[0].rect(), QRect(63, 41, 74, 65));
    QCOMPARE(card.frames[1].rect(), QRect(3, 145, 179, 140));
    for (const CardFrame &frame : card.frames) {
        QCOMPARE(frame.backgroundColor, Colour(0xFFCDC0));
        QCOMPARE(frame.baseColor, Colour(0xFFCDC0));
        QCOMPARE(frame.chosenColor, Colour(0));
        QVERIFY(frame.headerFont.name.isEmpty());
        QVERIFY(frame.bodyFont.name.isEmpty());
        QVERIFY(!frame.transparent);
    }
    // The icon starts at 8, 24 with a 32 by 32 size.
    QCOMPARE(card.icon, (CardIcon{8, 24, 32, 32}));
    QCOMPARE(card.orientation, Orientation::Unset);
    QVERIFY(!card.isLandscape());
    QCOMPARE(card.patternMode, PatternMode::TileWhenSmall);
    QCOMPARE(card.fillStyle, FillStyle::Fill);
    QVERIFY(card.patternFile.isEmpty());
    QVERIFY(card.iconFile.isEmpty());
    QCOMPARE(card.gap, qint16(0));
    QCOMPARE(card.initialWidth, 190);
    QCOMPARE(card.initialHeight, 300);
    QCOMPARE(card.previewTop, 45);
    // 0.05 x 190 = 9.5 goes to the even 10.
    QCOMPARE(card.defaultPreviewPosition(), QPoint(10, 45));
    QVERIFY(!card.hasContent);
    QVERIFY(card.parameterFile.isEmpty());
}

void TestCardModel::defaultsAtAnotherResolution()
{
    CardModel card;
    card.setDefaults(120);
    QCOMPARE(card.screenResolution, 120);
    // The card size stays 190 by 300 at 120 too, so the resolution is only stored and does not
    // scale these units.
    QCOMPARE(QSize(card.width, card.height), QSize(190, 300));
}

void TestCardModel::layoutRatios()
{
    CardModel card;
    card.setDefaults(96);
    // Horizontal values are divided by the card width 190 and vertical ones by the height 300:
    // frame 0's width, height and top, frame 1's width, height and top, then the icon's left and
    // top; frame 0's left of 63 is not among them.
    const std::array<double, 8> expected{74 / 190.0,  65 / 300.0,  41 / 300.0, 179 / 190.0,
                                         140 / 300.0, 145 / 300.0, 8 / 190.0,  24 / 300.0};
    QCOMPARE(card.layoutRatios, expected);
}

void TestCardModel::colours_data()
{
    QTest::addColumn<uint>("stored");
    QTest::addColumn<QColor>("colour");
    // The stored integer keeps red in the low byte and blue in the third, so 0xF0C0CD reads back
    // as red 0xCD, green 0xC0, blue 0xF0.
    QTest::newRow("red in the low byte") << 0x0000FFu << QColor(255, 0, 0);
    QTest::newRow("card") << 0xF0C0CDu << QColor(0xCD, 0xC0, 0xF0);
    QTest::newRow("frame") << 0xFFCDC0u << QColor(0xC0, 0xCD, 0xFF);
    QTest::newRow("black") << 0u << QColor(0, 0, 0);
}

void TestCardModel::colours()
{
    QFETCH(uint, stored);
    QFETCH(QColor, colour);
    // Both directions are checked, so each row must round-trip exactly.
    QCOMPARE(toQColor(stored), colour);
    QCOMPARE(fromQColor(colour), Colour(stored));
}

void TestCardModel::settersTellTheObserver()
{
    CardModel card;
    Recorder recorder;
    card.observer = &recorder;

    // Card-wide changes are reported with frame -1 and frame changes with the frame's index, as
    // the expected list below shows.
    card.setCardSize(200, 320);
    card.setFrameGeometry(1, QRect(4, 5, 60, 70));
    card.setIconGeometry({1, 2, 3, 4});
    card.setBackgroundColor(0x123456);
    card.setFrameColor(0, 0x00FF00);
    card.setFrameAlignment(1, AlignCentre);
    card.setOrientation(Orientation::Horizontal);
    // Transparency is reported as an Appearance change on the frame, not as a notice of its own.
    card.setFrameTransparent(0, true);

    const QList<QPair<CardChange, int>> expected{
        {CardChange::CardGeometry, -1}, {CardChange::FrameGeometry, 1},
        {CardChange::IconGeometry, -1}, {CardChange::CardColour, -1},
        {CardChange::FrameColour, 0},   {CardChange::FrameAlignment, 1},
        {CardChange::Orientation, -1},  {CardChange::Appearance, 0},
    };
    QCOMPARE(recorder.changes, expected);
    QCOMPARE(QSize(card.width, card.height), QSize(200, 320));
    QCOMPARE(card.frames[1].rect(), QRect(4, 5, 60, 70));
    // The colour setters remember that a colour was chosen: the card file
    // prefers a chosen colour.
    QCOMPARE(card.chosenBackgroundColor, Colour(0x123456));
    QCOMPARE(card.frames[0].chosenColor, Colour(0x00FF00));
    // Frame 1's chosen colour stays 0 because only frame 0's colour was set.
    QCOMPARE(card.frames[1].chosenColor, Colour(0));
    // Horizontal makes the card landscape, while the default Unset does not.
    QVERIFY(card.isLandscape());

    // The defaults keep the observer, so the preview follows a reset too.
    recorder.changes.clear();
    card.setDefaults(96);
    QCOMPARE(card.observer, &recorder);
    // Only membership is checked, since a reset may send more than one notice.
    QVERIFY(recorder.changes.contains(qMakePair(CardChange::CardGeometry, -1)));
}

void TestCardModel::transparencyCode_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("code");
    // Frame 0 gives 1 and frame 1 gives 2, so both transparent add up to 3.
    QTest::newRow("none") << false << false << 0;
    QTest::newRow("frame 1") << true << false << 1;
    QTest::newRow("frame 2") << false << true << 2;
    QTest::newRow("both") << true << true << 3;
}

void TestCardModel::transparencyCode()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(int, code);
    // No setDefaults call: the code depends only on the two transparency setters.
    CardModel card;
    card.setFrameTransparent(0, first);
    card.setFrameTransparent(1, second);
    QCOMPARE(card.transparencyCode(), code);
}

void TestCardModel::roundingSendsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // An exact half goes to the nearest even integer: 10.5 gives 10, 237.5 gives 238 and -2.5
    // gives -2, while 2.4 rounds normally to 2.
    QTest::newRow("9.5") << 9.5 << 10;
    QTest::newRow("10.5") << 10.5 << 10;
    QTest::newRow("44.5") << 44.5 << 44;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("237.5") << 237.5 << 238;
    QTest::newRow("2.4") << 2.4 << 2;
}

void TestCardModel::roundingSendsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(roundEven(value), expected);
}

void TestCardModel::textsOfTheEnumerations()
{
    // Unset maps to an empty text, and an unknown text such as "paysage" maps back to Unset.
    QCOMPARE(orientationText(Orientation::Unset), QString());
    QCOMPARE(orientationText(Orientation::Vertical), QStringLiteral("vertical"));
    QCOMPARE(orientationFromText(QStringLiteral("horizontal")), Orientation::Horizontal);
    QCOMPARE(orientationFromText(QStringLiteral("paysage")), Orientation::Unset);
    // Pattern modes use short codes in text, while fill styles use whole words.
    QCOMPARE(patternModeText(PatternMode::TileWhenSmall), QStringLiteral("dim"));
    QCOMPARE(patternModeText(PatternMode::Tile), QStringLiteral("mot"));
    QCOMPARE(patternModeText(PatternMode::Stretch), QStringLiteral("str"));
    QCOMPARE(fillStyleText(FillStyle::Fill), QStringLiteral("fill"));
    QCOMPARE(fillStyleText(FillStyle::Flood), QStringLiteral("flood"));
}

QTEST_GUILESS_MAIN(TestCardModel)
#include "tst_cardmodel.moc"
