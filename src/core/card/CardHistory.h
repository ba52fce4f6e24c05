#pragma once

#include "core/card/CardModel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QUndoStack>

#include <array>
#include <functional>

// The card at one point of its editing: its values and its two texts as
// they would be saved.
struct CardState
{
    CardModel values;
    std::array<QByteArray, 2> texts;
    // The card file and its texts as they would be written, and the
    // pattern's mode and style: two states with the same contents are the
    // same card to the user.
    QByteArray contents;
};

CardState captureCardState(CardModel &card);
// Puts the values and texts of `state` back into the card, keeping what ties
// the card to its file on disk (its name, its folder, the stored picture
// lines) and to the screen.
void restoreCardState(CardModel &card, const CardState &state);

// What a step was, so that steps of one kind that follow closely (a burst
// of typing in a frame, the arrow keys on a frame) make one.
enum class CardStepKind {
    Single = -1,
    Frame1Text = 1,
    Frame2Text = 2,
    Frame1Nudge = 3,
    Frame2Nudge = 4,
    IconNudge = 5,
    CardTop = 6,
};

// The card editor's undo history. Every change of the card, however it was
// made, is found by comparing the card with the state last recorded; the
// windows record after each command of the user. A step restores a whole
// state, so that no change can be missed by a setter that forgot to tell.
class CardHistory : public QObject
{
    Q_OBJECT

public:
    explicit CardHistory(CardModel &card);
    ~CardHistory() override;

    QUndoStack &stack() { return undoStack; }

    // Records what changed since the last record as one step; steps of the
    // same kind within a burst merge. Returns whether there was a change.
    bool record(CardStepKind kind = CardStepKind::Single);
    // A card read or started afresh: no history, and this is the saved card.
    void reset();
    // The card as it is now is the one on disk.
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

signals:
    // The card went from saved to changed or back.
    void savedChanged(bool saved);

private:
    friend class CardStep;
    void apply(const CardState &state);

    CardModel &card;
    QUndoStack undoStack;
    CardState recorded;
    QElapsedTimer clock;
    bool applying = false;
};
