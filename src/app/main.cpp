#include "core/io/FileSet.h"
#include "core/settings/FileType.h"
#include "ui/Program.h"
#include "ui/platform/Application.h"
#include "ui/platform/FontConfigPreload.h"

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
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
