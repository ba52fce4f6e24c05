#pragma once

#include <QStringList>

class QTextStream;

// What every command of the batch tool shares: how it is used, and whether
// it may write where it is asked to.

// The language of the catalogue's messages the commands tell, as --lang
// chose it; French by default, as the program starts.
QString &messageLanguage();

// Writes the usage of `command` for files of `kind` (".vk1", ".vk4"), all
// commands or all kinds when empty, then where to read more; returns the
// usage error's status.
int usageError(QTextStream &err, const QString &command = {}, const QString &kind = {});

// Tells on `err` why `target` cannot take the output of a command that read
// the files `read` (outputRefusal); false then.
bool outputAllowed(const QString &target, const QStringList &read, QTextStream &err);

// The synopses of every command, then the commands and options explained.
void writeHelp(QTextStream &out);
