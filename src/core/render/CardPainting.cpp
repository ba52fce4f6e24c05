/*
 * Paints a card's background pattern on any painter. PatternCache keeps the loaded picture, one
 * stretched copy and one drawn tile, and rebuilds a copy only when the file or the wanted size
 * changes. paintPattern loads through the cache, then stretches, floods or tiles by the card's
 * pattern mode and fill style, and reports the outcome. Tiling uses patternTileBrush, which sizes
 * the tile with tileOnCard and deviceSizeOf so that a drawing is drawn at device resolution. A
 * flood reads back the image painted so far, masks it with floodMask from point (1, 1), and keeps
 * the tiled layer only inside the mask.
 */
#include "core/render/CardPainting.h"

#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/io/BoundedFile.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

bool PatternCache::load(const QString &fileName)
{
    // A file already held is not read again. After a failed read the cache stays released, so the
    // next call tries the file again.
    if (!picture.isNull() && fileName == file)
        return true;
    // Released first, so that a failed read leaves no stretched copy or tile of the previous file
    // behind.
    release();
    const QList<QImage> loaded = readPictures(fileName, cardBounds::kMaxSide, false);
    if (loaded.isEmpty())
        return false;
    // A pattern is drawn opaque: any alpha it carries is ignored.
    picture = loaded.first().convertToFormat(QImage::Format_RGB32);
    file = fileName;
    return true;
}

QSize boundedStretch(const QSize &size)
{
    // A metre-wide card, or a drawing for paper at 600 dpi, would hold
    // hundreds of megabytes scaled; beyond the bound the copy is made smaller
    // and the painter scales it the rest of the way, which no eye tells from
    // a copy of full size at that scale.
    const double pixels = double(size.width()) * size.height();
    if (pixels <= kMaxStretchedPixels)
        return size;
    // The pixel count shrinks by shrink squared and the aspect ratio is kept: 8192 x 8192 is four
    // times the bound, so shrink is 0.5 and the copy is 4096 x 4096.
    const double shrink = std::sqrt(kMaxStretchedPixels / pixels);
    return QSize(qMax(1, roundEven(size.width() * shrink)),
                 qMax(1, roundEven(size.height() * shrink)));
}

const QImage &PatternCache::stretchedTo(const QSize &wanted)
{
    const QSize size = boundedStretch(wanted);
    // A drawing is drawn again at the size it covers; a picture is scaled.
    if (stretched.size() != size && isVectorPicture(file))
        stretched = readVectorPictureAt(file, size, cardBounds::kMaxSide)
                        .convertToFormat(QImage::Format_RGB32);
    // This also catches a drawing whose fresh rendering came back empty or at another size: the
    // loaded picture is then scaled instead.
    if (stretched.size() != size)
        stretched = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return stretched;
}

const QImage &PatternCache::stretchedOver(const QSize &cardSize, const QSize &deviceSize)
{
    return stretchedTo(isDrawing() ? deviceSize : cardSize);
}

void PatternCache::release()
{
    file.clear();
    picture = QImage();
    stretched = QImage();
    drawnTile = QImage();
}

bool PatternCache::isDrawing() const
{
    return !picture.isNull() && isVectorPicture(file);
}

QSizeF PatternCache::tileOnCard(int cardResolution) const
{
    if (!isDrawing())
        return QSizeF(picture.size());
    // Example: when the card resolution is twice kDefaultResolution, a 50 x 40 drawing covers 100
    // x 80 card pixels.
    const double scale = double(cardResolution) / cardBounds::kDefaultResolution;
    return QSizeF(picture.width() * scale, picture.height() * scale);
}

const QImage &PatternCache::tileDrawnAt(const QSize &deviceSize)
{
    // The picture is returned as it is when it is not a drawing or already has the device size. No
    // copy is made.
    if (!isDrawing() || deviceSize == picture.size())
        return picture;
    if (drawnTile.size() != deviceSize)
        drawnTile = readVectorPictureAt(file, deviceSize, cardBounds::kMaxSide)
                        .convertToFormat(QImage::Format_RGB32);
    // Larger than any picture may be: the drawing at its own size, scaled.
    return drawnTile.isNull() ? picture : drawnTile;
}

bool tileFitsCard(const PatternCache &cache, const CardModel &card)
{
    const QSizeF tile = cache.tileOnCard(card.screenResolution);
    // Both sides are rounded before the comparison. On a 300 x 200 card, a 150 x 100 tile fits and
    // a 151 x 100 tile does not.
    return roundEven(tile.width()) <= roundEven(card.width / 2.0) &&
           roundEven(tile.height()) <= roundEven(card.height / 2.0);
}

QSize deviceSizeOf(const QPainter &painter, const QSizeF &size)
{
    const QTransform device = painter.combinedTransform();
    // Each side is scaled by the length of its mapped unit vector, so a rotation does not shrink
    // it. A scale of 2 turned 90 degrees gives m11 = 0 and m12 = 2, so the hypotenuse is still 2.
    return QSize(std::max(1, roundEven(size.width() * std::hypot(device.m11(), device.m12()))),
                 std::max(1, roundEven(size.height() * std::hypot(device.m21(), device.m22()))));
}

QBrush patternTileBrush(PatternCache &cache, const CardModel &card, const QPainter &painter,
                        const QPointF &corner, const QSizeF &cardPixel)
{
    const QSizeF onCard = cache.tileOnCard(card.screenResolution);
    const QSizeF units(onCard.width() * cardPixel.width(), onCard.height() * cardPixel.height());
    const QImage &tile = cache.tileDrawnAt(deviceSizeOf(painter, units));
    QBrush brush(tile);
    // The tile is sized in device pixels, so the brush scales it back to `units` and moves its
    // origin to the card's corner. Tiles then start at the card's edge, wherever the card lies on
    // the painter.
    brush.setTransform(
        QTransform::fromScale(units.width() / tile.width(), units.height() / tile.height()) *
        QTransform::fromTranslate(corner.x(), corner.y()));
    return brush;
}

QRect cardRectOnSurface(const CardModel &card, const QPoint &origin, double scaleX, double scaleY)
{
    // The card's corner lies at minus `origin`, so the surface point `origin` of the card falls on
    // the surface's (0, 0).
    const QPoint topLeft = -origin;
    return QRect(topLeft.x(), topLeft.y(), roundEven(card.width * scaleX),
                 roundEven(card.height * scaleY));
}

QImage floodMask(const QImage &source, const QPoint &seed)
{
    const QImage target = source.convertToFormat(QImage::Format_RGB32);
    QImage mask(target.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    if (!target.rect().contains(seed))
        return mask;
    const int w = target.width();
    const int h = target.height();
    const QRgb colour = target.pixel(seed) | 0xFF000000u;
    // A pixel already marked no longer matches. Each pixel is therefore filled at most once, and
    // the loop ends.
    auto same = [&](int x, int y) {
        return (reinterpret_cast<const QRgb *>(target.constScanLine(y))[x] | 0xFF000000u) ==
                   colour &&
               mask.constScanLine(y)[x] == 0;
    };
    // A scanline fill: each seed taken from the stack spreads to the whole run of matching pixels
    // in its row.
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!same(p.x(), p.y()))
            continue;
        int left = p.x();
        while (left > 0 && same(left - 1, p.y()))
            --left;
        int right = p.x();
        while (right + 1 < w && same(right + 1, p.y()))
            ++right;
        uchar *row = mask.scanLine(p.y());
        for (int x = left; x <= right; ++x)
            row[x] = 255;
        // Seed each run of the rows above and below once.
        for (int y : {p.y() - 1, p.y() + 1}) {
            if (y < 0 || y >= h)
                continue;
            // Only the first pixel of each matching run is pushed, which keeps the stack to one
            // entry per run rather than one per pixel.
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool match = same(x, y);
                if (match && !inRun)
                    stack.push_back(QPoint(x, y));
                inRun = match;
            }
        }
    }
    return mask;
}

namespace {

bool surfaceIsImage(QPainter &painter)
{
    return painter.device() && painter.device()->devType() == QInternal::Image;
}

void tile(QPainter &painter, PatternCache &cache, const CardModel &card, const QRect &cardRect)
{
    // The max with 1 keeps a card of zero width or height from dividing by zero.
    const QSizeF cardPixel(double(cardRect.width()) / std::max(1, card.width),
                           double(cardRect.height()) / std::max(1, card.height));
    painter.fillRect(cardRect,
                     patternTileBrush(cache, card, painter, cardRect.topLeft(), cardPixel));
}

void flood(QPainter &painter, PatternCache &cache, const CardModel &card, const QRect &cardRect)
{
    if (!surfaceIsImage(painter)) {
        // Nothing to read back on this surface: the fill covers the card as
        // a tiling would.
        tile(painter, cache, card, cardRect);
        return;
    }
    // The fill reads the surface as painted so far.
    const QImage mask = floodMask(*static_cast<QImage *>(painter.device()), QPoint(1, 1));
    QImage layer(mask.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        // With the painter's transform, the tiles line up pixel for pixel with the mask.
        p.setTransform(painter.transform());
        tile(p, cache, card, cardRect);
    }
    // Keep the tiled layer only where the fill reaches.
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *m = mask.constScanLine(y);
        QRgb *row = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            if (!m[x])
                row[x] = 0;
    }
    painter.save();
    // The layer is already in device pixels, so it is drawn untransformed at the device's origin.
    painter.resetTransform();
    painter.drawImage(0, 0, layer);
    painter.restore();
}

} // namespace

PatternOutcome paintPattern(QPainter &painter, const CardModel &card, PatternCache &cache,
                            const QRect &cardRect)
{
    PatternOutcome outcome;
    if (card.patternFile.isEmpty()) {
        outcome.status = NoPatternFile;
        return outcome;
    }
    if (!cache.load(card.readablePatternFile())) {
        outcome.status = PatternUnreadable;
        return outcome;
    }
    // Measured before the painter is checked, so fitsTile is reported even when the drawing fails.
    outcome.fitsTile = tileFitsCard(cache, card);
    if (!painter.isActive()) {
        outcome.drawFailed = true;
        return outcome;
    }
    // TileWhenSmall stretches a tile larger than half the card. FillStyle only matters when the
    // pattern is not stretched.
    const bool stretch = card.patternMode == PatternMode::Stretch ||
                         (card.patternMode == PatternMode::TileWhenSmall && !outcome.fitsTile);
    if (stretch)
        painter.drawImage(
            QRectF(cardRect),
            cache.stretchedOver(cardRect.size(), deviceSizeOf(painter, cardRect.size())));
    else if (card.fillStyle == FillStyle::Flood)
        flood(painter, cache, card, cardRect);
    else
        tile(painter, cache, card, cardRect);
    return outcome;
}
