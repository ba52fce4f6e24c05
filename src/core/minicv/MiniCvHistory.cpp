/*
 * Records the mini-CV document's changes as undo steps without being told of each edit. Every
 * change signal schedules one deferred record() through a zero-delay timer, so all changes made
 * while one event is handled end up in a single step; a start afresh resets the history. capture,
 * same and restore pass MiniCvDocumentState values through EditState, and stepKind names a step by
 * the one field or zone it changed so that the history can merge runs of typing.
 */
#include "core/minicv/MiniCvHistory.h"

#include <QTimer>

MiniCvHistory::MiniCvHistory(MiniCvDocument &document)
    : document(document)
{
    connect(&document, &MiniCvDocument::changed, this, &MiniCvHistory::changeSeen);
    connect(&document, &MiniCvDocument::startedAfresh, this, &MiniCvHistory::reset);
    // Run at construction too, so a new history starts as it does after startedAfresh.
    reset();
}

MiniCvHistory::~MiniCvHistory() = default;

void MiniCvHistory::changeSeen()
{
    // The pending flag lets only one timer wait at a time: the tenth change in the same event adds
    // nothing. Changes the history makes itself while applying a state are ignored.
    if (isApplying() || pending)
        return;
    pending = true;
    // Passing this as the context drops the callback if the history is destroyed before the event
    // loop runs it.
    QTimer::singleShot(0, this, [this] {
        pending = false;
        record();
    });
}

EditHistory::StatePtr MiniCvHistory::capture()
{
    return std::make_shared<EditState<MiniCvDocumentState>>(document.state());
}

bool MiniCvHistory::same(const State &a, const State &b) const
{
    return editStateValue<MiniCvDocumentState>(a) == editStateValue<MiniCvDocumentState>(b);
}

void MiniCvHistory::restore(const State &state)
{
    document.restore(editStateValue<MiniCvDocumentState>(state));
}

int MiniCvHistory::stepKind(const State &before, const State &after, int asked) const
{
    // A step that changed one field's text alone, or one zone's, joins the
    // typing before it in the same place.
    const auto &a = editStateValue<MiniCvDocumentState>(before);
    const auto &b = editStateValue<MiniCvDocumentState>(after);
    MiniCvDocumentState fieldsAside = b;
    fieldsAside.values.fields = a.values.fields;
    // True only when the two states differ in their field texts alone. For example, when only
    // field 3 changed, the result is kFieldKind + 3 = 103.
    if (fieldsAside == a) {
        int changedField = -1;
        for (int i = 0; i < kMiniCvFields; ++i)
            if (a.values.fields[i] != b.values.fields[i]) {
                // A second changed field means a command touched several values, so the caller's
                // kind stands and no merge happens.
                if (changedField >= 0)
                    return asked;
                changedField = i;
            }
        return kFieldKind + changedField;
    }
    MiniCvDocumentState zonesAside = b;
    zonesAside.zones = a.zones;
    if (zonesAside == a) {
        int changedZone = -1;
        for (int z = 0; z < kMiniCvZones; ++z)
            if (a.zones[z] != b.zones[z]) {
                if (changedZone >= 0)
                    return asked;
                changedZone = z;
            }
        return kZoneKind + changedZone;
    }
    return asked;
}
