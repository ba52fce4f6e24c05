#pragma once

#include "core/minicv/MiniCvSheet.h"
#include "core/platform/PrinterMetrics.h"
#include "core/print/PrintState.h"

#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QString>

#include <functional>

class QPainter;

// The width a CV is designed for, in screen pixels; the page is divided in
// places of this width.
constexpr int kMiniCvDesignWidth = 450;

// The places a page has for CVs and how many are printed. `perPage` 0 is
// "not chosen": as many as the orientation holds.
struct MiniCvPlaces
{
    int places = 3;
    int printed = 3;
};
MiniCvPlaces miniCvPlaces(const QString &orientation, int perPage);

// Horizontal, or no choice, prints on landscape paper.
QPageLayout::Orientation miniCvPaperOrientation(const QString &orientation);

// The sheet a mini-CV is designed on, in screen pixels.
constexpr int kMiniCvDesignHeight = 601;
// The room left between two CVs on a page.
constexpr double kMiniCvGapMm = 4.0;

// Where the CVs go on a page and at what scale, for the print and the print
// test alike. Dots from the printable area's corner. The CVs printed share
// the printable area side by side with a gap between them, each in a room
// that holds it at the largest width and height per cents, as large as the
// area allows keeping the proportions, centred both ways: one CV alone
// fills the page.
struct MiniCvPagePlan
{
    MiniCvPlaces places;
    // Sheet pixels to dots, for a CV at 100 %; its per cents scale it on
    // from there, the width alone or the height alone.
    double scaleX = 1.0;
    double scaleY = 1.0;
    // The rooms' top and lefts, and the room's size.
    int top = 0;
    QList<int> lefts;
    QSizeF room;
    // A CV at 100 %, in dots.
    QSizeF full;
};
// `place` is what one CV takes in sheet pixels at 100 % (miniCvPlaceSize).
MiniCvPagePlan planMiniCvPage(const PrinterMetrics &metrics, const QString &orientation,
                              int perPage,
                              QSizeF place = QSizeF(kMiniCvDesignWidth, kMiniCvDesignHeight));
// What the largest of the sheets takes at 100 %, never less than the
// design's sheet.
QSizeF miniCvPlaceSize(const QList<MiniCvSheet> &sheets);
// Where `sheet`'s corner goes in room k: the CV its per cents make of the
// CV at 100 %, centred in its room.
QPointF miniCvSheetOrigin(const MiniCvPagePlan &plan, qsizetype k, const MiniCvSheet &sheet);

struct MiniCvPageOptions
{
    PrintMode mode = PrintMode::Colour;
    bool signature = true;
    // The frames round the groups of the sheet; without, the controls stand
    // on white as on the design's page.
    bool frames = false;
    QDateTime now = QDateTime::currentDateTime();
    QString language = QStringLiteral("fr");
    // Asked before each CV and each control: true ends the page there.
    std::function<bool()> stopRequested;
};

// The page: sheet k in place k (the last sheet again where fewer sheets
// than places are given), each scaled from screen pixels to dots.
void drawMiniCvPage(QPainter &painter, const PrinterMetrics &metrics, const MiniCvPagePlan &plan,
                    const QList<MiniCvSheet> &sheets, const MiniCvPageOptions &options);

// One sheet with the painter already placed and scaled to sheet pixels, on
// white: colours only in colour mode, frames only when asked. False when a
// stop request cut it short.
bool drawMiniCvSheet(QPainter &painter, const MiniCvSheet &sheet, PrintMode mode,
                     bool frames = false, const std::function<bool()> &stopRequested = {});

// The metrics of the same page for sheets measured on a screen of
// `screenPpi`: a copy, the run's metrics stay as they are.
PrinterMetrics forScreen(PrinterMetrics metrics, int screenPpi);

struct PdfOptions;
struct PrintOutcome;

// One page of CVs as a PDF file, laid out as on paper: whole, or not
// written at all with the reason in the outcome.
PrintOutcome exportMiniCvPagePdf(const QString &path, const QList<MiniCvSheet> &sheets,
                                 const QString &orientation, int perPage, PdfOptions pdf,
                                 const MiniCvPageOptions &options, int screenPpi);

// The page measured for the paper's orientation: a printer reports its
// portrait page.
PrinterMetrics turnedTo(PrinterMetrics metrics, QPageLayout::Orientation orientation);

// What the print test finds that would not fit the page.
struct MiniCvFitProblem
{
    enum Kind { BelowPage, LineTooWide, TextTooTall };
    Kind kind = BelowPage;
    QString control;
    QString hint;
    // The line too wide, its tabs as spaces.
    QString line;
};
QList<MiniCvFitProblem> checkMiniCvFit(const MiniCvSheet &sheet, const PrinterMetrics &metrics,
                                       const MiniCvPagePlan &plan);

// The width an entry box at `left` keeps so that its right edge plus `room`
// stays inside a frame `frameWidth` wide: its own when it fits, never below
// 0, set once.
int widthThatFits(int left, int width, int frameWidth, int room = 0);
