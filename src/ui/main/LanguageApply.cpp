#include "ui/main/LanguageApply.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/state/ProgramState.h"
#include "ui/main/FrameEditorPanel.h"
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

struct CaptionRow
{
    int number;
    QList<QObject *> controls;
};

QString number(int n)
{
    return QString::number(n);
}

} // namespace

void applyLanguageToMainWindow(MainWindow &window, const QString &language)
{
    // Which catalogue text labels which control of the window.
    const MainWindow &w = window;
    const CaptionRow captions[] = {
        {1001, {w.showCardButton}},
        {1002, {w.clipboardButton}},
        {1003, {w.fitA4Button}},
        {1006, {w.cardColourButton}},
        {1011, {w.applyButton}},
        {1029, {w.iconWidthEntry, w.cardWidthEntry}},
        {1030, {w.iconHeightEntry, w.cardHeightEntry}},
        {1022, {w.iconTopEntry}},
        {1023, {w.gapEntry}},
        {1027, {w.standardFormatList}},
        {1028, {w.iconLeftEntry}},
        {1031, {w.orientationEntry}},
        {1032, {w.patternModeBox}},
        {1035, {w.fillStyleBox}},
        {1040, {w.commandGroup}},
        {1041, {w.iconGroup}},
        {1042, {w.cardGroup}},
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
    for (const CaptionRow &row : captions) {
        const QString text = lookupMessage(language, row.number);
        for (QObject *control : row.controls)
            setControlCaption(control, text);
    }
    for (int frame = 0; frame < 2; ++frame)
        window.frameEditor(frame)->relabel(language);
    const auto languages = programLanguages();
    for (int i = 0; i < kLanguageCount; ++i)
        window.languageActions[i]->setText(lookupMessage(language, languages[i].menuName));
    window.exportPdfAction->setText(programCaption(ProgramCaption::ExportPdf, language));
    window.sheetLayoutAction->setText(programCaption(ProgramCaption::SheetLayout, language));
    window.calibrationAction->setText(programCaption(ProgramCaption::PrinterCalibration, language));
    window.undoAction->setText(programCaption(ProgramCaption::Undo, language));
    window.redoAction->setText(programCaption(ProgramCaption::Redo, language));
    window.quickSaveAction->setText(programCaption(ProgramCaption::QuickSave, language));
    window.recentFilesMenu->setTitle(programCaption(ProgramCaption::RecentFiles, language));
    for (QCheckBox *box : {window.cardWidthResetBox, window.cardHeightResetBox,
                           window.iconLeftResetBox, window.iconTopResetBox, window.hiddenBox})
        box->setText(QString());
    const QString reset = lookupMessage(language, Msg::Reset);
    for (QCheckBox *box : {window.cardWidthResetBox, window.cardHeightResetBox,
                           window.iconLeftResetBox, window.iconTopResetBox})
        box->setToolTip(reset);
    nameUncaptionedControls(window, language);
    fillComboLists(window);
}

void nameUncaptionedControls(MainWindow &w, const QString &language)
{
    // Each reset box sits beside the entry it puts back.
    const QString reset = lookupMessage(language, Msg::Reset);
    const std::pair<QCheckBox *, int> resets[] = {
        {w.cardWidthResetBox, 1029},
        {w.cardHeightResetBox, 1030},
        {w.iconLeftResetBox, 1028},
        {w.iconTopResetBox, 1022},
    };
    for (const auto &[box, entry] : resets)
        box->setAccessibleName(reset + QStringLiteral(" : ") + lookupMessage(language, entry));
    w.hiddenBox->setAccessibleName(reset);
    w.cardTopSlider->setAccessibleName(programCaption(ProgramCaption::CardTopSlider, language));
    w.iconPreview->setAccessibleName(programCaption(ProgramCaption::IconPreview, language));
    w.iconBackgroundPreview->setAccessibleName(
        programCaption(ProgramCaption::IconOverBackgroundPreview, language));
    w.sideStrip->setAccessibleName(QStringLiteral("VOKIRA"));
}

void fillComboLists(MainWindow &w)
{
    const QString lang = w.context.run.program.currentLanguage;
    auto word = [&](Msg n) { return lookupMessage(lang, n); };
    auto composed = [&](Msg n, const QString &first) { return composeMessage(lang, n, first); };

    for (QComboBox *combo :
         {w.standardFormatList, w.cardWidthEntry, w.iconWidthEntry, w.cardHeightEntry,
          w.iconHeightEntry, w.iconTopEntry, w.iconLeftEntry, w.orientationEntry, w.gapEntry})
        combo->clear();

    w.standardFormatList->addItems({word(Msg::StandardFormats), word(Msg::FormatDefault),
                                    word(Msg::FormatNormal), word(Msg::FormatMedium),
                                    word(Msg::FormatLarge), word(Msg::FormatSquare)});

    for (int frame = 0; frame < 2; ++frame)
        w.frameEditor(frame)->fillLists(lang);

    // Card and icon entries: +10 .. +1, the plain word, -1 .. -10.
    struct SmallList
    {
        QComboBox *combo;
        std::function<QString(int)> plus;
        Msg plain;
        Msg minus;
    };
    auto plusComposed = [&](Msg n, const QString &sign) {
        return [composed, n, sign](int i) { return composed(n, sign + number(i)); };
    };
    const SmallList smallLists[] = {
        {w.cardWidthEntry, plusComposed(Msg::WidthWord, QStringLiteral("+")), Msg::WidthWord,
         Msg::WidthWord},
        {w.iconWidthEntry, plusComposed(Msg::WidthWord, QStringLiteral("+")), Msg::WidthWord,
         Msg::WidthWord},
        {w.cardHeightEntry, plusComposed(Msg::LengthWord, QStringLiteral("+")), Msg::LengthWord,
         Msg::LengthWord},
        {w.iconHeightEntry, plusComposed(Msg::LengthWord, QStringLiteral("+")), Msg::LengthWord,
         Msg::LengthWord},
        {w.iconTopEntry, plusComposed(Msg::HeightWord, QStringLiteral("+")), Msg::HeightWord,
         Msg::HeightWord},
        {w.iconLeftEntry, [word](int i) { return word(Msg::MarginPlus) + number(i); },
         Msg::MarginWord, Msg::MarginWord},
    };
    for (const SmallList &list : smallLists) {
        list.combo->addItems(incrementItems(10, list.plus, word(list.plain), [&](int i) {
            return composed(list.minus, QStringLiteral(" ") + number(i));
        }));
        list.combo->setCurrentIndex(10);
    }

    w.orientationEntry->addItems(
        {word(Msg::Orientation), word(Msg::Vertical), word(Msg::Horizontal)});

    QStringList gaps{word(Msg::GapWord)};
    for (int i = 5; i <= 15; ++i)
        gaps << number(i);
    w.gapEntry->addItems(gaps);

    for (QComboBox *combo : {w.standardFormatList, w.orientationEntry, w.gapEntry})
        combo->setCurrentIndex(0);

    // Show each entry from its start: the fields are narrower than some of
    // their texts.
    for (QComboBox *combo : w.findChildren<QComboBox *>())
        if (combo->lineEdit())
            combo->lineEdit()->setCursorPosition(0);
}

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
