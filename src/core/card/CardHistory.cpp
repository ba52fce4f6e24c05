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

CardHistory::CardHistory(CardModel &card)
    : card(card)
{}

CardHistory::~CardHistory() = default;

EditHistory::StatePtr CardHistory::capture()
{
    return std::make_shared<EditState<CardState>>(captureCardState(card));
}

bool CardHistory::same(const State &a, const State &b) const
{
    return editStateValue<CardState>(a).contents == editStateValue<CardState>(b).contents;
}

void CardHistory::restore(const State &state)
{
    restoreCardState(card, editStateValue<CardState>(state));
}
