#include "core/io/StoredPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool hasDriveLetter(const QString &path)
{
    return path.size() > 2 && path[1] == u':';
}

// One listing of `folder`: `name` itself when it is there, else the first
// name equal to it but for case, in the order of their characters, so that
// two names differing only by case give the same answer on every run and
// every system. Empty when none.
QString entryIgnoringCase(const QString &folder, const QString &name, QDir::Filters kind)
{
    const QStringList entries =
        QDir(folder).entryList(kind | QDir::Hidden | QDir::System, QDir::NoSort);
    QString first;
    for (const QString &entry : entries) {
        if (entry == name)
            return name;
        if (entry.compare(name, Qt::CaseInsensitive) == 0 &&
            (first.isEmpty() || entry.compare(first) < 0))
            first = entry;
    }
    return first;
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
        const QString entry = entryIgnoringCase(
            folder, below[i], last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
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
    if (path.isEmpty() || hasDriveLetter(path) || QDir::isAbsolutePath(path))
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
    const QString path = placedStoredPath(stored, folder);
    if (path.isEmpty())
        return {};
    const QDir dir(folder);
    if (!hasDriveLetter(path)) {
        if (QFileInfo(path).isFile())
            return path;
        const QString matched = matchIgnoringCase(QDir::cleanPath(path));
        if (!matched.isEmpty())
            return matched;
    }
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return {};
    const QString places[2] = {dir.absolutePath(), dir.absoluteFilePath(QStringLiteral("element"))};
    for (const QString &place : places) {
        const QString candidate = QDir(place).filePath(name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // Made on a system whose names ignore case.
    for (const QString &place : places) {
        const QString entry = entryIgnoringCase(place, name, QDir::Files);
        if (!entry.isEmpty())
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
