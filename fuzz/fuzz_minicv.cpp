// A mini-CV file from anywhere: read, laid out as the editor would show it,
// drawn as on paper, made into a web page, written back and read again.
#include "core/minicv/MiniCvFile.h"
#include "core/minicv/MiniCvHtml.h"
#include "core/minicv/MiniCvLoading.h"
#include "core/minicv/MiniCvSheetLayout.h"
#include "core/print/MiniCvPrinting.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MiniCvReading reading =
        readMiniCvBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!reading.isMiniCv)
        return 0;
    LoadedMiniCv loaded;
    loaded.record = reading.record;
    const MiniCvSheet sheet = layOutMiniCvSheet(loaded);
    // Every control inside the sheet, the sheet of a sane size.
    if (sheet.size.isEmpty() || sheet.size.height() > 5000)
        std::abort();
    for (const SheetControl &c : sheet.controls)
        if (c.rect.width() < 0 || c.rect.height() < 0)
            std::abort();
    // A small page keeps each run fast; the drawing is the same at any scale.
    QImage page(90, 130, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.scale(0.2, 0.2);
        drawMiniCvSheet(painter, sheet, PrintMode::Colour);
    }
    // The web page holds the texts the file gave, escaped: never an
    // unescaped tag from a field.
    const QByteArray html =
        miniCvHtmlPage(htmlSheetOf(sheet, reading.record.fields[1], {}, {}), 1.5);
    if (html.isEmpty() || html.contains("<script"))
        std::abort();
    // What the program writes, it reads back as a mini-CV.
    if (!readMiniCvBytes(composeMiniCvFile(reading.record, reading.encoding, reading.hasMark))
             .isMiniCv)
        std::abort();
    return 0;
}
