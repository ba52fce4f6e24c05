#pragma once

#include "core/base/EditHistory.h"
#include "core/minicv/MiniCvDocument.h"

// The mini-CV editor's undo history. It follows the document by itself:
// whatever changes it, a user's command or typing, is recorded once the
// event that made the change is over, so that a command changing several
// values makes one step. Typing into one field or one zone in a burst is one
// step too.
class MiniCvHistory : public EditHistory
{
    Q_OBJECT

public:
    explicit MiniCvHistory(MiniCvDocument &document);
    ~MiniCvHistory() override;

    // The step kinds that merge: a field's or a zone's text.
    static constexpr int kFieldKind = 100;
    static constexpr int kZoneKind = 200;

protected:
    StatePtr capture() override;
    bool same(const State &a, const State &b) const override;
    void restore(const State &state) override;
    int stepKind(const State &before, const State &after, int asked) const override;

private:
    void changeSeen();

    MiniCvDocument &document;
    bool pending = false;
};
