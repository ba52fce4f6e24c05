/*
 * Keeps a stack of RunState objects through one file-local pointer. Each constructor pushes itself
 * and installs its program state, and each destructor restores the previous run's. The free
 * accessors reach fields of the top run.
 */
#include "core/run/CurrentRun.h"

#include <QtGlobal>

namespace {

// The newest living run, or null when none exists.
RunState *current = nullptr;

} // namespace

RunState::RunState()
    : previous(current)
{
    current = this;
    installProgramState(&program);
}

RunState::~RunState()
{
    // Runs must end in reverse order of creation, since this restores only the run that was
    // current when this one was made.
    current = previous;
    installProgramState(previous ? &previous->program : nullptr);
}

RunState &runState()
{
    Q_ASSERT_X(current, "runState", "no RunState was made for this run");
    return *current;
}

CardModel &cardModel()
{
    return runState().card;
}

MiniCvModel &miniCvModel()
{
    return runState().miniCv;
}

PrintState &printState()
{
    return runState().print;
}

PrinterMetrics &printerMetrics()
{
    return runState().printerMetrics;
}

GeometrySnapshot &geometrySnapshot()
{
    return runState().geometry;
}

StartDirectories &startDirectories()
{
    return runState().startDirectories;
}

void readStartDirectories()
{
    startDirectories() = storedStartDirectories();
}

CardHistory &cardHistory()
{
    return runState().cardHistory;
}
