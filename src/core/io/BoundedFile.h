#pragma once

#include "core/catalogue/Problem.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Reading a file that a card names, or that a user chose, without trusting
// what the name leads to: only a regular file is read (a pipe would block
// for ever, a device would never end), the open never waits, and no more
// than a limit is read.
struct BoundedRead
{
    enum Status {
        Ok,
        NotFound,   // nothing under that name
        NotRegular, // a folder, pipe, device or socket
        TooLarge,   // longer than the limit
        Failed,     // the system refused: see error
    };
    Status status = Ok;
    QByteArray bytes;
    QString error; // why, in words a user can read; empty when read

    bool ok() const { return status == Ok; }
};

// The limits of what the program reads. A card file holds 51 short lines; a
// frame shows a few lines of text; a picture file may be a large photo.
constexpr qint64 kMaxCardFileBytes = 1 << 20;
constexpr qint64 kMaxFrameTextBytes = 1 << 20;
constexpr qint64 kMaxPictureFileBytes = 64 << 20;

BoundedRead readRegularFile(const QString &path, qint64 maxBytes);
// The first `bytes` of a regular file (all of a shorter one), to tell its
// kind by its content.
BoundedRead readRegularFileStart(const QString &path, qint64 bytes);

// The pictures of a picture file (an .ico holds several), each at most
// `maxSide` pixels a side: larger ones are left out before they are decoded.
// Empty when the file cannot be read or holds no picture.
QList<QImage> readPictures(const QString &path, int maxSide, bool allOfThem);

// One picture file read through readRegularFile and decoded from the bytes
// read, never by its name again: the name may lead elsewhere by then.
struct PictureRead
{
    // Its status and bytes; for a drawing, the picture drawn, as PNG.
    BoundedRead file;
    QByteArray format; // "png", "jpeg"...: empty when no picture type is known
    QImage picture;    // null when the bytes hold no picture the program can take

    bool ok() const { return file.ok() && !picture.isNull(); }
};
// A picture larger than `fit` a side is decoded scaled down to it, keeping
// its proportions; one that would need more than `maxSide` a side decoded
// first is not decoded at all.
PictureRead readPictureFile(const QString &path, int fit, int maxSide);

// A drawing rather than a picture (SVG, told by its name): drawn at the size
// it is shown or printed, it stays sharp.
bool isVectorPicture(const QString &path);
// A vector picture drawn at `size` through Qt's image plugin; null when the
// file is not one, cannot be read, or the size is empty or beyond maxSide.
QImage readVectorPictureAt(const QString &path, const QSize &size, int maxSide);

// Whether a document in `documentFolder` may have a file it names read. A
// document received from someone else must not pull the user's private files
// (keys, settings, the system's own files) into a page the user publishes:
// only files in the document's own folder tree, or in the user's home folder,
// may be read, never through a hidden folder or file below either of them,
// and never below the system's folders. A document kept in a hidden folder
// still reads beside itself and below: that folder is the user's choice, the
// others are not. Links are followed first, so that a link cannot lead
// outside.
bool mayReadReferencedFile(const QString &path, const QString &documentFolder);

// What a user is told of a picture file the program draws: for a drawing,
// what it named outside itself and was left out, or why it is not drawn at
// all. Nothing for any other file.
QList<Problem> vectorPictureProblems(const QString &path);
