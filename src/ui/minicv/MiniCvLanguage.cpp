// The mini-CV editor's captions in the chosen language.
#include "ui/minicv/MiniCvEditActions.h"
#include "ui/minicv/MiniCvEditorWindow.h"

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

struct CaptionRow
{
    int number;
    QObject *control;
};

QList<CaptionRow> editorCaptions(const MiniCvEditorWindow &e)
{
    return {
        {34, e.okButton},
        {35, e.endButton},
        {2, e.firstNameLabel},
        {1, e.nameLabel},
        {3, e.ageLabel},
        {4, e.maritalLabel},
        {19, e.phoneLabel},
        {6, e.mobileLabel},
        {7, e.emailLabel},
        {5, e.addressLabel},
        {13, e.copiesLabel},
        {28, e.widthLabel},
        {29, e.heightLabel},
        {30, e.nationalityLabel},
        {31, e.elementGroup},
        {10, e.mrsButton},
        {11, e.missButton},
        {12, e.mrButton},
        {32, e.vehicleYesButton},
        {33, e.vehicleNoButton},
        {8, e.vehicleLabel},
        {9, e.licenceLabel},
        {50, e.loadPhotoAction},
        {51, e.fontMenu},
        {52, e.selectionStyleAction},
        {53, e.frameTitlesAction},
        {54, e.fieldStyleAction},
        {55, e.saveCvAction},
        {56, e.loadCvMenu},
        {57, e.printerAction},
        {58, e.printBlackAndWhiteAction},
        {59, e.printColourAction},
        {60, e.backgroundColourAction},
        {61, e.optionsMenu},
        {62, e.languageMenu},
        {63, e.quitAllAction},
        {64, e.signatureAction},
        {65, e.marginsAction},
        {69, e.fileAssociationAction},
        {70, e.alignStateAction},
        {71, e.alignContactAction},
        {72, e.alignBothAction},
        {73, e.alignmentMenu},
        {179, e.verboseAction},
        {86, e.framesAction},
        {80, e.printAction},
        {81, e.synchroniseAction},
        {82, e.browseAction},
        {83, e.exportAction},
        {84, e.exportPathAction},
        {85, e.magnificationAction},
    };
}

} // namespace

void applyLanguageToMiniCvEditor(MiniCvEditorWindow &editor, const QString &language)
{
    // The verbose entry's sign tells the mode: the new words keep it.
    const QString verbose = editor.verboseAction->text();
    const QString verboseSign =
        verbose.endsWith(QLatin1Char('+')) || verbose.endsWith(QLatin1Char('-')) ? verbose.right(1)
                                                                                 : QString();
    for (const CaptionRow &row : editorCaptions(editor))
        setControlCaption(row.control, lookupMessage(language, row.number));
    const auto languages = programLanguages();
    for (int i = 0; i < kLanguageCount; ++i)
        editor.languageActions[i]->setText(lookupMessage(language, languages[i].editorMenuName));
    editor.verboseAction->setText(lookupMessage(language, 179) + verboseSign);
    editor.browserAction->setText(programCaption(ProgramCaption::BrowserTypeMenu, language));
    // Added by the printing's commands, with no catalogue row of their own.
    if (auto *pdf = editor.findChild<QAction *>(QStringLiteral("exportPdfAction")))
        pdf->setText(programCaption(ProgramCaption::ExportPdf, language));
    applyLanguageToMiniCvEditActions(editor, language);
    if (auto *calibration = editor.findChild<QAction *>(QStringLiteral("calibrationAction")))
        calibration->setText(programCaption(ProgramCaption::PrinterCalibration, language));
    editor.showFontName(editor.document.labelFont());
    editor.model.elementCaption = optionalElementCaptions(language);
    // Only the captions change: the user's element choices not yet saved
    // stay as they are.
    editor.setupElementList(MiniCvEditorWindow::ElementSource::CaptionsOnly);
    editor.orientationList->clear();
    editor.orientationList->setEditText(lookupMessage(language, 74));
    editor.orientationList->addItems(
        {lookupMessage(language, Msg::Horizontal), lookupMessage(language, Msg::Vertical)});
    editor.orientationList->setCurrentIndex(-1);
    editor.orientationList->setEditText(lookupMessage(language, 74));
    editor.setFrameHints();
    editor.fitNationalityPair();
}
