#pragma once

#include <QString>

// Captions and messages of commands the catalogue has no row for, in the
// same three languages.
enum class ProgramCaption {
    ExportPdf,
    // The print menu's layout, marks and bleed; the printer's calibration.
    SheetLayout,
    PrinterCalibration,
    PrintFailed,
    PdfFailed,
    // After the mini-CV's unsaved-changes notice: save, discard or stay.
    SaveChangesQuestion,
    // A picture pasted onto a card that shows a pattern would not be seen.
    PasteUnderPattern,
    // Names for screen readers of main window controls without a caption.
    CardTopSlider,
    IconPreview,
    IconOverBackgroundPreview,
    // The mini-CV editor's label of the label font, and the HTML preview's
    // browser that would not start.
    MiniCvFontLabel,
    BrowserOpenFailed,
    // The HTML page's browser type: the menu entry, its question's title
    // and prompt.
    BrowserTypeMenu,
    BrowserTypeTitle,
    BrowserTypePrompt,
    // The card editor's history, its quick save and its recent files.
    Undo,
    Redo,
    QuickSave,
    RecentFiles,
    RecentFileMissing,
    SavedStatus,
    PdfWrittenStatus,
};

QString programCaption(ProgramCaption caption, const QString &language);
