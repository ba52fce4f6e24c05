#pragma once

#include "core/catalogue/MessageIds.h"
#include "core/catalogue/ProgramCaptions.h"

#include <QList>
#include <QString>

// The flags that the windows share for the whole run.
struct ProgramState
{
    QString currentLanguage = QStringLiteral("fr");
    bool quitRequested = false;
    bool printerChosen = false;
    // Set at start: a printer answered with its resolution.
    bool printerPresent = false;
    bool miniCvFileRead = false;
    bool pointerOverPanel = false;
    bool panelHighlighted = false;
    quint16 cardAccessCount = 0;
    // Msg::ChangesWaitForOpaqueFrames was shown in this run.
    bool transparencyNoticeShown = false;
    // A card parameter file was read in this run.
    bool cardFileRead = false;
    // A card read met Msg::CannotOpenIcon in this run: it is told once.
    bool iconOpenWarned = false;
};

// The flags of the run state in use (see RunState).
ProgramState &programState();
// Called by RunState only: the flags programState() returns from now on.
void installProgramState(ProgramState *state);

// Shorthand for the catalogue text of a message in the current language.
QString message(Msg id);
// A caption of the program's own tables in the current language.
QString captionText(ProgramCaption id);
