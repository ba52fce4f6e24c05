#pragma once

#include "core/minicv/MiniCvSheet.h"
#include "core/print/PrintState.h"

#include <QList>
#include <optional>

class MiniCvEditorWindow;

// The sheets one page prints: the CV on screen, or each version read in
// turn when the last load read several. Nothing when a version cannot be
// read (told) or the user keeps unsaved edits; the CV on screen is shown
// again afterwards.
std::optional<QList<MiniCvSheet>> sheetsToPrint(MiniCvEditorWindow &editor);

// "impression couleur" and "impression noir et blanc": the main window's
// print command, printing the editor's page.
void printMiniCv(MiniCvEditorWindow &editor, PrintMode mode);

// "Exporter en PDF…": the page as the printer would have it, to a file.
void exportMiniCvPdf(MiniCvEditorWindow &editor);

// "Tests" › "impression": tells each frame below the page and each zone line
// too wide or zone text too tall, then a summary; the number found.
int runMiniCvPrintTest(MiniCvEditorWindow &editor);

// Connects the editor's print entries and its print options.
void installMiniCvPrintCommands(MiniCvEditorWindow &editor);
