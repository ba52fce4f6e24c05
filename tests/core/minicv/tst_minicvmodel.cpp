/*
 * Checks the mini CV model's defaults and the free helpers around it: element captions by
 * language, tab signatures and their consistency across lines, tab diagrams, photo fitting and
 * colour names. Each helper is driven by a `_data` slot whose rows QFETCH hands to one call, so a
 * new case is one more newRow with the same columns.
 */
#include "core/minicv/MiniCvModel.h"

#include <QtTest>

class TestMiniCvModel : public QObject
{
    Q_OBJECT

private slots:
    void newMiniCv();
    void captionsFollowTheLanguage();
    void tabSignature_data();
    void tabSignature();
    void tabsInconsistent_data();
    void tabsInconsistent();
    void tabDiagramLine_data();
    void tabDiagramLine();
    void photoPlacement_data();
    void photoPlacement();
    void colourText_data();
    void colourText();
};

void TestMiniCvModel::newMiniCv()
{
    const MiniCvModel model;
    QCOMPARE(model.elementControls.value(ElementZone2), QStringLiteral("redit2,label12"));
    QCOMPARE(model.smallFont.size, qint16(8));
    // A new model leaves the fourth row top at 0.
    QCOMPARE(model.baseRow, (std::array<qint16, 4>{50, 72, 91, 0}));
    QVERIFY(model.printSignature);
    QVERIFY(!model.editorReady);
}

void TestMiniCvModel::captionsFollowTheLanguage()
{
    const QStringList german = optionalElementCaptions(QStringLiteral("de"));
    // There is one caption per element, so an element constant such as ElementContactOption
    // indexes the list directly.
    QCOMPARE(german.size(), kMiniCvElements);
    QCOMPARE(german.first(), QStringLiteral("Foto"));
    QCOMPARE(german.last(), QStringLiteral("Staatsangehoerigkeit"));
    QCOMPARE(optionalElementCaptions(QStringLiteral("fr")).value(ElementContactOption),
             QStringLiteral("option cadre 2"));
}

void TestMiniCvModel::tabSignature_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("signature");
    // Row names spell each line as text (X) and tabs (T). A leading tab gives 1 and a tab between
    // two texts gives 2, so where a tab sits changes the value, not only how many tabs there are.
    QTest::newRow("no tab") << "Anglais courant" << 0;
    QTest::newRow("X T X") << "Anglais\tcourant" << 2;
    QTest::newRow("T X") << "\tcourant" << 1;
    QTest::newRow("X T T X") << "a\t\tb" << 5;
    QTest::newRow("X T X T X") << "ACME\t2019\tchef" << 6;
    QTest::newRow("empty") << "" << 0;
}

void TestMiniCvModel::tabSignature()
{
    QFETCH(QString, line);
    QFETCH(int, signature);
    QCOMPARE(::tabSignature(line), signature);
}

void TestMiniCvModel::tabsInconsistent_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("inconsistent");
    // Lines without a tab are not compared, so "plain" here, and a single tabbed line among
    // untabbed ones, still count as consistent; "a\tb" and "cc\tdd" match despite their different
    // text.
    QTest::newRow("same pattern") << QStringList{"a\tb", "cc\tdd", "plain"} << false;
    QTest::newRow("different") << QStringList{"a\tb", "\tb"} << true;
    QTest::newRow("one tabbed line") << QStringList{"a", "b\tc", "d"} << false;
    // Eleven identical tabbed lines; the twelfth differs and is ignored, but moving the difference
    // to index 10 makes it count.
    QStringList late(11, QStringLiteral("a\tb"));
    late << QStringLiteral("\t\tb"); // the twelfth line is not looked at
    QTest::newRow("beyond eleven lines") << late << false;
    late[10] = QStringLiteral("\t\tb");
    QTest::newRow("eleventh line") << late << true;
}

void TestMiniCvModel::tabsInconsistent()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, inconsistent);
    QCOMPARE(::tabsInconsistent(lines), inconsistent);
}

void TestMiniCvModel::tabDiagramLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    // A tab marker ends in 8 when another tab or the line's end follows it, and has no 8 when text
    // follows it.
    QTest::newRow("text after a tab") << "a\tb"
                                      << "a[1######]b";
    QTest::newRow("two tabs") << "\t\tx"
                              << "[1######8][1######]x";
    QTest::newRow("tab at the end") << "a\t"
                                    << "a[1######8]";
    // Text without a tab comes back as one plain piece, with its angle brackets untouched.
    QTest::newRow("no tab") << "<b>"
                            << "<b>";
}

void TestMiniCvModel::tabDiagramLine()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QString out;
    for (const TabDiagramPiece &piece : ::tabDiagramLine(line))
        out += piece.marker ? QLatin1Char('[') + piece.text + QLatin1Char(']') : piece.text;
    QCOMPARE(out, shown);
}

void TestMiniCvModel::photoPlacement_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("placed");
    // 100 x 260 into 110 x 130: the height limits the scale, halving the picture to 50 x 130,
    // which is centred at (110 - 50) / 2 = 30.
    QTest::newRow("taller") << QSize(100, 260) << QRect(30, 0, 50, 130);
    // (130 - 65) / 2 = 32.5 goes to the even 32.
    QTest::newRow("wider") << QSize(440, 260) << QRect(0, 32, 110, 65);
    QTest::newRow("same aspect") << QSize(220, 260) << QRect(0, 0, 110, 130);
    // A small picture is scaled up to fill the box rather than drawn at its own size.
    QTest::newRow("tiny") << QSize(11, 13) << QRect(0, 0, 110, 130);
    // A zero side gives a null QRect.
    QTest::newRow("0 wide") << QSize(0, 130) << QRect();
    QTest::newRow("0 high") << QSize(110, 0) << QRect();
}

void TestMiniCvModel::photoPlacement()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, placed);
    QCOMPARE(::photoPlacement(picture, QSize(110, 130)), placed);
}

void TestMiniCvModel::colourText_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<QString>("text");
    // Two values have names; any other value is written as hex digits.
    QTest::newRow("purple") << 0x800080u << "Purple";
    QTest::newRow("cream") << 0xF0FBFFu << "Cream";
    // 0x00BBGGRR written as RRGGBB.
    QTest::newRow("other") << 0x563412u << "123456";
    QTest::newRow("opening colour") << 0xFFCDC0u << "C0CDFF";
}

void TestMiniCvModel::colourText()
{
    QFETCH(uint, colour);
    QFETCH(QString, text);
    QCOMPARE(::colourText(colour), text);
}

QTEST_MAIN(TestMiniCvModel)
#include "tst_minicvmodel.moc"
