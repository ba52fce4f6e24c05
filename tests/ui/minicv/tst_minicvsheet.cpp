/*
 * Drives the mini-CV editor window through its element check boxes, zone edits and alignment
 * actions, then checks the resulting layout in design coordinates. Each test builds a fresh
 * ProgramFixture and gets the editor, usually through the main window's action. It then changes
 * box states and reads geometry, model fields and the messages recorded by the fixture's dialogs.
 * Layout checks go through overlaps, which reports the first problem among a panel's shown direct
 * children as text so QVERIFY2 can print it. Data-driven tests feed state strings with one digit
 * per element box, together with expected pixel positions.
 */
#include "core/catalogue/MessageCatalogue.h"
#include "core/state/ProgramState.h"
#include "support/MiniCvEditorControls.h"
#include "support/TestSupport.h"
#include "ui/main/MainWindow.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// Starts and shows the main window, triggers its mini-CV editing action and returns what
// miniCvEditor() then yields; every caller QVERIFYs the pointer before using it.
MiniCvEditorWindow *openEditor(ProgramFixture &fixture)
{
    MainWindow *w = fixture.start();
    w->show();
    control<QAction>(w, "editMiniCvAction")->trigger();
    return miniCvEditor();
}

// Sets the boxes as a file's reader does, one after the other.
void setStates(MiniCvEditorWindow &editor, const QString &states)
{
    // Reads states.at(i) for every element, so the string must hold at least kMiniCvElements
    // characters; '1' checks the box, '2' makes it partially checked and any other character, such
    // as '0', unchecks it.
    for (int i = 0; i < kMiniCvElements; ++i) {
        const QChar digit = states.at(i);
        elementBox(&editor, i)
            ->setCheckState(digit == QLatin1Char('1')   ? Qt::Checked
                            : digit == QLatin1Char('2') ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
    }
}

// Every shown control of `panel` inside it, none of zero size and, unless
// the user moved them, none over another.
QString overlaps(const QWidget *panel, bool movedByUser = false)
{
    // isHidden is true only for widgets hidden explicitly, so this also works when the editor
    // window itself was never shown; only direct children are looked at, so each sub-panel must be
    // passed in on its own.
    QList<QWidget *> shown;
    for (QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            shown << child;
    // The bounds are the panel's own size placed at the origin, and each child's design rectangle
    // is compared against them in the panel's coordinates.
    const QRect inside(QPoint(), designGeometry(panel).size());
    for (int i = 0; i < shown.size(); ++i) {
        const QRect a = designGeometry(shown[i]);
        if (a.isEmpty())
            return shown[i]->objectName() + QStringLiteral(" has no size");
        if (!inside.contains(a))
            return shown[i]->objectName() + QStringLiteral(" is cut by ") + panel->objectName();
        // When movedByUser is set, this loop never runs, so only size and containment are checked;
        // otherwise each pair is tested once, child i against every earlier child.
        for (int j = 0; j < i && !movedByUser; ++j)
            if (a.intersects(designGeometry(shown[j])))
                return shown[i]->objectName() + QStringLiteral(" covers ") + shown[j]->objectName();
    }
    // An empty string means the panel passed every check.
    return QString();
}

// The button panel's window colour serves as the state indicator compared in
// indicatorFollowsTheElementStates.
QColor indicator(const MiniCvEditorWindow &editor)
{
    return control<QFrame>(&editor, "buttonPanel")->palette().color(QPalette::Window);
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class TestMiniCvSheet : public QObject
{
    Q_OBJECT

private slots:
    void combinationsLeaveNoOverlap_data();
    void combinationsLeaveNoOverlap();
    void ageOffFromTheFirstFile();
    void phoneAndMobileLeaveNoRoomForTheWebSite();
    void zoneSwitchedOffAndOnKeepsItsTextAndTitle();
    void zonesGrowWithTheirText();
    void indicatorFollowsTheElementStates();
    void columnShifts_data();
    void columnShifts();
    void tallSheetScrollsInsideTheScreen();
};

void TestMiniCvSheet::combinationsLeaveNoOverlap_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("zoneFrameTop");
    // Each digit sets one element box, in box order; in the "everything" row the single '2' makes
    // that box partially checked. The zone panel is expected at 58 in every row except the last
    // two, where it is expected at 8.
    QTest::newRow("new mini-CV") << "0111111001111111" << 58;
    QTest::newRow("everything") << "1111111121111111" << 58;
    QTest::newRow("no phone") << "0111011001111111" << 58;
    QTest::newRow("e-mail alone, compacted") << "0110001011111111" << 58;
    QTest::newRow("extra address line") << "0100001020100000" << 58;
    QTest::newRow("age off, no mobility") << "0101111000011111" << 8;
    QTest::newRow("nothing") << "0000000000000000" << 8;
}

void TestMiniCvSheet::combinationsLeaveNoOverlap()
{
    QFETCH(QString, states);
    QFETCH(int, zoneFrameTop);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QVERIFY(editor);
    setStates(*editor, states);
    // Every panel is checked separately because overlaps only looks at direct children; the second
    // call to overlaps only builds the failure message.
    for (const QWidget *panel : {static_cast<QWidget *>(control<QFrame>(editor, "sheet")),
                                 static_cast<QWidget *>(control<QFrame>(editor, "civilPanel")),
                                 static_cast<QWidget *>(control<QFrame>(editor, "contactPanel")),
                                 static_cast<QWidget *>(control<QFrame>(editor, "mobilityPanel")),
                                 static_cast<QWidget *>(control<QFrame>(editor, "zonePanel"))})
        QVERIFY2(overlaps(panel).isEmpty(), qPrintable(overlaps(panel)));
    QCOMPARE(designGeometry(control<QFrame>(editor, "zonePanel")).top(), zoneFrameTop);
}

void TestMiniCvSheet::ageOffFromTheFirstFile()
{
    // The reader sets the boxes of an editor whose age element was never on.
    ProgramFixture fixture;
    // Unlike the other tests, the editor is taken without the main window being shown, and
    // editorReady is set by hand before the boxes are set.
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    MiniCvModel &model = miniCvModel();
    model.editorReady = true;
    setStates(editor, QStringLiteral("0101011101111111"));
    // row1 at 52 is the same top that nationalityEdit is later expected to take.
    QCOMPARE(model.row1, qint16(52));
    for (QLineEdit *edit :
         {control<QLineEdit>(&editor, "maritalEdit"),
          control<QLineEdit>(&editor, "nationalityEdit"), control<QLineEdit>(&editor, "mobileEdit"),
          control<QLineEdit>(&editor, "emailEdit"), control<QLineEdit>(&editor, "webEdit")}) {
        QVERIFY2(!edit->isHidden(), qPrintable(edit->objectName()));
        QVERIFY2(edit->height() > 0, qPrintable(edit->objectName()));
        // A left edge above zero shows that each edit was placed in its column rather than left at
        // the panel's origin.
        QVERIFY2(designGeometry(edit).left() > 0, qPrintable(edit->objectName()));
    }
    QVERIFY(overlaps(control<QFrame>(&editor, "civilPanel")).isEmpty());
    QVERIFY2(overlaps(control<QFrame>(&editor, "contactPanel")).isEmpty(),
             qPrintable(overlaps(control<QFrame>(&editor, "contactPanel"))));
    // Nationality takes the age's row, marital status the next.
    QCOMPARE(designGeometry(control<QLineEdit>(&editor, "nationalityEdit")).top(), 52);
    // 77 is 25 pixels below the nationality row at 52.
    QCOMPARE(designGeometry(control<QLineEdit>(&editor, "maritalEdit")).top(), 77);
}

void TestMiniCvSheet::phoneAndMobileLeaveNoRoomForTheWebSite()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QVERIFY(editor);
    // Unchecking the phone frees its row; the web-site box is then checked, enabled and in state
    // 1, so webEdit is shown.
    elementBox(editor, ElementPhone)->setChecked(false);
    // The web site comes in the phone's place.
    QVERIFY(elementBox(editor, ElementWebSite)->isChecked());
    QVERIFY(elementBox(editor, ElementWebSite)->isEnabled());
    QCOMPARE(editor->editedCv().elementState(ElementWebSite), quint8(1));
    QVERIFY(!control<QLineEdit>(editor, "webEdit")->isHidden());
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "webEdit")).top(), 52);
    // The rows below sit at 78 and 100, which is 26 and then 22 pixels apart.
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "mobileEdit")).top(), 78);
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "emailEdit")).top(), 100);

    elementBox(editor, ElementPhone)->setChecked(true);
    QVERIFY(!elementBox(editor, ElementWebSite)->isEnabled());
    // With the phone back, the web-site box stays checked but disabled, its element reads 2 and
    // webEdit is hidden.
    QCOMPARE(editor->editedCv().elementState(ElementWebSite), quint8(2));
    QVERIFY(control<QLineEdit>(editor, "webEdit")->isHidden());
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "phoneEdit")).top(), 52);
    // A file's "2" comes back the same way: the box checked, no row free.
    elementBox(editor, ElementWebSite)->setChecked(false);
    // Unchecking gives 0, and checking again gives 2 rather than 1, because phone and mobile still
    // fill the rows.
    QCOMPARE(editor->editedCv().elementState(ElementWebSite), quint8(0));
    elementBox(editor, ElementWebSite)->setChecked(true);
    QCOMPARE(editor->editedCv().elementState(ElementWebSite), quint8(2));
    QVERIFY(control<QLineEdit>(editor, "webEdit")->isHidden());

    // Two rows off: the option is offered, and compacts.
    elementBox(editor, ElementMobile)->setChecked(false);
    elementBox(editor, ElementWebSite)->setChecked(false);
    elementBox(editor, ElementEmail)->setChecked(false);
    QVERIFY(elementBox(editor, ElementContactOption)->isEnabled());
    // The height before the option is recorded so the compacted panel can be compared with it;
    // mobilityPanel must then start above where the old contact panel ended.
    const int fixedHeight = control<QFrame>(editor, "contactPanel")->height();
    elementBox(editor, ElementContactOption)->setCheckState(Qt::Checked);
    QVERIFY(control<QFrame>(editor, "contactPanel")->height() < fixedHeight);
    QVERIFY(control<QFrame>(editor, "mobilityPanel")->y() <
            control<QFrame>(editor, "contactPanel")->y() + fixedHeight);
    // Grayed: the web-site box alone, as a third address line.
    elementBox(editor, ElementContactOption)->setCheckState(Qt::PartiallyChecked);
    QVERIFY(!control<QLineEdit>(editor, "webEdit")->isHidden());
    QVERIFY(control<QLabel>(editor, "webLabel")->isHidden());
    // In this mode webEdit sits at 51, one pixel above the usual first row at 52, and the phone
    // drops to 78.
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "webEdit")).top(), 51);
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "phoneEdit")).top(), 78);
}

void TestMiniCvSheet::zoneSwitchedOffAndOnKeepsItsTextAndTitle()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QVERIFY(editor);
    // zoneEdit and zoneTitle index zones from 0, so index 1 is zone 2; zoneBlock(editor, 0) is the
    // block that Zone2's box hides.
    RichEdit *zone = zoneEdit(editor, 1);
    zone->setPlainText(QStringLiteral("Mon stage\n2019"));
    zoneTitle(editor, 1)->setText(QStringLiteral("Mes stages"));
    elementBox(editor, ElementZone2)->setChecked(false);
    QVERIFY(zoneBlock(editor, 0)->isHidden());
    elementBox(editor, ElementZone2)->setChecked(true);
    QVERIFY(!zoneBlock(editor, 0)->isHidden());
    QCOMPARE(zone->toPlainText(), QStringLiteral("Mon stage\n2019"));
    QCOMPARE(zoneTitle(editor, 1)->text(), QStringLiteral("Mes stages"));

    // An empty zone gets its heading; zone 4 has none.
    zoneEdit(editor, 0)->clear();
    elementBox(editor, ElementZone1)->setChecked(false);
    elementBox(editor, ElementZone1)->setChecked(true);
    QCOMPARE(zoneEdit(editor, 0)->toPlainText(),
             lookupMessage(QStringLiteral("fr"), int(Msg::LanguagesHeading)));
    elementBox(editor, ElementZone4)->setChecked(false);
    elementBox(editor, ElementZone4)->setChecked(true);
    QVERIFY(zoneEdit(editor, 3)->toPlainText().isEmpty());
}

void TestMiniCvSheet::zonesGrowWithTheirText()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QVERIFY(editor);
    RichEdit *zone = zoneEdit(editor, 2);
    QFrame *below = zoneBlock(editor, 2);
    zone->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    const int fiveLines = zone->height();
    const int belowTop = designGeometry(below).top();
    // The edit must be at least five line spacings of its own font high, and the model must record
    // five lines for this zone.
    QVERIFY(fiveLines >= 5 * QFontMetrics(zone->font()).lineSpacing());
    QCOMPARE(miniCvModel().zoneLineCount[2], 5);

    // Emptied, it keeps one line to be clicked in; the zone below follows.
    zone->clear();
    const int oneLine = zone->height();
    QVERIFY(oneLine >= QFontMetrics(zone->font()).lineSpacing());
    QVERIFY(oneLine < fiveLines);
    // The block below moves up by exactly the height the edit lost, so the gap between them is
    // unchanged.
    QCOMPARE(designGeometry(below).top(), belowTop - (fiveLines - oneLine));
    QVERIFY(!zoneBlock(editor, 1)->isHidden());
    // zoneBlock(editor, 1) holds this edit and stays taller than the one-line edit alone.
    QVERIFY(zoneBlock(editor, 1)->height() > oneLine);

    // A line longer than the zone goes on below, as it prints, and the zone
    // grows to show it.
    zone->setPlainText(
        QString(12, QLatin1Char(' '))
            .replace(QLatin1String(" "), QStringLiteral("Restauration de reliures anciennes ")));
    // Twelve spaces, each replaced by the phrase, make one long paragraph; a horizontal scroll
    // maximum of 0 shows that it wraps instead of scrolling.
    QVERIFY(zone->height() >= 2 * QFontMetrics(zone->font()).lineSpacing());
    QCOMPARE(zone->horizontalScrollBar()->maximum(), 0);
    zone->clear();

    // A middle zone off: the ones below move up by its height and its gap.
    const int block3Height = zoneBlock(editor, 1)->height();
    const int top = designGeometry(below).top();
    elementBox(editor, ElementZone3)->setChecked(false);
    // The zones below move up by the hidden block's height plus the 5-pixel gap that went with it.
    QCOMPARE(designGeometry(below).top(), top - block3Height - 5);
    QVERIFY2(overlaps(control<QFrame>(editor, "zonePanel")).isEmpty(),
             qPrintable(overlaps(control<QFrame>(editor, "zonePanel"))));
}

void TestMiniCvSheet::indicatorFollowsTheElementStates()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QVERIFY(editor);
    MiniCvModel &model = miniCvModel();
    const QColor red = toQColor(0x0000FF);
    const QColor green = toQColor(0x008000);

    // A new CV is compared with itself as it was made; saving stays at
    // hand whatever the indicator says.
    elementBox(editor, ElementAge)->setChecked(false);
    // Unchecking age makes the CV differ from how it was made, giving red and disabling
    // quitAllAction; checking it again gives green and enables quitAllAction, while saveCvAction
    // stays enabled throughout.
    QCOMPARE(indicator(*editor), red);
    QVERIFY(control<QAction>(editor, "saveCvAction")->isEnabled());
    QVERIFY(!control<QAction>(editor, "quitAllAction")->isEnabled());
    elementBox(editor, ElementAge)->setChecked(true);
    QCOMPARE(indicator(*editor), green);
    QVERIFY(control<QAction>(editor, "saveCvAction")->isEnabled());
    QVERIFY(control<QAction>(editor, "quitAllAction")->isEnabled());

    // Copying the captions into referenceNames and marking a file as loaded sets up the comparison
    // that the following messages report against the file's opening.
    model.referenceNames = model.elementCaption;
    model.fileLoaded = true;

    // Verbose: one change names the element, more give their count.
    model.verboseMode = true;
    elementBox(editor, ElementPhoto)->setChecked(true);
    elementBox(editor, ElementCivility)->setChecked(false);
    // Two box changes give exactly two recorded messages. The first names the single changed
    // element by its caption. The second, once two elements differ, gives their count as an
    // Information message with help context 10.
    const auto calls = fixture.dialogs->messages();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].text,
             QStringLiteral("Le champ suivant n'est plus dans son état initial : 0 photo"));
    QCOMPARE(calls[1].text,
             QStringLiteral("Nombre d'éléments changés depuis ouverture du fichier =  2"));
    QCOMPARE(calls[1].kind, MessageKind::Information);
    QCOMPARE(calls[1].helpContext, 10);
}

void TestMiniCvSheet::columnShifts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("stateColumn");
    QTest::addColumn<int>("contactColumn");
    // answer is what the fixture's dialog returns for the shift prompt. Both columns start at 110,
    // so "4" moves the state column to 114 and "-30" moves the contact column to 80.
    QTest::newRow("state, right") << "alignStateAction"
                                  << "4" << 114 << 110;
    QTest::newRow("contact, left") << "alignContactAction"
                                   << "-30" << 110 << 80;
    QTest::newRow("both") << "alignBothAction"
                          << "-3" << 107 << 107;
    // A non-number, zero and a cancelled prompt with a null answer all leave both columns at 110.
    QTest::newRow("not a number") << "alignBothAction"
                                  << "dix" << 110 << 110;
    QTest::newRow("zero") << "alignBothAction"
                          << "0" << 110 << 110;
    QTest::newRow("cancelled") << "alignBothAction" << QString() << 110 << 110;
    // Kept inside the frames: the contact boxes are 300 wide in 425.
    QTest::newRow("far right") << "alignContactAction"
                               << "500" << 110 << 125;
    QTest::newRow("far left") << "alignContactAction"
                              << "-500" << 110 << 0;
}

void TestMiniCvSheet::columnShifts()
{
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(int, stateColumn);
    QFETCH(int, contactColumn);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QVERIFY(editor);
    // Recorded before the shift so the test can show that the nationality pair keeps its distance
    // from nameEdit afterwards.
    const int pairOffset = designGeometry(control<QLineEdit>(editor, "nationalityEdit")).left() -
                           designGeometry(control<QLineEdit>(editor, "nameEdit")).left();
    // A null answer is queued as an empty QVariant, which is how the cancelled row is given to the
    // dialog.
    fixture.dialogs->answers << (answer.isNull() ? QVariant() : QVariant(answer));
    editor->findChild<QAction *>(action)->trigger();
    for (QLineEdit *edit :
         {control<QLineEdit>(editor, "firstNameEdit"), control<QLineEdit>(editor, "nameEdit"),
          control<QLineEdit>(editor, "maritalEdit")})
        QCOMPARE(designGeometry(edit).left(), stateColumn);
    for (QLineEdit *edit :
         {control<QLineEdit>(editor, "addressEdit"), control<QLineEdit>(editor, "address2Edit"),
          control<QLineEdit>(editor, "phoneEdit"), control<QLineEdit>(editor, "mobileEdit"),
          control<QLineEdit>(editor, "emailEdit")})
        QCOMPARE(designGeometry(edit).left(), contactColumn);
    // The nationality pair moves with the column.
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "nationalityEdit")).left() -
                 designGeometry(control<QLineEdit>(editor, "nameEdit")).left(),
             pairOffset);
    // movedByUser is set because a shifted column may run over its neighbours; only size and
    // containment are still checked.
    for (const QWidget *panel : {static_cast<QWidget *>(control<QFrame>(editor, "civilPanel")),
                                 static_cast<QWidget *>(control<QFrame>(editor, "contactPanel"))})
        QVERIFY2(overlaps(panel, true).isEmpty(), qPrintable(overlaps(panel, true)));
    // Whenever an answer was given, including "dix" and "0", the last dialog call must carry this
    // wording; the cancelled row skips the check.
    if (!answer.isNull()) {
        const auto calls = fixture.dialogs->calls;
        QVERIFY(!calls.isEmpty());
        QCOMPARE(calls.last().text,
                 QStringLiteral("Veuillez indiquer le décalage en valeurs entières positives ou "
                                "négatives"));
    }
}

void TestMiniCvSheet::tallSheetScrollsInsideTheScreen()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openEditor(fixture);
    QVERIFY(editor);
    const QRect available = editor->screen()->availableGeometry();
    QStringList lines;
    // Eighty numbered lines in zone 3 make the sheet taller than the screen's available height.
    for (int i = 0; i < 80; ++i)
        lines << QString::number(i);
    zoneEdit(editor, 2)->setPlainText(lines.join(QLatin1Char('\n')));
    // The sheet keeps its whole height; the window shows it in a scroll area.
    QVERIFY(control<QFrame>(editor, "sheet")->height() > available.height());
    QVERIFY(editor->sheetScrollArea());
    QCOMPARE(editor->sheetScrollArea()->widget(), control<QFrame>(editor, "sheet"));
    // The window frame stays within the available area, and the scroll area ends to the left of
    // the element group.
    QVERIFY(available.contains(editor->frameGeometry()));
    QVERIFY(designGeometry(editor->sheetScrollArea()).right() <
            designGeometry(control<VGroupBox>(editor, "elementGroup")).left());

    zoneEdit(editor, 2)->clear();
    // Clearing the zone removes the scroll area; the sheet is then a direct child of the editor
    // again, at (8, 0).
    QVERIFY(!editor->sheetScrollArea());
    QCOMPARE(control<QFrame>(editor, "sheet")->parentWidget(), editor);
    QCOMPARE(designGeometry(control<QFrame>(editor, "sheet")).topLeft(), QPoint(8, 0));
    QVERIFY(available.contains(editor->frameGeometry()));
}

// QTEST_MAIN creates the application object and runs every private slot; the .moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestMiniCvSheet)
#include "tst_minicvsheet.moc"
