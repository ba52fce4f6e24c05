#pragma once

#include "core/minicv/MiniCvLoading.h"

class MiniCvEditorWindow;

// The mini-CV as the editor shows it, ready to be written (zone names aside).
MiniCvRecord miniCvRecordOf(const MiniCvEditorWindow &editor);

// Shows a mini-CV read whole: the language first (so the file's own zone
// titles stay), the element boxes (their handlers lay the sheet out), the
// fields, zones, photo, fonts and colour.
void applyMiniCv(MiniCvEditorWindow &editor, const LoadedMiniCv &loaded);

// Reads a file into the editor, its problems told as `mode` says. False,
// the editor showing what it showed before, when the read stopped.
bool readMiniCvIntoEditor(MiniCvEditorWindow &editor, const QString &path, MiniCvReportMode mode);

// "sauvegarder CV": asks for the file and writes it with its zone files.
// False when nothing was written.
bool saveMiniCvFromEditor(MiniCvEditorWindow &editor);

// "simple", "bi-version", "tri-version": chooses one, two or three files
// and reads them; the last one read is shown.
void loadMiniCvVersions(MiniCvEditorWindow &editor, int count);

// Connects the editor's file commands.
void installMiniCvFileCommands(MiniCvEditorWindow &editor);
