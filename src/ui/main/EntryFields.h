#pragma once

#include <QHash>
#include <QObject>

#include <functional>

class QComboBox;
class QCompleter;
class QPushButton;
class QWidget;

// The main window's entry fields and hover buttons. An entry field acts when
// Enter comes up in it, and only on an Enter pressed there: the Enter that
// closed a dialog comes up in the field too. One instance watches every field
// of the window, the frame editors' included, so that an Enter pressed in one
// field never acts in another.
class EntryFields : public QObject
{
public:
    explicit EntryFields(QObject *parent);

    // An editable combo box placed at the design's place, captioned `text`
    // (also its line edit's accessible name). `onEnter`, when given, runs
    // when Enter comes up in it.
    QComboBox *makeCombo(QWidget *parent, const char *name, const QString &text, int left, int top,
                         int width, std::function<void()> onEnter);
    // The button takes the keyboard focus while the pointer moves over it.
    void focusOnHover(QPushButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<QObject *, std::function<void()>> enterHandlers;
    // The entry field that Enter went down in, until it comes up.
    QObject *enterPressedOn = nullptr;
    // Lent to each entry field's line edit while it joins its combo box (see
    // makeCombo), then taken back.
    QCompleter *completerPlaceholder = nullptr;
};
