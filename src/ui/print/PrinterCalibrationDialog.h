#pragma once

#include "core/print/PrinterCalibration.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class PrinterService;

// "Étalonnage de l'imprimante…": prints the calibration page on the current
// printer and takes the offsets (and scales) the user measured on it, kept
// for that printer and applied to all it prints.
class PrinterCalibrationDialog : public QDialog
{
    Q_OBJECT

public:
    PrinterCalibrationDialog(const QString &printerName, const PrinterCalibration &calibration,
                             QWidget *parent = nullptr);

    PrinterCalibration calibration() const;

    QLabel *printerLabel = nullptr;
    QDoubleSpinBox *offsetXBox = nullptr;
    QDoubleSpinBox *offsetYBox = nullptr;
    QDoubleSpinBox *scaleXBox = nullptr;
    QDoubleSpinBox *scaleYBox = nullptr;
    QPushButton *printPageButton = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

// The calibration page, uncalibrated, on the current printer; false with the
// reason shown when it cannot be printed.
bool printCalibrationPage(PrinterService &printers);

// Runs the dialog for the current printer; OK stores what was entered.
void calibrateCurrentPrinter(QWidget *parent);
