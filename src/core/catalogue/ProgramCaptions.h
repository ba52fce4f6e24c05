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
    // The card window's zoom, "%1" the per cent.
    ZoomStatus,
    // The card layout dialog and the printer calibration dialog.
    SheetLayoutTitle,
    SheetPreview,
    LayoutField,
    PlacementField,
    CentredOnSheet,
    MeasuresGiven,
    PaperField,
    LandscapePaper,
    UnitField,
    Millimetres,
    Inches,
    ColumnsField,
    RowsField,
    AsManyAsFit,
    CardWidthField,
    CardHeightField,
    CardsOwnSize,
    FirstLeftField,
    FirstTopField,
    PitchXField,
    PitchYField,
    GapField,
    NameField,
    SaveLayout,
    RemoveLayout,
    StartAtField,
    CropMarks,
    ProgramMark,
    BleedField,
    UnnamedLayout,
    LayoutNotSaved,
    LayoutHoldsNoCard,
    DialogOk,
    DialogCancel,
    CalibrationTitle,
    CalibrationNotice,
    PrinterField,
    OffsetXField,
    OffsetYField,
    ScaleXField,
    ScaleYField,
    PrintCalibrationPage,
    CalibrationJob,
    // A drawing (SVG) that names other files, "%1" the picture file and "%2"
    // what it named; one refused for its size ("%2" megabytes), its
    // elements or nesting ("%2" elements, "%3" levels), or the work it asks.
    VectorPictureLeftOut,
    VectorPictureTooLarge,
    VectorPictureTooComplex,
    VectorPictureTooCostly,
    // A card file's number that cannot be read: "%1" its line, "%2" the
    // value as read.
    CardFileNumberUnreadable,
    // The PDF's bleed given whole at the sheet's outer edges only: "%1" the
    // millimetres asked, "%2" those left between the cards.
    BleedCutBetweenCards,
    // The built-in sheet layouts' names; "%1" what a centred sheet holds
    // ("A4", "A4 2x5 85x55 mm").
    DesignLayoutName,
    CardPerPageLayoutName,
    CentredLayoutName,
    // The card layout dialog's summary of the sheet: "%1" the paper, "%2"
    // columns, "%3" rows, "%4" x "%5" the card, "%6" and "%7" the first
    // card's left and top margins, "%8" x "%9" the pitch, in millimetres.
    SheetSummary,
    // A paper of no standard size, "%1" x "%2" millimetres.
    PaperOfSize,
    // The words beside the pattern box (tiled when small, tiled, stretched)
    // and the style box (filled, flooded).
    PatternTiledWhenSmall,
    PatternTiled,
    PatternStretched,
    FillStyleFill,
    FillStyleFlood,
    // The mini-CV's address lines below the first, for screen readers: "%1"
    // the line's number.
    MiniCvAddressLine,
    // The mini-CV's HTML page not written: "%1" where, "%2" why; and why,
    // when there is no folder to write the page for the browser in.
    HtmlNotWritten,
    NoTemporaryFolder,
    // Not a caption: how many there are.
    Count,
};

QString programCaption(ProgramCaption caption, const QString &language);
// Whether the caption has a text of its own in that language.
bool programCaptionGiven(ProgramCaption caption, const QString &language);
