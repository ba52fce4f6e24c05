#include "core/io/StoredPath.h"

#include "core/io/BoundedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace {

// A name as the system lists it: bytes in the file names' encoding, or wide
// characters.
template <typename Char> QString listedName(const std::basic_string<Char> &native)
{
    if constexpr (sizeof(Char) == 1)
        return QFile::decodeName(QByteArray::fromStdString(native));
    else
        return QString::fromStdWString(native);
}

bool hasDriveLetter(const QString &path)
{
    return path.size() > 2 && path[1] == u':';
}

// One listing of `folder`: `name` itself when it is there, else the first
// name equal to it but for case, in the order of their characters, so that
// two names differing only by case give the same answer on every run and
// every system; a folder when `wantFolder`, else a file. Empty when none.
// Only the names are listed, and the kind asked of those that match: QDir's
// listing asks every entry's kind and dates, three times as long in a folder
// of a few hundred files.
QString entryIgnoringCase(const QString &folder, const QString &name, bool wantFolder)
{
    const QDir dir(folder);
    QStringList matches;
    std::error_code failed;
    try {
        for (std::filesystem::directory_iterator
                 it(std::filesystem::path(folder.toStdU16String()), failed),
             end;
             !failed && it != end; it.increment(failed)) {
            const QString entry = listedName(it->path().filename().native());
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                matches << entry;
        }
    } catch (const std::exception &) {
        // A folder name the system cannot take holds nothing to find.
        return {};
    }
    std::sort(matches.begin(), matches.end(), [&](const QString &a, const QString &b) {
        // The name as written first.
        if ((a == name) != (b == name))
            return a == name;
        return a.compare(b) < 0;
    });
    for (const QString &entry : std::as_const(matches)) {
        const QFileInfo info(dir.filePath(entry));
        if (wantFolder ? info.isDir() : info.isFile())
            return entry;
    }
    return {};
}

// `path`, absolute and clean, with each name below its deepest folder that
// exists as written matched without regard to case: only the levels that
// differ are listed, so a path found as written costs nothing more. Empty
// when some name has no match or the end is no file.
QString matchIgnoringCase(const QString &path)
{
    QStringList below;
    QString folder = path;
    while (!QFileInfo(folder).isDir()) {
        const QFileInfo at(folder);
        const QString parent = at.path();
        if (parent == folder || at.fileName().isEmpty())
            return {};
        below.prepend(at.fileName());
        folder = parent;
    }
    for (qsizetype i = 0; i < below.size(); ++i) {
        const bool last = i + 1 == below.size();
        const QString entry = entryIgnoringCase(folder, below[i], !last);
        if (entry.isEmpty())
            return {};
        folder = QDir(folder).filePath(entry);
    }
    return QFileInfo(folder).isFile() ? folder : QString();
}

} // namespace

QString placedStoredPath(const QString &stored, const QString &folder)
{
    QString path = stored.trimmed();
    path.replace(u'\\', u'/');
    // A place on another system's drive is named as the file stores it.
    if (hasDriveLetter(path))
        return stored.trimmed();
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

bool isRelativeStoredPath(const QString &stored)
{
    QString path = stored.trimmed();
    path.replace(u'\\', u'/');
    return !path.isEmpty() && !hasDriveLetter(path) && !QDir::isAbsolutePath(path);
}

QString findStoredFile(const QString &stored, const QString &folder)
{
    // Looked for by its parts, whichever separator it was stored with.
    const QString path = placedStoredPath(stored, folder).replace(u'\\', u'/');
    if (path.isEmpty())
        return {};
    const QDir dir(folder);
    // isFile() follows links: a link to a pipe or a device is no file to
    // read. A document received from someone else may not name the user's
    // private or the system's files: those are as if missing.
    const auto usable = [&](const QString &candidate) {
        return !candidate.isEmpty() && QFileInfo(candidate).isFile() &&
               mayReadReferencedFile(candidate, folder);
    };
    if (!hasDriveLetter(path)) {
        if (usable(path))
            return path;
        const QString matched = matchIgnoringCase(QDir::cleanPath(path));
        if (usable(matched))
            return matched;
    }
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return {};
    const QString element = QStringLiteral("element");
    QString places[2] = {dir.absolutePath(), dir.absoluteFilePath(element)};
    for (const QString &place : places) {
        const QString candidate = QDir(place).filePath(name);
        if (usable(candidate))
            return candidate;
    }
    // Made on a system whose names ignore case.
    if (!QFileInfo(places[1]).isDir()) {
        const QString other = entryIgnoringCase(places[0], element, true);
        if (!other.isEmpty())
            places[1] = dir.absoluteFilePath(other);
    }
    for (const QString &place : places) {
        const QString entry = entryIgnoringCase(place, name, false);
        if (!entry.isEmpty() && usable(QDir(place).filePath(entry)))
            return QDir(place).filePath(entry);
    }
    return {};
}

QString pathToStore(const QString &file, const QString &folder)
{
    if (file.isEmpty())
        return file;
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const QString relative = QDir(folder).relativeFilePath(absolute);
    if (relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        QDir::isAbsolutePath(relative))
        return absolute;
    return QStringLiteral(".\\") + QString(relative).replace(u'/', u'\\');
}
