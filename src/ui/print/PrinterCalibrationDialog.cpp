/*
 * Builds the printer calibration dialog and the two commands around it. calibrateCurrentPrinter
 * finds the current printer by name, loads that printer's stored calibration into the dialog, runs
 * it modally and, on OK, stores the bounded values the dialog returns under the same name. While
 * the dialog is open, its button prints the calibration page through printCalibrationPage. That
 * function opens a job on the printer service, draws the page from the job's own metrics and
 * reports any failure in a message box.
 */
#include "ui/print/PrinterCalibrationDialog.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/platform/PrinterService.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ModalRun.h"
#include "ui/print/PrintCommands.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both kinds of field come from here: offsets use 2 decimals and step by 0.1, scales use 4
// decimals and step by 0.001. The range text is formatted in the user's locale, so its decimal
// separator matches what the box accepts.
QDoubleSpinBox *spin(double low, double high, int decimals, const QString &suffix)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSingleStep(decimals > 2 ? 0.001 : 0.1);
    box->setSuffix(suffix);
    // A value beyond the range is not taken: the range is shown beside the
    // box, and told to screen readers, so that this is no surprise.
    const QString range =
        QStringLiteral("%1 … %2%3").arg(QLocale().toString(low), QLocale().toString(high), suffix);
    box->setToolTip(range);
    box->setAccessibleDescription(range);
    return box;
}

// The box with its range beside it.
QWidget *withRange(QDoubleSpinBox *box)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // Zero margins keep this row level with the form's other fields, and the stretch holds the box
    // and its range label at the left when the dialog widens.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // The label reuses the tool tip set by spin, so both show the same range text.
    auto *range = new QLabel(box->toolTip());
    range->setObjectName(QStringLiteral("range"));
    layout->addWidget(range);
    layout->addStretch();
    return row;
}

} // namespace

PrinterCalibrationDialog::PrinterCalibrationDialog(const QString &printerName,
                                                   const PrinterCalibration &c, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterCalibrationDialog"));
    setWindowTitle(captionText(ProgramCaption::CalibrationTitle));
    printerLabel = new QLabel(printerName);
    const QString mm = QStringLiteral(" mm");
    offsetXBox = spin(-kCalibrationMaxOffsetMm, kCalibrationMaxOffsetMm, 2, mm);
    offsetYBox = spin(-kCalibrationMaxOffsetMm, kCalibrationMaxOffsetMm, 2, mm);
    scaleXBox = spin(kCalibrationMinScale, kCalibrationMaxScale, 4, QString());
    scaleYBox = spin(kCalibrationMinScale, kCalibrationMaxScale, 4, QString());
    // The stored values go in after the ranges are set, so QDoubleSpinBox clamps any value that
    // lies outside them.
    offsetXBox->setValue(c.offsetXmm);
    offsetYBox->setValue(c.offsetYmm);
    scaleXBox->setValue(c.scaleX);
    scaleYBox->setValue(c.scaleY);
    printPageButton = new QPushButton(captionText(ProgramCaption::PrintCalibrationPage));
    auto *help = new QLabel(captionText(ProgramCaption::CalibrationNotice));
    help->setObjectName(QStringLiteral("calibrationNotice"));
    help->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(captionText(ProgramCaption::PrinterField), printerLabel);
    // The box sits in a row with its range, away from its label: it is
    // named by the label's words, for screen readers.
    const auto addField = [form](ProgramCaption caption, QDoubleSpinBox *box) {
        auto *label = new QLabel(captionText(caption));
        label->setBuddy(box);
        // A caption such as "Offset X :" gives the accessible name "Offset X": it is trimmed, the
        // colon is chopped, and it is trimmed again to drop the space before the colon.
        QString name = label->text().trimmed();
        if (name.endsWith(u':'))
            name.chop(1);
        box->setAccessibleName(name.trimmed());
        form->addRow(label, withRange(box));
    };
    addField(ProgramCaption::OffsetXField, offsetXBox);
    addField(ProgramCaption::OffsetYField, offsetYBox);
    addField(ProgramCaption::ScaleXField, scaleXBox);
    addField(ProgramCaption::ScaleYField, scaleYBox);
    auto *buttons = new QDialogButtonBox;
    okButton =
        buttons->addButton(captionText(ProgramCaption::DialogOk), QDialogButtonBox::AcceptRole);
    cancelButton =
        buttons->addButton(captionText(ProgramCaption::DialogCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The page goes to the printer service's current printer, not to the name shown. Its bool
    // result is dropped because printCalibrationPage shows its own failures.
    connect(printPageButton, &QPushButton::clicked, this,
            [] { printCalibrationPage(printerService()); });
    auto *whole = new QVBoxLayout(this);
    whole->addWidget(help);
    whole->addLayout(form);
    whole->addWidget(printPageButton);
    whole->addWidget(buttons);
}

PrinterCalibration PrinterCalibrationDialog::calibration() const
{
    // The box ranges already limit each value, and boundedCalibration is applied on top of them.
    return boundedCalibration(
        {offsetXBox->value(), offsetYBox->value(), scaleXBox->value(), scaleYBox->value()});
}

bool printCalibrationPage(PrinterService &printers)
{
    const std::unique_ptr<PrintJob> job =
        printers.beginJob(captionText(ProgramCaption::CalibrationJob), QPageLayout::Portrait);
    // A null job means no print job could be started, so the warning is shown and nothing is
    // drawn.
    if (!job) {
        dialogs().showMessage(MessageKind::Warning, message(Msg::NoPrinter), MessageButton::Ok, 9);
        return false;
    }
    // The page is laid out from the job's own page layout and resolution, with no stored
    // calibration applied.
    drawCalibrationPage(job->painter(),
                        printerMetricsFrom(job->pageLayout(), job->dotsPerInch(), 96));
    // finish tells whether the job went through; on failure the job's own error text is shown.
    if (!job->finish()) {
        dialogs().showMessage(MessageKind::Error, job->errorString(), MessageButton::Ok, 9);
        return false;
    }
    return true;
}

void calibrateCurrentPrinter(QWidget *parent)
{
    PrinterService &printers = printerService();
    const QString name = currentPrinterName(printers);
    // Without a printer the dialog is never opened.
    if (name.isEmpty()) {
        dialogs().showMessage(MessageKind::Warning, message(Msg::NoPrinter), MessageButton::Ok, 9);
        return;
    }
    // The values are loaded, and later stored, under the printer's name.
    PrinterCalibrationDialog dialog(name, storedCalibration(name), parent);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // Cancel leaves the stored values untouched. A refused write is only reported, and the entered
    // values are kept nowhere else.
    if (!storeCalibration(name, dialog.calibration()))
        dialogs().showMessage(MessageKind::Information,
                              QStringLiteral("Vokira : écriture en registre refusée"),
                              MessageButton::Ok, 9);
}
