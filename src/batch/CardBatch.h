#pragma once

#include "core/catalogue/Problem.h"

#include <QStringList>

class QTextStream;
struct CardModel;

// The batch tool's card commands: check, info, convert, png.
int cardCommand(const QString &command, const QStringList &arguments, QTextStream &out,
                QTextStream &err);

// The card's sheets as a PDF file: pdf IN.vk1 OUT.pdf [--bw] [--sheets N]
// [--test] [--dpi N] [--paper a4|letter].
int pdfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The sheet layouts one a line, the name, a tab and the geometry:
// layouts [IN.vk1] [--paper a4|letter].
int layoutsCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The card as the batch tool's "info" prints it: one JSON object, with the
// numbers of the problems its read met.
QByteArray cardAsJson(const CardModel &card, const QList<Problem> &problems);
