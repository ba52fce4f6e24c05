#include "core/state/ProgramState.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/platform/Dialogs.h"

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
    return lookupMessage(programState().currentLanguage, id);
}

QString captionText(ProgramCaption id)
{
    return programCaption(id, programState().currentLanguage);
}

MessageButton askToSaveChanges(int helpContext)
{
    return dialogs().showMessage(
        MessageKind::Confirmation,
        message(Msg::UnsavedChanges) +
            programCaption(ProgramCaption::SaveChangesQuestion, programState().currentLanguage),
        MessageButton::Yes | MessageButton::No | MessageButton::Cancel, helpContext);
}

void noteReadMessage(Msg id)
{
    programState().readMessages.append(int(id));
}
