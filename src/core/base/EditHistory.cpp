#include "core/base/EditHistory.h"

#include <QUndoCommand>

EditHistory::State::~State() = default;

class HistoryStep : public QUndoCommand
{
public:
    HistoryStep(EditHistory &history, EditHistory::StatePtr before, EditHistory::StatePtr after,
                int kind, qint64 at)
        : history(history)
        , before(std::move(before))
        , after(std::move(after))
        , kind(kind)
        , at(at)
    {}

    void undo() override { history.apply(before); }
    void redo() override
    {
        // Pushed once the change is already made.
        if (std::exchange(pushed, false))
            return;
        history.apply(after);
    }
    int id() const override { return kind; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const HistoryStep *>(other);
        if (next->at - at > EditHistory::kBurstMilliseconds)
            return false;
        after = next->after;
        at = next->at;
        return true;
    }

private:
    EditHistory &history;
    EditHistory::StatePtr before;
    EditHistory::StatePtr after;
    int kind;
    qint64 at;
    bool pushed = true;
};

EditHistory::EditHistory()
{
    clock.start();
    connect(&undoStack, &QUndoStack::cleanChanged, this, &EditHistory::savedChanged);
}

EditHistory::~EditHistory() = default;

int EditHistory::stepKind(const State &, const State &, int asked) const
{
    return asked;
}

bool EditHistory::record(int kind)
{
    if (applying)
        return false;
    StatePtr now = capture();
    if (!recorded) {
        // Nothing to compare with yet: this is where the history starts.
        recorded = std::move(now);
        return false;
    }
    if (same(*now, *recorded))
        return false;
    StatePtr before = std::exchange(recorded, now);
    const int id = stepKind(*before, *now, kind);
    undoStack.push(new HistoryStep(*this, std::move(before), std::move(now), id, clock.elapsed()));
    return true;
}

void EditHistory::reset()
{
    recorded = capture();
    undoStack.clear();
    undoStack.setClean();
}

void EditHistory::markSaved()
{
    record();
    // Saving may have rewritten what the document names (picture paths):
    // the state to compare with is the document as written.
    recorded = capture();
    undoStack.setClean();
}

bool EditHistory::hasUnsavedChanges()
{
    record();
    return !undoStack.isClean();
}

void EditHistory::undo()
{
    // A change still waiting to be recorded is the first to go.
    record();
    undoStack.undo();
}

void EditHistory::redo()
{
    if (record())
        return;
    undoStack.redo();
}

void EditHistory::apply(const StatePtr &state)
{
    applying = true;
    restore(*state);
    if (restored)
        restored();
    applying = false;
    // The document as put back is the state to compare with from now on,
    // even where putting it back spelt it otherwise.
    recorded = capture();
}
