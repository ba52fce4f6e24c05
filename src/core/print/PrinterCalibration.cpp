/*
 * Keeps one calibration per printer in the settings store, under a group named from the printer's
 * name, and applies it to a painter before a page is drawn. Both reading and writing pass values
 * through `boundedCalibration`, so a hand-edited or non-numeric entry never reaches the painter
 * out of range. The calibration page draws the cross and rulers the user measures to find the
 * values.
 */
#include "core/print/PrinterCalibration.h"

#include "core/base/Rounding.h"
#include "core/platform/PrinterMetrics.h"
#include "core/settings/Settings.h"

#include <QFont>
#include <QPainter>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

// Printer names may hold any character; the store's keys may not.
QString calibrationKey(const QString &printerName)
{
    // The UTF-8 bytes are written in hexadecimal, so "A b" becomes the group
    // "PrinterCalibration/412062".
    return QStringLiteral("PrinterCalibration/") +
           QString::fromLatin1(printerName.toUtf8().toHex());
}

double bounded(double value, double low, double high, double none)
{
    // A finite value is clamped and anything else becomes `none`. For example, a scale of 1.25
    // becomes 1.1 and NaN becomes 1.0.
    return std::isfinite(value) ? std::clamp(value, low, high) : none;
}

} // namespace

PrinterCalibration boundedCalibration(const PrinterCalibration &c)
{
    PrinterCalibration b;
    // Offsets fall back to no shift and scales to no stretch, so a bad field leaves that axis
    // untouched.
    b.offsetXmm = bounded(c.offsetXmm, -kCalibrationMaxOffsetMm, kCalibrationMaxOffsetMm, 0.0);
    b.offsetYmm = bounded(c.offsetYmm, -kCalibrationMaxOffsetMm, kCalibrationMaxOffsetMm, 0.0);
    b.scaleX = bounded(c.scaleX, kCalibrationMinScale, kCalibrationMaxScale, 1.0);
    b.scaleY = bounded(c.scaleY, kCalibrationMinScale, kCalibrationMaxScale, 1.0);
    return b;
}

PrinterCalibration storedCalibration(const QString &printerName)
{
    PrinterCalibration c;
    if (printerName.isEmpty())
        return c;
    // An unreadable store gives the identity calibration, so the page prints unmoved.
    const std::unique_ptr<QSettings> store = openSettingsStore();
    if (store->status() != QSettings::NoError)
        return c;
    store->beginGroup(calibrationKey(printerName));
    c.offsetXmm = store->value(QStringLiteral("offsetX"), 0.0).toDouble();
    c.offsetYmm = store->value(QStringLiteral("offsetY"), 0.0).toDouble();
    c.scaleX = store->value(QStringLiteral("scaleX"), 1.0).toDouble();
    c.scaleY = store->value(QStringLiteral("scaleY"), 1.0).toDouble();
    store->endGroup();
    // The values are bounded again because the store may have been edited by hand.
    return boundedCalibration(c);
}

bool storeCalibration(const QString &printerName, const PrinterCalibration &given)
{
    if (printerName.isEmpty())
        return false;
    const PrinterCalibration c = boundedCalibration(given);
    const std::unique_ptr<QSettings> store = openSettingsStore();
    if (store->status() != QSettings::NoError || !store->isWritable())
        return false;
    const QString key = calibrationKey(printerName);
    // The old group is removed first, so storing the identity leaves no entry and a changed
    // calibration leaves no stale keys.
    store->remove(key);
    if (!c.isIdentity()) {
        store->beginGroup(key);
        // The readable name sits beside the values because the group key is hexadecimal.
        store->setValue(QStringLiteral("printer"), printerName);
        store->setValue(QStringLiteral("offsetX"), c.offsetXmm);
        store->setValue(QStringLiteral("offsetY"), c.offsetYmm);
        store->setValue(QStringLiteral("scaleX"), c.scaleX);
        store->setValue(QStringLiteral("scaleY"), c.scaleY);
        store->endGroup();
    }
    store->sync();
    // `sync` writes the store out, and its status afterwards tells whether the write held.
    return store->status() == QSettings::NoError;
}

void applyCalibration(QPainter &painter, const PrinterMetrics &m, const PrinterCalibration &c)
{
    if (c.isIdentity())
        return;
    // Scaled from the paper's corner, which lies the printer's offset up and
    // left of the painter's origin.
    painter.translate(c.offsetXmm * m.dpiX / 25.4, c.offsetYmm * m.dpiY / 25.4);
    painter.translate(-m.physicalOffsetX, -m.physicalOffsetY);
    painter.scale(c.scaleX, c.scaleY);
    painter.translate(m.physicalOffsetX, m.physicalOffsetY);
}

void drawCalibrationPage(QPainter &painter, const PrinterMetrics &m)
{
    // Millimetres from the paper's corner become painter coordinates, whose origin is the
    // printable area's corner.
    auto x = [&](double mm) { return mm * m.dpiX / 25.4 - m.physicalOffsetX; };
    auto y = [&](double mm) { return mm * m.dpiY / 25.4 - m.physicalOffsetY; };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    // The pen is 0.15 mm wide but never under one dot.
    pen.setWidthF(qMax(1.0, 0.15 * m.dpiX / 25.4));
    painter.setPen(pen);

    // The cross, 20 mm each way.
    const double c = kCalibrationCrossMm;
    painter.drawLine(QPointF(x(c - 10), y(c)), QPointF(x(c + 10), y(c)));
    painter.drawLine(QPointF(x(c), y(c - 10)), QPointF(x(c), y(c + 10)));

    // Rulers along the cross's lines, out to the paper's far edges: the
    // printed scale is read on them.
    const double paperW = m.physicalWidth * 25.4 / qMax(1, m.dpiX);
    const double paperH = m.physicalHeight * 25.4 / qMax(1, m.dpiY);
    QFont font(QStringLiteral("Liberation Sans"));
    // The text is about 2.5 mm high, and at least 6 pixels.
    font.setPixelSize(qMax(6, roundEven(2.5 * m.dpiY / 25.4)));
    painter.setFont(font);
    // The horizontal ruler lies 15 mm below the cross and runs from 10 mm to 10 mm short of the
    // far edge. Ticks are 6 mm long at each 10, 4 mm at each 5 and 2 mm otherwise, with a number
    // every 10 mm.
    for (int mm = 10; mm <= int(paperW) - 10; ++mm) {
        const double tick = mm % 10 == 0 ? 6 : (mm % 5 == 0 ? 4 : 2);
        painter.drawLine(QPointF(x(mm), y(c + 15)), QPointF(x(mm), y(c + 15 + tick)));
        if (mm % 10 == 0)
            painter.drawText(QPointF(x(mm) + 2, y(c + 15 + 9)), QString::number(mm));
    }
    // The vertical ruler lies 15 mm right of the cross, with the same ticks and numbering.
    for (int mm = 10; mm <= int(paperH) - 10; ++mm) {
        const double tick = mm % 10 == 0 ? 6 : (mm % 5 == 0 ? 4 : 2);
        painter.drawLine(QPointF(x(c + 15), y(mm)), QPointF(x(c + 15 + tick), y(mm)));
        if (mm % 10 == 0)
            painter.drawText(QPointF(x(c + 15 + 8), y(mm) + 4), QString::number(mm));
    }
    // The French instructions sit right of the cross and above it. The expected distance is filled
    // from `kCalibrationCrossMm`.
    painter.drawText(QPointF(x(c + 30), y(c - 12)),
                     QStringLiteral("Mesurez la croix depuis les bords de la feuille : elle doit "
                                    "être à %1 mm du bord gauche et %1 mm du bord haut.")
                         .arg(c));
    painter.drawText(QPointF(x(c + 30), y(c - 6)),
                     QStringLiteral("Les graduations marquent les millimètres depuis les bords "
                                    "de la feuille."));
    // Restoring puts back the caller's pen, font and antialiasing.
    painter.restore();
}
