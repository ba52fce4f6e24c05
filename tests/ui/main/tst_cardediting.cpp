/*
 * Tests, with QtTest, how the main window and the card window edit a card: each change is one undo
 * step, typing merges by burst, the saved state follows the undo position, shortcuts and
 * translated texts are checked, the recent file list works, and drags, arrow keys, zoom, the
 * selection ring and transparent frames behave as expected. Each test starts a ProgramFixture,
 * opens a card that init() saved into the shared temporary directory, and reaches controls by
 * object name through control<>(). Answers to dialogs are queued in fixture.dialogs->answers
 * before the action that asks is triggered, and are used in the order the action asks. Card state
 * is compared as captured bytes, so an undo is proved by equality with the bytes taken right after
 * loading.
 */
#include "support/TestFiles.h"
#include "support/TestSupport.h"

#include "core/card/CardHistory.h"
#include "core/card/CardLoading.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/render/CardRenderer.h"
#include "core/settings/RecentFiles.h"
#include "ui/main/CardFileCommands.h"
#include "ui/platform/FontDialog.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/preview/SelectionMarker.h"
#include "ui/print/CardOutputCommands.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

void enter(QComboBox *combo, const QString &text)
{
    // The old text is cleared first so the typed text replaces the entry's value rather than
    // adding to it; Return then commits it as one finished value.
    combo->lineEdit()->clear();
    QTest::keyClicks(keyTarget(combo), text);
    QTest::keyClick(keyTarget(combo), Qt::Key_Return);
}

QByteArray contents()
{
    // The shared model's state as bytes, so two moments of the card can be compared as a whole,
    // for example before a change and after its undo.
    return captureCardState(cardModel()).contents;
}

CardPreviewWindow *preview()
{
    return appWindows().preview;
}

// A press, moves of a few pixels each and a release, on the card window's
// frame editor or on the window itself, as a person's drag arrives: the
// pointer goes across the screen while the frame under it moves along.
void dragOn(QWidget *widget, QPoint from, QPoint by, int steps = 4)
{
    // The start is kept in screen coordinates and each step is mapped back into the widget, so if
    // the widget moves with the frame, the local position stays true to where the pointer is on
    // screen.
    const QPoint start = widget->mapToGlobal(from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= steps; ++i) {
        // QPoint division rounds each component, so a move of (20, 15) in 4 steps gives offsets
        // (5, 4), (10, 8), (15, 11) and (20, 15); the last step always lands exactly on the full
        // move.
        const QPoint global = start + by * i / steps;
        const QPoint at = widget->mapFromGlobal(global);
        // Built by hand so the global position can differ from the mapped local one; no button
        // changes, but the left button is reported as held throughout.
        QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    // The release is mapped again because the widget may have moved during the drag.
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->mapFromGlobal(start + by));
}

} // namespace

// The card editor's history, its direct editing on the card window, its
// shortcuts and files.
class TestCardEditing : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and every data row, so the two cards are
    // written again each time.
    void init();
    void eachChangeIsOneStep_data();
    void eachChangeIsOneStep();
    void typingMergesPerBurst();
    void loadClearsTheHistory();
    void savedStateFollowsTheHistory();
    void shortcutsBesideTheItems();
    void quickSaveWritesWithoutAsking();
    void recentFiles();
    void recentFileThatCannotBeOpened_data();
    void recentFileThatCannotBeOpened();
    void dragMovesAndResizes_data();
    void dragMovesAndResizes();
    void dragBeyondTheCardComesBack();
    void arrowKeysMoveTheSelection();
    void zoomDrawsTheCardAtItsScale();
    void selectionMarkedOnScreenOnly();
    void zoomStopsWhereTheCardFits();
    void transparentFrameFollowsItsEntriesAtOnce_data();
    void transparentFrameFollowsItsEntriesAtOnce();

private:
    // A member of the single test object, so it lasts across all tests; files that earlier tests
    // write, such as autre.vk1 or deux.vk1, stay there.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // One of the cards init() saved, opened in the test's run.
    MainWindow *openSavedCard(ProgramFixture &fixture, const QString &name = "carte.vk1");
};

void TestCardEditing::init()
{
    // Without the directory no card can be saved, so init() fails before any test runs.
    QVERIFY(dir.isValid());
    // The cards the tests open, saved by a run of their own before the
    // test's run starts.
    for (const QString &name : {QStringLiteral("carte.vk1"), QStringLiteral("une.vk1")}) {
        // Each fixture lives only for one loop pass, so each card is made by its own run that ends
        // before the next one starts, and before the test's own fixture starts.
        ProgramFixture maker;
        MainWindow *w = maker.start();
        // This 207 × 321 card, with frame 1 at (20, 30) and 160 × 60, is the geometry that the
        // drag, zoom and marker tests count from.
        cardModel().setCardSize(207, 321);
        cardModel().setFrameGeometry(0, QRect(20, 30, 160, 60));
        preview()->frame1Editor->setPlainText(QStringLiteral("Anne Lefèvre\nrelieuse"));
        // Queued in the order the save asks: first the file name for the save dialog, then Yes for
        // the message shown after it.
        maker.dialogs->answers << path(name) << QVariant::fromValue(MessageButton::Yes);
        control<QAction>(w, "saveCardAction")->trigger();
    }
}

// Starts the run, queues the file name that the open dialog will receive, and loads the card; when
// this returns, the card is the current model and its history is empty.
MainWindow *TestCardEditing::openSavedCard(ProgramFixture &fixture, const QString &name)
{
    MainWindow *w = fixture.start();
    fixture.dialogs->answers << path(name);
    control<QAction>(w, "loadCardAction")->trigger();
    return w;
}

// Each row makes one change through a different kind of control: a typed entry, a colour dialog, a
// font dialog, a check box and a chosen list item. Rows that use a dialog queue its answer before
// the click.
void TestCardEditing::eachChangeIsOneStep_data()
{
    using Change = std::function<void(MainWindow *, ProgramFixture &)>;
    QTest::addColumn<Change>("change");
    QTest::newRow("frame width") << Change([](MainWindow *w, ProgramFixture &) {
        // A text built on the current value; with the transparent-frame data, "largeur+10" turns
        // the 160 width into 170.
        enter(control<QComboBox>(w, "frame1WidthEntry"), QStringLiteral("largeur+12"));
    });
    QTest::newRow("icon margin") << Change([](MainWindow *w, ProgramFixture &) {
        enter(control<QComboBox>(w, "iconLeftEntry"), QStringLiteral("marge+5"));
    });
    QTest::newRow("colour") << Change([](MainWindow *w, ProgramFixture &f) {
        f.dialogs->answers << QVariant::fromValue(QColor(0x33, 0x66, 0x99));
        control<QPushButton>(w, "frame2ColourButton")->click();
    });
    QTest::newRow("header font") << Change([](MainWindow *w, ProgramFixture &f) {
        f.dialogs->answers << QVariant::fromValue(
            FontChoice{QFont(QStringLiteral("Liberation Serif"), 18), Qt::black});
        control<QPushButton>(w, "frame1HeaderFontButton")->click();
    });
    QTest::newRow("pattern mode") << Change([](MainWindow *w, ProgramFixture &) {
        QTest::mouseClick(control<QCheckBox>(w, "patternModeBox"), Qt::LeftButton);
    });
    QTest::newRow("text alignment") << Change([](MainWindow *w, ProgramFixture &) {
        // The index alone is not the change; Return on the combo confirms it, just as it does for
        // typed entries.
        control<QComboBox>(w, "frame1TextAlignmentEntry")->setCurrentIndex(3);
        QTest::keyClick(keyTarget(control<QComboBox>(w, "frame1TextAlignmentEntry")),
                        Qt::Key_Return);
    });
}

void TestCardEditing::eachChangeIsOneStep()
{
    QFETCH(std::function<void(MainWindow *, ProgramFixture &)>, change);
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    const QByteArray loaded = contents();
    QCOMPARE(w->windowTitle(), QStringLiteral("carte.vk1 — Vokira"));
    // Right after loading there is nothing to undo, because loading starts the history from empty.
    QVERIFY(!control<QAction>(w, "undoAction")->isEnabled());

    change(w, fixture);
    const QByteArray changed = contents();
    QVERIFY(changed != loaded);
    // One step, however many key or mouse events the change took.
    QCOMPARE(cardHistory().stack().count(), 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("carte.vk1* — Vokira"));

    // Undo brings back the loaded bytes exactly and removes the star, since the clean point of the
    // history is the loaded state; redo then marks the card as changed again.
    control<QAction>(w, "undoAction")->trigger();
    QCOMPARE(contents(), loaded);
    QCOMPARE(w->windowTitle(), QStringLiteral("carte.vk1 — Vokira"));
    QVERIFY(!w->hasUnsavedCardChanges());
    control<QAction>(w, "redoAction")->trigger();
    QCOMPARE(contents(), changed);
    QVERIFY(w->hasUnsavedCardChanges());
    // None of the changes, undos or redos may show a message.
    QVERIFY(fixture.dialogs->messages().isEmpty());
}

void TestCardEditing::typingMergesPerBurst()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    const QByteArray loaded = contents();
    // Turns on text editing on the card window, so the frame editors take keys.
    control<QAction>(w, "cardEditingAction")->trigger();
    preview()->show();
    preview()->activateWindow();
    // The window must be active before keys sent to the editor are delivered.
    QVERIFY(QTest::qWaitForWindowActive(preview()));
    RichEdit *editor = preview()->frame2Editor;
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("Lyon"));
    // QTRY waits because the step may be recorded after the keys arrive; the four letters end up
    // as a single step.
    QTRY_COMPARE(cardHistory().stack().count(), 1);
    const QByteArray typed = contents();
    // A pause longer than the burst time, so the next typing starts a second step instead of
    // merging into the first.
    QTest::qWait(int(CardHistory::kBurstMilliseconds) + 200);
    QTest::keyClicks(editor, QStringLiteral(" 3e"));
    QTRY_COMPARE(cardHistory().stack().count(), 2);
    QCOMPARE(editor->lines().first(), QStringLiteral("Lyon 3e"));

    // The editor's own Ctrl+Z is the card's.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // The first undo removes only the second burst, " 3e"; the second undo goes back to the text
    // as loaded.
    QCOMPARE(contents(), typed);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(contents(), loaded);
    // Ctrl+Y in the editor redoes one step, bringing back the first burst only.
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->lines().first(), QStringLiteral("Lyon"));
}

void TestCardEditing::loadClearsTheHistory()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    enter(control<QComboBox>(w, "frame1WidthEntry"), QStringLiteral("largeur+12"));
    QVERIFY(control<QAction>(w, "undoAction")->isEnabled());
    // The change is let go when asked.
    fixture.dialogs->answers << QVariant::fromValue(MessageButton::No)
                             << path(QStringLiteral("carte.vk1"));
    control<QAction>(w, "loadCardAction")->trigger();
    // Loading empties the stack, even though the same file is opened again.
    QCOMPARE(cardHistory().stack().count(), 0);
    QVERIFY(!control<QAction>(w, "undoAction")->isEnabled());
    QVERIFY(!w->hasUnsavedCardChanges());
}

void TestCardEditing::savedStateFollowsTheHistory()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    enter(control<QComboBox>(w, "frame1WidthEntry"), QStringLiteral("largeur+12"));
    const QString saved = path(QStringLiteral("autre.vk1"));
    fixture.dialogs->answers << saved;
    // Saving under a new name moves the title to the new file, and the status line confirms the
    // save.
    control<QAction>(w, "saveCardAction")->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("autre.vk1 — Vokira"));
    QCOMPARE(control<QLabel>(w, "statusLine")->text(), QStringLiteral("Enregistré : autre.vk1"));
    // Undoing past the save is a change to that file, and asks on quitting.
    control<QAction>(w, "undoAction")->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("autre.vk1* — Vokira"));
    // The status told of a state the card has left.
    QVERIFY(control<QLabel>(w, "statusLine")->isHidden());
    // The card still belongs to the file it was saved as; only its state differs from that file.
    QCOMPARE(cardModel().parameterFile, saved);
    // Cancel answers the quit question, so the run goes on and exactly one message has been shown.
    fixture.dialogs->answers << QVariant::fromValue(MessageButton::Cancel);
    control<QAction>(w, "quitAction")->trigger();
    QCOMPARE(fixture.dialogs->messages().size(), 1);
    // Redo returns to the saved point, and the card counts as unchanged again.
    control<QAction>(w, "redoAction")->trigger();
    QVERIFY(!w->hasUnsavedCardChanges());
}

void TestCardEditing::shortcutsBesideTheItems()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    const std::pair<QAction *, QKeySequence> expected[] = {
        {control<QAction>(w, "loadCardAction"), QKeySequence(Qt::CTRL | Qt::Key_O)},
        {control<QAction>(w, "quickSaveAction"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {control<QAction>(w, "saveCardAction"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {control<QAction>(w, "printColourAction"), QKeySequence(Qt::CTRL | Qt::Key_P)},
        {control<QAction>(w, "exportPdfAction"), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {control<QAction>(w, "quitAction"), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {control<QAction>(w, "assistanceAction"), QKeySequence(Qt::Key_F1)},
        {control<QAction>(w, "undoAction"), QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {control<QAction>(w, "redoAction"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    };
    // Each item's shortcut must match exactly, modifiers included.
    for (const auto &[item, key] : expected)
        QCOMPARE(item->shortcut(), key);
    // The texts of undo and redo are checked after each language switch; the words contain
    // non-ASCII letters, so they are read as UTF-8, while the language codes are plain ASCII.
    for (const auto &[language, undo, redo] :
         {std::tuple{"en", "Undo", "Redo"}, std::tuple{"de", "Rückgängig", "Wiederherstellen"},
          std::tuple{"fr", "Annuler", "Rétablir"}}) {
        w->switchLanguage(QString::fromLatin1(language));
        QCOMPARE(control<QAction>(w, "undoAction")->text(), QString::fromUtf8(undo));
        QCOMPARE(control<QAction>(w, "redoAction")->text(), QString::fromUtf8(redo));
    }
}

void TestCardEditing::quickSaveWritesWithoutAsking()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    enter(control<QComboBox>(w, "frame1WidthEntry"), QStringLiteral("largeur+12"));
    const int width = cardModel().frames[0].width;
    // The count of dialog calls before the quick save; an equal count afterwards proves that
    // nothing asked.
    const qsizetype asked = fixture.dialogs->calls.size();
    control<QAction>(w, "quickSaveAction")->trigger();
    QCOMPARE(fixture.dialogs->calls.size(), asked);
    QCOMPARE(w->windowTitle(), QStringLiteral("carte.vk1 — Vokira"));
    QCOMPARE(control<QLabel>(w, "statusLine")->text(), QStringLiteral("Enregistré : carte.vk1"));
    // The write goes to carte.vk1 itself: no file with a number added to its name appears.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("carte1.vk1"))));
    ProgramFixture again;
    // A new fixture reads the file from disk, so the width checked is what was written, not what
    // was kept in memory.
    prepareMainWindow(path(QStringLiteral("carte.vk1")));
    QCOMPARE(cardModel().frames[0].width, width);
}

void TestCardEditing::recentFiles()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture, QStringLiteral("une.vk1"));
    fixture.dialogs->answers << path(QStringLiteral("deux.vk1"));
    control<QAction>(w, "saveCardAction")->trigger();
    // Written with :: to reach the global function, since the test slot has the same name. The
    // newest name comes first.
    QCOMPARE(::recentFiles(), (QStringList{path("deux.vk1"), path("une.vk1")}));
    // Emitted by hand so the menu fills its items, as it would when opened.
    emit control<QMenu>(w, "recentFilesMenu")->aboutToShow();
    const QList<QAction *> items = control<QMenu>(w, "recentFilesMenu")->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), path(QStringLiteral("deux.vk1")));

    // Opened from the list, the card comes first again.
    items[1]->trigger();
    QCOMPARE(cardModel().parameterFile, path(QStringLiteral("une.vk1")));
    QCOMPARE(::recentFiles().first(), path(QStringLiteral("une.vk1")));

    // Never more than ten.
    for (int i = 0; i < 12; ++i)
        addRecentFile(path(QStringLiteral("c%1.vk1").arg(i)));
    // After twelve additions the list is at its limit, with the last name added first.
    QCOMPARE(::recentFiles().size(), kMaxRecentFiles);
    QCOMPARE(::recentFiles().first(), path(QStringLiteral("c11.vk1")));
}

void TestCardEditing::recentFileThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("kept");
    // A missing file gets the catalogue's caption and leaves the list; a folder or a pipe gets a
    // fixed prefix and stays in the list.
    QTest::newRow("missing") << QStringLiteral("missing")
                             << programCaption(ProgramCaption::RecentFileMissing, "fr") << false;
    const QString notRegular = QStringLiteral("n'est pas un fichier ordinaire : ");
    QTest::newRow("folder") << QStringLiteral("folder") << notRegular << true;
    QTest::newRow("pipe") << QStringLiteral("pipe") << notRegular << true;
}

// A name of the list that opens no card: one gone is said and dropped; one
// still there but not a file is said as it is, and kept. The card shown
// stays.
void TestCardEditing::recentFileThatCannotBeOpened()
{
    QFETCH(QString, what);
    QFETCH(QString, said);
    QFETCH(bool, kept);
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture, QStringLiteral("une.vk1"));
    const QString name = path(what + QStringLiteral(".vk1"));
    // The name is put on the list before anything exists at that path; only the folder and pipe
    // rows create something there.
    addRecentFile(name);
    if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(name));
    else if (what == QLatin1String("pipe"))
        makeFifo(name);
    // Cleared so that only dialog calls made by the menu item are counted.
    fixture.dialogs->calls.clear();
    emit control<QMenu>(w, "recentFilesMenu")->aboutToShow();
    // The first item is the name added last, that is, the one under test.
    control<QMenu>(w, "recentFilesMenu")->actions()[0]->trigger();
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    // The message text is the expected wording followed by the full path.
    QCOMPARE(shown[0].text, said + name);
    QCOMPARE(::recentFiles().contains(name), kept);
    QCOMPARE(cardModel().parameterFile, path(QStringLiteral("une.vk1")));
}

void TestCardEditing::dragMovesAndResizes_data()
{
    // Frame 1 stands at (20, 30), 160 × 60, on a card of 207 × 321; the
    // press is given in card pixels.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QRect>("expected");
    // Presses at 178 or 88 are 2 pixels inside the right or bottom edge (180, 90), and 21 or 31
    // are 1 pixel inside the left or top edge. In the last row, dragging the left edge by 170
    // would pass the right edge at 180; the right edge stays put and the width stops at 8, giving
    // a left edge at 172.
    QTest::newRow("move") << QPoint(100, 60) << QPoint(20, 15) << QRect(40, 45, 160, 60);
    QTest::newRow("right edge") << QPoint(178, 60) << QPoint(-30, 0) << QRect(20, 30, 130, 60);
    QTest::newRow("bottom right corner")
        << QPoint(178, 88) << QPoint(-40, -20) << QRect(20, 30, 120, 40);
    QTest::newRow("top edge") << QPoint(100, 31) << QPoint(0, 10) << QRect(20, 40, 160, 50);
    QTest::newRow("left edge, too small")
        << QPoint(21, 60) << QPoint(170, 0) << QRect(172, 30, 8, 60);
}

void TestCardEditing::dragMovesAndResizes()
{
    QFETCH(QPoint, at);
    QFETCH(QPoint, by);
    QFETCH(QRect, expected);
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    CardPreviewWindow *card = preview();
    card->show();
    const QRect before = cardModel().frames[0].rect();
    QWidget *viewport = card->frame1Editor->viewport();
    // The press is given in card pixels and mapped into the viewport of the frame editor, where a
    // person's press would land.
    dragOn(viewport, viewport->mapFrom(card, at), by);
    // Both the model and the editor on screen must show the new rectangle.
    QCOMPARE(cardModel().frames[0].rect(), expected);
    QCOMPARE(card->frame1Editor->geometry(), expected);
    // The whole drag, with its several moves, makes one step.
    QCOMPARE(cardHistory().stack().count(), 1);
    // The status line reports the frame's left and top; on failure the actual text is printed.
    QVERIFY2(control<QLabel>(w, "statusLine")
                 ->text()
                 .startsWith(QStringLiteral("CADRE 1 : bord gauche %1, hauteur %2")
                                 .arg(expected.left())
                                 .arg(expected.top())),
             qPrintable(control<QLabel>(w, "statusLine")->text()));
    control<QAction>(w, "undoAction")->trigger();
    QCOMPARE(cardModel().frames[0].rect(), before);
    QCOMPARE(card->frame1Editor->geometry(), before);
    // After the undo, the status line reporting the drag is emptied.
    QVERIFY(control<QLabel>(w, "statusLine")->text().isEmpty());
}

void TestCardEditing::dragBeyondTheCardComesBack()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    CardPreviewWindow *card = preview();
    card->show();
    QWidget *viewport = card->frame1Editor->viewport();
    dragOn(viewport, viewport->rect().center(), QPoint(200, 0));
    // Dragged 200 pixels to the right, the frame is put back with its right edge on the card's
    // edge: 207 − 160 gives a left edge at 47.
    QCOMPARE(cardModel().frames[0].rect(), QRect(207 - 160, 30, 160, 60));
    QVERIFY(!control<QLabel>(w, "frame1Notice")->isHidden());
    // The notice shows the catalogue message followed by a fixed line that the code appends.
    QCOMPARE(control<QLabel>(w, "frame1Notice")->text(),
             lookupMessage("fr", Msg::AutomaticRepositioning) + "\r\nInformation 120");
    // Text being edited, the frame is not taken hold of.
    control<QAction>(w, "cardEditingAction")->trigger();
    const QRect kept = cardModel().frames[0].rect();
    dragOn(viewport, viewport->rect().center(), QPoint(-20, 0));
    QCOMPARE(cardModel().frames[0].rect(), kept);
    // Nor is a transparent frame, drawn into the background picture.
    control<QAction>(w, "cardEditingAction")->trigger();
    // The model and the card window are both told; the window counts frames from 1 where the model
    // counts from 0.
    cardModel().setFrameTransparent(0, true);
    card->makeFrameTransparent(1);
    // The drag is sent to the card window itself, at the frame's centre in card pixels.
    dragOn(card, kept.center(), QPoint(-20, 0));
    QCOMPARE(cardModel().frames[0].rect(), kept);
}

void TestCardEditing::arrowKeysMoveTheSelection()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    CardPreviewWindow *card = preview();
    card->show();
    QWidget *viewport = card->frame1Editor->viewport();
    // A click selects the frame without making a history step.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewport->rect().center());
    QCOMPARE(card->selectedTarget(), CardPreviewWindow::Target::Frame1);
    QCOMPARE(cardHistory().stack().count(), 0);
    QTest::keyClick(card, Qt::Key_Right);
    QTest::keyClick(card, Qt::Key_Down, Qt::ShiftModifier);
    // Right moves 1 pixel; Shift+Down moves 10, taking the top from 30 to 40.
    QCOMPARE(cardModel().frames[0].rect(), QRect(21, 40, 160, 60));
    // Keys pressed in a burst make one step.
    QCOMPARE(cardHistory().stack().count(), 1);
    control<QAction>(w, "undoAction")->trigger();
    QCOMPARE(cardModel().frames[0].rect(), QRect(20, 30, 160, 60));
}

void TestCardEditing::zoomDrawsTheCardAtItsScale()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    CardPreviewWindow *card = preview();
    card->show();
    card->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(card));
    // Ctrl+Plus takes the zoom from 100 % to 150 %.
    QTest::keyClick(card, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(card->zoom(), 1.5);
    // The window has no title bar: the zoom is told in the main window's
    // status line, and in the title for screen readers.
    QCOMPARE(control<QLabel>(w, "statusLine")->text(), QStringLiteral("Zoom : 150 %"));
    QCOMPARE(card->windowTitle(), QStringLiteral("carte — Zoom : 150 %"));
    card->setZoom(1.5);
    QCOMPARE(card->size(), QSize(310, 482));
    // At a zoom other than 1 the editors are hidden, and the whole window is painted as a picture.
    QVERIFY(card->frame1Editor->isHidden());
    // The window as grabbed must match, pixel for pixel, the card painted by paintCard at scale
    // 1.5 from the origin, with smooth scaling.
    const QImage shown = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage drawn(card->size(), QImage::Format_RGB32);
    {
        CardPictures pictures;
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        paintCard(painter, cardModel(), pictures, QPointF(), 1.5);
    }
    QCOMPARE(shown, drawn);
    // A drag at that scale moves by card pixels.
    dragOn(card, QPoint(150, 90), QPoint(30, 15));
    QCOMPARE(cardModel().frames[0].rect().topLeft(), QPoint(40, 40));
    // Ctrl+0 returns to 100 %: the original size, the editor shown again at the frame's new place,
    // and no zoom in the title.
    QTest::keyClick(card, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(card->zoom(), 1.0);
    QCOMPARE(card->size(), QSize(207, 321));
    QVERIFY(!card->frame1Editor->isHidden());
    QCOMPARE(card->frame1Editor->geometry(), QRect(40, 40, 160, 60));
    QCOMPARE(card->windowTitle(), QStringLiteral("carte"));
    QCOMPARE(control<QLabel>(w, "statusLine")->text(), QStringLiteral("Zoom : 100 %"));
    // Setting the language directly changes how the next zoom is reported: French puts spaces
    // before the colon and the percent sign, English does not.
    programState().currentLanguage = QStringLiteral("en");
    card->setZoom(0.5);
    QCOMPARE(control<QLabel>(w, "statusLine")->text(), QStringLiteral("Zoom: 50%"));
}

void TestCardEditing::selectionMarkedOnScreenOnly()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    CardPreviewWindow *card = preview();
    card->show();
    // Before anything is selected there is no marker.
    QVERIFY(card->selectionMarker->isHidden());
    const QImage unmarked = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    CardPictures pictures;
    // The card rendered off screen, without the marker, to compare with the clipboard copy later.
    const QImage drawn = renderCard(cardModel(), pictures);

    QWidget *viewport = card->frame1Editor->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewport->rect().center());
    const QRect frame(20, 30, 160, 60);
    QCOMPARE(card->selectionMarker->markedBox(), frame);
    // On the screen a ring round the frame, the rest as it was.
    const QImage marked = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The ring is the 2-pixel band around the frame: 164 × 64 minus 160 × 60, which is 896 pixels,
    // and more than 200 of them must change.
    const QRect outer = frame.adjusted(-2, -2, 2, 2);
    int ringDiffers = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            const bool onRing = outer.contains(x, y) && !frame.contains(x, y);
            const bool differs = marked.pixel(x, y) != unmarked.pixel(x, y);
            if (!onRing)
                QVERIFY2(!differs, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            ringDiffers += differs;
        }
    QVERIFY(ringDiffers > 200);
    // Just above the frame's top edge, inside the ring; the colour must be either white or the
    // marker's colour.
    const QColor ringColour = marked.pixelColor(frame.left() + 1, frame.top() - 1);
    QVERIFY(ringColour == QColor(Qt::white) || ringColour == SelectionMarker::kColour);
    // Never in the copy.
    copyCardPictureToClipboard(session().run);
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             drawn.convertToFormat(QImage::Format_RGB32));

    // It follows the frame, the zoom and the access to the texts.
    QTest::keyClick(card, Qt::Key_Right);
    QCOMPARE(card->selectionMarker->markedBox(), frame.translated(1, 0));
    card->setZoom(2.0);
    // At zoom 2, the frame moved to (21, 30) is marked at (42, 60), 320 × 120 in window pixels.
    QCOMPARE(card->selectionMarker->markedBox(), QRect(42, 60, 320, 120));
    card->setZoom(1.0);
    control<QAction>(w, "cardEditingAction")->trigger();
    // Text editing hides the marker; turning it off shows the marker again on the same frame.
    QVERIFY(card->selectionMarker->isHidden());
    control<QAction>(w, "cardEditingAction")->trigger();
    QCOMPARE(card->selectionMarker->markedBox(), frame.translated(1, 0));
}

void TestCardEditing::zoomStopsWhereTheCardFits()
{
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    CardPreviewWindow *card = preview();
    card->show();
    const QRect room = card->screen()->availableGeometry();
    auto onScreen = [card, room] {
        // Grown by one pixel on the right and the bottom, so a window that just touches the edge
        // of the available area still counts as on screen.
        return room.adjusted(0, 0, 1, 1).contains(card->frameGeometry());
    };
    // Asked for 400 %, the card shows as large as the screen lets it.
    card->move(room.right() - 100, room.top() + 50);
    card->setZoom(4.0);
    // The largest scale at which 207 × 321 fits in the available area, taking the smaller of the
    // two ratios.
    const double fits = std::min(room.width() / 207.0, room.height() / 321.0);
    QCOMPARE(card->zoom(), fits);
    QVERIFY2(onScreen(), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                        .arg(card->x())
                                        .arg(card->y())
                                        .arg(card->width())
                                        .arg(card->height())));
    QCOMPARE(control<QLabel>(w, "statusLine")->text(),
             QStringLiteral("Zoom : %1 %").arg(int(std::nearbyint(fits * 100))));
    // Zooming in past the fitting scale leaves the zoom unchanged.
    card->zoomIn();
    QCOMPARE(card->zoom(), fits);

    // A card larger than the screen opens smaller than its size, and at the
    // zoom chosen again once it fits.
    card->setZoom(1.0);
    cardModel().setCardSize(room.width() * 2, room.height());
    // A card twice the screen's width and as high as the screen fits at min(0.5, 1), that is 0.5.
    QCOMPARE(card->zoom(), 0.5);
    QVERIFY(onScreen());
    // Its frames are drawn at that scale, their editors not shown over it.
    w->setFrameTransparent(0, true);
    w->setFrameTransparent(0, false);
    QVERIFY(card->frame1Editor->isHidden());
    QVERIFY(card->frame2Editor->isHidden());
    cardModel().setCardSize(207, 321);
    // Back at a size that fits, the zoom, the window size and the editor return to 100 %.
    QCOMPARE(card->zoom(), 1.0);
    QCOMPARE(card->size(), QSize(207, 321));
    QVERIFY(!card->frame1Editor->isHidden());
}

void TestCardEditing::transparentFrameFollowsItsEntriesAtOnce_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QRect>("expected");
    // Width: "largeur+10" gives 170 wide with the left edge at 18. Top: "hauteur+50" takes 30 to
    // 80. Left: "bord gauche+15" takes 20 to 35.
    QTest::newRow("width") << "frame1WidthEntry"
                           << "largeur+10" << QRect(18, 30, 170, 60);
    QTest::newRow("top") << "frame1TopEntry"
                         << "hauteur+50" << QRect(20, 80, 160, 60);
    QTest::newRow("left") << "frame1LeftEntry"
                          << "bord gauche+15" << QRect(35, 30, 160, 60);
}

void TestCardEditing::transparentFrameFollowsItsEntriesAtOnce()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QRect, expected);
    ProgramFixture fixture;
    MainWindow *w = openSavedCard(fixture);
    CardPreviewWindow *card = preview();
    card->show();
    // The frame is made transparent in the model and on the window, so its text is drawn into the
    // background instead of into an editor.
    cardModel().setFrameTransparent(0, true);
    card->makeFrameTransparent(1);
    enter(control<QComboBox>(w, qPrintable(entry)), typed);
    QCOMPARE(cardModel().frames[0].rect(), expected);
    // What the window shows now is what it shows once drawn again from
    // scratch: the text at the frame's new place and size.
    const QImage shown = card->grab().toImage();
    card->redrawTransparentFrames();
    // The grab taken right after the entry must equal one taken after a full redraw, so the entry
    // change has already redrawn the frame.
    QCOMPARE(shown, card->grab().toImage());
}

// Creates the application and runs every slot; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestCardEditing)
#include "tst_cardediting.moc"
