#pragma once

#include "core/platform/PrinterMetrics.h"

#include <QLine>
#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// How the cards of a sheet are placed.
enum class LayoutKind {
    // As many as fit from 5 mm inside the printable area, top-left, the
    // card's own gap between them: plain paper, cut by hand.
    Design,
    // A block of cards centred on the paper, `gapMm` apart (0 for clean-edge
    // sheets).
    Centred,
    // Every measure given, as a pre-cut card sheet has them.
    Fixed,
    // One card a page, the page the card's trim plus the bleed: what print
    // shops ask for.
    CardPerPage,
};

// A layout as the user names it. Lengths in millimetres.
struct SheetLayoutDefinition
{
    // A built-in layout's name in French, as the batch tool lists it; the
    // user's own name for theirs.
    QString name;
    // A built-in layout's name for the settings, the same in every
    // language; empty for the user's.
    QString key;
    LayoutKind kind = LayoutKind::Design;
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscapePaper = false;
    // Centred: 0 takes as many as fit.
    int columns = 0;
    int rows = 0;
    // A card's place on the paper; empty takes the card's own size.
    QSizeF cardMm;
    QPointF firstMm;
    QSizeF pitchMm;
    double gapMm = 0.0;
    bool builtIn = false;
};

// A layout resolved for one card on one paper, in millimetres from the
// paper's top-left corner.
struct SheetGeometry
{
    QString paperName;
    QSizeF paperMm;
    int columns = 0;
    int rows = 0;
    QSizeF cardMm;
    QPointF firstMm;
    QSizeF pitchMm;
    // The card's long side lies across its place: it is drawn a quarter turn
    // round.
    bool turned = false;
};

// One card's place on a sheet, in dots from the printable area's origin.
struct CardPlace
{
    QRect rect;
    bool turned = false;
};

// The design's layout: the default.
SheetLayoutDefinition designLayout();

// The first card a sheet may start at, and the widest bleed, in millimetres.
constexpr int kMaxStartAt = 100;
constexpr double kMaxBleedMm = 10.0;

// How the user wants the cards on paper, kept for the run.
struct SheetChoices
{
    // Where the cards go; the design's layout unless the user chose another.
    SheetLayoutDefinition layout = designLayout();
    // The first sheet starts at this card (1 for the first place), so that
    // a half-used sheet of cards can be finished; the next sheets are whole.
    int startAt = 1;
    // Short marks at the cards' corners, outside them, to cut along.
    bool cropMarks = false;
    // How far the card's background reaches beyond its trimmed edges, for
    // print shops; on a sheet no further than half the gap to its neighbour.
    double bleedMm = 0.0;
    bool programMark = true;
};

// The layouts the program brings: the design's one first, then a few common
// card-sheet geometries, named by their geometry.
QList<SheetLayoutDefinition> builtInLayouts();
// One card a page, for print shops.
SheetLayoutDefinition cardPerPageLayout();

// The layout of that name among `layouts`, "×" read as "x" and case ignored:
// a built-in layout by its key or its name in any of the program's
// languages, so that a name stored or typed in another language still finds
// it.
std::optional<SheetLayoutDefinition> findLayout(const QList<SheetLayoutDefinition> &layouts,
                                                const QString &name);

// The layout's name as the windows show it in `language`: a built-in
// layout's in that language, the user's own as they named it.
QString layoutName(const SheetLayoutDefinition &definition, const QString &language);

// The paper's size in millimetres, upright or turned as the layout says.
QSizeF paperSizeMm(const SheetLayoutDefinition &definition);

// A card's side below this is a slip of the hand, not a card: as many such
// cards as fit would be millions.
constexpr double kSmallestCardMm = 1.0;

// The layout for a card of `cardMm` (upright as the card is drawn). The
// design's layout needs the printer's metrics and the card's gap in card
// pixels; `bleedMm` and `markRoomMm` widen the card-per-page paper.
SheetGeometry resolveLayout(const SheetLayoutDefinition &definition, const QSizeF &cardMm,
                            const PrinterMetrics &metrics, int cardGap, int cardScreenPpi,
                            double bleedMm = 0.0, double markRoomMm = 0.0);

// The geometry as `vokira-batch layouts` prints it:
// "PAPER COLSxROWS card WxH mm first L,T mm pitch X,Y mm".
QString describeGeometry(const SheetGeometry &geometry);
// The geometry as a sentence of `language`, its numbers written as the
// language writes them, for the windows.
QString summariseGeometry(const SheetGeometry &geometry, const QString &language);

// The places of the geometry's cards row by row, on a printer of `metrics`;
// a place that leaves the paper is dropped.
QList<CardPlace> placeCards(const SheetGeometry &geometry, const PrinterMetrics &metrics);

// Short marks at each card's corners, pointing away from the card, at least
// `clearanceMm` from it and never over any card: line segments in dots.
QList<QLine> cropMarks(const QList<QRect> &cards, const PrinterMetrics &metrics, double clearanceMm,
                       double lengthMm = 4.0);

// Whether at least one card of `cardMm` (upright as drawn) lies whole on the
// paper in that layout, no side of it under kSmallestCardMm. The design's
// layout and one card a page follow the printer and the card: they always do.
bool layoutHoldsACard(const SheetLayoutDefinition &definition, const QSizeF &cardMm);

// The user's layouts the settings keep at most: a store edited by hand may
// declare any number, and only so many are read.
constexpr int kMaxStoredLayouts = 200;

// The user's layouts kept in the settings, in the order they were saved.
// Those that hold no card (their cards off the paper or too small to be
// cards) are left out, their names put in `refused`; they stay in the store.
QList<SheetLayoutDefinition> storedLayouts(QStringList *refused = nullptr);
// Saves (or replaces, by name) a user layout; false when the store refuses it,
// the name is a built-in layout's, the layout holds no card or the store
// already keeps kMaxStoredLayouts.
bool storeLayout(const SheetLayoutDefinition &definition);
bool removeStoredLayout(const QString &name);
// The built-in layouts, then the user's.
QList<SheetLayoutDefinition> allLayouts(QStringList *refused = nullptr);

// The choices kept in the settings from the last run, each value held to
// what the layout dialog takes: a store edited by hand may hold anything. A
// layout no longer offered gives way to the design's.
SheetChoices storedSheetChoices();
// Keeps the choices for the next run, a built-in layout by its key; false
// when the store refuses them.
bool storeSheetChoices(const SheetChoices &choices);
