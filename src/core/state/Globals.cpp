// The single instances of the program-wide records.
#include "core/card/CardModel.h"
#include "core/minicv/MiniCvModel.h"
#include "core/render/PrinterMetrics.h"

PrinterMetrics &printerMetrics()
{
    // Each accessor builds its object on first call and returns that same one afterwards.
    static PrinterMetrics metrics;
    return metrics;
}

MiniCvModel &miniCvModel()
{
    static MiniCvModel model;
    return model;
}

CardModel &cardModel()
{
    static CardModel model;
    return model;
}
