#pragma once

#include <QStringList>

class Application;

// Everything the program does between the application object's creation and
// the end: returns the exit status.
int runProgram(Application &app, const QStringList &arguments);

// Whether the program can start at all; prints why not and returns false.
bool checkDisplay();

// The program's start: dispatch on the command line (arguments without the
// program's own name) and run the window it opens until it closes.
void startProgram(const QStringList &arguments);
void openCommandLineFile(const QString &argument);
void openMiniCvAtStart(const QString &fileName);
// Creates and prepares the card window with the default card, unless it
// exists.
void createCardWindow();
// When the main window asks the print system what it allows: at once, or
// right after its first paint, so that the window shows without waiting.
enum class PrinterCheck { Now, AfterFirstPaint };

// Creates and prepares the card window and the main window; loads a card
// parameter file when a name is given.
void prepareMainWindow(const QString &fileName, PrinterCheck printers = PrinterCheck::Now);
// The main window's modal run, then one more close.
void runMainWindow();
