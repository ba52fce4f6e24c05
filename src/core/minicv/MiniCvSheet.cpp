/*
 * Finds a sheet's controls by name and gives point-sized fonts a pixel size for the sheet.
 */
#include "core/minicv/MiniCvSheet.h"

#include <cmath>

const SheetControl *MiniCvSheet::find(const QString &name) const
{
    for (const SheetControl &control : controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

QFont fontInPixels(QFont font, int screenPpi)
{
    // A font already in pixels passes unchanged; otherwise 9 pt at 96 ppi becomes 12 px, never
    // less than 1.
    if (font.pixelSize() <= 0) {
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
        font.setPixelSize(qMax(1, int(std::nearbyint(points * screenPpi / 72.0))));
    }
    return font;
}
