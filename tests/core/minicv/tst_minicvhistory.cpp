#include "core/minicv/MiniCvHistory.h"
#include "core/minicv/MiniCvLoading.h"
#include "support/MiniCvFixtures.h"

#include <QTextCursor>
#include <QtTest>

#include <functional>

namespace {

// A CV as read, its zone formatted.
LoadedMiniCv formattedCv()
{
    LoadedMiniCv loaded = loadedCv(QStringLiteral("1111111001111111"));
    loaded.zones[0]->setHtml(
        QStringLiteral("<p>Anglais <b>courant</b></p><p style=\"color:#aa0000\">Allemand\tlu</p>"));
    return loaded;
}

void typeInto(QTextDocument *zone, const QString &text)
{
    QTextCursor cursor(zone);
    cursor.movePosition(QTextCursor::End);
    for (const QChar c : text)
        cursor.insertText(QString(c));
}

// What the history sees once the event that made a change is over.
void settle()
{
    QCoreApplication::processEvents();
}

} // namespace

// The mini-CV's undo history: each change of the document is one step,
// typing in a burst is one, a load starts afresh, and back at the saved CV
// there is nothing to save.
class TestMiniCvHistory : public QObject
{
    Q_OBJECT

private slots:
    void eachChangeUndoesAndRedoes_data();
    void eachChangeUndoesAndRedoes();
    void typingMergesPerBurstAndPlace();
    void loadStartsAfresh();
};

using Change = std::function<void(MiniCvDocument &)>;

void TestMiniCvHistory::eachChangeUndoesAndRedoes_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("field") << Change([](MiniCvDocument &d) { d.setField(1, "Martin"); });
    QTest::newRow("element box") << Change([](MiniCvDocument &d) { d.setElementState(3, 0); });
    QTest::newRow("civility") << Change([](MiniCvDocument &d) { d.setCivility(2); });
    QTest::newRow("licence") << Change([](MiniCvDocument &d) { d.setLicenceClass(1, true); });
    QTest::newRow("label font") << Change([](MiniCvDocument &d) {
        d.setLabelFont(FrameFont{QStringLiteral("Liberation Serif"), 11, 8, 0x0000FF});
    });
    QTest::newRow("field font") << Change([](MiniCvDocument &d) {
        d.setFieldFont(FrameFont{QStringLiteral("arial"), 10, 1, 0x00FF00});
    });
    QTest::newRow("colour") << Change([](MiniCvDocument &d) { d.setBackgroundColour(0x123456); });
    QTest::newRow("zone title") << Change([](MiniCvDocument &d) { d.setZoneTitle(2, "Projets"); });
    QTest::newRow("language") << Change([](MiniCvDocument &d) { d.setLanguage("de"); });
    QTest::newRow("photo") << Change([](MiniCvDocument &d) {
        QImage picture(4, 5, QImage::Format_RGB32);
        picture.fill(Qt::red);
        d.setPhoto(QStringLiteral("/tmp/photo.png"), picture, QByteArray("PNG bytes"), "png");
    });
    QTest::newRow("zone text") << Change([](MiniCvDocument &d) {
        QTextCursor cursor(d.zone(0));
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\nItalien"));
    });
    QTest::newRow("zone text removed") << Change([](MiniCvDocument &d) {
        QTextCursor cursor(d.zone(0));
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    });
}

void TestMiniCvHistory::eachChangeUndoesAndRedoes()
{
    QFETCH(Change, change);
    MiniCvDocument document;
    MiniCvHistory history(document);
    document.load(formattedCv());
    settle();
    QCOMPARE(history.stack().count(), 0);
    const MiniCvDocumentState loaded = document.state();
    const QString zoneText = document.zone(0)->toPlainText();

    change(document);
    settle();
    const MiniCvDocumentState changed = document.state();
    QVERIFY(!(changed == loaded));
    QCOMPARE(history.stack().count(), 1);
    QVERIFY(document.isModified());
    QVERIFY(!history.stack().isClean());

    history.undo();
    QVERIFY(document.state() == loaded);
    QCOMPARE(document.zone(0)->toPlainText(), zoneText);
    // The zone keeps its place in the frame, and its formatting.
    QCOMPARE(document.zone(0)->documentMargin(), 1.0);
    QVERIFY(document.zone(0)->toHtml().contains(QStringLiteral("font-weight:700")));
    // Back at the CV as read: nothing to save.
    QVERIFY(!document.isModified());
    QVERIFY(history.stack().isClean());
    // Putting it back is no new step.
    settle();
    QCOMPARE(history.stack().count(), 1);

    history.redo();
    QVERIFY(document.state() == changed);
    QVERIFY(document.isModified());
}

void TestMiniCvHistory::typingMergesPerBurstAndPlace()
{
    MiniCvDocument document;
    MiniCvHistory history(document);
    QString typed;
    for (const QChar c : QStringLiteral("Zoé")) {
        typed += c;
        document.setField(0, typed);
        settle();
    }
    typeInto(document.zone(1), QStringLiteral("BTS"));
    settle();
    typeInto(document.zone(1), QStringLiteral(" design"));
    settle();
    // Another field is another step, as is any other change in between.
    document.setField(1, QStringLiteral("M"));
    settle();
    document.setBackgroundColour(0x0000FF);
    settle();
    document.setField(1, QStringLiteral("Ma"));
    settle();
    QCOMPARE(history.stack().count(), 5);

    history.undo();
    QCOMPARE(document.field(1), QStringLiteral("M"));
    history.undo();
    history.undo();
    QCOMPARE(document.field(1), QString());
    history.undo();
    QCOMPARE(document.zone(1)->toPlainText(), QString());
    QCOMPARE(document.field(0), QStringLiteral("Zoé"));
    history.undo();
    QCOMPARE(document.field(0), QString());
    QVERIFY(!document.isModified());
}

void TestMiniCvHistory::loadStartsAfresh()
{
    MiniCvDocument document;
    MiniCvHistory history(document);
    document.setField(0, QStringLiteral("Jean"));
    settle();
    QCOMPARE(history.stack().count(), 1);
    document.load(formattedCv());
    settle();
    QCOMPARE(history.stack().count(), 0);
    QVERIFY(history.stack().isClean());

    // A change not yet seen is the first to go.
    document.setField(0, QStringLiteral("Anne-Marie"));
    history.undo();
    QCOMPARE(document.field(0), QStringLiteral("Anne"));

    // After a save, the saved CV is the clean one; undoing past it is a
    // change again.
    history.redo();
    document.markSaved();
    history.markSaved();
    QVERIFY(!document.isModified());
    history.undo();
    QVERIFY(document.isModified());
    QVERIFY(!history.stack().isClean());

    document.clear(QStringLiteral("en"));
    settle();
    QCOMPARE(history.stack().count(), 0);
}

QTEST_MAIN(TestMiniCvHistory)
#include "tst_minicvhistory.moc"
