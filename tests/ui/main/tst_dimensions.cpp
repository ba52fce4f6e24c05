/*
 * Qt Test suite that drives the card-dimension controls of the main window the way a user would,
 * by typing into combo boxes and pressing keys, choosing list items, ticking reset boxes and
 * moving a slider. After each input it checks the resulting geometry in the shared card model from
 * cardModel(), in the preview window from appWindows() and in the notice labels. Each test builds
 * its own ProgramFixture and calls start() to get the main window. Data-driven tests pair a _data
 * slot, which declares columns and rows, with the slot of the same name, which fetches one row per
 * run.
 */
#include "support/TestSupport.h"

#include "core/base/Rounding.h"
#include "core/card/DimensionEntry.h"
#include "core/catalogue/MessageCatalogue.h"
#include "ui/platform/Application.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// What a user does: type into the field and press Enter.
void enter(QComboBox *combo, const QString &text)
{
    // Clearing first makes the typed text replace the current entry; without it keyClicks would
    // append to whatever the combo already shows.
    combo->lineEdit()->clear();
    // Keys go to whatever keyTarget returns for the combo, not to the combo itself.
    QTest::keyClicks(keyTarget(combo), text);
    QTest::keyClick(keyTarget(combo), Qt::Key_Return);
}

// setCurrentIndex alone emits currentIndexChanged but not activated, which Qt emits only on user
// interaction, so the signal is raised by hand to reach handlers connected to activated.
void choose(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Reads the rectangle from the model rather than from a widget, so tests can check the model and
// the preview editor separately. The index is zero-based: frame 0 is the one the "frame1…"
// controls edit.
QRect frameRect(int frame)
{
    return cardModel().frames[frame].rect();
}

} // namespace

// QtTest runs the private slots in declaration order, and each X_data slot supplies the rows for
// X.
class TestDimensions : public QObject
{
    Q_OBJECT

private slots:
    void readIncrement_data();
    void readIncrement();
    void frameEntries_data();
    void frameEntries();
    void validEntryHidesTheNotice();
    void enterTwiceAddsTwice();
    void otherKeysDoNothing();
    void standardFormat();
    void a4Adjustment();
    void switchToHorizontal();
    void nearlySquareOnlyExchanges();
    void cardEntriesFollowTheOrientationShown();
    void cardAndIconEntries();
    void gap();
    void resets();
    void trackBar();
    void transparencyNoticeOnce();
    void otherLanguages_data();
    void otherLanguages();
};

// Columns are the typed text, whether the text belongs to a left-edge entry, and the increment
// expected. A bare signed number is accepted for ordinary entries but yields 0 for left-edge ones.
// Letters after the number, a word with no number, or empty text also yield 0.
void TestDimensions::readIncrement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leftEdge");
    QTest::addColumn<int>("value");
    QTest::newRow("plus") << "largeur+12" << false << 12;
    QTest::newRow("blank") << "largeur 12" << false << 12;
    QTest::newRow("bare") << "12" << false << 12;
    QTest::newRow("minus") << "largeur -5" << false << -5;
    QTest::newRow("bare minus") << "-5" << false << -5;
    QTest::newRow("list entry") << "largeur + 20" << false << 20;
    QTest::newRow("word only") << "largeur" << false << 0;
    QTest::newRow("trailing letters") << "largeur 12px" << false << 0;
    QTest::newRow("german") << "Breite+12" << false << 12;
    QTest::newRow("left edge") << "bord gauche -5" << true << -5;
    QTest::newRow("left edge bare") << "-5" << true << 0;
    QTest::newRow("left edge plus") << "bord gauche + 7" << true << 7;
    QTest::newRow("empty") << "" << false << 0;
}

void TestDimensions::readIncrement()
{
    QFETCH(QString, text);
    QFETCH(bool, leftEdge);
    QFETCH(int, value);
    // The global scope qualifier is needed because this slot has the same name and would otherwise
    // hide the function under test.
    QCOMPARE(::readIncrement(text, leftEdge), value);
}

// Each row gives the entry's object name, the text typed, the zero-based frame, the rectangle
// expected afterwards and the notice expected, where empty means no notice is shown.
void TestDimensions::frameEntries_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("notice");
    // Default card 190 x 300; frame 1 at (63, 41) 74 x 65, frame 2 at
    // (3, 145) 179 x 140.
    QTest::newRow("largeur+200") << "frame1WidthEntry"
                                 << "largeur+200" << 0 << QRect(0, 41, 190, 65)
                                 << "Cadre 1 redimensionné automatiquement\r\nInformation 120";
    // Top 41 + 250 = 291 would push the 65-high frame past the 300 card, so the expected top is
    // 300 - 65 = 235.
    QTest::newRow("hauteur+250") << "frame1TopEntry"
                                 << "hauteur+250" << 0 << QRect(63, 235, 74, 65)
                                 << "Position du cadre 1 recalculée automatiquement\r\n"
                                    "Information 100";
    // Top 41 - 100 = -59 is kept as typed, and the notice reports the problem instead.
    QTest::newRow("hauteur -100") << "frame1TopEntry"
                                  << "hauteur -100" << 0 << QRect(63, -59, 74, 65)
                                  << "Problème position\r\nInformation 100";
    QTest::newRow("frame 2 too wide") << "frame2WidthEntry"
                                      << "largeur+20" << 1 << QRect(0, 145, 190, 140)
                                      << "redimension automatique\r\nInformation 120";
    // Width 74 - 10 = 64. The left edge stays at 63 and no notice is expected.
    QTest::newRow("narrower is centred") << "frame1WidthEntry"
                                         << "largeur -10" << 0 << QRect(63, 41, 64, 65) << "";
    // Height 65 + 250 = 315 is kept, and the top becomes 300 - 315 = -15, so the bottom sits at
    // the card's bottom.
    QTest::newRow("too long moves up") << "frame1HeightEntry"
                                       << "longueur+250" << 0 << QRect(63, -15, 74, 315)
                                       << "Problème dimension\r\nInformation 110";
    // Height 140 + 20 = 160 does not fit below 145, so the top moves to 300 - 160 = 140.
    QTest::newRow("frame 2 longer") << "frame2HeightEntry"
                                    << "longueur+20" << 1 << QRect(3, 140, 179, 160)
                                    << "reposition automatique\r\nInformation 120";
    // Height 200 places the top at 300 - 200 = 100. The expected notice uses "  - " as its
    // separator, unlike the other rows.
    QTest::newRow("frame 2 over frame 1")
        << "frame2HeightEntry"
        << "longueur+60" << 1 << QRect(3, 100, 179, 200) << "Problème dimension  - Information 100";
    // Left 63 + 60 = 123 would overrun the 190 card, so the frame is placed at 190 - 74 = 116.
    QTest::newRow("left beyond the right edge") << "frame1LeftEntry"
                                                << "bord gauche + 60" << 0 << QRect(116, 41, 74, 65)
                                                << "reposition automatique\r\nInformation 120";
    // Left 3 - 5 = -2 is kept, and a notice is shown.
    QTest::newRow("left below 0") << "frame2LeftEntry"
                                  << "bord gauche -5" << 1 << QRect(-2, 145, 179, 140)
                                  << "Problème dimension\r\nInformation 110";
    // A bare number in a left-edge entry reads as 0 (see the readIncrement rows), so the frame
    // stays where it was.
    QTest::newRow("left -5 alone adds nothing") << "frame2LeftEntry"
                                                << "-5" << 1 << QRect(3, 145, 179, 140) << "";
}

// Checks the same rectangle in the model and in the preview's frame editor, then checks the notice
// label's text, its visibility and its red style sheet.
void TestDimensions::frameEntries()
{
    QFETCH(QString, combo);
    QFETCH(QString, text);
    QFETCH(int, frame);
    QFETCH(QRect, rect);
    QFETCH(QString, notice);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Showing the window matters because isVisible() on a child is false while its top-level
    // window is hidden, which would make every visibility check pass or fail regardless of the
    // notice.
    w->show();
    enter(w->findChild<QComboBox *>(combo), text);
    QCOMPARE(frameRect(frame), rect);
    QCOMPARE(appWindows().preview->frameEditor(frame)->geometry(), rect);
    QLabel *label =
        frame == 0 ? control<QLabel>(w, "frame1Notice") : control<QLabel>(w, "frame2Notice");
    QCOMPARE(label->text(), notice);
    // The label is visible exactly when it has text to show.
    QCOMPARE(label->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty())
        QVERIFY(label->styleSheet().contains(QStringLiteral("red")));
    // The other frame's notice is left alone.
    QVERIFY(!(frame == 0 ? control<QLabel>(w, "frame2Notice") : control<QLabel>(w, "frame1Notice"))
                 ->isVisible());
}

// The first entry moves the top to 235 and shows a notice. The second, 235 - 10 = 225, is in
// range, so the label is hidden and its text cleared.
void TestDimensions::validEntryHidesTheNotice()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    w->show();
    enter(control<QComboBox>(w, "frame1TopEntry"), QStringLiteral("hauteur+250"));
    QVERIFY(control<QLabel>(w, "frame1Notice")->isVisible());
    enter(control<QComboBox>(w, "frame1TopEntry"), QStringLiteral("hauteur -10"));
    QCOMPARE(frameRect(0).top(), 225);
    QVERIFY(!control<QLabel>(w, "frame1Notice")->isVisible());
    QVERIFY(control<QLabel>(w, "frame1Notice")->text().isEmpty());
}

// Return with the text still in the field applies the increment again: 41 + 5 + 5 = 51. The text
// is left as typed rather than cleared.
void TestDimensions::enterTwiceAddsTwice()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    enter(control<QComboBox>(w, "frame1TopEntry"), QStringLiteral("hauteur+5"));
    QTest::keyClick(keyTarget(control<QComboBox>(w, "frame1TopEntry")), Qt::Key_Return);
    QCOMPARE(frameRect(0).top(), 51);
    QCOMPARE(control<QComboBox>(w, "frame1TopEntry")->currentText(), QStringLiteral("hauteur+5"));
}

// Only Return applies an entry. Tab leaves the field with the text unapplied, so the top stays at
// 41.
void TestDimensions::otherKeysDoNothing()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    control<QComboBox>(w, "frame1TopEntry")->lineEdit()->clear();
    QTest::keyClicks(keyTarget(control<QComboBox>(w, "frame1TopEntry")),
                     QStringLiteral("hauteur+5"));
    QTest::keyClick(keyTarget(control<QComboBox>(w, "frame1TopEntry")), Qt::Key_Tab);
    QCOMPARE(frameRect(0).top(), 41);
}

// Choosing a standard format scales the frame positions and sizes to the new card size. The icon
// keeps its size, and the A4 fit button is enabled only for some formats.
void TestDimensions::standardFormat()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    choose(control<QComboBox>(w, "standardFormatList"), 2); // "normal"
    CardModel &card = cardModel();
    QCOMPARE(QSize(card.width, card.height), QSize(207, 321));
    QCOMPARE(appWindows().preview->size(), QSize(207, 321));
    // 207 x 74/190 = 80.6 -> 81 wide, centred at (207 - 81) div 2 = 63.
    QCOMPARE(frameRect(0).width(), 81);
    QCOMPARE(frameRect(0).left(), 63);
    QCOMPARE(frameRect(0).top(), 44);    // 321 x 41/300 = 43.87
    QCOMPARE(frameRect(1).width(), 195); // 207 x 179/190 = 195.0
    QCOMPARE(card.icon.left, 9);         // 207 x 8/190 = 8.7
    QCOMPARE(card.icon.width, 32);       // the icon keeps its size
    // The A4 fit button is enabled for the "normal" format here and disabled for "grand" below.
    QVERIFY(control<QPushButton>(w, "fitA4Button")->isEnabled());

    choose(control<QComboBox>(w, "standardFormatList"), 4); // "grand"
    QCOMPARE(QSize(card.width, card.height), QSize(313, 480));
    QVERIFY(!control<QPushButton>(w, "fitA4Button")->isEnabled());
    choose(control<QComboBox>(w, "standardFormatList"), 0); // the list's title changes nothing
    QCOMPARE(QSize(card.width, card.height), QSize(313, 480));
    // A format's name typed and Enter chooses it as the list does.
    enter(control<QComboBox>(w, "standardFormatList"), QStringLiteral("normal"));
    QCOMPARE(QSize(card.width, card.height), QSize(207, 321));
}

// The A4 button sets the card to 189 x 363, or 363 x 189 when the model is horizontal, and leaves
// the frames unmoved. Orientation is set directly on the model, so no orientation entry is
// involved.
void TestDimensions::a4Adjustment()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    control<QPushButton>(w, "fitA4Button")->click();
    QCOMPARE(QSize(cardModel().width, cardModel().height), QSize(189, 363));
    QCOMPARE(frameRect(0), QRect(63, 41, 74, 65)); // no re-layout
    cardModel().orientation = Orientation::Horizontal;
    control<QPushButton>(w, "fitA4Button")->click();
    QCOMPARE(QSize(cardModel().width, cardModel().height), QSize(363, 189));
}

// Selecting "horizontal" and pressing Return exchanges the card's sides, 190 x 300 to 300 x 190,
// lays the frames and icon out again and records ratios. The first ratio is frame 1's width over
// the card width, 130 / 300.
void TestDimensions::switchToHorizontal()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    control<QComboBox>(w, "orientationEntry")->setCurrentIndex(2); // "horizontal"
    QTest::keyClick(keyTarget(control<QComboBox>(w, "orientationEntry")), Qt::Key_Return);
    CardModel &card = cardModel();
    QCOMPARE(card.orientation, Orientation::Horizontal);
    QCOMPARE(QSize(card.width, card.height), QSize(300, 190));
    QCOMPARE(frameRect(0), QRect(85, 82, 130, 32));
    QCOMPARE(frameRect(1), QRect(2, 118, 297, 70));
    QCOMPARE(card.icon, (CardIcon{16, 12, 32, 32}));
    QVERIFY(card.horizontalRatiosRecorded);
    QCOMPARE(card.horizontalRatios[0], 130.0 / 300);
    QCOMPARE(appWindows().preview->size(), QSize(300, 190));

    // Enter again exchanges the sides again.
    QTest::keyClick(keyTarget(control<QComboBox>(w, "orientationEntry")), Qt::Key_Return);
    QCOMPARE(QSize(card.width, card.height), QSize(190, 300));

    // Back to vertical from the start snapshot.
    control<QComboBox>(w, "orientationEntry")->setCurrentIndex(1);
    QTest::keyClick(keyTarget(control<QComboBox>(w, "orientationEntry")), Qt::Key_Return);
    QCOMPARE(card.orientation, Orientation::Vertical);
    QCOMPARE(QSize(card.width, card.height), QSize(300, 190));
}

// A 190 x 200 card counts as nearly square, so turning it only exchanges the sides. The frames
// stay where they were and no horizontal ratios are recorded. The last check shows that 100
// against 114 passes in either order, while 100 against 118 fails.
void TestDimensions::nearlySquareOnlyExchanges()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardModel &card = cardModel();
    card.setCardSize(190, 200);
    control<QComboBox>(w, "orientationEntry")->setCurrentIndex(2);
    QTest::keyClick(keyTarget(control<QComboBox>(w, "orientationEntry")), Qt::Key_Return);
    QCOMPARE(QSize(card.width, card.height), QSize(200, 190));
    QCOMPARE(card.orientation, Orientation::Horizontal);
    QCOMPARE(frameRect(0), QRect(63, 41, 74, 65));
    QVERIFY(!card.horizontalRatiosRecorded);
    QVERIFY(isNearlySquare(100, 114) && !isNearlySquare(100, 118) && isNearlySquare(114, 100));
}

// The card entries follow the orientation the list currently shows, even before it is applied.
// With "horizontal" shown, the width entry changes the height (300 + 10 = 310) and the height
// entry changes the width (200 - 20 = 180). The model's orientation stays Unset because Return was
// never pressed on the list.
void TestDimensions::cardEntriesFollowTheOrientationShown()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardModel &card = cardModel();
    enter(control<QComboBox>(w, "cardWidthEntry"), QStringLiteral("largeur+10"));
    QCOMPARE(QSize(card.width, card.height), QSize(200, 300));
    // Shown, not yet entered: "largeur" is already the height.
    control<QComboBox>(w, "orientationEntry")->setCurrentIndex(2);
    enter(control<QComboBox>(w, "cardWidthEntry"), QStringLiteral("largeur+10"));
    QCOMPARE(QSize(card.width, card.height), QSize(200, 310));
    enter(control<QComboBox>(w, "cardHeightEntry"), QStringLiteral("longueur -20"));
    QCOMPARE(QSize(card.width, card.height), QSize(180, 310));
    QCOMPARE(card.orientation, Orientation::Unset);
}

// Card sides are clamped to 0…10000: 300 - 400 gives 0, a huge increment gives 10000, and 10000 -
// 9700 gives 300. Icon entries add to left 8, top 24, width 32 and height 32, giving 12, 30, 40
// and 30. These values must match the preview's icon box and both icon preview labels.
void TestDimensions::cardAndIconEntries()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardModel &card = cardModel();
    // Held to what can be drawn: no side below 0 or above 10000, and an
    // increment beyond the integers does not wrap.
    enter(control<QComboBox>(w, "cardHeightEntry"), QStringLiteral("longueur -400"));
    QCOMPARE(card.height, 0);
    enter(control<QComboBox>(w, "cardHeightEntry"), QStringLiteral("longueur+99999999999"));
    QCOMPARE(card.height, 10000);
    enter(control<QComboBox>(w, "cardHeightEntry"), QStringLiteral("longueur -9700"));
    QCOMPARE(card.height, 300);
    enter(control<QComboBox>(w, "iconWidthEntry"), QStringLiteral("largeur+8"));
    enter(control<QComboBox>(w, "iconHeightEntry"), QStringLiteral("longueur -2"));
    enter(control<QComboBox>(w, "iconLeftEntry"), QStringLiteral("marge + 4"));
    enter(control<QComboBox>(w, "iconTopEntry"), QStringLiteral("hauteur+6"));
    QCOMPARE(card.icon, (CardIcon{12, 30, 40, 30}));
    QCOMPARE(appWindows().preview->iconBox->geometry(), QRect(12, 30, 40, 30));
    QCOMPARE(control<QLabel>(w, "iconPreview")->size(), QSize(40, 30));
    QCOMPARE(control<QLabel>(w, "iconBackgroundPreview")->size(), QSize(40, 30));
}

// A bare number sets the gap to 12. The word alone carries no number and leaves the gap unchanged,
// and the list item at index 3 sets 7.
void TestDimensions::gap()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    enter(control<QComboBox>(w, "gapEntry"), QStringLiteral("12"));
    QCOMPARE(cardModel().gap, qint16(12));
    control<QComboBox>(w, "gapEntry")->lineEdit()->setText(QStringLiteral("écart"));
    QTest::keyClick(keyTarget(control<QComboBox>(w, "gapEntry")), Qt::Key_Return);
    QCOMPARE(cardModel().gap, qint16(12));
    control<QComboBox>(w, "gapEntry")->setCurrentIndex(3);
    QTest::keyClick(keyTarget(control<QComboBox>(w, "gapEntry")), Qt::Key_Return);
    QCOMPARE(cardModel().gap, qint16(7));
}

// Each reset box restores one side or icon coordinate and then unchecks itself. An Unset
// orientation resets as vertical, giving a height of 300. Vertical resets to 190 x 300, and
// horizontal resets the width to 300.
void TestDimensions::resets()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardModel &card = cardModel();
    card.setCardSize(250, 400);
    // A card not loaded yet has no orientation: it resets as an upright one.
    QCOMPARE(card.orientation, Orientation::Unset);
    control<QCheckBox>(w, "cardHeightResetBox")->setChecked(true);
    QCOMPARE(QSize(card.width, card.height), QSize(250, 300));
    QVERIFY(!control<QCheckBox>(w, "cardHeightResetBox")->isChecked());
    card.setCardSize(250, 400);
    card.orientation = Orientation::Vertical;
    control<QCheckBox>(w, "cardWidthResetBox")->setChecked(true);
    control<QCheckBox>(w, "cardHeightResetBox")->setChecked(true);
    QCOMPARE(QSize(card.width, card.height), QSize(190, 300));
    card.orientation = Orientation::Horizontal;
    control<QCheckBox>(w, "cardWidthResetBox")->setChecked(true);
    QCOMPARE(card.width, 300);
    QVERIFY(!control<QCheckBox>(w, "cardWidthResetBox")->isChecked() &&
            !control<QCheckBox>(w, "cardHeightResetBox")->isChecked());

    // The icon resets go to the model's home values. Resetting the left edge leaves the top at its
    // current 24 until the top box is ticked.
    card.iconHomeLeft = 20;
    card.iconHomeTop = 30;
    control<QCheckBox>(w, "iconLeftResetBox")->setChecked(true);
    QCOMPARE(card.icon.left, 20);
    QCOMPARE(card.icon.top, 24);
    control<QCheckBox>(w, "iconTopResetBox")->setChecked(true);
    QCOMPARE(card.icon.top, 30);
}

// While the preview is hidden, the slider is forced back to 1. Once the preview is shown, its y
// becomes roundEven of that percentage of the screen height (25% of 1080 would be 270), and the
// model stores the same value as a qint16.
void TestDimensions::trackBar()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    control<QSlider>(w, "cardTopSlider")->setValue(50);
    QCOMPARE(control<QSlider>(w, "cardTopSlider")->value(), 1); // the preview is hidden
    preview->show();
    control<QSlider>(w, "cardTopSlider")->setValue(25);
    const int expected = roundEven(0.25 * preview->screen()->geometry().height());
    QCOMPARE(preview->y(), expected);
    QCOMPARE(cardModel().trackbarTop, qint16(expected));
}

// With frame 2 transparent, both the frame entry and the card entry run into the transparency
// case, yet the dialog stub records only one message. Icon entries add none.
void TestDimensions::transparencyNoticeOnce()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    cardModel().frames[1].transparent = true;
    enter(control<QComboBox>(w, "frame1TopEntry"), QStringLiteral("hauteur+1"));
    enter(control<QComboBox>(w, "cardWidthEntry"), QStringLiteral("largeur+1"));
    enter(control<QComboBox>(w, "iconWidthEntry"),
          QStringLiteral("largeur+1")); // icon entries do not warn
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Les modifications seront appliquées après avoir "
                                           "rendu les deux cadres opaques"));
}

// Each row gives the language action's object name, the word the width entry shows after
// switching, and text typed in that language.
void TestDimensions::otherLanguages_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("typed");
    QTest::newRow("English") << "englishAction"
                             << "width"
                             << "width+12";
    QTest::newRow("German") << "germanAction"
                            << "Breite"
                            << "Breite+12";
}

void TestDimensions::otherLanguages()
{
    QFETCH(QString, item);
    QFETCH(QString, width);
    QFETCH(QString, typed);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Triggering the action switches the program language, which the width entry reflects at once.
    // 74 + 12 = 86 shows the translated word is parsed.
    w->findChild<QAction *>(item)->trigger();
    QCOMPARE(control<QComboBox>(w, "frame1WidthEntry")->currentText(), width);
    enter(control<QComboBox>(w, "frame1WidthEntry"), typed);
    QCOMPARE(frameRect(0).width(), 86);
    // The notices follow the language too.
    enter(control<QComboBox>(w, "frame1TopEntry"), QStringLiteral("-100"));
    // The expected notice is built from the message catalogue for the language now current,
    // followed by the same "\r\nInformation 100" suffix used in French.
    QCOMPARE(control<QLabel>(w, "frame1Notice")->text(),
             lookupMessage(programState().currentLanguage, Msg::PositionProblem) +
                 QStringLiteral("\r\nInformation 100"));
    // The orientation list's "horizontal" in this language turns the card.
    control<QComboBox>(w, "orientationEntry")->setCurrentIndex(2);
    QTest::keyClick(keyTarget(control<QComboBox>(w, "orientationEntry")), Qt::Key_Return);
    QCOMPARE(cardModel().orientation, Orientation::Horizontal);
    // And a standard format by its translated name.
    choose(control<QComboBox>(w, "standardFormatList"), 2);
    // The card is horizontal at this point, so "normal" (207 x 321 upright) comes out with its
    // sides exchanged.
    QCOMPARE(QSize(cardModel().width, cardModel().height), QSize(321, 207));
}

// The Application object must exist before the fixture creates any widget. qExec runs the slots
// and reads the usual QtTest options from argc and argv.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestDimensions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dimensions.moc"
