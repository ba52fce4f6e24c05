#pragma once

#include "core/card/CardModel.h"

#include <QBrush>
#include <QImage>
#include <QString>

class QPainter;

// The most pixels a stretched pattern is held at: 4096 x 4096, 64 MB.
constexpr double kMaxStretchedPixels = 4096.0 * 4096.0;
// The size a stretch to `size` is held at within that bound, in proportion.
QSize boundedStretch(const QSize &size);

// The pattern picture of the card, loaded on first use, and its copy
// stretched to the last size asked for: scaling a large picture on every
// repaint would make the preview sluggish.
class PatternCache
{
public:
    // Loads the file unless it is already held; false when it cannot be read.
    bool load(const QString &file);
    bool isLoaded() const { return !picture.isNull(); }
    const QImage &image() const { return picture; }
    // The picture scaled to `size`, or to as near it as
    // kMaxStretchedPixels allows: draw it into a rectangle of that size.
    const QImage &stretchedTo(const QSize &size);
    // Stretched over `cardSize` card pixels that cover `deviceSize` pixels of
    // the device: a drawing is drawn afresh at the device's size, so that it
    // stays sharp zoomed and on paper; a picture is scaled to the card's.
    const QImage &stretchedOver(const QSize &cardSize, const QSize &deviceSize);
    // Forget the picture (a new pattern was chosen, or the program quits).
    void release();

    // A drawing (SVG) rather than a picture of pixels.
    bool isDrawing() const;
    // A tile's size in card pixels: a picture's pixel is a card pixel; a
    // drawing is as large as its own size (CSS pixels, 96 to the inch) at
    // the card's pixels per inch, as the card window shows it.
    QSizeF tileOnCard(int cardResolution) const;
    // The tile drawn for `deviceSize` device pixels: a drawing is drawn
    // afresh at that size, a picture is itself.
    const QImage &tileDrawnAt(const QSize &deviceSize);

private:
    QString file;
    QImage picture;
    QImage stretched;
    QImage drawnTile;
};

// What painting the pattern did.
enum PatternStatus {
    PatternPainted = 0,
    NoPatternFile = 10,
    PatternUnreadable = 100,
};

struct PatternOutcome
{
    int status = PatternPainted;
    // The pattern is at most half the card in both directions.
    bool fitsTile = false;
    // The surface refused the drawing.
    bool drawFailed = false;
};

// The pixels of the painter's device that `size` of its units covers along
// their own sides, turned or not: what a picture must measure to be drawn
// there one pixel a device pixel.
QSize deviceSizeOf(const QPainter &painter, const QSizeF &size);

// Whether a tile is at most half the card in both directions.
bool tileFitsCard(const PatternCache &cache, const CardModel &card);

// The brush that tiles the pattern over a card whose corner lies at
// `corner` and whose pixel measures `cardPixel` of the painter's units. A
// tile covers on every surface what it covers in the card window; a drawing
// is drawn at the size it takes on the painter's device, so that it stays
// sharp zoomed and on paper.
QBrush patternTileBrush(PatternCache &cache, const CardModel &card, const QPainter &painter,
                        const QPointF &corner, const QSizeF &cardPixel);

// Paints the card's background pattern into `cardRect` of the painter's
// device: stretched, tiled or flood-filled by the card's pattern mode and
// fill style. The flood fill needs to read the surface: it only acts when
// the device is an image, from its point (1, 1) over the connected area of
// the card colour.
PatternOutcome paintPattern(QPainter &painter, const CardModel &card, PatternCache &cache,
                            const QRect &cardRect);

// The rectangle of a card on a surface: at scale 1 in the preview, scaled by
// the printer's dots per card pixel on a sheet.
QRect cardRectOnSurface(const CardModel &card, const QPoint &origin, double scaleX, double scaleY);

// The area that a flood fill from `seed` would reach, as a mask image (white
// where reached).
QImage floodMask(const QImage &target, const QPoint &seed);
