#include "core/base/ProgramVersion.h"
#include "core/io/FileSet.h"
#include "core/settings/FileType.h"
#include "ui/Program.h"
#include "ui/platform/Application.h"
#include "ui/platform/FontConfigPreload.h"

#include <cstdio>

namespace {

constexpr const char *kHelp =
    "usage: vokira [FILE]\n"
    "Design and print business cards and mini-CVs.\n"
    "\n"
    "Without FILE, the main window opens on a new card. A card (FILE.vk1) opens\n"
    "in the main window, a mini-CV (FILE.vk4) in the mini-CV editor alone; the\n"
    "program ends when that window closes. Any other FILE ends the program at\n"
    "once, without a window.\n"
    "\n"
    "  --help     display this help and exit\n"
    "  --version  output version information and exit\n"
    "\n"
    "Exit status: 0, or 1 when there is no display to open a window on.\n"
    "\n"
    "Full documentation: man vokira\n";

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Answered before anything is started, so that they need no display.
    if (!arguments.isEmpty() && arguments.constFirst() == QLatin1String("--version")) {
        std::fputs(versionText("vokira").constData(), stdout);
        return 0;
    }
    if (!arguments.isEmpty() && arguments.constFirst() == QLatin1String("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // A file of no known type ends the program at once, without a window
    // and without a message: nothing is started for it.
    if (!arguments.isEmpty() &&
        detectFileType(arguments.constFirst()) == QLatin1String("not_known"))
        return 0;
    if (!checkDisplay())
        return 1;
    reportFileSizeLimitAsWriteError();
    FontConfigPreload fonts;
    Application app(argc, argv);
    fonts.wait();
    return runProgram(app, arguments);
}
