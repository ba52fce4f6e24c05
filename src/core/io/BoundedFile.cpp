#include "core/io/BoundedFile.h"

#include "core/io/VectorPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

BoundedRead failure(BoundedRead::Status status, const QString &error)
{
    BoundedRead read;
    read.status = status;
    read.error = error;
    return read;
}

QString notRegular()
{
    return QStringLiteral("n'est pas un fichier ordinaire");
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("fichier trop grand (plus de %1 octets)").arg(maxBytes);
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

// `whole`: the file must end within maxBytes; otherwise its first maxBytes.
BoundedRead readRegular(const QString &path, qint64 maxBytes, bool whole)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return failure(BoundedRead::NotFound, QString::fromLocal8Bit(std::strerror(ENOENT)));
    // Non-blocking, so that a pipe with no writer does not hold the open;
    // what is opened is then checked, not the name, which may have changed
    // in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        return failure(error == ENOENT || error == ENOTDIR ? BoundedRead::NotFound
                                                           : BoundedRead::Failed,
                       QString::fromLocal8Bit(std::strerror(error)));
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return failure(BoundedRead::Failed, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        return failure(BoundedRead::NotRegular, notRegular());
    if (whole && info.st_size > maxBytes)
        return failure(BoundedRead::TooLarge, tooLarge(maxBytes));
    // Some regular files (those of /proc) say they are empty and are not:
    // read until the end, but never past the limit.
    BoundedRead read;
    read.bytes.resize(qsizetype(qMin<qint64>(qMax<qint64>(info.st_size, 4096), maxBytes + 1)));
    qsizetype used = 0;
    for (;;) {
        if (!whole && used >= maxBytes)
            break;
        if (used == read.bytes.size()) {
            if (used > maxBytes)
                return failure(BoundedRead::TooLarge, tooLarge(maxBytes));
            read.bytes.resize(qsizetype(qMin<qint64>(2 * qint64(used), maxBytes + 1)));
        }
        const ssize_t got = ::read(fd, read.bytes.data() + used, size_t(read.bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure(BoundedRead::Failed, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (got == 0)
            break;
        used += got;
    }
    if (used > maxBytes && whole)
        return failure(BoundedRead::TooLarge, tooLarge(maxBytes));
    read.bytes.truncate(qMin<qint64>(used, maxBytes));
    return read;
}

} // namespace

#else

namespace {

BoundedRead readRegular(const QString &path, qint64 maxBytes, bool whole)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failure(BoundedRead::NotFound, QStringLiteral("No such file or directory"));
    if (!info.isFile())
        return failure(BoundedRead::NotRegular, notRegular());
    if (whole && info.size() > maxBytes)
        return failure(BoundedRead::TooLarge, tooLarge(maxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(BoundedRead::Failed, file.errorString());
    BoundedRead read;
    read.bytes = file.read(whole ? maxBytes + 1 : maxBytes);
    if (file.error() != QFileDevice::NoError)
        return failure(BoundedRead::Failed, file.errorString());
    if (whole && read.bytes.size() > maxBytes)
        return failure(BoundedRead::TooLarge, tooLarge(maxBytes));
    return read;
}

} // namespace

#endif

BoundedRead readRegularFile(const QString &path, qint64 maxBytes)
{
    return readRegular(path, maxBytes, true);
}

BoundedRead readRegularFileStart(const QString &path, qint64 bytes)
{
    return readRegular(path, bytes, false);
}

namespace {

// A drawing at its own size, or fitted within `fit` a side keeping its
// proportions; null when it is refused or gives no size.
QImage drawnAtOwnSize(const QByteArray &bytes, int fit)
{
    const VectorPicture drawing = readVectorPicture(bytes);
    QSize size = drawing.size;
    if (size.isEmpty())
        return QImage();
    if (size.width() > fit || size.height() > fit)
        size = size.scaled(fit, fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return drawVectorPicture(drawing, size);
}

// A JPEG cut short decodes into a picture grey below the cut, with no error:
// its end marker must follow its last scan (inside a scan every 0xFF byte is
// escaped, so the marker cannot appear there by chance).
bool cutShortJpeg(const QByteArray &bytes, const QByteArray &format)
{
    if (format != "jpeg")
        return false;
    return bytes.lastIndexOf("\xff\xd9") < bytes.lastIndexOf("\xff\xda");
}

// The drawing library is only ever handed a drawing that was looked through
// first, even when its name says it is something else.
bool decodesAsDrawing(QImageReader &reader)
{
    return reader.format().startsWith("svg");
}

} // namespace

QList<QImage> readPictures(const QString &path, int maxSide, bool allOfThem)
{
    QList<QImage> pictures;
    BoundedRead file = readRegularFile(path, kMaxPictureFileBytes);
    if (!file.ok())
        return pictures;
    if (holdsVectorPicture(file.bytes)) {
        const QImage drawn = drawnAtOwnSize(file.bytes, maxSide);
        if (!drawn.isNull())
            pictures << drawn;
        return pictures;
    }
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (decodesAsDrawing(reader) || cutShortJpeg(file.bytes, reader.format()))
        return pictures;
    do {
        // The size a picture declares is checked before it is decoded: a
        // small file may declare a picture of gigabytes.
        const QSize declared = reader.size();
        if (declared.isValid() && (declared.width() > maxSide || declared.height() > maxSide)) {
            if (!allOfThem)
                break;
            continue;
        }
        const QImage picture = reader.read();
        if (picture.isNull())
            break;
        if (picture.width() <= maxSide && picture.height() <= maxSide)
            pictures << picture;
    } while (allOfThem && reader.jumpToNextImage());
    return pictures;
}

bool isVectorPicture(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("svgz");
}

QImage readVectorPictureAt(const QString &path, const QSize &size, int maxSide)
{
    if (!isVectorPicture(path) || size.isEmpty() || size.width() > maxSide ||
        size.height() > maxSide)
        return QImage();
    const BoundedRead file = readRegularFile(path, kMaxPictureFileBytes);
    if (!file.ok() || !holdsVectorPicture(file.bytes))
        return QImage();
    return drawVectorPicture(readVectorPicture(file.bytes), size);
}

PictureRead readPictureFile(const QString &path, int fit, int maxSide)
{
    PictureRead read;
    read.file = readRegularFile(path, kMaxPictureFileBytes);
    if (!read.file.ok())
        return read;
    if (holdsVectorPicture(read.file.bytes)) {
        // Whoever takes the file's bytes on (a web page) gets the drawing as
        // it was drawn here, never what it named elsewhere.
        read.picture = drawnAtOwnSize(read.file.bytes, fit);
        read.file.bytes.clear();
        if (!read.picture.isNull()) {
            QBuffer buffer(&read.file.bytes);
            buffer.open(QIODevice::WriteOnly);
            read.picture.save(&buffer, "PNG");
            read.format = "png";
        }
        return read;
    }
    QBuffer buffer(&read.file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    read.format = reader.format();
    if (decodesAsDrawing(reader) || cutShortJpeg(read.file.bytes, read.format))
        return read;
    // The size a picture declares is checked before it is decoded: a small
    // file may declare a picture of gigabytes. A reader that decodes at a
    // smaller size (JPEG) never holds the whole picture.
    const QSize declared = reader.size();
    const bool scaledDecode = reader.supportsOption(QImageIOHandler::ScaledSize);
    if (declared.isValid() && !scaledDecode &&
        (declared.width() > maxSide || declared.height() > maxSide))
        return read;
    if (declared.isValid() && (declared.width() > fit || declared.height() > fit))
        reader.setScaledSize(declared.scaled(fit, fit, Qt::KeepAspectRatio));
    QImage picture = reader.read();
    if (picture.width() > fit || picture.height() > fit)
        picture = picture.scaled(fit, fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    read.picture = picture;
    return read;
}

namespace {

// Below `folder`, or `folder` itself, with no hidden folder or file between.
bool insideWithoutHidden(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString relative = QDir(folder).relativeFilePath(path);
    if (relative.isEmpty() || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return false;
    for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts))
        if (part.startsWith(u'.'))
            return false;
    return true;
}

} // namespace

bool mayReadReferencedFile(const QString &path, const QString &documentFolder)
{
    // A name without a root (a stored "C:\\..." above all) would be looked
    // for wherever the program happens to run.
    if (!QDir::isAbsolutePath(path))
        return false;
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty())
        return false;
    // Whatever folder the document lies in, these hold the system's files
    // and the running programs' state, never a user's picture or text.
    static const char *const systemFolders[] = {"/proc", "/sys", "/dev", "/etc", "/run", "/boot"};
    for (const char *system : systemFolders) {
        const QLatin1String folder(system);
        if (file == folder || file.startsWith(folder + QLatin1Char('/')))
            return false;
    }
    return insideWithoutHidden(file, QFileInfo(documentFolder).canonicalFilePath()) ||
           insideWithoutHidden(file, QFileInfo(QDir::homePath()).canonicalFilePath());
}

QList<Problem> vectorPictureProblems(const QString &path)
{
    const BoundedRead file = readRegularFile(path, kMaxPictureFileBytes);
    if (!file.ok() || !holdsVectorPicture(file.bytes))
        return {};
    return vectorPictureProblems(readVectorPicture(file.bytes), path);
}
