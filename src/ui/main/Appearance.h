#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The notice under a frame whose line is wider than the frame.
QString textTooWideNotice(int lineWidth, int frameWidth);

// The alignment code of the card file for an entry of the text alignment
// lists ("texte", "gauche", "centré", "droite"), or -1 for the heading entry
// or no entry.
int alignmentOfEntry(int index);
