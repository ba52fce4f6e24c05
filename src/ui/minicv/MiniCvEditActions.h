#pragma once

#include <QString>

class MiniCvEditorWindow;

// The mini-CV editor's undo and redo ("Annuler", "Rétablir") at the head of
// its menu, and the shortcuts every desktop editor has on the commands it
// holds: Ctrl+O load, Ctrl+S save, Ctrl+P print, Ctrl+E PDF, Ctrl+Q quit.
void installMiniCvEditActions(MiniCvEditorWindow &editor);
void applyLanguageToMiniCvEditActions(MiniCvEditorWindow &editor, const QString &language);

// A step taken back or done again: the editor shows the CV as it is now.
void showRestoredMiniCv(MiniCvEditorWindow &editor);
