#pragma once

#include "core/catalogue/Problem.h"

#include <QList>

// Shows a problem in its boxes, in the current language: a problem that asks
// to go on has OK and Abort, every other box OK alone. False when it was
// answered Abort.
bool showProblem(const Problem &problem, int helpContext);

// Shows the problems from `*shown` on and moves `*shown` past them (from the
// first when `shown` is null), so that a reader's questions and what it told
// before them come in the order met. False when a question was answered
// Abort; the ones after it are not shown.
bool showProblems(const QList<Problem> &problems, int helpContext, qsizetype *shown = nullptr);

// The question a reader asks mid-read, answered in the window: what it met
// since the last question is shown first.
GoOnQuestion askInBoxes(int helpContext, qsizetype &shown);
