#pragma once

#include <QString>

class Session;

// Reads a card parameter file into the card and the preview, showing the
// reader's messages; false when the card was not read. The transparency code
// the file holds is given back for the transparency boxes to apply.
bool readCardParameterFile(Session &context, const QString &path, int *transparencyCode = nullptr);

// What the load command does once a file is chosen (also for a file named
// on the command line): read it, then record its layout, set the
// transparency boxes and the window's caption.
bool loadCardAfterChoice(Session &context, const QString &path);

// The main window's title for a card file: its name, marked while the card
// has unsaved changes ("carte.vk1* — Vokira"); the window's own caption
// for a card without a file.
QString cardWindowTitle(const QString &path, bool unsaved);
