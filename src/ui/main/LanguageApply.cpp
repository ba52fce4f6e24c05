#include "ui/main/LanguageApply.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/state/ProgramState.h"
#include "ui/main/MainWindow.h"
#include "ui/platform/Widgets.h"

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

// Which catalogue text labels which control of the main window.
QList<CaptionRow> mainWindowCaptions(const MainWindow &w)
{
    return {
        {1001, {w.showCardButton}},
        {1002, {w.clipboardButton}},
        {1003, {w.fitA4Button}},
        {1004, {w.frame2AlignmentLabel}},
        {1005, {w.frame1HeaderFontButton, w.frame2HeaderFontButton}},
        {1006, {w.frame1ColourButton, w.frame2ColourButton, w.cardColourButton}},
        {1008, {w.frame1BodyFontButton, w.frame2BodyFontButton}},
        {1011, {w.applyButton}},
        {1029, {w.frame1WidthEntry, w.frame2WidthEntry, w.iconWidthEntry, w.cardWidthEntry}},
        {1030, {w.frame1HeightEntry, w.frame2HeightEntry, w.iconHeightEntry, w.cardHeightEntry}},
        {1016, {w.frame1TextAlignmentEntry}},
        {1017, {w.frame2TextAlignmentEntry}},
        {1018, {w.frame1TopEntry, w.frame2TopEntry}},
        {1022, {w.iconTopEntry}},
        {1023, {w.gapEntry}},
        {1024, {w.frame2PlacementEntry}},
        {1025, {w.frame1LeftEntry, w.frame2LeftEntry}},
        {1027, {w.standardFormatList}},
        {1028, {w.iconLeftEntry}},
        {1031, {w.orientationEntry}},
        {1032, {w.patternModeBox}},
        {1033, {w.frame1TransparentBox}},
        {1034, {w.frame2TransparentBox}},
        {1035, {w.fillStyleBox}},
        {1040, {w.commandGroup}},
        {1041, {w.iconGroup}},
        {1042, {w.cardGroup}},
        {1043, {w.frame2Group}},
        {1044, {w.frame1Group}},
        {1045, {w.cardCommandGroup}},
        {1046, {w.frame1AlignmentLabel}},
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
}

QString number(int n)
{
    return QString::number(n);
}

} // namespace

void applyLanguageToMainWindow(MainWindow &window, const QString &language)
{
    for (const CaptionRow &row : mainWindowCaptions(window)) {
        const QString text = lookupMessage(language, row.number);
        for (QObject *control : row.controls)
            setControlCaption(control, text);
    }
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
    const QString lang = programState().currentLanguage;
    auto word = [&](Msg n) { return lookupMessage(lang, n); };
    auto composed = [&](Msg n, const QString &first) { return composeMessage(lang, n, first); };

    for (QComboBox *combo : {w.standardFormatList,
                             w.frame1WidthEntry,
                             w.frame2WidthEntry,
                             w.frame1HeightEntry,
                             w.frame2HeightEntry,
                             w.frame1TopEntry,
                             w.frame2TopEntry,
                             w.cardWidthEntry,
                             w.iconWidthEntry,
                             w.cardHeightEntry,
                             w.iconHeightEntry,
                             w.iconTopEntry,
                             w.iconLeftEntry,
                             w.frame1LeftEntry,
                             w.frame2LeftEntry,
                             w.frame1TextAlignmentEntry,
                             w.frame2TextAlignmentEntry,
                             w.frame2PlacementEntry,
                             w.orientationEntry,
                             w.gapEntry})
        combo->clear();

    w.standardFormatList->addItems({word(Msg::StandardFormats), word(Msg::FormatDefault),
                                    word(Msg::FormatNormal), word(Msg::FormatMedium),
                                    word(Msg::FormatLarge), word(Msg::FormatSquare)});

    // Frame entries: +20 .. +1, the plain word, -1 .. -20.
    const std::pair<QComboBox *, Msg> frameLists[] = {
        {w.frame1WidthEntry, Msg::WidthWord},   {w.frame2WidthEntry, Msg::WidthWord},
        {w.frame1HeightEntry, Msg::LengthWord}, {w.frame2HeightEntry, Msg::LengthWord},
        {w.frame1TopEntry, Msg::HeightWord},    {w.frame2TopEntry, Msg::HeightWord},
    };
    for (const auto &[combo, n] : frameLists) {
        QStringList items;
        for (int i = 20; i >= 1; --i)
            items << composed(n, QStringLiteral(" + ") + number(i));
        items << word(n);
        for (int i = -1; i >= -20; --i)
            items << composed(n, QStringLiteral(" ") + number(i));
        combo->addItems(items);
        combo->setCurrentIndex(20);
    }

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
        {w.frame1LeftEntry, plusComposed(Msg::LeftEdgeWord, QStringLiteral(" + ")),
         Msg::LeftEdgeWord, Msg::LeftEdgeWord},
        {w.frame2LeftEntry, plusComposed(Msg::LeftEdgeWord, QStringLiteral(" + ")),
         Msg::LeftEdgeWord, Msg::LeftEdgeWord},
    };
    for (const SmallList &list : smallLists) {
        QStringList items;
        for (int i = 10; i >= 1; --i)
            items << list.plus(i);
        items << word(list.plain);
        for (int i = -1; i >= -10; --i)
            items << composed(list.minus, QStringLiteral(" ") + number(i));
        list.combo->addItems(items);
        list.combo->setCurrentIndex(10);
    }

    const QStringList alignments{word(Msg::TextWord), word(Msg::LeftWord), word(Msg::CentredWord),
                                 word(Msg::RightWord)};
    w.frame1TextAlignmentEntry->addItems(alignments);
    w.frame1TextAlignmentEntry->setCurrentIndex(0);
    w.frame1TextAlignmentEntry->setToolTip(word(Msg::Frame1TextAlignmentTip));
    w.frame2TextAlignmentEntry->addItems(alignments);
    w.frame2TextAlignmentEntry->setCurrentIndex(0);
    w.frame2TextAlignmentEntry->setToolTip(word(Msg::Frame2TextAlignmentTip));
    w.frame2PlacementEntry->addItems(
        {word(Msg::FrameWord), word(Msg::LeftWord), word(Msg::CentredWord), word(Msg::RightWord)});
    w.frame2PlacementEntry->setCurrentIndex(0);
    w.frame2PlacementEntry->setToolTip(word(Msg::Frame2PlacementTip));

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
