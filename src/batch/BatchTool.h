#pragma once

#include <QStringList>

class QTextStream;

// The batch tool's commands; returns the exit status (0 done, 1 failed,
// 2 usage).
int runBatch(const QStringList &arguments, QTextStream &out, QTextStream &err);

// Writes the usage of `command` for files of `kind` (".vk1", ".vk4"), all
// commands or all kinds when empty, then where to read more; returns the
// usage error's status.
int usageError(QTextStream &err, const QString &command = {}, const QString &kind = {});

// Tells on `err` why `target` cannot take the output of a command that read
// the files `read` (outputRefusal); false then.
bool outputAllowed(const QString &target, const QStringList &read, QTextStream &err);
