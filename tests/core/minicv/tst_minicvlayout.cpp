#include "core/minicv/MiniCvLayout.h"

#include <QtTest>

using Tops = std::array<int, 4>;
Q_DECLARE_METATYPE(Tops)

namespace {

// "PME" and "W"/"X" spell a case: phone, mobile, e-mail shown; web site
// checked; the extra address line shown.
ContactRows rowsOf(const QString &code)
{
    ContactRows rows;
    rows.phone = code.contains(QLatin1Char('P'));
    rows.mobile = code.contains(QLatin1Char('M'));
    rows.email = code.contains(QLatin1Char('E'));
    rows.webChecked = code.contains(QLatin1Char('W'));
    rows.extraLine = code.contains(QLatin1Char('X'));
    return rows;
}

const RowGrid kGrid{52, 78, 100};

} // namespace

class TestMiniCvLayout : public QObject
{
    Q_OBJECT

private slots:
    void rowGridFollowsTheBoxHeight_data();
    void rowGridFollowsTheBoxHeight();
    void contactRowsCloseUp_data();
    void contactRowsCloseUp();
    void contactRowsPlaced_data();
    void contactRowsPlaced();
    void contactOptionNeedsTwoRowsOff();
    void zoneFrameBelowTheMobilityRow();
    void zonesStack_data();
    void zonesStack();
    void zoneKeepsOneLine();
    void columnShiftAnswer_data();
    void columnShiftAnswer();
    void columnStaysInItsFrame_data();
    void columnStaysInItsFrame();
};

void TestMiniCvLayout::rowGridFollowsTheBoxHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("row1");
    QTest::addColumn<int>("row2");
    QTest::addColumn<int>("row3");
    QTest::newRow("design boxes") << 21 << 52 << 78 << 100;
    // Low boxes: the first row keeps its distance from the address lines.
    QTest::newRow("low boxes") << 19 << 50 << 72 << 92;
    QTest::newRow("tall boxes") << 25 << 60 << 90 << 116;
}

void TestMiniCvLayout::rowGridFollowsTheBoxHeight()
{
    QFETCH(int, height);
    QFETCH(int, row1);
    QFETCH(int, row2);
    QFETCH(int, row3);
    QCOMPARE(rowGrid(height), (RowGrid{row1, row2, row3}));
}

void TestMiniCvLayout::contactRowsCloseUp_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<Tops>("tops");
    // phone, mobile, e-mail, web site; the grid 52, 78, 100.
    QTest::newRow("none") << "" << Tops{0, 0, 0, 0};
    QTest::newRow("none, web") << "W" << Tops{0, 0, 0, 52};
    QTest::newRow("none, extra line") << "X" << Tops{0, 0, 0, 52};
    QTest::newRow("all three") << "PME" << Tops{52, 78, 100, 0};
    QTest::newRow("all three, web") << "PMEW" << Tops{52, 78, 100, 0};
    QTest::newRow("phone mobile") << "PM" << Tops{52, 78, 0, 0};
    QTest::newRow("phone mobile, web") << "PMW" << Tops{78, 100, 0, 52};
    QTest::newRow("phone e-mail") << "PE" << Tops{52, 0, 78, 0};
    QTest::newRow("phone e-mail, web") << "PEW" << Tops{78, 0, 100, 52};
    QTest::newRow("mobile e-mail") << "ME" << Tops{0, 52, 78, 0};
    QTest::newRow("mobile e-mail, web") << "MEW" << Tops{0, 78, 100, 52};
    QTest::newRow("mobile e-mail, extra line") << "MEX" << Tops{0, 78, 100, 0};
    QTest::newRow("phone") << "P" << Tops{52, 0, 0, 0};
    QTest::newRow("phone, web") << "PW" << Tops{78, 0, 0, 52};
    QTest::newRow("e-mail") << "E" << Tops{0, 0, 52, 0};
    QTest::newRow("e-mail, web") << "EW" << Tops{0, 0, 78, 52};
    QTest::newRow("mobile") << "M" << Tops{0, 52, 0, 0};
    // Mobile alone puts the web site at 51, not on the first row.
    QTest::newRow("mobile, web") << "MW" << Tops{0, 78, 0, 51};
}

void TestMiniCvLayout::contactRowsCloseUp()
{
    QFETCH(QString, rows);
    QFETCH(Tops, tops);
    QCOMPARE(compactContactRows(kGrid, rowsOf(rows)), tops);
}

void TestMiniCvLayout::contactRowsPlaced_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("option");
    QTest::addColumn<Tops>("tops");
    QTest::addColumn<bool>("extraLine");
    QTest::addColumn<int>("lowest");
    // Without the option mobile and e-mail keep their slots and the frame
    // keeps its height.
    QTest::newRow("fixed, e-mail alone") << "E" << 0 << Tops{0, 0, 100, 0} << false << 100;
    QTest::newRow("fixed, phone e-mail") << "PE" << 0 << Tops{52, 0, 100, 0} << false << 100;
    QTest::newRow("fixed, phone off, web") << "MEW" << 0 << Tops{0, 78, 100, 52} << false << 100;
    QTest::newRow("compact, e-mail alone") << "E" << 1 << Tops{0, 0, 52, 0} << false << 52;
    QTest::newRow("compact, nothing") << "" << 1 << Tops{0, 0, 0, 0} << false << 35;
    // Grayed: the web-site box alone is a third address line at 51.
    QTest::newRow("grayed, e-mail") << "E" << 2 << Tops{0, 0, 78, 0} << true << 78;
    QTest::newRow("grayed, nothing") << "" << 2 << Tops{0, 0, 0, 0} << true << 51;
    QTest::newRow("grayed, web on") << "EW" << 2 << Tops{0, 0, 78, 52} << false << 78;
    // No free row: no extra line, and the checked web site gets no place
    // rather than the frame's top.
    QTest::newRow("grayed, all three") << "PME" << 2 << Tops{52, 78, 100, 0} << false << 100;
    QTest::newRow("compact, all three, web") << "PMEW" << 1 << Tops{52, 78, 100, 0} << false << 100;
}

void TestMiniCvLayout::contactRowsPlaced()
{
    QFETCH(QString, rows);
    QFETCH(int, option);
    QFETCH(Tops, tops);
    QFETCH(bool, extraLine);
    QFETCH(int, lowest);
    const auto contactOption = ContactOption(option);
    const ContactPlacement placement = placeContactRows(kGrid, rowsOf(rows), contactOption);
    QCOMPARE(placement.top, tops);
    QCOMPARE(placement.extraLine, extraLine);
    QCOMPARE(lowestContactRow(placement, kGrid, contactOption), lowest);
    // No two shown rows on one top.
    std::vector<int> shown;
    for (int top : placement.top)
        if (top > 0)
            shown.push_back(top);
    if (placement.extraLine)
        shown.push_back(kExtraLineTop);
    std::sort(shown.begin(), shown.end());
    for (size_t i = 1; i < shown.size(); ++i)
        QVERIFY2(shown[i] - shown[i - 1] >= 19, qPrintable(rows));
}

void TestMiniCvLayout::contactOptionNeedsTwoRowsOff()
{
    QVERIFY(!contactOptionAvailable(true, true, true, true));
    QVERIFY(!contactOptionAvailable(true, true, true, false));
    QVERIFY(contactOptionAvailable(true, false, true, false));
    QVERIFY(contactOptionAvailable(false, false, false, false));
}

void TestMiniCvLayout::zoneFrameBelowTheMobilityRow()
{
    QCOMPARE(zoneFrameTop(true, true), 58);
    QCOMPARE(zoneFrameTop(false, true), 58);
    QCOMPARE(zoneFrameTop(true, false), 58);
    QCOMPARE(zoneFrameTop(false, false), 8);
}

void TestMiniCvLayout::zonesStack_data()
{
    QTest::addColumn<Tops>("heights");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Tops>("tops");
    QTest::newRow("all four") << Tops{75, 55, 55, 55} << "1111" << Tops{0, 80, 140, 200};
    // A middle zone off: the zones below move up by its height and gap.
    QTest::newRow("zone 2 off") << Tops{75, 55, 55, 55} << "1011" << Tops{0, 80, 80, 140};
    QTest::newRow("zone 1 off") << Tops{75, 55, 55, 55} << "0111" << Tops{0, 5, 65, 125};
    QTest::newRow("tall zone 3") << Tops{75, 55, 200, 55} << "1111" << Tops{0, 80, 140, 345};
    QTest::newRow("only zone 4") << Tops{75, 55, 55, 55} << "0001" << Tops{0, 5, 5, 5};
}

void TestMiniCvLayout::zonesStack()
{
    QFETCH(Tops, heights);
    QFETCH(QString, shown);
    QFETCH(Tops, tops);
    std::array<bool, 4> flags{};
    for (int i = 0; i < 4; ++i)
        flags[i] = shown[i] == QLatin1Char('1');
    QCOMPARE(stackZones(heights, flags), tops);
}

void TestMiniCvLayout::zoneKeepsOneLine()
{
    // An emptied zone keeps one line's height, so it can still be clicked.
    QCOMPARE(zoneEditorHeight(0, 23), 23);
    QCOMPARE(zoneEditorHeight(10, 23), 23);
    QCOMPARE(zoneEditorHeight(83, 23), 83);
}

void TestMiniCvLayout::columnShiftAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("shift"); // -999: no shift
    QTest::newRow("positive") << "12" << 12;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("spaces") << " 3 " << 3;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("word") << "abc" << -999;
    QTest::newRow("decimal") << "1.5" << -999;
    QTest::newRow("trailing text") << "5px" << -999;
    QTest::newRow("empty") << "" << -999;
    QTest::newRow("beyond int") << "99999999999" << -999;
}

void TestMiniCvLayout::columnShiftAnswer()
{
    QFETCH(QString, answer);
    QFETCH(int, shift);
    const std::optional<int> parsed = parseColumnShift(answer);
    if (shift == -999)
        QVERIFY(!parsed);
    else
        QCOMPARE(parsed, std::optional<int>(shift));
}

void TestMiniCvLayout::columnStaysInItsFrame_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("left");
    // Boxes 155 and 300 wide at the column, a pair 95 px right of it and 90
    // wide; the frame 425 wide.
    QTest::newRow("inside") << 100 << 100;
    QTest::newRow("too far left") << -40 << 0;
    QTest::newRow("too far right") << 400 << 125;
}

void TestMiniCvLayout::columnStaysInItsFrame()
{
    QFETCH(int, wanted);
    QFETCH(int, left);
    const std::array<ColumnItem, 3> items{{{0, 155}, {0, 300}, {95, 90}}};
    QCOMPARE(clampColumnLeft(wanted, items, 425), left);
    // A pair left of the column stops it from going further left than the
    // pair can follow.
    const std::array<ColumnItem, 2> pair{{{0, 30}, {-100, 52}}};
    QCOMPARE(clampColumnLeft(50, pair, 300), 100);
}

QTEST_GUILESS_MAIN(TestMiniCvLayout)
#include "tst_minicvlayout.moc"
