#pragma once

#include "core/card/CardHistory.h"
#include "core/card/CardModel.h"
#include "core/card/GeometrySnapshot.h"
#include "core/minicv/MiniCvModel.h"
#include "core/platform/PrinterMetrics.h"
#include "core/print/PrintState.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"

#include <QImage>

// What one run of the program holds, windows aside: the card, the mini-CV,
// the flags the windows share and what was measured or chosen on the way.
// The desktop program's Session owns one, the batch tool makes its own, and
// every test a fresh one, so nothing carries over from one to the next.
// While it lives it is the run in use (core/run/CurrentRun.h); the one it
// replaced comes back when it goes.
class RunState
{
public:
    RunState();
    ~RunState();
    RunState(const RunState &) = delete;
    RunState &operator=(const RunState &) = delete;

    ProgramState program;
    CardModel card;
    // The card editor's undo history.
    CardHistory cardHistory{card};
    MiniCvModel miniCv;
    PrinterMetrics printerMetrics;
    PrintState print;
    GeometrySnapshot geometry;
    StartDirectories startDirectories;
    // The picture pasted from the clipboard: the card's background, shown
    // and printed, while the card has no pattern file. Loading a card or
    // choosing a pattern lets it go.
    QImage pastedImage;

private:
    RunState *previous = nullptr;
};
