#pragma once

#include <QByteArray>
#include <QRectF>

#include <optional>

// The PDF with a MediaBox, a TrimBox and a BleedBox on every page, given in
// millimetres from the top-left corner of the page as it was written,
// `pageHeightMm` high: a page written in whole points is given its exact
// size this way. The pages are written again after the file as an update,
// the way PDF lets a file be amended: the bytes before stay as they were.
// None when the file is not laid out the way it can be read here.
std::optional<QByteArray> withPageBoxes(const QByteArray &pdf, double pageHeightMm,
                                        const QRectF &mediaMm, const QRectF &trimMm,
                                        const QRectF &bleedMm);
