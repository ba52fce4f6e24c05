/*
 * Holds the fixed table of program languages and looks each one up by its code. The index found by
 * languageIndex also selects a column of a caption table, so the rows' order must match the
 * columns' order.
 */
#include "core/catalogue/ProgramLanguages.h"

#include "core/catalogue/AssistanceText.h"

namespace {

// A new language is one more row here, its catalogue, its column in the
// caption tables and its help.
const ProgramLanguage kLanguages[] = {
    {"fr", "french", Msg::FrenchMenuName, Msg::FrenchName, frenchCatalogue, frenchAssistance,
     QLocale::French, QLocale::France},
    {"en", "english", Msg::EnglishMenuName, Msg::EnglishName, englishCatalogue, englishAssistance,
     QLocale::English, QLocale::UnitedKingdom},
    {"de", "german", Msg::GermanMenuName, Msg::GermanName, germanCatalogue, germanAssistance,
     QLocale::German, QLocale::Germany},
};
// Caption tables are arrays of kLanguageCount texts indexed by this table's positions, so adding a
// row without raising the count fails to compile.
static_assert(std::size(kLanguages) == kLanguageCount);

} // namespace

std::span<const ProgramLanguage> programLanguages()
{
    return kLanguages;
}

int languageIndex(const QString &code)
{
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == QLatin1String(kLanguages[i].code))
            return i;
    return -1;
}

const ProgramLanguage &programLanguage(const QString &code)
{
    // An unknown code gives -1, which std::max turns into 0, the first row.
    return kLanguages[std::max(0, languageIndex(code))];
}

bool captionColumnGiven(const char *const (&texts)[kLanguageCount], const QString &code)
{
    const int column = languageIndex(code);
    // A null pointer or an empty text both count as not given.
    return column >= 0 && texts[column] && *texts[column];
}

QString captionColumn(const char *const (&texts)[kLanguageCount], const QString &code)
{
    const int column = languageIndex(code);
    // A code not in the list (-1), the first language (0) and a null entry all read column 0.
    const char *text = column > 0 && texts[column] ? texts[column] : texts[0];
    return QString::fromUtf8(text);
}
