#pragma once

#include "ui/platform/Widgets.h"

#include <initializer_list>
#include <utility>

class QCheckBox;

// A group box of the main window's entries (a frame, the card, the icon):
// it relabels itself and refills its drop-down lists when the language
// changes.
class EntryGroupPanel : public VGroupBox
{
    Q_OBJECT

public:
    using VGroupBox::VGroupBox;

    // The captions and tips in a language.
    virtual void relabel(const QString &language) = 0;
    // The entries' drop-down lists in a language, each entry back on its
    // plain word.
    virtual void fillLists(const QString &language) = 0;

protected:
    // Each control captioned by its catalogue row; a null control is skipped.
    static void showCaptions(std::initializer_list<std::pair<int, QObject *>> rows,
                             const QString &language);
    // A reset box shows no caption: its tip says what it does, and screen
    // readers name it after the entry it sits beside (its catalogue row).
    static void labelResetBox(QCheckBox *box, int entryRow, const QString &language);
};
