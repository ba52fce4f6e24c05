/*
 * Drives the main window's appearance commands the way a user would, then checks the card model,
 * the preview window and what the dialogs were asked. The commands covered are colours, fonts,
 * alignment, frame placement, pattern, icon and transparency. Each test starts its own
 * ProgramFixture and queues answers on fixture.dialogs before the click or trigger that opens a
 * dialog. A dialog that finds no queued answer behaves as cancelled. Modal windows such as the
 * font list options are answered through setModalRunner, and picture files are written into one
 * shared temporary folder.
 */
#include "support/TestSupport.h"

#include "core/card/TextAttributes.h"
#include "core/catalogue/MessageCatalogue.h"
#include "ui/dialogs/FontListOptionsDialog.h"
#include "ui/main/Appearance.h"
#include "ui/platform/FontDialog.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/Widgets.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include "support/TestPictures.h"

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
// Colour expected inside frame 1 on the preview while that frame is opaque; transparencyBoxes
// compares pixels against it before and after the frame turns transparent.
const QColor kFrame(0xC0, 0xCD, 0xFF);

// Left half red, right half blue: where the blue starts tells a tile from a
// stretch.
QString writeHalves(const QString &folder)
{
    // The returned path is what the tests queue as the answer to the pattern file dialog; every
    // call writes the same motif.bmp in the folder.
    return writeHalvesPattern(folder, 10, 10, QStringLiteral("motif.bmp"));
}

// An opaque green 16 x 16 icon.
QString writeIcon(const QString &folder, const QString &fileName)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(kGreen);
    const QString name = QDir(folder).filePath(fileName);
    // The format is forced to ICO whatever the extension, so C.ICO and a.ico hold the same kind of
    // content in iconKindFromTheContent.
    QImageWriter writer(name, "ico");
    writer.write(image);
    return name;
}

// Null until the card's window is built; fontsReachTheCardBeforeItsWindowIsBuilt relies on that to
// check the window does not exist yet.
CardPreviewWindow *preview()
{
    return appWindows().preview;
}

RichEdit *frameEditor(int frame)
{
    return preview()->frameEditor(frame);
}

// Choosing the index and then pressing Return on the combo's key target is how these tests commit
// an alignment or placement entry.
void pressEnter(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    QTest::keyClick(keyTarget(combo), Qt::Key_Return);
}

// Default colour is black; headerFont tests pass kRed to check how the colour is stored in the
// card.
FontChoice fontChoice(int size, bool bold = false, const QColor &colour = Qt::black)
{
    QFont font(QStringLiteral("Liberation Sans"), size);
    font.setBold(bold);
    return FontChoice{font, colour};
}

// Keeps only the messages whose text matches exactly, so a notice can be counted among other
// messages.
QList<ScriptedDialogs::Call> messagesWith(const ScriptedDialogs &dialogs, const QString &text)
{
    QList<ScriptedDialogs::Call> out;
    for (const auto &call : dialogs.messages())
        if (call.text == text)
            out << call;
    return out;
}

} // namespace

// The appearance commands of the main window, driven as a user would, with
// the dialogs answered by a script.
class TestAppearance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void colourButtons_data();
    void colourButtons();
    void bodyFontTooWideKeepsTheFont();
    void headerFontOnTheFirstLineOnly();
    void cancelledFontStillDeselectsAndRedrawsTransparentFrames();
    void fontsReachTheCardBeforeItsWindowIsBuilt();
    void missingPresetFont();
    void screenFontNoticeOnce();
    void limitSizeOffersEightToTen();
    void fontListOptionsWindow();
    void fontDialogAnswersWithItsEntries();
    void textAlignment_data();
    void textAlignment();
    void frameTwoPlacement_data();
    void frameTwoPlacement();
    void patternModeCycle();
    void fillStyle();
    void transparencyBoxes();
    void patternAndIconThroughTheMenusSurviveSaveAndLoad();
    void missingPictureAsksAgain();
    void thumbnailsFollowTheIconAndPattern();
    void iconKindFromTheContent_data();
    void iconKindFromTheContent();
    void applyAttributesGivesTheFontItApplied();

private:
    // One folder for the whole test object, shared by every test function and data row, so files
    // written by one test may still be there in the next.
    QTemporaryDir dir;
};

void TestAppearance::init()
{
    QVERIFY(dir.isValid());
}

// A frame of -1 stands for the card's own background; when confirm is false no colour is queued,
// so the colour dialog cancels.
void TestAppearance::colourButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("card") << "cardColourButton" << -1 << true;
    QTest::newRow("frame 1") << "frame1ColourButton" << 0 << true;
    QTest::newRow("frame 2") << "frame2ColourButton" << 1 << true;
    QTest::newRow("card cancelled") << "cardColourButton" << -1 << false;
    QTest::newRow("frame 2 cancelled") << "frame2ColourButton" << 1 << false;
}

void TestAppearance::colourButtons()
{
    QFETCH(QString, button);
    QFETCH(int, frame);
    QFETCH(bool, confirm);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardModel &card = cardModel();
    // Captured before the click so that a cancelled dialog can be checked to leave the colour as
    // it was.
    const Colour before = frame < 0 ? card.backgroundColor : card.frames[frame].backgroundColor;
    if (confirm)
        fixture.dialogs->answers << QVariant::fromValue(QColor(0x12, 0x34, 0x56));
    w->findChild<QPushButton *>(button)->click();

    const auto &calls = fixture.dialogs->calls;
    QCOMPARE(calls.last().dialog, QStringLiteral("chooseColor"));
    // The current colour is offered first.
    QCOMPARE(calls.last().text, toQColor(before).name());
    // Colour keeps red in the low byte: 0x12, 0x34, 0x56 as red, green, blue becomes 0x563412.
    const Colour expected = confirm ? 0x563412 : before;
    if (frame < 0) {
        QCOMPARE(card.backgroundColor, expected);
        // The chosen colour is only recorded on confirmation; a cancelled dialog leaves it at 0.
        QCOMPARE(card.chosenBackgroundColor, confirm ? expected : Colour(0));
    } else {
        QCOMPARE(card.frames[frame].backgroundColor, expected);
        QCOMPARE(card.frames[frame].chosenColor, confirm ? expected : Colour(0));
        QCOMPARE(frameEditor(frame)->backgroundColour(), toQColor(expected));
    }
    // Twenty custom colours are expected in the colour dialog whatever the row.
    const QList<QColor> custom = colorDialogCustomColours();
    QCOMPARE(custom.size(), 20);
    QCOMPARE(custom[1], QColor(0x80, 0, 0)); // 000080 is red 0x80
    QCOMPARE(custom[17], QColor(0xA6, 0xCA, 0xF0));
}

void TestAppearance::bodyFontTooWideKeepsTheFont()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    frameEditor(0)->setPlainText(QStringLiteral("Jean-Christophe Dupont\nIng."));
    fixture.dialogs->answers << QVariant::fromValue(fontChoice(20));
    control<QPushButton>(w, "frame1BodyFontButton")->click();

    QVERIFY(!control<QLabel>(w, "frame1Notice")->isHidden());
    const QString text = control<QLabel>(w, "frame1Notice")->text();
    QVERIFY2(text.startsWith(QStringLiteral("Texte trop large (")), qPrintable(text));
    // The notice reads "Texte trop large (W)/(74)" followed by CRLF and "Information 140", where W
    // is the measured width.
    QVERIFY2(text.endsWith(QStringLiteral(")/(74)\r\nInformation 140")), qPrintable(text));
    // Takes the text between the first '(' and the next ')': "Texte trop large (95)/(74)…" gives
    // 95, which must exceed 74.
    const int width = text.section(QLatin1Char('('), 1, 1).section(QLatin1Char(')'), 0, 0).toInt();
    QVERIFY(width > 74);
    QVERIFY(control<QLabel>(w, "frame2Notice")->isHidden());

    // Applied anyway, to every line, and recorded.
    const QTextDocument &document = *frameEditor(0)->document();
    QCOMPARE(lineFont(document, 0).size, 20);
    QCOMPARE(lineFont(document, 1).size, 20);
    QCOMPARE(cardModel().frames[0].bodyFont.size, 20);
    QCOMPARE(cardModel().frames[0].bodyFont.name, QStringLiteral("Liberation Sans"));
    // Applying the font leaves no selection behind in the editor.
    QCOMPARE(frameEditor(0)->selectionLength(), 0);

    // A font that fits takes the notice away.
    fixture.dialogs->answers << QVariant::fromValue(fontChoice(6));
    frameEditor(0)->setPlainText(QStringLiteral("Jo\nAl"));
    control<QPushButton>(w, "frame1BodyFontButton")->click();
    QVERIFY(control<QLabel>(w, "frame1Notice")->isHidden());
}

void TestAppearance::headerFontOnTheFirstLineOnly()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    frameEditor(1)->setPlainText(QStringLiteral("Anne Roy\nBob Roy\nCarl"));
    fixture.dialogs->answers << QVariant::fromValue(fontChoice(9, true, kRed));
    control<QPushButton>(w, "frame2HeaderFontButton")->click();

    const QTextDocument &document = *frameEditor(1)->document();
    const FrameFont first = lineFont(document, 0);
    QCOMPARE(first.size, 9);
    QVERIFY(first.has(FontStyle::Bold));
    // kRed comes back as 0x0000FF because of the red-in-low-byte storage.
    QCOMPARE(first.color, Colour(0x0000FF));
    for (int line : {1, 2}) {
        QVERIFY(!lineFont(document, line).has(FontStyle::Bold));
        QVERIFY(lineFont(document, line).color != Colour(0x0000FF));
    }
    QCOMPARE(cardModel().frames[1].headerFont, first);
    // Setting the header font leaves the body font unset.
    QVERIFY(cardModel().frames[1].bodyFont.name.isEmpty());
    QVERIFY(control<QLabel>(w, "frame2Notice")->isHidden());

    // Too wide is judged on the first line alone.
    frameEditor(1)->setPlainText(QStringLiteral("A\n") + QString(60, QLatin1Char('W')));
    fixture.dialogs->answers << QVariant::fromValue(fontChoice(10));
    control<QPushButton>(w, "frame2HeaderFontButton")->click();
    QVERIFY(control<QLabel>(w, "frame2Notice")->isHidden());
}

void TestAppearance::cancelledFontStillDeselectsAndRedrawsTransparentFrames()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // A pattern must be set before the transparency boxes are enabled.
    fixture.dialogs->answers << writeHalves(dir.path());
    control<QAction>(w, "patternAction")->trigger();
    QVERIFY(control<QCheckBox>(w, "frame1TransparentBox")->isEnabled());
    frameEditor(0)->setPlainText(QStringLiteral("Marie"));
    control<QCheckBox>(w, "frame1TransparentBox")->click();
    QVERIFY(cardModel().frames[0].transparent);
    // The composite image is kept to prove it is redrawn after the cancelled font dialog.
    const QImage before = preview()->resources.composite;
    QVERIFY(!before.isNull());

    // Text changed behind the hidden editor shows once the frame is drawn
    // again.
    frameEditor(0)->setPlainText(QStringLiteral("WWWWWWWW\nWWWWWWWW\nWWWWWWWW"));
    frameEditor(0)->selectAllText();
    // Even cancelled, the command clears the selection and redraws the composite, while the editor
    // stays hidden and no body font is recorded.
    control<QPushButton>(w, "frame1BodyFontButton")->click(); // cancelled: nothing scripted
    QCOMPARE(frameEditor(0)->selectionLength(), 0);
    QVERIFY(preview()->resources.composite != before);
    QVERIFY(frameEditor(0)->isHidden());
    QVERIFY(cardModel().frames[0].bodyFont.name.isEmpty());
}

void TestAppearance::fontsReachTheCardBeforeItsWindowIsBuilt()
{
    // The fixture is not started; prepareMainWindow builds the main window here instead.
    ProgramFixture fixture;
    // The empty card's window is built after the main window's first paint,
    // which a hidden window never has.
    prepareMainWindow(QString(), StartWork::AfterFirstPaint);
    MainWindow *w = appWindows().mainWindow;
    QVERIFY(w && !appWindows().preview);
    // With no card window there is no editor, so the text goes straight into the model's document
    // for frame 2.
    QTextDocument &text = cardModel().frameText(1);
    QTextCursor(&text).insertText(QStringLiteral("Anne Roy\nIngénieure"));

    // Header first, then body: the body font must not overwrite the header line already set.
    fixture.dialogs->answers << QVariant::fromValue(fontChoice(9, true, kRed));
    control<QPushButton>(w, "frame2HeaderFontButton")->click();
    fixture.dialogs->answers << QVariant::fromValue(fontChoice(12));
    control<QPushButton>(w, "frame2BodyFontButton")->click();

    // The body over the whole text, the header line keeping its own.
    const FrameFont header = lineFont(text, 0);
    QCOMPARE(header.size, 9);
    QVERIFY(header.has(FontStyle::Bold));
    QCOMPARE(header.color, Colour(0x0000FF));
    QCOMPARE(lineFont(text, 1).size, 12);
    QVERIFY(!lineFont(text, 1).has(FontStyle::Bold));
    QCOMPARE(cardModel().frames[1].headerFont, header);
    QCOMPARE(cardModel().frames[1].bodyFont.size, 12);
    QVERIFY(control<QLabel>(w, "frame2Notice")->isHidden());
}

void TestAppearance::missingPresetFont()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    FrameFont missing;
    missing.name = QStringLiteral("Police Introuvable Xyz");
    missing.size = 14;
    // Bold and italic together; the dialog request must carry both styles even though the family
    // is missing.
    missing.style = unsigned(FontStyle::Bold) | unsigned(FontStyle::Italic);
    // Stored as 0x0000FF, which the request turns back into kRed.
    missing.color = 0x0000FF;
    cardModel().frames[0].headerFont = missing;
    control<QPushButton>(w, "frame1HeaderFontButton")->click();

    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    // The message is the catalogue text followed by "name ; size ; " for the missing font.
    QCOMPARE(shown[0].text, lookupMessage("fr", Msg::SettingsFontMissing) +
                                QStringLiteral("Police Introuvable Xyz ; 14 ; "));
    // The dialog still opens, with the colour and the style kept.
    QCOMPARE(fixture.dialogs->fontRequests.size(), 1);
    const FontRequest &request = fixture.dialogs->fontRequests[0];
    // The request names another family, not the missing one.
    QVERIFY(request.font.family() != missing.name);
    QVERIFY(request.font.italic());
    QCOMPARE(request.color, kRed);
    // The dialog shows that style and the stored size on the font standing
    // in for the missing one.
    QCOMPARE(request.font.pointSize(), 14);
    // A FontDialog built from the recorded request shows what the user would have seen.
    FontDialog dialog(request);
    QVERIFY(dialog.choice().font.bold());
    QVERIFY(dialog.choice().font.italic());
    QCOMPARE(dialog.choice().font.pointSize(), 14);

    // A plain missing font stands as the regular face, not the lightest or
    // a condensed one.
    missing.style = 0;
    cardModel().frames[0].headerFont = missing;
    control<QPushButton>(w, "frame1HeaderFontButton")->click();
    const FontDialog plain(fixture.dialogs->fontRequests.last());
    const QFont shownFont = plain.choice().font;
    QCOMPARE(shownFont.weight(), QFont::Normal);
    QVERIFY2(shownFont.stretch() == QFont::AnyStretch || shownFont.stretch() == QFont::Unstretched,
             qPrintable(QString::number(shownFont.stretch())));
    QCOMPARE(shownFont.pointSize(), 14);
    QVERIFY(!shownFont.italic());

    // An installed font is preset as it is, without a message.
    FrameFont present = missing;
    present.name = QStringLiteral("Liberation Serif");
    cardModel().frames[0].headerFont = present;
    control<QPushButton>(w, "frame1HeaderFontButton")->click();
    // Still the two messages from the missing-font clicks above; the installed font adds none.
    QCOMPARE(fixture.dialogs->messages().size(), 2);
    QCOMPARE(fixture.dialogs->fontRequests.last().font.family(), present.name);
    QCOMPARE(fixture.dialogs->fontRequests.last().font.pointSize(), 14);
}

void TestAppearance::screenFontNoticeOnce()
{
    // A fixture built from an empty list shows the screen fonts notice, once across two different
    // font buttons, while both dialogs still open.
    ProgramFixture fixture(QStringList{});
    MainWindow *w = fixture.start();
    control<QPushButton>(w, "frame1BodyFontButton")->click();
    control<QPushButton>(w, "frame2HeaderFontButton")->click();
    const auto notices = messagesWith(*fixture.dialogs, lookupMessage("fr", Msg::ScreenFontsOnly));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(fixture.dialogs->fontRequests.size(), 2);

    // The default fixture never shows that notice.
    ProgramFixture withPrinter;
    MainWindow *other = withPrinter.start();
    control<QPushButton>(other, "frame1BodyFontButton")->click();
    QVERIFY(
        messagesWith(*withPrinter.dialogs, lookupMessage("fr", Msg::ScreenFontsOnly)).isEmpty());
}

void TestAppearance::limitSizeOffersEightToTen()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    control<QPushButton>(w, "frame1BodyFontButton")->click();
    FontRequest request = fixture.dialogs->fontRequests.last();
    // Without options the request has no upper size limit, carries Effects, and size 20 is among
    // those offered.
    QCOMPARE(request.maxSize, 0);
    QVERIFY(request.options.testFlag(FontListOption::Effects));
    QVERIFY(fontDialogSizes(QStringLiteral("Liberation Sans"), request).contains(20));

    // The runner answers the next modal dialog, the font list options opened below, by ticking the
    // size limit and pressing OK.
    setModalRunner([](QDialog &window) {
        auto *form = qobject_cast<FontListOptionsDialog *>(&window);
        form->limitSizeBox->click();
        form->okButton->click();
        return int(ModalOk);
    });
    control<QAction>(w, "fontOptionsAction")->trigger();
    control<QPushButton>(w, "frame1BodyFontButton")->click();
    request = fixture.dialogs->fontRequests.last();
    QCOMPARE(request.minSize, 8);
    QCOMPARE(request.maxSize, 10);
    QVERIFY(request.options.testFlag(FontListOption::LimitSize));
    // With the limit on, Liberation Sans offers exactly 8, 9 and 10.
    QCOMPARE(fontDialogSizes(QStringLiteral("Liberation Sans"), request), QList<int>({8, 9, 10}));

    FontDialog dialog(request);
    dialog.familyEdit->setText(QStringLiteral("Liberation Sans"));
    QStringList offered;
    for (int i = 0; i < dialog.sizeList->count(); ++i)
        offered << dialog.sizeList->item(i)->text();
    QCOMPARE(offered, QStringList({"8", "9", "10"}));
    // A size typed outside 8 to 10 disables OK; a size inside enables it again.
    dialog.sizeEdit->setText(QStringLiteral("12"));
    QVERIFY(!dialog.okButton->isEnabled());
    dialog.sizeEdit->setText(QStringLiteral("9"));
    QVERIFY(dialog.okButton->isEnabled());
}

void TestAppearance::fontListOptionsWindow()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Starts from Ansi alone so the runner can see it ticked and untick it.
    appearanceState().fontListOptions = FontListOption::Ansi;
    QStringList seen;
    bool ansiShown = false;
    setModalRunner([&](QDialog &window) {
        auto *form = qobject_cast<FontListOptionsDialog *>(&window);
        seen << form->windowTitle();
        ansiShown = form->ansiBox->isChecked();
        // Clicks toggle the boxes: Ansi goes off, True Type goes on, leaving True Type as the only
        // option.
        form->ansiBox->click();     // off
        form->trueTypeBox->click(); // on
        form->okButton->click();
        return int(ModalOk);
    });
    control<QAction>(w, "fontOptionsAction")->trigger();
    QCOMPARE(seen, QStringList{QStringLiteral("Options de sélection de fontes")});
    QVERIFY(ansiShown);
    QCOMPARE(appearanceState().fontListOptions, FontListOptions(FontListOption::TrueType));

    // The family list follows the options: scalable fonts only for "True Type".
    const QStringList scalable = fontDialogFamilies(FontListOption::TrueType);
    QVERIFY(scalable.contains(QStringLiteral("Liberation Sans")));
    // Every family listed under True Type must be smoothly scalable.
    for (const QString &family : scalable)
        QVERIFY(QFontDatabase::isSmoothlyScalable(family));
}

void TestAppearance::fontDialogAnswersWithItsEntries()
{
    // The dialog is built directly from a request, without starting the program.
    FontRequest request;
    request.font = QFont(QStringLiteral("Liberation Serif"), 12);
    request.font.setUnderline(true);
    request.color = QColor(0x80, 0, 0);
    request.options = FontListOption::Effects | FontListOption::ForceExists;
    FontDialog dialog(request);
    QCOMPARE(dialog.familyEdit->text(), QStringLiteral("Liberation Serif"));
    QVERIFY(dialog.underlineBox->isChecked());
    FontChoice choice = dialog.choice();
    QCOMPARE(choice.font.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(choice.font.pointSize(), 12);
    QVERIFY(choice.font.underline());
    QCOMPARE(choice.color, request.color);
    QCOMPARE(dialog.sample->palette().color(QPalette::WindowText), request.color);

    dialog.strikeOutBox->setChecked(true);
    // Colour entries carry their QColor as item data, so findData picks blue.
    dialog.colourList->setCurrentIndex(dialog.colourList->findData(QColor(Qt::blue)));
    choice = dialog.choice();
    QVERIFY(choice.font.strikeOut());
    QCOMPARE(choice.color, QColor(Qt::blue));

    // Only a listed family may be typed under "Force Exists".
    dialog.familyEdit->setText(QStringLiteral("Pas Une Police"));
    QVERIFY(!dialog.okButton->isEnabled());
}

void TestAppearance::textAlignment_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("alignment");
    QTest::newRow("frame 1 left") << "frame1TextAlignmentEntry" << 0 << 1 << int(Qt::AlignLeft);
    QTest::newRow("frame 1 centre")
        << "frame1TextAlignmentEntry" << 0 << 2 << int(Qt::AlignHCenter);
    QTest::newRow("frame 1 right") << "frame1TextAlignmentEntry" << 0 << 3 << int(Qt::AlignRight);
    QTest::newRow("frame 2 centre")
        << "frame2TextAlignmentEntry" << 1 << 2 << int(Qt::AlignHCenter);
    QTest::newRow("frame 2 right") << "frame2TextAlignmentEntry" << 1 << 3 << int(Qt::AlignRight);
    QTest::newRow("heading changes nothing") << "frame2TextAlignmentEntry" << 1 << 0 << -1;
}

void TestAppearance::textAlignment()
{
    QFETCH(QString, combo);
    QFETCH(int, frame);
    QFETCH(int, index);
    QFETCH(int, alignment);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    RichEdit *editor = frameEditor(frame);
    editor->setPlainText(QStringLiteral("un\ndeux\ntrois"));
    // Every line, not only the first, and whatever the italic first line.
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.mergeCharFormat(italic);
    // A small selection is made before choosing; a real choice must leave no selection.
    editor->setSelection(1, 2);
    pressEnter(w->findChild<QComboBox *>(combo), index);

    if (alignment >= 0)
        QCOMPARE(editor->selectionLength(), 0);
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
        // Only the horizontal bits are compared, since the block format may also hold vertical
        // alignment.
        const Qt::Alignment shown = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (alignment < 0)
            QVERIFY(!(shown & (Qt::AlignHCenter | Qt::AlignRight)));
        else
            QCOMPARE(int(shown), alignment);
    }
}

void TestAppearance::frameTwoPlacement_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("left");
    // Card 190 wide, frame 2 179 wide at left 3.
    QTest::newRow("heading") << 0 << 3;
    // Left puts frame 2 at 0.
    QTest::newRow("left") << 1 << 0;
    // Centred: (190 − 179) / 2 = 5.5, which becomes 6.
    QTest::newRow("centred, 5.5 to the even 6") << 2 << 6;
    // Right: 190 − 179 = 11.
    QTest::newRow("right") << 3 << 11;
}

void TestAppearance::frameTwoPlacement()
{
    QFETCH(int, index);
    QFETCH(int, left);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    pressEnter(control<QComboBox>(w, "frame2PlacementEntry"), index);
    QCOMPARE(cardModel().frames[1].left, left);
    QCOMPARE(frameEditor(1)->x(), left);
    // With every frame opaque, a placement change shows no message.
    QVERIFY(fixture.dialogs->messages().isEmpty());

    // With a transparent frame the entry tells, once, that changes wait.
    cardModel().frames[0].transparent = true;
    pressEnter(control<QComboBox>(w, "frame2PlacementEntry"), index);
    pressEnter(control<QComboBox>(w, "frame2PlacementEntry"), index);
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, lookupMessage("fr", Msg::ChangesWaitForOpaqueFrames));
}

void TestAppearance::patternModeCycle()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    fixture.dialogs->answers << writeHalves(dir.path());
    control<QAction>(w, "patternAction")->trigger();
    preview()->show();

    struct Step
    {
        Qt::CheckState state;
        PatternMode mode;
        const char *caption;
        QColor at7; // tiled: blue at x 7; stretched: red
    };
    // Each click moves the tri-state box one step: Tile, Stretch, TileWhenSmall, then back to
    // Tile. TileWhenSmall shows blue at x 7 like Tile, so this small picture is tiled in that
    // mode.
    const Step steps[] = {
        {Qt::Checked, PatternMode::Tile, "brush", kBlue},
        {Qt::PartiallyChecked, PatternMode::Stretch, "stretch", kRed},
        {Qt::Unchecked, PatternMode::TileWhenSmall, "dim", kBlue},
        {Qt::Checked, PatternMode::Tile, "brush", kBlue},
    };
    // Before any click the mode caption is "dim".
    QCOMPARE(control<QLabel>(w, "patternModeLabel")->text(), QStringLiteral("dim"));
    for (const Step &step : steps) {
        control<QCheckBox>(w, "patternModeBox")->click();
        QCOMPARE(control<QCheckBox>(w, "patternModeBox")->checkState(), step.state);
        QCOMPARE(cardModel().patternMode, step.mode);
        QCOMPARE(control<QLabel>(w, "patternModeLabel")->text(), QLatin1String(step.caption));
        QVERIFY(near(shot(preview()).pixelColor(7, 5), step.at7));
    }
}

void TestAppearance::fillStyle()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // The box toggles between Flood and Fill, with the caption following.
    control<QCheckBox>(w, "fillStyleBox")->click();
    QCOMPARE(cardModel().fillStyle, FillStyle::Flood);
    QCOMPARE(control<QLabel>(w, "fillStyleLabel")->text(), QStringLiteral("flood"));
    control<QCheckBox>(w, "fillStyleBox")->click();
    QCOMPARE(cardModel().fillStyle, FillStyle::Fill);
    QCOMPARE(control<QLabel>(w, "fillStyleLabel")->text(), QStringLiteral("fill"));
}

void TestAppearance::transparencyBoxes()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Disabled until the card has a pattern.
    QVERIFY(!control<QCheckBox>(w, "frame1TransparentBox")->isEnabled());
    fixture.dialogs->answers << writeHalves(dir.path());
    control<QAction>(w, "patternAction")->trigger();
    QVERIFY(control<QCheckBox>(w, "frame1TransparentBox")->isEnabled() &&
            control<QCheckBox>(w, "frame2TransparentBox")->isEnabled());
    preview()->show();
    const QRect frame1 = cardModel().frames[0].rect();
    // A point 3 pixels inside the bottom-right corner of frame 1, well within the frame's
    // background.
    const QPoint inside = frame1.bottomRight() - QPoint(3, 3);
    QVERIFY(near(shot(preview()).pixelColor(inside), kFrame));

    control<QCheckBox>(w, "frame1TransparentBox")->click();
    QVERIFY(cardModel().frames[0].transparent);
    // Code 1 for frame 1 alone; frame 2 adds 2, giving 3 with both, and 0 when neither is
    // transparent.
    QCOMPARE(cardModel().transparencyCode(), 1);
    QVERIFY(frameEditor(0)->isHidden());
    // The stretched pattern shows where the frame's background was.
    const QColor seen = shot(preview()).pixelColor(inside);
    QVERIFY(near(seen, kRed) || near(seen, kBlue));

    control<QCheckBox>(w, "frame2TransparentBox")->click();
    QCOMPARE(cardModel().transparencyCode(), 3);
    control<QCheckBox>(w, "frame1TransparentBox")->click();
    QVERIFY(!cardModel().frames[0].transparent);
    QVERIFY(!frameEditor(0)->isHidden());
    QVERIFY(frameEditor(1)->isHidden());
    // The composite stays while any frame is transparent and is cleared once none is.
    QVERIFY(!preview()->resources.composite.isNull());
    control<QCheckBox>(w, "frame2TransparentBox")->click();
    QCOMPARE(cardModel().transparencyCode(), 0);
    QVERIFY(!frameEditor(1)->isHidden());
    QVERIFY(preview()->resources.composite.isNull());
    QVERIFY(near(shot(preview()).pixelColor(inside), kFrame));
}

void TestAppearance::patternAndIconThroughTheMenusSurviveSaveAndLoad()
{
    const QString pattern = writeHalves(dir.path());
    const QString icon = writeIcon(dir.path(), QStringLiteral("logo.ico"));
    const QString file = dir.filePath(QStringLiteral("carte.vk1"));
    // The 16 × 16 icon is expected at 8, 24 on the preview, so its centre is 16, 32.
    const QPoint iconMiddle(8 + 8, 24 + 8);
    {
        ProgramFixture fixture;
        MainWindow *w = fixture.start();
        preview()->show();
        fixture.dialogs->answers << pattern;
        control<QAction>(w, "patternAction")->trigger();
        QVERIFY(near(shot(preview()).pixelColor(2, 2), kRed));
        QVERIFY(near(shot(preview()).pixelColor(7, 2), kBlue));
        // Choosing the pattern stores its folder, with a trailing slash, as the images working
        // directory.
        QCOMPARE(readSetting(WorkingDirectory::Images), dir.path() + QLatin1Char('/'));
        QVERIFY(cardModel().hasContent);

        fixture.dialogs->answers << icon;
        control<QAction>(w, "iconAction")->trigger();
        // Both dialogs open on every kind of picture the card takes.
        QCOMPARE(fixture.dialogs->fileRequests.size(), 2);
        // The filter holds name|pattern pairs and filterIndex counts from 1, so element 2 × (index
        // − 1) is the selected name. With index 1 that is element 0, which must be "images".
        for (const FileDialogRequest &request : std::as_const(fixture.dialogs->fileRequests))
            QCOMPARE(request.filter.split(u'|').value(2 * (request.filterIndex - 1)),
                     QStringLiteral("images"));
        // The icon dialog opens in the folder the pattern came from.
        QCOMPARE(fixture.dialogs->calls.last().text, dir.path() + QLatin1Char('/'));
        QCOMPARE(preview()->resources.iconType, QStringLiteral("ico"));
        QVERIFY(near(shot(preview()).pixelColor(iconMiddle), kGreen));

        fixture.dialogs->answers << file;
        control<QAction>(w, "saveCardAction")->trigger();
        QVERIFY(QFileInfo::exists(file));
    }
    // The first fixture is gone; a new one starts with the default background at 2, 2 until the
    // saved card is loaded.
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    preview()->show();
    QVERIFY(near(shot(preview()).pixelColor(2, 2), QColor(0xCD, 0xC0, 0xF0)));
    fixture.dialogs->answers << file;
    control<QAction>(w, "loadCardAction")->trigger();
    // Compared through canonical paths so that differences in how the path is written do not
    // matter.
    QCOMPARE(QFileInfo(cardModel().patternFile).canonicalFilePath(),
             QFileInfo(pattern).canonicalFilePath());
    QCOMPARE(QFileInfo(cardModel().iconFile).canonicalFilePath(),
             QFileInfo(icon).canonicalFilePath());
    QVERIFY(near(shot(preview()).pixelColor(7, 2), kBlue));
    QVERIFY(near(shot(preview()).pixelColor(iconMiddle), kGreen));
}

void TestAppearance::missingPictureAsksAgain()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Neither file exists. Each action asks again, finds nothing queued and cancels, which gives
    // four picture dialogs and leaves the card without content.
    fixture.dialogs->answers << dir.filePath(QStringLiteral("absent.bmp"));
    control<QAction>(w, "patternAction")->trigger();
    fixture.dialogs->answers << dir.filePath(QStringLiteral("absent.ico"));
    control<QAction>(w, "iconAction")->trigger();
    int asked = 0;
    for (const auto &call : fixture.dialogs->calls)
        asked += call.dialog == QLatin1String("openPicture");
    QCOMPARE(asked, 4); // each asked again, then cancelled
    QVERIFY(cardModel().patternFile.isEmpty());
    QVERIFY(cardModel().iconFile.isEmpty());
    QVERIFY(!cardModel().hasContent);
}

void TestAppearance::thumbnailsFollowTheIconAndPattern()
{
    const QString pattern = writeHalves(dir.path());
    const QString green = writeIcon(dir.path(), QStringLiteral("vert.ico"));
    QImage blueIcon(16, 16, QImage::Format_ARGB32);
    blueIcon.fill(kBlue);
    const QString blue = dir.filePath(QStringLiteral("bleu.png"));
    QVERIFY(blueIcon.save(blue, "PNG"));
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    preview()->show();
    // Reads the middle pixel of a thumbnail label, or an invalid colour when the label has no
    // pixmap.
    auto thumbnail = [w](const char *name) {
        const QPixmap shown = control<QLabel>(w, name)->pixmap();
        return shown.isNull() ? QColor() : shown.toImage().pixelColor(8, 8);
    };
    fixture.dialogs->answers << green;
    control<QAction>(w, "iconAction")->trigger();
    QVERIFY(near(thumbnail("iconPreview"), kGreen));
    // The icon's background thumbnail stays empty until a pattern is chosen.
    QVERIFY(!thumbnail("iconBackgroundPreview").isValid());

    fixture.dialogs->answers << pattern;
    control<QAction>(w, "patternAction")->trigger();
    QVERIFY(thumbnail("iconBackgroundPreview").isValid());

    // Another kind of picture, drawn over the pattern, replaces the first.
    fixture.dialogs->answers << blue;
    control<QAction>(w, "iconAction")->trigger();
    // The PNG icon replaces the ICO one in the thumbnail.
    QVERIFY2(near(thumbnail("iconPreview"), kBlue), qPrintable(thumbnail("iconPreview").name()));
}

void TestAppearance::iconKindFromTheContent_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("kind");
    QTest::newRow("icon") << ""
                          << "a.ico"
                          << "ico";
    QTest::newRow("bitmap") << ""
                            << "b.bmp"
                            << "bmp";
    // An icon named in capitals, as the earlier version's cards name it.
    QTest::newRow("capital ICO after a bitmap") << "b.bmp"
                                                << "C.ICO"
                                                << "ico";
    QTest::newRow("capital ICO after an icon") << "a.ico"
                                               << "C.ICO"
                                               << "ico";
    // A file that holds no picture keeps the kind before.
    QTest::newRow("text after a bitmap") << "b.bmp"
                                         << "d.txt"
                                         << "bmp";
    QTest::newRow("icon after a bitmap") << "b.bmp"
                                         << "a.ico"
                                         << "ico";
}

void TestAppearance::iconKindFromTheContent()
{
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    QFETCH(QString, kind);
    // Every data row writes all four files into the shared folder, so any row's before and chosen
    // names exist.
    writeIcon(dir.path(), QStringLiteral("a.ico"));
    writeIcon(dir.path(), QStringLiteral("C.ICO"));
    QImage bitmap(16, 16, QImage::Format_RGB32);
    bitmap.fill(kBlue);
    bitmap.save(dir.filePath(QStringLiteral("b.bmp")), "BMP");
    QFile text(dir.filePath(QStringLiteral("d.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture\n");
    text.close();

    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // An empty before means only one icon is chosen.
    if (!before.isEmpty()) {
        fixture.dialogs->answers << dir.filePath(before);
        control<QAction>(w, "iconAction")->trigger();
    }
    fixture.dialogs->answers << dir.filePath(chosen);
    control<QAction>(w, "iconAction")->trigger();
    QCOMPARE(cardModel().iconFile, dir.filePath(chosen));
    // The kind follows the file's content: C.ICO is written as ICO data, so it reports ico
    // whatever its capitals.
    QCOMPARE(preview()->resources.iconType, kind);
    // The images folder is the pattern's business.
    QCOMPARE(readSetting(WorkingDirectory::Images), defaultWorkingFolder());
}

void TestAppearance::applyAttributesGivesTheFontItApplied()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("abc\ndef"));
    // In "abc\ndef" positions 1 to 5 cover "bc", the line break and "d". The second line's first
    // character is inside and the first line's "a" is outside.
    QTextCursor selection(&document);
    selection.setPosition(1);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    FrameFont wanted;
    wanted.name = QStringLiteral("Liberation Mono");
    wanted.size = 11;
    wanted.style = unsigned(FontStyle::Bold) | unsigned(FontStyle::Underline);
    wanted.color = 0x00FF00;
    FrameFont result;
    // Applies the attributes to the selection and fills result with the font it applied.
    applyAttributes(attributesOf(wanted), selection, result);
    QCOMPARE(result, wanted);
    QCOMPARE(lineFont(document, 1), wanted);
    QVERIFY(lineFont(document, 0) != wanted); // its first character is outside

    // Reading a selection's font through the same routine.
    QTextCursor reader(&document);
    // Selecting position 4 to 5 covers "d". charFormat then gives that character's format, which
    // applyAttributes reads back into a FrameFont.
    reader.setPosition(4);
    reader.setPosition(5, QTextCursor::KeepAnchor);
    FrameFont read;
    applyAttributes(reader.charFormat(), reader, read);
    QCOMPARE(read, wanted);
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
