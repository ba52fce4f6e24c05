#include "core/io/FileSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Replaces `to` when it exists, as one step of the file system.
bool renameOver(const QString &from, const QString &to, QString &error)
{
    std::error_code code;
    std::filesystem::rename(fsPath(from), fsPath(to), code);
    if (code)
        error = QString::fromStdString(code.message()) + QStringLiteral(" : ") + to;
    return !code;
}

// A name of our own beside `path`, made by creating the file.
QString reserveName(const QString &path, QFile::Permissions permissions, QString &error)
{
    const QFileInfo info(path);
    // Beside a name near the system's length limit, the name with its dot
    // and suffix would be too long: a part of it is enough to tell whose
    // the temporary file is.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName().left(32) +
                        QStringLiteral(".XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) {
        error = (file.errorString().isEmpty() ? QStringLiteral("cannot create a file")
                                              : file.errorString()) +
                QStringLiteral(" : ") + info.absolutePath();
        return QString();
    }
    file.setPermissions(permissions);
    return file.fileName();
}

} // namespace

void FileSet::add(const QString &path, const QByteArray &bytes)
{
    entries.append(Entry{path, bytes, QString(), QString()});
}

bool FileSet::writeTemporary(Entry &entry)
{
    const QFileInfo target(entry.path);
    // The new file takes the old one's permissions; a new one is readable by
    // all, as files saved by other programs are.
    const QFile::Permissions permissions =
        target.exists()
            ? QFile::permissions(entry.path)
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    entry.temporary = reserveName(entry.path, permissions, lastError);
    if (entry.temporary.isEmpty())
        return false;
    QFile file(entry.temporary);
    // A full disk or a size limit shows here, not only at the end.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        lastError = file.errorString() + QStringLiteral(" : ") + entry.path;
        return false;
    }
    // A write cut short by a full disk returns what it wrote without a
    // reason; the next one fails with the system's.
    qint64 written = 0;
    while (written < entry.bytes.size()) {
        const qint64 step =
            file.write(entry.bytes.constData() + written, entry.bytes.size() - written);
        if (step <= 0)
            break;
        written += step;
    }
    if (written != entry.bytes.size() || !file.flush()) {
        lastError = file.errorString() + QStringLiteral(" : ") + entry.path;
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        lastError = file.errorString() + QStringLiteral(" : ") + entry.path;
        return false;
    }
    return true;
}

void FileSet::discard()
{
    for (Entry &entry : entries) {
        if (!entry.temporary.isEmpty())
            QFile::remove(entry.temporary);
        entry.temporary.clear();
    }
}

bool FileSet::commit()
{
    lastError.clear();
    failed = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QFileInfo target(entries[i].path);
        if (target.exists() && !target.isFile()) {
            lastError = QStringLiteral("n'est pas un fichier ordinaire : ") + entries[i].path;
            failed = i;
            return false;
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (!writeTemporary(entries[i])) {
            failed = i;
            discard();
            return false;
        }
    }

    qsizetype placed = 0;
    bool ok = true;
    for (; placed < entries.size(); ++placed) {
        Entry &entry = entries[placed];
        if (QFileInfo::exists(entry.path)) {
            entry.backup = reserveName(entry.path, QFile::permissions(entry.path), lastError);
            if (entry.backup.isEmpty() || !renameOver(entry.path, entry.backup, lastError)) {
                if (!entry.backup.isEmpty())
                    QFile::remove(entry.backup);
                entry.backup.clear();
                ok = false;
                break;
            }
        }
        if (!renameOver(entry.temporary, entry.path, lastError)) {
            ok = false;
            break;
        }
        entry.temporary.clear();
    }

    if (!ok) {
        failed = placed;
        // Back as it was: the entry that failed and those placed before it.
        QString ignored;
        for (qsizetype i = placed; i >= 0; --i) {
            Entry &entry = entries[i];
            if (!entry.backup.isEmpty())
                renameOver(entry.backup, entry.path, ignored);
            else if (entry.temporary.isEmpty())
                QFile::remove(entry.path);
        }
        discard();
        return false;
    }
    for (Entry &entry : entries)
        if (!entry.backup.isEmpty())
            QFile::remove(entry.backup);
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    FileSet file;
    file.add(path, bytes);
    const bool written = file.commit();
    if (error)
        *error = file.error();
    return written;
}

QString outputRefusal(const QString &path, const QStringList &inputs)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("n'est pas un fichier ordinaire : ") + path;
    if (!target.exists())
        return QString();
    for (const QString &input : inputs) {
        if (input.isEmpty())
            continue;
        // The same file under another name (a link, another spelling) too.
        std::error_code code;
        if (std::filesystem::equivalent(fsPath(path), fsPath(input), code))
            return path + QStringLiteral(" is the same file as the input ") + input;
    }
    return QString();
}

void reportFileSizeLimitAsWriteError()
{
#ifdef Q_OS_UNIX
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
