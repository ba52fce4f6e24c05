#pragma once

#include "core/run/CurrentRun.h"
#include "ui/session/Session.h"

// The session in use: the last Session made that still lives; there is one
// while the program or a test runs. Windows and commands are handed their
// Session or RunState; these reach the one in use from where nothing hands
// it down: the program's assembly, the tests' fixtures and the few places
// the architecture notes name.
Session &session();

AppWindows &appWindows();
PreviewState &previewState();
AppearanceState &appearanceState();
FrameTextState &frameTextState();

// True when the program was started with an argument.
bool hasCommandLineArgument();
void closeAllWindows();
void destroyWindows();
