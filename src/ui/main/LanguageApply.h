#pragma once

#include <QStringList>

#include <functional>

class MainWindow;

// Re-labels the main window in a language and refills its lists.
void applyLanguageToMainWindow(MainWindow &window, const QString &language);
// Names the controls that show no caption (reset boxes, the card's slider,
// the icon's pictures) for screen readers, in a language.
void nameUncaptionedControls(MainWindow &window, const QString &language);
// Refills the drop-down lists of the main window's twenty combo boxes in the
// current language.
void fillComboLists(MainWindow &window);
// An increment entry's list: `plus` of reach .. 1, the plain word, `minus`
// of -1 .. -reach.
QStringList incrementItems(int reach, const std::function<QString(int)> &plus, const QString &plain,
                           const std::function<QString(int)> &minus);
