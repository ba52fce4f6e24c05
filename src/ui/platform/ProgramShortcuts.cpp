#include "ui/platform/ProgramShortcuts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace {

bool isEntry(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QTextEdit *>(object) ||
           qobject_cast<const QPlainTextEdit *>(object) ||
           qobject_cast<const QAbstractSpinBox *>(object) ||
           qobject_cast<const QComboBox *>(object);
}

bool bindsTo(const QList<QKeySequence> &keys, const QKeySequence &pressed)
{
    for (const QKeySequence &key : keys)
        if (key.matches(pressed) == QKeySequence::ExactMatch)
            return true;
    return false;
}

// Whether the window has a command of its own on these keys: an item added to
// the window for its shortcut, or a shortcut object of the window.
bool windowBinds(const QWidget *window, const QKeySequence &pressed)
{
    for (const QAction *action : window->actions())
        if (action->isEnabled() && action->shortcutContext() != Qt::WidgetShortcut &&
            bindsTo(action->shortcuts(), pressed))
            return true;
    const auto shortcuts = window->findChildren<QShortcut *>();
    for (const QShortcut *shortcut : shortcuts)
        if (const auto *owner = qobject_cast<const QWidget *>(shortcut->parent());
            owner && owner->window() == window && shortcut->isEnabled() &&
            shortcut->context() != Qt::WidgetShortcut && bindsTo(shortcut->keys(), pressed))
            return true;
    return false;
}

class ProgramShortcutsFirst : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !isEntry(watched))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Plain typing and its Shift stay the entry's, whatever a window binds.
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !(key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35))
            return false;
        const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key->key())));
        if (!windowBinds(static_cast<QWidget *>(watched)->window(), pressed))
            return false;
        // Left unaccepted, the override lets the shortcut run instead of the
        // entry's own key.
        event->ignore();
        return true;
    }
};

} // namespace

void giveProgramShortcutsPrecedence()
{
    static ProgramShortcutsFirst *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new ProgramShortcutsFirst(qApp);
    qApp->installEventFilter(filter);
}
