/*
 * Turns a drawing's bytes into a picture that can be drawn without opening any other file and
 * without unbounded work. readVectorPicture checks the size and unpacks gzip within a limit.
 * copyInside then rewrites the XML without outside references, document type, comments or
 * style-sheet instructions, counting elements and nesting as it goes. The copy is parsed once by
 * QSvgRenderer and rendered into PaintedAreaDevice, whose engine only adds up the area painted, so
 * drawings that paint too often are refused. The last three results are kept by their bytes.
 * drawVectorPicture draws under one shared lock, and vectorPictureProblems turns the status and
 * omissions into messages.
 */
#include "core/io/VectorPicture.h"

#include "core/base/CardBounds.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

bool isGzip(const QByteArray &bytes)
{
    // These are the two bytes that begin every gzip stream. Bytes starting with them are taken as
    // compressed SVG, whatever follows.
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

// The whole of a gzip stream, or nothing when it is damaged or would
// unpack beyond the limit (a few kilobytes can unpack to gigabytes).
enum class Inflated { Ok, Damaged, TooLarge };
Inflated inflateGzip(const QByteArray &packed, QByteArray &out)
{
    z_stream stream{};
    // 16 + MAX_WBITS tells zlib to expect a gzip header and trailer rather than a raw zlib stream.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return Inflated::Damaged;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    // The input is at most kMaxVectorPictureBytes, as readUncached checks before calling, so its
    // size fits in zlib's uInt.
    stream.avail_in = uInt(packed.size());
    out.clear();
    // The result stays Damaged unless the loop reaches the end of the stream. An inflate error or
    // input running out leaves it so, and any partial output is then dropped.
    Inflated result = Inflated::Damaged;
    // Unpacking goes 64 KiB at a time, and the limit is checked after each chunk. So at most one
    // chunk past kMaxVectorPictureBytes is ever held.
    char chunk[1 << 16];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        if (out.size() > kMaxVectorPictureBytes) {
            result = Inflated::TooLarge;
            break;
        }
        if (status == Z_STREAM_END) {
            result = Inflated::Ok;
            break;
        }
        if (stream.avail_in == 0)
            break; // cut short
    }
    inflateEnd(&stream);
    if (result != Inflated::Ok)
        out.clear();
    return result;
}

// A picture carried inside the drawing as a data: address is drawn only
// when it is a picture of pixels the program would take from a file of its
// own: never a drawing in a drawing, which could go on without end.
bool acceptableEmbeddedPicture(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid())
        return false;
    // For a data: address the path holds the media type, then a comma, then the payload, as in
    // "image/png;base64,<payload>".
    const QString path = url.path(QUrl::FullyEncoded);
    const qsizetype comma = path.indexOf(u',');
    if (comma < 0)
        return false;
    const bool base64 = path.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    // The payload is percent-decoded first. It is then base64-decoded when the header ends in
    // ";base64", in any case.
    const QByteArray payload = QByteArray::fromPercentEncoding(path.mid(comma + 1).toLatin1());
    QByteArray bytes = base64 ? QByteArray::fromBase64(payload) : payload;
    // Empty data, SVG text or gzip bytes would make a drawing inside a drawing.
    if (bytes.isEmpty() || holdsVectorPicture(bytes))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader guesses the format from the bytes themselves, not from the declared media type.
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // An unknown format or an SVG variant such as "svgz" is refused.
    if (format.isEmpty() || format.startsWith("svg"))
        return false;
    // The picture must declare a size, and neither side may exceed cardBounds::kMaxSide.
    const QSize declared = reader.size();
    return declared.isValid() && declared.width() <= cardBounds::kMaxSide &&
           declared.height() <= cardBounds::kMaxSide;
}

// Whether an element may keep the address it names: a part of the drawing
// itself (`#id`), or, for a picture, one carried inside it.
bool staysInside(const QString &address, bool isPicture)
{
    // Surrounding spaces do not hide a data: or "#" address.
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return isPicture && acceptableEmbeddedPicture(trimmed);
    // A picture is always taken for a file, even when its name begins with
    // "#".
    return !isPicture && trimmed.startsWith(u'#');
}

// The drawing copied without what it names outside itself. Its document
// type goes too: the entities it declares are already replaced in what is
// copied, and an external one is never read.
VectorPicture copyInside(const QByteArray &svg)
{
    VectorPicture picture;
    QXmlStreamReader reader(svg);
    QXmlStreamWriter writer(&picture.svg);
    // depth counts the elements open now, and elements counts every start element read. Both are
    // checked before an element is written, so a drawing beyond either limit yields no copy at
    // all.
    int depth = 0;
    int elements = 0;
    bool sawSvg = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++elements > kMaxVectorPictureElements || ++depth > kMaxVectorPictureDepth) {
                picture.status = VectorPicture::TooComplex;
                picture.svg.clear();
                return picture;
            }
            // An svg element must appear somewhere. XML without one is NotWellFormed.
            sawSvg = sawSvg || reader.name() == QLatin1String("svg");
            const bool isPicture = reader.name() == QLatin1String("image");
            bool leftOut = false;
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                // name() is the local name, so both href and xlink:href are checked.
                if (attribute.name() != QLatin1String("href") ||
                    staysInside(attribute.value().toString(), isPicture))
                    continue;
                QString named = attribute.value().toString().trimmed();
                if (named.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                    named = named.left(named.indexOf(u',')).left(40) + QStringLiteral(",…");
                picture.leftOut << named;
                leftOut = true;
            }
            if (leftOut) {
                // The element and everything inside it are dropped. No EndElement follows for it,
                // so depth is lowered here.
                reader.skipCurrentElement();
                --depth;
                continue;
            }
            writer.writeCurrentToken(reader);
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            writer.writeCurrentToken(reader);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // A style sheet named here would be read by the drawing library.
            if (reader.processingInstructionTarget() == QLatin1String("xml-stylesheet")) {
                const QString data = reader.processingInstructionData().toString();
                static const QRegularExpression href(QStringLiteral("href\\s*=\\s*[\"']([^\"']*)"));
                const QRegularExpressionMatch named = href.match(data);
                // The named address is kept for the message, or the whole instruction data when no
                // href is found. The instruction itself is never copied.
                picture.leftOut << (named.hasMatch() ? named.captured(1) : data.trimmed());
            }
            break;
        // Dropped: the document type with its entity declarations, entity references and comments.
        // Invalid ends the loop through atEnd and is caught by hasError below.
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Comment:
            break;
        default:
            // Text, character data, the XML declaration and similar tokens are copied as read.
            writer.writeCurrentToken(reader);
            break;
        }
    }
    if (reader.hasError() || !sawSvg) {
        picture.status = VectorPicture::NotWellFormed;
        picture.svg.clear();
        return picture;
    }
    picture.status = VectorPicture::Ok;
    return picture;
}

// A paint engine that paints nothing: it adds up the device pixels each
// shape would cover, its fill by its bounds and its outline by its length.
class PaintedAreaEngine final : public QPaintEngine
{
public:
    explicit PaintedAreaEngine(const QSize &size)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , device(QPointF(), size)
    {}

    // The device pixels counted so far. overdraw divides this by the device's area.
    double painted = 0;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only the transform, pen and brush matter to the count, so only they are tracked.
        if (state.state() & DirtyTransform)
            transform = state.transform();
        if (state.state() & DirtyPen)
            pen = state.pen();
        if (state.state() & DirtyBrush)
            brush = state.brush();
    }

    void drawPath(const QPainterPath &path) override
    {
        // A path is counted by its control-point bounds, which contain every curve of the path.
        addShape(path.controlPointRect(), [&path] { return path.length(); });
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon(count);
        std::copy(points, points + count, polygon.begin());
        addShape(
            polygon.boundingRect(),
            [&polygon] {
                qreal length = 0;
                for (qsizetype i = 1; i < polygon.size(); ++i)
                    length += QLineF(polygon[i - 1], polygon[i]).length();
                return length;
            },
            mode != PolylineMode);
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon(count);
        for (int i = 0; i < count; ++i)
            polygon[i] = points[i];
        drawPolygon(polygon.constData(), count, mode);
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            addShape(rects[i], [&rect = rects[i]] { return 2 * (rect.width() + rect.height()); });
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawEllipse(const QRectF &rect) override
    {
        // The outline length π(w+h)/2 is exactly the perimeter when the ellipse is a circle.
        addShape(rect, [&rect] { return M_PI * (rect.width() + rect.height()) / 2; });
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addShape(
                QRectF(lines[i].p1(), lines[i].p2()).normalized(),
                [&line = lines[i]] { return line.length(); }, false);
    }
    // Pixmaps, images and text each count their whole target rectangle once, as fill.
    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override { addArea(rect); }
    void drawImage(const QRectF &rect, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        addArea(rect);
    }
    void drawTiledPixmap(const QRectF &rect, const QPixmap &, const QPointF &) override
    {
        addArea(rect);
    }
    void drawTextItem(const QPointF &point, const QTextItem &item) override
    {
        // The text's box runs from the ascent above the baseline point to the descent below it.
        addArea(QRectF(point.x(), point.y() - item.ascent(), item.width(),
                       item.ascent() + item.descent()));
    }

private:
    QRectF device;
    QTransform transform;
    QPen pen;
    QBrush brush;

    // The transform's linear scale, the square root of its area factor. Scaling both axes by 2
    // gives 2.
    double scale() const { return std::sqrt(std::abs(transform.determinant())); }

    double clippedArea(const QRectF &onDevice) const
    {
        // Only what falls on the device counts. A shape wholly off the device adds nothing.
        const QRectF inside = onDevice.intersected(device);
        return inside.isValid() ? inside.width() * inside.height() : 0;
    }

    // mapRect gives the axis-aligned bounds of the mapped rectangle, so a rotated shape counts its
    // enclosing box.
    void addArea(const QRectF &rect) { painted += clippedArea(transform.mapRect(rect)); }

    void addShape(const QRectF &bounds, const std::function<qreal()> &length, bool filled = true)
    {
        const QRectF onDevice = transform.mapRect(bounds);
        if (filled && brush.style() != Qt::NoBrush)
            painted += clippedArea(onDevice);
        if (pen.style() == Qt::NoPen)
            return;
        const double width =
            std::max(1.0, pen.isCosmetic() ? pen.widthF() : pen.widthF() * scale());
        const double half = width / 2;
        // The outline counts as its length times its width on the device, capped by its bounds
        // widened by half the pen. On the 1024 square, a 1-pixel diagonal adds about 1448 and a
        // horizontal line about 1024.
        const double around = clippedArea(onDevice.adjusted(-half, -half, half, half));
        // Skip measuring a long outline when its bounds are cheaper.
        painted += around == 0 ? 0 : std::min(around, length() * scale() * width);
    }
};

class PaintedAreaDevice final : public QPaintDevice
{
public:
    explicit PaintedAreaDevice(const QSize &size)
        : side(size)
        , engine(size)
    {}
    // engine is mutable because this const member hands out a writable pointer to it.
    QPaintEngine *paintEngine() const override { return &engine; }
    double painted() const { return engine.painted; }

protected:
    // The device reports the pixel size it was given and cardBounds::kDefaultResolution in both
    // directions.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return side.width();
        case PdmHeight:
            return side.height();
        case PdmWidthMM:
            return side.width() * 254 / 960;
        case PdmHeightMM:
            return side.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return cardBounds::kDefaultResolution;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize side;
    mutable PaintedAreaEngine engine;
};

// How many times a drawing paints over its whole area, measured on a square
// of its own: the same ratio holds at any size it is drawn at.
double overdraw(QSvgRenderer &renderer)
{
    // Rendering fits the drawing into the square. A drawing that covers itself once with a single
    // unstroked fill gives 1.0, and forty such full layers give 40, which is above
    // kMaxVectorPictureOverdraw.
    const QSize square(1024, 1024);
    PaintedAreaDevice device(square);
    QPainter painter(&device);
    renderer.render(&painter, QRectF(QPointF(), square));
    painter.end();
    return device.painted() / (double(square.width()) * square.height());
}

} // namespace

bool holdsVectorPicture(const QByteArray &bytes)
{
    if (isGzip(bytes))
        return true;
    // Only the first 4 KiB are examined, after a UTF-8 byte-order mark and any leading whitespace.
    QByteArrayView start(bytes.constData(), std::min<qsizetype>(bytes.size(), 4096));
    if (start.startsWith("\xef\xbb\xbf"))
        start = start.sliced(3);
    start = start.trimmed();
    if (!start.startsWith('<'))
        return false;
    // XML of any kind: the drawing library would take it for one.
    return true;
}

namespace {

VectorPicture readUncached(const QByteArray &bytes)
{
    VectorPicture picture;
    // The packed size is checked before anything is unpacked. inflateGzip then holds the unpacked
    // size to the same limit.
    if (bytes.size() > kMaxVectorPictureBytes) {
        picture.status = VectorPicture::TooLarge;
        return picture;
    }
    QByteArray svg;
    if (isGzip(bytes)) {
        switch (inflateGzip(bytes, svg)) {
        case Inflated::Ok:
            break;
        case Inflated::TooLarge:
            picture.status = VectorPicture::TooLarge;
            return picture;
        case Inflated::Damaged:
            // A damaged stream keeps the default status, NotWellFormed.
            return picture;
        }
    } else {
        svg = bytes;
    }
    picture = copyInside(svg);
    if (!picture.ok())
        return picture;
    // The renderer is shared, so every copy of the picture, including those kept by
    // readVectorPicture, uses the one parse.
    auto renderer = std::make_shared<QSvgRenderer>(picture.svg);
    if (!renderer->isValid()) {
        picture.status = VectorPicture::NotWellFormed;
        return picture;
    }
    picture.size = renderer->defaultSize();
    // Without a width and height, the view box's size is used, rounded to whole pixels. Both may
    // be empty.
    if (picture.size.isEmpty())
        picture.size = renderer->viewBoxF().size().toSize();
    // A too costly drawing keeps its size and its copy but no renderer, so drawVectorPicture
    // returns a null image for it.
    if (overdraw(*renderer) > kMaxVectorPictureOverdraw)
        picture.status = VectorPicture::TooCostly;
    else
        picture.renderer = std::move(renderer);
    return picture;
}

} // namespace

VectorPicture readVectorPicture(const QByteArray &bytes)
{
    // A card's pattern and icon and a CV's photo, read again for each size
    // they are drawn at.
    struct Kept
    {
        QByteArray bytes;
        VectorPicture picture;
    };
    // Most recently used first, with at most three entries, matched by comparing the whole bytes.
    static QList<Kept> kept;
    static QMutex keeping;
    {
        const QMutexLocker lock(&keeping);
        for (qsizetype i = 0; i < kept.size(); ++i) {
            if (kept[i].bytes == bytes) {
                // A hit moves to the front, so the entry dropped is always the least recently
                // used.
                kept.move(i, 0);
                return kept.first().picture;
            }
        }
    }
    // The drawing is read with the lock released, so a slow read does not hold up other lookups.
    VectorPicture picture = readUncached(bytes);
    const QMutexLocker lock(&keeping);
    kept.prepend({bytes, picture});
    if (kept.size() > 3)
        kept.removeLast();
    return picture;
}

QImage drawVectorPicture(const VectorPicture &picture, const QSize &size)
{
    if (!picture.ok() || !picture.renderer || size.isEmpty())
        return QImage();
    // A size too large to allocate gives a null image, which is returned as is.
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    if (drawn.isNull())
        return drawn;
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    // One drawing at a time: the parsed drawing is shared.
    static QMutex drawing;
    // The lock is static, so drawings from every picture are drawn one after another.
    const QMutexLocker lock(&drawing);
    picture.renderer->render(&painter, QRectF(QPointF(), size));
    return drawn;
}

QList<Problem> vectorPictureProblems(const VectorPicture &picture, const QString &path)
{
    // Each message is Msg::Uncatalogued with the file path first, and its caption chooses the
    // text.
    const auto told = [&path](ProgramCaption caption, QStringList more) {
        Problem problem{Msg::Uncatalogued, QStringList{path} + more, Severity::Warning};
        problem.caption = caption;
        return problem;
    };
    QList<Problem> problems;
    if (!picture.leftOut.isEmpty())
        problems << told(ProgramCaption::VectorPictureLeftOut,
                         {picture.leftOut.join(QStringLiteral(", "))});
    switch (picture.status) {
    case VectorPicture::TooLarge:
        // The limit in mebibytes: 4 << 20 shifted back by 20 gives 4.
        problems << told(ProgramCaption::VectorPictureTooLarge,
                         {QString::number(kMaxVectorPictureBytes >> 20)});
        break;
    case VectorPicture::TooComplex:
        problems << told(
            ProgramCaption::VectorPictureTooComplex,
            {QString::number(kMaxVectorPictureElements), QString::number(kMaxVectorPictureDepth)});
        break;
    case VectorPicture::TooCostly:
        problems << told(ProgramCaption::VectorPictureTooCostly,
                         {QString::number(kMaxVectorPictureOverdraw)});
        break;
    case VectorPicture::Ok:
    // NotWellFormed adds no message here.
    case VectorPicture::NotWellFormed:
        break;
    }
    return problems;
}
