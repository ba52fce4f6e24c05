#pragma once

#include "core/catalogue/MessageCatalogue.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <span>

// A language the windows, the messages and the help can be shown in.
struct ProgramLanguage
{
    // As the settings, the .vk4 file and the command line write it.
    const char *code;
    // Names its entries in the windows' language menus ("frenchAction").
    const char *actionName;
    // Its name as every language of the list writes it: the catalogue rows
    // of the main window's menus and of the mini-CV editor's.
    Msg menuName;
    Msg editorMenuName;
    std::span<const CatalogueText> (*catalogue)();
    // The help, a paragraph a line; the title and the headings in capitals.
    QStringList (*assistance)();
    // How dates read in it.
    QLocale::Language locale;
    QLocale::Territory territory;
};

// Every language, French first: the windows were designed in it and it is
// the language of a first run.
std::span<const ProgramLanguage> programLanguages();
inline constexpr int kLanguageCount = 3;

// The position in the list, which is also the column of the caption tables;
// -1 for a code not in the list (case matters).
int languageIndex(const QString &code);
// The language of that code, French for one not in the list.
const ProgramLanguage &programLanguage(const QString &code);
// A text of a caption table: the column of the language, French where that
// column is empty.
QString captionColumn(const char *const (&texts)[kLanguageCount], const QString &code);
// Whether the row holds a text of its own for that language, rather than
// leaving it to fall back to French: a language added to the list must bring
// every text, and its tests say which it lacks.
bool captionColumnGiven(const char *const (&texts)[kLanguageCount], const QString &code);
