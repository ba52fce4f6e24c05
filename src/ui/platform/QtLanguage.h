#pragma once

// Qt's own words (the buttons of message boxes, the print, file, folder and
// colour dialogs, the edit boxes' context menus) in the program's current
// language, from Qt's translations. Cheap when nothing changed: called before
// each dialog and when the language is switched.
void followProgramLanguage();
