#pragma once

// The card audit and the clipboard commands of the main window.

class CardPreviewWindow;
class RunState;

// Shows the audit's findings one box after the other, or that there are none;
// the card window, when there is one, measures the icon first.
void auditCardForPrinting(RunState &run, CardPreviewWindow *preview);

// Puts the card on the clipboard as a picture, drawn as the batch tool draws
// it: whatever the preview shows on the screen, hidden or covered.
void copyCardPictureToClipboard(RunState &run);

// Takes the clipboard's picture as the card's background while it has no
// pattern; message 134 when the clipboard holds no picture. True when the
// card's background changed, for the card window to draw it again.
bool pasteClipboardPicture(RunState &run);
