#pragma once

#include <QString>

class QPainter;
struct PrinterMetrics;

// How far a printer moves and stretches what it prints, as the user measured
// it on the calibration page: every page printed on that printer is moved by
// the offsets and scaled from the paper's corner, so that it lands where it
// was drawn. A PDF file is never calibrated.
struct PrinterCalibration
{
    double offsetXmm = 0.0;
    double offsetYmm = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;

    bool isIdentity() const
    {
        return offsetXmm == 0.0 && offsetYmm == 0.0 && scaleX == 1.0 && scaleY == 1.0;
    }
};

// The offsets and scales the dialog and the store accept.
constexpr double kCalibrationMaxOffsetMm = 20.0;
constexpr double kCalibrationMinScale = 0.9;
constexpr double kCalibrationMaxScale = 1.1;

// The calibration within those bounds; what is not a number is taken as none.
PrinterCalibration boundedCalibration(const PrinterCalibration &calibration);

// The calibration stored for that printer, or none.
PrinterCalibration storedCalibration(const QString &printerName);
// False when the store refuses it. An identity calibration removes the entry.
bool storeCalibration(const QString &printerName, const PrinterCalibration &calibration);

// Sets the painter up so that what follows is drawn calibrated, on a page of
// `metrics` whose origin is the printable area's corner.
void applyCalibration(QPainter &painter, const PrinterMetrics &metrics,
                      const PrinterCalibration &calibration);

// The calibration page: a cross 30 mm from the paper's left and top edges,
// rulers along the top and the left in millimetres, and how to read them.
void drawCalibrationPage(QPainter &painter, const PrinterMetrics &metrics);

// Where the calibration page's cross stands, from the paper's corner.
constexpr double kCalibrationCrossMm = 30.0;
