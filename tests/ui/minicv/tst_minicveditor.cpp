/*
 * Qt Test suite for the mini-CV editor window, run through a ProgramFixture that starts the
 * program and scripts its dialogs. Most tests open the editor as a user would, from the main
 * window's panel and menu, then act on it by mouse, keys, actions or code. They then check
 * geometry, captions, accessible names, model and document state, and the message boxes recorded
 * by the scripted dialogs. Answers for those dialogs are queued in fixture.dialogs->answers before
 * the action that asks for them, in the order they will be asked. shown() turns the recorded
 * message boxes into strings compared against expected French text. Startup tests queue timers
 * before startProgram, because the editor then runs its own modal loop.
 */
#include "core/base/Rounding.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/minicv/MiniCvSheetLayout.h"
#include "core/settings/Settings.h"
#include "support/MiniCvEditorControls.h"
#include "support/TestSupport.h"
#include "ui/dialogs/TextViewerDialog.h"
#include "ui/main/FrameTextCommands.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/FontDialog.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/Widgets.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// "kind: text [buttons] help" for every message box shown.
QStringList shown(const ScriptedDialogs &dialogs)
{
    // Builds one line per recorded message box, in the order the boxes were shown, so a test can
    // compare the whole sequence with a single QStringList.
    QStringList out;
    for (const ScriptedDialogs::Call &call : dialogs.messages()) {
        QStringList buttons;
        // The buttons are listed in this fixed order whatever order the flags were set in. For
        // example, a box with Yes, No and Cancel always reads "[Cancel|Yes|No]", which is the form
        // the expected strings below use.
        for (const MessageButton b : {MessageButton::Ok, MessageButton::Cancel, MessageButton::Yes,
                                      MessageButton::No, MessageButton::Abort})
            if (call.buttons.testFlag(b))
                buttons << messageButtonName(b);
        // The first arg call fills %1 to %3 with the kind, the text and the joined buttons. The
        // second call fills the remaining %4 with the help context, giving for example
        // "confirmation: … [Cancel|Yes|No] 10".
        out << QStringLiteral("%1: %2 [%3] %4")
                   .arg(messageKindName(call.kind), call.text, buttons.join(QLatin1Char('|')))
                   .arg(call.helpContext);
    }
    return out;
}

// The question asked when the mini-CV editor is left with unsaved changes, with help context 10.
// The card's version of the same question, in quitAllAsksAboutTheCardToo, differs only by its
// context 9.
QString unsavedQuestion()
{
    return QStringLiteral("confirmation: Vous avez des changements non transférés dans la "
                          "sauvegarde : voulez-vous les sauvegarder ? [Cancel|Yes|No] 10");
}

// A picture of the size given, red left half, blue right half.
QString writePicture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    // The picture is filled blue, then its left half is painted red. With integer division a width
    // of 100 gives 50 red columns, so photo() can tell the picture's left edge from its right edge
    // by colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    const QString path = dir.filePath(name);
    // QImage::save picks the format from the file's suffix, so the .bmp, .png and .jpg rows each
    // get a real file of that type. The result of the save is not checked here.
    image.save(path);
    return path;
}

MessageButton answerOf(const QVariant &v)
{
    // For rows that queue no answer, the QVariant is invalid, and value() then gives a
    // default-constructed MessageButton.
    return v.value<MessageButton>();
}

// The main window up, then "Mini-CV" › "Editer" as the user clicks it.
MiniCvEditorWindow *openFromPanel(ProgramFixture &fixture)
{
    // Shows the main window and clicks the mini-CV panel. The popup that opens must be the mini-CV
    // menu; otherwise this returns nullptr so that the caller's QVERIFY(editor) fails.
    MainWindow *w = fixture.start();
    w->show();
    QTest::mouseClick(control<CommandPanel>(w, "miniCvPanel"), Qt::LeftButton);
    if (w->lastPopupMenu() != control<QMenu>(w, "miniCvMenu"))
        return nullptr;
    // The menu is closed before its action is triggered, so that no popup stays open over the
    // editor that the action shows.
    control<QMenu>(w, "miniCvMenu")->close();
    control<QAction>(w, "editMiniCvAction")->trigger();
    return miniCvEditor();
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name. Every test builds its own ProgramFixture, so no state carries over from one test to the
// next.
class TestMiniCvEditor : public QObject
{
    Q_OBJECT

private slots:
    void opensFromTheMiniCvPanel();
    void contextMenuOpensAtThePointer();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void elementBoxesRecordEveryChange();
    void languageSwitchRelabelsOnly_data();
    void languageSwitchRelabelsOnly();
    void fieldsAreNamedForScreenReaders_data();
    void fieldsAreNamedForScreenReaders();
    void htmlAndTestsArePushButtons_data();
    void htmlAndTestsArePushButtons();
    void fieldsAreWideEnoughAndUncovered_data();
    void fieldsAreWideEnoughAndUncovered();
    void labelShownAgainShowsWhatPrints_data();
    void labelShownAgainShowsWhatPrints();
    void labelFontReachesEveryLabelAndRealignsColumns();
    void fieldStyleAndDefaultFont();
    void photo_data();
    void photo();
    void photoRefused_data();
    void photoRefused();
    void backgroundColour_data();
    void backgroundColour();
    void frameTitles();
    void printFlagsAndVerboseMode();
    void okReportsInconsistentTabs();
    void tabDiagramShowsTextLiterally();
    void leavingWithUnsavedChanges_data();
    void leavingWithUnsavedChanges();
    void quitAllWaitsForTheSaveThenEndsTheRun();
    void quitAllAsksAboutTheCardToo();
    void zonesServeTheFrameTextRoutines();
    void startWithAMiniCvFile();
    void finishAfterStartShowsTheMainWindowAndKeepsTheRun();
    void undoAndRedoInTheMenuAndOnTheKeys();
    void eachChangeIsOneStepBackToTheSavedCv_data();
    void eachChangeIsOneStepBackToTheSavedCv();
    void shortcutsBesideTheItems();
};

// Opening the editor hides the main window, and the editor takes its window title, size and
// background from the mini-CV layout. It also sets the model flags and enables the main window's
// mini-CV print command.
void TestMiniCvEditor::opensFromTheMiniCvPanel()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(!appWindows().mainWindow->isVisible());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Vokira : mini-cv"));
    // The window fits round the laid-out sheet and the print options.
    QCOMPARE(editor->size(), QSize(647, 618));
    QCOMPARE(editor->palette().color(QPalette::Window), toQColor(0xFFCDC0));
    QVERIFY(miniCvModel().editorReady);
    QVERIFY(miniCvModel().autoHeight);
    // The main window's mini-CV commands follow the editor.
    QVERIFY(control<QAction>(appWindows().mainWindow, "printMiniCvAction")->isEnabled());

    // The element boxes: their captions and the states of a new mini-CV; a
    // zone's box carries the zone's title.
    const QStringList captions = optionalElementCaptions(QStringLiteral("fr"));
    // For each optional element, the box's caption is checked first: zone boxes, from ElementZone1
    // to ElementZone4, carry the matching zone title, and the others carry the language's
    // captions. Then the box is checked only when the element's initialState is 1. Finally the
    // boxes are stacked 20 pixels apart from 20, so element 3 sits at top 80.
    for (int i = 0; i < kMiniCvElements; ++i) {
        QCOMPARE(elementBox(editor, i)->text(), i >= ElementZone1 && i <= ElementZone4
                                                    ? zoneTitle(editor, i - ElementZone1)->text()
                                                    : captions[i]);
        QCOMPARE(elementBox(editor, i)->isChecked(), miniCvElements()[i].initialState == 1);
        QCOMPARE(designGeometry(elementBox(editor, i)).top(), 20 * i + 20);
    }
    QCOMPARE(elementBox(editor, 0)->text(), QStringLiteral("photo"));
    // The web-site box starts disabled in a new mini-CV.
    QVERIFY(!elementBox(editor, ElementWebSite)->isEnabled());
    QCOMPARE(control<QPushButton>(editor, "okButton")->text(), QStringLiteral("ok"));
    QCOMPARE(control<QPushButton>(editor, "endButton")->text(), QStringLiteral("fin"));

    // One editor per program: "Editer" again and "Charger" reuse it.
    editor->finish();
    QVERIFY(!editor->isVisible());
    QVERIFY(appWindows().mainWindow->isVisible());
    control<QAction>(appWindows().mainWindow, "editMiniCvAction")->trigger();
    QCOMPARE(miniCvEditor(), editor);
    QVERIFY(editor->isVisible());
    control<QAction>(appWindows().mainWindow, "loadMiniCvAction")->trigger();
    QCOMPARE(miniCvEditor(), editor);
    // The check-box count staying at this fixed number shows that loading did not build a second
    // set of boxes inside the reused editor.
    QCOMPARE(editor->findChildren<QCheckBox *>().size(), qsizetype(16 + 5));
}

// Each row names a control and gives its expected rectangle as designGeometry reports it once the
// editor is open. The last five rows pin the widths of the main text boxes.
void TestMiniCvEditor::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Opening lays the sheet out from the element states.
    QTest::newRow("sheet") << "sheet" << QRect(8, 0, 449, 613);
    QTest::newRow("photo") << "photo" << QRect(330, 14, 110, 130);
    QTest::newRow("civility") << "civilityGroup" << QRect(15, 10, 280, 28);
    QTest::newRow("civil status") << "civilPanel" << QRect(15, 45, 300, 100);
    QTest::newRow("contact") << "contactPanel" << QRect(16, 150, 425, 125);
    QTest::newRow("mobility") << "mobilityPanel" << QRect(15, 280, 425, 323);
    QTest::newRow("vehicle") << "vehicleGroup" << QRect(12, 5, 171, 40);
    QTest::newRow("licence") << "licenceGroup" << QRect(190, 5, 200, 40);
    QTest::newRow("zones") << "zonePanel" << QRect(0, 58, 425, 260);
    QTest::newRow("elements") << "elementGroup" << QRect(464, 40, 169, 417);
    QTest::newRow("print options") << "printGroup" << QRect(464, 448, 169, 160);
    // The widths of each opening.
    QTest::newRow("first name") << "firstNameEdit" << QRect(110, 6, 155, 21);
    QTest::newRow("name") << "nameEdit" << QRect(110, 28, 155, 21);
    QTest::newRow("address") << "addressEdit" << QRect(110, 4, 300, 19);
    QTest::newRow("e-mail") << "emailEdit" << QRect(110, 100, 220, 19);
    QTest::newRow("phone") << "phoneEdit" << QRect(110, 52, 200, 19);
}

void TestMiniCvEditor::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    // findChild searches the whole tree below the editor by object name, so a renamed or missing
    // control fails at the QVERIFY that follows rather than crashing.
    auto *control = editor->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(designGeometry(control), place);
}

// Every change to an element box must reach the edited document, whether the user made it or code
// did. This test uses ensureMiniCvEditor, so the main window is never shown.
void TestMiniCvEditor::elementBoxesRecordEveryChange()
{
    ProgramFixture fixture;
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    const MiniCvDocument &document = editor.editedCv();
    // By the user...
    QTest::mouseClick(elementBox(&editor, ElementAge), Qt::LeftButton, {},
                      QPoint(5, elementBox(&editor, ElementAge)->height() / 2));
    QCOMPARE(document.elementState(ElementAge), quint8(0));
    // ... and by code.
    elementBox(&editor, ElementPhoto)->setChecked(true);
    QCOMPARE(document.elementState(ElementPhoto), quint8(1));
    // The element boxes are tri-state. Unchecked maps to 0, checked to 1 and partially checked to
    // 2, and all three elements changed here are counted by countChangedElements.
    elementBox(&editor, ElementContactOption)->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(document.elementState(ElementContactOption), quint8(2));
    QCOMPARE(editor.countChangedElements(), 3);
    QVERIFY(editor.hasUnsavedChanges());
}

// One row per language. Each row gives the expected name label, the "fin" button caption and the
// photo box caption in that language.
void TestMiniCvEditor::languageSwitchRelabelsOnly_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("nameCaption");
    QTest::addColumn<QString>("endCaption");
    QTest::addColumn<QString>("photoCaption");
    QTest::newRow("english") << "en"
                             << "NAME"
                             << "end"
                             << "photo";
    QTest::newRow("german") << "de"
                            << "NAME"
                            << "Ende"
                            << "Foto";
    QTest::newRow("french") << "fr"
                            << "NOM"
                            << "fin"
                            << "photo";
}

// Switching the language must change only the words. The element states, the verbose mode and the
// layout rules must stay as they were.
void TestMiniCvEditor::languageSwitchRelabelsOnly()
{
    QFETCH(QString, language);
    QFETCH(QString, nameCaption);
    QFETCH(QString, endCaption);
    QFETCH(QString, photoCaption);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    // A file was read, whose states a re-run of the element list would bring back.
    programState().miniCvFileRead = true;
    elementBox(editor, ElementAge)->setChecked(false);
    elementBox(editor, ElementPhoto)->setChecked(true);
    // Verbose mode on: its sign outlives the new words.
    control<QAction>(editor, "verboseAction")->trigger();

    control<QAction>(editor, qPrintable(languageActionName("", programLanguage(language))))
        ->trigger();
    QCOMPARE(programState().currentLanguage, language);
    QCOMPARE(control<QLabel>(editor, "nameLabel")->text(), nameCaption);
    QCOMPARE(control<QPushButton>(editor, "endButton")->text(), endCaption);
    QCOMPARE(elementBox(editor, ElementPhoto)->text(), photoCaption);
    // The orientation list keeps its two entries and shows the new language's text for the current
    // one.
    QCOMPARE(control<QComboBox>(editor, "orientationList")->currentText(),
             lookupMessage(language, 74));
    QCOMPARE(control<QComboBox>(editor, "orientationList")->count(), 2);
    QCOMPARE(editor->findChild<QAction *>(QStringLiteral("exportPdfAction"))->text(),
             programCaption(ProgramCaption::ExportPdf, language));
    QCOMPARE(editor->findChild<QAction *>(QStringLiteral("calibrationAction"))->text(),
             programCaption(ProgramCaption::PrinterCalibration, language));
    QCOMPARE(control<QLabel>(editor, "fontLabel")->text(),
             programCaption(ProgramCaption::MiniCvFontLabel, language) +
                 QStringLiteral(" arial; 9"));
    QCOMPARE(miniCvModel().elementCaption, optionalElementCaptions(language));
    // Verbose mode was turned on before the switch. The new caption still ends in '-' (the on
    // sign, as printFlagsAndVerboseMode shows), and the model's flag stays set.
    QCOMPARE(control<QAction>(editor, "verboseAction")->text(),
             lookupMessage(language, 179) + QLatin1Char('-'));
    QVERIFY(miniCvModel().verboseMode);
    // The browser's entry and its question speak the editor's language.
    QCOMPARE(control<QAction>(editor, "browserAction")->text(),
             programCaption(ProgramCaption::BrowserTypeMenu, language));
    QString title, prompt;
    // The runner captures the browser dialog's title and prompt, then cancels so that nothing else
    // changes. The caption's CRLF pairs are turned into LF for the comparison, because that is how
    // a QPlainTextEdit returns line breaks.
    setModalRunner([&](QDialog &dialog) {
        title = dialog.windowTitle();
        prompt = dialog.findChild<QPlainTextEdit *>()->toPlainText();
        return int(ModalCancel);
    });
    control<QAction>(editor, "browserAction")->trigger();
    QCOMPARE(title, QStringLiteral("Vokira : ") +
                        programCaption(ProgramCaption::BrowserTypeTitle, language));
    QCOMPARE(prompt, programCaption(ProgramCaption::BrowserTypePrompt, language)
                         .replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QVERIFY(!elementBox(editor, ElementAge)->isChecked());
    QVERIFY(elementBox(editor, ElementPhoto)->isChecked());
    QCOMPARE(editor->editedCv().elementState(ElementAge), quint8(0));
    // Nothing of the nationality's caption is covered by its box.
    const QRect label = designGeometry(control<QLabel>(editor, "nationalityLabel"));
    const int textWidth =
        control<QLabel>(editor, "nationalityLabel")
            ->fontMetrics()
            .horizontalAdvance(control<QLabel>(editor, "nationalityLabel")->text());
    QVERIFY(label.left() + textWidth <=
            designGeometry(control<QLineEdit>(editor, "nationalityEdit")).left());
    QVERIFY(designGeometry(control<QLineEdit>(editor, "nationalityEdit")).right() <
            control<QFrame>(editor, "civilPanel")->width());
    // Each element box must be at least as wide as its size hint in the new language, so that no
    // caption is clipped.
    for (int element = 0; element < kMiniCvElements; ++element) {
        const QCheckBox *box = elementBox(editor, element);
        QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text()));
    }
}

namespace {

// Reads the name a screen reader would announce. It returns an empty string when Qt has no
// accessible interface for the widget, and the callers treat that as unnamed.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A label's words as a field's name takes them: without the colon.
QString withoutColon(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void switchTo(MiniCvEditorWindow *editor, const QString &language)
{
    control<QAction>(editor, qPrintable(languageActionName("", programLanguage(language))))
        ->trigger();
}

// The three program languages. Several data functions turn each one into a row.
const QStringList kLanguages = {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("de")};

} // namespace

void TestMiniCvEditor::fieldsAreNamedForScreenReaders_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : kLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

// Every text field, zone and list must carry an accessible name taken from the label words, in
// each language. The name must never be the field's contents.
void TestMiniCvEditor::fieldsAreNamedForScreenReaders()
{
    QFETCH(QString, language);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    switchTo(editor, language);
    // Something typed everywhere: a field is never named by what it holds.
    int n = 0;
    // Each line edit gets distinct text, "texte 1", "texte 2" and so on. The zones get "zone 1" to
    // "zone 4". Any widget whose name merely echoed its contents would then fail the checks below.
    for (QLineEdit *edit : control<QFrame>(editor, "sheet")->findChildren<QLineEdit *>())
        edit->setText(QStringLiteral("texte %1").arg(++n));
    for (int zone = 0; zone < 4; ++zone)
        zoneEdit(editor, zone)->setPlainText(QStringLiteral("zone %1").arg(zone + 1));

    const auto text = [&language](int number) {
        return withoutColon(lookupMessage(language, number));
    };
    const QString line = programCaption(ProgramCaption::MiniCvAddressLine, language);
    // The expected names come from the message catalogue without the trailing colon. The second
    // address line uses the address-line caption with 2, each zone uses its title, and the width
    // and height lists add " (%)".
    const QList<std::pair<const char *, QString>> expected = {
        {"firstNameEdit", text(2)},
        {"nameEdit", text(1)},
        {"ageEdit", text(3)},
        {"nationalityEdit", text(30)},
        {"maritalEdit", text(4)},
        {"addressEdit", text(5)},
        {"address2Edit", line.arg(2)},
        {"phoneEdit", text(19)},
        {"mobileEdit", text(6)},
        {"emailEdit", text(7)},
        {"webEdit", text(18)},
        {"zone1", editor->editedCv().zoneTitle(0)},
        {"zone2", editor->editedCv().zoneTitle(1)},
        {"zone3", editor->editedCv().zoneTitle(2)},
        {"zone4", editor->editedCv().zoneTitle(3)},
        {"orientationList", text(74)},
        {"copiesList", text(13)},
        {"widthList", lookupMessage(language, 28) + QStringLiteral(" (%)")},
        {"heightList", lookupMessage(language, 29) + QStringLiteral(" (%)")},
    };
    for (const auto &[name, wanted] : expected) {
        // An empty expected name would let an unnamed widget pass, so every expectation must first
        // be non-empty.
        QVERIFY2(!wanted.isEmpty(), name);
        QCOMPARE(accessibleName(control<QWidget>(editor, name)), wanted);
    }

    // Whatever else takes text: named, and not by its text.
    QStringList names;
    // Only line edits, text edits, combo boxes and spin boxes are checked; any other widget is
    // skipped. An editable combo counts as showing nothing, because its text belongs to its inner
    // line edit.
    for (QWidget *widget : editor->findChildren<QWidget *>()) {
        QString shown;
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            shown = edit->text();
        else if (auto *zone = qobject_cast<QTextEdit *>(widget))
            shown = zone->toPlainText();
        else if (auto *list = qobject_cast<QComboBox *>(widget))
            shown = list->isEditable() ? QString() : list->currentText();
        else if (!qobject_cast<QAbstractSpinBox *>(widget))
            continue;
        const QString name = accessibleName(widget);
        // An editable list's own entry is named as its list, and shows it
        // until an item is chosen.
        auto *list = qobject_cast<QComboBox *>(widget->parent());
        QVERIFY2(!name.isEmpty(), qPrintable((list ? list : widget)->objectName()));
        if (list) {
            QCOMPARE(name, accessibleName(list));
            continue;
        }
        QVERIFY2(name != shown, qPrintable(widget->objectName() + QStringLiteral(": ") + name));
        names << name;
    }
    // All collected names must be distinct: building a set from them must not shrink the list.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());

    // A zone retitled is named by its new title; the web-site box shown
    // alone as a third address line is named as one.
    fixture.dialogs->answers << QStringLiteral("1") << QStringLiteral("Mes langues");
    control<QAction>(editor, "frameTitlesAction")->trigger();
    QCOMPARE(accessibleName(zoneEdit(editor, 0)), QStringLiteral("Mes langues"));
    // With phone and web site unchecked and the contact option partly checked, the web box shows
    // without its label. It is then named as the third address line, using the same caption as the
    // second line but with 3.
    elementBox(editor, ElementPhone)->setChecked(false);
    elementBox(editor, ElementWebSite)->setChecked(false);
    elementBox(editor, ElementContactOption)->setCheckState(Qt::PartiallyChecked);
    QVERIFY(control<QLineEdit>(editor, "webEdit")->isVisible());
    QVERIFY(!control<QLabel>(editor, "webLabel")->isVisible());
    QCOMPARE(accessibleName(control<QLineEdit>(editor, "webEdit")), line.arg(3));
}

// Each of the two buttons is paired with four ways to press it, making eight rows named like
// "HTML, press". The tabs column counts the Tab presses needed from "ok", and a key of 0 means the
// accessibility press action is used.
void TestMiniCvEditor::htmlAndTestsArePushButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("tabs"); // from "ok"
    // 0: the press a screen reader asks for; else the key.
    QTest::addColumn<int>("key");
    const struct
    {
        const char *button, *caption, *menu;
        int tabs;
    } buttons[] = {{"htmlButton", "HTML", "htmlMenu", 1}, {"testsButton", "Tests", "testsMenu", 2}};
    const std::pair<const char *, int> ways[] = {{"press", 0},
                                                 {"Space", Qt::Key_Space},
                                                 {"Return", Qt::Key_Return},
                                                 {"Enter", Qt::Key_Enter}};
    for (const auto &b : buttons)
        for (const auto &[way, key] : ways)
            QTest::addRow("%s, %s", b.caption, way)
                << QString::fromLatin1(b.button) << QString::fromLatin1(b.caption)
                << QString::fromLatin1(b.menu) << b.tabs << key;
}

// Each button must be reported to screen readers as a push button, be reachable with Tab, and open
// its menu when pressed by any of the four ways.
void TestMiniCvEditor::htmlAndTestsArePushButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, menu);
    QFETCH(int, tabs);
    QFETCH(int, key);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    // The window must be active before focus and key events reach its widgets, so the test waits
    // for activation.
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    auto *pressed = control<QPushButton>(editor, qPrintable(button));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(pressed);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), caption);

    // Reached with Tab from "ok", as the row is read.
    control<QPushButton>(editor, "okButton")->setFocus();
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pressed);

    auto *opened = control<QMenu>(editor, qPrintable(menu));
    QVERIFY(!opened->isVisible());
    // Key 0 drives the button through its accessibility press action, as a screen reader would.
    // Any other key is sent straight to the focused button.
    if (key == 0) {
        QVERIFY(face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        QTest::keyClick(pressed, Qt::Key(key));
    }
    // The menu may open after the event has been handled, so QTRY_VERIFY polls until it is
    // visible. The menu is then closed so it does not outlive the test.
    QTRY_VERIFY(opened->isVisible());
    opened->close();
}

// Three rows per language: as opened, without the age box, and with 11-point labels. A labelPoints
// of 0 keeps the window's own font.
void TestMiniCvEditor::fieldsAreWideEnoughAndUncovered_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("age");
    QTest::addColumn<int>("labelPoints"); // 0: the window's own font
    for (const QString &language : kLanguages) {
        QTest::addRow("%s, as opened", qPrintable(language)) << language << true << 0;
        QTest::addRow("%s, without the age", qPrintable(language)) << language << false << 0;
        QTest::addRow("%s, labels in 11 points", qPrintable(language)) << language << true << 11;
    }
}

// In the civil and contact panels, every visible text box must show enough of itself inside the
// panel, and no visible label's words may run into a box.
void TestMiniCvEditor::fieldsAreWideEnoughAndUncovered()
{
    QFETCH(QString, language);
    QFETCH(bool, age);
    QFETCH(int, labelPoints);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    switchTo(editor, language);
    elementBox(editor, ElementAge)->setChecked(age);
    // Only the 11-point rows queue a font answer and trigger the label-font action.
    if (labelPoints > 0) {
        QFont font(QStringLiteral("arial"));
        font.setPointSize(labelPoints);
        fixture.dialogs->answers << QVariant::fromValue(FontChoice{font, Qt::black});
        control<QAction>(editor, "labelFontAction")->trigger();
    }
    for (QFrame *panel :
         {control<QFrame>(editor, "civilPanel"), control<QFrame>(editor, "contactPanel")}) {
        QList<QRect> boxes;
        for (QLineEdit *edit : panel->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
            if (edit->isHidden())
                continue;
            const QRect box = designGeometry(edit);
            // What of it shows inside its frame: the age takes a number,
            // every other box a word or more.
            const int least = edit->objectName() == QLatin1String("ageEdit") ? 30 : 60;
            // Only the part inside the panel counts. For example, a box from 110 to 409 in a panel
            // 425 wide shows min(409, 424) − 110 + 1 = 300 pixels, against the 60 required, or 30
            // for the age box.
            const int shown = std::min(box.right(), panel->width() - 1) - box.left() + 1;
            QVERIFY2(shown >= least,
                     qPrintable(QStringLiteral("%1: %2").arg(edit->objectName()).arg(shown)));
            boxes << box;
        }
        for (QLabel *label : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->isHidden())
                continue;
            const QRect at = designGeometry(label);
            // The words' extent runs from the label's top-left corner for the text's advance width
            // in the label's own font, not for the label's full width. This rectangle must not
            // touch any visible box.
            const QRect words(
                at.topLeft(),
                QSize(label->fontMetrics().horizontalAdvance(label->text()), at.height()));
            for (const QRect &box : boxes)
                QVERIFY2(!words.intersects(box), qPrintable(label->text()));
        }
    }
}

// Rows pick an element and its label, and say whether the element was hidden when the label font
// was applied.
void TestMiniCvEditor::labelShownAgainShowsWhatPrints_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("hiddenWhenApplied");
    QTest::newRow("age, font applied while shown") << int(ElementAge) << "ageLabel" << false;
    QTest::newRow("age, font applied while hidden") << int(ElementAge) << "ageLabel" << true;
    QTest::newRow("e-mail, font applied while hidden") << int(ElementEmail) << "emailLabel" << true;
    QTest::newRow("marital status, font applied while hidden")
        << int(ElementMaritalStatus) << "maritalLabel" << true;
}

// A label hidden and shown again must look as it will print. Its colour must match the laid-out
// sheet's foreground for that control, and it must keep the chosen 11-point size, even when the
// font was applied while the label was hidden.
void TestMiniCvEditor::labelShownAgainShowsWhatPrints()
{
    QFETCH(int, element);
    QFETCH(QString, label);
    QFETCH(bool, hiddenWhenApplied);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    const QColor colour(0xC0, 0x20, 0x20);
    QFont font(QStringLiteral("arial"));
    font.setPointSize(11);
    fixture.dialogs->answers << QVariant::fromValue(FontChoice{font, colour});
    if (hiddenWhenApplied)
        elementBox(editor, element)->setChecked(false);
    control<QAction>(editor, "labelFontAction")->trigger();
    elementBox(editor, element)->setChecked(false);
    elementBox(editor, element)->setChecked(true);

    const QLabel *shown = control<QLabel>(editor, qPrintable(label));
    QVERIFY(shown->isVisible());
    // laidOutSheet().find looks the control up by the label's object name. A null result fails the
    // test before its fields are read.
    const SheetControl *printed = editor->laidOutSheet().find(label);
    QVERIFY(printed);
    QCOMPARE(printed->foreground, colour);
    QCOMPARE(shown->palette().color(QPalette::WindowText), printed->foreground);
    QCOMPARE(shown->font().pointSize(), 11);
}

// A 14-point bold green label font must reach every plain label in both panels. It must also push
// the edit boxes into a column to the right of the widest label.
void TestMiniCvEditor::labelFontReachesEveryLabelAndRealignsColumns()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    QFont big(QStringLiteral("arial"));
    big.setPointSize(14);
    big.setBold(true);
    fixture.dialogs->answers << QVariant::fromValue(FontChoice{big, QColor(0, 0x80, 0)});
    control<QAction>(editor, "labelFontAction")->trigger();

    const MiniCvModel &model = miniCvModel();
    const MiniCvDocument &document = editor->editedCv();
    // The document keeps the font name exactly as the dialog returned it, with its size and an
    // encoded style string.
    QCOMPARE(document.labelFont().name, QStringLiteral("arial")); // as the user gave it
    QCOMPARE(document.labelFont().size, qint16(14));
    QCOMPARE(document.record().labelFont.style, QStringLiteral("100"));
    QVERIFY(control<QAction>(editor, "defaultFontAction")->isEnabled());
    QCOMPARE(control<QLabel>(editor, "fontLabel")->text(), QStringLiteral("FONT : arial; 14"));

    for (QFrame *panel :
         {control<QFrame>(editor, "civilPanel"), control<QFrame>(editor, "contactPanel")}) {
        int labelRight = 0;
        // Only visible labels whose "tag" property is 0 are checked. labelRight collects the
        // rightmost end of their text in the new font.
        for (QLabel *label : panel->findChildren<QLabel *>()) {
            if (label->isHidden() || label->property("tag").toInt() != 0)
                continue;
            QCOMPARE(label->font().pointSize(), 14);
            QVERIFY(label->font().bold());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
            labelRight = std::max(labelRight,
                                  designGeometry(label).left() +
                                      QFontMetrics(label->font()).horizontalAdvance(label->text()));
        }
        // Every edit box moved to the column right of the widest label.
        for (QLineEdit *edit : panel->findChildren<QLineEdit *>())
            if (!edit->isHidden() && edit->property("tag").toInt() == 0)
                QCOMPARE(designGeometry(edit).left(), roundEven(1.05 * labelRight));
    }
    // The nationality pair follows the age box; with labels this large the
    // age's box comes to its label so that the nationality's keeps room.
    const QRect age = designGeometry(control<QLineEdit>(editor, "ageEdit"));
    const QRect nationality = designGeometry(control<QLabel>(editor, "nationalityLabel"));
    QVERIFY(nationality.left() >= age.left() + age.width());
    const QRect nationalityBox = designGeometry(control<QLineEdit>(editor, "nationalityEdit"));
    QVERIFY(nationalityBox.left() >= nationality.right());
    QVERIFY(nationalityBox.width() >= kNationalityUsableWidth);
    QVERIFY(nationalityBox.right() < control<QFrame>(editor, "civilPanel")->width());
    for (int zone = 0; zone < 4; ++zone)
        QCOMPARE(zoneTitle(editor, zone)->font().pointSize(), 14);
    // The model's default column stays at 110. Only the live layout moved.
    QCOMPARE(model.defaultEditLeft, 110);
    QVERIFY(editor->hasUnsavedChanges());

    // Cancelled: nothing changes.
    control<QAction>(editor, "labelFontAction")->trigger();
    QCOMPARE(document.labelFont().size, qint16(14));
}

// The field style reaches every contact text box. The default-font action then puts both fonts and
// the edit column back and disables itself.
void TestMiniCvEditor::fieldStyleAndDefaultFont()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    QFont italic(QStringLiteral("courier"));
    italic.setPointSize(11);
    italic.setItalic(true);
    italic.setStrikeOut(true);
    fixture.dialogs->answers << QVariant::fromValue(FontChoice{italic, Qt::red});
    control<QAction>(editor, "fieldStyleAction")->trigger();
    QCOMPARE(editor->editedCv().record().fieldFont.style, QStringLiteral("011"));
    for (QLineEdit *edit : control<QFrame>(editor, "contactPanel")->findChildren<QLineEdit *>())
        QCOMPARE(edit->font().pointSize(), 11);

    QFont big(QStringLiteral("arial"));
    big.setPointSize(16);
    fixture.dialogs->answers << QVariant::fromValue(FontChoice{big, Qt::black});
    control<QAction>(editor, "labelFontAction")->trigger();
    // A 16-point label font pushes the name box past the default column of 110. The default-font
    // action then brings both boxes back to 110 and the address label back to 8 points.
    QVERIFY(designGeometry(control<QLineEdit>(editor, "nameEdit")).left() > 110);
    control<QAction>(editor, "defaultFontAction")->trigger();
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "nameEdit")).left(), 110);
    QCOMPARE(designGeometry(control<QLineEdit>(editor, "addressEdit")).left(), 110);
    QCOMPARE(control<QLabel>(editor, "addressLabel")->font().pointSize(), 8);
    QVERIFY(!control<QAction>(editor, "defaultFontAction")->isEnabled());
}

// The photo box is 110 × 130 and a picture keeps its proportions. The 100 × 260 picture scales by
// 0.5 to 50 × 130, centred at (110 − 50) / 2 = 30. The 440 × 260 picture scales by 0.25 to 110 ×
// 65, placed at top 32. The 220 × 260 picture scales by 0.5 and fills the box exactly.
void TestMiniCvEditor::photo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");
    // Taller than the box: full height, centred across.
    QTest::newRow("bmp, tall") << "face.bmp" << QSize(100, 260) << QRect(30, 0, 50, 130);
    // Wider: full width, centred down.
    QTest::newRow("png, wide") << "face.png" << QSize(440, 260) << QRect(0, 32, 110, 65);
    QTest::newRow("jpeg") << "face.jpg" << QSize(220, 260) << QRect(0, 0, 110, 130);
}

// Loading a picture of any of the three formats must show it fitted in the photo box, with no
// message, and remember its path and folder.
void TestMiniCvEditor::photo()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    ProgramFixture fixture;
    QTemporaryDir dir;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    const QString path = writePicture(dir, name, size);
    fixture.dialogs->answers << path;
    control<QAction>(editor, "loadPhotoAction")->trigger();

    QCOMPARE(shown(*fixture.dialogs), QStringList());
    QCOMPARE(editor->editedCv().photoPath(), path);
    QVERIFY(control<QLabel>(editor, "photo")->isVisible());
    const QImage shownPhoto = control<QLabel>(editor, "photo")->pixmap().toImage();
    QCOMPARE(shownPhoto.size(), QSize(110, 130));
    // The margins take the CV's background, the picture its place.
    const QColor background = toQColor(editor->editedCv().backgroundColour());
    // A margin exists only when the picture does not start at the box edge. Each margin pixel is
    // sampled 2 pixels outside the placed rectangle, at y = 60 for a side margin and at x = 55 for
    // a top margin.
    if (placed.left() > 0)
        QCOMPARE(shownPhoto.pixelColor(placed.left() - 2, 60), background);
    if (placed.top() > 0)
        QCOMPARE(shownPhoto.pixelColor(55, placed.top() - 2), background);
    // The picture's left half is red and its right half blue, so sampling 2 pixels inside each
    // side of the placed rectangle checks that the image is there and not mirrored.
    QCOMPARE(shownPhoto.pixelColor(placed.left() + 2, placed.center().y()).red() > 200, true);
    QCOMPARE(shownPhoto.pixelColor(placed.right() - 2, placed.center().y()).blue() > 200, true);
    // The folder is remembered; nothing is copied beside it.
    QCOMPARE(readSetting(WorkingDirectory::Images), folderOfFile(path));
    // The folder must hold only the picture the test wrote. No "0.tmp" may appear in the current
    // directory either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
    QVERIFY(!QFileInfo::exists(QStringLiteral("0.tmp")));
}

// Each row gives a file name and its bytes, the answers queued after the two file choices, and the
// messages expected.
void TestMiniCvEditor::photoRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QStringList>("messages");
    const QString notBmp = QStringLiteral(
        "warning: L'extension de fichier n'est pas \"bmp\", seul type de fichier image "
        "actuellement supporté, voulez-vous sélectionner un autre fichier ? [Yes|No] 10");
    const QString cannotLoad =
        QStringLiteral("error: Vokira : anomalie de chargement de l'image. [OK] 10");
    // A .gif is refused with a Yes/No warning, and the No answer ends the load. The second row has
    // a bmp name but junk content and gets the load error.
    QTest::newRow("other extension, No")
        << "face.gif" << QByteArray("GIF89a")
        << QVariantList{QVariant::fromValue(MessageButton::No)} << QStringList{notBmp};
    QTest::newRow("not a picture")
        << "face.bmp" << QByteArray("BM not really") << QVariantList{} << QStringList{cannotLoad};
    // A header that says 0 pixels wide.
    QByteArray empty(54, '\0');
    empty[0] = 'B';
    empty[1] = 'M';
    empty[14] = 40;
    empty[22] = 1;
    empty[26] = 1;
    empty[28] = 24;
    QTest::newRow("0 pixels wide")
        << "empty.bmp" << empty << QVariantList{} << QStringList{cannotLoad};
}

// A refused picture must leave the photo label empty and hidden, and the picture dialog must open
// exactly twice.
void TestMiniCvEditor::photoRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QVariantList, answers);
    QFETCH(QStringList, messages);
    ProgramFixture fixture;
    QTemporaryDir dir;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // A missing file first: the dialog opens again.
    fixture.dialogs->answers << dir.filePath(QStringLiteral("absent.bmp")) << file.fileName();
    fixture.dialogs->answers << answers;
    control<QAction>(editor, "loadPhotoAction")->trigger();
    QCOMPARE(shown(*fixture.dialogs), messages);
    QVERIFY(control<QLabel>(editor, "photo")->pixmap().isNull());
    QVERIFY(!control<QLabel>(editor, "photo")->isVisible());
    int pictureDialogs = 0;
    for (const ScriptedDialogs::Call &call : fixture.dialogs->calls)
        pictureDialogs += call.dialog == QLatin1String("openPicture");
    QCOMPARE(pictureDialogs, 2);
}

// A colour is written either by name ("Purple") or as six hex digits without '#' ("123456").
void TestMiniCvEditor::backgroundColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("named") << QColor(0x80, 0, 0x80) << "Purple";
    QTest::newRow("other") << QColor(0x12, 0x34, 0x56) << "123456";
}

// A left click on the editor's own background, outside any control, must open the context menu at
// the pointer.
void TestMiniCvEditor::contextMenuOpensAtThePointer()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    // The strip left of the sheet is the window's own background.
    const QPoint where(3, 200);
    QTest::mouseClick(editor, Qt::LeftButton, {}, where);
    QTRY_VERIFY(control<QMenu>(editor, "contextMenu")->isVisible());
    const QPoint pointer = editor->mapToGlobal(where);
    const QRect menu = control<QMenu>(editor, "contextMenu")->geometry();
    // The menu's left edge must be within 2 pixels of the pointer. Its vertical span need only
    // cover the pointer ± 2 pixels, which allows a menu that opens upward.
    QVERIFY2(std::abs(menu.left() - pointer.x()) <= 2 && menu.top() <= pointer.y() + 2 &&
                 menu.bottom() >= pointer.y() - 2,
             qPrintable(QStringLiteral("menu at %1,%2 for a click at %3,%4")
                            .arg(menu.left())
                            .arg(menu.top())
                            .arg(pointer.x())
                            .arg(pointer.y())));
    control<QMenu>(editor, "contextMenu")->hide();
}

// The chosen colour must become the window's background and the document's colour, and be written
// in the expected text form.
void TestMiniCvEditor::backgroundColour()
{
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    fixture.dialogs->answers << QVariant::fromValue(colour);
    control<QAction>(editor, "backgroundColourAction")->trigger();
    QCOMPARE(editor->palette().color(QPalette::Window), colour);
    QCOMPARE(toQColor(editor->editedCv().backgroundColour()), colour);
    QCOMPARE(colourText(editor->editedCv().backgroundColour()), text);
}

// Setting zone titles asks for a zone number, then a title. Invalid answers are asked again, and
// cancelling restores or keeps the title.
void TestMiniCvEditor::frameTitles()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    // "5" and an empty answer are asked again; the title is taken.
    fixture.dialogs->answers << QStringLiteral("5") << QString() << QStringLiteral("2")
                             << QStringLiteral("Formations");
    control<QAction>(editor, "frameTitlesAction")->trigger();
    // The zoneTitle helper takes a 0-based index while the editor's zoneTitle member takes the
    // number typed, so index 1 and number 2 name the same zone.
    QCOMPARE(zoneTitle(editor, 1)->text(), QStringLiteral("Formations"));
    QCOMPARE(editor->zoneTitle(2), QStringLiteral("Formations"));
    int asked = 0;
    for (const ScriptedDialogs::Call &call : fixture.dialogs->calls)
        if (call.dialog == QLatin1String("inputText")) {
            ++asked;
            QCOMPARE(call.title, QStringLiteral("Modification de titre de cadre"));
        }
    QCOMPARE(asked, 4);

    // Cancelling the title restores the zone's default one.
    fixture.dialogs->answers << QStringLiteral("4") << QVariant();
    control<QAction>(editor, "frameTitlesAction")->trigger();
    QCOMPARE(zoneTitle(editor, 3)->text(), QStringLiteral("hobbies ou connaissances spécifiques"));
    // Cancelling the number changes nothing.
    fixture.dialogs->answers << QVariant();
    control<QAction>(editor, "frameTitlesAction")->trigger();
    QCOMPARE(zoneTitle(editor, 1)->text(), QStringLiteral("Formations"));
}

// Both print flags start set. Each action asks a "hide at print?" question and stores the answer.
void TestMiniCvEditor::printFlagsAndVerboseMode()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    MiniCvModel &model = miniCvModel();
    QVERIFY(model.printSignature);
    QVERIFY(model.hideFrames);
    // Yes to hiding signatures clears printSignature. No to hiding frames clears hideFrames.
    fixture.dialogs->answers << QVariant::fromValue(MessageButton::Yes)
                             << QVariant::fromValue(MessageButton::No);
    control<QAction>(editor, "signatureAction")->trigger();
    control<QAction>(editor, "framesAction")->trigger();
    QVERIFY(!model.printSignature);
    QVERIFY(!model.hideFrames);
    QCOMPARE(shown(*fixture.dialogs),
             (QStringList{"confirmation: Voulez-vous masquer les signatures à l'impression ? "
                          "[Yes|No] 10",
                          "confirmation: voulez-vous masquer les cadres à l'impression ? "
                          "[Yes|No] 10"}));

    QCOMPARE(control<QAction>(editor, "verboseAction")->text(), QStringLiteral("mode verbeux"));
    // Starting from the caption without a sign, each trigger toggles the mode. The caption ends in
    // '-' when the mode is on and '+' when it is off.
    const QStringList captions{"mode verbeux-", "mode verbeux+", "mode verbeux-"};
    for (const QString &caption : captions) {
        control<QAction>(editor, "verboseAction")->trigger();
        QCOMPARE(control<QAction>(editor, "verboseAction")->text(), caption);
        QCOMPARE(model.verboseMode, caption.endsWith(QLatin1Char('-')));
    }
}

// Pressing "ok" with these zone texts reports only the professional-experience zone, which is
// index 2, as badly tabulated. The Ok answer acknowledges the warning and the No answer declines
// to view its tabs.
void TestMiniCvEditor::okReportsInconsistentTabs()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    zoneEdit(editor, 0)->setPlainText(QStringLiteral("Anglais\tcourant\nAllemand\tscolaire"));
    zoneEdit(editor, 2)->setPlainText(QStringLiteral("ACME\t2019\tchef\n\tBETA\t2020"));
    zoneEdit(editor, 3)->setPlainText(QStringLiteral("pas de tabulation\nvoile\tski"));
    fixture.dialogs->answers << QVariant::fromValue(MessageButton::Ok)
                             << QVariant::fromValue(MessageButton::No);
    QTest::mouseClick(control<QPushButton>(editor, "okButton"), Qt::LeftButton);
    QCOMPARE(shown(*fixture.dialogs),
             (QStringList{"warning: Erreur de formatage de texte dans la zone Expérience "
                          "professionnelle : à l'impression un défaut d'alignement risque "
                          "d'apparaitre. [OK] 10",
                          "confirmation: Voulez-vous visualiser les tabulations de la zone ? "
                          "[Yes|No] 10"}));
}

// The tab diagram must show zone text as plain text: "<b>" and "&" appear as typed, not read as
// markup.
void TestMiniCvEditor::tabDiagramShowsTextLiterally()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    zoneEdit(editor, 1)->setPlainText(QStringLiteral("<b>\tA&B\n\t\tx\n\n\t\t"));
    QString diagram;
    // The runner grabs the text of the TextViewerDialog and accepts it. The queued answers
    // acknowledge the warning, then ask to view the diagram.
    setModalRunner([&](QDialog &dialog) {
        if (auto *viewer = qobject_cast<TextViewerDialog *>(&dialog))
            diagram = viewer->viewer->toPlainText();
        return int(ModalOk);
    });
    fixture.dialogs->answers << QVariant::fromValue(MessageButton::Ok)
                             << QVariant::fromValue(MessageButton::Yes);
    // checkTabs returns the zone numbers it reported, here {2} for index 1. The expected diagram
    // lists only the first two lines: the empty third line and the tabs-only fourth line are left
    // out.
    QCOMPARE(editor->checkTabs(), QList<int>{2});
    QCOMPARE(diagram, QStringLiteral("Shéma des tabulations de la zone : Stages de formation "
                                     "professionnelle\n"
                                     "ligne 1 : \n<b>1######A&B\n"
                                     "ligne 2 : \n1######81######x"));
}

// Rows give what to change, how to leave ("fin" or closing the window), the answer to the unsaved
// question, whether that question is asked, and whether the editor is left.
void TestMiniCvEditor::leavingWithUnsavedChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("left");
    const QVariant cancel = QVariant::fromValue(MessageButton::Cancel);
    const QVariant discard = QVariant::fromValue(MessageButton::No);
    const QVariant save = QVariant::fromValue(MessageButton::Yes);
    QTest::newRow("nothing typed, fin") << ""
                                        << "fin" << QVariant() << false << true;
    QTest::newRow("nothing typed, close") << ""
                                          << "close" << QVariant() << false << true;
    QTest::newRow("field, fin, cancel") << "field"
                                        << "fin" << cancel << true << false;
    QTest::newRow("field, fin, discard") << "field"
                                         << "fin" << discard << true << true;
    QTest::newRow("zone, close, cancel") << "zone"
                                         << "close" << cancel << true << false;
    QTest::newRow("zone, close, discard") << "zone"
                                          << "close" << discard << true << true;
    QTest::newRow("choice, close, save") << "choice"
                                         << "close" << save << true << true;
    QTest::newRow("element, fin, save") << "element"
                                        << "fin" << save << true << true;
}

// Leaving after any kind of change asks the unsaved question. Cancel stays, No leaves without
// saving, and Yes saves once and leaves.
void TestMiniCvEditor::leavingWithUnsavedChanges()
{
    QFETCH(QString, change);
    QFETCH(QString, leave);
    QFETCH(QVariant, answer);
    QFETCH(bool, asked);
    QFETCH(bool, left);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    int saves = 0;
    // The handler replaces the real save, counts its calls and reports success, so the Yes rows
    // can check that exactly one save happened.
    editor->setSaveHandler([&](MiniCvEditorWindow &) {
        ++saves;
        return true;
    });
    if (change == QLatin1String("field")) {
        QTest::keyClicks(control<QLineEdit>(editor, "firstNameEdit"), QStringLiteral("Anne"));
    } else if (change == QLatin1String("zone")) {
        zoneEdit(editor, 3)->setFocus();
        QTest::keyClicks(zoneEdit(editor, 3), QStringLiteral("voile"));
    } else if (change == QLatin1String("choice")) {
        QTest::mouseClick(control<QRadioButton>(editor, "vehicleYesButton"), Qt::LeftButton);
    } else if (change == QLatin1String("element")) {
        elementBox(editor, ElementAge)->click();
    }
    // Rows where nothing was typed queue no answer, because no question is expected.
    if (answer.isValid())
        fixture.dialogs->answers << answer;
    if (leave == QLatin1String("fin"))
        QTest::mouseClick(control<QPushButton>(editor, "endButton"), Qt::LeftButton);
    else
        editor->close();

    QCOMPARE(shown(*fixture.dialogs), asked ? QStringList{unsavedQuestion()} : QStringList());
    QCOMPARE(editor->isVisible(), !left);
    QCOMPARE(appWindows().mainWindow->isVisible(), left);
    // A save happens only for a Yes answer. Rows with no answer get a default MessageButton here.
    QCOMPARE(saves, answerOf(answer) == MessageButton::Yes ? 1 : 0);
    if (answerOf(answer) == MessageButton::Yes)
        QVERIFY(!editor->hasUnsavedChanges());
}

// "tout quitter" stays disabled while typed text is unsaved. Once the text is back to its saved
// value, it ends the run without asking.
void TestMiniCvEditor::quitAllWaitsForTheSaveThenEndsTheRun()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    QTest::keyClicks(control<QLineEdit>(editor, "phoneEdit"), QStringLiteral("01 02"));
    // Typed text not yet saved: the indicator is red and "tout quitter"
    // waits for the save.
    QVERIFY(!control<QAction>(editor, "quitAllAction")->isEnabled());
    QVERIFY(control<QAction>(editor, "saveCvAction")->isEnabled());
    // Triggering the action while it is disabled must leave the editor open and request no quit.
    control<QAction>(editor, "quitAllAction")->trigger();
    QVERIFY(editor->isVisible());
    QVERIFY(!programState().quitRequested);

    // Typed away again, nothing is left to save: the run ends, unasked.
    control<QLineEdit>(editor, "phoneEdit")->clear();
    QVERIFY(control<QAction>(editor, "quitAllAction")->isEnabled());
    control<QAction>(editor, "quitAllAction")->trigger();
    QVERIFY(!editor->isVisible());
    QVERIFY(programState().quitRequested);
    QVERIFY(!appWindows().mainWindow->isVisible());
    QCOMPARE(shown(*fixture.dialogs), QStringList());
}

// "tout quitter" ends the card's editing too: it dropped the card's unsaved
// changes without a word.
void TestMiniCvEditor::quitAllAsksAboutTheCardToo()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    QVERIFY(editor);
    cardModel().setFrameGeometry(0, QRect(20, 30, 172, 60));
    const QString cardQuestion =
        QStringLiteral("confirmation: Vous avez des changements non transférés dans la "
                       "sauvegarde : voulez-vous les sauvegarder ? [Cancel|Yes|No] 9");

    // Cancel keeps both the editor and the run. The No answer that follows discards the card's
    // changes and ends the run, so the same question appears twice.
    fixture.dialogs->answers << QVariant::fromValue(MessageButton::Cancel);
    control<QAction>(editor, "quitAllAction")->trigger();
    QVERIFY(editor->isVisible());
    QVERIFY(!programState().quitRequested);

    fixture.dialogs->answers << QVariant::fromValue(MessageButton::No);
    control<QAction>(editor, "quitAllAction")->trigger();
    QVERIFY(!editor->isVisible());
    QVERIFY(programState().quitRequested);
    QCOMPARE(shown(*fixture.dialogs), (QStringList{cardQuestion, cardQuestion}));
}

// Each mini-CV zone must serve as a rich-text target for the frame-text routines, but only once
// the editor exists.
void TestMiniCvEditor::zonesServeTheFrameTextRoutines()
{
    ProgramFixture fixture;
    QTemporaryDir dir;
    QVERIFY(!richTextTarget(session(), TextTarget::MiniCvZone1));
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    const TextTarget targets[] = {TextTarget::MiniCvZone1, TextTarget::MiniCvZone2,
                                  TextTarget::MiniCvZone3, TextTarget::MiniCvZone4};
    for (int zone = 0; zone < 4; ++zone) {
        QCOMPARE(richTextTarget(session(), targets[zone]), zoneEdit(&editor, zone)->document());
        // The text holds a tab and accented letters. Saving to RTF and loading back must return it
        // as exactly one identical line, and the save must clear the zone's modified flag.
        zoneEdit(&editor, zone)->setPlainText(QStringLiteral("zone %1\tété").arg(zone + 1));
        const QString path = dir.filePath(QStringLiteral("R%1cv.rtf").arg(zone + 1));
        QVERIFY(saveRichText(session(), targets[zone], path));
        QVERIFY(!zoneEdit(&editor, zone)->isModified());
        zoneEdit(&editor, zone)->clear();
        QVERIFY(loadRichText(session(), targets[zone], path));
        QCOMPARE(zoneEdit(&editor, zone)->lines(),
                 QStringList{QStringLiteral("zone %1\tété").arg(zone + 1)});
    }
}

// Starting the program with a mini-CV file opens the editor in its own modal run. The timer queued
// before startProgram acts from inside that run.
void TestMiniCvEditor::startWithAMiniCvFile()
{
    ProgramFixture fixture;
    bool closedFromTheRun = false;
    QTimer::singleShot(0, [&] {
        MiniCvEditorWindow *editor = miniCvEditor();
        // The timer does nothing unless the editor is up and in its modal run. closedFromTheRun
        // then fails the test.
        if (!editor || !editor->isVisible() || !editor->inModalRun())
            return;
        // The typed text makes the close ask the unsaved question, and the queued No lets it close
        // without saving.
        QTest::keyClicks(control<QLineEdit>(editor, "nameEdit"), QStringLiteral("DURAND"));
        fixture.dialogs->answers << QVariant::fromValue(MessageButton::No);
        editor->close();
        closedFromTheRun = true;
    });
    startProgram({QStringLiteral("cv.VK4")});
    QVERIFY(closedFromTheRun);
    // A run started this way creates neither the main window nor the preview.
    QVERIFY(!appWindows().mainWindow);
    QVERIFY(!appWindows().preview);
    QVERIFY(miniCvModel().editorReady);
    // There is no such file: told, and the editor opens on an empty CV.
    QCOMPARE(shown(*fixture.dialogs),
             (QStringList{QStringLiteral("error: ") + message(Msg::FileNotFound) +
                              QStringLiteral("cv.VK4 [OK] 0"),
                          unsavedQuestion()}));
}

// "fin" pressed during a run started with a file hides the editor and shows the main window, while
// the editor's modal run keeps going.
void TestMiniCvEditor::finishAfterStartShowsTheMainWindowAndKeepsTheRun()
{
    ProgramFixture fixture;
    QStringList steps;
    QTimer::singleShot(0, [&] {
        MiniCvEditorWindow *editor = miniCvEditor();
        editor->finish();
        steps << QStringLiteral("fin");
        // The check runs 50 ms later, after the main window has had time to appear. Closing the
        // main window then ends the run so that startProgram returns.
        QTimer::singleShot(50, [&] {
            // Still running with the editor hidden: the main window is there.
            MainWindow *main = appWindows().mainWindow;
            if (main && main->isVisible() && miniCvEditor()->inModalRun())
                steps << QStringLiteral("main window");
            main->close();
        });
    });
    startProgram({QStringLiteral("cv.vk4")});
    QCOMPARE(steps, (QStringList{"fin", "main window"}));
    // This kind of run creates the preview window but leaves it hidden.
    QVERIFY(appWindows().preview);
    QVERIFY(!appWindows().preview->isVisible());
}

namespace {

// Unlike the control lookups, this returns null when no action has the name. Callers check the
// result with QVERIFY before using it.
QAction *editorAction(MiniCvEditorWindow *editor, const char *name)
{
    return editor->findChild<QAction *>(QLatin1String(name));
}

// The indicator's colour under "ok" and "fin".
QColor indicator(MiniCvEditorWindow *editor)
{
    return control<QFrame>(editor, "buttonPanel")->palette().color(QPalette::Window);
}

// What the user sees of the values a step can change.
QStringList seen(MiniCvEditorWindow *editor)
{
    return {control<QLineEdit>(editor, "firstNameEdit")->text(),
            zoneEdit(editor, 1)->toPlainText(),
            QString::number(elementBox(editor, ElementAge)->checkState()),
            QString::number(control<QLineEdit>(editor, "ageEdit")->isVisible()),
            editor->palette().color(QPalette::Window).name(),
            zoneTitle(editor, 2)->text(),
            control<QPushButton>(editor, "endButton")->text(),
            control<QLabel>(editor, "fontLabel")->text(),
            QString::number(control<QRadioButton>(editor, "mrButton")->isChecked())};
}

// Key shortcuts reach only the active window, so this waits for activation. It returns null if
// opening or activation fails.
MiniCvEditorWindow *activeEditor(ProgramFixture &fixture)
{
    MiniCvEditorWindow *editor = openFromPanel(fixture);
    if (!editor)
        return nullptr;
    editor->activateWindow();
    return QTest::qWaitForWindowActive(editor) ? editor : nullptr;
}

} // namespace

// Undo and redo head the context menu with their shortcuts. They act on the editor's own history,
// even when the keys are pressed inside a field or zone.
void TestMiniCvEditor::undoAndRedoInTheMenuAndOnTheKeys()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = activeEditor(fixture);
    QVERIFY(editor);
    QAction *undo = editorAction(editor, "undoAction");
    QAction *redo = editorAction(editor, "redoAction");
    QVERIFY(undo && redo);
    // At the head of the editor's menu, with their keys beside them.
    const QList<QAction *> items = control<QMenu>(editor, "contextMenu")->actions();
    QCOMPARE(items.mid(0, 2), (QList<QAction *>{undo, redo}));
    QCOMPARE(undo->text(), QStringLiteral("Annuler"));
    QCOMPARE(redo->text(), QStringLiteral("Rétablir"));
    QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // Redo has two shortcuts, Ctrl+Shift+Z and Ctrl+Y. Both are exercised below.
    QCOMPARE(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QVERIFY(!undo->isEnabled());
    const QColor clean(0x00, 0x80, 0x00);

    // Typed into a field, the keys pressed there: the field's own undo does
    // not take them.
    control<QLineEdit>(editor, "firstNameEdit")->setFocus();
    QTest::keyClicks(control<QLineEdit>(editor, "firstNameEdit"), QStringLiteral("Anne"));
    QCoreApplication::processEvents();
    QVERIFY(undo->isEnabled());
    QVERIFY(indicator(editor) != clean);
    QVERIFY(!control<QAction>(editor, "quitAllAction")->isEnabled());
    // Ctrl+Z inside the field undoes the editor's step. That brings back the saved state: the
    // indicator turns green and "tout quitter" is enabled again.
    QTest::keyClick(control<QLineEdit>(editor, "firstNameEdit"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(control<QLineEdit>(editor, "firstNameEdit")->text(), QString());
    QCOMPARE(indicator(editor), clean);
    QVERIFY(control<QAction>(editor, "quitAllAction")->isEnabled());
    QTest::keyClick(control<QLineEdit>(editor, "firstNameEdit"), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(control<QLineEdit>(editor, "firstNameEdit")->text(), QStringLiteral("Anne"));
    QTest::keyClick(control<QLineEdit>(editor, "firstNameEdit"), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(control<QLineEdit>(editor, "firstNameEdit"), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(control<QLineEdit>(editor, "firstNameEdit")->text(), QStringLiteral("Anne"));

    // Typing in a zone: one burst, one step, taken back from the zone.
    zoneEdit(editor, 3)->setFocus();
    // Five keystrokes in a zone make a single history step. That gives two steps in all: the
    // field's and the zone's.
    QTest::keyClicks(zoneEdit(editor, 3), QStringLiteral("voile"));
    QCoreApplication::processEvents();
    QCOMPARE(editor->changeHistory().stack().count(), 2);
    // Undo from the zone takes back only the zone's step. The field keeps its text.
    QTest::keyClick(zoneEdit(editor, 3), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(zoneEdit(editor, 3)->toPlainText(), QString());
    QCOMPARE(control<QLineEdit>(editor, "firstNameEdit")->text(), QStringLiteral("Anne"));
    // Leaving with the field still typed asks; back to nothing, it does not.
    undo->trigger();
    QTest::mouseClick(control<QPushButton>(editor, "endButton"), Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    QCOMPARE(shown(*fixture.dialogs), QStringList());

    // In the program's language.
    applyLanguageToMiniCvEditor(*editor, QStringLiteral("de"));
    QCOMPARE(undo->text(), QStringLiteral("Rückgängig"));
    QCOMPARE(redo->text(), QStringLiteral("Wiederherstellen"));
}

// Each row is a function that makes one kind of change, queuing its dialog answers first where it
// needs them.
void TestMiniCvEditor::eachChangeIsOneStepBackToTheSavedCv_data()
{
    using Change = std::function<void(MiniCvEditorWindow *, ProgramFixture &)>;
    QTest::addColumn<Change>("change");
    QTest::newRow("element box") << Change(
        [](MiniCvEditorWindow *e, ProgramFixture &) { elementBox(e, ElementAge)->click(); });
    QTest::newRow("civility") << Change([](MiniCvEditorWindow *e, ProgramFixture &) {
        control<QRadioButton>(e, "mrButton")->click();
    });
    QTest::newRow("colour") << Change([](MiniCvEditorWindow *e, ProgramFixture &f) {
        f.dialogs->answers << QVariant::fromValue(QColor(0x33, 0x66, 0x99));
        control<QAction>(e, "backgroundColourAction")->trigger();
    });
    QTest::newRow("label font") << Change([](MiniCvEditorWindow *e, ProgramFixture &f) {
        f.dialogs->answers << QVariant::fromValue(
            FontChoice{QFont(QStringLiteral("Liberation Serif"), 11), Qt::blue});
        control<QAction>(e, "labelFontAction")->trigger();
    });
    QTest::newRow("zone title") << Change([](MiniCvEditorWindow *e, ProgramFixture &f) {
        f.dialogs->answers << QStringLiteral("3") << QStringLiteral("Projets");
        control<QAction>(e, "frameTitlesAction")->trigger();
    });
    QTest::newRow("language") << Change([](MiniCvEditorWindow *e, ProgramFixture &) {
        e->findChild<QAction *>("englishAction")->trigger();
    });
}

// Any single change, whatever its kind, must be exactly one step. One Ctrl+Z returns every value
// in the snapshot to the saved CV, and one redo brings the change back.
void TestMiniCvEditor::eachChangeIsOneStepBackToTheSavedCv()
{
    QFETCH(std::function<void(MiniCvEditorWindow *, ProgramFixture &)>, change);
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = activeEditor(fixture);
    QVERIFY(editor);
    const QStringList before = seen(editor);
    change(editor, fixture);
    QCoreApplication::processEvents();
    const QStringList after = seen(editor);
    QVERIFY(after != before);
    QCOMPARE(editor->changeHistory().stack().count(), 1);
    QVERIFY(editor->hasUnsavedChanges());

    // The key goes to the editor window itself, not to a field, so the window's own undo action is
    // the one that handles it.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(seen(editor), before);
    QVERIFY(!editor->hasUnsavedChanges());
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(seen(editor), after);
    QVERIFY(editor->hasUnsavedChanges());
    // Redo moves along the existing step, so the stack still holds a single entry.
    QCOMPARE(editor->changeHistory().stack().count(), 1);
}

// The main file and print commands carry their standard shortcuts and must work while the context
// menu is closed.
void TestMiniCvEditor::shortcutsBesideTheItems()
{
    ProgramFixture fixture;
    MiniCvEditorWindow *editor = activeEditor(fixture);
    QVERIFY(editor);
    const std::pair<QAction *, QString> keys[] = {
        {control<QAction>(editor, "loadSimpleAction"), QStringLiteral("Ctrl+O")},
        {control<QAction>(editor, "saveCvAction"), QStringLiteral("Ctrl+S")},
        {control<QAction>(editor, "printColourAction"), QStringLiteral("Ctrl+P")},
        {editorAction(editor, "exportPdfAction"), QStringLiteral("Ctrl+E")},
        {control<QAction>(editor, "quitAllAction"), QStringLiteral("Ctrl+Q")},
    };
    for (const auto &[item, key] : keys) {
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(key));
        // Working while the menu is closed.
        QVERIFY(editor->actions().contains(item));
    }
    // Ctrl+S in a field saves the CV.
    int saves = 0;
    editor->setSaveHandler([&](MiniCvEditorWindow &) {
        ++saves;
        return true;
    });
    // Ctrl+S pressed inside a text field must reach the editor's save and call the handler once.
    control<QLineEdit>(editor, "firstNameEdit")->setFocus();
    QTest::keyClick(control<QLineEdit>(editor, "firstNameEdit"), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves, 1);
}

// QTEST_MAIN supplies main() and the application object for the test class, and the moc include is
// needed because that Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMiniCvEditor)
#include "tst_minicveditor.moc"
