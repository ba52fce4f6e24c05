#pragma once

#include "core/catalogue/Problem.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct CardModel;
class QTextDocument;
struct LoadedCard;

// Loads a frame's or zone's file into `document`: RTF for an ".rtf" name,
// plain text in the encoding it is found to be in otherwise. Nothing when
// the document holds the file's text; else why not (Msg::FileNotFound for a
// missing file), the document left as it was.
std::optional<Problem> loadTextFileInto(QTextDocument &document, const QString &path);

struct CardRead
{
    bool read = false;
    // Everything the reader met, in order, the read or not.
    QList<Problem> problems;
};

// Reads a card parameter file into `card` with its two frame texts, their
// alignments and fonts. A damaged or refused value asks `goOn` whether the
// read goes on (none: it does). What only a window needs (the preview's
// place, the transparency code) is given back in `loaded`. An icon that
// cannot be opened is noted at every read: telling it once is the caller's.
CardRead loadCardFile(const QString &path, CardModel &card, LoadedCard &loaded,
                      const GoOnQuestion &goOn = {});

struct CardWrite
{
    bool written = false;
    QString error;           // why nothing was written
    bool textFailed = false; // and it was a frame text that could not be
};

// Writes the card to `path` and the frame texts to the companion files of
// `baseName` in the card's folder, creating the "element" folder when
// missing: all of them or, when one cannot be written, none (the files there
// before stay as they were). `derivedBase` names the companions a frame text
// is compared with to decide whether it must be written again; with
// `allTexts` every frame text is written. A frame whose file could not be
// read is never written over that file unless it was edited since.
// The pattern and icon lines stay as the card holds them; a picture named
// relative to the card goes with it: saved into another folder, the card
// gets a copy in the "element" folder there, so that it is whole where it is
// saved.
CardWrite writeCardFile(CardModel &card, const QString &path, const QString &baseName,
                        const QString &derivedBase, bool allTexts);

// Everything a save writes of the card, the file and both frame texts, as
// one value: two equal values are the same card for the user.
QByteArray cardContents(CardModel &card);
