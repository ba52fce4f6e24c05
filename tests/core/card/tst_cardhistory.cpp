/*
 * Tests CardHistory bound to one CardModel. reset starts an empty stack counted as saved, and a
 * change made to the model appears as a step even before record is called. Calls to record that
 * carry the same step kind merge into one step, and undo and redo put earlier states back. States
 * are compared through captureCardState, so each change is judged against the whole card's
 * contents.
 */
#include "core/card/CardHistory.h"
#include "core/card/CardLoading.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <functional>

// The card's undo history: what a step takes back, when steps merge, what a
// load and a save do to it.
class TestCardHistory : public QObject
{
    Q_OBJECT

private slots:
    void eachChangeUndoesAndRedoes_data();
    void eachChangeUndoesAndRedoes();
    void burstsOfOneKindMerge();
    void resetAndSave();
    void undoKeepsTheFileTies();
};

using Change = std::function<void(CardModel &)>;

// One row per kind of change, each a function applied to the card.
void TestCardHistory::eachChangeUndoesAndRedoes_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("card size") << Change([](CardModel &c) { c.setCardSize(210, 330); });
    QTest::newRow("frame place") << Change(
        [](CardModel &c) { c.setFrameGeometry(1, QRect(5, 150, 170, 120)); });
    QTest::newRow("icon") << Change([](CardModel &c) { c.setIconGeometry({20, 30, 40, 40}); });
    QTest::newRow("frame colour") << Change([](CardModel &c) { c.setFrameColor(0, 0x123456); });
    QTest::newRow("body font") << Change([](CardModel &c) {
        c.setBodyFont(1, FrameFont{QStringLiteral("Liberation Serif"), 14, 1, 0x0000FF});
    });
    QTest::newRow("pattern mode") << Change(
        [](CardModel &c) { c.patternMode = PatternMode::Tile; });
    QTest::newRow("transparency") << Change([](CardModel &c) { c.setFrameTransparent(1, true); });
    QTest::newRow("text") << Change([](CardModel &c) {
        QTextCursor(&c.frameText(0)).insertText(QStringLiteral("Zoé Martin"));
    });
}

void TestCardHistory::eachChangeUndoesAndRedoes()
{
    QFETCH(Change, change);
    CardModel card;
    CardHistory history(card);
    history.reset();
    const QByteArray before = captureCardState(card).contents;
    // Nothing has changed since reset, so record makes no step and returns false.
    QVERIFY(!history.record());

    change(card);
    const QByteArray after = captureCardState(card).contents;
    QVERIFY(after != before);
    QVERIFY(history.hasUnsavedChanges());
    // The change already counts as a step without any call to record.
    QCOMPARE(history.stack().count(), 1);

    history.undo();
    QCOMPARE(captureCardState(card).contents, before);
    QVERIFY(!history.hasUnsavedChanges());
    history.redo();
    QCOMPARE(captureCardState(card).contents, after);
    // Putting a state back is no new step.
    QVERIFY(!history.record());
    QCOMPARE(history.stack().count(), 1);
}

// Two Frame2Text records merge into one step. A colour change recorded between them starts another
// step, and later text cannot merge across it, which gives three steps, undone in reverse order.
void TestCardHistory::burstsOfOneKindMerge()
{
    CardModel card;
    CardHistory history(card);
    history.reset();
    QTextCursor cursor(&card.frameText(1));
    for (const char *piece : {"Ly", "on"}) {
        cursor.insertText(QString::fromLatin1(piece));
        history.record(CardStepKind::Frame2Text);
    }
    QCOMPARE(history.stack().count(), 1);
    // Another kind of change ends the burst.
    card.setFrameColor(1, 0x00FF00);
    history.record();
    cursor.insertText(QStringLiteral(" 3e"));
    history.record(CardStepKind::Frame2Text);
    QCOMPARE(history.stack().count(), 3);
    history.undo();
    history.undo();
    // Two undos take back the last text and the colour, leaving the merged text.
    QCOMPARE(card.frameText(1).toPlainText(), QStringLiteral("Lyon"));
    history.undo();
    QCOMPARE(card.frameText(1).toPlainText(), QString());
}

void TestCardHistory::resetAndSave()
{
    CardModel card;
    CardHistory history(card);
    history.reset();
    // savedChanged fires once, on the first change after reset.
    QSignalSpy saved(&history, &CardHistory::savedChanged);
    card.setCardSize(200, 310);
    QVERIFY(history.hasUnsavedChanges());
    QCOMPARE(saved.size(), 1);
    history.markSaved();
    QVERIFY(!history.hasUnsavedChanges());
    // Undoing past the saved point counts as unsaved, and redoing back to it counts as saved
    // again.
    history.undo();
    QVERIFY(history.hasUnsavedChanges());
    history.redo();
    QVERIFY(!history.hasUnsavedChanges());
    // A load: nothing to undo, nothing unsaved.
    card.setCardSize(180, 290);
    history.reset();
    QCOMPARE(history.stack().count(), 0);
    QVERIFY(!history.hasUnsavedChanges());
}

// parameterFile and storedFolder, set after the recorded step, survive its undo while the card's
// width goes back.
void TestCardHistory::undoKeepsTheFileTies()
{
    CardModel card;
    CardHistory history(card);
    history.reset();
    card.setCardSize(200, 310);
    history.record();
    card.parameterFile = QStringLiteral("/tmp/neu.vk1");
    card.storedFolder = QStringLiteral("/tmp");
    history.undo();
    QCOMPARE(card.width, CardModel::kDefaultWidth);
    QCOMPARE(card.parameterFile, QStringLiteral("/tmp/neu.vk1"));
    QCOMPARE(card.storedFolder, QStringLiteral("/tmp"));
}

QTEST_MAIN(TestCardHistory)
#include "tst_cardhistory.moc"
