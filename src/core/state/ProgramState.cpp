#include "core/state/ProgramState.h"

#include "core/catalogue/MessageCatalogue.h"

ProgramState &programState()
{
    static ProgramState state;
    return state;
}

QString message(int number)
{
    return lookupMessage(programState().currentLanguage, number);
}

void noteReadMessage(int number)
{
    programState().readMessages.append(number);
}
