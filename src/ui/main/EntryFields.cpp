#include "ui/main/EntryFields.h"

#include "ui/platform/Widgets.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kComboHeight = 21;

bool isEnter(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

EntryFields::EntryFields(QObject *parent)
    : QObject(parent)
{}

QComboBox *EntryFields::makeCombo(QWidget *parent, const char *name, const QString &text, int left,
                                  int top, int width, std::function<void()> onEnter)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // Made editable by handing it its line edit, as setEditable() does, but
    // without setEditable() building the drop-down list at once: the combo box
    // builds it at the first opening, for its state then. Twenty of them made
    // the window's building twice as long.
    auto *edit = new QLineEdit(combo);
    edit->setPalette(combo->palette());
    // Typed increments are taken as typed, never completed from the list. A
    // line edit that joins a combo box without a completer gets one of its
    // own, built on the list; the shared placeholder spares building it only
    // to throw it away.
    if (!completerPlaceholder)
        completerPlaceholder = new QCompleter(this);
    edit->setCompleter(completerPlaceholder);
    combo->setLineEdit(edit);
    edit->setAccessibleName(text);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditText(text);
    combo->setCompleter(nullptr);
    placeControl(combo, left, top, width, kComboHeight);
    if (onEnter) {
        // The combo box has the keyboard focus (its line edit's focus proxy)
        // and hands each key on to the line edit by a direct call, past any
        // filter there: the keys are seen on the combo box itself.
        enterHandlers.insert(combo, std::move(onEnter));
        combo->installEventFilter(this);
    }
    return combo;
}

void EntryFields::focusOnHover(QPushButton *button)
{
    button->setMouseTracking(true);
    button->installEventFilter(this);
}

bool EntryFields::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // An entry field would take the undo keys for its own typing: they
        // undo the card's changes.
        auto *key = static_cast<QKeyEvent *>(event);
        if (enterHandlers.contains(watched) &&
            (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
             QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y))) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (isEnter(event) && enterHandlers.contains(watched))
            enterPressedOn = watched;
        break;
    case QEvent::KeyRelease:
        if (isEnter(event) && enterPressedOn == watched) {
            enterPressedOn = nullptr;
            // A copy: the handler may rebuild the window's fields.
            if (const auto handler = enterHandlers.value(watched))
                handler();
        }
        break;
    case QEvent::MouseMove:
        if (auto *button = qobject_cast<QPushButton *>(watched))
            if (button->focusPolicy() != Qt::NoFocus)
                button->setFocus(Qt::MouseFocusReason);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
