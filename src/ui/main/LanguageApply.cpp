/*
 * Carries a language switch to the main window. A table maps catalogue message numbers to one or
 * more controls, each entry panel relabels itself, the language items and the program-caption
 * items are renamed, and the lists are refilled. applyLanguageToMainWindow calls
 * nameUncaptionedControls and fillComboLists last. fillComboLists takes no language but reads the
 * program's current language, so that must already be set, as switchLanguage does. incrementItems
 * builds the ordered lists the panels' increment entries show.
 */
#include "ui/main/LanguageApply.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/state/ProgramState.h"
#include "ui/main/CardGroupPanel.h"
#include "ui/main/FrameEditorPanel.h"
#include "ui/main/IconGroupPanel.h"
#include "ui/main/MainWindow.h"
#include "ui/platform/Widgets.h"
#include "ui/session/Session.h"

#include <QAbstractButton>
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

namespace {

// One catalogue text and every control it labels. A row may name several controls, as the load
// items share one text and the save items share another.
struct CaptionRow
{
    int number;
    QList<QObject *> controls;
};

} // namespace

void applyLanguageToMainWindow(MainWindow &window, const QString &language)
{
    // Which catalogue text labels which control of the window.
    const MainWindow &w = window;
    const CaptionRow captions[] = {
        {1001, {w.showCardButton}},
        {1002, {w.clipboardButton}},
        {1011, {w.applyButton}},
        {1040, {w.commandGroup}},
        {1045, {w.cardCommandGroup}},
        {1047, {w.filePanel}},
        {1048, {w.elementsPanel}},
        {1049, {w.helpPanel}},
        {1050, {w.controlPanel}},
        {1051, {w.miniCvPanel}},
        {1052, {w.cardEditingAction}},
        {1055, {w.aboutAction}},
        {1056, {w.assistanceAction}},
        {1057, {w.fileAssociationAction}},
        {1058, {w.auditAction}},
        {1059, {w.loadCardAction}},
        {1060, {w.loadText1Action, w.loadText2Action, w.loadMiniCvAction}},
        {1061, {w.iconAction}},
        {1062, {w.patternAction}},
        {1064, {w.editMiniCvAction}},
        {1069, {w.printColourAction}},
        {1070, {w.printBlackAndWhiteAction}},
        {1071, {w.printerAction}},
        {1072, {w.printMiniCvAction}},
        {1073, {w.languageMenu}},
        {1075, {w.optionsMenu}},
        {1077, {w.fontOptionsAction}},
        {1078, {w.pasteClipboardAction}},
        {1080, {w.quitAction}},
        {1081, {w.workingFolderAction}},
        {1083, {w.saveCardAction}},
        {1084, {w.saveText1Action, w.saveText2Action, w.saveMiniCvAction}},
        {1088, {w.printTestAction}},
        {1089, {w.text1Menu}},
        {1090, {w.text2Menu}},
        {1165, {w.textEncodingMenu}},
        {1166, {w.ansiEncodingAction}},
        {1167, {w.utf8EncodingAction}},
        {1168, {w.unicodeEncodingAction}},
    };
    // Each text is looked up once per row and given to every control in that row.
    for (const CaptionRow &row : captions) {
        const QString text = lookupMessage(language, row.number);
        for (QObject *control : row.controls)
            setControlCaption(control, text);
    }
    for (EntryGroupPanel *panel : window.entryPanels())
        panel->relabel(language);
    const auto languages = programLanguages();
    // The loop runs to kLanguageCount and indexes both the language list and languageActions. Both
    // must therefore hold at least that many items.
    for (int i = 0; i < kLanguageCount; ++i)
        window.languageActions[i]->setText(lookupMessage(language, languages[i].menuName));
    window.exportPdfAction->setText(programCaption(ProgramCaption::ExportPdf, language));
    window.sheetLayoutAction->setText(programCaption(ProgramCaption::SheetLayout, language));
    window.calibrationAction->setText(programCaption(ProgramCaption::PrinterCalibration, language));
    window.undoAction->setText(programCaption(ProgramCaption::Undo, language));
    window.redoAction->setText(programCaption(ProgramCaption::Redo, language));
    window.quickSaveAction->setText(programCaption(ProgramCaption::QuickSave, language));
    window.recentFilesMenu->setTitle(programCaption(ProgramCaption::RecentFiles, language));
    // The hidden box keeps no visible caption; nameUncaptionedControls gives it an accessible name
    // instead.
    window.hiddenBox->setText(QString());
    nameUncaptionedControls(window, language);
    fillComboLists(window);
}

void nameUncaptionedControls(MainWindow &w, const QString &language)
{
    w.cardPanel->labelUncaptioned(language);
    w.iconPanel->labelResetBoxes(language);
    w.hiddenBox->setAccessibleName(lookupMessage(language, Msg::Reset));
    w.iconPreview->setAccessibleName(programCaption(ProgramCaption::IconPreview, language));
    w.iconBackgroundPreview->setAccessibleName(
        programCaption(ProgramCaption::IconOverBackgroundPreview, language));
    w.sideStrip->setAccessibleName(QStringLiteral("VOKIRA"));
}

void fillComboLists(MainWindow &w)
{
    // Uses the stored current language, not a parameter, so the lists follow whatever
    // switchLanguage last set.
    const QString lang = w.context.run.program.currentLanguage;
    for (EntryGroupPanel *panel : w.entryPanels())
        panel->fillLists(lang);

    // Show each entry from its start: the fields are narrower than some of
    // their texts.
    for (QComboBox *combo : w.findChildren<QComboBox *>())
        if (combo->lineEdit())
            combo->lineEdit()->setCursorPosition(0);
}

// For reach 2 the list is plus(2), plus(1), plain, minus(-1), minus(-2). That is 2 × reach + 1
// items, with the plain word at index reach. A reach of 0 gives the plain word alone.
QStringList incrementItems(int reach, const std::function<QString(int)> &plus, const QString &plain,
                           const std::function<QString(int)> &minus)
{
    QStringList items;
    for (int i = reach; i >= 1; --i)
        items << plus(i);
    items << plain;
    for (int i = -1; i >= -reach; --i)
        items << minus(i);
    return items;
}
