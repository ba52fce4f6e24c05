#pragma once

#include <QByteArray>

// What both programs print for --version, as the GNU tools word it: the
// program and its version, then who holds the rights.
QByteArray versionText(const char *program);
