#include "ui/print/PrinterCalibrationDialog.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/platform/Dialogs.h"
#include "core/platform/PrinterService.h"
#include "core/state/ProgramState.h"
#include "ui/platform/ModalRun.h"
#include "ui/print/PrintCommands.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox *spin(double low, double high, int decimals, const QString &suffix)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setSingleStep(decimals > 2 ? 0.001 : 0.1);
    box->setSuffix(suffix);
    return box;
}

} // namespace

PrinterCalibrationDialog::PrinterCalibrationDialog(const QString &printerName,
                                                   const PrinterCalibration &c, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterCalibrationDialog"));
    setWindowTitle(QStringLiteral("Vokira : étalonnage de l'imprimante"));
    printerLabel = new QLabel(printerName);
    const QString mm = QStringLiteral(" mm");
    offsetXBox = spin(-kCalibrationMaxOffsetMm, kCalibrationMaxOffsetMm, 2, mm);
    offsetYBox = spin(-kCalibrationMaxOffsetMm, kCalibrationMaxOffsetMm, 2, mm);
    scaleXBox = spin(kCalibrationMinScale, kCalibrationMaxScale, 4, QString());
    scaleYBox = spin(kCalibrationMinScale, kCalibrationMaxScale, 4, QString());
    offsetXBox->setValue(c.offsetXmm);
    offsetYBox->setValue(c.offsetYmm);
    scaleXBox->setValue(c.scaleX);
    scaleYBox->setValue(c.scaleY);
    printPageButton = new QPushButton(QStringLiteral("Imprimer la page d'étalonnage"));
    auto *help = new QLabel(QStringLiteral(
        "Imprimez la page, mesurez la croix : elle doit être à 30 mm des bords gauche et haut. "
        "Entrez le déplacement à appliquer (vers la droite et vers le bas positifs) et, si les "
        "graduations sont trop longues ou trop courtes, l'échelle."));
    help->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Imprimante :"), printerLabel);
    form->addRow(QStringLiteral("Décalage horizontal :"), offsetXBox);
    form->addRow(QStringLiteral("Décalage vertical :"), offsetYBox);
    form->addRow(QStringLiteral("Échelle horizontale :"), scaleXBox);
    form->addRow(QStringLiteral("Échelle verticale :"), scaleYBox);
    auto *buttons = new QDialogButtonBox;
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
    return boundedCalibration(
        {offsetXBox->value(), offsetYBox->value(), scaleXBox->value(), scaleYBox->value()});
}

bool printCalibrationPage(PrinterService &printers)
{
    const std::unique_ptr<PrintJob> job =
        printers.beginJob(QStringLiteral("Vokira : étalonnage"), QPageLayout::Portrait);
    if (!job) {
        dialogs().showMessage(MessageKind::Warning, message(Msg::NoPrinter), MessageButton::Ok, 9);
        return false;
    }
    drawCalibrationPage(job->painter(),
                        printerMetricsFrom(job->pageLayout(), job->dotsPerInch(), 96));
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
    if (name.isEmpty()) {
        dialogs().showMessage(MessageKind::Warning, message(Msg::NoPrinter), MessageButton::Ok, 9);
        return;
    }
    PrinterCalibrationDialog dialog(name, storedCalibration(name), parent);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    if (!storeCalibration(name, dialog.calibration()))
        dialogs().showMessage(MessageKind::Information,
                              QStringLiteral("Vokira : écriture en registre refusée"),
                              MessageButton::Ok, 9);
}
