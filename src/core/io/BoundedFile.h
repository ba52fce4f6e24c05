#pragma once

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

// The pictures of a picture file (an .ico holds several), each at most
// `maxSide` pixels a side: larger ones are left out before they are decoded.
// Empty when the file cannot be read or holds no picture.
QList<QImage> readPictures(const QString &path, int maxSide, bool allOfThem);
