#pragma once

// The catalogue messages the program shows or labels its controls with, by
// what they say. The values are the catalogue's row numbers: the batch tool
// reports them and the catalogue is looked up by them.
enum class Msg : int {
    // Not a catalogue text: a message composed in the code.
    Uncatalogued = 0,

    MaxCopiesPerPage = 13,
    Horizontal = 75,
    Vertical = 76,
    // "An existing file named " ... " could not be replaced. The newly
    // created file was named :" ...
    MiniCvFilesFilter = 41,
    MiniCvAlreadyLoaded = 121,
    PhotoNotBmp = 105,
    // The mini-CV reader's problems.
    MiniCvFileAnomaly = 106,
    MiniCvElementsAnomaly = 107,
    MiniCvRadioAnomaly = 108,
    MiniCvTextFilesAnomaly = 109,
    FrameTitleChange = 110,
    EnterFrameNumber = 111,
    PhotoLoadFailed = 114,
    HideSignatures = 115,
    EnterNewTitle = 123,
    // "Text formatting error in area " ... the zone's title ... " : an
    // alignment defect may appear when printing."
    TextFormattingErrorInZone = 124,
    MisalignedWhenPrinted = 125,
    ShowZoneTabs = 126,
    FileNotReplacedStart = 129,
    FileNotReplacedEnd = 130,
    CannotOpenImage = 131,
    ClipboardPasteFailed = 134,
    SettingsFontMissing = 132,
    // The printer report's lines: printable area, page size in dots,
    // margins in mm, resolution in dpi.
    PrinterPrintableArea = 135,
    PrinterPageDots = 136,
    PrinterMargins = 137,
    PrinterResolution = 138,
    UnsupportedHere = 139,
    // "file :" ... " not accessible"
    FileNotAccessibleStart = 140,
    FileNotAccessibleEnd = 141,
    UnexpectedError = 142,
    ScreenFontsOnly = 143,
    PhotoFileMissing = 144,
    // "Fichier riche texte :" zone " absent ou non défini"
    RichTextFileMissingStart = 145,
    RichTextFileMissingEnd = 146,
    MiniCvFileNotFound = 147,
    MiniCvVersionsFailed = 148,
    KeepLoadedMiniCvs = 149,
    SelectMiniCvNumber = 150,
    BadFileName = 151,
    MiniCvFilesAssociated = 152,
    CardFilesAssociated = 153,
    Hide = 158,
    Show = 159,
    UnsavedMiniCvChanges = 169,
    AccentsLookWrong = 170,
    MiniCvLanguageRejected = 171,
    CloseCardAccessFirst = 172,
    OlderVersionFile = 173,
    CardFileAnomaly = 174,
    PrinterBlendCapabilities = 175,
    VerboseMode = 179,
    RtfHeaderNotRewritten = 183,
    FileNotFound = 184,
    HideFrames = 185,
    CannotOpenIcon = 186,

    LeftWord = 1012,
    CentredWord = 1013,
    RightWord = 1014,
    TextWord = 1017,
    MarginPlus = 1020,
    HeightWord = 1022,
    GapWord = 1023,
    FrameWord = 1024,
    LeftEdgeWord = 1025,
    StandardFormats = 1027,
    MarginWord = 1028,
    WidthWord = 1029,
    LengthWord = 1030,
    Orientation = 1031,
    Pattern = 1032,
    Reset = 1036,
    Help = 1049,
    CardAccess = 1052,
    FileAssociation = 1057,
    MakeFramesOpaqueForCardAccess = 1101,
    ChangesWaitForOpaqueFrames = 1116,
    // The audit's count of frame 1's spaces: "the text of frame 1 contains :"
    // total " spaces, of which : " leading " leading spaces and : " trailing
    // " trailing spaces. ..."
    Frame1SpacesStart = 1117,
    SpacesOfWhich = 1118,
    LeadingSpacesAnd = 1119,
    TrailingSpacesEnd = 1120,
    InformationTitle = 1121,
    // "The font selected on line : " N " of frame 1 (2), may be rendered
    // differently when printing ..."
    FontOnLine = 1122,
    Frame1FontMayDiffer = 1123,
    Frame2FontMayDiffer = 1125,
    NoAnomaly = 1126,
    NoPrinter = 1131,
    FormatDefault = 1132,
    FormatNormal = 1133,
    FormatMedium = 1134,
    FormatLarge = 1135,
    FormatSquare = 1136,
    InvalidFileTryAgain = 1137,
    // Composed: "Conseil " n " : ... au moins égale à :" size " - Avertissement 300"
    HeaderSizeAdvice = 1138,
    ErrorTitle = 1139,
    // Composed: "Conseil " n " : diminuez la longueur du cadre 1 ..." overlap
    // " - Avertissement 310"
    ShortenFrame1Advice = 1140,
    // Composed: "Avertissement " code
    WarningCode = 1141,
    UnsupportedOperation = 1142,
    FileExistsOverwrite = 1143,
    UnusualExtension = 1144,
    FramePositionRecalculated = 1146,
    PositionProblem = 1147,
    FrameResized = 1148,
    SizeProblem = 1149,
    AutomaticResizing = 1150,
    AutomaticRepositioning = 1151,
    FontSelectionOptions = 1164,
    Frame1TextAlignmentTip = 1169,
    Frame2TextAlignmentTip = 1170,
    Frame2PlacementTip = 1171,
};
