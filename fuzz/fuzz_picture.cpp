// Picture files as a card or a mini-CV names them: drawings (SVG, plain or
// compressed) and pictures of pixels, read from a file as the program does
// and drawn. Nothing they name may be opened, and no input may hang, crash
// or take more than the bounds allow.
#include "core/io/BoundedFile.h"
#include "core/io/VectorPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir *folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir;
    folder = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (holdsVectorPicture(bytes)) {
        const VectorPicture drawing = readVectorPicture(bytes);
        // What is drawn never names anything outside itself.
        if (drawing.ok() && drawing.svg.contains("<?xml-stylesheet"))
            std::abort();
        drawVectorPicture(drawing, QSize(64, 48));
    }
    const QString path = folder->filePath(QStringLiteral("picture.svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(bytes);
    file.close();
    readPictures(path, 2000, true);
    readVectorPictureAt(path, QSize(80, 60), 2000);
    readPictureFile(path, 100, 2000);
    vectorPictureProblems(path);
    return 0;
}
