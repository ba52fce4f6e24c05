/*
 * Puts undo and redo items at the head of the mini-CV editor's context menu, tied to the editor's
 * history, and gives some menu items shortcuts on the window itself. The items' enabled states
 * follow the history's undo stack through its can-undo and can-redo signals. An event filter on
 * the line edits and text zones keeps their own undo from taking the keys, so every change is
 * undone through the one history. After a step is taken back or redone, the history's restored
 * hook redraws the editor through showRestoredMiniCv. The relabelling function finds the items by
 * the object names set at install, so it does nothing before installMiniCvEditActions has run.
 */
#include "ui/minicv/MiniCvEditActions.h"

#include "core/catalogue/ProgramCaptions.h"
#include "core/state/ProgramState.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/RichEdit.h"
#include "ui/session/Session.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// Ctrl+Y is tested on its own because redo is given that key below, and it need not be the
// platform's standard redo sequence.
bool isUndoKey(const QKeyEvent &key)
{
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           QKeySequence(key.keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y);
}

// A field or a zone would take the undo keys for its own typing: they undo
// the CV's changes, all of them in one history.
class UndoKeysToWindow : public QObject
{
public:
    using QObject::QObject;

protected:
    // Ignoring a ShortcutOverride lets the key go to the shortcut system, so the window's undo or
    // redo action fires. Returning true stops the field from seeing the override and claiming the
    // key for its own typing history.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            isUndoKey(*static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The item is found by the object name given at install; the result is null when
// installMiniCvEditActions has not run on this editor.
QAction *undoAction(const MiniCvEditorWindow &editor)
{
    return editor.findChild<QAction *>(QStringLiteral("undoAction"));
}

QAction *redoAction(const MiniCvEditorWindow &editor)
{
    return editor.findChild<QAction *>(QStringLiteral("redoAction"));
}

} // namespace

void showRestoredMiniCv(MiniCvEditorWindow &editor)
{
    // A language taken back relabels the window, as choosing it did.
    if (editor.document.language() != editor.context.run.program.currentLanguage)
        editor.switchLanguage(editor.document.language());
    editor.showDocument();
}

void installMiniCvEditActions(MiniCvEditorWindow &editor)
{
    MiniCvHistory &history = editor.history;
    // Both captions start in French; applyLanguageToMiniCvEditActions sets them in the current
    // language later.
    auto *undo = new QAction(programCaption(ProgramCaption::Undo, QStringLiteral("fr")), &editor);
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto *redo = new QAction(programCaption(ProgramCaption::Redo, QStringLiteral("fr")), &editor);
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    QMenu *menu = editor.contextMenu;
    // value(0) is null on an empty menu, and inserting before null appends, so the items still
    // land in the menu.
    QAction *first = menu->actions().value(0);
    menu->insertActions(first, {undo, redo});
    menu->insertSeparator(first);
    // Added to the window too, so the shortcuts work while the context menu is closed.
    editor.addActions({undo, redo});
    QObject::connect(undo, &QAction::triggered, &editor, [&history] { history.undo(); });
    QObject::connect(redo, &QAction::triggered, &editor, [&history] { history.redo(); });
    QObject::connect(&history.stack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(&history.stack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // The stack's signals fire only on a change, so the starting states are set here by hand.
    undo->setEnabled(history.stack().canUndo());
    redo->setEnabled(history.stack().canRedo());
    history.restored = [&editor] { showRestoredMiniCv(editor); };

    // One filter object, owned by the editor, serves every field and zone; only line edits that
    // exist at this moment get it.
    auto *keys = new UndoKeysToWindow(&editor);
    for (QLineEdit *edit : editor.findChildren<QLineEdit *>())
        edit->installEventFilter(keys);
    for (RichEdit *zone : editor.zones)
        zone->installEventFilter(keys);

    // The shortcuts work while the menu is closed: the items belong to the
    // window too.
    const std::pair<QAction *, QKeySequence> shortcuts[] = {
        {editor.loadSimpleAction, QKeySequence::Open},
        {editor.saveCvAction, QKeySequence::Save},
        {editor.printColourAction, QKeySequence::Print},
        {editor.findChild<QAction *>(QStringLiteral("exportPdfAction")),
         QKeySequence(Qt::CTRL | Qt::Key_E)},
        {editor.quitAllAction, QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto &[item, key] : shortcuts) {
        // An item found by name may be absent, and then it is skipped rather than given a key.
        if (!item)
            continue;
        item->setShortcut(key);
        editor.addAction(item);
    }
}

void applyLanguageToMiniCvEditActions(MiniCvEditorWindow &editor, const QString &language)
{
    if (QAction *undo = undoAction(editor))
        undo->setText(programCaption(ProgramCaption::Undo, language));
    if (QAction *redo = redoAction(editor))
        redo->setText(programCaption(ProgramCaption::Redo, language));
}
