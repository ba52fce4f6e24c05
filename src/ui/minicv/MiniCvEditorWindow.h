#pragma once

#include "core/minicv/MiniCvDocument.h"
#include "core/minicv/MiniCvHistory.h"
#include "core/minicv/MiniCvLayout.h"
#include "core/minicv/MiniCvModel.h"
#include "core/minicv/MiniCvSheetLayout.h"
#include "ui/minicv/MiniCvEditActions.h"
#include "ui/minicv/MiniCvFileCommands.h"
#include "ui/minicv/MiniCvHtmlCommands.h"
#include "ui/minicv/MiniCvPrintCommands.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <array>
#include <functional>

class MiniCvElementPanel;
class MiniCvPrintOptionsPanel;
class Session;
class QAction;
class QCheckBox;
class QEventLoop;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollArea;
class QTextDocument;
class RichEdit;

// The mini-CV editor: the CV sheet with its civil-status, contact and
// mobility frames, the four rich-text zones and the photo, beside the
// sixteen optional-element boxes and the print options. The sheet is at
// once what the user edits and the page that is printed and exported, so
// every control inside it keeps its place to the pixel.
class MiniCvEditorWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MiniCvEditorWindow(Session &context, QWidget *parent = nullptr);
    ~MiniCvEditorWindow() override;

    // The CV the sheet shows; the controls write into it as they change.
    MiniCvDocument &editedCv() { return document; }
    const MiniCvDocument &editedCv() const { return document; }
    // Every change of the CV, to take back and do again.
    MiniCvHistory &changeHistory() { return history; }
    const MiniCvHtmlState &htmlOptions() const { return htmlState; }
    // The scroll area the sheet sits in while it is taller than the screen.
    QScrollArea *sheetScrollArea() const { return sheetScroller; }
    // The text of zone 1..4.
    QTextDocument *zoneText(int zone) const;
    // Saving the mini-CV file is done by the file's own commands; until
    // they are set, there is nothing to save into.
    void setSaveHandler(std::function<bool(MiniCvEditorWindow &)> handler);

    // The widgets an element shows or hides.
    QList<QWidget *> elementWidgets(int element) const;
    QLineEdit *fieldEdit(int number) const;
    // The edit boxes of the file's fields, in its order.
    std::array<QLineEdit *, kMiniCvFields> fileOrderEdits() const;
    // How an element's box shows the document's state.
    Qt::CheckState elementBoxState(int element) const;

    // The editor's own run, as the program's with a mini-CV file: shows the
    // window and returns when it closes. Hiding it does not end the run.
    void showModal();
    bool inModalRun() const { return loop != nullptr; }
    // The sheet as it prints: the CV laid out where the controls stand now.
    // A control hidden on screen does not print, whatever its element says.
    MiniCvSheet laidOutSheet() const;
    // The photo as read, before it is fitted into its box.
    const QImage &photoPicture() const { return document.photo(); }
    // The photo's file as it was read, and its type ("png"), for the page.
    const QByteArray &photoFileBytes() const { return document.photoBytes(); }
    const QByteArray &photoFileFormat() const { return document.photoFormat(); }

    // Opening the editor from the main window, and its start-up part.
    void open();
    void prepareForStart();

    // Window events
    void onCreated();
    void onShown();
    // False when the user chose to stay.
    bool onClosing();
    void onBackgroundClicked(const QPoint &where);

    // The element boxes: the state of element i is taken from its box
    // whenever the box changes, by the user or by code.
    void elementChanged(int element);
    // The states from the document; the captions are always refreshed. A
    // language switch re-labels only.
    enum class ElementSource { States, CaptionsOnly };
    void setupElementList(ElementSource source);
    int countChangedElements() const;

    // The element layout. Every element switch lays the sheet out again from
    // the element states, so the order in which a file's reader or the user
    // sets the boxes does not matter.
    void layOutSheet();
    // Stacks the visible zones, sizes their frame and fits the window round
    // the sheet.
    void layOutZones();
    void fitWindowToSheet();
    // On opening the last zone takes the room left at the foot of the sheet.
    void fillSheetOnOpening();
    // A zone's text changed: it grows or shrinks with its laid-out height.
    void zoneTextChanged(int zone); // 1..4
    RowGrid rowGridNow() const;
    // The column shift commands; d is typed by the user.
    void askColumnShift(bool stateColumn, bool contactColumn);
    void shiftStateColumn(int d);
    void shiftContactColumn(int d);
    // Whether the element states still are those of the file; code 99 is the
    // synchronisation test's, an element's number plus one otherwise.
    void checkElements(int code);
    void showSaveState(bool dirty);
    void fitNationalityPair();

    // Shows the document in the controls and lays the sheet out: after a
    // file was read, on opening.
    void showDocument();
    // The indicator, "sauvegarder CV" and "tout quitter" from the document.
    void refreshSaveState();

    // Internal routines
    void applyLabelFont(const FrameFont &font);
    void applyFieldFont();
    // "FONT :" and the labels' font, in the program's language.
    void showFontName(const FrameFont &font);
    void setWindowColour(Colour colour);
    // The colour of the CV's sheet and of the window round it.
    void showColour();
    // False, with message 114 shown, when the picture cannot be shown.
    bool loadPhoto(const QString &path);
    void setFieldWidths();
    void setFrameHints();
    void updatePrintCommands();
    void restrictPrinting();
    // Reports the zones whose lines carry tabs at different places; the
    // zones reported, by number.
    QList<int> checkTabs();
    void showTabDiagram(int zone);
    QString zoneTitle(int zone) const;

    // Anything the file would not hold as it stands: typed text, choices,
    // fonts, colour, photo, titles, print flags, element states.
    bool hasUnsavedChanges() const;
    // After the mini-CV was read or written.
    void markSaved();
    // Asks save / discard / cancel when there is something unsaved; true to
    // go on.
    bool confirmLeaving();

    // Commands
    void choosePhoto();
    void setCharset(int charset);
    void chooseLabelFont();
    void restoreDefaultFont();
    void chooseSelectionStyle();
    void changeFrameTitle();
    void chooseFieldStyle();
    // Saves the mini-CV to its file; false when nothing was saved.
    bool saveCv();
    void choosePrinter();
    void chooseBackgroundColour();
    void toggleSignature();
    void toggleFrames();
    void toggleVerboseMode();
    void switchLanguage(const QString &language);
    void associateFiles();
    void quitAll();
    void confirmOk();
    void finish();
    void openTestsMenu();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's size before any print per cent is applied.
    static constexpr QSize kDesignSize{647, 616};

    // The editor's commands, kept in files of their own, work on its
    // controls and its CV as its own routines do.
    friend void applyLanguageToMiniCvEditor(MiniCvEditorWindow &editor, const QString &language);
    friend void installMiniCvEditActions(MiniCvEditorWindow &editor);
    friend void applyLanguageToMiniCvEditActions(MiniCvEditorWindow &editor,
                                                 const QString &language);
    friend void showRestoredMiniCv(MiniCvEditorWindow &editor);
    friend std::optional<QList<MiniCvSheet>> sheetsToPrint(MiniCvEditorWindow &editor);
    friend void printMiniCv(MiniCvEditorWindow &editor, PrintMode mode);
    friend void exportMiniCvPdf(MiniCvEditorWindow &editor);
    friend int runMiniCvPrintTest(MiniCvEditorWindow &editor);
    friend void installMiniCvPrintCommands(MiniCvEditorWindow &editor);
    friend MiniCvRecord miniCvRecordOf(const MiniCvEditorWindow &editor);
    friend void applyMiniCv(MiniCvEditorWindow &editor, const LoadedMiniCv &loaded);
    friend bool readMiniCvIntoEditor(MiniCvEditorWindow &editor, const QString &path,
                                     MiniCvReportMode mode);
    friend bool saveMiniCvFromEditor(MiniCvEditorWindow &editor);
    friend void loadMiniCvVersions(MiniCvEditorWindow &editor, int count);
    friend void installMiniCvFileCommands(MiniCvEditorWindow &editor);
    friend HtmlSheet htmlSheetOf(const MiniCvEditorWindow &editor);
    friend void previewHtml(MiniCvEditorWindow &editor);
    friend void exportHtml(MiniCvEditorWindow &editor);
    friend void chooseExportFolder(MiniCvEditorWindow &editor);
    friend void askHtmlFactor(MiniCvEditorWindow &editor);
    friend void askBrowserFamily(MiniCvEditorWindow &editor);

    // The run this window edits; the mini-CV is its `model`.
    Session &context;
    MiniCvModel &model;
    // The CV the sheet shows; the controls write into it as they change.
    MiniCvDocument document;
    // Every change of the CV, to take back and do again.
    MiniCvHistory history{document};

    // The sheet
    QFrame *sheet = nullptr;
    QLabel *photo = nullptr;
    QFrame *civilityGroup = nullptr;
    QRadioButton *mrsButton = nullptr;
    QRadioButton *missButton = nullptr;
    QRadioButton *mrButton = nullptr;
    QFrame *civilPanel = nullptr;
    QLabel *firstNameLabel = nullptr;
    QLineEdit *firstNameEdit = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLabel *ageLabel = nullptr;
    QLineEdit *ageEdit = nullptr;
    QLabel *nationalityLabel = nullptr;
    QLineEdit *nationalityEdit = nullptr;
    QLabel *maritalLabel = nullptr;
    QLineEdit *maritalEdit = nullptr;
    QFrame *contactPanel = nullptr;
    QLabel *addressLabel = nullptr;
    QLineEdit *addressEdit = nullptr;
    QLineEdit *address2Edit = nullptr;
    QLabel *phoneLabel = nullptr;
    QLineEdit *phoneEdit = nullptr;
    QLabel *mobileLabel = nullptr;
    QLineEdit *mobileEdit = nullptr;
    QLabel *emailLabel = nullptr;
    QLineEdit *emailEdit = nullptr;
    QLabel *webLabel = nullptr;
    QLineEdit *webEdit = nullptr;
    QFrame *mobilityPanel = nullptr;
    QFrame *vehicleGroup = nullptr;
    QLabel *vehicleLabel = nullptr;
    QFrame *vehicleChoice = nullptr;
    QRadioButton *vehicleYesButton = nullptr;
    QRadioButton *vehicleNoButton = nullptr;
    QFrame *licenceGroup = nullptr;
    QLabel *licenceLabel = nullptr;
    QFrame *licenceChoice = nullptr;
    std::array<QCheckBox *, 5> licenceBoxes{};
    // Zone 1 sits in zonePanel itself, zones 2..4 each in their block.
    QFrame *zonePanel = nullptr;
    std::array<QFrame *, 3> zoneBlocks{};
    std::array<QLabel *, 4> zoneTitles{};
    std::array<RichEdit *, 4> zones{};

    // Beside the sheet, never printed
    MiniCvElementPanel *elementPanel = nullptr;
    MiniCvPrintOptionsPanel *printPanel = nullptr;

    // The context menu of the window's background
    QMenu *contextMenu = nullptr;
    QAction *loadPhotoAction = nullptr;
    QMenu *fontMenu = nullptr;
    QMenu *charsetMenu = nullptr;
    QAction *charsetNormalAction = nullptr;
    QAction *charsetWesternAction = nullptr;
    QAction *charsetCyrillicAction = nullptr;
    QAction *charsetEasternAction = nullptr;
    QAction *charsetBalticAction = nullptr;
    QAction *labelFontAction = nullptr;
    QAction *defaultFontAction = nullptr;
    QAction *selectionStyleAction = nullptr;
    QAction *frameTitlesAction = nullptr;
    QAction *fieldStyleAction = nullptr;
    QMenu *alignmentMenu = nullptr;
    QAction *alignStateAction = nullptr;
    QAction *alignContactAction = nullptr;
    QAction *alignBothAction = nullptr;
    QAction *saveCvAction = nullptr;
    QMenu *loadCvMenu = nullptr;
    QAction *loadSimpleAction = nullptr;
    QAction *loadTwoAction = nullptr;
    QAction *loadThreeAction = nullptr;
    QAction *workingFolderAction = nullptr;
    QAction *printerAction = nullptr;
    QAction *printBlackAndWhiteAction = nullptr;
    QAction *printColourAction = nullptr;
    QAction *backgroundColourAction = nullptr;
    QMenu *optionsMenu = nullptr;
    QAction *signatureAction = nullptr;
    QAction *framesAction = nullptr;
    QAction *marginsAction = nullptr;
    QAction *browserAction = nullptr;
    QAction *verboseAction = nullptr;
    QMenu *languageMenu = nullptr;
    // One entry per language of the list, in its order.
    QList<QAction *> languageActions;
    QAction *fileAssociationAction = nullptr;
    QAction *quitAllAction = nullptr;
    // The HTML panel's and the tests panel's menus
    QMenu *htmlMenu = nullptr;
    QAction *browseAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *exportPathAction = nullptr;
    QAction *magnificationAction = nullptr;
    QMenu *testsMenu = nullptr;
    QAction *printAction = nullptr;
    QAction *synchroniseAction = nullptr;
    MiniCvHtmlState htmlState;
    // Shown when the sheet is taller than the screen.
    QScrollArea *sheetScroller = nullptr;
    std::function<bool(MiniCvEditorWindow &)> saveHandler;

    void endRunWhenNothingShown();
    // Each field and zone named by its label or title, for screen readers:
    // in the window's language, and the web-site box by the row it shows.
    void nameFields();
    void bindZones();
    void showZoneTitles();
    void buildSheet();
    void buildSideGroups();
    void buildMenus();
    void connectChangeTracking();
    void showPhoto();
    void recordRowGrid();
    void stackZoneBlocks();
    // The sheet's widgets by their design names, and their places as the
    // layout sees them: read, laid out, put back.
    QHash<QString, QWidget *> sheetWidgets;
    MiniCvSheetGeometry sheetGeometry() const;
    void placeSheet(const MiniCvSheetGeometry &geometry);
    SheetColumnMemory columnMemory() const;
    void keepColumnMemory(const SheetColumnMemory &columns);
    std::array<int, kMiniCvElements> elementStates() const;
    void seedZoneHeading(int zone);
    void applyElementRules(int element);
    void updateContactBoxes();
    void setElementBoxState(int element, Qt::CheckState state);

    QEventLoop *loop = nullptr;
    bool elementGuard = false;
    // Moving the sheet in or out of its scroll area re-lays the zones' text.
    bool zonesBusy = false;
    bool zonesPending = false;
    bool quitting = false;
    // The controls are being set from the document: nothing to write back.
    bool showing = false;
    // Until the CV's fonts are put on the labels and boxes, they show the
    // window's.
    bool labelFontShown = false;
    bool fieldFontShown = false;
};

// The session's editor, made the first time it is needed.
MiniCvEditorWindow *miniCvEditor();
MiniCvEditorWindow &ensureMiniCvEditor();
// The main window's "Editer".
void openMiniCvEditor();

// Re-labels the editor in a language.
void applyLanguageToMiniCvEditor(MiniCvEditorWindow &editor, const QString &language);
