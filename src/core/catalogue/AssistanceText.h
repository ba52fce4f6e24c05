#pragma once

#include <QStringList>

// The built-in help of the assistance window, one per language. Each line is
// one paragraph of the help; none is longer than 255 characters. The French
// help is the one the program was written with; the others say the same in
// the same order of sections.

QString assistanceTitle();
// The eight lines of the minimal configuration, two empty ones first.
QStringList minimalConfiguration();
// Everything after the configuration: the sections on use, the places of the
// elements, the new features, common problems and the message codes.
QStringList assistanceSections();
// Title, configuration and sections, in display order: the French help.
QStringList assistanceLines();
QStringList frenchAssistance();
QStringList englishAssistance();
QStringList germanAssistance();
// The help in a language of the list, French for any other code.
QStringList assistanceLines(const QString &language);
// The title and the headings of the sections, which are written in capitals.
bool isAssistanceHeading(const QString &line);
