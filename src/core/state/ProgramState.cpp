#include "core/state/ProgramState.h"

#include "core/catalogue/MessageCatalogue.h"

ProgramState &programState()
{
    static ProgramState state;
    return state;
}

QString message(Msg id)
{
    return lookupMessage(programState().currentLanguage, id);
}

void noteReadMessage(Msg id)
{
    programState().readMessages.append(int(id));
}
