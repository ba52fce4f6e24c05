#pragma once

#include "core/catalogue/Problem.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

#include <memory>

class QSvgRenderer;

// A drawing (SVG) as the program takes it from a file it was given. A drawing
// can name other files (pictures, style sheets) that the drawing library
// would open by name, past every rule that keeps a card from reading the
// user's private files, and a drawing can name itself, a pipe or a device.
// So nothing a drawing names outside itself is ever drawn: it is left out,
// and said. A drawing may also ask for any amount of work: its size, its
// number of elements, their nesting and the area they paint over and over
// are bounded before it is drawn.

// The bounds of a drawing. A card's logo or pattern is a few hundred
// kilobytes and a few thousand elements at most.
constexpr qint64 kMaxVectorPictureBytes = 4 << 20;
constexpr int kMaxVectorPictureElements = 50000;
constexpr int kMaxVectorPictureDepth = 100;
// How many times the drawing may paint over its whole area: each translucent
// layer over the whole card costs a pass over every pixel of it.
constexpr int kMaxVectorPictureOverdraw = 32;

struct VectorPicture
{
    enum Status {
        Ok,
        NotWellFormed, // not an XML drawing, or compressed wrongly
        TooLarge,      // beyond kMaxVectorPictureBytes, compressed or not
        TooComplex,    // too many elements, or nested too deep
        TooCostly,     // paints its area over too many times
    };
    Status status = NotWellFormed;
    // The drawing as it is drawn: uncompressed, what it named outside itself
    // taken out.
    QByteArray svg;
    // What was left out, as the drawing wrote it.
    QStringList leftOut;
    // Its own size, in CSS pixels; empty when it gives none.
    QSize size;
    // The drawing parsed once: a large one takes a second to parse, and a
    // card draws its pattern at several sizes.
    std::shared_ptr<QSvgRenderer> renderer;

    bool ok() const { return status == Ok; }
};

// Whether the bytes hold a drawing rather than a picture of pixels: SVG text,
// or gzip-compressed SVG.
bool holdsVectorPicture(const QByteArray &bytes);

// Reads a drawing from a file's bytes; never opens another file. The last
// few drawings read are kept: the same bytes are not looked through twice.
VectorPicture readVectorPicture(const QByteArray &bytes);

// The drawing at `size` pixels, transparent where it paints nothing. Null
// when the drawing was refused or the size is empty.
QImage drawVectorPicture(const VectorPicture &picture, const QSize &size);

// What a user is told of the drawing read from the file `path`: what it named
// outside itself and was left out, or why it is not drawn at all.
QList<Problem> vectorPictureProblems(const VectorPicture &picture, const QString &path);
