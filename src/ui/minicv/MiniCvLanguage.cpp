// The mini-CV editor's captions in the chosen language.
#include "ui/minicv/MiniCvEditActions.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvElementPanel.h"
#include "ui/minicv/MiniCvPrintOptionsPanel.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Pairs a catalogue row number with the control whose caption it supplies.
struct CaptionRow
{
    int number;
    QObject *control;
};

} // namespace

void applyLanguageToMiniCvEditor(MiniCvEditorWindow &editor, const QString &language)
{
    // The verbose entry's sign tells the mode: the new words keep it.
    const QString verbose = editor.verboseAction->text();
    // "… +" yields "+", and a caption ending in anything else yields an empty sign.
    const QString verboseSign =
        verbose.endsWith(QLatin1Char('+')) || verbose.endsWith(QLatin1Char('-')) ? verbose.right(1)
                                                                                 : QString();
    // Each row is looked up in the chosen language and given to setControlCaption, whatever kind
    // of control it is. The verbose entry is also in the table, so its sign is added again
    // afterwards.
    const QList<CaptionRow> captions = {
        {2, editor.firstNameLabel},     {1, editor.nameLabel},
        {3, editor.ageLabel},           {4, editor.maritalLabel},
        {19, editor.phoneLabel},        {6, editor.mobileLabel},
        {7, editor.emailLabel},         {5, editor.addressLabel},
        {30, editor.nationalityLabel},  {31, editor.elementPanel},
        {10, editor.mrsButton},         {11, editor.missButton},
        {12, editor.mrButton},          {32, editor.vehicleYesButton},
        {33, editor.vehicleNoButton},   {8, editor.vehicleLabel},
        {9, editor.licenceLabel},       {50, editor.loadPhotoAction},
        {51, editor.fontMenu},          {52, editor.selectionStyleAction},
        {53, editor.frameTitlesAction}, {54, editor.fieldStyleAction},
        {55, editor.saveCvAction},      {56, editor.loadCvMenu},
        {57, editor.printerAction},     {58, editor.printBlackAndWhiteAction},
        {59, editor.printColourAction}, {60, editor.backgroundColourAction},
        {61, editor.optionsMenu},       {62, editor.languageMenu},
        {63, editor.quitAllAction},     {64, editor.signatureAction},
        {65, editor.marginsAction},     {69, editor.fileAssociationAction},
        {70, editor.alignStateAction},  {71, editor.alignContactAction},
        {72, editor.alignBothAction},   {73, editor.alignmentMenu},
        {179, editor.verboseAction},    {86, editor.framesAction},
        {80, editor.printAction},       {81, editor.synchroniseAction},
        {82, editor.browseAction},      {83, editor.exportAction},
        {84, editor.exportPathAction},  {85, editor.magnificationAction},
    };
    for (const CaptionRow &row : captions)
        setControlCaption(row.control, lookupMessage(language, row.number));
    const auto languages = programLanguages();
    // Each language's menu entry is named in the chosen language, from that language's
    // editorMenuName row.
    for (int i = 0; i < kLanguageCount; ++i)
        editor.languageActions[i]->setText(lookupMessage(language, languages[i].editorMenuName));
    // The table has already replaced the verbose caption, and this restores the mode sign saved
    // before it.
    editor.verboseAction->setText(lookupMessage(language, 179) + verboseSign);
    editor.browserAction->setText(programCaption(ProgramCaption::BrowserTypeMenu, language));
    // Added by the printing's commands, with no catalogue row of their own.
    if (auto *pdf = editor.findChild<QAction *>(QStringLiteral("exportPdfAction")))
        pdf->setText(programCaption(ProgramCaption::ExportPdf, language));
    applyLanguageToMiniCvEditActions(editor, language);
    if (auto *calibration = editor.findChild<QAction *>(QStringLiteral("calibrationAction")))
        calibration->setText(programCaption(ProgramCaption::PrinterCalibration, language));
    editor.showFontName(editor.document.labelFont());
    // The new captions must be in the model before setupElementList reads them.
    editor.model.elementCaption = optionalElementCaptions(language);
    // Only the captions change: the user's element choices not yet saved
    // stay as they are.
    editor.setupElementList(MiniCvEditorWindow::ElementSource::CaptionsOnly);
    // The print options, frame hints, nationality pair and field names are relabelled or refitted
    // for the new words after the main captions.
    editor.printPanel->relabel(language);
    editor.setFrameHints();
    editor.fitNationalityPair();
    editor.nameFields();
}
