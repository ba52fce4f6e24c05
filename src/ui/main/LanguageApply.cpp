#include "ui/main/LanguageApply.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/state/ProgramState.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

struct CaptionRow
{
    int number;
    std::initializer_list<const char *> controls;
};

// Which catalogue text labels which control of the main window.
const CaptionRow kMainWindowCaptions[] = {
    {1001, {"showCardButton"}},
    {1002, {"clipboardButton"}},
    {1003, {"fitA4Button"}},
    {1004, {"frame2AlignmentLabel"}},
    {1005, {"frame1HeaderFontButton", "frame2HeaderFontButton"}},
    {1006, {"frame1ColourButton", "frame2ColourButton", "cardColourButton"}},
    {1008, {"frame1BodyFontButton", "frame2BodyFontButton"}},
    {1011, {"applyButton"}},
    {1029, {"frame1WidthEntry", "frame2WidthEntry", "iconWidthEntry", "cardWidthEntry"}},
    {1030, {"frame1HeightEntry", "frame2HeightEntry", "iconHeightEntry", "cardHeightEntry"}},
    {1016, {"frame1TextAlignmentEntry"}},
    {1017, {"frame2TextAlignmentEntry"}},
    {1018, {"frame1TopEntry", "frame2TopEntry"}},
    {1022, {"iconTopEntry"}},
    {1023, {"gapEntry"}},
    {1024, {"frame2PlacementEntry"}},
    {1025, {"frame1LeftEntry", "frame2LeftEntry"}},
    {1027, {"standardFormatList"}},
    {1028, {"iconLeftEntry"}},
    {1031, {"orientationEntry"}},
    {1032, {"patternModeBox"}},
    {1033, {"frame1TransparentBox"}},
    {1034, {"frame2TransparentBox"}},
    {1035, {"fillStyleBox"}},
    {1040, {"commandGroup"}},
    {1041, {"iconGroup"}},
    {1042, {"cardGroup"}},
    {1043, {"frame2Group"}},
    {1044, {"frame1Group"}},
    {1045, {"cardCommandGroup"}},
    {1046, {"frame1AlignmentLabel"}},
    {1047, {"filePanel"}},
    {1048, {"elementsPanel"}},
    {1049, {"helpPanel"}},
    {1050, {"controlPanel"}},
    {1051, {"miniCvPanel"}},
    {1052, {"cardEditingAction"}},
    {1053, {"germanAction"}},
    {1054, {"englishAction"}},
    {1055, {"aboutAction"}},
    {1056, {"assistanceAction"}},
    {1057, {"fileAssociationAction"}},
    {1058, {"auditAction"}},
    {1059, {"loadCardAction"}},
    {1060, {"loadText1Action", "loadText2Action", "loadMiniCvAction"}},
    {1061, {"iconAction"}},
    {1062, {"patternAction"}},
    {1064, {"editMiniCvAction"}},
    {1067, {"frenchAction"}},
    {1069, {"printColourAction"}},
    {1070, {"printBlackAndWhiteAction"}},
    {1071, {"printerAction"}},
    {1072, {"printMiniCvAction"}},
    {1073, {"languageMenu"}},
    {1075, {"optionsMenu"}},
    {1077, {"fontOptionsAction"}},
    {1078, {"pasteClipboardAction"}},
    {1080, {"quitAction"}},
    {1081, {"workingFolderAction"}},
    {1083, {"saveCardAction"}},
    {1084, {"saveText1Action", "saveText2Action", "saveMiniCvAction"}},
    {1088, {"printTestAction"}},
    {1089, {"text1Menu"}},
    {1090, {"text2Menu"}},
    {1165, {"textEncodingMenu"}},
    {1166, {"ansiEncodingAction"}},
    {1167, {"utf8EncodingAction"}},
    {1168, {"unicodeEncodingAction"}},
};

void setCaption(MainWindow &window, const QString &name, const QString &text)
{
    // Submenus are found through their action, which carries the same name.
    if (auto *action = window.findChild<QAction *>(name)) {
        action->setText(text);
        return;
    }
    QWidget *control = window.findChild<QWidget *>(name);
    if (auto *panel = qobject_cast<CommandPanel *>(control))
        panel->setCaption(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setEditText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
}

QString number(int n)
{
    return QString::number(n);
}

} // namespace

void applyLanguageToMainWindow(MainWindow &window, const QString &language)
{
    for (const CaptionRow &row : kMainWindowCaptions) {
        const QString text = lookupMessage(language, row.number);
        for (const char *name : row.controls)
            setCaption(window, QLatin1String(name), text);
    }
    window.exportPdfAction->setText(programCaption(ProgramCaption::ExportPdf, language));
    for (QCheckBox *box : {window.cardWidthResetBox, window.cardHeightResetBox,
                           window.iconLeftResetBox, window.iconTopResetBox, window.hiddenBox})
        box->setText(QString());
    const QString reset = lookupMessage(language, 1036);
    for (QCheckBox *box : {window.cardWidthResetBox, window.cardHeightResetBox,
                           window.iconLeftResetBox, window.iconTopResetBox})
        box->setToolTip(reset);
    fillComboLists(window);
}

void fillComboLists(MainWindow &w)
{
    const QString lang = programState().currentLanguage;
    auto word = [&](int n) { return lookupMessage(lang, n); };
    auto composed = [&](int n, const QString &first) { return composeMessage(lang, n, first); };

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

    w.standardFormatList->addItems(
        {word(1027), word(1132), word(1133), word(1134), word(1135), word(1136)});

    // Frame entries: +20 .. +1, the plain word, -1 .. -20.
    const std::pair<QComboBox *, int> frameLists[] = {
        {w.frame1WidthEntry, 1029},  {w.frame2WidthEntry, 1029}, {w.frame1HeightEntry, 1030},
        {w.frame2HeightEntry, 1030}, {w.frame1TopEntry, 1022},   {w.frame2TopEntry, 1022},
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
        int plain;
        int minus;
    };
    auto plusComposed = [&](int n, const QString &sign) {
        return [composed, n, sign](int i) { return composed(n, sign + number(i)); };
    };
    const SmallList smallLists[] = {
        {w.cardWidthEntry, plusComposed(1029, QStringLiteral("+")), 1029, 1029},
        {w.iconWidthEntry, plusComposed(1029, QStringLiteral("+")), 1029, 1029},
        {w.cardHeightEntry, plusComposed(1030, QStringLiteral("+")), 1030, 1030},
        {w.iconHeightEntry, plusComposed(1030, QStringLiteral("+")), 1030, 1030},
        {w.iconTopEntry, plusComposed(1022, QStringLiteral("+")), 1022, 1022},
        {w.iconLeftEntry, [word](int i) { return word(1020) + number(i); }, 1028, 1028},
        {w.frame1LeftEntry, plusComposed(1025, QStringLiteral(" + ")), 1025, 1025},
        {w.frame2LeftEntry, plusComposed(1025, QStringLiteral(" + ")), 1025, 1025},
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

    const QStringList alignments{word(1017), word(1012), word(1013), word(1014)};
    w.frame1TextAlignmentEntry->addItems(alignments);
    w.frame1TextAlignmentEntry->setCurrentIndex(0);
    w.frame1TextAlignmentEntry->setToolTip(word(1169));
    w.frame2TextAlignmentEntry->addItems(alignments);
    w.frame2TextAlignmentEntry->setCurrentIndex(0);
    w.frame2TextAlignmentEntry->setToolTip(word(1170));
    w.frame2PlacementEntry->addItems({word(1024), word(1012), word(1013), word(1014)});
    w.frame2PlacementEntry->setCurrentIndex(0);
    w.frame2PlacementEntry->setToolTip(word(1171));

    w.orientationEntry->addItems({word(1031), word(76), word(75)});

    QStringList gaps{word(1023)};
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
