#pragma once

// The whole load of a card as the fuzz target drives it, shared with the
// test that reads again what the fuzzer found: the card file, its two frame
// texts, and what is laid over the card and its texts. Input: the card file,
// then each frame text, separated by a line "=====" (fuzz/card.dict has it).
#include "core/base/CardBounds.h"
#include "core/card/CardFile.h"
#include "core/card/TextAttributes.h"
#include "core/text/RichTextFiles.h"

#include <QTextDocument>

namespace cardLoadCheck {

inline bool inBounds(const QRect &rect)
{
    using namespace cardBounds;
    return positionFits(rect.left()) && positionFits(rect.top()) && lengthFits(rect.width()) &&
           lengthFits(rect.height());
}

// False when the load broke a rule it must hold, whatever the input.
inline bool loadWholeCard(QByteArrayView input)
{
    static constexpr QByteArrayView separator("\n=====\n");
    QByteArrayView parts[3];
    qsizetype from = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = i < 2 ? input.sliced(from).indexOf(separator) : -1;
        if (at < 0) {
            parts[i] = input.sliced(from);
            break;
        }
        parts[i] = input.sliced(from, at);
        from += at + separator.size();
    }

    CardFileValues values;
    const auto goOn = [](int) { return true; };
    // Told to go on, the reader always reads.
    if (!readCardFileValues(
             parts[0], values, [] {}, goOn)
             .read ||
        !checkCardBounds(values, 96, goOn))
        return false;

    CardModel card;
    card.setDefaults(96);
    QTextDocument texts[2];
    for (int i = 0; i < 2; ++i) {
        const QString name = trimmedStoredText(values.texts[1 + i]);
        if (!name.isEmpty())
            loadRichTextBytes(texts[i], parts[1 + i], isRtfName(name));
    }
    const LoadedCard loaded = applyCardValues(card, values);
    for (int i = 0; i < 2; ++i) {
        if (loaded.alignments[i])
            setDocumentAlignment(texts[i], *loaded.alignments[i]);
        applyFrameFonts(texts[i], card.frames[i].bodyFont, card.frames[i].headerFont);
        // Laid out as the frame shows it: this is where a text too long for
        // a frame would take its time.
        texts[i].size();
    }

    // Whatever the file holds, the card stays within what can be drawn.
    if (!inBounds(QRect(0, 0, card.width, card.height)) || !inBounds(card.frames[0].rect()) ||
        !inBounds(card.frames[1].rect()) || !inBounds(card.icon.rect()) ||
        !cardBounds::positionFits(card.gap) || !cardBounds::positionFits(card.previewTop))
        return false;
    for (const CardFrame &frame : card.frames)
        for (const FrameFont *font : {&frame.headerFont, &frame.bodyFont})
            if (!cardBounds::fontSizeFits(font->size))
                return false;
    return true;
}

} // namespace cardLoadCheck
