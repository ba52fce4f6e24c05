#include "batch/BatchTool.h"
#include "core/io/FileSet.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Answered before the platform is loaded, which could warn on stderr
    // about a desktop the answer does not need.
    if (argc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "--version") == 0)) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runBatch({QString::fromLatin1(argv[1])}, out, err);
    }
    // The batch tool never opens a window: it draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    reportFileSizeLimitAsWriteError();
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runBatch(app.arguments().mid(1), out, err);
}
