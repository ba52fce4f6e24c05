#pragma once

#include "core/card/CardModel.h"
#include "core/catalogue/Problem.h"
#include "core/platform/PrinterMetrics.h"
#include "core/print/PrintState.h"
#include "core/print/PrinterCalibration.h"
#include "core/print/SheetGeometry.h"

#include <QDateTime>
#include <QImage>
#include <QMargins>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>

class CardPictures;
class PrintJob;
class QPainter;

struct SheetOptions
{
    PrintMode mode = PrintMode::Colour;
    // One card only: the print test.
    bool single = false;
    const QImage *pastedImage = nullptr;
    // The time the program mark shows, and the language it is written in.
    QDateTime now = QDateTime::currentDateTime();
    QString language = QStringLiteral("fr");
    // The mini-CV editor's page, printed in place of the card sheet when the
    // editor asks for the print.
    std::function<void(QPainter &, const PrinterMetrics &)> miniCvPage;
    SheetChoices choices;
    // The printer's own; none for a PDF file.
    PrinterCalibration calibration;
};

// The room a card-per-page page keeps around the bleed for the crop marks.
constexpr double kCropMarkRoomMm = 6.0;
// How far crop marks keep from the trimmed edge, beyond the bleed.
constexpr double kCropMarkClearanceMm = 1.0;

// The card's size on paper, in millimetres, upright as the card is drawn.
QSizeF cardSizeMm(const CardModel &card, int screenPpi);

// The layout resolved for this card and printer.
SheetGeometry sheetGeometry(const CardModel &card, const PrinterMetrics &metrics,
                            const SheetOptions &options);

// The places of one sheet's cards, in dots from the printable area's origin,
// before the first sheet's start is applied.
QList<CardPlace> sheetPlaces(const CardModel &card, const PrinterMetrics &metrics,
                             const SheetOptions &options);

// The bleed the cards of a sheet get, in dots: the whole of it where a card
// faces the paper's edge, no further than half the gap where it faces
// another card, so that no background covers its neighbour.
struct SheetBleed
{
    // One a place, in the places' order.
    QList<QMargins> cards;
    QMargins asked;
    // The least a side facing another card was given, when that is less
    // than was asked; -1 when every card has the whole of it.
    int betweenCardsDots = -1;

    bool cutBetweenCards() const { return betweenCardsDots >= 0; }
};

SheetBleed sheetBleed(const QList<CardPlace> &places, const PrinterMetrics &metrics,
                      double bleedMm);

// What the user is told when the cards lie too close for the bleed asked
// (`askedMm`): given at the sheet's outer edges, cut between the cards.
// None when every card has the whole of it.
std::optional<Problem> bleedCutBetweenCards(const SheetBleed &bleed, const PrinterMetrics &metrics,
                                            double askedMm, const QString &language);

struct SheetDrawing
{
    PrintMargins margins;
    int cards = 0;
    // The places the sheet has, whatever card it was asked to start at.
    int places = 0;
    bool patternUnreadable = false;
    bool iconUnreadable = false;
    SheetBleed bleed;
};

// The program mark: the program's name, the date in the short form of the
// program's language ("fr", "en", "de") and the local time as HH:mm:ss.
QString programMarkText(const QDateTime &now, const QString &language);

// The mark in the bottom-right corner of the printable area.
void drawProgramMark(QPainter &painter, const PrinterMetrics &metrics, const QString &text);

// One sheet of cards on `painter`, whose origin is the printable area's
// corner. A gap of 0 is taken as 8, in the card too.
SheetDrawing printCardSheet(QPainter &painter, CardModel &card, CardPictures &pictures,
                            const PrinterMetrics &metrics, const SheetOptions &options);

struct PrintOutcome
{
    bool done = false;
    // Why the job failed, when it did.
    QString error;
    int pages = 0;
    // What the last page measured, for the run's printer metrics.
    PrinterMetrics metrics;
    PrintMargins margins;
    // What the user is to be told of the pages printed.
    QList<Problem> problems;
};

// The copies of the sheet (or the mini-CV page, when the mini-CV editor asks)
// as the pages of a started job, then the job sent. An unreadable pattern is
// among the outcome's problems once a job. A sheet on which no card fits
// ends the job unsent, saying so in its error.
PrintOutcome printSheets(PrintJob &job, CardModel &card, CardPictures &pictures,
                         const SheetOptions &options, int copies, int screenPpi);

// The orientation of the paper a card prints on.
QPageLayout::Orientation paperOrientation(const CardModel &card);
// The orientation of the paper for a sheet in that layout: the card's for
// the design's layout and one card a page, the layout's own otherwise.
QPageLayout::Orientation sheetOrientation(const CardModel &card,
                                          const SheetLayoutDefinition &layout);
