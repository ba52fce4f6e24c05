/*
 * Checks the text-encoding layer against raw byte fixtures: detecting a file's encoding,
 * converting loaded bytes under a chosen file encoding, Windows code pages, a stream that writes
 * back in the encoding it read, encoding-name guessing, RTF header code-page rewriting, and
 * copying files over. Most checks come in pairs: a _data slot builds named rows, and the matching
 * slot fetches the columns and compares them with QTEST. Helper functions build markless UTF-16
 * and UTF-32 bytes and write or read fixture files. Slots that need files make their own temporary
 * directory, so no slot depends on another's state.
 */
#include "core/text/Encodings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// These enums are used as QTest columns, and addColumn, QFETCH and QTEST only accept registered
// metatypes.
Q_DECLARE_METATYPE(DetectedEncoding)
Q_DECLARE_METATYPE(TextFileEncoding)

namespace {

// QStringEncoder with default flags writes no byte-order mark, so this helper and the three below
// give markless bytes; rows that need a mark prepend it by hand.
QByteArray utf16le(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder.encode(text);
}

QByteArray utf16be(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16BE);
    return encoder.encode(text);
}

QByteArray utf32le(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf32LE);
    return encoder.encode(text);
}

QByteArray utf32be(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf32BE);
    return encoder.encode(text);
}

// The header of a Word 97 document: a binary ".doc" as users pick it in the
// "charger" dialog.
const QByteArray kBinaryDoc("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\x00\x00\x00\x00\x00\x00"
                            "\x3E\x00\x03\x00\xFE\xFF\x09\x00",
                            24);

// qFatal stops the whole run when the fixture cannot be written in full, so no check ever runs
// against a missing or truncated file.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A failed open gives a marker instead of empty bytes, so a comparison against expected content
// fails visibly rather than passing by accident.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// QtTest runs the private slots in declaration order; each *_data slot feeds rows to the slot of
// the same name without the suffix.
class TestEncodings : public QObject
{
    Q_OBJECT

private slots:
    void detection_data();
    void detection();
    void convertOnLoad_data();
    void convertOnLoad();
    void convertOnLoadReadsAFile();
    void codePages_data();
    void codePages();
    void windows1252AllBytesRoundTrip();
    void unknownCodePagesAreWindows1252();
    void streamWritesBackWhatItRead_data();
    void streamWritesBackWhatItRead();
    void streamFailuresKeepItsState();
    void guessEncoding_data();
    void guessEncoding();
    void rewriteRtfCodePage_data();
    void rewriteRtfCodePage();
    void rewriteRtfCodePageOnFiles();
    void copyWithFallback();
    void everyNameIsAnsi();
};

// When isText is false, the encoding, mark and text columns are never read, so those rows carry
// placeholder values.
void TestEncodings::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<DetectedEncoding>("encoding");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("text");

    const QString sample = QStringLiteral("Carte de visite : été 20 €");
    QTest::newRow("UTF-8 with mark")
        << "\xEF\xBB\xBF" + sample.toUtf8() << true << DetectedEncoding::Utf8 << true << sample;
    QTest::newRow("UTF-8 without mark")
        << sample.toUtf8() << true << DetectedEncoding::Utf8 << false << sample;
    QTest::newRow("pure ASCII is UTF-8")
        << QByteArray("Carte") << true << DetectedEncoding::Utf8 << false << "Carte";
    // Empty input still counts as text: UTF-8, no mark, empty string.
    QTest::newRow("empty") << QByteArray() << true << DetectedEncoding::Utf8 << false << QString();
    QTest::newRow("UTF-16 LE with mark")
        << "\xFF\xFE" + utf16le(sample) << true << DetectedEncoding::Utf16LE << true << sample;
    QTest::newRow("UTF-16 BE with mark")
        << "\xFE\xFF" + utf16be(sample) << true << DetectedEncoding::Utf16BE << true << sample;
    QTest::newRow("UTF-32 LE with mark") << QByteArray("\xFF\xFE\x00\x00", 4) + utf32le(sample)
                                         << true << DetectedEncoding::Utf32LE << true << sample;
    QTest::newRow("UTF-32 BE with mark") << QByteArray("\x00\x00\xFE\xFF", 4) + utf32be(sample)
                                         << true << DetectedEncoding::Utf32BE << true << sample;
    QTest::newRow("UTF-16 LE without mark")
        << utf16le(sample) << true << DetectedEncoding::Utf16LE << false << sample;
    QTest::newRow("UTF-16 BE without mark")
        << utf16be(sample) << true << DetectedEncoding::Utf16BE << false << sample;
    QTest::newRow("UTF-32 LE without mark")
        << utf32le(sample) << true << DetectedEncoding::Utf32LE << false << sample;
    QTest::newRow("Windows-1252 with é and €") << QByteArray("Carte de visite : \xE9t\xE9 20 \x80")
                                               << true << DetectedEncoding::Ansi << false << sample;
    // One cut multibyte sequence makes the whole input invalid as UTF-8, so detection falls back
    // to ANSI and the lone lead byte decodes as a Windows-1252 character.
    QTest::newRow("one byte cut from UTF-8")
        << QByteArray("caf\xC3") << true << DetectedEncoding::Ansi << false
        << QStringLiteral("cafÃ");
    QTest::newRow("binary .doc") << kBinaryDoc << false << DetectedEncoding::None << false
                                 << QString();
    QTest::newRow("text with a NUL in it")
        << QByteArray("abc\0def", 7) << false << DetectedEncoding::None << false << QString();
    // The bytes are valid UTF-16 LE, but the second code unit decodes to U+0000, and a NUL
    // character makes the input non-text just as a raw NUL byte does.
    QTest::newRow("UTF-16 with a NUL character")
        << QByteArray("\xFF\xFE"
                      "a\0\0\0",
                      6)
        << false << DetectedEncoding::None << false << QString();
    QTest::newRow("UTF-32 mark, length not a multiple of 4")
        << QByteArray("\x00\x00\xFE\xFF\x00\x00\x00", 7) << false << DetectedEncoding::None << false
        << QString();
    QTest::newRow("UTF-32 mark, values past U+10FFFF")
        << QByteArray("\x00\x00\xFE\xFF\xFF\xFF\xFF\xFF", 8) << false << DetectedEncoding::None
        << false << QString();
    // Only the first mark is consumed; an identical second one stays in the text as U+FEFF, and
    // the same holds for UTF-8 in the next row.
    QTest::newRow("UTF-16 BE mark, then U+FEFF as text")
        << QByteArray("\xFE\xFF\xFE\xFF\x00\x41", 6) << true << DetectedEncoding::Utf16BE << true
        << QChar(0xFEFF) + QStringLiteral("A");
    QTest::newRow("UTF-8 mark twice")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "A")
        << true << DetectedEncoding::Utf8 << true << QChar(0xFEFF) + QStringLiteral("A");
    // A UTF-8 mark does not exempt the rest of the bytes from the NUL rejection.
    QTest::newRow("UTF-8 mark then NULs") << QByteArray("\xEF\xBB\xBF"
                                                        "a\0b",
                                                        6)
                                          << false << DetectedEncoding::None << false << QString();
}

// The early return is required: when nothing is detected, found is empty and dereferencing it
// would be undefined.
void TestEncodings::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isText);
    const std::optional<DetectedText> found = detectText(bytes);
    QCOMPARE(found.has_value(), isText);
    if (!isText)
        return;
    QTEST(found->encoding, "encoding");
    QTEST(found->hasMark, "mark");
    QTEST(found->text, "text");
}

// The three modes differ: ansi takes each byte as one Windows-1252 character, utf8 drops the mark
// and turns bad bytes into U+FFFD, and unicode keeps the mark as U+FEFF.
void TestEncodings::convertOnLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextFileEncoding>("mode");
    QTest::addColumn<QString>("text"); // "<error>" when the load fails

    const auto ansi = TextFileEncoding::Ansi;
    const auto utf8 = TextFileEncoding::Utf8;
    const auto unicode = TextFileEncoding::Unicode;
    const QByteArray cp1252("\xE9t\xE9 \x80");
    const QByteArray marked = "\xEF\xBB\xBF" + QStringLiteral("été €").toUtf8();

    QTest::newRow("ansi: Windows-1252 é and €") << cp1252 << ansi << QStringLiteral("été €");
    QTest::newRow("ansi: UTF-8 bytes are taken one by one")
        << QStringLiteral("é").toUtf8() << ansi << QStringLiteral("Ã©");
    QTest::newRow("ansi: a mark stays as its three characters") << QByteArray("\xEF\xBB\xBF"
                                                                              "a")
                                                                << ansi << QStringLiteral("ï»¿a");
    QTest::newRow("utf8: invalid bytes as the decoder gives them")
        << cp1252 << utf8 << QStringLiteral("\uFFFDt\uFFFD \uFFFD");
    QTest::newRow("utf8: a sequence cut at the end")
        << QByteArray("caf\xE9") << utf8 << QStringLiteral("caf\uFFFD");
    QTest::newRow("utf8: the mark is removed") << marked << utf8 << QStringLiteral("été €");
    QTest::newRow("unicode: the mark stays") << marked << unicode << QStringLiteral("\uFEFFété €");
    QTest::newRow("unicode: without mark")
        << QStringLiteral("Привет").toUtf8() << unicode << QStringLiteral("Привет");
    // Every bare LF or CR becomes CR LF, and the final line end is dropped: "a\r\nb\nc\rd\r\n"
    // gives "a\r\nb\r\nc\r\nd".
    QTest::newRow("line ends CR LF, LF and CR")
        << QByteArray("a\r\nb\nc\rd\r\n") << ansi << QStringLiteral("a\r\nb\r\nc\r\nd");
    // Only the last line end is removed, so "a\r\n\r\n" keeps one CR LF: "a\r\n".
    QTest::newRow("empty last line") << QByteArray("a\r\n\r\n") << utf8 << QStringLiteral("a\r\n");
    QTest::newRow("empty file") << QByteArray() << ansi << QString();
    // A UTF-16 mark wins over the chosen ansi mode, and the next rows show markless UTF-16 still
    // detected under utf8.
    QTest::newRow("UTF-16 with mark under ansi")
        << "\xFF\xFE" + utf16le(QStringLiteral("été\r\n€")) << ansi << QStringLiteral("été\r\n€");
    QTest::newRow("UTF-16 with mark under unicode keeps the mark")
        << "\xFF\xFE" + utf16le(QStringLiteral("été")) << unicode << QStringLiteral("\uFEFFété");
    QTest::newRow("UTF-16 without mark under utf8")
        << utf16le(QStringLiteral("Carte\r\nété")) << utf8 << QStringLiteral("Carte\r\nété");
    // Binary input fails under every mode rather than being decoded into garbage.
    QTest::newRow("binary .doc under ansi") << kBinaryDoc << ansi << QStringLiteral("<error>");
    QTest::newRow("binary .doc under unicode")
        << kBinaryDoc << unicode << QStringLiteral("<error>");
}

// Any non-empty error becomes the "<error>" sentinel, so a single string column checks both the
// decoded text and the failure.
void TestEncodings::convertOnLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextFileEncoding, mode);
    const ConvertedText converted = convertBytesOnLoad(bytes, mode);
    QTEST(converted.error.isEmpty() ? converted.text : QStringLiteral("<error>"), "text");
}

// The file version decodes like the byte version. Here ANSI é and è become Unicode letters and the
// trailing CR LF is dropped, and a missing file must report an error rather than yield empty text.
void TestEncodings::convertOnLoadReadsAFile()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("notes.txt"), "caf\xE9\r\ncr\xE8me\r\n");
    ConvertedText converted = convertFileOnLoad(path, TextFileEncoding::Ansi);
    QCOMPARE(converted.error, QString());
    QCOMPARE(converted.text, QStringLiteral("café\r\ncrème"));

    converted =
        convertFileOnLoad(dir.filePath(QStringLiteral("absent.txt")), TextFileEncoding::Ansi);
    QVERIFY(!converted.error.isEmpty());
}

void TestEncodings::codePages_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("1250 Central European") << 1250 << QByteArray("\x8A\xE8\xF8") << "Ščř";
    QTest::newRow("1251 Cyrillic") << 1251 << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << "Привет";
    QTest::newRow("1252 Western") << 1252 << QByteArray("\x80\x9C\xE9") << "€œé";
    QTest::newRow("1253 Greek") << 1253 << QByteArray("\xE1\xE2\xE3") << "αβγ";
    QTest::newRow("1254 Turkish") << 1254 << QByteArray("\xF0\xFD\xFE") << "ğış";
    QTest::newRow("1257 Baltic") << 1257 << QByteArray("\xE0\xE8\xFB") << "ąčū";
}

// Each row is checked both ways: decoding the bytes gives the text, and encoding the text gives
// the same bytes back.
void TestEncodings::codePages()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(codePageAvailable(codePage));
    QCOMPARE(decodeCodePage(bytes, codePage), text);
    QCOMPARE(encodeCodePage(text, codePage), bytes);
}

// Every byte value maps to exactly one character, so 256 bytes give 256 characters and encoding
// them back restores the input unchanged.
void TestEncodings::windows1252AllBytesRoundTrip()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = fromAnsi(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0x9F), QChar(0x0178));
    QCOMPARE(toAnsi(text), all);
    // A character the page lacks becomes its substitute, not a lost byte.
    QCOMPARE(toAnsi(u"П").size(), 1);
}

void TestEncodings::unknownCodePagesAreWindows1252()
{
    // A file may name any number; only real code pages are looked up.
    for (const int codePage : {0, -1, 4948, 99999, 1259}) {
        QVERIFY(!codePageAvailable(codePage));
        QCOMPARE(decodeCodePage("caf\xE9", codePage), QStringLiteral("café"));
    }
}

// For the Unicode encodings the written bytes equal the read bytes, mark included; ANSI input is
// written back as markless UTF-8.
void TestEncodings::streamWritesBackWhatItRead_data()
{
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("written");

    const QString text = QStringLiteral("** Fichier\r\nété €\r\n");
    QTest::newRow("UTF-8 with mark")
        << "\xEF\xBB\xBF" + text.toUtf8() << "\xEF\xBB\xBF" + text.toUtf8();
    QTest::newRow("UTF-8 without mark") << text.toUtf8() << text.toUtf8();
    QTest::newRow("UTF-16 LE with mark")
        << "\xFF\xFE" + utf16le(text) << "\xFF\xFE" + utf16le(text);
    QTest::newRow("UTF-16 BE with mark")
        << "\xFE\xFF" + utf16be(text) << "\xFE\xFF" + utf16be(text);
    QTest::newRow("UTF-32 LE with mark") << QByteArray("\xFF\xFE\x00\x00", 4) + utf32le(text)
                                         << QByteArray("\xFF\xFE\x00\x00", 4) + utf32le(text);
    QTest::newRow("ANSI goes back as UTF-8 without mark")
        << QByteArray("** Fichier\r\n\xE9t\xE9 \x80\r\n") << text.toUtf8();
}

// Unlike convertBytesOnLoad, the stream keeps the final CR LF in its text, and bytes() re-encodes
// in the encoding found at load.
void TestEncodings::streamWritesBackWhatItRead()
{
    QFETCH(QByteArray, read);
    CharEncStream stream;
    QVERIFY(stream.loadFromBytes(read));
    QCOMPARE(stream.text, QStringLiteral("** Fichier\r\nété €\r\n"));
    QTEST(stream.bytes(), "written");
}

void TestEncodings::streamFailuresKeepItsState()
{
    // A stream that never loaded writes UTF-8 with a mark.
    CharEncStream stream;
    stream.text = QStringLiteral("a");
    QCOMPARE(stream.bytes(), QByteArray("\xEF\xBB\xBF"
                                        "a"));
    QVERIFY(stream.loadFromBytes("\xFF\xFE" + utf16le(QStringLiteral("b"))));
    // A failed load sets error() but leaves the text and encoding of the last good load in place.
    QVERIFY(!stream.loadFromBytes(kBinaryDoc));
    QVERIFY(!stream.error().isEmpty());
    QCOMPARE(stream.text, QStringLiteral("b"));
    QCOMPARE(stream.encoding(), DetectedEncoding::Utf16LE);

    QTemporaryDir dir;
    QVERIFY(!stream.loadFromFile(dir.filePath(QStringLiteral("absent.vk4"))));
    QCOMPARE(stream.text, QStringLiteral("b"));

    const QString path = dir.filePath(QStringLiteral("cv.vk4"));
    // Saving uses the encoding kept from the last good load, so the file holds a UTF-16 LE mark
    // and "b"; a folder that does not exist makes the save fail.
    QVERIFY(stream.saveToFile(path));
    QCOMPARE(readFile(path), "\xFF\xFE" + utf16le(QStringLiteral("b")));
    QVERIFY(!stream.saveToFile(dir.filePath(QStringLiteral("no/such/folder/cv.vk4"))));

    // reset() brings the encoding back to UTF-8 with a mark but keeps the text, so "b" is now
    // written as UTF-8.
    stream.reset();
    QCOMPARE(stream.bytes(), QByteArray("\xEF\xBB\xBF"
                                        "b"));
}

// Marks give "utf8bom", "ucs2le" or "ucs2be"; a "{%encoding ...}" marker gives its name in lower
// case; ASCII, valid UTF-8 and empty input give "utf8"; anything else gives "cp1252".
void TestEncodings::guessEncoding_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("guess");

    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                              "C:\\cartes")
                                << "utf8bom";
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE"
                                                  "C\0",
                                                  4)
                                    << "ucs2le";
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0C", 4) << "ucs2be";
    QTest::newRow("encoding marker") << QByteArray("{%encoding CP1250}\nabc") << "cp1250";
    QTest::newRow("pure ASCII") << QByteArray("C:\\cartes\\element\\C1.rtf") << "utf8";
    QTest::newRow("valid UTF-8") << QStringLiteral("C:\\cartes\\été.rtf").toUtf8() << "utf8";
    QTest::newRow("Windows-1252") << QByteArray("C:\\cartes\\\xE9t\xE9.rtf") << "cp1252";
    QTest::newRow("empty") << QByteArray() << "utf8";
}

// The global-scope qualifier is needed because this slot's own name hides the free function inside
// the class; the same applies to rewriteRtfCodePage below.
void TestEncodings::guessEncoding()
{
    QFETCH(QByteArray, text);
    QTEST(::guessEncoding(text), "guess");
}

void TestEncodings::rewriteRtfCodePage_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("ansiFound");
    QTest::addColumn<bool>("codePageFound");

    QTest::newRow("our own header")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl}}")
        << QByteArray("{\\rtf1\\utf8\\deff0{\\fonttbl}}") << true << true;
    QTest::newRow("no code page within 42 bytes keeps the length")
        << QByteArray("{\\rtf1\\ansi\\deff0\\deflang1036\\deflangfe1036\\ansicpg1252 x}")
        << QByteArray("{\\rtf1\\utf8\\deff0\\deflang1036\\deflangfe1036\\ansicpg1252 x}") << true
        << false;
    QTest::newRow("another code page is not removed")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\deff0 x}")
        << QByteArray("{\\rtf1\\utf8\\ansicpg1251\\deff0 x}") << true << false;
    // Offsets: "{" 1, "\rtf1" 5, "\ansi" 5, "\deff0" 6 and "\deflang10360" 13 add up to 30, and
    // the 12-byte word ends at 42, so it is removed. In the row above it starts at 43 and stays.
    QTest::newRow("code page word starting at offset 30")
        << QByteArray("{\\rtf1\\ansi\\deff0\\deflang10360\\ansicpg1252 x}")
        << QByteArray("{\\rtf1\\utf8\\deff0\\deflang10360 x}") << true << true;
    // Here "\ansi\" starts at offset 24, so neither word is touched and both flags are false.
    QTest::newRow("\\ansi\\ starting past offset 20")
        << QByteArray("{\\rtf1\\deflang1036\\deff0\\ansi\\ x}")
        << QByteArray("{\\rtf1\\deflang1036\\deff0\\ansi\\ x}") << false << false;
    QTest::newRow("already rewritten") << QByteArray("{\\rtf1\\utf8\\deff0 x}")
                                       << QByteArray("{\\rtf1\\utf8\\deff0 x}") << false << false;
    QTest::newRow("shorter than the header")
        << QByteArray("{\\rtf1\\ansi\\") << QByteArray("{\\rtf1\\utf8\\") << true << false;
    QTest::newRow("empty") << QByteArray() << QByteArray() << false << false;
}

// QTEST reads `before` after the call, because the function has rewritten that buffer in place.
void TestEncodings::rewriteRtfCodePage()
{
    QFETCH(QByteArray, before);
    const CodePageRewrite found = ::rewriteRtfCodePage(before);
    QTEST(before, "after");
    QTEST(found.ansiFound, "ansiFound");
    QTEST(found.codePageFound, "codePageFound");
}

// The file version rewrites the file on disk in place; a missing file gives an error and both
// flags false.
void TestEncodings::rewriteRtfCodePageOnFiles()
{
    QTemporaryDir dir;
    const QString path =
        writeFile(dir, QStringLiteral("C1carte.rtf"), "{\\rtf1\\ansi\\ansicpg1252\\deff0 x}");
    const CodePageRewrite found = rewriteRtfFileCodePage(path);
    QVERIFY(found.ansiFound && found.codePageFound);
    QCOMPARE(found.error, QString());
    QCOMPARE(readFile(path), QByteArray("{\\rtf1\\utf8\\deff0 x}"));

    const CodePageRewrite missing =
        rewriteRtfFileCodePage(dir.filePath(QStringLiteral("absent.rtf")));
    QVERIFY(!missing.error.isEmpty());
    QVERIFY(!missing.ansiFound && !missing.codePageFound);
}

// The target is longer than the source, so reading back exactly the new bytes shows it was
// truncated and not left with an old tail. Success returns an empty string.
void TestEncodings::copyWithFallback()
{
    QTemporaryDir dir;
    const QString source = writeFile(dir, QStringLiteral("source.rtf"), "{\\rtf1 new}");
    const QString target = writeFile(dir, QStringLiteral("11.rtf"), "{\\rtf1 older and longer}");
    QCOMPARE(copyFileOver(source, target), QString());
    QCOMPARE(readFile(target), QByteArray("{\\rtf1 new}"));

    const QString absent = dir.filePath(QStringLiteral("absent.rtf"));
    // A failed copy returns a message that ends with the source path and leaves the target as it
    // was.
    QCOMPARE(copyFileOver(absent, target), QStringLiteral("unable to handle file :") + absent);
    QCOMPARE(readFile(target), QByteArray("{\\rtf1 new}"));
}

// A Windows path with é and a Unix path written in Cyrillic are both accepted.
void TestEncodings::everyNameIsAnsi()
{
    QVERIFY(isAnsiName(QStringLiteral("C:\\cartes\\été.vk1")));
    QVERIFY(isAnsiName(QStringLiteral("/home/анна/визитка.vk1")));
}

// This runs the tests under a QCoreApplication with no GUI; the .moc include supplies the
// meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
