#pragma once

#include "core/card/CardModel.h"
#include "core/text/Encodings.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

// The colour of the sheet's frames (civil status, contact, mobility, zones);
// the sheet around them takes the CV's background colour.
constexpr Colour kMiniCvFrameColour = 0x80C0FF;
// The editor's colour when it opens, which a CV without its own shows.
constexpr Colour kMiniCvOpenedColour = 0xFFCDC0;

// The sixteen optional elements of a mini-CV, in the order of their check
// boxes.
constexpr int kMiniCvElements = 16;
enum MiniCvElement {
    ElementPhoto = 0,
    ElementCivility,
    ElementAge,
    ElementMaritalStatus,
    ElementPhone,
    ElementMobile,
    ElementEmail,
    ElementWebSite,
    ElementContactOption,
    ElementVehicle,
    ElementLicence,
    ElementZone1,
    ElementZone2,
    ElementZone3,
    ElementZone4,
    ElementNationality,
};

// What the program knows of an element besides its state: the catalogue
// number of its caption, the names of the controls it shows (the file,
// printing and HTML export find them by these) and its state in a new
// mini-CV.
struct MiniCvElementInfo
{
    int captionNumber;
    const char *controls;
    quint8 initialState;
};
const std::array<MiniCvElementInfo, kMiniCvElements> &miniCvElements();

// The four text zones' default titles (the frame-title command presets
// them) and the catalogue numbers of their headings.
int zoneDefaultTitleNumber(int zone); // zone 1..4

// The editor's state besides the mini-CV itself (MiniCvDocument): print
// options, the layout's bookkeeping and the files last used.
struct MiniCvModel
{
    MiniCvModel();

    // The element captions when the last file was read.
    QStringList referenceNames;
    QStringList elementCaption;
    QStringList elementControls;

    // The "défaut" font and the last selection font.
    FrameFont smallFont;
    FrameFont selectionFont;
    int charset = 0;

    bool printSignature = true;
    bool hideFrames = true;
    bool verboseMode = false;
    bool editorReady = false;
    bool autoHeight = false;
    bool fileLoaded = false;

    // The print options of the editor's lower group box.
    QString orientation;
    // 0 until chosen: as many as the orientation holds.
    int copiesPerPage = 0;

    // The layout's bookkeeping.
    qint16 rowHeight = 0;
    qint16 labelHeight = 0;
    qint16 editColumn = 0;
    qint16 row1 = 0;
    qint16 row2 = 0;
    qint16 row3 = 0;
    std::array<qint16, 4> baseRow{50, 72, 91, 0};
    std::array<qint16, 4> contactTop{50, 72, 91, 0};
    int contactNeed = 0;
    std::array<int, 4> zoneTop{};
    std::array<int, 4> zoneHeight{};
    std::array<int, 4> zoneLineCount{};
    int defaultEditLeft = 0;
    int nationalityEditLeft = 0;
    int nationalityLabelLeft = 0;
    int stateColumn = 0;
    qint16 savedNationalityLabelLeft = 152;
    qint16 savedNationalityEditLeft = 205;

    // The mini-CV files: the last one read or written (the dialogs' default),
    // the versions chosen for "bi-version" and "tri-version", how many the
    // last load read (printing shows that many), and the encoding of the last
    // file read, which the next save writes in.
    QString lastFile;
    std::array<QString, 3> versions;
    int versionCount = 0;
    int loadedCount = 0;
    DetectedEncoding fileEncoding = DetectedEncoding::Utf8;
    bool fileMark = true;
};

// The element captions in a language, from the catalogue.
QStringList optionalElementCaptions(const QString &language);

// '1'/'0' for bold, italic and strike-out of a font.
QString styleFlags(const FrameFont &font);

// The background colour for the HTML page: a named colour's name without
// "cl" ("Purple"), else RRGGBB.
QString colourText(Colour colour);

// The tab pattern of a line: the sum of the 1-based positions of its tabs
// in the pattern where each tab is one cell and each run of other
// characters one cell; 0 without a tab.
int tabSignature(const QString &line);
// Whether two lines among the first `maxLines` carry tabs at different
// places, which prints misaligned.
bool tabsInconsistent(const QStringList &lines, int maxLines = 11);
// The line as the tab diagram shows it: each tab an eight-cell marker
// "1######8", the text after it starting on the marker's last cell.
struct TabDiagramPiece
{
    QString text;
    bool marker = false;
    bool operator==(const TabDiagramPiece &) const = default;
};
QList<TabDiagramPiece> tabDiagramLine(const QString &line);
// Whether a line holds a printable character (codes 32..126).
bool hasPrintableCharacter(const QString &line);

// Where a picture of `picture` size goes in a box of `box` size: scaled to
// the box's height or width, keeping its aspect, centred in the other
// direction. Empty for a picture without width or height.
QRect photoPlacement(const QSize &picture, const QSize &box);
