/*
 * Holds a pointer to the ProgramState in use, set through installProgramState, and looks up texts
 * in its current language.
 */
#include "core/state/ProgramState.h"

#include "core/catalogue/MessageCatalogue.h"

namespace {

ProgramState *installed = nullptr;

} // namespace

void installProgramState(ProgramState *state)
{
    installed = state;
}

ProgramState &programState()
{
    Q_ASSERT_X(installed, "programState", "no RunState was made for this run");
    return *installed;
}

QString message(Msg id)
{
    // The language is read on every call, so a change shows in the next message.
    return lookupMessage(programState().currentLanguage, id);
}

QString captionText(ProgramCaption id)
{
    return programCaption(id, programState().currentLanguage);
}
