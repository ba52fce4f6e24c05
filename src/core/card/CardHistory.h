#pragma once

#include "core/base/EditHistory.h"
#include "core/card/CardModel.h"

#include <QByteArray>

#include <array>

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

// The card editor's undo history: a state is the card's values and texts.
class CardHistory : public EditHistory
{
    Q_OBJECT

public:
    explicit CardHistory(CardModel &card);
    ~CardHistory() override;

    bool record(CardStepKind kind = CardStepKind::Single) { return EditHistory::record(int(kind)); }

protected:
    StatePtr capture() override;
    bool same(const State &a, const State &b) const override;
    void restore(const State &state) override;

private:
    CardModel &card;
};
