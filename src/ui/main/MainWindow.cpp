/*
 * Builds and runs the card editor's main window: a fixed-size surface holding the two frame
 * panels, the card and icon panels, a row of buttons, five command panels that pop up menus, and a
 * decorative side strip. Every user action goes through runCommand, which counts nesting in
 * commandDepth and records one history step when the outermost command returns. Typing in a frame
 * is recorded apart, deferred to the event loop and only outside commands. The menus come from one
 * table of pointers to members, whose rows set the members that the shortcut, encoding and
 * language code reads afterwards. showModal runs a local event loop that setModalResult ends,
 * while the event filter and hover handlers keep the green panel highlight and the arrow-key walk
 * between panel menus.
 */
#include "ui/main/MainWindow.h"

#include "core/base/Rounding.h"
#include "core/card/CardHistory.h"
#include "core/card/CardModel.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/minicv/MiniCvModel.h"
#include "core/platform/PrinterMetrics.h"
#include "core/platform/PrinterService.h"
#include "core/platform/ScreenMetrics.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/main/CardGroupPanel.h"
#include "ui/main/EntryFields.h"
#include "ui/main/FrameEditorPanel.h"
#include "ui/main/IconGroupPanel.h"
#include "ui/main/LanguageApply.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/Application.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ProgramShortcuts.h"
#include "ui/platform/QtLanguage.h"
#include "ui/platform/Widgets.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/print/PrinterCalibrationDialog.h"
#include "ui/print/SheetLayoutDialog.h"
#include "ui/session/Session.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {

// The card window's toggle names what a click does: the card window may have
// been hidden by the mini-CV editor, and a language switch puts back the
// caption the window starts with.
void showCardToggleState(Session &context, QPushButton &toggle)
{
    // The shown state is also stored in previewState. When the window is hidden, the caption
    // changes to Show only if it currently reads Hide, so any other starting caption is left
    // alone.
    const CardPreviewWindow *preview = context.windows.preview;
    const bool shown = preview && preview->isVisible();
    context.previewState.cardShown = shown;
    if (shown)
        toggle.setText(message(Msg::Hide));
    else if (toggle.text() == message(Msg::Hide))
        toggle.setText(message(Msg::Show));
}

// The window's fixed client size in pixels, given to setFixedSize and used to centre the window at
// start.
constexpr int kClientWidth = 638;
constexpr int kClientHeight = 555;
// The colour of the panel under the pointer. Panels are compared against it to find the
// highlighted one before it is reset.
const QColor kPanelGreen(0x00, 0x80, 0x00);

} // namespace

MainWindow::MainWindow(Session &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , context(context)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("édition de cartes"));
    setFont(designedWindowFont());
    setFixedSize(kClientWidth, kClientHeight);
    // Mouse tracking delivers mouseMoveEvent without a button held, which is how moving over the
    // bare surface clears the panel highlight.
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);

    // Build order matters. The panels take entryFields, buildMenus creates undoAction and
    // redoAction, which the history connections below use, and nameUncaptionedControls reads the
    // panels, previews and side strip built before it.
    entryFields = new EntryFields(this);
    buildFrameEditors();
    buildCardAndIconGroups();
    buildButtonsAndPanels();
    buildMenus();
    // Names the uncaptioned controls in French while building; a later switchLanguage renames
    // them.
    nameUncaptionedControls(*this, QStringLiteral("fr"));
    // The help file the windows name is not shipped: F1 opens the assistance.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { openAssistance(); });
    // F10 opens the first panel's menu, as it opens a menu bar.
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        filePanel->setFocus(Qt::ShortcutFocusReason);
        openPanelMenu(filePanel, true);
    });
    // Mnemonics follow the reading order of the panels, the same order the arrow keys walk between
    // their menus.
    assignPanelMnemonics(panelsInReadingOrder());
    giveProgramShortcutsPrecedence();

    CardHistory &history = context.run.cardHistory;
    // The history calls this hook whenever a step is restored. The destructor clears it, because
    // the hook captures this window.
    history.restored = [this] { showRestoredCard(); };
    connect(&history, &CardHistory::savedChanged, this, [this] { updateTitle(); });
    // The stack's signals keep both items in step with what can be undone or redone. Both start
    // disabled because the stack sends nothing until it changes.
    connect(&history.stack(), &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(&history.stack(), &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    undoAction->setEnabled(false);
    redoAction->setEnabled(false);
    // Typing in a frame is no command of this window: the step is recorded
    // once the edit is over, and a burst of typing makes one.
    for (int i = 0; i < 2; ++i) {
        const auto kind = i == 0 ? CardStepKind::Frame1Text : CardStepKind::Frame2Text;
        connect(&context.run.card.frameText(i), &QTextDocument::contentsChanged, this,
                [this, kind] {
                    // The depth is tested both when the text changes and again when the deferred
                    // call runs. A change made by a command, or a deferred call that arrives while
                    // a command runs, therefore records nothing of its own; the command records
                    // its own step instead.
                    if (commandDepth == 0)
                        QTimer::singleShot(0, this, [this, kind] {
                            if (commandDepth == 0)
                                this->context.run.cardHistory.record(kind);
                        });
                });
    }
    onCreated();
}

MainWindow::~MainWindow()
{
    // Clears the restore hook that points at this window, so a later restore cannot call into a
    // destroyed window.
    context.run.cardHistory.restored = nullptr;
}

// Nested commands only raise the depth, and only the outermost one records, with its own kind. For
// a quit that saves, the save runs at depth 2 and records nothing; the quit records once it
// returns to depth 0.
void MainWindow::runCommand(const std::function<void()> &command, CardStepKind kind)
{
    ++commandDepth;
    command();
    --commandDepth;
    // A command that ran another (a quit that saves) makes one step.
    if (commandDepth == 0)
        context.run.cardHistory.record(kind);
}

void MainWindow::showIconPreview(const QPixmap &icon)
{
    iconPreview->setPixmap(icon);
}

void MainWindow::showIconOverBackground(const QPixmap &icon)
{
    iconBackgroundPreview->setPixmap(icon);
}

void MainWindow::clearIconPreviews()
{
    iconPreview->clear();
    iconBackgroundPreview->clear();
}

void MainWindow::resizeIconPreviews(const QSize &size)
{
    iconPreview->resize(size);
    iconBackgroundPreview->resize(size);
}

void MainWindow::showStatus(const QString &text)
{
    // The text is mirrored into the accessible name so screen readers announce it. clearStatus
    // also hides the line.
    statusLine->setText(text);
    statusLine->setAccessibleName(text);
    statusLine->show();
}

void MainWindow::clearStatus()
{
    statusLine->clear();
    statusLine->setAccessibleName(QString());
    statusLine->hide();
}

QPushButton *MainWindow::makeButton(QWidget *parent, const char *name, const QString &text,
                                    int left, int top, int width, int height,
                                    void (MainWindow::*click)(), bool focusOnHover)
{
    // Every click goes through runCommand, so a button click makes one history step. Of the three
    // buttons built here, only the show-card button asks entryFields to focus it on hover.
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    placeControl(button, left, top, width, height);
    connect(button, &QPushButton::clicked, this,
            [this, click] { runCommand([this, click] { (this->*click)(); }); });
    if (focusOnHover)
        entryFields->focusOnHover(button);
    return button;
}

QCheckBox *MainWindow::makeCheck(QWidget *parent, const char *name, const QString &text, int left,
                                 int top, int width)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(name));
    // Check boxes are always 17 pixels high; only their place and width vary.
    placeControl(check, left, top, width, 17);
    return check;
}

QLabel *MainWindow::makeLabel(QWidget *parent, const char *name, const QString &text, int left,
                              int top, int width, int height)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    placeControl(label, left, top, width, height);
    return label;
}

void MainWindow::buildFrameEditors()
{
    // Each handler captures the frame index, 0 or 1, and runs inside runCommand. Placement is
    // passed on without the frame, since only frame 2 has a placement entry.
    for (int frame = 0; frame < 2; ++frame) {
        auto *editor = new FrameEditorPanel(frame, *entryFields, this);
        frameEditors[frame] = editor;
        connect(editor, &FrameEditorPanel::entryConfirmed, this,
                [this, frame](FrameField field, const QString &text) {
                    runCommand([=, this] { frameEntered(frame, field, text); });
                });
        connect(editor, &FrameEditorPanel::textAlignmentConfirmed, this, [this, frame](int index) {
            runCommand([=, this] { frameTextAlignmentEntered(frame, index); });
        });
        connect(editor, &FrameEditorPanel::placementConfirmed, this,
                [this](int index) { runCommand([=, this] { framePlacementEntered(index); }); });
        connect(editor, &FrameEditorPanel::fontRequested, this, [this, frame](bool header) {
            runCommand([=, this] { chooseFrameFont(frame, header); });
        });
        connect(editor, &FrameEditorPanel::colourRequested, this,
                [this, frame] { runCommand([=, this] { chooseFrameColour(frame); }); });
        connect(editor, &FrameEditorPanel::transparencyToggled, this,
                [this, frame](bool transparent) {
                    runCommand([=, this] { toggleFrameTransparency(frame, transparent); });
                });
    }
}

void MainWindow::buildCardAndIconGroups()
{
    cardPanel = new CardGroupPanel(*entryFields, this);
    connect(cardPanel, &CardGroupPanel::sizeEntryConfirmed, this,
            [this](bool shortSide, const QString &text) {
                runCommand([=, this] { cardSizeEntered(shortSide, text); });
            });
    connect(cardPanel, &CardGroupPanel::sizeResetRequested, this,
            [this](bool shortSide) { runCommand([=, this] { resetCardSize(shortSide); }); });
    connect(cardPanel, &CardGroupPanel::standardFormatChosen, this,
            [this](const QString &name) { runCommand([=, this] { chooseStandardFormat(name); }); });
    connect(cardPanel, &CardGroupPanel::orientationConfirmed, this,
            [this](const QString &text) { runCommand([=, this] { orientationEntered(text); }); });
    connect(cardPanel, &CardGroupPanel::gapConfirmed, this,
            [this](const QString &text) { runCommand([=, this] { gapEntered(text); }); });
    // The slider alone passes a step kind, CardTop. Every other command in this method records
    // with runCommand's default kind.
    connect(cardPanel, &CardGroupPanel::topSliderMoved, this, [this](int value) {
        runCommand([=, this] { cardTopSliderMoved(value); }, CardStepKind::CardTop);
    });
    connect(cardPanel, &CardGroupPanel::fitA4Requested, this,
            [this] { runCommand([this] { fitToA4(); }); });
    connect(cardPanel, &CardGroupPanel::colourRequested, this,
            [this] { runCommand([this] { chooseCardColour(); }); });
    connect(cardPanel, &CardGroupPanel::patternModeChosen, this,
            [this](PatternMode mode) { runCommand([=, this] { setPatternMode(mode); }); });
    connect(cardPanel, &CardGroupPanel::fillStyleChosen, this,
            [this](FillStyle style) { runCommand([=, this] { setFillStyle(style); }); });

    iconPanel = new IconGroupPanel(*entryFields, this);
    connect(iconPanel, &IconGroupPanel::entryConfirmed, this,
            [this](IconField field, const QString &text) {
                runCommand([=, this] { iconEntered(field, text); });
            });
    connect(iconPanel, &IconGroupPanel::resetToggled, this,
            [this](IconField field) { runCommand([=, this] { resetIconPlace(field); }); });
}

QList<EntryGroupPanel *> MainWindow::entryPanels() const
{
    // The order is frame 1, frame 2, card, icon. relabel and fillLists visit the panels in this
    // order.
    return {frameEditors[0], frameEditors[1], cardPanel, iconPanel};
}

void MainWindow::buildButtonsAndPanels()
{
    // The three buttons stand on one row at top 370, followed by the two icon previews. The hidden
    // box sits between the clipboard button and the first preview and stays hidden here.
    showCardButton = makeButton(this, "showCardButton", QStringLiteral(" voir carte"), 10, 370, 73,
                                25, &MainWindow::showCard, true);
    applyButton = makeButton(this, "applyButton", QStringLiteral("appliquer"), 90, 370, 65, 25,
                             &MainWindow::applyChanges, false);
    clipboardButton = makeButton(this, "clipboardButton", QStringLiteral("Presse Papier"), 160, 370,
                                 81, 25, &MainWindow::copyCardToClipboard, false);
    iconPreview = makeLabel(this, "iconPreview", QString(), 250, 370, 45, 37);
    iconPreview->setScaledContents(true);
    iconBackgroundPreview = makeLabel(this, "iconBackgroundPreview", QString(), 315, 370, 45, 37);
    iconBackgroundPreview->setScaledContents(true);
    hiddenBox = makeCheck(this, "hiddenBox", QString(), 238, 372, 16);
    hiddenBox->hide();

    commandGroup = new VGroupBox(QStringLiteral("panneaux des commandes"), this);
    commandGroup->setObjectName(QStringLiteral("commandGroup"));
    commandGroup->setGeometry(16, 420, 489, 113);
    // The filter lets eventFilter see mouse releases on the group itself.
    commandGroup->installEventFilter(this);
    cardCommandGroup = new VGroupBox(QStringLiteral("carte"), commandGroup);
    cardCommandGroup->setObjectName(QStringLiteral("cardCommandGroup"));
    placeControl(cardCommandGroup, 8, 16, 281, 49);

    // tag chooses the panel's menu in panelMenu: 1 file, 2 elements, 3 help, 4 control, 5 Mini-CV.
    // A panel pressed from the keyboard opens its menu with the first usable item active.
    auto makePanel = [this](QWidget *parent, const char *name, const QString &caption, int tag,
                            int left, int top, int width, int height, const QString &hint) {
        auto *panel = new CommandPanel(caption, tag, parent);
        panel->setObjectName(QLatin1String(name));
        placeControl(panel, left, top, width, height);
        panel->setToolTip(hint);
        connect(panel, &CommandPanel::clicked, this,
                [this, panel] { openPanelMenu(panel, panel->pressedFromKeyboard()); });
        connect(panel, &CommandPanel::mouseMoved, this, [this, panel] { highlightPanel(panel); });
        // The pointer can leave a panel for a control or another window
        // without crossing the window's own surface: the green goes then too.
        panel->installEventFilter(this);
        return panel;
    };
    filePanel = makePanel(cardCommandGroup, "filePanel", QStringLiteral("fichier"), 1, 10, 16, 70,
                          25, QStringLiteral("commandes de fichier et dimprimante"));
    elementsPanel = makePanel(cardCommandGroup, "elementsPanel", QStringLiteral("éléments"), 2, 105,
                              16, 70, 25, QStringLiteral("commandes dajout déléments"));
    controlPanel = makePanel(cardCommandGroup, "controlPanel", QStringLiteral("contrôle"), 4, 201,
                             16, 70, 25, QStringLiteral("commande de contrôle des paramêtres"));
    miniCvPanel = makePanel(commandGroup, "miniCvPanel", QStringLiteral("Mini-CV"), 5, 300, 24, 80,
                            41, QString());
    helpPanel =
        makePanel(commandGroup, "helpPanel", QStringLiteral("aide"), 3, 395, 24, 80, 41, QString());

    // A decoration only. It is read-only, takes no focus, never wraps or scrolls, and shows an
    // arrow cursor; fillSideStrip gives it its text and colours.
    sideStrip = new QTextEdit(this);
    sideStrip->setObjectName(QStringLiteral("sideStrip"));
    sideStrip->setGeometry(529, 17, 104, 507);
    sideStrip->setReadOnly(true);
    sideStrip->setFocusPolicy(Qt::NoFocus);
    sideStrip->setLineWrapMode(QTextEdit::NoWrap);
    sideStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideStrip->viewport()->setCursor(Qt::ArrowCursor);

    // Below the panels: what was just saved or exported.
    statusLine = makeLabel(this, "statusLine", QString(), 16, 536, 505, 17);
    statusLine->hide();
}

QList<QAction *> MainWindow::historyActions() const
{
    return {undoAction, redoAction};
}

QAction *MainWindow::makeAction(QMenu *menu, const char *name, const QString &text,
                                std::function<void()> handler)
{
    // The menu owns the action. An empty handler connects nothing, as for the language items'
    // text-only use; otherwise triggering runs the handler through runCommand.
    auto *action = new QAction(text, menu);
    action->setObjectName(QLatin1String(name));
    menu->addAction(action);
    if (handler)
        connect(action, &QAction::triggered, this,
                [this, handler = std::move(handler)] { runCommand(handler); });
    return action;
}

QMenu *MainWindow::makeSubmenu(QMenu *menu, const char *name, const QString &text)
{
    auto *sub = new QMenu(text, menu);
    sub->setObjectName(QLatin1String(name));
    // Both the submenu and the item that opens it carry the name, so either can be found by it.
    sub->menuAction()->setObjectName(QLatin1String(name));
    menu->addMenu(sub);
    return sub;
}

void MainWindow::buildMenus()
{
    // The five panels' menus, item by item in the order they show: an item
    // with its command, a submenu, or a line between groups. The pointer to
    // member is where the window keeps each; the object name is its own.
    using Item = QAction *MainWindow::*;
    using Menu = QMenu *MainWindow::*;
    struct Row
    {
        Menu parent; // null: a panel's own menu
        Item item;   // null: a menu or a separator
        Menu menu;   // null: an item or a separator
        const char *name;
        QString text;
        std::function<void()> command;
    };
    auto panelMenu = [](Menu menu, const char *name) {
        return Row{nullptr, nullptr, menu, name, QString(), {}};
    };
    auto item = [](Menu parent, Item item, const char *name, const QString &text,
                   std::function<void()> command) {
        return Row{parent, item, nullptr, name, text, std::move(command)};
    };
    auto submenu = [](Menu parent, Menu menu, const char *name, const QString &text) {
        return Row{parent, nullptr, menu, name, text, {}};
    };
    auto separator = [](Menu parent) { return Row{parent, nullptr, nullptr, nullptr, {}, {}}; };
    // Captions start in French; applyLanguageToMainWindow replaces them on a language switch.
    auto fr = [](ProgramCaption caption) { return programCaption(caption, QStringLiteral("fr")); };
    const Menu file = &MainWindow::fileMenu;
    const Menu elements = &MainWindow::elementsMenu;
    const Menu help = &MainWindow::helpMenu;
    const Menu control = &MainWindow::controlMenu;
    const Menu miniCv = &MainWindow::miniCvMenu;
    // The order of rows matters. A panel's own menu row must come before its items, and a submenu
    // row before the items under it, because each row reads its parent member at the moment it is
    // processed.
    const Row rows[] = {
        panelMenu(file, "fileMenu"),
        item(file, &MainWindow::loadCardAction, "loadCardAction", QStringLiteral("&Charger"),
             [this] { loadCard(); }),
        item(file, &MainWindow::quickSaveAction, "quickSaveAction", QStringLiteral("Enregistrer"),
             [this] { saveCardToItsFile(); }),
        item(file, &MainWindow::saveCardAction, "saveCardAction", QStringLiteral("&Sauvegarder"),
             [this] { saveCard(); }),
        submenu(file, &MainWindow::recentFilesMenu, "recentFilesMenu",
                QStringLiteral("Fichiers récents")),
        item(file, &MainWindow::workingFolderAction, "workingFolderAction",
             QStringLiteral("répertoire de travail"), [this] { chooseWorkingFolder(); }),
        item(file, &MainWindow::pasteClipboardAction, "pasteClipboardAction",
             QStringLiteral("Copie du &Presse papier"), [this] { pasteFromClipboard(); }),
        item(file, &MainWindow::printerAction, "printerAction", QStringLiteral("&Imprimante"),
             [this] { choosePrinter(); }),
        item(file, &MainWindow::printBlackAndWhiteAction, "printBlackAndWhiteAction",
             QStringLiteral("Impression &noir et blanc"), [this] { printBlackAndWhite(); }),
        item(file, &MainWindow::printColourAction, "printColourAction",
             QStringLiteral("Impression &couleurs"), [this] { printInColour(); }),
        // Needs no printer: it stays available when none is installed.
        item(file, &MainWindow::exportPdfAction, "exportPdfAction", fr(ProgramCaption::ExportPdf),
             [this] { exportPdf(); }),
        item(file, &MainWindow::sheetLayoutAction, "sheetLayoutAction",
             fr(ProgramCaption::SheetLayout), [this] { chooseSheetLayout(context.run, this); }),
        item(file, &MainWindow::calibrationAction, "calibrationAction",
             fr(ProgramCaption::PrinterCalibration), [this] { calibrateCurrentPrinter(this); }),
        item(file, &MainWindow::quitAction, "quitAction", QStringLiteral("&Quitter"),
             [this] { quit(); }),

        panelMenu(elements, "elementsMenu"),
        item(elements, &MainWindow::undoAction, "undoAction", QStringLiteral("Annuler"),
             [this] { undoCardChange(); }),
        item(elements, &MainWindow::redoAction, "redoAction", QStringLiteral("Rétablir"),
             [this] { redoCardChange(); }),
        separator(elements),
        item(elements, &MainWindow::cardEditingAction, "cardEditingAction",
             QStringLiteral("accès carte"), [this] { toggleCardEditing(); }),
        submenu(elements, &MainWindow::text1Menu, "text1Menu", QStringLiteral("Texte_&1")),
        item(&MainWindow::text1Menu, &MainWindow::loadText1Action, "loadText1Action",
             QStringLiteral("charger"), [this] { loadFrameText(1); }),
        item(&MainWindow::text1Menu, &MainWindow::saveText1Action, "saveText1Action",
             QStringLiteral("sauvegarder"), [this] { saveFrameText(1); }),
        submenu(elements, &MainWindow::text2Menu, "text2Menu", QStringLiteral("Texte_&2")),
        item(&MainWindow::text2Menu, &MainWindow::loadText2Action, "loadText2Action",
             QStringLiteral("charger"), [this] { loadFrameText(2); }),
        item(&MainWindow::text2Menu, &MainWindow::saveText2Action, "saveText2Action",
             QStringLiteral("sauvegarder"), [this] { saveFrameText(2); }),
        submenu(elements, &MainWindow::textEncodingMenu, "textEncodingMenu",
                QStringLiteral("type de fichier")),
        item(&MainWindow::textEncodingMenu, &MainWindow::ansiEncodingAction, "ansiEncodingAction",
             QStringLiteral("encodé ansi"), [this] { useAnsiEncoding(); }),
        item(&MainWindow::textEncodingMenu, &MainWindow::utf8EncodingAction, "utf8EncodingAction",
             QStringLiteral("encodé utf8"), [this] { useUtf8Encoding(); }),
        item(&MainWindow::textEncodingMenu, &MainWindow::unicodeEncodingAction,
             "unicodeEncodingAction", QStringLiteral("encodé unicode"),
             [this] { useUnicodeEncoding(); }),
        item(elements, &MainWindow::iconAction, "iconAction", QStringLiteral("&Icone"),
             [this] { chooseIcon(); }),
        item(elements, &MainWindow::patternAction, "patternAction", QStringLiteral("&Motif"),
             [this] { choosePattern(); }),

        panelMenu(help, "helpMenu"),
        item(help, &MainWindow::assistanceAction, "assistanceAction", QStringLiteral("&Assistance"),
             [this] { openAssistance(); }),
        item(help, &MainWindow::aboutAction, "aboutAction", QStringLiteral("A &propos"),
             [this] { openAbout(); }),
        item(help, &MainWindow::fileAssociationAction, "fileAssociationAction",
             QStringLiteral("Association des fichiers "), [this] { associateFiles(); }),
        // This submenu switches the language like the one of the "contrôle"
        // panel: a language menu that does nothing would only puzzle users.
        submenu(help, &MainWindow::helpLanguageMenu, "helpLanguageMenu",
                QStringLiteral("Language")),

        panelMenu(control, "controlMenu"),
        item(control, &MainWindow::auditAction, "auditAction", QStringLiteral("audit "),
             [this] { auditCard(); }),
        item(control, &MainWindow::printTestAction, "printTestAction",
             QStringLiteral("test impression"), [this] { printTest(); }),
        submenu(control, &MainWindow::optionsMenu, "optionsMenu", QStringLiteral("options")),
        item(&MainWindow::optionsMenu, &MainWindow::fontOptionsAction, "fontOptionsAction",
             QStringLiteral("polices"), [this] { chooseFontListOptions(); }),
        submenu(control, &MainWindow::languageMenu, "languageMenu", QStringLiteral("language")),

        panelMenu(miniCv, "miniCvMenu"),
        item(miniCv, &MainWindow::editMiniCvAction, "editMiniCvAction", QStringLiteral("Editer"),
             [this] { editMiniCv(); }),
        item(miniCv, &MainWindow::printMiniCvAction, "printMiniCvAction",
             QStringLiteral("Imprimer"), [this] { printMiniCv(); }),
        item(miniCv, &MainWindow::saveMiniCvAction, "saveMiniCvAction",
             QStringLiteral("Sauvegarder"), [this] { saveMiniCv(); }),
        item(miniCv, &MainWindow::loadMiniCvAction, "loadMiniCvAction", QStringLiteral("Charger"),
             [this] { loadMiniCv(); }),
    };
    // A row with no parent creates a window-owned top-level menu. A row with an item adds an
    // action to its parent, a row with only a menu adds a submenu, and a row with neither adds a
    // separator.
    for (const Row &row : rows) {
        if (!row.parent) {
            QMenu *menu = new QMenu(this);
            menu->setObjectName(QLatin1String(row.name));
            this->*row.menu = menu;
        } else if (row.item) {
            this->*row.item = makeAction(this->*row.parent, row.name, row.text, row.command);
        } else if (row.menu) {
            this->*row.menu = makeSubmenu(this->*row.parent, row.name, row.text);
        } else {
            (this->*row.parent)->addSeparator();
        }
    }
    // Each language menu lists the languages, named as the program's
    // language names them.
    for (const ProgramLanguage &language : programLanguages()) {
        const QString code = QString::fromLatin1(language.code);
        helpLanguageActions << makeAction(helpLanguageMenu,
                                          qPrintable(languageActionName("help", language)),
                                          lookupMessage(QStringLiteral("fr"), language.menuName),
                                          [this, code] { switchLanguage(code); });
        languageActions << makeAction(languageMenu, qPrintable(languageActionName("", language)),
                                      lookupMessage(QStringLiteral("fr"), language.editorMenuName),
                                      [this, code] { switchLanguage(code); });
    }

    // The recent files list is rebuilt each time the submenu is about to open, so it never shows a
    // stale list.
    connect(recentFilesMenu, &QMenu::aboutToShow, this, [this] { fillRecentFilesMenu(); });
    // The shortcuts every desktop editor has, shown beside the items; they
    // work while the menus are closed, as the items belong to the window too.
    const std::pair<QAction *, QList<QKeySequence>> shortcuts[] = {
        {loadCardAction, {QKeySequence::Open}},
        {quickSaveAction, {QKeySequence::Save}},
        {saveCardAction, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {printColourAction, {QKeySequence::Print}},
        {exportPdfAction, {QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {quitAction, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {undoAction, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {redoAction,
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
    };
    for (const auto &[item, keys] : shortcuts) {
        item->setShortcuts(keys);
        addAction(item);
    }
    // Loading and saving become available once the window is prepared.
    loadCardAction->setEnabled(false);
    saveCardAction->setEnabled(false);

    encodingGroup = new QActionGroup(this);
    encodingGroup->setExclusive(true);
    // The group is exclusive, so checking one encoding unchecks the others. ANSI starts checked.
    for (QAction *item : {ansiEncodingAction, utf8EncodingAction, unicodeEncodingAction}) {
        item->setCheckable(true);
        encodingGroup->addAction(item);
    }
    ansiEncodingAction->setChecked(true);

    // Shown only: the window's own F1 opens it.
    assistanceAction->setShortcut(QKeySequence(Qt::Key_F1));
    // With a widget context, the item's own F1 fires only while the item itself has focus, which
    // leaves F1 to the window's shortcut.
    assistanceAction->setShortcutContext(Qt::WidgetShortcut);
}

QList<CommandPanel *> MainWindow::commandPanels() const
{
    // This order follows the tags 1 to 5. It is used where every panel is reset and order does not
    // matter.
    return {filePanel, elementsPanel, helpPanel, controlPanel, miniCvPanel};
}

QList<CommandPanel *> MainWindow::panelsInReadingOrder() const
{
    // The order the panels read on screen, used for mnemonics and for Left and Right between
    // menus.
    return {filePanel, elementsPanel, controlPanel, miniCvPanel, helpPanel};
}

// ---- Modal run

void MainWindow::checkPrinters()
{
    ProgramState &state = context.run.program;
    const int screenPpi = context.run.card.screenResolution;
    // The scale is printer dots per screen pixel on each axis. For example, 600 dpi over a 96 ppi
    // screen gives 6.25. screenResolution must already be set, as prepareAtStart does.
    if (const auto dpi = printerService().resolution()) {
        context.run.printerMetrics.scaleX = double(dpi->width()) / screenPpi;
        context.run.printerMetrics.scaleY = double(dpi->height()) / screenPpi;
        state.printerPresent = true;
    } else {
        // Without a printer, the three printer items are disabled and a warning is shown with help
        // context 9.
        printColourAction->setEnabled(false);
        printBlackAndWhiteAction->setEnabled(false);
        printerAction->setEnabled(false);
        state.printerPresent = false;
        dialogs().showMessage(MessageKind::Warning, message(Msg::NoPrinter), MessageButton::Ok, 9);
    }
    // While no printer has been chosen, printing is limited according to how many printers are
    // installed.
    if (!state.printerChosen)
        restrictPrintingToChosenPrinter();
}

namespace {

// Runs its work once the window has been painted the first time.
class AfterFirstPaint : public QObject
{
public:
    // The window owns this object, so it goes with the window even if no paint ever comes.
    AfterFirstPaint(MainWindow &window, std::function<void()> work)
        : QObject(&window)
        , window(window)
        , work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    // Always returns false, so the paint still reaches the window. The filter removes itself at
    // the first paint, so the work runs only once.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window && event->type() == QEvent::Paint) {
            window.removeEventFilter(this);
            // After the paint itself, and not inside it: the work may show a
            // message box.
            QTimer::singleShot(0, &window, std::move(work));
            // Deleted later rather than at once, because Qt is still inside this filter call.
            deleteLater();
        }
        return false;
    }

private:
    MainWindow &window;
    std::function<void()> work;
};

} // namespace

void MainWindow::runAfterFirstPaint(std::function<void()> work)
{
    new AfterFirstPaint(*this, std::move(work));
}

int MainWindow::showModal()
{
    // The result is cleared before showing. The loop runs only if nothing during show set a result
    // and the window is still visible. The return value is whatever setModalResult last set: 1
    // after quit, or 2 after a close that found no result.
    result = 0;
    show();
    // The keys go to the program just started, whether or not a window
    // manager gives it the focus.
    activateWindow();
    QEventLoop eventLoop;
    loop = &eventLoop;
    if (result == 0 && isVisible())
        eventLoop.exec();
    loop = nullptr;
    return result;
}

void MainWindow::setModalResult(int value)
{
    // Zero is stored without ending anything. Any other value quits the running loop, if there is
    // one.
    result = value;
    if (loop && value != 0)
        loop->quit();
}

// ---- Window events

void MainWindow::onCreated()
{
    // Nothing of the frames' window styles is saved yet: the preview keeps
    // them when it first makes a frame transparent. The font dialog always
    // offers colour, underline and strike-out.
}

void MainWindow::prepareAtStart()
{
    AppWindows &windows = context.windows;
    CardModel &card = context.run.card;

    // When the program starts with a command-line argument, the card window starts hidden.
    if (context.commandLineArgument && windows.preview)
        windows.preview->hide();

    // Stored before anything scales by it; checkPrinters divides printer dots by this value.
    card.screenResolution = screenPixelsPerInch();

    context.run.startDirectories = storedStartDirectories();

    fillSideStrip();

    // Audit is enabled here and then disabled again below when the card has no content yet. The
    // mini-CV print and save items stay disabled until refreshCommandStates finds the editor
    // ready.
    for (QAction *item :
         {saveCardAction, loadCardAction, cardEditingAction, saveText1Action, saveText2Action,
          loadMiniCvAction, optionsMenu->menuAction(), fileAssociationAction})
        item->setEnabled(true);
    auditAction->setEnabled(true);
    clipboardButton->setEnabled(true);
    saveMiniCvAction->setEnabled(false);
    printMiniCvAction->setEnabled(false);

    for (FrameEditorPanel *editor : frameEditors)
        editor->setTransparencyEnabled(false);

    const QSize screen = screenSize();
    // Centres the window on the screen. For a screen 1920 pixels wide, x is (1920 − 638) / 2 =
    // 641.
    move(roundEven((screen.width() - width()) / 2.0),
         roundEven((screen.height() - height()) / 2.0));

    fillComboLists(*this);

    if (!card.hasContent)
        auditAction->setEnabled(false);

    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(0xFFCDC0));
    setPalette(p);
    setAutoFillBackground(true);

    // The fill and pattern modes and the icon and pattern files are reset at every start, whatever
    // the card held before.
    card.fillStyle = FillStyle::Fill;
    card.patternMode = PatternMode::TileWhenSmall;
    card.iconFile.clear();
    card.patternFile.clear();

    Application::setUnhandledErrorHandler(onExceptionHandler);

    // The previews take the size of the preview window's icon box, so they match the card's icon.
    if (windows.preview) {
        const QSize iconBox = windows.preview->iconBox->size();
        iconPreview->resize(iconBox);
        iconBackgroundPreview->resize(iconBox);
    }
}

void MainWindow::fillSideStrip()
{
    sideStrip->clear();
    QPalette p = sideStrip->palette();
    p.setColor(QPalette::Base, toQColor(0x80C0FF));
    sideStrip->setPalette(p);
    QFont font = sideStrip->font();
    font.setPointSize(20);
    font.setBold(true);
    font.setItalic(true);
    sideStrip->setFont(font);
    sideStrip->setTextColor(toQColor(0x800080));
    // Each letter goes on its own line after five spaces and is followed by a blank line. The text
    // has one blank line before the first letter and an extra one at the end. The colours and the
    // 20-point bold italic font are set again on every fill.
    QStringList lines{QString()};
    for (const QChar letter : QStringLiteral("VOKIRA"))
        lines << QStringLiteral("     ") + letter << QString();
    lines << QString();
    sideStrip->setPlainText(lines.join(QLatin1Char('\n')));
}

void MainWindow::onShown()
{
    // Skipped once a quit is under way.
    if (context.run.program.quitRequested)
        return;
    showCardToggleState(context, *showCardButton);
    // The commands of the card sit 45 pixels higher than drawn, once shown.
    for (QObject *child : cardCommandGroup->children()) {
        if (!child->isWidgetType())
            continue;
        auto *control = static_cast<QWidget *>(child);
        const QRect design = designGeometry(control);
        const int top = design.top() - 45;
        moveControlTo(control, design.left(), top > 0 ? top : 0);
    }
}

bool MainWindow::onClosing()
{
    // While card access is counted as open, the window only hides and the program goes on.
    // Otherwise the preview is closed unless it has been released. Both paths return true.
    if (context.run.program.cardAccessCount != 0) {
        hide();
        return true;
    }
    if (!context.previewState.previewReleased && context.windows.preview)
        context.windows.preview->close();
    return true;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows the program asks for run onShown; a show coming from the window system does not.
    if (!event->spontaneous())
        onShown();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closed by its close box, the window asks as "&Quitter" does; a close
    // that ends a quit, or a window already hidden, has nothing to ask.
    const ProgramState &state = context.run.program;
    // The question is asked only for a user close: no quit under way, no card access open, and the
    // window visible. Refusing keeps the window open and leaves the modal run going.
    if (!state.quitRequested && state.cardAccessCount == 0 && isVisible() &&
        !confirmLeavingCard()) {
        event->ignore();
        return;
    }
    onClosing();
    event->accept();
    // Closing the window ends its modal run, as a close box does.
    if (result == 0)
        setModalResult(2);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Only the window's own surface counts, not the controls on it.
    if (!childAt(event->position().toPoint()))
        onPointerOverWindow();
    QWidget::mouseMoveEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Three kinds of event share this filter: releases on the command group, leaves from any
    // command panel, and key presses in the menu shown now. Only a handled arrow key is consumed;
    // every other event passes on.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched == commandGroup)
            onCommandGroupClicked();
        break;
    case QEvent::Leave:
        if (qobject_cast<CommandPanel *>(watched))
            onPointerOverWindow();
        break;
    case QEvent::KeyPress:
        if (watched == popupShown && moveToNeighbourMenu(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onPointerOverWindow()
{
    ProgramState &state = context.run.program;
    state.pointerOverPanel = false;
    // Only panels that are green are reset, to the palette's button colour, and only when a
    // highlight is recorded.
    if (state.panelHighlighted) {
        for (CommandPanel *panel : commandPanels())
            if (panel->colour() == kPanelGreen)
                panel->setColour(palette().color(QPalette::Button));
        state.panelHighlighted = false;
    }
}

void MainWindow::highlightPanel(QWidget *sender)
{
    ProgramState &state = context.run.program;
    // pointerOverPanel is set even when the sender is no command panel. Any other green panel is
    // reset before the new one turns green, so at most one stays green.
    state.pointerOverPanel = true;
    auto *panel = qobject_cast<CommandPanel *>(sender);
    if (!panel)
        return;
    for (CommandPanel *other : commandPanels())
        if (other->colour() == kPanelGreen)
            other->setColour(palette().color(QPalette::Button));
    panel->setColour(kPanelGreen);
    state.panelHighlighted = true;
}

void MainWindow::onCommandGroupClicked() {}

QPoint MainWindow::popupPoint(const CommandPanel *panel) const
{
    const QRect design = designGeometry(panel);
    const QRect frame = frameGeometry();
    const QRect group = designGeometry(commandGroup);
    const int border = frame.height() - height();
    // The menu opens just under the panel. The x adds the panel's design left, the frame's screen
    // left and the group's design left. The y adds the panel's design bottom, the frame's screen
    // top, the group's design top and the title border, taken as frame height minus client height.
    // For example, the Mini-CV panel (300, 24, 80 × 41) in a group at (16, 420), with the frame at
    // (100, 50) and a 30-pixel border, gives (416, 565).
    return QPoint(design.left() + frame.left() + group.left(),
                  design.top() + design.height() + frame.top() + group.top() + border);
}

void MainWindow::popup(QMenu *menu, const QPoint &at)
{
    popupAt = at;
    // Keeps the shown menu in popupShown, so the event filter knows which menu the arrow keys act
    // on.
    popupShown = menu;
    menu->popup(at);
}

bool MainWindow::moveToNeighbourMenu(const QKeyEvent *event)
{
    // Left and Right walk from panel to panel, as along a menu bar; on an item
    // with a submenu, Right opens the submenu instead.
    const int key = event->key();
    // Returns false, leaving the key to the menu, for keys other than Left and Right, and for
    // Right on an item that opens a submenu.
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    if (key == Qt::Key_Right && popupShown->activeAction() && popupShown->activeAction()->menu())
        return false;
    const QList<CommandPanel *> panels = panelsInReadingOrder();
    int at = -1;
    for (int i = 0; i < panels.size(); ++i)
        if (panelMenu(panels[i]) == popupShown)
            at = i;
    if (at < 0)
        return false;
    const int step = key == Qt::Key_Right ? 1 : -1;
    // The index wraps around the five panels. Left on the first panel gives (0 − 1 + 5) % 5 = 4,
    // the last one; Right on the last gives 0.
    CommandPanel *next = panels[(at + step + panels.size()) % panels.size()];
    popupShown->close();
    next->setFocus(Qt::TabFocusReason);
    openPanelMenu(next, true);
    return true;
}

QMenu *MainWindow::panelMenu(const CommandPanel *panel) const
{
    QMenu *const menus[] = {fileMenu, elementsMenu, helpMenu, controlMenu, miniCvMenu};
    const int tag = panel ? panel->tag() : 0;
    // A null panel, or a tag outside 1 to 5, gives null, which openPanelMenu treats as nothing to
    // open.
    return tag < 1 || tag > 5 ? nullptr : menus[tag - 1];
}

void MainWindow::openPanelMenu(CommandPanel *sender, bool fromKeyboard)
{
    QMenu *menu = panelMenu(sender);
    if (!menu)
        return;
    // Installing the window's filter on the menu lets Left and Right move to the neighbouring
    // panels' menus.
    menu->installEventFilter(this);
    popup(menu, popupPoint(sender));
    // Opened from the keyboard, the menu shows where the keys are: on its
    // first item.
    if (fromKeyboard)
        for (QAction *item : menu->actions())
            if (item->isEnabled() && !item->isSeparator() && item->isVisible()) {
                menu->setActiveAction(item);
                break;
            }
}

// ---- Commands of this window

void MainWindow::quit()
{
    // Nothing happens unless confirmLeavingCard agrees. quitRequested is set before the windows
    // close, so closeEvent asks nothing again on the way, and result 1 ends the modal run.
    if (!confirmLeavingCard())
        return;
    context.previewState.okCount = 0;
    context.run.program.quitRequested = true;
    setModalResult(1);
    if (context.windows.preview)
        context.windows.preview->close();
    context.closeWindows();
}

QAction *MainWindow::languageAction(const QString &code) const
{
    const int at = languageIndex(code);
    // Gives null for a code that languageIndex does not know; value() also gives null for an index
    // past the list.
    return at < 0 ? nullptr : languageActions.value(at);
}

void MainWindow::switchLanguage(const QString &language)
{
    // The language is stored first, because fillComboLists reads it from the state. The window is
    // then relabelled, mnemonics are reassigned to the new captions, and the show-card caption is
    // restored.
    context.run.program.currentLanguage = language;
    followProgramLanguage();
    applyLanguageToMainWindow(*this, language);
    assignPanelMnemonics(panelsInReadingOrder());
    showCardToggleState(context, *showCardButton);
}

void MainWindow::refreshCommandStates()
{
    // Audit and the two print items are only ever enabled here, never disabled. The mini-CV print
    // and save items follow editorReady both ways.
    if (context.run.card.hasContent)
        auditAction->setEnabled(true);
    if (context.run.program.printerChosen) {
        printColourAction->setEnabled(true);
        printBlackAndWhiteAction->setEnabled(true);
    }
    const bool editorReady = context.run.miniCv.editorReady;
    printMiniCvAction->setEnabled(editorReady);
    saveMiniCvAction->setEnabled(editorReady);
}

void MainWindow::restrictPrintingToChosenPrinter()
{
    // With exactly one printer installed, printing is left as it is. With none or several, both
    // print items are disabled until refreshCommandStates finds a printer chosen.
    if (printerService().installedPrinters().size() == 1)
        return;
    printColourAction->setEnabled(false);
    printBlackAndWhiteAction->setEnabled(false);
}
