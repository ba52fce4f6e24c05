/*
 * Looks up numbered message texts per language and builds messages by splicing caller text between
 * fixed pieces. lookupMessage maps a language name to an index through languageIndex, then
 * binary-searches that language's catalogue rows by number. composeMessage scans the local
 * kComposed table instead of the catalogue. The Msg overloads only convert the enum to int and
 * delegate.
 */
#include "core/catalogue/MessageCatalogue.h"

#include "core/catalogue/ProgramLanguages.h"

#include <algorithm>

// Returns an empty string when the language is unknown or the number is absent. The binary search
// requires each catalogue to be sorted ascending by number; if numbers repeat, the first matching
// row wins.
QString lookupMessage(const QString &language, int number)
{
    const int lang = languageIndex(language);
    // A negative index marks an unknown language and must not be used to index programLanguages().
    if (lang < 0)
        return {};
    const auto rows = programLanguages()[lang].catalogue();
    // Finds the first row whose number is not below the one asked for; with rows 10, 100 and 200,
    // asking for 150 lands on 200.
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), number,
                         [](const CatalogueText &row, int n) { return row.number < n; });
    // The end test covers numbers above every row; the number test covers gaps such as 150 above.
    if (it == rows.end() || it->number != number)
        return {};
    // Catalogue texts are stored as UTF-8 bytes.
    return QString::fromUtf8(it->text);
}

QString lookupMessage(const QString &language, Msg id)
{
    // Msg enumerators must equal their catalogue numbers for this cast to find the right row.
    return lookupMessage(language, int(id));
}

namespace {

// Fixed text around one or two inserted strings for a single composed message.
struct ComposedPieces
{
    // Matched by a linear scan, so the table needs no sorting.
    int number;
    // The text before "first" in each language of the list, between "first"
    // and "second", and after "second".
    const char *before[kLanguageCount];
    // Shared by every language; an empty string adds nothing.
    const char *between;
    const char *after;
};

// 1022 to 1052 are entry-field words followed by the increment; 1138 to 1148
// are notices whose wording stays French in every language, as they always
// were.
constexpr ComposedPieces kComposed[] = {
    {1022, {"hauteur", "height", "Hoehe"}, "", ""},
    {1025, {"bord gauche", "left", "links"}, "", ""},
    {1028, {"marge", "margin", "Rand"}, "", ""},
    {1029, {"largeur", "width", "Breite"}, "", ""},
    {1030, {"longueur", "length", "Laenge"}, "", ""},
    {1052, {"accès carte", "card access", "Karte-Zugang"}, "", ""},
    {1138,
     {"Conseil ", "Conseil ", "Conseil "},
     " : choisissez une taille de police d'en-tête de cadre 1 au moins égale à :",
     " - Avertissement 300"},
    {1140,
     {"Conseil ", "Conseil ", "Conseil "},
     " : diminuez la longueur du cadre 1 d'au moins :",
     " - Avertissement 310"},
    {1141, {"Avertissement ", "Avertissement ", "Avertissement "}, "", ""},
    {1142,
     {"Opération non supportée par le système - Erreur ",
      "Opération non supportée par le système - Erreur ",
      "Opération non supportée par le système - Erreur "},
     "",
     ""},
    {1144,
     {"L'extension de fichier n'est pas ", "L'extension de fichier n'est pas ",
      "L'extension de fichier n'est pas "},
     " , l'extension standard permettant de reconnaitre les fichiers ",
     " , voulez-vous conserver ce nom de fichier ?"},
    {1146,
     {"Position du cadre ", "Position du cadre ", "Position du cadre "},
     " recalculée automatiquement",
     ""},
    {1148, {"Cadre ", "Cadre ", "Cadre "}, " redimensionné automatiquement", ""},
};

} // namespace

// Gives false for any number not in kComposed, without consulting the catalogue.
bool composedMessageGiven(const QString &language, int number)
{
    for (const ComposedPieces &pieces : kComposed)
        if (pieces.number == number)
            return captionColumnGiven(pieces.before, language);
    return false;
}

QString composeMessage(const QString &language, int number, const QString &first,
                       const QString &second)
{
    // The index only validates the language here; captionColumn picks the piece itself.
    const int lang = languageIndex(language);
    if (lang < 0)
        return {};
    for (const ComposedPieces &pieces : kComposed) {
        if (pieces.number != number)
            continue;
        // The texts with a single insertion ignore "second", as the pieces
        // after "first" are empty or complete the sentence on their own.
        const bool takesSecond = number == 1138 || number == 1140 || number == 1144;
        // For 1022 in German with first "+12", the result is "Hoehe+12".
        QString text = captionColumn(pieces.before, language) + first;
        text += QString::fromUtf8(pieces.between);
        // For 1140, first "1" and second "12" give "Conseil 1 : diminuez la longueur du cadre 1
        // d'au moins :12 - Avertissement 310".
        if (takesSecond)
            text += second;
        text += QString::fromUtf8(pieces.after);
        return text;
    }
    // Numbers not in kComposed yield an empty string.
    return {};
}

QString composeMessage(const QString &language, Msg id, const QString &first, const QString &second)
{
    return composeMessage(language, int(id), first, second);
}
