#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QUndoStack>

#include <functional>
#include <memory>

// An editor's undo history. Every change of the document, however it was
// made, is found by comparing the document with the state last recorded;
// the windows record after each command of the user. A step puts a whole
// state back, so that no change can be missed by a setter that forgot to
// tell. What a state holds, how it is taken and put back is the document's
// own history's business.
class EditHistory : public QObject
{
    Q_OBJECT

public:
    EditHistory();
    ~EditHistory() override;

    QUndoStack &stack() { return undoStack; }

    // Records what changed since the last record as one step; steps of the
    // same kind (>= 0) within a burst merge. Returns whether there was a
    // change.
    bool record(int kind = -1);
    // A document read or started afresh: no history, and this is the saved
    // one.
    void reset();
    // The document as it is now is the one on disk.
    void markSaved();
    // Any change not saved, recorded first if it was not yet.
    bool hasUnsavedChanges();

    void undo();
    void redo();

    // Called after a step put a state back, so that the windows show it.
    std::function<void()> restored;

    // Within this many milliseconds of the last one, a step of the same kind
    // joins it.
    static constexpr qint64 kBurstMilliseconds = 1500;

    // A whole state of the document.
    struct State
    {
        virtual ~State();
    };
    using StatePtr = std::shared_ptr<const State>;

signals:
    // The document went from saved to changed or back.
    void savedChanged(bool saved);

protected:
    virtual StatePtr capture() = 0;
    virtual bool same(const State &a, const State &b) const = 0;
    virtual void restore(const State &state) = 0;
    // The kind a step is recorded under; by default the one asked for.
    virtual int stepKind(const State &before, const State &after, int asked) const;

    // Whether a step is putting a state back.
    bool isApplying() const { return applying; }

private:
    friend class HistoryStep;
    void apply(const StatePtr &state);

    QUndoStack undoStack;
    StatePtr recorded;
    QElapsedTimer clock;
    bool applying = false;
};

// A state holding a value of the document's own kind.
template <typename T> struct EditState : EditHistory::State
{
    explicit EditState(T value)
        : value(std::move(value))
    {}
    T value;
};

template <typename T> const T &editStateValue(const EditHistory::State &state)
{
    return static_cast<const EditState<T> &>(state).value;
}
