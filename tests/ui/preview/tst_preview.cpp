/*
 * Qt Test cases that start the program through ProgramFixture, grab the card preview window with
 * shot() and check the colours of chosen pixels for plain cards, patterns, icons, transparent
 * frames and direct editing. Most slots build their own fixture, change the card through
 * cardModel(), then read the result back from the image, from preview->resources, from
 * previewState() and programState(), or from the dialogs the fixture recorded. Pictures are
 * written into one temporary folder held by the test object. One case also runs the batch binary
 * and compares its PNG with the preview pixel by pixel.
 */
#include "support/TestSupport.h"

#include "core/catalogue/MessageCatalogue.h"
#include "ui/main/CardFileCommands.h"
#include "ui/platform/Application.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAction>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TestPictures.h"

namespace {

// Expected pixel colours in a grabbed preview: kCard for the bare card background, kFrame for an
// opaque frame editor.
const QColor kCard(0xCD, 0xC0, 0xF0);
const QColor kFrame(0xC0, 0xCD, 0xFF);
// The two halves of the test pattern: the tests read red near its left edge (x = 10) and blue near
// its right edge (x = 170).
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

} // namespace

// The preview window as the user sees it: grabbed into an image and read
// pixel by pixel.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void plainCard();
    void patternShowsOnThePreview_data();
    void patternShowsOnThePreview();
    void missingPatternWarnsOnce();
    void drawingShowsNothingItNamesElsewhere();
    void transparentFrameShowsItsTextOverThePattern();
    void rendererDrawsWhatThePreviewShows_data();
    void rendererDrawsWhatThePreviewShows();
    void iconIsBlendedOverTheBackground();
    void iconTypeComesFromTheContent_data();
    void iconTypeComesFromTheContent();
    void mainWindowMovesBesideThePreview_data();
    void mainWindowMovesBesideThePreview();
    void directEditing();
    void directEditingRefusedOnTransparentFrames();
    void closingThePreview();

private:
    // Shared by every slot for patterns and icons; names are fixed, so a later call to halves() or
    // icon() overwrites the file an earlier slot wrote.
    QTemporaryDir dir;
    QString halves(int w, int h);
    QString icon();
};

// Writes a w x h halves pattern into dir and returns its path; the size decides between tiling and
// stretching in patternShowsOnThePreview.
QString TestPreview::halves(int w, int h)
{
    return writeHalvesPattern(dir.path(), w, h);
}

// A 32 x 32 icon: transparent, with one half-transparent red pixel block and
// one opaque green block.
QString TestPreview::icon()
{
    // ARGB32 keeps the alpha channel, so the half-transparent red block reaches the .ico file with
    // its alpha of 128.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0, 128));
    for (int y = 20; y < 24; ++y)
        for (int x = 20; x < 24; ++x)
            image.setPixelColor(x, y, QColor(0, 255, 0));
    // Always the same path, which iconTypeComesFromTheContent copies under other names.
    const QString name = dir.filePath(QStringLiteral("logo.ico"));
    QImageWriter writer(name, "ico");
    writer.write(image);
    return name;
}

void TestPreview::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the remaining slots, which all need the folder
    // to write their pictures.
    QVERIFY(dir.isValid());
}

void TestPreview::plainCard()
{
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    const QImage image = shot(preview);
    // With no pattern, the grabbed preview is 190 x 300; the points below fall on the bare card,
    // on frame 1 (y = 70) and on frame 2 (y = 200).
    QCOMPARE(image.size(), QSize(190, 300));
    QCOMPARE(image.pixelColor(1, 1), kCard);
    QCOMPARE(image.pixelColor(180, 120), kCard);
    QCOMPARE(image.pixelColor(100, 70), kFrame);  // frame 1
    QCOMPARE(image.pixelColor(100, 200), kFrame); // frame 2
    // A throwaway surface of the preview's size: only the call's return value for a card without
    // pattern is checked, not what it paints.
    QImage surface(190, 300, QImage::Format_RGB32);
    QPainter painter(&surface);
    QCOMPARE(preview->paintPatternBackground(painter), 10);
    // A plain card opens no dialog at all.
    QVERIFY(fixture.dialogs->calls.isEmpty());
}

void TestPreview::patternShowsOnThePreview_data()
{
    QTest::addColumn<QSize>("pattern");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("at60"); // the colour at x = 60, above frame 1
    QTest::addColumn<QString>("fits");
    // Tiled: a 95-wide tile repeats at x = 95, so x = 60 lies in the right (blue) half of the
    // first tile and x = 170 (75 into the second tile) is blue too.
    QTest::newRow("95x150 tiled") << QSize(95, 150) << int(PatternMode::TileWhenSmall) << kBlue
                                  << "yes";
    // One pixel wider, the pattern is no longer tiled in TileWhenSmall mode: stretched over 190, x
    // = 60 maps to about x = 30 of the pattern, in its red half.
    QTest::newRow("96x150 stretched")
        << QSize(96, 150) << int(PatternMode::TileWhenSmall) << kRed << "no";
    // Stretch mode stretches even a pattern that would tile, so x = 60 is red, yet patternFitsTile
    // still reports "yes": it follows the size, not the mode.
    QTest::newRow("str stretched") << QSize(95, 150) << int(PatternMode::Stretch) << kRed << "yes";
}

void TestPreview::patternShowsOnThePreview()
{
    QFETCH(QSize, pattern);
    QFETCH(int, mode);
    QFETCH(QColor, at60);
    QFETCH(QString, fits);
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    CardModel &card = cardModel();
    card.patternFile = halves(pattern.width(), pattern.height());
    card.patternMode = PatternMode(mode);
    const QImage image = shot(preview);
    QCOMPARE(image.pixelColor(60, 10), at60);
    QCOMPARE(image.pixelColor(10, 10), kRed);
    QCOMPARE(image.pixelColor(170, 10), kBlue);
    QCOMPARE(image.pixelColor(100, 70), kFrame); // opaque frames stay on top
    // patternFitsTile is a text flag ("yes" or "no"), compared as a string.
    QCOMPARE(preview->resources.patternFitsTile, fits);
    QVERIFY(preview->resources.patternDrawn);
}

void TestPreview::missingPatternWarnsOnce()
{
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    // This file is never written, so the pattern cannot be read.
    cardModel().patternFile = dir.filePath(QStringLiteral("motif.bmp"));
    // Three repaints, with queued events run between them, must still yield a single warning: the
    // message is not repeated on each paint.
    for (int i = 0; i < 3; ++i) {
        const QImage image = shot(preview);
        QCOMPARE(image.pixelColor(1, 1), kCard);
        QCoreApplication::processEvents();
    }
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    // The warning text joins the French prefix, the full pattern path and the suffix without added
    // spaces.
    QCOMPARE(shown[0].text, QStringLiteral("fichier :") + cardModel().patternFile +
                                QStringLiteral(" non accessible"));
    QCOMPARE(shown[0].buttons, MessageButtons(MessageButton::Ok));
    QVERIFY(!preview->resources.patternDrawn);
}

// A drawing as pattern and icon that names a private picture: the card
// window shows the drawing and nothing of the picture.
void TestPreview::drawingShowsNothingItNamesElsewhere()
{
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    // Pure kRed so that any pixel of the linked picture reaching the window would match kRed
    // exactly in the count below.
    QImage secret(20, 20, QImage::Format_RGB32);
    secret.fill(kRed);
    const QString secretFile = dir.filePath(QStringLiteral("secret.png"));
    QVERIFY(secret.save(secretFile));
    const QByteArray svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        "width='40' height='40'><rect width='40' height='40' fill='#0000ff'/><image width='40' "
        "height='40' xlink:href='" +
        secretFile.toUtf8() + "'/></svg>";
    CardModel &card = cardModel();
    card.patternFile = writeDrawing(dir.path(), QStringLiteral("naming.svg"), svg.constData());
    card.patternMode = PatternMode::Stretch;
    // Same drawing as icon, so the icon path is checked too; renderIcon loads it before the grab.
    card.iconFile = card.patternFile;
    preview->renderIcon();
    const QImage image = shot(preview);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == kRed;
    // Not one pure red pixel: the drawing's blue rectangle shows, the linked picture does not.
    QCOMPARE(red, 0);
    QCOMPARE(image.pixelColor(10, 10), kBlue);
    QVERIFY(preview->resources.patternDrawn);
}

void TestPreview::transparentFrameShowsItsTextOverThePattern()
{
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    CardModel &card = cardModel();
    // The red half of this pattern covers x = 65 and its blue half x = 135, as checked after the
    // grab.
    card.patternFile = halves(96, 150);
    RichEdit *frame = preview->frame1Editor;
    // Large bold black capitals give enough dark strokes inside the frame's box to be counted
    // below.
    frame->setPlainText(QStringLiteral("MMMM"));
    frame->selectAllText();
    TextAttributes big = frame->selectionAttributes();
    big.pointSize = 20;
    big.bold = true;
    big.color = Qt::black;
    frame->setSelectionAttributes(big);
    frame->clearSelection();

    // Both the card model and the preview are told: the model takes the frame index 0, the preview
    // call takes 1, and frame 1's editor must then be hidden.
    card.setFrameTransparent(0, true);
    preview->makeFrameTransparent(1);
    QVERIFY(!frame->isVisible());
    QCOMPARE(preview->resources.frame1Hidden, 1);

    const QImage image = shot(preview);
    // No frame background anywhere in the frame's box: the pattern shows
    // through, with the text's black strokes on it.
    int dark = 0;
    // The box of frame 1, x 63 to 136 and y 41 to 105; the point (100, 70) that shows kFrame on a
    // plain card lies inside it.
    for (int y = 41; y < 41 + 65; ++y) {
        for (int x = 63; x < 63 + 74; ++x) {
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(c != kFrame, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            if (c.lightness() < 60)
                ++dark;
        }
    }
    // More than 30 pixels darker than lightness 60 show that the text was drawn over the pattern,
    // not just dropped with the editor.
    QVERIFY(dark > 30);
    QCOMPARE(image.pixelColor(65, 100), kRed);
    QCOMPARE(image.pixelColor(135, 100), kBlue);
    // Frame 2 is still an opaque editor.
    QCOMPARE(image.pixelColor(100, 250), kFrame);
}

void TestPreview::rendererDrawsWhatThePreviewShows_data()
{
    // Value written after "transparence :" in the copied example card.
    QTest::addColumn<int>("transparency"); // as the card file codes it
    QTest::newRow("opaque frames") << 0;
    QTest::newRow("frame 1 over the pattern") << 1;
    QTest::newRow("both over the pattern") << 3;
}

// vokira-batch draws a card with the core's renderer and no window at all;
// the user judges the card by the preview. They must agree, but for the
// edges of letters, which the two paths may smooth a little differently.
void TestPreview::rendererDrawsWhatThePreviewShows()
{
    QFETCH(int, transparency);
    ProgramFixture fixture;
    fixture.start();
    // Shadows the member dir: the card and its elements go into a fresh folder, removed when the
    // slot ends.
    QTemporaryDir dir;
    const QString examples = QStringLiteral(VOKIRA_TEST_DATA "/../../examples");
    QFile example(examples + QStringLiteral("/carte-demo.vk1"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QByteArray bytes = example.readAll();
    // The example card holds value 1; if that exact text were missing, replace would change
    // nothing and every row would test value 1.
    bytes.replace("50 - transparence :1", "50 - transparence :" + QByteArray::number(transparency));
    const QString card = dir.filePath(QStringLiteral("carte.vk1"));
    QFile copy(card);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();
    // The card's pictures are copied into an element folder beside the card copy so both the
    // program and the batch tool find them.
    QDir(dir.path()).mkdir(QStringLiteral("element"));
    for (const QString &name : QDir(examples + QStringLiteral("/element")).entryList(QDir::Files))
        QVERIFY(QFile::copy(examples + QStringLiteral("/element/") + name,
                            dir.filePath(QStringLiteral("element/") + name)));

    QVERIFY(loadCardAfterChoice(session(), card));
    CardPreviewWindow *preview = appWindows().preview;
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const QImage shown = shot(preview);

    const QString png = dir.filePath(QStringLiteral("carte.png"));
    QProcess batch;
    batch.start(QStringLiteral(VOKIRA_BATCH_BINARY), {QStringLiteral("png"), card, png});
    // Waits up to 30 seconds; a batch run still going after that fails the test.
    QVERIFY(batch.waitForFinished(30000));
    QCOMPARE(batch.exitCode(), 0);
    // Converted to RGB32 so both images are read in the same pixel format.
    const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), shown.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!near(shown.pixelColor(x, y), drawn.pixelColor(x, y), 48))
                ++differing;
    // A line of text out of place moves some hundreds of pixels.
    QVERIFY2(differing < 100, qPrintable(QString::number(differing)));
}

void TestPreview::iconIsBlendedOverTheBackground()
{
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    CardModel &card = cardModel();
    card.patternFile = halves(96, 150);
    card.iconFile = icon();
    // Set by hand so that its clearing proves the apply button refreshed the card.
    previewState().refreshRequested = true;
    control<QPushButton>(appWindows().mainWindow, "applyButton")->click(); // "appliquer"
    QVERIFY(!previewState().refreshRequested);
    QCOMPARE(preview->resources.iconType, QStringLiteral("ico"));
    QCOMPARE(preview->resources.lastIconFile, card.iconFile);
    // The icon box takes the 32 x 32 size of the icon written by icon().
    QCOMPARE(preview->iconBox->size(), QSize(32, 32));

    const QImage image = shot(preview);
    // Icon position from the card model, in preview pixels; offsets below index into the 32 x 32
    // icon.
    const QPoint box(card.icon.left, card.icon.top);
    // Transparent parts show the red half of the pattern beneath.
    QCOMPARE(image.pixelColor(box + QPoint(1, 1)), kRed);
    // Half-transparent red over red stays red; opaque green covers it.
    QVERIFY(near(image.pixelColor(box + QPoint(5, 5)), kRed));
    QCOMPARE(image.pixelColor(box + QPoint(21, 21)), QColor(0, 255, 0));

    // Over the plain card colour the half-transparent pixel is a mix.
    card.patternFile.clear();
    preview->compositeIconOverBackground();
    const QImage plain = shot(preview);
    // Half of red over the card colour: ((255 + 205) / 2, 192 / 2, 240 / 2) = (230, 96, 120).
    const QColor mixed((255 + kCard.red()) / 2, kCard.green() / 2, kCard.blue() / 2);
    QVERIFY2(near(plain.pixelColor(box + QPoint(5, 5)), mixed),
             qPrintable(plain.pixelColor(box + QPoint(5, 5)).name()));
    QCOMPARE(plain.pixelColor(box + QPoint(1, 1)), kCard);
    // The main window's thumbnail has the icon too.
    QVERIFY(!control<QLabel>(appWindows().mainWindow, "iconPreview")->pixmap().isNull());
}

void TestPreview::iconTypeComesFromTheContent_data()
{
    QTest::addColumn<QString>("name");
    // Empty means a text file with no picture in it.
    QTest::addColumn<QByteArray>("format"); // what the file holds; empty: text
    QTest::addColumn<QString>("type");
    QTest::newRow("ico") << "logo.ico" << QByteArray("ico") << "ico";
    // Cards of the earlier version name their icons in capitals.
    QTest::newRow("capital ICO") << "Feuille.ICO" << QByteArray("ico") << "ico";
    QTest::newRow("bmp") << "logo.bmp" << QByteArray("bmp") << "bmp";
    QTest::newRow("capital BMP") << "LOGO.BMP" << QByteArray("bmp") << "bmp";
    // Today's pictures fill their box as a bitmap does, whatever their name.
    QTest::newRow("png") << "logo.png" << QByteArray("png") << "bmp";
    QTest::newRow("png named ico") << "logo.ico" << QByteArray("png") << "bmp";
    QTest::newRow("icon named png") << "logo.png" << QByteArray("ico") << "ico";
    // Unreadable content gives an empty type.
    QTest::newRow("text") << "logo.txt" << QByteArray() << "";
}

void TestPreview::iconTypeComesFromTheContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QString, type);
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(name);
    if (format == "ico") {
        // Copied into a fresh folder, so QFile::copy finds no existing file at the target.
        QFile::copy(icon(), file);
    } else if (format.isEmpty()) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture\n");
    } else {
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(file, format.constData()));
    }
    cardModel().iconFile = file;
    preview->renderIcon();
    QCOMPARE(preview->resources.iconType, type);
    // iconImage is filled only for "ico" icons and left null for "bmp" ones and for text.
    QCOMPARE(preview->resources.iconImage.isNull(), type != QLatin1String("ico"));
}

void TestPreview::mainWindowMovesBesideThePreview_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("left");
    QTest::newRow("1024 wide: beside") << 1024 << 205;
    QTest::newRow("1280 wide: centred") << 1280 << 321;
}

void TestPreview::mainWindowMovesBesideThePreview()
{
    QFETCH(int, screen);
    QFETCH(int, left);
    QCOMPARE(mainWindowLeftBesidePreview(screen, 638, 10, 190), left);
}

void TestPreview::directEditing()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));

    // Opening card access turns the menu text to "accès carte -", counts one open access and makes
    // both frame editors writable.
    control<QAction>(w, "cardEditingAction")->trigger();
    QVERIFY(previewState().cardAccessOpen);
    QCOMPARE(control<QAction>(w, "cardEditingAction")->text(), QStringLiteral("accès carte -"));
    QCOMPARE(programState().cardAccessCount, quint16(1));
    QVERIFY(!preview->frame1Editor->isReadOnly() && !preview->frame2Editor->isReadOnly());

    // Hovering an editor turns it white and the other back to kFrame; QTRY_COMPARE waits, as the
    // change is not immediate.
    QTest::mouseMove(preview->frame2Editor->viewport(), QPoint(10, 10));
    QTRY_COMPARE(preview->frame2Editor->backgroundColour(), QColor(Qt::white));
    QCOMPARE(preview->frame1Editor->backgroundColour(), kFrame);
    QTest::mouseMove(preview->frame1Editor->viewport(), QPoint(10, 10));
    QTRY_COMPARE(preview->frame1Editor->backgroundColour(), QColor(Qt::white));
    QCOMPARE(preview->frame2Editor->backgroundColour(), kFrame);

    // A right click on the card pops "&ok" up beside it.
    QTest::mouseClick(preview, Qt::RightButton, {}, QPoint(20, 130));
    QTRY_VERIFY(preview->editingMenu->isVisible());
    QCOMPARE(preview->editingDoneAction->text(), QStringLiteral("&ok"));
    preview->editingMenu->close();
    // On a frame, the right click is the card's too: the frame's own text
    // menu does not open beside "&ok".
    QStringList otherMenus;
    // Runs once the event loop turns: if any popup is open, its class is recorded and it is
    // closed, so a blocking menu cannot stall the test.
    QTimer::singleShot(0, [&] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            otherMenus << QString::fromLatin1(menu->metaObject()->className());
            menu->close();
        }
    });
    // Sent straight to frame 1's viewport, as a mouse right click would deliver it.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10),
                                 preview->frame1Editor->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(preview->frame1Editor->viewport(), &rightClick);
    QCoreApplication::processEvents();
    QCOMPARE(otherMenus, QStringList());
    // "&ok" ends access and its count but leaves editing set; the frames stay writable and lose
    // their hover colour.
    preview->editingDoneAction->trigger();
    QVERIFY(!previewState().cardAccessOpen);
    QVERIFY(previewState().editing);
    QCOMPARE(previewState().okCount, quint16(1));
    QCOMPARE(programState().cardAccessCount, quint16(0));
    QCOMPARE(control<QAction>(w, "cardEditingAction")->text(), QStringLiteral("accès carte +"));
    QCOMPARE(preview->frame1Editor->backgroundColour(), kFrame);
    QVERIFY(!preview->frame1Editor->isReadOnly());

    // Nothing refreshes until "appliquer".
    previewState().refreshRequested = true;
    // While editing, refreshCard leaves the request pending; only the apply button clears it and
    // ends editing.
    preview->refreshCard();
    QVERIFY(previewState().refreshRequested);
    control<QPushButton>(w, "applyButton")->click();
    QVERIFY(!previewState().refreshRequested);
    QVERIFY(!previewState().editing);

    // Closing access from the menu makes the frames read-only again.
    control<QAction>(w, "cardEditingAction")->trigger();
    control<QAction>(w, "cardEditingAction")->trigger();
    QCOMPARE(control<QAction>(w, "cardEditingAction")->text(), QStringLiteral("accès carte +"));
    QVERIFY(preview->frame1Editor->isReadOnly());
    // The model keeps its frame colour after all the hovering.
    QCOMPARE(cardModel().frames[0].backgroundColor, Colour(0xFFCDC0));
}

void TestPreview::directEditingRefusedOnTransparentFrames()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Frame index 1 made transparent is enough to refuse card access.
    cardModel().setFrameTransparent(1, true);
    control<QAction>(w, "cardEditingAction")->trigger();
    QVERIFY(!previewState().cardAccessOpen);
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    // The expected text comes from the French message catalogue.
    QCOMPARE(shown[0].text, lookupMessage("fr", Msg::MakeFramesOpaqueForCardAccess));
}

void TestPreview::closingThePreview()
{
    ProgramFixture fixture;
    fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    preview->show();
    // With a non-zero okCount, closing only hides the window and keeps its pictures, though
    // editing and pointer flags are reset.
    previewState().okCount = 2;
    previewState().editing = true;
    previewState().pointerMoved = true;
    preview->close();
    QVERIFY(!preview->isVisible());
    QVERIFY(!previewState().previewReleased);
    QVERIFY(!previewState().editing && !previewState().pointerMoved);

    // The quit command sets the count to 0 first: the pictures are let go.
    cardModel().patternFile = halves(20, 20);
    // The grab paints the card, loading the 20 x 20 pattern into the cache.
    shot(preview);
    QVERIFY(preview->resources.patternCache.isLoaded());
    preview->show();
    // With okCount 0 the close releases the preview and empties the pattern cache.
    previewState().okCount = 0;
    preview->close();
    QVERIFY(previewState().previewReleased);
    QVERIFY(!preview->resources.patternCache.isLoaded());
}

int main(int argc, char **argv)
{
    // Built before the test object, since the windows the fixture opens need the application;
    // qExec runs each slot with its data rows.
    Application app(argc, argv);
    TestPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview.moc"
