/*
 * Builds the --version text: the program's name, its version, and the rights line.
 */
#include "core/base/ProgramVersion.h"

QByteArray versionText(const char *program)
{
    return QByteArray(program) + " " VOKIRA_VERSION "\n"
                                 "Copyright (C) 2026 Zelvorin. All rights reserved.\n";
}
