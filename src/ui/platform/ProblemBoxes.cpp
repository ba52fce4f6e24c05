/*
 * Shows catalogue problems as message boxes through dialogs(), each problem split into the boxes
 * problemBoxes gives for the current language. showProblems walks a list from a remembered
 * position and advances that position. askInBoxes wraps the walk in a question a reader calls
 * mid-read with the problems met so far.
 */
#include "ui/platform/ProblemBoxes.h"

#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"

namespace {

MessageKind boxKind(Severity severity)
{
    switch (severity) {
    case Severity::Notice:
        return MessageKind::Information;
    case Severity::Warning:
        return MessageKind::Warning;
    case Severity::Error:
        return MessageKind::Error;
    case Severity::Note:
        break;
    }
    // Note, and any value outside the listed cases, gives a plain box without an icon.
    return MessageKind::Plain;
}

} // namespace

bool showProblem(const Problem &problem, int helpContext)
{
    const MessageButtons buttons = problem.asksToGoOn ? MessageButton::Ok | MessageButton::Abort
                                                      : MessageButtons(MessageButton::Ok);
    // A problem with no boxes counts as answered OK.
    MessageButton answer = MessageButton::Ok;
    for (const ProblemBox &box : problemBoxes(problem, programState().currentLanguage))
        answer = dialogs().showMessage(boxKind(box.severity), box.text, buttons,
                                       box.withHelp ? helpContext : 0);
    return !problem.asksToGoOn || answer == MessageButton::Ok;
}

bool showProblems(const QList<Problem> &problems, int helpContext, qsizetype *shown)
{
    qsizetype from = shown ? *shown : 0;
    for (; from < problems.size(); ++from) {
        if (!showProblem(problems[from], helpContext)) {
            // The position moves past the aborted problem, so a later call does not show it again.
            if (shown)
                *shown = from + 1;
            return false;
        }
    }
    if (shown)
        *shown = from;
    return true;
}

GoOnQuestion askInBoxes(int helpContext, qsizetype &shown)
{
    // The lambda keeps a reference to shown, which must outlive it; each call shows only the
    // problems after those already shown.
    return [helpContext, &shown](const QList<Problem> &metSoFar) {
        return showProblems(metSoFar, helpContext, &shown);
    };
}
