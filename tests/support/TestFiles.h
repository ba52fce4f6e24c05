#pragma once

// Reading and writing the files a test makes, whole.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the file's folder when it is missing.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

#ifdef Q_OS_UNIX
inline void makeFifo(const QString &path)
{
    QFile::remove(path);
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("mkfifo %s", qPrintable(path));
}
#endif

// Every entry under `folder`, hidden ones too, with what it is: a link's
// target, and a regular file's bytes (a pipe or a device is never opened).
// Two states compare equal when no file was added, removed or changed.
inline QStringList folderState(const QString &folder)
{
    QStringList state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString entry = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink())
            entry += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            entry += QLatin1Char('/');
        else if (info.isFile())
            entry += QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(fileBytes(info.filePath()),
                                                                  QCryptographicHash::Sha1)
                                             .toHex());
        else
            entry += QStringLiteral(" (special)");
        state << entry;
    }
    state.sort();
    return state;
}
