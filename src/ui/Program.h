#pragma once

#include <QStringList>

class Application;
class Session;

// Everything the program does between the application object's creation and
// the end: returns the exit status.
int runProgram(Application &app, const QStringList &arguments);

// Whether the program can start at all; prints why not and returns false.
bool checkDisplay();

// Gives a new session what its windows ask of the program (the main window
// brought back from the mini-CV editor).
void installWindowHooks(Session &session);

// The program's start: dispatch on the command line (arguments without the
// program's own name) and run the window it opens until it closes.
void startProgram(const QStringList &arguments);
void openCommandLineFile(const QString &argument);
void openMiniCvAtStart(const QString &fileName);
// Creates and prepares the card window with the default card, unless it
// exists.
void createCardWindow();
// When the work that the main window does not need to show is done: at
// once, or right after its first paint, so that the window shows without
// waiting for it. That work is asking the print system what it allows and,
// when no card is opened at start, building the (hidden) card window.
enum class StartWork { Now, AfterFirstPaint };

// Creates and prepares the card window and the main window; loads a card
// parameter file when a name is given.
void prepareMainWindow(const QString &fileName, StartWork work = StartWork::Now);
// Enables the commands that the card, the chosen printer and the mini-CV
// editor allow, on the session's main window if there is one.
void refreshCommandStates();
// The main window's modal run, then one more close.
void runMainWindow();
