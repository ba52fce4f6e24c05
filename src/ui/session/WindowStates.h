#pragma once

#include "core/text/Encodings.h"
#include "ui/platform/Dialogs.h"

#include <QtGlobal>

// What the windows keep for a whole run besides the card: each Session
// holds one of each.

// The preview's.
struct PreviewState
{
    bool cardShown = false;
    bool refreshRequested = false;
    bool pointerMoved = false;
    bool editing = false;
    bool cardAccessOpen = false;
    quint32 savedFrameColor1 = 0;
    quint32 savedFrameColor2 = 0;
    quint16 okCount = 0;
    bool previewReleased = false;
};

// The appearance commands'.
struct AppearanceState
{
    // Edited in the font-list options window; every font dialog adds the
    // effects, which then stay.
    FontListOptions fontListOptions;
    // Msg::ScreenFontsOnly was shown in this run.
    bool screenFontNoticeShown = false;
};

// The frame-text commands'.
struct FrameTextState
{
    // The "type de fichier" menu: how "charger" reads plain text. Not saved.
    TextFileEncoding encoding = TextFileEncoding::Ansi;
    // Msg::AccentsLookWrong is shown once per run.
    bool accentNoticeShown = false;
};
