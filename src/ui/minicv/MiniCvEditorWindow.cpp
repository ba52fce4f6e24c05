/*
 * The mini-CV editor: a fixed-size window that builds its sheet of labels, fields, radio groups,
 * text zones and a photo from a design table, then adds an element list, print options and popup
 * menus. Every control writes through to the MiniCvDocument as it changes, unless `showing` is
 * set. showDocument sets that flag while it pushes the document back into the controls, so the
 * round trip writes nothing. Layout goes through a MiniCvSheetGeometry: read from the widgets,
 * adjusted, then placed back. The window can run its own event loop, which ends once no program
 * window is shown. The free functions at the end keep one editor per session and create it on
 * first use with its file, print and edit commands installed.
 */
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvEditActions.h"
#include "ui/minicv/MiniCvElementPanel.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/minicv/MiniCvPrintCommands.h"
#include "ui/minicv/MiniCvPrintOptionsPanel.h"

#include "core/base/Rounding.h"
#include "core/card/TextAttributes.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/minicv/MiniCvLoading.h"
#include "core/platform/PrinterService.h"
#include "core/platform/ScreenMetrics.h"
#include "core/run/RunState.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/dialogs/TextViewerDialog.h"
#include "ui/dialogs/WorkingFolderDialog.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/FileAssociation.h"
#include "ui/platform/ModalRun.h"
#include "ui/platform/QtLanguage.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/SaveSteps.h"
#include "ui/platform/Widgets.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/print/PrintCommands.h"
#include "ui/session/CurrentSession.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {

// The help number passed to every message box this window shows.
constexpr int kHelp = 10;
constexpr Colour kFrameColour = kMiniCvFrameColour;
constexpr Colour kSideColour = 0xFFC0C0;
// The photo label's fixed size; loadPhoto and showPhoto fit each picture into it through
// photoPlacement.
constexpr QSize kPhotoBox(110, 130);
// Only the top-level sheet panel takes this left edge; nested panels keep their design left.
constexpr int kSheetLeft = 8;

// Autofill is required: without it a child widget shows its parent's background instead of the
// colour set in its palette.
void paint(QWidget *widget, Colour colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(colour));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// The height defaults to 15 for callers that give none; buildSheet always passes the design row's
// height.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                  int width, int height = 15)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    placeControl(label, left, top, width, height);
    return label;
}

QLineEdit *makeEdit(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    placeControl(edit, left, top, width, height);
    return edit;
}

QRadioButton *makeRadio(QWidget *parent, const char *name, const QString &text, int left, int top,
                        int width)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    placeControl(button, left, top, width, 17);
    return button;
}

// Tab is typed into the zone instead of moving focus, because zone texts carry tabs, which
// checkTabs and the tab diagram inspect.
RichEdit *makeZone(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *zone = new RichEdit(parent);
    zone->setObjectName(QLatin1String(name));
    zone->setTabChangesFocus(false);
    zone->setAcceptRichText(true);
    // A line longer than the zone goes on below, as it prints, rather than
    // out of sight to the right.
    zone->setLineWrapMode(QTextEdit::WidgetWidth);
    placeControl(zone, left, top, width, height);
    return zone;
}

// The family stays as the user or the file named it: the system's stand-in
// is only what the screen shows.
FrameFont frameFontOf(const FontChoice &choice, const QString &requestedFamily)
{
    FrameFont font;
    const QString family = choice.font.family();
    // A case-insensitive match with the requested family keeps the requested spelling. For
    // example, "arial" asked and "Arial" returned stores "arial"; any other family is stored as
    // the dialog gave it.
    font.name = family.compare(QFont(requestedFamily).family(), Qt::CaseInsensitive) == 0
                    ? requestedFamily
                    : family;
    // pointSize() is not positive when the size was not set in whole points; the fractional size
    // is then rounded with roundEven.
    font.size = qint16(choice.font.pointSize() > 0 ? choice.font.pointSize()
                                                   : roundEven(choice.font.pointSizeF()));
    unsigned style = 0;
    if (choice.font.bold())
        style |= unsigned(FontStyle::Bold);
    if (choice.font.italic())
        style |= unsigned(FontStyle::Italic);
    if (choice.font.underline())
        style |= unsigned(FontStyle::Underline);
    if (choice.font.strikeOut())
        style |= unsigned(FontStyle::StrikeOut);
    font.style = style;
    // An invalid colour from the dialog is stored as black.
    font.color = fromQColor(choice.color.isValid() ? choice.color : QColor(Qt::black));
    return font;
}

// The font dialog preset to `current`; what is chosen keeps the family's name
// as the user or the file gave it.
std::optional<FrameFont> askFrameFont(const FrameFont &current, FontListOptions options)
{
    // Returns nullopt when the dialog is cancelled, so callers leave their font untouched.
    FontRequest request;
    request.font = toQFont(current);
    request.color = toQColor(current.color);
    request.options = options;
    const auto chosen = dialogs().chooseFont(request);
    if (!chosen)
        return std::nullopt;
    return frameFontOf(*chosen, current.name);
}

void setTextColour(QWidget *widget, Colour colour)
{
    // Both roles are set, WindowText for labels and Text for line edits, so the same helper
    // colours either kind.
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, toQColor(colour));
    p.setColor(QPalette::Text, toQColor(colour));
    widget->setPalette(p);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Sets a group of exclusive buttons, none of them for -1.
void checkOnly(const QList<QRadioButton *> &buttons, int index)
{
    for (int i = 0; i < buttons.size(); ++i) {
        QRadioButton *button = buttons[i];
        // A group of exclusive buttons cannot be left with none chosen.
        button->setAutoExclusive(false);
        button->setChecked(i == index);
        // Exclusivity is turned back on, so that user clicks still switch between the buttons.
        button->setAutoExclusive(true);
    }
}

// Gives the first checked button's position, or -1 when none is checked; setCivility and
// setVehicle receive that -1 unchanged.
int checkedIndex(const QList<QRadioButton *> &buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

} // namespace

// ---- Construction

MiniCvEditorWindow::MiniCvEditorWindow(Session &context, QWidget *parent)
    : QWidget(parent)
    , context(context)
    , model(context.run.miniCv)
{
    setObjectName(QStringLiteral("miniCvEditor"));
    setWindowTitle(QStringLiteral("Vokira : mini-cv"));
    setFont(designedWindowFont());
    // The design size is fixed; showDocument sets the width again after the print percentages
    // change.
    setFixedSize(kDesignSize);
    setToolTip(QStringLiteral("zone clicable"));
    // A starting colour only: showColour replaces it with the document's background once a CV is
    // shown.
    setWindowColour(0x800080);

    // buildSheet must run first: the side groups, the menus and the change tracking all use the
    // members it takes from sheetWidgets.
    buildSheet();
    buildSideGroups();
    buildMenus();
    connectChangeTracking();
    bindZones();
    // When the document replaces its zone texts, bindZones points the zones at the new ones.
    connect(&document, &MiniCvDocument::zonesReplaced, this, [this] { bindZones(); });
    connect(&document, &MiniCvDocument::changed, this, [this] { refreshSaveState(); });

    const QSize screen = screenSize();
    // Centred on the screen: for example, a 1920-pixel-wide screen and an 800-pixel window give a
    // left edge of 560.
    move(roundEven((screen.width() - width()) / 2.0),
         roundEven((screen.height() - height()) / 2.0));
    onCreated();

    // Lets the printing code refresh this editor's commands; the destructor clears the hook before
    // the window goes.
    context.run.print.refreshMiniCvCommands = [this] { updatePrintCommands(); };
}

MiniCvEditorWindow::~MiniCvEditorWindow()
{
    context.run.print.refreshMiniCvCommands = nullptr;
    // The zone texts are the document's, which goes before the window's
    // children do.
    for (RichEdit *zone : zones)
        delete zone;
    // The session's pointer is cleared only while it still names this window.
    AppWindows &windows = context.windows;
    if (windows.miniCvEditor == this)
        windows.miniCvEditor = nullptr;
}

QTextDocument *MiniCvEditorWindow::zoneText(int zone) const
{
    // Zone numbers are 1-based: zone 1 is zones[0].
    return zones[size_t(zone - 1)]->document();
}

void MiniCvEditorWindow::setSaveHandler(std::function<bool(MiniCvEditorWindow &)> handler)
{
    // With no handler set, saveCv returns false and marks nothing saved.
    saveHandler = std::move(handler);
}

void MiniCvEditorWindow::buildSheet()
{
    // The sheet's widgets are its design's rows, named as the layout names
    // them.
    for (const SheetDesignRow &row : miniCvSheetDesign()) {
        // Parents are looked up among widgets already made, so the design must list each parent
        // before its children. A row with no parent hangs on the window.
        QWidget *parent = row.parent ? sheetWidgets.value(QLatin1String(row.parent)) : this;
        const QRect r = row.rect;
        const QString caption = QString::fromUtf8(row.designCaption);
        QWidget *made = nullptr;
        switch (row.kind) {
        case SheetControlKind::Panel:
            // The sheet's own place is the window's: 8 pixels in.
            made = makeRaisedPanel(parent, row.name, row.parent ? r.left() : kSheetLeft, r.top(),
                                   r.width(), r.height());
            break;
        case SheetControlKind::Label:
            made = makeLabel(parent, row.name, caption, r.left(), r.top(), r.width(), r.height());
            break;
        case SheetControlKind::Edit:
            made = makeEdit(parent, row.name, r.left(), r.top(), r.width(), r.height());
            break;
        case SheetControlKind::Radio:
            made = makeRadio(parent, row.name, caption, r.left(), r.top(), r.width());
            break;
        case SheetControlKind::Check:
            made = new QCheckBox(caption, parent);
            made->setObjectName(QLatin1String(row.name));
            placeControl(made, r.left(), r.top(), r.width(), r.height());
            break;
        case SheetControlKind::Zone:
            made = makeZone(parent, row.name, r.left(), r.top(), r.width(), r.height());
            break;
        case SheetControlKind::Image:
            made = new QLabel(parent);
            made->setObjectName(QLatin1String(row.name));
            // The photo takes kPhotoBox's size instead of its design row's size.
            placeControl(made, r.left(), r.top(), kPhotoBox.width(), kPhotoBox.height());
            break;
        }
        // The column re-alignment tells the age box and the nationality pair
        // by these marks.
        if (row.tag != 0)
            made->setProperty("tag", row.tag);
        // Keyed by object name: the name the take calls below, sheetGeometry and placeSheet look
        // widgets up by.
        sheetWidgets.insert(made->objectName(), made);
    }
    // Looks a widget up by name and casts it to the member's type with static_cast, so each design
    // row's kind must match the member it fills.
    auto take = [this](auto *&member, const char *name) {
        member = static_cast<std::remove_reference_t<decltype(member)>>(
            sheetWidgets.value(QLatin1String(name)));
    };
    take(sheet, "sheet");
    take(photo, "photo");
    take(civilityGroup, "civilityGroup");
    take(mrsButton, "mrsButton");
    take(missButton, "missButton");
    take(mrButton, "mrButton");
    take(civilPanel, "civilPanel");
    take(firstNameLabel, "firstNameLabel");
    take(firstNameEdit, "firstNameEdit");
    take(nameLabel, "nameLabel");
    take(nameEdit, "nameEdit");
    take(ageLabel, "ageLabel");
    take(ageEdit, "ageEdit");
    take(nationalityLabel, "nationalityLabel");
    take(nationalityEdit, "nationalityEdit");
    take(maritalLabel, "maritalLabel");
    take(maritalEdit, "maritalEdit");
    take(contactPanel, "contactPanel");
    take(addressLabel, "addressLabel");
    take(addressEdit, "addressEdit");
    take(address2Edit, "address2Edit");
    take(phoneLabel, "phoneLabel");
    take(phoneEdit, "phoneEdit");
    take(mobileLabel, "mobileLabel");
    take(mobileEdit, "mobileEdit");
    take(emailLabel, "emailLabel");
    take(emailEdit, "emailEdit");
    take(webLabel, "webLabel");
    take(webEdit, "webEdit");
    take(mobilityPanel, "mobilityPanel");
    take(vehicleGroup, "vehicleGroup");
    take(vehicleLabel, "vehicleLabel");
    take(vehicleChoice, "vehicleChoice");
    take(vehicleYesButton, "vehicleYesButton");
    take(vehicleNoButton, "vehicleNoButton");
    take(licenceGroup, "licenceGroup");
    take(licenceLabel, "licenceLabel");
    take(licenceChoice, "licenceChoice");
    take(zonePanel, "zonePanel");
    // The licence boxes are named licenceABox to licenceEBox, in the order of licenceBoxes.
    const char *letters = "ABCDE";
    for (int i = 0; i < 5; ++i)
        licenceBoxes[i] = static_cast<QCheckBox *>(
            sheetWidgets.value(QStringLiteral("licence%1Box").arg(QLatin1Char(letters[i]))));
    for (int z = 0; z < 4; ++z) {
        zoneTitles[z] =
            static_cast<QLabel *>(sheetWidgets.value(QStringLiteral("zone%1Title").arg(z + 1)));
        zones[z] = static_cast<RichEdit *>(sheetWidgets.value(QStringLiteral("zone%1").arg(z + 1)));
    }
    // zoneBlocks[0] to zoneBlocks[2] hold the design's zoneBlock2 to zoneBlock4.
    for (int i = 0; i < 3; ++i)
        zoneBlocks[i] =
            static_cast<QFrame *>(sheetWidgets.value(QStringLiteral("zoneBlock%1").arg(i + 2)));
}

MiniCvSheetGeometry MiniCvEditorWindow::sheetGeometry() const
{
    MiniCvSheetGeometry geometry;
    // Each place the geometry lists must name a widget in sheetWidgets. It takes that widget's
    // design rectangle, its shown flag and the text of a label, button or line edit.
    for (MiniCvSheetGeometry::Place &place : geometry.places) {
        const QWidget *widget = sheetWidgets.value(place.name);
        place.rect = designGeometry(widget);
        // isHidden reads the widget's own flag, so a control inside a window not yet shown still
        // counts as shown.
        place.shown = !widget->isHidden();
        if (auto *label = qobject_cast<const QLabel *>(widget))
            place.text = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            place.text = button->text();
        else if (auto *edit = qobject_cast<const QLineEdit *>(widget))
            place.text = edit->text();
    }
    return geometry;
}

void MiniCvEditorWindow::placeSheet(const MiniCvSheetGeometry &geometry)
{
    for (const MiniCvSheetGeometry::Place &place : geometry.places) {
        // The sheet itself stands where the window or its scroller puts it.
        if (place.parent < 0)
            continue;
        QWidget *widget = sheetWidgets.value(place.name);
        // Only what differs from the widget is written back, so an unchanged layout moves and
        // shows nothing.
        if (designGeometry(widget) != place.rect)
            placeControl(widget, place.rect.left(), place.rect.top(), place.rect.width(),
                         place.rect.height());
        // setVisible is called only when the hidden flag disagrees with the wanted state.
        if (widget->isHidden() == place.shown)
            widget->setVisible(place.shown);
    }
}

MiniCvSheet MiniCvEditorWindow::laidOutSheet() const
{
    // Builds the print layout from the widgets as placed, the font flags and the screen's vertical
    // DPI; nothing on screen is moved.
    SheetLayoutInputs inputs;
    inputs.placed = sheetGeometry();
    inputs.labelFontShown = labelFontShown;
    inputs.fieldFontShown = fieldFontShown;
    inputs.screenPpi = logicalDpiY();
    return ::layOutSheet(document, inputs, context.run.program.currentLanguage);
}

SheetColumnMemory MiniCvEditorWindow::columnMemory() const
{
    // The column positions live in the model; this and keepColumnMemory copy them to and from the
    // form the sheet geometry works on.
    SheetColumnMemory columns;
    columns.defaultEditLeft = model.defaultEditLeft;
    columns.nationalityEditLeft = model.nationalityEditLeft;
    columns.nationalityLabelLeft = model.nationalityLabelLeft;
    columns.stateColumn = model.stateColumn;
    columns.pairLabelLeft = model.savedNationalityLabelLeft;
    columns.pairEditLeft = model.savedNationalityEditLeft;
    return columns;
}

void MiniCvEditorWindow::keepColumnMemory(const SheetColumnMemory &columns)
{
    model.defaultEditLeft = columns.defaultEditLeft;
    model.nationalityEditLeft = columns.nationalityEditLeft;
    model.nationalityLabelLeft = columns.nationalityLabelLeft;
    model.stateColumn = columns.stateColumn;
    // The pair's lefts are kept as qint16 in the model.
    model.savedNationalityLabelLeft = qint16(columns.pairLabelLeft);
    model.savedNationalityEditLeft = qint16(columns.pairEditLeft);
}

std::array<int, kMiniCvElements> MiniCvEditorWindow::elementStates() const
{
    // One state per element: 0 off, 1 on, 2 the third state used by the contact option and the web
    // site.
    std::array<int, kMiniCvElements> states{};
    for (int i = 0; i < kMiniCvElements; ++i)
        states[size_t(i)] = document.elementState(i);
    return states;
}

void MiniCvEditorWindow::buildSideGroups()
{
    elementPanel = new MiniCvElementPanel(this);
    connect(elementPanel, &MiniCvElementPanel::elementChanged, this,
            [this](int element) { elementChanged(element); });
    printPanel = new MiniCvPrintOptionsPanel(this);
    connect(printPanel, &MiniCvPrintOptionsPanel::okClicked, this, [this] { confirmOk(); });
    connect(printPanel, &MiniCvPrintOptionsPanel::endClicked, this, [this] { finish(); });
    connect(printPanel, &MiniCvPrintOptionsPanel::testsClicked, this, [this] { openTestsMenu(); });
    // The HTML menu opens at the point the print panel gives for its button.
    connect(printPanel, &MiniCvPrintOptionsPanel::htmlClicked, this,
            [this] { htmlMenu->popup(printPanel->htmlMenuPoint()); });
}

void MiniCvEditorWindow::buildMenus()
{
    auto newMenu = [this](const char *name, QMenu *parent = nullptr,
                          const QString &title = QString()) {
        // Without a parent the menu is a top-level popup owned by the window; with one it becomes
        // a titled submenu.
        auto *menu = parent ? parent->addMenu(title) : new QMenu(this);
        menu->setObjectName(QLatin1String(name));
        return menu;
    };
    auto add = [this](QMenu *menu, const char *name, const QString &text,
                      std::function<void()> handler) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        // An empty handler leaves the item unconnected, for items whose work is connected by other
        // code.
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };

    contextMenu = newMenu("contextMenu");
    loadPhotoAction = add(contextMenu, "loadPhotoAction", QStringLiteral("charger photo"),
                          [this] { choosePhoto(); });
    fontMenu = newMenu("fontMenu", contextMenu, QStringLiteral("police caractères"));
    charsetMenu = newMenu("charsetMenu", fontMenu, QStringLiteral("charset"));
    charsetNormalAction = add(charsetMenu, "charsetNormalAction", QStringLiteral("normal"),
                              [this] { setCharset(0); });
    charsetWesternAction = add(charsetMenu, "charsetWesternAction",
                               QStringLiteral("ouest européen"), [this] { setCharset(255); });
    charsetCyrillicAction = add(charsetMenu, "charsetCyrillicAction", QStringLiteral("cyrillique"),
                                [this] { setCharset(204); });
    charsetEasternAction = add(charsetMenu, "charsetEasternAction", QStringLiteral("est-européen"),
                               [this] { setCharset(238); });
    charsetBalticAction = add(charsetMenu, "charsetBalticAction", QStringLiteral("baltique"),
                              [this] { setCharset(186); });
    labelFontAction = add(fontMenu, "labelFontAction", QStringLiteral("attributs"),
                          [this] { chooseLabelFont(); });
    defaultFontAction = add(fontMenu, "defaultFontAction", QStringLiteral("défaut"),
                            [this] { restoreDefaultFont(); });
    selectionStyleAction =
        add(contextMenu, "selectionStyleAction", QStringLiteral("style de la sélection"),
            [this] { chooseSelectionStyle(); });
    frameTitlesAction = add(contextMenu, "frameTitlesAction", QStringLiteral("titres des cadres"),
                            [this] { changeFrameTitle(); });
    fieldStyleAction = add(contextMenu, "fieldStyleAction", QStringLiteral("style"),
                           [this] { chooseFieldStyle(); });
    alignmentMenu = newMenu("alignmentMenu", contextMenu, QStringLiteral("alignement"));
    // The column shifts are the element layout's.
    alignStateAction = add(alignmentMenu, "alignStateAction", QStringLiteral("cadre 1"),
                           [this] { askColumnShift(true, false); });
    alignContactAction = add(alignmentMenu, "alignContactAction", QStringLiteral("cadre 2"),
                             [this] { askColumnShift(false, true); });
    alignBothAction = add(alignmentMenu, "alignBothAction", QStringLiteral("cadre 1 +  2"),
                          [this] { askColumnShift(true, true); });
    saveCvAction =
        add(contextMenu, "saveCvAction", QStringLiteral("sauvegarder CV"), [this] { saveCv(); });
    loadCvMenu = newMenu("loadCvMenu", contextMenu, QStringLiteral("charger CV"));
    // Reading a mini-CV file is the file's own command.
    loadSimpleAction = add(loadCvMenu, "loadSimpleAction", QStringLiteral("simple"), {});
    loadTwoAction = add(loadCvMenu, "loadTwoAction", QStringLiteral("bi-version"), {});
    loadThreeAction = add(loadCvMenu, "loadThreeAction", QStringLiteral("tri-version"), {});
    workingFolderAction =
        add(loadCvMenu, "workingFolderAction", QStringLiteral("répertoire de travail"),
            [this] { chooseWorkingDirectory(context.run.startDirectories); });
    printerAction = add(contextMenu, "printerAction", QStringLiteral("imprimante"),
                        [this] { choosePrinter(); });
    // The mini-CV page's printing joins these two and "impression".
    printBlackAndWhiteAction = add(contextMenu, "printBlackAndWhiteAction",
                                   QStringLiteral("impression noir et blanc"), {});
    printColourAction =
        add(contextMenu, "printColourAction", QStringLiteral("impression couleur"), {});
    backgroundColourAction =
        add(contextMenu, "backgroundColourAction", QStringLiteral("couleur de fond"),
            [this] { chooseBackgroundColour(); });
    optionsMenu = newMenu("optionsMenu", contextMenu, QStringLiteral("options"));
    signatureAction = add(optionsMenu, "signatureAction", QStringLiteral("signature"),
                          [this] { toggleSignature(); });
    framesAction =
        add(optionsMenu, "framesAction", QStringLiteral("cadres"), [this] { toggleFrames(); });
    // No handler: onCreated disables this item.
    marginsAction = add(optionsMenu, "marginsAction", QStringLiteral("marges"), {});
    browserAction = add(optionsMenu, "browserAction", QStringLiteral("Browser"),
                        [this] { askBrowserFamily(*this); });
    verboseAction = add(optionsMenu, "verboseAction", QStringLiteral("mode verbeux"),
                        [this] { toggleVerboseMode(); });
    languageMenu = newMenu("languageMenu", contextMenu, QStringLiteral("language"));
    // One item per program language, captioned from the French catalogue; each lambda keeps its
    // own copy of the language code.
    for (const ProgramLanguage &language : programLanguages())
        languageActions << add(
            languageMenu, qPrintable(languageActionName("", language)),
            lookupMessage(QStringLiteral("fr"), language.editorMenuName),
            [this, code = QString::fromLatin1(language.code)] { switchLanguage(code); });
    fileAssociationAction =
        add(contextMenu, "fileAssociationAction", QStringLiteral("association des fichiers"),
            [this] { associateFiles(); });
    quitAllAction =
        add(contextMenu, "quitAllAction", QStringLiteral("tout quitter"), [this] { quitAll(); });

    htmlMenu = newMenu("htmlMenu");
    browseAction = add(htmlMenu, "browseAction", QStringLiteral("explorateur"),
                       [this] { previewHtml(*this); });
    exportAction =
        add(htmlMenu, "exportAction", QStringLiteral("exporter"), [this] { exportHtml(*this); });
    exportPathAction = add(htmlMenu, "exportPathAction", QStringLiteral("chemin d'exportation"),
                           [this] { chooseExportFolder(*this); });
    magnificationAction =
        add(htmlMenu, "magnificationAction", QStringLiteral("facteur d'agrandissement"),
            [this] { askHtmlFactor(*this); });

    // Opened by openTestsMenu; its two items are connected by other code.
    testsMenu = newMenu("testsMenu");
    printAction = add(testsMenu, "printAction", QStringLiteral("impression"), {});
    synchroniseAction = add(testsMenu, "synchroniseAction", QStringLiteral("synchronisation"), {});
}

void MiniCvEditorWindow::connectChangeTracking()
{
    // Whatever the form shows is the document's: every control writes
    // through as it changes.
    const auto edits = fileOrderEdits();
    // Field i of the document is fileOrderEdits()[i]; while showing is set, setText from
    // showDocument does not write back.
    for (int i = 0; i < kMiniCvFields; ++i)
        connect(edits[i], &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (!showing)
                document.setField(i, text);
        });
    for (QRadioButton *button : {mrsButton, missButton, mrButton})
        connect(button, &QRadioButton::toggled, this, [this] {
            if (!showing)
                document.setCivility(checkedIndex({mrsButton, missButton, mrButton}));
        });
    for (QRadioButton *button : {vehicleYesButton, vehicleNoButton})
        connect(button, &QRadioButton::toggled, this, [this] {
            if (!showing)
                document.setVehicle(checkedIndex({vehicleYesButton, vehicleNoButton}));
        });
    for (int k = 0; k < 5; ++k)
        connect(licenceBoxes[k], &QCheckBox::toggled, this, [this, k](bool held) {
            if (!showing)
                document.setLicenceClass(k, held);
        });
}

std::array<QLineEdit *, kMiniCvFields> MiniCvEditorWindow::fileOrderEdits() const
{
    // The document's field order, which puts nationality fourth; fieldEdit uses another numbering,
    // with nationality as 17.
    return {firstNameEdit, nameEdit,  ageEdit,     nationalityEdit, maritalEdit, phoneEdit,
            mobileEdit,    emailEdit, addressEdit, address2Edit,    webEdit};
}

void MiniCvEditorWindow::bindZones()
{
    for (int z = 0; z < kMiniCvZones; ++z) {
        RichEdit *zone = zones[z];
        // A zone already on the document's text is skipped, so calling again never connects its
        // size signal twice.
        if (zone->document() == document.zone(z))
            continue;
        zone->setDocument(document.zone(z));
        // A change in the text's laid-out size reports the zone by its 1-based number.
        connect(document.zone(z)->documentLayout(),
                &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this, z] { zoneTextChanged(z + 1); });
    }
}

void MiniCvEditorWindow::showDocument()
{
    // While showing is set, the controls' change handlers write nothing back into the document.
    showing = true;
    // The document's -1 leaves every button of the group unchecked.
    checkOnly({mrsButton, missButton, mrButton}, document.civility());
    checkOnly({vehicleYesButton, vehicleNoButton}, document.vehicle());
    for (int k = 0; k < 5; ++k)
        licenceBoxes[k]->setChecked(document.licenceClass(k));
    const auto edits = fileOrderEdits();
    for (int i = 0; i < kMiniCvFields; ++i)
        if (edits[i]->text() != document.field(i))
            edits[i]->setText(document.field(i));
    printPanel->showPercents(document.widthPercent(), document.heightPercent());
    // The per cents are the print's: the window keeps room for all it holds.
    setFixedWidth(kDesignSize.width());
    showColour();
    showZoneTitles();
    for (RichEdit *zone : zones)
        // A zone shows its first lines, whatever its height.
        zone->moveCursor(QTextCursor::Start);
    // The element boxes below are guarded by elementGuard rather than by showing.
    showing = false;

    {
        // Saved and put back, so a call made while elementChanged already holds the guard leaves
        // it on.
        const bool guard = elementGuard;
        elementGuard = true;
        for (int i = 0; i < kMiniCvElements; ++i)
            elementPanel->setState(i, elementBoxState(i));
        elementGuard = guard;
    }
    photo->setVisible(document.isOn(ElementPhoto));
    showPhoto();
    // The fonts measure the labels the elements show; then once more with
    // them in place: a wider label font moves the boxes beside it, and the
    // zones take their texts' height.
    layOutSheet();
    // The label font is applied after the first layout, so the fonts measure the labels the
    // elements actually show.
    applyLabelFont(document.labelFont());
    applyFieldFont();
    // Only zones whose element is on are re-measured.
    for (int z = 0; z < kMiniCvZones; ++z)
        if (document.isOn(ElementZone1 + z))
            zoneTextChanged(z + 1);
    layOutSheet();
    refreshSaveState();
}

Qt::CheckState MiniCvEditorWindow::elementBoxState(int element) const
{
    // The contact option has three states; a web site forced off by the two
    // phones stays chosen.
    switch (document.elementState(element)) {
    // 1 is checked. 2 is the third state for the contact option, checked for the web site and
    // unchecked for anything else. Any other value is unchecked.
    case 1:
        return Qt::Checked;
    case 2:
        return element == ElementContactOption ? Qt::PartiallyChecked
               : element == ElementWebSite     ? Qt::Checked
                                               : Qt::Unchecked;
    default:
        return Qt::Unchecked;
    }
}

void MiniCvEditorWindow::showZoneTitles()
{
    for (int z = 0; z < kMiniCvZones; ++z) {
        const QString title = document.zoneTitle(z);
        zoneTitles[z]->setText(title);
        // The zone's hint names it on the page and in messages.
        zones[z]->setToolTip(title);
        // A zone's element box is named after the zone as titled, so that
        // switching it hides the zone the user means.
        if (!title.isEmpty())
            elementPanel->showCaption(ElementZone1 + z, title);
    }
    // Runs after the titles are set, because the zones' accessible names are read from the title
    // labels.
    nameFields();
}

void MiniCvEditorWindow::nameFields()
{
    const QString &language = context.run.program.currentLanguage;
    // A label's words without the colon some end with.
    auto caption = [](const QLabel *label) {
        QString text = label->text().trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        return text.trimmed();
    };
    const std::pair<QLabel *, QLineEdit *> rows[] = {
        {firstNameLabel, firstNameEdit},
        {nameLabel, nameEdit},
        {ageLabel, ageEdit},
        {nationalityLabel, nationalityEdit},
        {maritalLabel, maritalEdit},
        {addressLabel, addressEdit},
        {phoneLabel, phoneEdit},
        {mobileLabel, mobileEdit},
        {emailLabel, emailEdit},
        {webLabel, webEdit},
    };
    for (const auto &[label, edit] : rows) {
        // The buddy sends the label's mnemonic focus to its field.
        label->setBuddy(edit);
        edit->setAccessibleName(caption(label));
    }
    const QString addressLine = programCaption(ProgramCaption::MiniCvAddressLine, language);
    // The caption's %1 takes the line number, so the second address field gets the caption filled
    // with 2.
    address2Edit->setAccessibleName(addressLine.arg(2));
    // The web site's caption is the design's in every language; its box is
    // named in the window's. Without its label the box is a third address
    // line.
    webEdit->setAccessibleName(webLabel->isHidden() && !webEdit->isHidden()
                                   ? addressLine.arg(3)
                                   : lookupMessage(language, 18));
    for (int z = 0; z < kMiniCvZones; ++z) {
        zoneTitles[z]->setBuddy(zones[z]);
        const QString title = caption(zoneTitles[z]);
        // A zone without a title is named by its element caption from the model.
        zones[z]->setAccessibleName(title.isEmpty() ? model.elementCaption.value(ElementZone1 + z)
                                                    : title);
    }
}

void MiniCvEditorWindow::showColour()
{
    setWindowColour(document.backgroundColour());
}

void MiniCvEditorWindow::setWindowColour(Colour colour)
{
    paint(this, colour);
}

// ---- The controls of an element

QList<QWidget *> MiniCvEditorWindow::elementWidgets(int element) const
{
    // The widgets whose visibility follows an element; an element not listed, such as the contact
    // option, returns none.
    switch (element) {
    case ElementPhoto:
        return {photo};
    case ElementCivility:
        return {civilityGroup};
    case ElementAge:
        return {ageEdit, ageLabel};
    case ElementMaritalStatus:
        return {maritalEdit, maritalLabel};
    case ElementPhone:
        return {phoneEdit, phoneLabel};
    case ElementMobile:
        return {mobileEdit, mobileLabel};
    case ElementEmail:
        return {emailEdit, emailLabel};
    case ElementWebSite:
        return {webEdit, webLabel};
    case ElementVehicle:
        return {vehicleGroup};
    case ElementLicence:
        return {licenceGroup};
    case ElementZone1:
        return {zones[0], zoneTitles[0]};
    case ElementZone2:
        return {zones[1], zoneTitles[1]};
    case ElementZone3:
        return {zones[2], zoneTitles[2]};
    case ElementZone4:
        return {zones[3], zoneTitles[3]};
    case ElementNationality:
        return {nationalityEdit, nationalityLabel};
    default:
        return {};
    }
}

QLineEdit *MiniCvEditorWindow::fieldEdit(int number) const
{
    // Numbers 1 to 10 and 17 only; any other gives null.
    switch (number) {
    case 1:
        return firstNameEdit;
    case 2:
        return nameEdit;
    case 3:
        return ageEdit;
    case 4:
        return maritalEdit;
    case 5:
        return phoneEdit;
    case 6:
        return mobileEdit;
    case 7:
        return emailEdit;
    case 8:
        return addressEdit;
    case 9:
        return address2Edit;
    case 10:
        return webEdit;
    case 17:
        return nationalityEdit;
    default:
        return nullptr;
    }
}

// ---- Window events

void MiniCvEditorWindow::onCreated()
{
    ProgramState &state = context.run.program;
    // An empty language is taken as French before any caption is looked up.
    if (state.currentLanguage.isEmpty())
        state.currentLanguage = QStringLiteral("fr");

    // smallFont is the font restoreDefaultFont puts back; selectionFont presets the selection
    // style dialog.
    model.smallFont = {QStringLiteral("arial"), 8, 0, 0x000000};
    model.selectionFont = {QStringLiteral("arial"), 9, 0, 0xFF0000};
    model.elementCaption = optionalElementCaptions(state.currentLanguage);
    model.elementControls.clear();
    for (const MiniCvElementInfo &element : miniCvElements())
        model.elementControls << QString::fromLatin1(element.controls);

    paint(elementPanel, kSideColour);
    paint(printPanel, kSideColour);
    for (QWidget *panel :
         {static_cast<QWidget *>(civilityGroup), static_cast<QWidget *>(civilPanel),
          static_cast<QWidget *>(contactPanel), static_cast<QWidget *>(mobilityPanel),
          static_cast<QWidget *>(zonePanel), static_cast<QWidget *>(zoneBlocks[2]),
          static_cast<QWidget *>(zoneBlocks[1]), static_cast<QWidget *>(zoneBlocks[0])})
        paint(panel, kFrameColour);

    {
        // The blocker silences only this window's own signals; elementGuard is what keeps
        // elementChanged from running as the panel's boxes are set.
        const QSignalBlocker guard(this);
        elementGuard = true;
        for (int i = 0; i < kMiniCvElements; ++i) {
            elementPanel->setState(i, elementBoxState(i));
            // Each element's widgets are shown or hidden as the document has it on.
            for (QWidget *widget : elementWidgets(i))
                widget->setVisible(document.isOn(i));
        }
        elementGuard = false;
    }
    // The web site starts hidden whatever the document says, and its box and the contact option's
    // box start disabled.
    webLabel->hide();
    webEdit->hide();
    elementPanel->setElementEnabled(ElementWebSite, false);
    elementPanel->setElementEnabled(ElementContactOption, false);

    printPanel->resetLists(message(Msg::MaxCopiesPerPage));
    marginsAction->setEnabled(false);

    model.printSignature = true;
    model.hideFrames = true;
    // The pair's design positions are kept, so that the column logic can put the nationality row
    // back.
    model.savedNationalityLabelLeft = qint16(designGeometry(nationalityLabel).left());
    model.savedNationalityEditLeft = qint16(designGeometry(nationalityEdit).left());
    loadCvMenu->menuAction()->setEnabled(true);
    defaultFontAction->setEnabled(false);

    model.baseRow = {50, 72, 91, 0};
    model.contactTop = {50, 72, 91, 0};
    recordRowGrid();

    // The web site box stays disabled while both the phone and the mobile are checked.
    elementPanel->setElementEnabled(ElementWebSite, !(elementPanel->isChecked(ElementPhone) &&
                                                      elementPanel->isChecked(ElementMobile)));

    setFrameHints();
    showing = true;
    showZoneTitles();
    showing = false;
}

void MiniCvEditorWindow::onShown()
{
    // Edits directly inside the civil panel get a height of 21, those in the contact panel 19; the
    // rows below get fixed tops.
    for (QLineEdit *edit : civilPanel->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        edit->resize(edit->width(), 21);
    for (QLineEdit *edit : contactPanel->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        edit->resize(edit->width(), 19);
    moveControlTo(nationalityLabel, designGeometry(nationalityLabel).left(), 55);
    moveControlTo(firstNameEdit, designGeometry(firstNameEdit).left(), 6);
    moveControlTo(nameEdit, designGeometry(nameEdit).left(), 28);
    moveControlTo(firstNameLabel, designGeometry(firstNameLabel).left(), 5);
    moveControlTo(nameLabel, designGeometry(nameLabel).left(), 27);
    updatePrintCommands();
}

void MiniCvEditorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows from the window system, such as a restore from minimised, skip onShown, so the sizes
    // and tops are reset only when the program shows the window.
    if (!event->spontaneous())
        onShown();
}

void MiniCvEditorWindow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Releases not taken by a child reach the window and open the context menu where the pointer
    // is.
    onBackgroundClicked(event->globalPosition().toPoint());
}

void MiniCvEditorWindow::onBackgroundClicked(const QPoint &where)
{
    // Where the user clicked, as any context menu opens.
    contextMenu->popup(where);
}

bool MiniCvEditorWindow::onClosing()
{
    const bool quit = quitting || context.run.program.quitRequested;
    // When quitting, the question about unsaved changes has already been asked, or the program is
    // ending.
    if (!quit && !confirmLeaving())
        return false;
    // The editor stays the session's; only its window closes.
    if (!quit && context.mainWindowHooks.show)
        context.mainWindowHooks.show(false);
    return true;
}

void MiniCvEditorWindow::closeEvent(QCloseEvent *event)
{
    if (!onClosing()) {
        event->ignore();
        return;
    }
    event->accept();
    // A modal run waiting on this window returns once the close is accepted.
    if (loop)
        loop->quit();
}

void MiniCvEditorWindow::showModal()
{
    show();
    QEventLoop eventLoop;
    loop = &eventLoop;
    // "fin" hides the editor for the main window; the run ends only when no
    // window of the program is left to come back to.
    qApp->installEventFilter(this);
    // When show did not make the window visible, no loop is run and the call returns at once.
    if (isVisible())
        eventLoop.exec();
    qApp->removeEventFilter(this);
    // The loop lived on this frame's stack, so the pointer is cleared before the frame goes.
    loop = nullptr;
}

bool MiniCvEditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (loop && event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow())
        QTimer::singleShot(0, this, [this] { endRunWhenNothingShown(); });
    return QWidget::eventFilter(watched, event);
}

void MiniCvEditorWindow::endRunWhenNothingShown()
{
    if (!loop)
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool shown = std::any_of(windows.begin(), windows.end(), [](QWidget *window) {
        // Open popup menus are top-level widgets but are no window to come back to, so they are
        // ignored.
        return window->isVisible() && !qobject_cast<QMenu *>(window);
    });
    if (!shown)
        loop->quit();
}

// ---- Opening

void MiniCvEditorWindow::open()
{
    // An earlier quit request must not make this editor's first close skip its question.
    context.run.program.quitRequested = false;
    // A CV never read nor saved, and untouched, is a new one in the
    // program's language; any other stays as it is, titles and colour
    // included.
    if (!model.fileLoaded && model.lastFile.isEmpty() && !document.isModified())
        document.clear(context.run.program.currentLanguage);
    showColour();
    setupElementList(ElementSource::States);
    applyLanguageToMiniCvEditor(*this, context.run.program.currentLanguage);
    showZoneTitles();
    setFieldWidths();
    // Printing waits for a chosen printer when there is more than one.
    if (!context.run.program.printerChosen && printerService().installedPrinters().size() != 1)
        restrictPrinting();
    setFrameHints();
    model.editorReady = true;
    layOutSheet();
    fillSheetOnOpening();
    AppWindows &windows = context.windows;
    // The card preview is hidden; the main window is hidden through its hook only when this editor
    // was not already on screen.
    if (windows.preview && windows.preview->isVisible())
        windows.preview->hide();
    if (!isVisible()) {
        show();
        if (context.mainWindowHooks.hide)
            context.mainWindowHooks.hide();
    }
    model.autoHeight = true;
}

// Unlike open, it leaves the captions, the printing items and the other windows as they are.
void MiniCvEditorWindow::prepareForStart()
{
    showColour();
    setupElementList(ElementSource::States);
    setFieldWidths();
    model.editorReady = true;
    layOutSheet();
    fillSheetOnOpening();
    // Opened alone at start, it grows its zones with their texts as an
    // editor opened from the main window does.
    model.autoHeight = true;
}

// ---- Elements

void MiniCvEditorWindow::elementChanged(int element)
{
    // Code that sets a box from inside a handler must not run the handler
    // again halfway through.
    if (elementGuard)
        return;
    elementGuard = true;
    const Qt::CheckState state = elementPanel->state(element);
    // Checked is stored as 1, partially checked as 2 and unchecked as 0, the values
    // elementBoxState reads back.
    document.setElementState(element, state == Qt::Checked            ? 1
                                      : state == Qt::PartiallyChecked ? 2
                                                                      : 0);
    applyElementRules(element);
    layOutSheet();
    // The guard is released before checkElements, which is given the element's 1-based number.
    elementGuard = false;
    checkElements(element + 1);
}

void MiniCvEditorWindow::setupElementList(ElementSource source)
{
    // CaptionsOnly refreshes the captions and leaves every box's state as it is.
    elementPanel->fitCaptions(model.elementCaption);
    for (int i = 0; i < kMiniCvElements; ++i) {
        const QString title = i >= ElementZone1 && i <= ElementZone4
                                  ? document.zoneTitle(i - ElementZone1)
                                  : QString();
        elementPanel->showCaption(i, title.isEmpty() ? model.elementCaption.value(i) : title);
        if (source == ElementSource::CaptionsOnly)
            continue;
        // The boxes' handlers run from here as from a click.
        elementPanel->setState(i, elementBoxState(i));
    }
}

void MiniCvEditorWindow::fitNationalityPair()
{
    // The row as the element layout places it, for the caption of now:
    // beside the age or in its place.
    MiniCvSheetGeometry geometry = sheetGeometry();
    // The civil rows are laid out for the current element states, the nationality label's font and
    // the remembered columns, then placed.
    geometry.layOutCivil(elementStates(), nationalityLabel->font(), columnMemory());
    placeSheet(geometry);
}

int MiniCvEditorWindow::countChangedElements() const
{
    return document.countChangedElements();
}

// ---- Fonts

void MiniCvEditorWindow::applyLabelFont(const FrameFont &font)
{
    const QFont qfont = toQFont(font);
    labelFontShown = true;
    for (QFrame *panel : {civilPanel, contactPanel}) {
        panel->setFont(qfont);
        // The hidden labels too: one shown again prints in the label font
        // and colour, and the screen shows what prints.
        for (QLabel *label : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            // Tagged labels, the age and nationality pair, are skipped; their font is handled by
            // the geometry's label font step.
            if (label->property("tag").toInt() != 0)
                continue;
            label->setFont(qfont);
            setTextColour(label, font.color);
        }
    }
    MiniCvSheetGeometry geometry = sheetGeometry();
    SheetColumnMemory columns = columnMemory();
    // Applying the font may move the columns; what the geometry changed is stored back in the
    // model before the widgets are placed.
    geometry.applyLabelFont(qfont, columns);
    keepColumnMemory(columns);
    placeSheet(geometry);
    for (QLabel *title : zoneTitles) {
        title->setFont(qfont);
        setTextColour(title, font.color);
    }
    showFontName(font);
}

void MiniCvEditorWindow::showFontName(const FrameFont &font)
{
    // For example, the caption followed by " arial; 8".
    elementPanel->showFontName(
        programCaption(ProgramCaption::MiniCvFontLabel, context.run.program.currentLanguage) +
        QLatin1Char(' ') + font.name + QStringLiteral("; ") + QString::number(font.size));
}

void MiniCvEditorWindow::applyFieldFont()
{
    const QFont qfont = toQFont(document.fieldFont());
    fieldFontShown = true;
    // Only line edits directly inside the two panels take the field font and colour.
    for (QFrame *panel : {civilPanel, contactPanel})
        for (QLineEdit *edit : panel->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
            edit->setFont(qfont);
            setTextColour(edit, document.fieldFont().color);
        }
}

void MiniCvEditorWindow::setCharset(int charset)
{
    // Qt picks the script from the text itself; the number is kept for the
    // HTML page.
    model.charset = charset;
}

void MiniCvEditorWindow::chooseLabelFont()
{
    // Effects is added to the user's font list options so the dialog offers underline, strike-out
    // and colour.
    const auto chosen = askFrameFont(document.labelFont(), context.appearanceState.fontListOptions |
                                                               FontListOption::Effects);
    if (!chosen)
        return;
    document.setLabelFont(*chosen);
    // A chosen label font makes the default font item available again.
    defaultFontAction->setEnabled(true);
    applyLabelFont(document.labelFont());
}

void MiniCvEditorWindow::chooseFieldStyle()
{
    const auto chosen = askFrameFont(document.fieldFont(), context.appearanceState.fontListOptions |
                                                               FontListOption::Effects);
    if (!chosen)
        return;
    document.setFieldFont(*chosen);
    applyFieldFont();
}

void MiniCvEditorWindow::restoreDefaultFont()
{
    const QFont small = toQFont(model.smallFont);
    MiniCvSheetGeometry geometry = sheetGeometry();
    geometry.restoreDefaultColumns(columnMemory());
    placeSheet(geometry);
    // In the civil panel only tagged labels get the small font; every label of the contact panel,
    // the civility group, the mobility panel and the zone titles does too.
    for (QWidget *child : civilPanel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (auto *label = qobject_cast<QLabel *>(child);
            label && child->property("tag").toInt() > 0)
            label->setFont(small);
    for (QLabel *label : contactPanel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        label->setFont(small);
    for (QFrame *panel : {civilityGroup, mobilityPanel})
        for (QLabel *label : panel->findChildren<QLabel *>())
            label->setFont(small);
    for (QLabel *title : zoneTitles)
        title->setFont(small);
    defaultFontAction->setEnabled(false);
    // What the sheet shows is what the file keeps.
    document.setLabelFont(model.smallFont);
}

void MiniCvEditorWindow::chooseSelectionStyle()
{
    QList<RichEdit *> selected;
    // Each zone with a selection overwrites selectionFont, so the dialog starts from the last
    // zone's selection.
    for (RichEdit *zone : zones)
        if (zone->textCursor().hasSelection()) {
            selected << zone;
            const TextAttributes attributes = zone->selectionAttributes();
            model.selectionFont.name = attributes.fontName;
            model.selectionFont.size = qint16(roundEven(attributes.pointSize));
            unsigned style = 0;
            if (attributes.bold)
                style |= unsigned(FontStyle::Bold);
            if (attributes.italic)
                style |= unsigned(FontStyle::Italic);
            if (attributes.underline)
                style |= unsigned(FontStyle::Underline);
            if (attributes.strikeOut)
                style |= unsigned(FontStyle::StrikeOut);
            model.selectionFont.style = style;
            model.selectionFont.color = fromQColor(attributes.color);
        }
    if (const auto chosen =
            askFrameFont(model.selectionFont, FontListOption::TrueType | FontListOption::Effects)) {
        model.selectionFont = *chosen;
        TextAttributes attributes;
        attributes.fontName = model.selectionFont.name;
        attributes.pointSize = model.selectionFont.size;
        attributes.bold = model.selectionFont.has(FontStyle::Bold);
        attributes.italic = model.selectionFont.has(FontStyle::Italic);
        attributes.underline = model.selectionFont.has(FontStyle::Underline);
        attributes.strikeOut = model.selectionFont.has(FontStyle::StrikeOut);
        attributes.color = toQColor(model.selectionFont.color);
        for (RichEdit *zone : selected)
            zone->setSelectionAttributes(attributes);
    }
    // Selections are cleared even when the dialog is cancelled.
    for (RichEdit *zone : zones)
        zone->clearSelection();
}

// ---- Photo

void MiniCvEditorWindow::choosePhoto()
{
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("bmp");
    request.filter = QStringLiteral("fichiers bmp|*.bmp|images|*.bmp;*.png;*.jpg;*.jpeg");
    QString folder = readSetting(WorkingDirectory::Images);
    // When the image folder is still the default working folder, the parameters folder is offered
    // instead.
    if (folder == defaultWorkingFolder())
        folder = readSetting(WorkingDirectory::Parameters);
    request.directory = folder;
    for (;;) {
        const std::optional<QString> chosen = dialogs().openPicture(request);
        if (!chosen || chosen->isEmpty())
            return;
        // A name that is not an existing file opens the dialog again.
        if (!QFileInfo(*chosen).isFile())
            continue;
        const QString suffix = QFileInfo(*chosen).suffix().toLower();
        const QStringList readable = {QStringLiteral("bmp"), QStringLiteral("png"),
                                      QStringLiteral("jpg"), QStringLiteral("jpeg")};
        if (!readable.contains(suffix)) {
            // Yes opens the dialog again; No gives up.
            if (dialogs().showMessage(MessageKind::Warning, message(Msg::PhotoNotBmp),
                                      MessageButton::Yes | MessageButton::No,
                                      kHelp) == MessageButton::Yes)
                continue;
            return;
        }
        // The folder is remembered before the photo is read, so it is kept even when the read
        // fails.
        writeFolderOfFile(WorkingDirectory::Images, *chosen);
        if (loadPhoto(*chosen)) {
            photo->show();
            update();
        }
        return;
    }
}

bool MiniCvEditorWindow::loadPhoto(const QString &path)
{
    PictureRead read = readMiniCvPhoto(path);
    const QImage image = read.picture;
    const QRect place = photoPlacement(image.size(), kPhotoBox);
    // An empty placement, for a picture with no size, counts as a failed read like a null image.
    if (image.isNull() || place.isEmpty()) {
        // The photo shown before goes: what the sheet shows is what the
        // file would name.
        document.clearPhoto();
        showPhoto();
        dialogs().showMessage(MessageKind::Error, message(Msg::PhotoLoadFailed), MessageButton::Ok,
                              kHelp);
        return false;
    }
    document.setPhoto(path, image, read.file.bytes, read.format);
    showPhoto();
    return true;
}

void MiniCvEditorWindow::showPhoto()
{
    photo->resize(kPhotoBox);
    const QImage &picture = document.photo();
    if (picture.isNull()) {
        photo->clear();
        return;
    }
    // The picture is drawn over a box filled with the CV's background, so the space around it
    // matches the sheet; a colour change draws it again.
    QImage box(kPhotoBox, QImage::Format_RGB32);
    box.fill(toQColor(document.backgroundColour()));
    QPainter painter(&box);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(photoPlacement(picture.size(), kPhotoBox), picture);
    painter.end();
    photo->setPixmap(QPixmap::fromImage(box));
}

// ---- Widths and hints

void MiniCvEditorWindow::setFieldWidths()
{
    // For example, the address fields get 200 * 3 / 2 = 300 pixels and the email field gets
    // roundEven(220.0).
    const std::pair<QLineEdit *, int> widths[] = {
        {firstNameEdit, 155},        {nameEdit, 155},
        {maritalEdit, 155},          {phoneEdit, 200},
        {mobileEdit, 200},           {addressEdit, 200 * 3 / 2},
        {address2Edit, 200 * 3 / 2}, {emailEdit, roundEven(200 * 1.1)},
    };
    for (const auto &[edit, width] : widths)
        edit->resize(width, edit->height());
    // The web field takes the second address field's width.
    webEdit->resize(address2Edit->width(), webEdit->height());
}

void MiniCvEditorWindow::setFrameHints()
{
    const std::pair<QWidget *, int> hints[] = {
        {civilPanel, 20},    {contactPanel, 21},  {elementPanel, 22},
        {sheet, 23},         {zonePanel, 24},     {zoneBlocks[0], 25},
        {zoneBlocks[1], 26}, {zoneBlocks[2], 27}, {printPanel, 22},
    };
    // Each panel's hint is a catalogue message in the current language.
    for (const auto &[widget, number] : hints)
        widget->setToolTip(lookupMessage(context.run.program.currentLanguage, number));
}

// ---- Printing's commands

void MiniCvEditorWindow::updatePrintCommands()
{
    // With a printer chosen, all three print items are on. Without one, only the tests menu's item
    // is turned off, and the two page items keep their state.
    if (context.run.program.printerChosen) {
        printAction->setEnabled(true);
        printColourAction->setEnabled(true);
        printBlackAndWhiteAction->setEnabled(true);
    } else {
        printAction->setEnabled(false);
    }
    // Synchronising is offered only once a CV file has been loaded.
    synchroniseAction->setEnabled(model.fileLoaded);
}

void MiniCvEditorWindow::restrictPrinting()
{
    printColourAction->setEnabled(false);
    printBlackAndWhiteAction->setEnabled(false);
}

void MiniCvEditorWindow::choosePrinter()
{
    const MiniCvPrintRequest request(context.run.print);
    // After the choice, the main window's refresh hook updates its commands.
    choosePrinterAndReport(context.run, context.mainWindowHooks.refreshCommands);
}

// ---- Colour, titles, flags

void MiniCvEditorWindow::chooseBackgroundColour()
{
    const auto chosen =
        dialogs().chooseColor(toQColor(document.backgroundColour()), colorDialogCustomColours());
    if (!chosen)
        return;
    document.setBackgroundColour(fromQColor(*chosen));
    showColour();
    // The photo is drawn again because its box is filled with the background colour.
    showPhoto();
}

void MiniCvEditorWindow::changeFrameTitle()
{
    const QString caption = message(Msg::FrameTitleChange);
    int zone = 0;
    // Asks until the answer starts with a digit from 1 to 4, so "3 bis" picks zone 3 and an empty
    // answer asks again; Cancel ends the command.
    while (zone == 0) {
        const auto answer = dialogs().inputText(caption, message(Msg::EnterFrameNumber), QString());
        if (!answer)
            return;
        const QChar first = answer->isEmpty() ? QChar() : answer->at(0);
        if (first >= QLatin1Char('1') && first <= QLatin1Char('4'))
            zone = first.digitValue();
    }
    const QString preset =
        lookupMessage(context.run.program.currentLanguage, zoneDefaultTitleNumber(zone));
    const auto title = dialogs().inputText(caption, message(Msg::EnterNewTitle), preset);
    // Cancelling the second question stores the zone's default title.
    document.setZoneTitle(zone - 1, title ? *title : preset);
    showZoneTitles();
}

QString MiniCvEditorWindow::zoneTitle(int zone) const
{
    // Zone numbers here are 1-based.
    return document.zoneTitle(zone - 1);
}

void MiniCvEditorWindow::toggleSignature()
{
    // The signature prints unless the user answers Yes to hiding it.
    model.printSignature =
        dialogs().showMessage(MessageKind::Confirmation, message(Msg::HideSignatures),
                              MessageButton::Yes | MessageButton::No, kHelp) != MessageButton::Yes;
}

void MiniCvEditorWindow::toggleFrames()
{
    // Frames are hidden only when the user answers Yes.
    model.hideFrames =
        dialogs().showMessage(MessageKind::Confirmation, message(Msg::HideFrames),
                              MessageButton::Yes | MessageButton::No, kHelp) == MessageButton::Yes;
}

void MiniCvEditorWindow::toggleVerboseMode()
{
    model.verboseMode = !model.verboseMode;
    // The item's sign is "-" while verbose mode is on and "+" while it is off.
    verboseAction->setText(message(Msg::VerboseMode) +
                           (model.verboseMode ? QStringLiteral("-") : QStringLiteral("+")));
}

void MiniCvEditorWindow::switchLanguage(const QString &language)
{
    // The program's language is set first; the Qt words, the document and the captions then follow
    // it.
    context.run.program.currentLanguage = language;
    followProgramLanguage();
    document.setLanguage(language);
    applyLanguageToMiniCvEditor(*this, language);
    showZoneTitles();
}

void MiniCvEditorWindow::associateFiles()
{
    associateMiniCvFiles();
}

// ---- Saving and leaving

bool MiniCvEditorWindow::hasUnsavedChanges() const
{
    return document.isModified();
}

void MiniCvEditorWindow::markSaved()
{
    // The document and the undo history are both marked, so neither reports unsaved changes
    // afterwards.
    document.markSaved();
    history.markSaved();
    refreshSaveState();
}

bool MiniCvEditorWindow::saveCv()
{
    // Fails without marking anything when no handler is set or the handler reports failure.
    if (!saveHandler || !saveHandler(*this))
        return false;
    markSaved();
    return true;
}

bool MiniCvEditorWindow::confirmLeaving()
{
    if (!hasUnsavedChanges())
        return true;
    const MessageButton answer = askToSaveChanges(kHelp);
    // Yes gives the save's result, No leaves without saving, and any other answer keeps the editor
    // open.
    if (answer == MessageButton::Yes)
        return saveCv();
    return answer == MessageButton::No;
}

void MiniCvEditorWindow::quitAll()
{
    if (!confirmLeaving())
        return;
    // The card too is left for good: its changes are asked about as well.
    const auto &confirmCard = context.mainWindowHooks.confirmLeavingCard;
    if (confirmCard && !confirmCard())
        return;
    // quitting is held while the editor closes, so onClosing neither asks again nor brings back
    // the main window; it is cleared once every window is closed.
    quitting = true;
    context.run.program.quitRequested = true;
    close();
    context.closeWindows();
    quitting = false;
}

void MiniCvEditorWindow::finish()
{
    if (!confirmLeaving())
        return;
    // The editor is only hidden and keeps its CV; the main window's hook shows it again.
    hide();
    if (context.mainWindowHooks.show)
        context.mainWindowHooks.show(true);
}

void MiniCvEditorWindow::openTestsMenu()
{
    // The menu opens at an offset from the window's top-left corner given by the print panel.
    testsMenu->popup(pos() + printPanel->testsMenuOffset());
}

// ---- "ok" and the tabs

void MiniCvEditorWindow::confirmOk()
{
    update();
    updatePrintCommands();
    checkTabs();
}

QList<int> MiniCvEditorWindow::checkTabs()
{
    QList<int> reported;
    // Each zone whose lines have tabs that do not line up gets a warning and an offer of its tab
    // diagram; the numbers of those zones are returned, 1-based.
    for (int zone = 1; zone <= 4; ++zone) {
        if (!tabsInconsistent(zones[zone - 1]->lines()))
            continue;
        reported << zone;
        dialogs().showMessage(MessageKind::Warning,
                              message(Msg::TextFormattingErrorInZone) + zoneTitle(zone) +
                                  message(Msg::MisalignedWhenPrinted),
                              MessageButton::Ok, kHelp);
        if (dialogs().showMessage(MessageKind::Confirmation, message(Msg::ShowZoneTabs),
                                  MessageButton::Yes | MessageButton::No,
                                  kHelp) == MessageButton::Yes)
            showTabDiagram(zone);
    }
    return reported;
}

void MiniCvEditorWindow::showTabDiagram(int zone)
{
    TextViewerDialog viewer(this);
    QString html = QStringLiteral("<p style=\"white-space:pre\">Shéma des tabulations de la zone : "
                                  "<span style=\"color:#ff0000\">%1</span></p>")
                       .arg(escaped(zoneTitle(zone)));
    const QStringList lines = zones[zone - 1]->lines();
    for (int i = 0; i < lines.size(); ++i) {
        // Lines without a printable character are skipped, but the numbering keeps each line's
        // place in the zone.
        if (!hasPrintableCharacter(lines[i]))
            continue;
        html += QStringLiteral("<p style=\"white-space:pre\"><b style=\"color:#c0c0c0\">ligne %1 : "
                               "</b></p>")
                    .arg(i + 1);
        QString shown;
        for (const TabDiagramPiece &piece : tabDiagramLine(lines[i]))
            shown +=
                piece.marker
                    ? QStringLiteral("<b style=\"color:#008000\">%1</b>").arg(escaped(piece.text))
                    : escaped(piece.text);
        html += QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(shown);
    }
    viewer.viewer->setHtml(html);
    runModal(viewer);
}

// ---- The session's editor

MiniCvEditorWindow *miniCvEditor()
{
    // Null when the session has no editor yet.
    return qobject_cast<MiniCvEditorWindow *>(appWindows().miniCvEditor);
}

MiniCvEditorWindow &ensureMiniCvEditor()
{
    if (MiniCvEditorWindow *editor = miniCvEditor())
        return *editor;
    Session &context = session();
    // The session keeps ownership; the returned pointer is only for use.
    auto *editor = context.keep(std::make_unique<MiniCvEditorWindow>(context));
    context.windows.miniCvEditor = editor;
    // The three installs run once per editor, because later calls return the editor the session
    // already holds.
    installMiniCvFileCommands(*editor);
    installMiniCvPrintCommands(*editor);
    installMiniCvEditActions(*editor);
    return *editor;
}

void openMiniCvEditor()
{
    MiniCvEditorWindow &editor = ensureMiniCvEditor();
    // Creates the editor on first use, then runs open, which shows it and hides the main window
    // and the card preview.
    editor.open();
}
