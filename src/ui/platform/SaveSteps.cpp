/*
 * Joins the save-name, file-replacement and setting-storage steps to the message boxes. Each
 * function calls a planning or storing function, shows a dialog or problem box where needed, and
 * passes the user's answer or the result on.
 */
#include "ui/platform/SaveSteps.h"

#include "core/catalogue/ProgramCaptions.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ProblemBoxes.h"

MessageButton askToSaveChanges(int helpContext)
{
    return dialogs().showMessage(
        MessageKind::Confirmation,
        message(Msg::UnsavedChanges) +
            programCaption(ProgramCaption::SaveChangesQuestion, programState().currentLanguage),
        MessageButton::Yes | MessageButton::No | MessageButton::Cancel, helpContext);
}

TargetName chooseTargetName(const TargetNameRequest &request)
{
    const SaveNamePlan plan = planSaveName(request);
    // With no question to ask, the plan goes to decideSaveName with the answer Yes.
    SaveAnswer answer = SaveAnswer::Yes;
    if (plan.question) {
        MessageButtons buttons = MessageButton::Yes | MessageButton::No;
        if (plan.offersCancel)
            buttons |= MessageButton::Cancel;
        const ProblemBox box =
            problemBoxes(*plan.question, programState().currentLanguage).constFirst();
        switch (
            dialogs().showMessage(MessageKind::Warning, box.text, buttons, request.helpContext)) {
        case MessageButton::Yes:
            break;
        case MessageButton::No:
            answer = SaveAnswer::No;
            break;
        // Any button other than Yes or No counts as Cancel.
        default:
            answer = SaveAnswer::Cancel;
            break;
        }
    }
    return decideSaveName(request, plan, answer);
}

QString replaceExistingFile(const TargetName &target)
{
    const ReplacedFile replaced = replaceExisting(target);
    if (replaced.problem)
        showProblem(*replaced.problem, 0);
    // The path is returned even after a problem was shown.
    return replaced.path;
}

void writeSetting(WorkingDirectory directory, const QString &text)
{
    // Problems are shown with help context 0.
    if (const std::optional<Problem> problem = settingWriteProblem(storeSetting(directory, text)))
        showProblem(*problem, 0);
}

void writeFolderOfFile(WorkingDirectory directory, const QString &filePath)
{
    writeSetting(directory, folderOfFile(filePath));
}
