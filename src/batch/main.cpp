#include "batch/BatchTool.h"
#include "core/io/FileSet.h"

#include <QFile>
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
    // A name that is not UTF-8 comes out of its decoding with replacement
    // characters: the file written would land under another name.
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (QFile::encodeName(QFile::decodeName(bytes)) != bytes) {
            std::fprintf(stderr, "error: argument %d is not a UTF-8 name; nothing done\n", i);
            return 1;
        }
    }
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runBatch(app.arguments().mid(1), out, err);
}
