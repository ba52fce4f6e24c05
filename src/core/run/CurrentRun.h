#pragma once

#include "core/run/RunState.h"

// The run in use: the last RunState made that still lives. Code is handed
// the run it works on (a RunState&, a CardModel&, …); these reach the one in
// use from where nothing hands it down: the program's assembly, the tests'
// fixtures and the few places the architecture notes name. There must be
// one: the programs and the test fixtures make it before anything reads the
// card.
RunState &runState();

CardModel &cardModel();
CardHistory &cardHistory();
MiniCvModel &miniCvModel();
PrinterMetrics &printerMetrics();
GeometrySnapshot &geometrySnapshot();
StartDirectories &startDirectories();
PrintState &printState();

// Sets startDirectories() from the settings store (see storedStartDirectories).
void readStartDirectories();
