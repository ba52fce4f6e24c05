#include "core/minicv/MiniCvDocument.h"
#include "core/minicv/MiniCvLoading.h"
#include "support/MiniCvFixtures.h"

#include <QSignalSpy>
#include <QTextCursor>
#include <QtTest>

class TestMiniCvDocument : public QObject
{
    Q_OBJECT

private slots:
    void newDocument();
    void settersSignalAndTrackChanges();
    void zoneTextTrackedAgainstTheReference();
    void loadTakesTheFileAsReference();
    void changedElementsAgainstTheFile();
    void languageMovesOnlyDefaultTitles();
};

void TestMiniCvDocument::newDocument()
{
    const MiniCvDocument document;
    // One digit per element: the state each element has in a new document.
    const QString states = QStringLiteral("0111111001111111");
    for (int i = 0; i < kMiniCvElements; ++i)
        QCOMPARE(document.elementState(i), quint8(states[i].digitValue()));
    QCOMPARE(document.labelFont(), (FrameFont{QStringLiteral("arial"), 9, 0, 0x000000}));
    QCOMPARE(document.fieldFont().color, Colour(0xFF0000));
    QCOMPARE(document.backgroundColour(), kMiniCvOpenedColour);
    QCOMPARE(document.zoneTitle(0), QStringLiteral("Langues étrangères"));
    QCOMPARE(document.record().elements, states);
    // A new document is its own reference, so it starts unmodified.
    QVERIFY(!document.isModified());
}

void TestMiniCvDocument::settersSignalAndTrackChanges()
{
    MiniCvDocument document;
    QSignalSpy changed(&document, &MiniCvDocument::changed);
    document.setField(1, QStringLiteral("Martin"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(document.isModified());
    // The same value again is no change.
    document.setField(1, QStringLiteral("Martin"));
    QCOMPARE(changed.count(), 1);
    // Back to what was saved: nothing left to save.
    document.setField(1, QString());
    QVERIFY(!document.isModified());

    document.setBackgroundColour(0x123456);
    // Index 2 is the third of the five licence characters, giving 00100.
    document.setLicenceClass(2, true);
    QCOMPARE(document.record().licence, QStringLiteral("00100"));
    QVERIFY(document.isModified());
    // markSaved takes the current state as the new reference; the record keeps the colour set
    // before it.
    document.markSaved();
    QVERIFY(!document.isModified());
    QCOMPARE(document.record().backgroundColor, qint64(0x123456));
}

void TestMiniCvDocument::zoneTextTrackedAgainstTheReference()
{
    MiniCvDocument document;
    QSignalSpy changed(&document, &MiniCvDocument::changed);
    // A cursor on zone 2's text document edits the zone directly, without going through any
    // setter.
    QTextCursor cursor(document.zone(2));
    cursor.insertText(QStringLiteral("x"));
    QVERIFY(changed.count() > 0);
    QVERIFY(document.isModified());
    // Removing the inserted letter brings the text back to the reference, so the document is clean
    // again; text is compared, not a count of edits.
    cursor.deletePreviousChar();
    QVERIFY(!document.isModified());
}

void TestMiniCvDocument::loadTakesTheFileAsReference()
{
    MiniCvDocument document;
    QSignalSpy replaced(&document, &MiniCvDocument::zonesReplaced);
    // The web site forced off in one file, off in the next: no state of the
    // first is left for the second to report.
    document.load(loadedCv(QStringLiteral("0111111201111111")));
    // State 2 is the forced-off state, which the next load must replace rather than carry over.
    QCOMPARE(document.elementState(ElementWebSite), quint8(2));
    QVERIFY(!document.isModified());
    document.load(loadedCv(QStringLiteral("0111111001111111")));
    QCOMPARE(document.elementState(ElementWebSite), quint8(0));
    // Nothing differs from the second file, so the first file no longer serves as the reference.
    QCOMPARE(document.countChangedElements(), 0);
    QVERIFY(!document.isModified());
    // Each load emits zonesReplaced once.
    QCOMPARE(replaced.count(), 2);
    QCOMPARE(document.zone(0)->toPlainText(), QStringLiteral("Anglais courant"));
    QCOMPARE(document.zoneTitle(2), QStringLiteral("Carrière"));
    QCOMPARE(document.backgroundColour(), Colour(0x33CC99));

    // A zone whose file was missing is switched off, and that is a change
    // against the file.
    LoadedMiniCv missing = loadedCv(QStringLiteral("0111111001111111"));
    // uncheck marks a zone whose file was missing; load switches that element off while the file's
    // own state stays the reference.
    missing.uncheck[ElementZone2] = true;
    document.load(missing);
    QCOMPARE(document.elementState(ElementZone2), quint8(0));
    QVERIFY(document.isModified());
    QVERIFY(document.changedElements()[ElementZone2]);
}

void TestMiniCvDocument::changedElementsAgainstTheFile()
{
    MiniCvDocument document;
    QCOMPARE(document.countChangedElements(), 0);
    // Age off and web site forced off: two elements now differ from the reference.
    document.setElementState(ElementAge, 0);
    document.setElementState(ElementWebSite, 2);
    const auto changed = document.changedElements();
    QCOMPARE(document.countChangedElements(), 2);
    QVERIFY(changed[ElementAge]);
    QVERIFY(changed[ElementWebSite]);
    QVERIFY(!changed[ElementPhoto]);
    // Putting both back empties the list of changes, and with nothing else changed the document is
    // clean.
    document.setElementState(ElementAge, 1);
    document.setElementState(ElementWebSite, 0);
    QCOMPARE(document.countChangedElements(), 0);
    QVERIFY(!document.isModified());
}

void TestMiniCvDocument::languageMovesOnlyDefaultTitles()
{
    MiniCvDocument document;
    // A title typed by the user, then made part of the reference by markSaved.
    document.setZoneTitle(2, QStringLiteral("Langues"));
    document.markSaved();
    // Switching language replaces only zone titles still at their French default; the typed title
    // stays.
    document.setLanguage(QStringLiteral("en"));
    QCOMPARE(document.zoneTitle(2), QStringLiteral("Langues"));
    QCOMPARE(document.zoneTitle(0), defaultZoneTitle(QStringLiteral("en"), 0));
    QVERIFY(document.zoneTitle(0) != defaultZoneTitle(QStringLiteral("fr"), 0));
    QVERIFY(document.isModified());
    // Back to French, the default titles match the reference again, so nothing is left to save.
    document.setLanguage(QStringLiteral("fr"));
    QCOMPARE(document.zoneTitle(0), QStringLiteral("Langues étrangères"));
    QVERIFY(!document.isModified());
}

QTEST_MAIN(TestMiniCvDocument)
#include "tst_minicvdocument.moc"
