#pragma once

#include "core/card/CardModel.h"

#include <QJsonArray>
#include <QString>

class QTextDocument;

// What the batch tool's `info` commands print of colours and texts, the same
// for a card's frames and a mini-CV's zones.

// "#RRGGBB".
QString colourName(Colour colour);
// "left", "center" or "right".
QString alignName(Qt::Alignment alignment);
// One entry a line: its text, alignment and runs (text, font, size, styles,
// colour).
QJsonArray linesJson(const QTextDocument &document);
