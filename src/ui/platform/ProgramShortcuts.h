#pragma once

// Lets the program's own shortcuts (Ctrl+E, Ctrl+S, Ctrl+Z, ...) work while an
// entry field has the focus: a line edit or a text box would otherwise keep
// the keys it knows for its own editing (Ctrl+E moves a line edit's cursor to
// the end) and the command would never run. Installed once for the whole
// application; calling it again does nothing.
void giveProgramShortcutsPrecedence();
