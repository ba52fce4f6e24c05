#include "core/render/CardRenderer.h"

#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/io/BoundedFile.h"
#include "core/io/VectorPicture.h"
#include "core/render/FrameLines.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>
#include <memory>

QString iconKind(const QString &iconFile)
{
    // What the file holds decides: a card of the earlier version may name
    // "Feuille.ICO" for an icon, and a picture may have any name.
    const BoundedRead start = readRegularFileStart(iconFile, 4096);
    if (start.ok() && !start.bytes.isEmpty()) {
        const QByteArray &bytes = start.bytes;
        if (bytes.startsWith(QByteArrayLiteral("\0\0\1\0")) ||
            bytes.startsWith(QByteArrayLiteral("\0\0\2\0")))
            return QStringLiteral("ico");
        QByteArray head = bytes;
        QBuffer buffer(&head);
        buffer.open(QIODevice::ReadOnly);
        if (holdsVectorPicture(bytes) || !QImageReader::imageFormat(&buffer).isEmpty())
            return QStringLiteral("bmp");
        return QString();
    }
    // Unread, the name tells, in any case.
    const QString suffix = QFileInfo(iconFile).suffix().toLower();
    if (suffix == QLatin1String("ico"))
        return QStringLiteral("ico");
    static const QStringList kPictureSuffixes{QStringLiteral("bmp"), QStringLiteral("png"),
                                              QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                              QStringLiteral("gif"), QStringLiteral("webp"),
                                              QStringLiteral("tif"), QStringLiteral("tiff"),
                                              QStringLiteral("svg"), QStringLiteral("svgz")};
    if (kPictureSuffixes.contains(suffix))
        return QStringLiteral("bmp");
    return QString();
}

QImage readIconPicture(const QString &file)
{
    QImage best;
    for (const QImage &picture : readPictures(file, cardBounds::kMaxSide, true)) {
        const int side = qMax(picture.width(), picture.height());
        const int bestSide = qMax(best.width(), best.height());
        if (best.isNull() || (side <= 64 && (bestSide > 64 || side > bestSide)) ||
            (bestSide > 64 && side < bestSide))
            best = picture;
    }
    return best.isNull() ? best : best.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QString &CardPictures::kindOf(const QString &file) const
{
    if (!fileKindKnown || file != kindFile) {
        kindFile = file;
        fileKind = iconKind(file);
        fileKindKnown = true;
    }
    return fileKind;
}

bool CardPictures::iconIsIcoFile(const CardModel &card) const
{
    return kindOf(card.iconFile) == QLatin1String("ico");
}

const QImage &CardPictures::icon(const CardModel &card)
{
    const QString file = card.readableIconFile();
    if (file != iconFile || iconPicture.isNull()) {
        iconFile = file;
        iconPicture = QImage();
        const QString kind = kindOf(file);
        if (kind == QLatin1String("ico")) {
            iconPicture = readIconPicture(file);
        } else if (kind == QLatin1String("bmp")) {
            const QList<QImage> pictures = readPictures(file, cardBounds::kMaxSide, false);
            if (!pictures.isEmpty())
                iconPicture = pictures.first();
        }
    }
    return iconPicture;
}

const QImage &CardPictures::iconDrawnAt(const CardModel &card, const QSize &deviceSize)
{
    const QString file = card.readableIconFile();
    if (!isVectorPicture(file))
        return icon(card);
    if (drawnIconFile != file || drawnIcon.size() != deviceSize) {
        drawnIconFile = file;
        drawnIcon = readVectorPictureAt(file, deviceSize, cardBounds::kMaxSide);
    }
    return drawnIcon.isNull() ? icon(card) : drawnIcon;
}

namespace {

// Draws the document at `rect`, `sx` by `sy` device pixels per layout pixel.
void drawDocument(const QTextDocument &document, QPainter &painter, const QRect &rect, double sx,
                  double sy)
{
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(sx, sy);
    const QRectF clip(0, 0, rect.width() / sx, rect.height() / sy);
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

// A frame's text in card pixels, the painter's scale taking them to the
// device. An editor aligns its lines within its own width, never wrapping
// them; a document alone aligns them within its longest line: drawn without
// an editor, the text is laid out at the frame's width.
void drawFrameText(const CardModel &card, int frame, QPainter &painter)
{
    const std::unique_ptr<QTextDocument> text(card.frameText(frame).clone());
    QTextOption option = text->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    text->setDefaultTextOption(option);
    text->setTextWidth(card.frames[frame].width);
    drawDocument(*text, painter, card.frames[frame].rect(), 1.0, 1.0);
}

} // namespace

void renderDocumentInto(const QTextDocument &document, QPainter &painter, const QRect &rect,
                        int pixelsPerInch)
{
    // The document is laid out in screen pixels; a device of another
    // resolution gets the text at the same physical size.
    const QPaintDevice *device = painter.device();
    const double sx = device ? double(device->logicalDpiX()) / pixelsPerInch : 1.0;
    const double sy = device ? double(device->logicalDpiY()) / pixelsPerInch : 1.0;
    drawDocument(document, painter, rect, sx, sy);
}

namespace {

// The pasted picture counts only while the card has no pattern file.
const QImage *pastedBackground(const CardModel &card, const QImage *pastedImage)
{
    return card.patternFile.isEmpty() && pastedImage && !pastedImage->isNull() ? pastedImage
                                                                               : nullptr;
}

} // namespace

QImage CardPictures::transparentComposite(const CardModel &card, const QImage *pastedImage,
                                          const QSize &deviceSize)
{
    if (!card.frames[0].transparent && !card.frames[1].transparent)
        return QImage();
    // The transparent frames lie over the pattern stretched, whatever its
    // mode: they were drawn that way from the start.
    const QSize cardSize(qMax(1, card.width), qMax(1, card.height));
    const QSize size = boundedStretch(deviceSize.isEmpty() ? cardSize : deviceSize);
    QImage composite(size, QImage::Format_RGB32);
    composite.fill(toQColor(card.backgroundColor));
    QPainter painter(&composite);
    painter.scale(double(size.width()) / cardSize.width(),
                  double(size.height()) / cardSize.height());
    const QRectF cardRect{QPointF(), QSizeF(cardSize)};
    if (!card.patternFile.isEmpty() && pattern.load(card.readablePatternFile()))
        painter.drawImage(cardRect, pattern.stretchedOver(cardSize, size));
    else if (const QImage *pasted = pastedBackground(card, pastedImage))
        painter.drawImage(cardRect, *pasted);
    for (int i = 0; i < 2; ++i)
        if (card.frames[i].transparent)
            drawFrameText(card, i, painter);
    return composite;
}

CardDrawing paintCardBackground(QPainter &painter, const CardModel &card, CardPictures &pictures,
                                const QRect &cardRect, const QImage *pastedImage)
{
    CardDrawing drawing;
    painter.fillRect(cardRect, toQColor(card.backgroundColor));
    const QImage composite =
        pictures.transparentComposite(card, pastedImage, deviceSizeOf(painter, cardRect.size()));
    if (!composite.isNull()) {
        painter.drawImage(cardRect, composite);
        return drawing;
    }
    if (const QImage *pasted = pastedBackground(card, pastedImage)) {
        painter.drawImage(cardRect, *pasted);
        return drawing;
    }
    const PatternOutcome outcome = paintPattern(painter, card, pictures.pattern, cardRect);
    drawing.patternUnreadable = outcome.status == PatternUnreadable;
    drawing.drawFailed = outcome.drawFailed;
    return drawing;
}

CardDrawing paintCard(QPainter &painter, const CardModel &card, CardPictures &pictures,
                      const QPointF &origin, double scale, const QImage *pastedImage)
{
    painter.save();
    painter.translate(origin);
    painter.scale(scale, scale);
    const QRect cardRect(0, 0, card.width, card.height);
    painter.setClipRect(cardRect, Qt::IntersectClip);
    CardDrawing drawing = paintCardBackground(painter, card, pictures, cardRect, pastedImage);

    for (int i = 0; i < 2; ++i) {
        const CardFrame &frame = card.frames[i];
        if (frame.transparent)
            continue;
        painter.fillRect(frame.rect(), toQColor(frame.backgroundColor));
        drawFrameText(card, i, painter);
    }

    if (!card.iconFile.isEmpty()) {
        const QImage &icon = pictures.iconDrawnAt(
            card, painter.transform().mapRect(QRectF(card.icon.rect())).toAlignedRect().size());
        if (icon.isNull()) {
            drawing.iconUnreadable = true;
        } else {
            // An icon file keeps its natural size; a bitmap fills the box.
            const QRect box = card.icon.rect();
            if (pictures.iconIsIcoFile(card))
                painter.drawImage(box.topLeft(), icon);
            else
                painter.drawImage(box, icon);
        }
    } else if (card.builtInIconShown) {
        // The card window stretches it into the box.
        painter.drawImage(card.icon.rect(), builtInIconImage());
    }
    painter.restore();
    return drawing;
}

QImage renderCard(const CardModel &card, CardPictures &pictures, CardDrawing *drawing,
                  const QImage *pastedImage)
{
    QImage image(qMax(1, card.width), qMax(1, card.height), QImage::Format_RGB32);
    QPainter painter(&image);
    const CardDrawing done = paintCard(painter, card, pictures, QPointF(), 1.0, pastedImage);
    painter.end();
    if (drawing)
        *drawing = done;
    return image;
}

QImage builtInIconImage()
{
    // A small card with a folded corner and the program's initial.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    sheet.moveTo(4, 2);
    sheet.lineTo(22, 2);
    sheet.lineTo(28, 8);
    sheet.lineTo(28, 30);
    sheet.lineTo(4, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x00, 0x80), 1.5));
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawPath(sheet);
    p.setBrush(QColor(0xFF, 0xC0, 0x80));
    p.drawPolygon(QPolygonF({QPointF(22, 2), QPointF(22, 8), QPointF(28, 8)}));
    p.setPen(QPen(QColor(0x80, 0x00, 0x80), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(9, 11), QPointF(16, 25), QPointF(23, 11)}));
    return image;
}

// ---- The card on paper

const QImage &CardPictures::floodedBackground(const CardModel &card, const QSize &size)
{
    if (flooded.size() != size || floodedFile != card.patternFile ||
        floodedColour != card.backgroundColor) {
        flooded = QImage(size, QImage::Format_RGB32);
        flooded.fill(toQColor(card.backgroundColor));
        QPainter painter(&flooded);
        paintPattern(painter, card, pattern, QRect(QPoint(0, 0), size));
        floodedFile = card.patternFile;
        floodedColour = card.backgroundColor;
    }
    return flooded;
}

namespace {

// A rectangle of card pixels placed on the card at `origin`, in dots.
QRect scaledRect(const QRect &r, const QPoint &origin, const PrinterMetrics &m)
{
    const int left = origin.x() + roundEven(r.left() * m.scaleX);
    const int top = origin.y() + roundEven(r.top() * m.scaleY);
    return QRect(left, top, roundEven(r.width() * m.scaleX), roundEven(r.height() * m.scaleY));
}

// A rectangle drawn as the printer draws one: the outline inside its edges.
void drawBox(QPainter &painter, const QRect &r)
{
    if (r.width() > 0 && r.height() > 0)
        painter.drawRect(r.adjusted(0, 0, -1, -1));
}

void printLines(QPainter &painter, const CardModel &card, int frame, const QRect &frameRect,
                const PrinterMetrics &m, bool blackAndWhite)
{
    for (const PrintedLine &line :
         layoutFrameLines(card.frameText(frame), frameRect, m, blackAndWhite)) {
        if (!line.fits || line.text.isEmpty() || line.rect.isEmpty())
            continue;
        painter.setFont(fontForDevice(line.font, m.dpiY, painter.device()));
        painter.setPen(line.colour);
        painter.drawText(line.rect, int(line.alignment | Qt::AlignTop | Qt::TextSingleLine),
                         line.text);
    }
}

// Stretched over the card rather than tiled, by the card's pattern mode.
bool patternStretched(const CardModel &card, const PatternCache &pattern)
{
    return card.patternMode == PatternMode::Stretch ||
           (card.patternMode == PatternMode::TileWhenSmall && !tileFitsCard(pattern, card));
}

} // namespace

namespace {

// The picture with its edge pixels repeated `border` times on each side: a
// background drawn into the bleed goes on as it reached the edge.
QImage repeatEdges(const QImage &picture, const QMargins &border)
{
    QImage padded(picture.width() + border.left() + border.right(),
                  picture.height() + border.top() + border.bottom(), picture.format());
    QPainter p(&padded);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const int w = picture.width();
    const int h = picture.height();
    const int l = border.left();
    const int t = border.top();
    p.drawImage(QRect(l, t, w, h), picture);
    p.drawImage(QRect(0, t, l, h), picture, QRect(0, 0, 1, h));
    p.drawImage(QRect(l + w, t, border.right(), h), picture, QRect(w - 1, 0, 1, h));
    p.end();
    const QImage middle = padded.copy(0, t, padded.width(), h);
    QPainter q(&padded);
    q.setCompositionMode(QPainter::CompositionMode_Source);
    q.drawImage(QRect(0, 0, padded.width(), t), middle, QRect(0, 0, padded.width(), 1));
    q.drawImage(QRect(0, t + h, padded.width(), border.bottom()), middle,
                QRect(0, h - 1, padded.width(), 1));
    return padded;
}

// Draws `picture` stretched over `r`, reaching `bleed` dots beyond it with
// its edge pixels. The picture is grown by `reach`, the sheet's whole bleed,
// whatever this card's is: every card of the sheet then shows the same
// picture, which a document holds once.
void drawStretchedWithBleed(QPainter &painter, CardPictures &pictures, const QImage &picture,
                            const QRect &r, const QMargins &bleed, const QMargins &reach)
{
    if (bleed.isNull() || picture.isNull() || r.isEmpty()) {
        painter.drawImage(QRectF(r), picture);
        return;
    }
    const double sx = double(r.width()) / picture.width();
    const double sy = double(r.height()) / picture.height();
    const auto grown = [](int side, int sheetSide, double scale) {
        return int(std::ceil(qMax(side, sheetSide) / scale));
    };
    const QMargins border(
        grown(bleed.left(), reach.left(), sx), grown(bleed.top(), reach.top(), sy),
        grown(bleed.right(), reach.right(), sx), grown(bleed.bottom(), reach.bottom(), sy));
    const QRectF target(r.left() - border.left() * sx, r.top() - border.top() * sy,
                        (picture.width() + border.left() + border.right()) * sx,
                        (picture.height() + border.top() + border.bottom()) * sy);
    painter.save();
    painter.setClipRect(r.marginsAdded(bleed), Qt::IntersectClip);
    painter.drawImage(target, pictures.withRepeatedEdges(picture, border));
    painter.restore();
}

} // namespace

const QImage &CardPictures::withRepeatedEdges(const QImage &picture, const QMargins &border)
{
    if (edged.isNull() || edgedSource != picture.cacheKey() || edgedBorder != border) {
        edged = repeatEdges(picture, border);
        edgedSource = picture.cacheKey();
        edgedBorder = border;
    }
    return edged;
}

CardDrawing paintPrintedCard(QPainter &painter, const CardModel &card, CardPictures &pictures,
                             const QRect &r, const PrinterMetrics &m,
                             const CardPrintOptions &options)
{
    CardDrawing drawing;
    const bool colour = !options.blackAndWhite;
    const QRect bled = r.marginsAdded(options.bleed);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QPen dotted(colour ? toQColor(card.backgroundColor) : QColor(Qt::black), 1, Qt::DotLine);
    // In colour the outline lies under the card, in its colour; in black and
    // white it is drawn last, or the pattern would cover it.
    if (colour) {
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        drawBox(painter, r);
    }

    const bool pasted = options.pastedImage && !options.pastedImage->isNull();
    const bool hasPattern = !card.patternFile.isEmpty();
    if (!hasPattern && !pasted) {
        if (colour && card.chosenBackgroundColor != 0) {
            dotted.setColor(toQColor(card.backgroundColor));
            painter.setBrush(toQColor(card.backgroundColor));
            painter.setPen(dotted);
            if (!options.bleed.isNull())
                painter.fillRect(bled, toQColor(card.backgroundColor));
            drawBox(painter, r);
            painter.setBrush(Qt::NoBrush);
        } else if (colour) {
            dotted.setColor(Qt::black);
            painter.setPen(dotted);
            drawBox(painter, r);
        }
    }

    const bool transparentFrame = card.frames[0].transparent || card.frames[1].transparent;
    if (hasPattern) {
        if (!pictures.pattern.load(card.readablePatternFile())) {
            drawing.patternUnreadable = true;
        } else if (transparentFrame || patternStretched(card, pictures.pattern)) {
            // A picture itself, scaled by the device: a document keeps it
            // once however many cards show it. A drawing is drawn at the
            // size the card takes on the device, or paper would show its
            // own few pixels blown up. The transparent frames lie over the
            // pattern stretched, whatever its mode, as the preview shows
            // them.
            const QImage &stretched =
                pictures.pattern.isDrawing()
                    ? pictures.pattern.stretchedTo(deviceSizeOf(painter, r.size()))
                    : pictures.pattern.image();
            drawStretchedWithBleed(painter, pictures, stretched, r, options.bleed,
                                   options.sheetBleed);
        } else if (card.fillStyle == FillStyle::Flood && !pictures.pattern.isDrawing()) {
            // Flooded at the card's own pixels, as the preview does, then
            // scaled: a pattern pixel covers on paper what it covers on
            // screen.
            drawStretchedWithBleed(painter, pictures,
                                   pictures.floodedBackground(card, QSize(card.width, card.height)),
                                   r, options.bleed, options.sheetBleed);
        } else {
            // Tiled at the size the card window shows, anchored at the card's
            // corner and reaching into the bleed. A flood of a card freshly
            // filled reaches all of it: a drawing is tiled here rather than
            // flooded at the card's pixels, so that it is drawn at its size
            // on paper.
            painter.fillRect(bled, patternTileBrush(pictures.pattern, card, painter, r.topLeft(),
                                                    QSizeF(m.scaleX, m.scaleY)));
        }
    } else if (pasted) {
        drawStretchedWithBleed(painter, pictures, *options.pastedImage, r, options.bleed,
                               options.sheetBleed);
    }

    // Transparent frames first: they belong to the background, under the
    // opaque frames, and print their lines whether a pattern is there or not.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 2; ++i) {
            const CardFrame &frame = card.frames[i];
            if (frame.transparent != (pass == 0))
                continue;
            const QRect f = scaledRect(frame.rect(), r.topLeft(), m);
            if (!frame.transparent) {
                const bool filled = colour && frame.chosenColor != 0;
                painter.setPen(QPen(filled ? toQColor(frame.backgroundColor) : QColor(Qt::white), 1,
                                    Qt::SolidLine));
                painter.setBrush(filled ? QBrush(toQColor(frame.backgroundColor))
                                        : QBrush(Qt::NoBrush));
                drawBox(painter, f);
                painter.setBrush(Qt::NoBrush);
            }
            printLines(painter, card, i, f, m, options.blackAndWhite);
        }
    }

    if (!card.iconFile.isEmpty()) {
        const QRect box = scaledRect(card.icon.rect(), r.topLeft(), m);
        const QImage &icon = pictures.iconDrawnAt(card, box.size());
        if (icon.isNull()) {
            drawing.iconUnreadable = true;
        } else {
            if (pictures.iconIsIcoFile(card)) {
                // An icon keeps its natural size, cut to its box; the whole
                // picture is drawn and clipped, so that a document holds it
                // once.
                painter.save();
                painter.setClipRect(box, Qt::IntersectClip);
                painter.drawImage(QRectF(box.topLeft(),
                                         QSizeF(icon.width() * m.scaleX, icon.height() * m.scaleY)),
                                  icon);
                painter.restore();
            } else {
                painter.drawImage(QRectF(box), icon);
            }
        }
    } else if (card.builtInIconShown) {
        painter.drawImage(QRectF(scaledRect(card.icon.rect(), r.topLeft(), m)), builtInIconImage());
    }
    if (!colour) {
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        drawBox(painter, r);
    }
    painter.restore();
    return drawing;
}
