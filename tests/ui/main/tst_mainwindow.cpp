/*
 * Checks the main window as a user and a screen reader meet it: where each control lies, and its
 * captions, hints and accessible names in each language. It also covers which commands are enabled
 * at start and when, the hidden preview window and how it follows the card model, and the command
 * panels that open popup menus by mouse and keyboard. Each test starts its own ProgramFixture,
 * finds controls by object name and compares them with fixed numbers and texts. Further tests
 * cover printer detection, language switching, quitting, closing and exceptions thrown inside
 * event handlers. main() makes the program's own Application before running the tests.
 */
#include "support/TestSupport.h"

#include "core/catalogue/MessageCatalogue.h"
#include "ui/platform/Application.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/Widgets.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QtTest>

#include <stdexcept>

namespace {

QWidget *control(MainWindow *w, const QString &name)
{
    // Untyped lookup by object name; yields null when no such widget exists, which callers check
    // before use.
    return w->findChild<QWidget *>(name);
}

QString caption(MainWindow *w, const QString &name)
{
    // Actions are tried first because they are not widgets, so control() would not find them.
    if (auto *action = w->findChild<QAction *>(name))
        return action->text();
    QWidget *c = control(w, name);
    // Each kind supplies its own caption: a panel's caption(), a combo box's selected entry, a
    // button's or label's text, a group box's title.
    if (auto *panel = qobject_cast<CommandPanel *>(c))
        return panel->caption();
    if (auto *combo = qobject_cast<QComboBox *>(c))
        return combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(c))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(c))
        return label->text();
    if (auto *box = qobject_cast<QGroupBox *>(c))
        return box->title();
    // A missing control yields a text naming it, so the comparison fails with that name in the
    // output instead of on a null pointer.
    return QStringLiteral("<no control %1>").arg(name);
}

QStringList items(QComboBox *combo)
{
    QStringList out;
    // All entries in list order, the selected one included.
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// An object whose event handler fails, as a command with a bug would.
// Shown and given the keyboard, as the program's window is once started.
bool showActive(QWidget *window)
{
    // Keyboard events go to the active window's focus widget, so the window is shown, activated
    // and confirmed active first; a false result lets the caller fail before sending keys.
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

class Faulty : public QObject
{
protected:
    // Any custom event makes this handler throw std::runtime_error with the text "disque plein",
    // which unhandledErrorIsReported expects to find in a message.
    void customEvent(QEvent *) override { throw std::runtime_error("disque plein"); }
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void startCaptions_data();
    void startCaptions();
    void hints();
    void namesSayWhatControlsDo_data();
    void namesSayWhatControlsDo();
    void sideStrip();
    void startStates();
    void cardWindowAtStart();
    void comboListsInFrench();
    void panelsOpenTheirMenus_data();
    void panelsOpenTheirMenus();
    void panelsStayAtTheTopWhenShownAgain();
    void hoverHighlightsOnePanel();
    void panelsAnswerTheKeyboard_data();
    void panelsAnswerTheKeyboard();
    void panelsAreButtonsToScreenReaders();
    void programShortcutsWinOverEntries_data();
    void programShortcutsWinOverEntries();
    void hoverFocusesButtons();
    void frameControlsInTabOrder();
    void printers_data();
    void printers();
    void languageSwitch_data();
    void languageSwitch();
    void languageFromHelpMenu();
    void qtWordsFollowTheLanguage();
    void refreshCommandStatesFollowsTheFlags();
    void quitEndsTheModalRun();
    void closeWithCardAccessOpenHides();
    void showCardBesideTheMainWindow();
    void unhandledErrorIsReported();
    void everyMenuItemIsWired();
};

void TestMainWindow::layout_data()
{
    // Each row names a control and the rectangle designGeometry() must return for it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("frame1Group") << "frame1Group" << QRect(8, 8, 153, 350);
    QTest::newRow("frame2Group") << "frame2Group" << QRect(176, 8, 185, 350);
    QTest::newRow("cardGroup") << "cardGroup" << QRect(368, 8, 145, 240);
    QTest::newRow("iconGroup") << "iconGroup" << QRect(376, 260, 145, 145);
    QTest::newRow("showCardButton") << "showCardButton" << QRect(10, 370, 73, 25);
    QTest::newRow("applyButton") << "applyButton" << QRect(90, 370, 65, 25);
    QTest::newRow("clipboardButton") << "clipboardButton" << QRect(160, 370, 81, 25);
    QTest::newRow("commandGroup") << "commandGroup" << QRect(16, 420, 489, 113);
    QTest::newRow("sideStrip") << "sideStrip" << QRect(529, 17, 104, 507);
    QTest::newRow("cardCommandGroup") << "cardCommandGroup" << QRect(8, 16, 281, 49);
    // Shown once: the card panels moved up to the top of their group box.
    QTest::newRow("filePanel") << "filePanel" << QRect(10, 0, 70, 25);
    QTest::newRow("elementsPanel") << "elementsPanel" << QRect(105, 0, 70, 25);
    QTest::newRow("controlPanel") << "controlPanel" << QRect(201, 0, 70, 25);
    QTest::newRow("miniCvPanel") << "miniCvPanel" << QRect(300, 24, 80, 41);
    QTest::newRow("helpPanel") << "helpPanel" << QRect(395, 24, 80, 41);
    // The thumbnails take the size of the preview's icon box.
    QTest::newRow("iconPreview") << "iconPreview" << QRect(250, 370, 32, 32);
    QTest::newRow("iconBackgroundPreview") << "iconBackgroundPreview" << QRect(315, 370, 32, 32);
}

void TestMainWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    w->show();
    // The window's size is checked after it is shown.
    QCOMPARE(w->size(), QSize(638, 555));
    QWidget *c = control(w, name);
    QVERIFY(c);
    // The containment check that follows runs for every group box whatever the row, and leaves out
    // children that are windows of their own.
    QCOMPARE(designGeometry(c), bounds);
    // Every control of a group box lies inside it.
    for (QWidget *box : w->findChildren<QGroupBox *>())
        for (QWidget *child : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                QVERIFY2(box->rect().contains(child->geometry()), qPrintable(child->objectName()));
}

void TestMainWindow::startCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Captions are compared character for character, so leading and trailing spaces and the &
    // marking a menu mnemonic all count; frame1's header font button ends in a space while
    // frame2's does not.
    const std::pair<const char *, const char *> rows[] = {
        {"frame1Group", "CADRE 1"},
        {"frame2Group", "CADRE 2"},
        {"cardGroup", "CARTE"},
        {"iconGroup", "ICONE"},
        {"commandGroup", "panneaux des commandes"},
        {"cardCommandGroup", "carte"},
        {"showCardButton", " voir carte"},
        {"applyButton", "appliquer"},
        {"clipboardButton", "Presse Papier"},
        {"filePanel", "fichier"},
        {"elementsPanel", "éléments"},
        {"controlPanel", "contrôle"},
        {"miniCvPanel", "Mini-CV"},
        {"helpPanel", "aide"},
        {"frame1WidthEntry", "largeur"},
        {"frame1HeightEntry", "longueur"},
        {"frame1LeftEntry", "bord gauche"},
        {"frame1TopEntry", "hauteur"},
        {"frame2PlacementEntry", "cadre"},
        {"frame1BodyFontButton", "fonte"},
        {"frame1HeaderFontButton", "fonte en-tête "},
        {"frame2HeaderFontButton", "fonte en-tête"},
        {"frame1ColourButton", "couleur de fond"},
        {"frame1TransparentBox", "T1"},
        {"frame2TransparentBox", "T2"},
        {"frame1AlignmentLabel", "Alignement du texte"},
        {"cardWidthEntry", "largeur"},
        {"cardHeightEntry", "longueur"},
        {"standardFormatList", "formats standards"},
        {"orientationEntry", "orientation"},
        {"gapEntry", "écart"},
        {"fitA4Button", "ajustement A4"},
        {"cardColourButton", "couleur de fond"},
        {"patternModeBox", "MOTIF "},
        {"fillStyleBox", "STYLE"},
        {"iconWidthEntry", "largeur"},
        {"iconHeightEntry", "longueur"},
        {"iconLeftEntry", "marge"},
        {"iconTopEntry", "hauteur"},
        {"loadCardAction", "&Charger"},
        {"saveCardAction", "&Sauvegarder"},
        {"workingFolderAction", "répertoire de travail"},
        {"pasteClipboardAction", "Copie du &Presse papier"},
        {"printerAction", "&Imprimante"},
        {"printBlackAndWhiteAction", "Impression &noir et blanc"},
        {"printColourAction", "Impression &couleurs"},
        {"quitAction", "&Quitter"},
        {"cardEditingAction", "accès carte"},
        {"text1Menu", "Texte_&1"},
        {"loadText1Action", "charger"},
        {"saveText2Action", "sauvegarder"},
        {"textEncodingMenu", "type de fichier"},
        {"ansiEncodingAction", "encodé ansi"},
        {"utf8EncodingAction", "encodé utf8"},
        {"unicodeEncodingAction", "encodé unicode"},
        {"iconAction", "&Icone"},
        {"patternAction", "&Motif"},
        {"assistanceAction", "&Assistance"},
        {"aboutAction", "A &propos"},
        {"fileAssociationAction", "Association des fichiers "},
        {"helpLanguageMenu", "Language"},
        {"auditAction", "audit "},
        {"printTestAction", "test impression"},
        {"optionsMenu", "options"},
        {"fontOptionsAction", "polices"},
        {"languageMenu", "language"},
        {"frenchAction", "français"},
        {"editMiniCvAction", "Editer"},
        {"loadMiniCvAction", "Charger"},
    };
    for (const auto &[name, text] : rows)
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(text);
}

void TestMainWindow::startCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // caption() reads the right text for each kind of control; the window title is the same French
    // text in every row.
    QCOMPARE(caption(w, name), text);
    QCOMPARE(w->windowTitle(), QStringLiteral("édition de cartes"));
}

void TestMainWindow::hints()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Tooltips are compared exactly against the decoded UTF-8 literals.
    const std::pair<QWidget *, const char *> rows[] = {
        {control<CommandPanel>(w, "filePanel"), "commandes de fichier et dimprimante"},
        {control<CommandPanel>(w, "elementsPanel"), "commandes dajout déléments"},
        {control<CommandPanel>(w, "controlPanel"), "commande de contrôle des paramêtres"},
        {control<QComboBox>(w, "frame1TextAlignmentEntry"),
         "alignement du texte dans le cadre : centré par défaut"},
        {control<QComboBox>(w, "frame2TextAlignmentEntry"),
         "alignement du texte dans le cadre : à gauche par défaut "},
        {control<QComboBox>(w, "frame2PlacementEntry"),
         "alignement du cadre 2 : gauche par défaut"},
        {control<QPushButton>(w, "frame1BodyFontButton"),
         "police du texte à partir de la 2° ligne"},
        {control<QPushButton>(w, "frame2HeaderFontButton"), "police de la 1° ligne"},
        {control<QCheckBox>(w, "frame2TransparentBox"), "transparence"},
        {control<QCheckBox>(w, "cardWidthResetBox"), "remise à l'état initial"},
        {control<QComboBox>(w, "gapEntry"), "Ecartement entre les cartes à limpression "},
        {control<QSlider>(w, "cardTopSlider"), "deplacement vertical de a carte"},
        {control<QCheckBox>(w, "patternModeBox"), "affichage étendu ou répétitif de limage"},
    };
    for (const auto &[c, hint] : rows)
        QCOMPARE(c->toolTip(), QString::fromUtf8(hint));
}

void TestMainWindow::namesSayWhatControlsDo_data()
{
    // What a screen reader says of the controls that show no caption.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("fr") << "fr"
                        << QStringList{"remise à l'état initial : largeur",
                                       "remise à l'état initial : longueur",
                                       "remise à l'état initial : marge",
                                       "remise à l'état initial : hauteur",
                                       "déplacement vertical de la carte"};
    QTest::newRow("en") << "en"
                        << QStringList{"reset: width", "reset: length", "reset: margin",
                                       "reset: height", "vertical position of the card"};
}

void TestMainWindow::namesSayWhatControlsDo()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Both rows go through switchLanguage, the French one included.
    w->switchLanguage(language);
    QStringList said;
    // These five controls show no caption of their own; their accessible Name is what a screen
    // reader announces.
    for (const char *name : {"cardWidthResetBox", "cardHeightResetBox", "iconLeftResetBox",
                             "iconTopResetBox", "cardTopSlider"})
        said << QAccessible::queryAccessibleInterface(control(w, QLatin1String(name)))
                    ->text(QAccessible::Name);
    QCOMPARE(said, names);
}

void TestMainWindow::sideStrip()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    const QStringList lines =
        control<QTextEdit>(w, "sideStrip")->toPlainText().split(QLatin1Char('\n'));
    // Fourteen lines: the six letters, each after five spaces, and eight empty lines, the first
    // and last among them.
    QCOMPARE(lines.size(), 14);
    QStringList letters;
    for (const QString &line : lines)
        if (!line.isEmpty())
            letters << line;
    QCOMPARE(letters, (QStringList{"     V", "     O", "     K", "     I", "     R", "     A"}));
    QVERIFY(lines.first().isEmpty() && lines.last().isEmpty());
    // The strip's background, text colour and bold italic 20-point font are fixed values.
    QCOMPARE(control<QTextEdit>(w, "sideStrip")->palette().color(QPalette::Base),
             QColor(0xFF, 0xC0, 0x80));
    QCOMPARE(control<QTextEdit>(w, "sideStrip")->textColor(), QColor(0x80, 0x00, 0x80));
    QVERIFY(control<QTextEdit>(w, "sideStrip")->font().bold() &&
            control<QTextEdit>(w, "sideStrip")->font().italic());
    QCOMPARE(control<QTextEdit>(w, "sideStrip")->font().pointSize(), 20);
}

void TestMainWindow::startStates()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Each of these must be enabled right after start; the object name is printed if one is not.
    for (QAction *item :
         {control<QAction>(w, "loadCardAction"), control<QAction>(w, "saveCardAction"),
          control<QAction>(w, "cardEditingAction"), control<QAction>(w, "saveText1Action"),
          control<QAction>(w, "saveText2Action"), control<QAction>(w, "loadMiniCvAction"),
          control<QAction>(w, "fileAssociationAction"),
          control<QMenu>(w, "optionsMenu")->menuAction(), control<QAction>(w, "printColourAction"),
          control<QAction>(w, "printBlackAndWhiteAction"), control<QAction>(w, "printerAction")})
        QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    QVERIFY(control<QPushButton>(w, "clipboardButton")->isEnabled());
    // Nothing loaded yet: nothing to audit; no mini-CV: nothing to print.
    QVERIFY(!control<QAction>(w, "auditAction")->isEnabled());
    // The mini-CV commands stay disabled until the mini-CV editor is ready (see
    // refreshCommandStatesFollowsTheFlags).
    QVERIFY(!control<QAction>(w, "printMiniCvAction")->isEnabled());
    QVERIFY(!control<QAction>(w, "saveMiniCvAction")->isEnabled());
    QVERIFY(!control<QCheckBox>(w, "frame1TransparentBox")->isEnabled());
    QVERIFY(!control<QCheckBox>(w, "frame2TransparentBox")->isEnabled());
    // The card's vertical slider runs from 1 to 100.
    QCOMPARE(control<QSlider>(w, "cardTopSlider")->minimum(), 1);
    QCOMPARE(control<QSlider>(w, "cardTopSlider")->maximum(), 100);
    QVERIFY(control<QAction>(w, "ansiEncodingAction")->isChecked());
    QVERIFY(!control<QLabel>(w, "frame1Notice")->isVisible() &&
            !control<QLabel>(w, "frame2Notice")->isVisible());
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0xC0, 0xCD, 0xFF));
    // No dialog at all during start with the fixture's default printers, and a printer is recorded
    // as present.
    QVERIFY(fixture.dialogs->calls.isEmpty());
    QVERIFY(programState().printerPresent);
}

void TestMainWindow::cardWindowAtStart()
{
    ProgramFixture fixture;
    fixture.start();
    // The preview exists from start but stays hidden until shown.
    CardPreviewWindow *preview = appWindows().preview;
    QVERIFY(preview);
    QVERIFY(!preview->isVisible());
    QVERIFY(preview->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(preview->pos(), QPoint(10, 45));
    QCOMPARE(preview->size(), QSize(190, 300));
    // A grabbed pixel near the corner gives the card's background colour.
    QCOMPARE(preview->grab().toImage().pixelColor(2, 2), QColor(0xCD, 0xC0, 0xF0));
    QCOMPARE(preview->frame1Editor->geometry(), QRect(63, 41, 74, 65));
    QCOMPARE(preview->frame2Editor->geometry(), QRect(3, 145, 179, 140));
    QCOMPARE(preview->iconBox->geometry(), QRect(8, 24, 32, 32));
    QVERIFY(!preview->iconBox->pixmap().isNull());
    // Both frame editors are read-only, empty and unwrapped, and share the main window's
    // background colour.
    for (RichEdit *frame : {preview->frame1Editor, preview->frame2Editor}) {
        QVERIFY(frame->isReadOnly());
        QVERIFY(frame->toPlainText().isEmpty());
        QCOMPARE(frame->backgroundColour(), QColor(0xC0, 0xCD, 0xFF));
        QCOMPARE(frame->lineWrapMode(), QTextEdit::NoWrap);
    }

    // The preview follows the model at once.
    cardModel().setFrameGeometry(0, QRect(5, 6, 50, 40));
    cardModel().setCardSize(207, 321);
    // The value 0x0000FF shows as red (255, 0, 0): the lowest byte is read as red.
    cardModel().setFrameColor(1, 0x0000FF);
    QCOMPARE(preview->frame1Editor->geometry(), QRect(5, 6, 50, 40));
    QCOMPARE(preview->size(), QSize(207, 321));
    QCOMPARE(preview->frame2Editor->backgroundColour(), QColor(255, 0, 0));
}

void TestMainWindow::comboListsInFrench()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();

    const QStringList width = items(control<QComboBox>(w, "frame1WidthEntry"));
    // 41 entries: "+ 20" down to "+ 1" at indices 0 to 19, the bare word at 20 (selected at
    // start), then "-1" to "-20" at 21 to 40; the spacing around the sign differs between the
    // halves.
    QCOMPARE(width.size(), 41);
    QCOMPARE(width.first(), QStringLiteral("largeur + 20"));
    QCOMPARE(width[19], QStringLiteral("largeur + 1"));
    QCOMPARE(width[20], QStringLiteral("largeur"));
    QCOMPARE(width[21], QStringLiteral("largeur -1"));
    QCOMPARE(width.last(), QStringLiteral("largeur -20"));
    QCOMPARE(control<QComboBox>(w, "frame1WidthEntry")->currentIndex(), 20);
    // Frame 2's top and height lists follow the same 41-entry pattern.
    QCOMPARE(items(control<QComboBox>(w, "frame2TopEntry"))[0], QStringLiteral("hauteur + 20"));
    QCOMPARE(items(control<QComboBox>(w, "frame2HeightEntry"))[40], QStringLiteral("longueur -20"));

    // Shorter lists of 21 entries, ten steps either side of the bare word at index 10, which is
    // selected; only the ends and middle are checked.
    const std::tuple<QComboBox *, const char *, const char *, const char *> small[] = {
        {control<QComboBox>(w, "cardWidthEntry"), "largeur+10", "largeur", "largeur -10"},
        {control<QComboBox>(w, "iconWidthEntry"), "largeur+10", "largeur", "largeur -10"},
        {control<QComboBox>(w, "cardHeightEntry"), "longueur+10", "longueur", "longueur -10"},
        {control<QComboBox>(w, "iconHeightEntry"), "longueur+10", "longueur", "longueur -10"},
        {control<QComboBox>(w, "iconTopEntry"), "hauteur+10", "hauteur", "hauteur -10"},
        {control<QComboBox>(w, "iconLeftEntry"), "marge + 10", "marge", "marge -10"},
        {control<QComboBox>(w, "frame1LeftEntry"), "bord gauche + 10", "bord gauche",
         "bord gauche -10"},
        {control<QComboBox>(w, "frame2LeftEntry"), "bord gauche + 10", "bord gauche",
         "bord gauche -10"},
    };
    for (const auto &[combo, first, middle, last] : small) {
        const QStringList list = items(combo);
        QCOMPARE(list.size(), 21);
        QCOMPARE(list.first(), QString::fromUtf8(first));
        QCOMPARE(list[10], QString::fromUtf8(middle));
        QCOMPARE(list.last(), QString::fromUtf8(last));
        QCOMPARE(combo->currentIndex(), 10);
    }

    // In these lists the first entry is the caption word and stays selected, which is why
    // caption() reads a combo's current text.
    QCOMPARE(items(control<QComboBox>(w, "standardFormatList")),
             (QStringList{"formats standards", "défaut", "normal", "moyen", "grand", "carré"}));
    QCOMPARE(items(control<QComboBox>(w, "frame1TextAlignmentEntry")),
             (QStringList{"texte", "gauche", "centré", "droite"}));
    QCOMPARE(items(control<QComboBox>(w, "frame2PlacementEntry")),
             (QStringList{"cadre", "gauche", "centré", "droite"}));
    QCOMPARE(items(control<QComboBox>(w, "orientationEntry")),
             (QStringList{"orientation", "vertical", "horizontal"}));
    QCOMPARE(items(control<QComboBox>(w, "gapEntry")),
             (QStringList{"écart", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}));
    for (QComboBox *combo :
         {control<QComboBox>(w, "standardFormatList"), control<QComboBox>(w, "orientationEntry"),
          control<QComboBox>(w, "gapEntry"), control<QComboBox>(w, "frame1TextAlignmentEntry"),
          control<QComboBox>(w, "frame2TextAlignmentEntry"),
          control<QComboBox>(w, "frame2PlacementEntry")})
        QCOMPARE(combo->currentIndex(), 0);
    // The orientation list shows three entries at a time, which is all it has.
    QCOMPARE(control<QComboBox>(w, "orientationEntry")->maxVisibleItems(), 3);
}

void TestMainWindow::panelsOpenTheirMenus_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("menu");
    QTest::newRow("fichier") << "filePanel"
                             << "fileMenu";
    QTest::newRow("éléments") << "elementsPanel"
                              << "elementsMenu";
    QTest::newRow("aide") << "helpPanel"
                          << "helpMenu";
    QTest::newRow("contrôle") << "controlPanel"
                              << "controlMenu";
    QTest::newRow("Mini-CV") << "miniCvPanel"
                             << "miniCvMenu";
}

void TestMainWindow::panelsOpenTheirMenus()
{
    QFETCH(QString, panel);
    QFETCH(QString, menu);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *p = w->findChild<CommandPanel *>(panel);
    QTest::mouseClick(p, Qt::LeftButton);
    // lastPopupMenu() gives the menu the last click or key opened; its object name ties each panel
    // to its menu.
    QMenu *opened = w->lastPopupMenu();
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), menu);
    // QTRY_ waits because the popup may become visible only once the event loop runs.
    QTRY_VERIFY(opened->isVisible());

    // The design's point: the panel's place in its own parent, plus the
    // window's and the command group box's, below the panel.
    const QRect d = designGeometry(p);
    const QRect frame = w->frameGeometry();
    // The border is the height the window frame adds outside the client area, title bar included.
    const int border = frame.height() - w->height();
    // 16 and 420 are the left and top of commandGroup in layout_data. E.g. filePanel at (10, 0,
    // 70, 25), frame at (100, 50), border 30: x = 10 + 100 + 16 = 126, y = 0 + 25 + 50 + 420 + 30
    // = 525.
    const QPoint expected(d.left() + frame.left() + 16,
                          d.top() + d.height() + frame.top() + 420 + border);
    QCOMPARE(w->lastPopupPoint(), expected);
    opened->close();
}

void TestMainWindow::panelsAnswerTheKeyboard_data()
{
    // Where the focus is, the keys pressed, the menu that opens with its
    // first item lit.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("menu");
    const QKeyCombination none(Qt::Key_unknown);
    // Return, Space, Down and Enter act on a focused panel; Alt with the menu's letter, and F10,
    // reach a menu from any entry.
    QTest::newRow("Return on fichier")
        << "filePanel" << QKeyCombination(Qt::Key_Return) << "fileMenu";
    QTest::newRow("Space on contrôle")
        << "controlPanel" << QKeyCombination(Qt::Key_Space) << "controlMenu";
    QTest::newRow("Down on aide") << "helpPanel" << QKeyCombination(Qt::Key_Down) << "helpMenu";
    QTest::newRow("Enter on Mini-CV")
        << "miniCvPanel" << QKeyCombination(Qt::Key_Enter) << "miniCvMenu";
    QTest::newRow("Alt+F from an entry")
        << "frame1WidthEntry" << QKeyCombination(Qt::ALT | Qt::Key_F) << "fileMenu";
    QTest::newRow("Alt+M from an entry")
        << "frame2TopEntry" << QKeyCombination(Qt::ALT | Qt::Key_M) << "miniCvMenu";
    QTest::newRow("Alt+E for éléments")
        << "frame1WidthEntry" << QKeyCombination(Qt::ALT | Qt::Key_E) << "elementsMenu";
    QTest::newRow("F10 from an entry")
        << "frame1WidthEntry" << QKeyCombination(Qt::Key_F10) << "fileMenu";
}

void TestMainWindow::panelsAnswerTheKeyboard()
{
    QFETCH(QString, focus);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, menu);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    QVERIFY(showActive(w));
    QWidget *target = control(w, focus);
    QVERIFY(target);
    // The focus reason is Tab, as if the control had been reached with the Tab key.
    target->setFocus(Qt::TabFocusReason);
    // The widget that takes focus may be a child of the named control, such as a combo box's line
    // edit, so keys go to whatever actually holds focus.
    QWidget *receiver = QApplication::focusWidget();
    QVERIFY(receiver);
    QTest::keyClick(receiver, key.key(), key.keyboardModifiers());
    QTRY_VERIFY(w->lastPopupMenu() && w->lastPopupMenu()->isVisible());
    QMenu *opened = w->lastPopupMenu();
    QCOMPARE(opened->objectName(), menu);
    QVERIFY(opened->activeAction());
    // The lit item must be the first enabled item that is not a separator, found by the lambda, or
    // null if there is none.
    QCOMPARE(opened->activeAction(), [opened] {
        for (QAction *item : opened->actions())
            if (item->isEnabled() && !item->isSeparator())
                return item;
        return static_cast<QAction *>(nullptr);
    }());

    // Right goes on to the next panel's menu, as along a menu bar.
    const QString order[] = {"fileMenu", "elementsMenu", "controlMenu", "miniCvMenu", "helpMenu"};
    // The opened menu's place in panel order; Right must open the next one, wrapping from helpMenu
    // at 4 back to fileMenu since (4 + 1) % 5 is 0.
    const int at = int(std::find(std::begin(order), std::end(order), menu) - std::begin(order));
    QTest::keyClick(opened, Qt::Key_Right);
    QTRY_VERIFY(w->lastPopupMenu() != opened);
    QCOMPARE(w->lastPopupMenu()->objectName(), order[(at + 1) % 5]);
    // The previous menu must close once the next one opens.
    QTRY_VERIFY(!opened->isVisible());
    w->lastPopupMenu()->close();
}

void TestMainWindow::panelsAreButtonsToScreenReaders()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // German, so the names and accelerators below come from the catalogue and not from the French
    // start-up captions.
    w->switchLanguage(QStringLiteral("de"));
    QStringList seen;
    for (CommandPanel *panel : w->findChildren<CommandPanel *>()) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(panel);
        QVERIFY(reader);
        QAccessibleActionInterface *actions = reader->actionInterface();
        QVERIFY(actions);
        // Name, role as a number, first action name and accelerator, joined by spaces.
        seen << QStringLiteral("%1 %2 %3 %4")
                    .arg(reader->text(QAccessible::Name))
                    .arg(int(reader->role()))
                    .arg(actions->actionNames().value(0))
                    .arg(reader->text(QAccessible::Accelerator));
        // Each panel must be reachable with Tab.
        QVERIFY(panel->focusPolicy() & Qt::TabFocus);
    }
    // Sorted so the result does not depend on the order findChildren() returns.
    seen.sort();
    const int menu = int(QAccessible::ButtonMenu);
    // Every panel must present itself as a menu button whose first action is ShowMenu and whose
    // accelerator is Alt with its letter.
    QCOMPARE(seen, QStringList({QStringLiteral("Datei %1 ShowMenu Alt+D").arg(menu),
                                QStringLiteral("Elemente %1 ShowMenu Alt+E").arg(menu),
                                QStringLiteral("Hilfe %1 ShowMenu Alt+H").arg(menu),
                                QStringLiteral("Kontrolle %1 ShowMenu Alt+K").arg(menu),
                                QStringLiteral("Mini-CV %1 ShowMenu Alt+M").arg(menu)}));
}

void TestMainWindow::programShortcutsWinOverEntries_data()
{
    // An entry keeps for itself the keys it edits with (Ctrl+Z everywhere,
    // Ctrl+E on X11): the window's command must run instead.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("command");
    QTest::newRow("Ctrl+Z in a dimension entry")
        << "frame1WidthEntry" << QKeyCombination(Qt::CTRL | Qt::Key_Z) << "undoAction";
    QTest::newRow("Ctrl+Shift+Z in the card's size")
        << "cardWidthEntry" << QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << "redoAction";
    QTest::newRow("Ctrl+E in the icon's margin")
        << "iconLeftEntry" << QKeyCombination(Qt::CTRL | Qt::Key_E) << "exportPdfAction";
}

void TestMainWindow::programShortcutsWinOverEntries()
{
    QFETCH(QString, entry);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, command);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    QVERIFY(showActive(w));
    auto *item = w->findChild<QAction *>(command);
    QVERIFY(item);
    // As after a change of the card: there is something to undo and redo.
    item->setEnabled(true);
    // Counts how many times the command is triggered.
    QSignalSpy ran(item, &QAction::triggered);
    control(w, entry)->setFocus(Qt::TabFocusReason);
    // Focus may land on the combo box or on a bare line edit; either way the keys go to the line
    // edit that does the editing.
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    QLineEdit *line =
        combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    // Typing gives the entry its own edit history, which an undo or redo inside it would change.
    QTest::keyClicks(line, QStringLiteral("+3"));
    line->setCursorPosition(1);
    const QString before = line->text();
    QTest::keyClick(line, key.key(), key.keyboardModifiers());
    // The shortcut runs the command once while text and cursor stay as they were, so the entry did
    // not take the key.
    QCOMPARE(ran.count(), 1);
    QCOMPARE(line->text(), before);
    QCOMPARE(line->cursorPosition(), 1);
    // Plain letters are still the entry's.
    QTest::keyClick(line, Qt::Key_5);
    // A plain digit still edits: the 5 lands at the cursor, position 1.
    QCOMPARE(line->text(), QString(before).insert(1, QLatin1Char('5')));
}

void TestMainWindow::panelsStayAtTheTopWhenShownAgain()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Repeated show and hide must not shift the panels again.
    for (int i = 0; i < 3; ++i) {
        w->show();
        w->hide();
    }
    // The same places as filePanel's and controlPanel's layout rows.
    QCOMPARE(designGeometry(control<CommandPanel>(w, "filePanel")).topLeft(), QPoint(10, 0));
    QCOMPARE(designGeometry(control<CommandPanel>(w, "controlPanel")).topLeft(), QPoint(201, 0));
    // The panels of the outer group box are not moved.
    QCOMPARE(designGeometry(control<CommandPanel>(w, "miniCvPanel")).topLeft(), QPoint(300, 24));
}

void TestMainWindow::hoverHighlightsOnePanel()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QColor green(0x00, 0x80, 0x00);
    // Names of the panels currently drawn in the highlight green.
    auto greenPanels = [&] {
        QStringList out;
        for (CommandPanel *p : w->commandPanels())
            if (p->colour() == green)
                out << p->objectName();
        return out;
    };

    // One panel turns green and both state flags are set while the pointer is over it.
    QTest::mouseMove(control<CommandPanel>(w, "filePanel"), QPoint(5, 5));
    QTRY_COMPARE(greenPanels(), QStringList{"filePanel"});
    QVERIFY(programState().pointerOverPanel);
    QVERIFY(programState().panelHighlighted);

    // Moving straight to another panel moves the highlight, so only one is green at a time.
    QTest::mouseMove(control<CommandPanel>(w, "miniCvPanel"), QPoint(5, 5));
    QTRY_COMPARE(greenPanels(), QStringList{"miniCvPanel"});

    // Leaving the panel for a group box, not the window's own surface, takes
    // the green away too.
    QTest::mouseMove(control<QGroupBox>(w, "commandGroup"), QPoint(470, 100));
    QTRY_VERIFY(greenPanels().isEmpty());

    QTest::mouseMove(control<CommandPanel>(w, "miniCvPanel"), QPoint(5, 5));
    QTRY_COMPARE(greenPanels(), QStringList{"miniCvPanel"});
    // By layout_data this point lies outside every panel and group box; leaving clears both flags
    // and returns each panel to the palette's button colour.
    QTest::mouseMove(w, QPoint(4, 545));
    QTRY_VERIFY(greenPanels().isEmpty());
    QVERIFY(!programState().pointerOverPanel);
    QVERIFY(!programState().panelHighlighted);
    for (CommandPanel *p : w->commandPanels())
        QCOMPARE(p->colour(), w->palette().color(QPalette::Button));
}

void TestMainWindow::hoverFocusesButtons()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Activation comes first, since focusWidget() reports focus only in the active window.
    w->activateWindow();
    for (QPushButton *button : {control<QPushButton>(w, "frame1BodyFontButton"),
                                control<QPushButton>(w, "frame2HeaderFontButton"),
                                control<QPushButton>(w, "frame2ColourButton"),
                                control<QPushButton>(w, "showCardButton")}) {
        // Hovering each button must give it keyboard focus; QTRY_ lets the event loop deliver the
        // move.
        QTest::mouseMove(button, QPoint(10, 10));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
    }
}

// Tab walks each frame's controls from top to bottom, frame 1's before
// frame 2's.
void TestMainWindow::frameControlsInTabOrder()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    QStringList chain;
    // Walks the focus chain from the window round to itself, keeping controls that take Tab focus
    // and whose names start with "frame", which drops the controls of other groups in between.
    for (QWidget *at = w->nextInFocusChain(); at != w; at = at->nextInFocusChain())
        if ((at->focusPolicy() & Qt::TabFocus) &&
            at->objectName().startsWith(QStringLiteral("frame")))
            chain << at->objectName();
    QStringList expected;
    for (const QString &frame : {QStringLiteral("frame1"), QStringLiteral("frame2")}) {
        expected << frame + QStringLiteral("WidthEntry") << frame + QStringLiteral("HeightEntry")
                 << frame + QStringLiteral("LeftEntry") << frame + QStringLiteral("TopEntry")
                 << frame + QStringLiteral("TextAlignmentEntry");
        // Only frame 2 has a placement entry, right after its text alignment entry.
        if (frame == QStringLiteral("frame2"))
            expected << frame + QStringLiteral("PlacementEntry");
        expected << frame + QStringLiteral("BodyFontButton")
                 << frame + QStringLiteral("HeaderFontButton")
                 << frame + QStringLiteral("ColourButton")
                 << frame + QStringLiteral("TransparentBox");
    }
    QCOMPARE(chain, expected);
}

void TestMainWindow::printers_data()
{
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("printEnabled");
    QTest::addColumn<bool>("setupEnabled");
    // No printer: a warning, no printing and no set-up. One: both usable. Two: set-up only, until
    // a printer is chosen.
    QTest::newRow("none") << QStringList() << true << false << false;
    QTest::newRow("one") << QStringList{"Bureau"} << false << true << true;
    QTest::newRow("two") << QStringList{"Bureau", "Atelier"} << false << false << true;
}

void TestMainWindow::printers()
{
    QFETCH(QStringList, printers);
    QFETCH(bool, warned);
    QFETCH(bool, printEnabled);
    QFETCH(bool, setupEnabled);
    // The fixture is given the printer names the program will find.
    ProgramFixture fixture(printers);
    MainWindow *w = fixture.start();

    const auto shown = fixture.dialogs->messages();
    if (warned) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, MessageKind::Warning);
        QCOMPARE(shown[0].text, QStringLiteral("Aucune imprimante définie, vous ne pourrez pas "
                                               "lancer d'impression - Avertissement 10"));
        QCOMPARE(shown[0].buttons, MessageButtons(MessageButton::Ok));
        QCOMPARE(shown[0].helpContext, 9);
        QVERIFY(!programState().printerPresent);
    } else {
        QVERIFY(shown.isEmpty());
        QVERIFY(programState().printerPresent);
        // The horizontal scale is 600 over the screen resolution; at 96 it would be 6.25.
        QCOMPARE(printerMetrics().scaleX, 600.0 / cardModel().screenResolution);
    }
    QCOMPARE(control<QAction>(w, "printColourAction")->isEnabled(), printEnabled);
    QCOMPARE(control<QAction>(w, "printBlackAndWhiteAction")->isEnabled(), printEnabled);
    QCOMPARE(control<QAction>(w, "printerAction")->isEnabled(), setupEnabled);

    // Confirming a printer in the set-up makes printing available.
    if (printers.size() > 1) {
        // Stands for a confirmed choice in the set-up; refreshCommandStates() must then enable
        // printing.
        programState().printerChosen = true;
        refreshCommandStates();
        QVERIFY(control<QAction>(w, "printColourAction")->isEnabled());
        QVERIFY(control<QAction>(w, "printBlackAndWhiteAction")->isEnabled());
    }
}

void TestMainWindow::languageSwitch_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("width");
    QTest::addColumn<QStringList>("captions"); // name=text
    QStringList en;
    // The English width list has the French layout: "+ 20" to "+ 1", the bare word, then "-1" to
    // "-20", 41 entries.
    for (int i = 20; i >= 1; --i)
        en << QStringLiteral("width + %1").arg(i);
    en << QStringLiteral("width");
    for (int i = 1; i <= 20; ++i)
        en << QStringLiteral("width -%1").arg(i);
    QStringList de = en;
    // The German list differs only in the word.
    de.replaceInStrings(QStringLiteral("width"), QStringLiteral("Breite"));
    QTest::newRow("anglais") << "englishAction"
                             << "en" << en
                             << QStringList{"showCardButton=See card",
                                            "frame1Group=FRAME 1",
                                            "frame1WidthEntry=width",
                                            "iconLeftEntry=margin",
                                            "frame1LeftEntry=left",
                                            "miniCvPanel=Mini-CV",
                                            "patternModeBox=" + lookupMessage("en", Msg::Pattern),
                                            "patternModeLabel=auto",
                                            "fillStyleLabel=fill",
                                            "aboutAction=About",
                                            "cardEditingAction=card access",
                                            "orientationEntry=" +
                                                lookupMessage("en", Msg::Orientation)};
    QTest::newRow("allemand")
        << "germanAction"
        << "de" << de
        << QStringList{"showCardButton=Karte sehen", "frame1WidthEntry=Breite",
                       "iconTopEntry=Hoehe",         "iconLeftEntry=Rand",
                       "patternModeLabel=auto",      "fillStyleLabel=füllen",
                       "aboutAction=Ueber Vokira",   "cardEditingAction=Karte-Zugang"};
}

void TestMainWindow::languageSwitch()
{
    QFETCH(QString, item);
    QFETCH(QString, language);
    QFETCH(QStringList, width);
    QFETCH(QStringList, captions);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    w->findChild<QAction *>(item)->trigger();
    // The switch stores the language code as the current language.
    QCOMPARE(programState().currentLanguage, language);

    QCOMPARE(items(control<QComboBox>(w, "frame1WidthEntry")), width);
    // The bare word at index 20 stays selected after the list is rebuilt.
    QCOMPARE(control<QComboBox>(w, "frame1WidthEntry")->currentText(), width[20]);
    for (const QString &row : captions) {
        // Split at the first '='; section(…, 1) keeps everything after it.
        const QString name = row.section(QLatin1Char('='), 0, 0);
        QCOMPARE(caption(w, name), row.section(QLatin1Char('='), 1));
    }

    // Every control the switch re-labels carries its catalogue text, and no
    // French form text is left on them.
    const std::pair<const char *, int> relabelled[] = {
        {"fitA4Button", 1003},
        {"frame2AlignmentLabel", 1004},
        {"frame1HeaderFontButton", 1005},
        {"frame2HeaderFontButton", 1005},
        {"frame1ColourButton", 1006},
        {"cardColourButton", 1006},
        {"frame1BodyFontButton", 1008},
        {"applyButton", 1011},
        {"fillStyleBox", 1035},
        {"commandGroup", 1040},
        {"iconGroup", 1041},
        {"cardGroup", 1042},
        {"frame2Group", 1043},
        {"cardCommandGroup", 1045},
        {"frame1AlignmentLabel", 1046},
        {"filePanel", 1047},
        {"elementsPanel", 1048},
        {"helpPanel", 1049},
        {"controlPanel", 1050},
        {"germanAction", 1053},
        {"englishAction", 1054},
        {"assistanceAction", 1056},
        {"fileAssociationAction", 1057},
        {"auditAction", 1058},
        {"loadCardAction", 1059},
        {"loadText1Action", 1060},
        {"loadText2Action", 1060},
        {"loadMiniCvAction", 1060},
        {"iconAction", 1061},
        {"patternAction", 1062},
        {"editMiniCvAction", 1064},
        {"frenchAction", 1067},
        {"printColourAction", 1069},
        {"printBlackAndWhiteAction", 1070},
        {"printerAction", 1071},
        {"printMiniCvAction", 1072},
        {"languageMenu", 1073},
        {"optionsMenu", 1075},
        {"fontOptionsAction", 1077},
        {"pasteClipboardAction", 1078},
        {"quitAction", 1080},
        {"workingFolderAction", 1081},
        {"saveCardAction", 1083},
        {"saveText1Action", 1084},
        {"saveText2Action", 1084},
        {"saveMiniCvAction", 1084},
        {"printTestAction", 1088},
        {"text1Menu", 1089},
        {"text2Menu", 1090},
        {"textEncodingMenu", 1165},
        {"ansiEncodingAction", 1166},
        {"utf8EncodingAction", 1167},
        {"unicodeEncodingAction", 1168},
    };
    // Each caption must equal the catalogue entry of that number in the chosen language; several
    // controls share a number, as the three load items do.
    for (const auto &[name, number] : relabelled)
        QCOMPARE(caption(w, QString::fromUtf8(name)), lookupMessage(language, number));
    // The combo boxes show their lists' selected entries.
    QCOMPARE(control<QComboBox>(w, "frame1TextAlignmentEntry")->currentText(),
             lookupMessage(language, Msg::TextWord));
    QCOMPARE(control<QComboBox>(w, "frame2PlacementEntry")->currentText(),
             lookupMessage(language, Msg::FrameWord));
    QCOMPARE(control<QComboBox>(w, "gapEntry")->currentText(),
             lookupMessage(language, Msg::GapWord));
    QCOMPARE(control<QComboBox>(w, "frame1TextAlignmentEntry")->toolTip(),
             lookupMessage(language, Msg::Frame1TextAlignmentTip));
    // Tooltips are switched too.
    QCOMPARE(control<QCheckBox>(w, "cardWidthResetBox")->toolTip(),
             lookupMessage(language, Msg::Reset));
    // Kept in every language.
    QCOMPARE(w->windowTitle(), QStringLiteral("édition de cartes"));
    // The help menu's French item keeps this name in every language.
    QCOMPARE(caption(w, QStringLiteral("helpFrenchAction")), QStringLiteral("Français"));

    // And back.
    w->languageAction("fr")->trigger();
    // After switching back, the expected caption is "Voir carte", not the start-up " voir carte".
    QCOMPARE(caption(w, QStringLiteral("showCardButton")), QStringLiteral("Voir carte"));
    QCOMPARE(items(control<QComboBox>(w, "frame1WidthEntry"))[0], QStringLiteral("largeur + 20"));
}

// The buttons of every message box and Qt's own dialogs speak the
// program's language, from the start and after each switch.
void TestMainWindow::qtWordsFollowTheLanguage()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // The word Qt's own dialogs use for Cancel, looked up in Qt's platform-theme context; it is
    // French at start.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    QCOMPARE(cancel(), QStringLiteral("Annuler"));
    const struct
    {
        const char *action;
        const char *word;
    } steps[] = {
        {"englishAction", "Cancel"}, {"germanAction", "Abbrechen"}, {"frenchAction", "Annuler"}};
    // Each switch must change that word at once.
    for (const auto &step : steps) {
        w->findChild<QAction *>(QLatin1String(step.action))->trigger();
        QCOMPARE(cancel(), QLatin1String(step.word));
    }
}

void TestMainWindow::languageFromHelpMenu()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // The help menu's language items switch the language as the options menu's do.
    w->findChild<QAction *>("helpGermanAction")->trigger();
    QCOMPARE(programState().currentLanguage, QStringLiteral("de"));
    QCOMPARE(caption(w, QStringLiteral("helpPanel")), lookupMessage("de", Msg::Help));
    w->findChild<QAction *>("helpEnglishAction")->trigger();
    QCOMPARE(caption(w, QStringLiteral("frame2WidthEntry")), QStringLiteral("width"));
    w->findChild<QAction *>("helpFrenchAction")->trigger();
    QCOMPARE(programState().currentLanguage, QStringLiteral("fr"));
}

void TestMainWindow::refreshCommandStatesFollowsTheFlags()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Flags set directly; refreshCommandStates() turns them into enabled states.
    cardModel().hasContent = true;
    miniCvModel().editorReady = true;
    refreshCommandStates();
    QVERIFY(control<QAction>(w, "auditAction")->isEnabled());
    QVERIFY(control<QAction>(w, "printMiniCvAction")->isEnabled());
    QVERIFY(control<QAction>(w, "saveMiniCvAction")->isEnabled());
    // Clearing the flag and refreshing disables mini-CV printing again.
    miniCvModel().editorReady = false;
    refreshCommandStates();
    QVERIFY(!control<QAction>(w, "printMiniCvAction")->isEnabled());
}

void TestMainWindow::quitEndsTheModalRun()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    // Nonzero before quitting, so the reset can be seen.
    previewState().okCount = 3;
    // Runs once showModal() has entered its loop: opens the file panel's menu, then quits while it
    // is open.
    QTimer::singleShot(0, w, [w] {
        w->show();
        QTest::mouseClick(control<CommandPanel>(w, "filePanel"), Qt::LeftButton);
        control<QAction>(w, "quitAction")->trigger();
    });
    // showModal() returns 1 after quit; the flag is set, the counter is back to 0 and both windows
    // are hidden.
    QCOMPARE(w->showModal(), 1);
    QVERIFY(programState().quitRequested);
    QCOMPARE(previewState().okCount, quint16(0));
    QVERIFY(!w->isVisible());
    QVERIFY(!preview->isVisible());
}

void TestMainWindow::closeWithCardAccessOpenHides()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    w->show();
    appWindows().preview->show();
    // While card access is open, closing only hides the main window and leaves the preview shown.
    programState().cardAccessCount = 1;
    w->close();
    QVERIFY(!w->isVisible());
    // The card stays open for editing.
    QVERIFY(appWindows().preview->isVisible());

    // With no card access open, closing hides the preview as well.
    programState().cardAccessCount = 0;
    w->show();
    w->close();
    QVERIFY(!appWindows().preview->isVisible());
}

void TestMainWindow::showCardBesideTheMainWindow()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    // The first click shows the preview and captions the button "masquer"; the second hides it and
    // captions it "voir".
    control<QPushButton>(w, "showCardButton")->click();
    QVERIFY(preview->isVisible());
    QVERIFY(previewState().cardShown);
    QCOMPARE(control<QPushButton>(w, "showCardButton")->text(), QStringLiteral("masquer"));
    // The main window must sit right of the preview, at least 5 pixels away.
    QVERIFY(w->x() >= preview->x() + preview->width() + 5);
    control<QPushButton>(w, "showCardButton")->click();
    QVERIFY(!preview->isVisible());
    QCOMPARE(control<QPushButton>(w, "showCardButton")->text(), QStringLiteral("voir"));
}

void TestMainWindow::unhandledErrorIsReported()
{
    ProgramFixture fixture;
    fixture.start();
    Faulty faulty;
    QEvent event(QEvent::User);
    // sendEvent() delivers within this call, so the exception is thrown and reported before the
    // messages are read.
    QCoreApplication::sendEvent(&faulty, &event);
    const auto shown = fixture.dialogs->messages();
    // Two messages: the generic French notice as a plain message, then an error carrying the
    // exception's text.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("Vokira : une erreur non gérée s'est produite"));
    QCOMPARE(shown[0].kind, MessageKind::Plain);
    QCOMPARE(shown[1].kind, MessageKind::Error);
    QCOMPARE(shown[1].text, QStringLiteral("disque plein"));
    // The program goes on: the window still answers.
    QVERIFY(control<QAction>(appWindows().mainWindow, "loadCardAction")->isEnabled());
}

void TestMainWindow::everyMenuItemIsWired()
{
    // Triggering each command of the menus must not fail, whatever step of
    // the program it belongs to.
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    // Quit is left out, since it hides the windows and ends a modal run (see quitEndsTheModalRun).
    const QStringList skip{"quitAction"};
    // Items that open submenus and disabled items are skipped; every other item is triggered with
    // no answers scripted for any dialog it opens.
    for (QMenu *menu : {control<QMenu>(w, "fileMenu"), control<QMenu>(w, "elementsMenu"),
                        control<QMenu>(w, "helpMenu"), control<QMenu>(w, "controlMenu"),
                        control<QMenu>(w, "miniCvMenu")})
        for (QAction *action : menu->findChildren<QAction *>())
            if (!action->menu() && !skip.contains(action->objectName()) && action->isEnabled())
                action->trigger();
    // Getting here with the file menu still enabled shows the program went on after every command.
    QVERIFY(control<QMenu>(w, "fileMenu")->isEnabled());
}

int main(int argc, char **argv)
{
    // The program's own Application is the application object while qExec runs every private slot
    // of the test.
    Application app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
