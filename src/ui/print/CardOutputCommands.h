#pragma once

// The card audit and the clipboard commands of the main window.

// Shows the audit's findings one box after the other, or that there are none.
void auditCardForPrinting();

// Puts the card on the clipboard as a picture, drawn as the batch tool draws
// it: whatever the preview shows on the screen, hidden or covered.
void copyCardPictureToClipboard();

// Takes the clipboard's picture as the card's background while it has no
// pattern; message 134 when the clipboard holds no picture.
void pasteClipboardPicture();
