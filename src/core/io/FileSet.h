#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Files that belong together (a card and its two frame texts) written whole
// or not at all: each goes to a temporary file beside its target first, and
// only when every one is written are they put in place. One that cannot be
// put in place has those placed before it given their old content back. Only
// a regular file, or no file, is replaced: never a folder or a device.
class FileSet
{
public:
    // In the order they are put in place.
    void add(const QString &path, const QByteArray &bytes);
    // False when nothing was changed; error() says why.
    bool commit();
    QString error() const { return lastError; }
    // The file, counted in the order added, that made the commit fail; -1
    // when none did.
    qsizetype failedFile() const { return failed; }

private:
    struct Entry
    {
        QString path;
        QByteArray bytes;
        QString temporary;
        QString backup; // the old file, while the set is put in place
    };
    bool writeTemporary(Entry &entry);
    void discard();

    QList<Entry> entries;
    QString lastError;
    qsizetype failed = -1;
};

// One file written whole or not at all, over a regular file only; false
// with the reason in `error`.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Why `path` cannot take a command's output: it names something else than a
// regular file (a pipe would block the write, a device would swallow it), or
// the same file as one of `inputs`, which the output would destroy. Empty
// when it can.
QString outputRefusal(const QString &path, const QStringList &inputs = {});

// A file grown past the process's size limit fails its write, to be told like
// a full disk, instead of ending the program by a signal with the save half
// done.
void reportFileSizeLimitAsWriteError();
