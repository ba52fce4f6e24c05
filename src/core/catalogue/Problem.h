#pragma once

#include "core/catalogue/MessageIds.h"
#include "core/catalogue/ProgramCaptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// How a problem weighs, and the box a window shows it in: a plain box, an
// information, a warning or an error.
enum class Severity { Note, Notice, Warning, Error };

// What a reader or a writer met, as data: the catalogue message with the
// texts it names (a path, a line as read), so that a window shows it in its
// box and the batch tool prints it, each in the language of the moment.
struct Problem
{
    Msg id = Msg::Uncatalogued;
    // For Msg::Uncatalogued the whole text, composed where the problem was met.
    QStringList arguments = {};
    Severity severity = Severity::Error;
    // Met where the read stops to ask OK or Abort: Abort ends the read.
    bool asksToGoOn = false;
    // For Msg::Uncatalogued, a text of the program's own with the arguments
    // in its places ("%1"...), in the language it is shown in.
    ProgramCaption caption = ProgramCaption::Count;
    bool operator==(const Problem &) const = default;
};

// Asked at a problem that asks to go on, with every problem met so far, that
// one last: false ends the read. None goes on.
using GoOnQuestion = std::function<bool(const QList<Problem> &metSoFar)>;

// One box of a problem (an unexpected error is told in two).
struct ProblemBox
{
    Severity severity = Severity::Error;
    QString text;
    // The window's help page is offered: never in a plain box, nor in the
    // box that details an unexpected error.
    bool withHelp = true;
};

QList<ProblemBox> problemBoxes(const Problem &problem, const QString &language);

// "message", "information", "warning", "error": how the batch tool labels a
// box on its error output.
QString severityName(Severity severity);
