#pragma once

#include <QList>
#include <QString>

// The flags that the windows share for the whole run. The one-character
// yes/no states keep the 'o' (oui) / 'n' (non) convention of the earlier
// version, whose windows test them that way; '\0' is "not set yet".
struct ProgramState
{
    QString currentLanguage = QStringLiteral("fr");
    char quitRequested = '\0';
    char printerChosen = '\0';
    QString printerPresent;
    bool miniCvFileRead = false;
    bool pointerOverPanel = false;
    bool panelHighlighted = false;
    quint16 cardAccessCount = 0;
    // Message 1116 (changes wait for opaque frames) was shown in this run.
    bool transparencyNoticeShown = false;
    // A card parameter file was read in this run.
    bool cardFileRead = false;
    // Message 186 (icon file cannot be opened) was shown in this run.
    bool iconOpenWarned = false;
    // The catalogue numbers of the messages shown since the last card read
    // began, in order; 0 for a text outside the catalogue. The batch tool
    // reports them.
    QList<int> readMessages;
};

// The flags of the run state in use (see RunState).
ProgramState &programState();
// Called by RunState only: the flags programState() returns from now on.
void installProgramState(ProgramState *state);

// Shorthand for the catalogue text of a message in the current language.
QString message(int number);

// Records a message shown about the card being read (see readMessages).
void noteReadMessage(int number);
