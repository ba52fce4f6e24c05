/*
 * Puts each input through every load encoding and the encoding guess, and aborts when a code-page
 * rewrite or a stream round trip breaks its rule.
 */
#include "core/text/Encodings.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // These calls run only to catch crashes or hangs; their results are not checked.
    for (const TextFileEncoding mode :
         {TextFileEncoding::Ansi, TextFileEncoding::Utf8, TextFileEncoding::Unicode})
        convertBytesOnLoad(bytes, mode);
    guessEncoding(bytes);

    QByteArray header(bytes.data(), bytes.size());
    const CodePageRewrite found = rewriteRtfCodePage(header);
    // A code page found takes exactly 12 bytes out of the header; none found leaves its size
    // unchanged.
    if (header.size() != bytes.size() - (found.codePageFound ? 12 : 0))
        std::abort();

    // A text the stream read goes back in a form it reads as the same text.
    CharEncStream stream;
    if (stream.loadFromBytes(bytes)) {
        CharEncStream again;
        if (!again.loadFromBytes(stream.bytes()) || again.text != stream.text)
            std::abort();
    }
    return 0;
}
