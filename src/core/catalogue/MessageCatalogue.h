#pragma once

#include "core/catalogue/MessageIds.h"

#include <QString>

#include <span>

// One row of a language's catalogue: a message by its number.
struct CatalogueText
{
    quint16 number;
    const char *text;
};

// Each language's rows, sorted by number; the languages' list names them.
std::span<const CatalogueText> frenchCatalogue();
std::span<const CatalogueText> englishCatalogue();
std::span<const CatalogueText> germanCatalogue();

// The text of a message in a language; empty for an unknown language or
// number.
QString lookupMessage(const QString &language, int number);
QString lookupMessage(const QString &language, Msg id);

// The composed messages: fixed pieces around one or two inserted texts.
// Whether a composed text has its own opening words in that language.
bool composedMessageGiven(const QString &language, int number);
QString composeMessage(const QString &language, int number, const QString &first,
                       const QString &second = QString());
QString composeMessage(const QString &language, Msg id, const QString &first,
                       const QString &second = QString());
