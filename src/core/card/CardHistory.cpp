#include "core/card/CardHistory.h"

#include "core/card/CardLoading.h"
#include "core/text/RichTextFiles.h"
#include "core/text/RtfReader.h"

#include <QTextDocument>

CardState captureCardState(CardModel &card)
{
    CardState state;
    state.values = card;
    state.values.observer = nullptr;
    for (int i = 0; i < 2; ++i)
        state.texts[i] = richTextFileBytes(card.frameText(i));
    // The pattern's mode and style are no part of the file, but the user
    // sets them as any other value.
    state.contents =
        cardContents(card) + char('0' + int(card.patternMode)) + char('0' + int(card.fillStyle));
    return state;
}

void restoreCardState(CardModel &card, const CardState &state)
{
    CardModel values = state.values;
    // What links the card to its file and to this screen is not a value the
    // user edited: undoing past a save must not undo the save.
    values.observer = card.observer;
    values.frameTexts = card.frameTexts;
    values.parameterFile = card.parameterFile;
    values.storedFolder = card.storedFolder;
    values.patternStored = card.patternStored;
    values.iconStored = card.iconStored;
    values.screenResolution = card.screenResolution;
    values.previewTop = card.previewTop;
    values.hasContent = card.hasContent || state.values.hasContent;
    card = values;
    for (int i = 0; i < 2; ++i) {
        QTextDocument &text = card.frameText(i);
        if (richTextFileBytes(text) == state.texts[i])
            continue;
        readRtf(state.texts[i], text);
        // Saved again whatever its file holds.
        text.setModified(true);
    }
    card.mirrorAll();
}

class CardStep : public QUndoCommand
{
public:
    CardStep(CardHistory &history, CardState before, CardState after, CardStepKind kind, qint64 at)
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
    int id() const override { return int(kind); }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const CardStep *>(other);
        if (next->at - at > CardHistory::kBurstMilliseconds)
            return false;
        after = next->after;
        at = next->at;
        return true;
    }

private:
    CardHistory &history;
    CardState before;
    CardState after;
    CardStepKind kind;
    qint64 at;
    bool pushed = true;
};

CardHistory::CardHistory(CardModel &card)
    : card(card)
{
    clock.start();
    connect(&undoStack, &QUndoStack::cleanChanged, this, &CardHistory::savedChanged);
}

CardHistory::~CardHistory() = default;

bool CardHistory::record(CardStepKind kind)
{
    if (applying)
        return false;
    CardState now = captureCardState(card);
    if (now.contents == recorded.contents)
        return false;
    CardState before = std::exchange(recorded, now);
    undoStack.push(new CardStep(*this, std::move(before), std::move(now), kind, clock.elapsed()));
    return true;
}

void CardHistory::reset()
{
    recorded = captureCardState(card);
    undoStack.clear();
    undoStack.setClean();
}

void CardHistory::markSaved()
{
    record();
    // Saving may have rewritten the picture paths: the state to compare
    // with is the card as written.
    recorded = captureCardState(card);
    undoStack.setClean();
}

bool CardHistory::hasUnsavedChanges()
{
    record();
    return !undoStack.isClean();
}

void CardHistory::undo()
{
    // A change still waiting to be recorded is the first to go.
    record();
    undoStack.undo();
}

void CardHistory::redo()
{
    if (record())
        return;
    undoStack.redo();
}

void CardHistory::apply(const CardState &state)
{
    applying = true;
    restoreCardState(card, state);
    if (restored)
        restored();
    applying = false;
    // The texts read back are the state to compare with from now on, even
    // where reading them again spelt them otherwise.
    recorded = captureCardState(card);
}
