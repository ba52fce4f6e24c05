#pragma once

#include "core/card/CardHistory.h"

#include <QByteArray>
#include <QPoint>
#include <QWidget>

#include <functional>

class CardGroupPanel;
class CommandPanel;
class QKeyEvent;
class EntryFields;
class EntryGroupPanel;
class FrameEditorPanel;
class IconGroupPanel;
class QAction;
class QActionGroup;
class QCheckBox;
class QEventLoop;
class QLabel;
class QMenu;
class QPixmap;
class QPushButton;
class QTextEdit;
class Session;
class VGroupBox;
enum class FillStyle;
enum class FrameField;
enum class IconField;
enum class PatternMode;

// The main window: the card's entry fields in four group boxes and the five
// command panels whose popup menus carry every command of the program.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(Session &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The card access item and the undo and redo items, which the card
    // window offers as well.
    QAction *cardAccessAction() const { return cardEditingAction; }
    QList<QAction *> historyActions() const;

    // The window's modal run: shows it and returns when a command ends the
    // run or the window is closed.
    int showModal();
    void setModalResult(int result);
    int modalResult() const { return result; }
    bool inModalRun() const { return loop != nullptr; }

    // The main window's initialisation at start.
    void prepareAtStart();
    // What the installed printers allow: the printer's resolution, the print
    // items, message 1131 when there is none. Asking the print system takes
    // longer than building the window, so the program's start runs it right
    // after the window's first paint.
    void checkPrinters();
    // Runs `work` once, right after the window's first paint.
    void runAfterFirstPaint(std::function<void()> work);

    // Where a command panel opens its menu, in screen coordinates.
    QPoint popupPoint(const CommandPanel *panel) const;
    // The point at which the last popup menu was opened.
    QPoint lastPopupPoint() const { return popupAt; }
    QMenu *lastPopupMenu() const { return popupShown; }

    QList<CommandPanel *> commandPanels() const;
    // Left to right, then the lower row: the order Tab and the arrows follow.
    QList<CommandPanel *> panelsInReadingOrder() const;
    QMenu *panelMenu(const CommandPanel *panel) const;

    // Beside the preview while it is shown.
    void placeMainWindow();

    // Enables the commands that the card, the chosen printer and the mini-CV
    // editor allow.
    void refreshCommandStates();

    // The title names the card's file, with a mark while it has unsaved
    // changes.
    void showCardFileInTitle(const QString &path);
    // The card as it is now is the one just saved.
    void markCardSaved();
    // A card read or started: its history starts here, saved.
    void startCardHistory();
    // Runs one command of the user's; what it changed on the card becomes
    // one step of the undo history.
    void runCommand(const std::function<void()> &command, CardStepKind kind = CardStepKind::Single);
    // The card was put back to an earlier state: the controls and the card
    // window show it.
    void showRestoredCard();
    // A short line under the panels saying what was just done.
    void clearStatus();
    void showStatus(const QString &text);
    // The notice under a frame's group box (empty: none).
    void showFrameNotice(int frame, const QString &notice);
    // The place of a frame (0, 1) or of the icon (2) on the status line,
    // while it is dragged on the card.
    void showPlace(int target);
    bool hasUnsavedCardChanges() const;
    // Asks whether to save the card's unsaved changes first: true when the
    // window may go on to close (saved or discarded), false on Cancel.
    bool confirmLeavingCard();

    // The card's icon in small, alone and over the card's background.
    void showIconPreview(const QPixmap &icon);
    void showIconOverBackground(const QPixmap &icon);
    void clearIconPreviews();
    void resizeIconPreviews(const QSize &size);

    // The editor of frame 0 or 1 (CADRE 1, CADRE 2).
    FrameEditorPanel *frameEditor(int frame) const { return frameEditors[frame]; }
    // Shows a frame's transparency on its box and applies it to the card.
    void setFrameTransparent(int frame, bool transparent);

    // Handlers of the window's events
    void onCreated();
    void onShown();
    bool onClosing();
    void onPointerOverWindow();
    void openPanelMenu(CommandPanel *sender, bool fromKeyboard = false);
    bool moveToNeighbourMenu(const QKeyEvent *event);
    void highlightPanel(QWidget *sender);
    void onCommandGroupClicked();

    // Commands of the window. Those of later steps are filled in by them.
    void showCard();
    void applyChanges();
    void copyCardToClipboard();
    // A frame's size or place entry: `text` is the increment typed or chosen.
    void frameEntered(int frame, FrameField field, const QString &text);
    // `index` is the entry's item: 0 its own word, then left, centred, right.
    void frameTextAlignmentEntered(int frame, int index);
    // Frame 2's place across the card, as frameTextAlignmentEntered.
    void framePlacementEntered(int index);
    void chooseFrameFont(int frame, bool header);
    void chooseFrameColour(int frame);
    void toggleFrameTransparency(int frame, bool transparent);
    // A card size entry: the width is the card's short side.
    void cardSizeEntered(bool shortSide, const QString &text);
    // Puts the card's short or long side back to the size it started with.
    void resetCardSize(bool shortSide);
    void chooseStandardFormat(const QString &chosen);
    void orientationEntered(const QString &text);
    void gapEntered(const QString &text);
    // `value` is per cent of the screen's height.
    void cardTopSliderMoved(int value);
    void fitToA4();
    void chooseCardColour();
    void setPatternMode(PatternMode mode);
    void setFillStyle(FillStyle style);
    void iconEntered(IconField field, const QString &text);
    // Puts the icon's margin (Left) or height (Top) back where the card had it.
    void resetIconPlace(IconField field);

    void loadCard();
    void saveCard();
    // Writes the card to its own file without asking; asks as saveCard does
    // when the card has none yet.
    void saveCardToItsFile();
    void undoCardChange();
    void redoCardChange();
    void chooseWorkingFolder();
    void pasteFromClipboard();
    void choosePrinter();
    void printBlackAndWhite();
    void printInColour();
    void exportPdf();
    void quit();
    void toggleCardEditing();
    void loadFrameText(int frame);
    void saveFrameText(int frame);
    void useAnsiEncoding();
    void useUtf8Encoding();
    void useUnicodeEncoding();
    void chooseIcon();
    void choosePattern();
    void openAssistance();
    void openAbout();
    void associateFiles();
    void auditCard();
    void printTest();
    void chooseFontListOptions();
    // "fr", "en" or "de": the captions, the lists and Qt's own words.
    void switchLanguage(const QString &language);
    // The "contrôle" panel's entry of a language; null for a code not in the
    // list.
    QAction *languageAction(const QString &code) const;
    void editMiniCv();
    void printMiniCv();
    void saveMiniCv();
    void loadMiniCv();

signals:
    // The card's icon moved or changed its picture: the card window draws it
    // again.
    void iconChanged();
    // A picture from the clipboard became the card's background.
    void backgroundPasted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The run this window edits: its card, flags and the other windows.
    Session &context;

    const QString &language() const;

    // Popup menus and their items
    QMenu *fileMenu = nullptr;
    QAction *loadCardAction = nullptr;
    QAction *saveCardAction = nullptr;
    QAction *workingFolderAction = nullptr;
    QAction *pasteClipboardAction = nullptr;
    QAction *printerAction = nullptr;
    QAction *printBlackAndWhiteAction = nullptr;
    QAction *printColourAction = nullptr;
    QAction *exportPdfAction = nullptr;
    QAction *sheetLayoutAction = nullptr;
    QAction *calibrationAction = nullptr;
    QAction *quitAction = nullptr;
    QAction *quickSaveAction = nullptr;
    QMenu *recentFilesMenu = nullptr;
    QMenu *elementsMenu = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *cardEditingAction = nullptr;
    QMenu *text1Menu = nullptr;
    QAction *loadText1Action = nullptr;
    QAction *saveText1Action = nullptr;
    QMenu *text2Menu = nullptr;
    QAction *loadText2Action = nullptr;
    QAction *saveText2Action = nullptr;
    QMenu *textEncodingMenu = nullptr;
    QActionGroup *encodingGroup = nullptr;
    QAction *ansiEncodingAction = nullptr;
    QAction *utf8EncodingAction = nullptr;
    QAction *unicodeEncodingAction = nullptr;
    QAction *iconAction = nullptr;
    QAction *patternAction = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *assistanceAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *fileAssociationAction = nullptr;
    QMenu *helpLanguageMenu = nullptr;
    // One entry per language of the list, in its order.
    QList<QAction *> helpLanguageActions;
    QMenu *controlMenu = nullptr;
    QAction *auditAction = nullptr;
    QAction *printTestAction = nullptr;
    QMenu *optionsMenu = nullptr;
    QAction *fontOptionsAction = nullptr;
    QMenu *languageMenu = nullptr;
    QList<QAction *> languageActions;
    QMenu *miniCvMenu = nullptr;
    QAction *editMiniCvAction = nullptr;
    QAction *printMiniCvAction = nullptr;
    QAction *saveMiniCvAction = nullptr;
    QAction *loadMiniCvAction = nullptr;

    // Relabelling in a language is the window's own work, kept apart.
    friend void applyLanguageToMainWindow(MainWindow &window, const QString &language);
    friend void nameUncaptionedControls(MainWindow &window, const QString &language);
    friend void fillComboLists(MainWindow &window);

    CardGroupPanel *cardPanel = nullptr;
    IconGroupPanel *iconPanel = nullptr;
    // Below the group boxes
    QPushButton *showCardButton = nullptr;
    QPushButton *applyButton = nullptr;
    QPushButton *clipboardButton = nullptr;
    QLabel *iconPreview = nullptr;
    QLabel *iconBackgroundPreview = nullptr;
    QCheckBox *hiddenBox = nullptr;
    VGroupBox *commandGroup = nullptr;
    VGroupBox *cardCommandGroup = nullptr;
    CommandPanel *filePanel = nullptr;
    CommandPanel *elementsPanel = nullptr;
    CommandPanel *helpPanel = nullptr;
    CommandPanel *controlPanel = nullptr;
    CommandPanel *miniCvPanel = nullptr;
    QTextEdit *sideStrip = nullptr;
    QLabel *statusLine = nullptr;

    void buildFrameEditors();
    void buildCardAndIconGroups();
    // The group boxes of entries: the two frames, the card, the icon.
    QList<EntryGroupPanel *> entryPanels() const;
    void buildButtonsAndPanels();
    void buildMenus();
    QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int left,
                            int top, int width, int height, void (MainWindow::*click)(),
                            bool focusOnHover);
    QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &text, int left, int top,
                         int width);
    QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                      int width, int height);
    QAction *makeAction(QMenu *menu, const char *name, const QString &text,
                        std::function<void()> handler);
    QMenu *makeSubmenu(QMenu *menu, const char *name, const QString &text);
    void fillSideStrip();
    bool cardEntriesInLandscape() const;
    void afterFrameOrCardChange();
    void popup(QMenu *menu, const QPoint &at);
    void updateTitle();
    // Disables the card printing items when more than one printer is
    // installed, until one is chosen.
    void restrictPrintingToChosenPrinter();
    void writeCard(const QString &chosen, bool ownFile);
    void fillRecentFilesMenu();
    void openRecentFile(const QString &path);

    EntryFields *entryFields = nullptr;
    FrameEditorPanel *frameEditors[2] = {};
    QEventLoop *loop = nullptr;
    int result = 0;
    QPoint popupAt;
    QString titleFile;
    int commandDepth = 0;
    QMenu *popupShown = nullptr;
};
