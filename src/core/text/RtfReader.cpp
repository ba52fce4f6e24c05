// A reader for the RTF that word processors write (RTF 1.9.1 as published,
// and what the earlier Windows version of the program saved), into a
// QTextDocument. It keeps what a card frame or a mini-CV zone can show, and
// steps over everything else without losing its place.

#include "core/text/RtfReader.h"

#include "core/text/Encodings.h"

#include <QHash>
#include <QIODevice>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Where text met in a group goes: into the document, nowhere, or into the font or colour table
// entry being read.
enum class Destination : quint8 { Text, Skip, FontTable, ColourTable };

// The character properties RTF words set; equal states share one cached QTextCharFormat.
// halfPoints is in half points as \fs gives them, so 24 is 12 points; colour indexes the colour
// table, where 0 is the automatic colour.
struct CharState
{
    int font = -1; // -1: the document's default font (\deff)
    int halfPoints = 24;
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;

    bool operator==(const CharState &) const = default;
};

// The four flags are packed into bits 0 to 3, so bold with underline gives 1 | 4 = 5; with font,
// size and colour this keys the formats cache.
size_t qHash(const CharState &s, size_t seed = 0)
{
    const int flags = int(s.bold) | int(s.italic) << 1 | int(s.underline) << 2 | int(s.strike) << 3;
    return qHashMulti(seed, s.font, s.halfPoints, s.colour, flags);
}

// The state a group restores when it closes: group() pushes a copy and endGroup pops it back, so a
// \b inside {...} ends at its closing brace.
struct GroupState
{
    CharState chr;
    Qt::Alignment alignment = Qt::AlignLeft;
    int skipAfterUnicode = 1; // \uc
    Destination destination = Destination::Text;
    bool unicodePair = false; // inside \upr, whose \ud half is the one we keep
};

// A \fonttbl entry: its name and the code page its text bytes are in.
struct FontEntry
{
    QString name;
    int codePage = 0; // 0: the document's
};

// The actions the reader knows; several RTF names can map to one, as \line and \par both give Par.
enum class Word : quint8 {
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Colour,
    Font,
    FontSize,
    Plain,
    Pard,
    Par,
    Tab,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    Char,
    Unicode,
    UnicodeSkip,
    Binary,
    Red,
    Green,
    Blue,
    FontTable,
    ColourTable,
    SkipDestination,
    UnicodePair,
    UnicodeHalf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    Utf8,
    DefaultFont,
    Charset,
    FontCodePage,
};

struct WordInfo
{
    Word word;
    char16_t character = 0;
};

// The table is built once, on first use; its keys view string literals, so they live as long as it
// does. A name absent from it is an unknown word.
const std::unordered_map<std::string_view, WordInfo> &words()
{
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t = {
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"cf", {Word::Colour}},
            {"f", {Word::Font}},
            {"fs", {Word::FontSize}},
            {"plain", {Word::Plain}},
            {"pard", {Word::Pard}},
            // A frame line is a paragraph, so every kind of break starts one.
            {"par", {Word::Par}},
            {"line", {Word::Par}},
            {"sect", {Word::Par}},
            {"page", {Word::Par}},
            {"row", {Word::Par}},
            {"tab", {Word::Tab}},
            {"cell", {Word::Tab}},
            {"nestcell", {Word::Tab}},
            {"ql", {Word::AlignLeft}},
            {"qc", {Word::AlignCentre}},
            {"qr", {Word::AlignRight}},
            {"qj", {Word::AlignJustify}},
            {"emdash", {Word::Char, 0x2014}},
            {"endash", {Word::Char, 0x2013}},
            {"emspace", {Word::Char, 0x2003}},
            {"enspace", {Word::Char, 0x2002}},
            {"qmspace", {Word::Char, 0x2005}},
            {"bullet", {Word::Char, 0x2022}},
            {"lquote", {Word::Char, 0x2018}},
            {"rquote", {Word::Char, 0x2019}},
            {"ldblquote", {Word::Char, 0x201C}},
            {"rdblquote", {Word::Char, 0x201D}},
            {"zwj", {Word::Char, 0x200D}},
            {"zwnj", {Word::Char, 0x200C}},
            {"u", {Word::Unicode}},
            {"uc", {Word::UnicodeSkip}},
            {"bin", {Word::Binary}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColourTable}},
            {"upr", {Word::UnicodePair}},
            {"ud", {Word::UnicodeHalf}},
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCodePage}},
            // "\utf8" is the word "utf" with the parameter 8.
            {"utf", {Word::Utf8}},
            {"deff", {Word::DefaultFont}},
            {"fcharset", {Word::Charset}},
            {"cpg", {Word::FontCodePage}},
        };
        // Every underline style is an underline here; \ulc (its colour) is not.
        for (const char *u : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                              "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                              "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.emplace(u, WordInfo{Word::Underline});
        // Destinations whose content is not frame text: document information,
        // styles, pictures, headers and footers, notes, field instructions,
        // numbering definitions, embedded data.
        for (const char *d : {"info",
                              "stylesheet",
                              "pict",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "footnote",
                              "fldinst",
                              "nonshppict",
                              "xe",
                              "tc",
                              "txe",
                              "themedata",
                              "colorschememapping",
                              "latentstyles",
                              "datastore",
                              "listtable",
                              "listoverridetable",
                              "revtbl",
                              "rsidtbl",
                              "generator",
                              "pgdsctbl",
                              "xmlnstbl",
                              "mmathPr",
                              "filetbl",
                              "private",
                              "pn",
                              "pntxta",
                              "pntxtb",
                              "annotation",
                              "atnid",
                              "atnauthor",
                              "objdata",
                              "objclass",
                              "objname",
                              "bkmkstart",
                              "bkmkend",
                              "do",
                              "shpinst",
                              "shptxt",
                              "blipuid",
                              "template",
                              "docvar",
                              "userprops",
                              "listpicture",
                              "ftnsep",
                              "ftnsepc",
                              "ftncn",
                              "aftnsep",
                              "aftnsepc",
                              "aftncn",
                              "background",
                              "passwordhash",
                              "wgrffmtfilter"})
            t.emplace(d, WordInfo{Word::SkipDestination});
        return t;
    }();
    return table;
}

// Windows charsets of \fcharset and the code pages their text is in. ANSI,
// DEFAULT and SYMBOL give none of their own: the document's applies.
int charsetCodePage(int charset)
{
    // \fcharset204 gives 1251 and \fcharset238 gives 1250; any charset not listed gives 0, meaning
    // no page of its own.
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

// The words that make up most of a document, found without hashing.
const WordInfo *findWord(std::string_view name)
{
    // The common names return static entries equal to the table's, without a hash lookup; any
    // other name, longer ones starting with the same letters included, falls through to the table,
    // and a name found nowhere gives null.
    static const WordInfo bold{Word::Bold}, italic{Word::Italic}, font{Word::Font},
        unicode{Word::Unicode}, size{Word::FontSize}, colour{Word::Colour}, par{Word::Par},
        tab{Word::Tab}, pard{Word::Pard}, plain{Word::Plain};
    switch (name.size()) {
    case 1:
        switch (name[0]) {
        case 'b':
            return &bold;
        case 'i':
            return &italic;
        case 'f':
            return &font;
        case 'u':
            return &unicode;
        default:
            break;
        }
        break;
    case 2:
        if (name == "fs")
            return &size;
        if (name == "cf")
            return &colour;
        break;
    case 3:
        if (name == "par")
            return &par;
        if (name == "tab")
            return &tab;
        break;
    case 4:
        if (name == "pard")
            return &pard;
        break;
    case 5:
        if (name == "plain")
            return &plain;
        break;
    default:
        break;
    }
    const auto &table = words();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

// The value of a hex digit in either case, or -1 for any other byte, which ends a \' escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Control characters and the document's own markers would be read as breaks
// or objects by the document.
bool unwanted(char16_t u)
{
    return (u < 0x20 && u != u'\t') || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1;
}

bool isLetter(char c)
{
    // ASCII letters only: a control word's name is letters, and the first other byte starts its
    // parameter or ends it.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes that end a run of plain text.
struct StopTable
{
    // Indexed by the unsigned byte value. ';' stops a run because it ends font and colour table
    // entries. Control bytes stop it so that text() keeps tab and drops CR, LF and the rest.
    bool stop[256] = {};
    constexpr StopTable()
    {
        for (int c = 0; c < 0x20; ++c)
            stop[c] = true;
        stop[int('\\')] = stop[int('{')] = stop[int('}')] = stop[int(';')] = true;
    }
};
constexpr StopTable kStops;

class Reader
{
public:
    // The reader keeps a pointer into the bytes without copying them, so the view must outlive it;
    // the cursor starts at the document's beginning.
    Reader(QByteArrayView rtf, QTextDocument &document)
        : in(rtf.data())
        , size(rtf.size())
        , cursor(&document)
    {}

    void run();

private:
    void group();
    bool endGroup();
    void text();
    void control();
    void word(std::string_view name, bool hasParam, int param);
    void symbol(char c);
    void byte(char c, bool escaped = false);
    void character(char16_t c);

    void flushBytes();
    void append(QStringView text);
    void flushRun();
    void breakParagraph();
    void applyParagraph();
    void newBlock();
    void finish();

    void endFontEntry();
    void endColourEntry();
    int codePageOf(int font) const;
    int entryPage() const;
    const QTextCharFormat &charFormat(const CharState &state);
    QTextBlockFormat blockFormat() const;

    const char *in;
    qsizetype size;
    qsizetype pos = 0;
    bool done = false;

    GroupState state;
    std::vector<GroupState> stack;
    int overflow = 0; // groups past the nesting limit
    int skipCount = 0;

    // Set by \ansi, \mac, \pc, \pca or \ansicpg; text bytes of fonts with no code page of their
    // own are decoded in it.
    int documentCodePage = kAnsiCodePage;
    bool utf8 = false;
    int defaultFont = 0;
    QHash<int, FontEntry> fonts;
    std::vector<QColor> colours;

    // The font table entry being read.
    int entryFont = -1;
    int entryCharset = 0;
    int entryCodePage = 0;
    QString entryName;
    QByteArray entryBytes;
    int red = -1;
    int green = -1;
    int blue = -1;

    QByteArray bytes; // text bytes not decoded yet
    QString runText;  // decoded text in runState, not inserted yet
    CharState runState;
    bool pendingBreak = false;
    bool blockHasText = false;
    Qt::Alignment blockAlignment;
    bool blockAligned = false; // the first block has the document's format until set

    QTextCursor cursor;
    QHash<CharState, QTextCharFormat> formats;
};

void Reader::run()
{
    // One edit block around the whole read, so the inserts form a single operation on the
    // document.
    cursor.beginEditBlock();
    // The loop ends when the outermost group closes and done is set, so bytes after its closing
    // brace are not read; input that ends first is flushed by finish().
    while (pos < size && !done) {
        const char c = in[pos];
        switch (c) {
        case '{':
            ++pos;
            group();
            break;
        case '}':
            ++pos;
            done = !endGroup();
            break;
        case '\\':
            ++pos;
            control();
            break;
        default:
            text();
            break;
        }
    }
    if (!done)
        finish();
    cursor.endEditBlock();
}

void Reader::group()
{
    // Pending bytes are decoded under the state they were written in, before the new group can
    // change it.
    flushBytes();
    skipCount = 0;
    // Groups deeper than kRtfMaxNesting are only counted: they share the deepest pushed state, and
    // endGroup uses up the count before it pops anything.
    if (stack.size() >= size_t(kRtfMaxNesting)) {
        ++overflow;
        return;
    }
    stack.push_back(state);
}

// False when the outermost group closed: the end of the document.
bool Reader::endGroup()
{
    flushBytes();
    skipCount = 0;
    if (overflow > 0) {
        --overflow;
        return true;
    }
    // A last font entry with no closing ';' is ended when its group closes.
    if (state.destination == Destination::FontTable)
        endFontEntry();
    // The outermost {\rtf group pushed the first entry, so a stack of one or none means the
    // document itself is closing.
    if (stack.size() <= 1) {
        finish();
        return false;
    }
    state = stack.back();
    stack.pop_back();
    return true;
}

void Reader::text()
{
    const qsizetype start = pos;
    const auto *u = reinterpret_cast<const unsigned char *>(in);
    // Scans a run of plain bytes up to the next stop byte.
    while (pos < size && !kStops.stop[u[pos]])
        ++pos;
    if (pos == start) {
        // One of the stop bytes that is not markup.
        const char c = in[pos++];
        // Only a control byte or ';' gets here. Tab is text, ';' goes to byte() to end a table
        // entry or be text, and other control bytes, CR and LF among them, are dropped.
        if (c == '\t')
            character(u'\t');
        else if (c == ';')
            byte(c);
        return;
    }
    if (state.destination == Destination::Skip)
        return;
    // Fallback bytes and table entries go byte by byte, so each one is counted and a ';' ends its
    // entry; body text is gathered in bulk for one decode.
    if (skipCount > 0 || state.destination != Destination::Text) {
        for (qsizetype i = start; i < pos; ++i)
            byte(in[i]);
        return;
    }
    bytes.append(in + start, pos - start);
}

void Reader::control()
{
    if (pos >= size)
        return;
    const char c = in[pos];
    if (isLetter(c)) {
        const qsizetype start = pos;
        while (pos < size && isLetter(in[pos]))
            ++pos;
        const std::string_view name(in + start, size_t(pos - start));
        bool hasParam = false;
        bool negative = false;
        qint64 value = 0;
        // A '-' is the parameter's sign only when a digit follows it.
        if (pos < size && in[pos] == '-' && pos + 1 < size && in[pos + 1] >= '0' &&
            in[pos + 1] <= '9') {
            negative = true;
            ++pos;
        }
        while (pos < size && in[pos] >= '0' && in[pos] <= '9') {
            hasParam = true;
            // The cap at 2^40 keeps the value from overflowing however many digits follow; it is
            // then clamped to int, so \fs99999999999 passes INT_MAX on.
            value = std::min<qint64>(value * 10 + (in[pos] - '0'), qint64(1) << 40);
            ++pos;
        }
        // One space after a control word is its delimiter, not text.
        if (pos < size && in[pos] == ' ')
            ++pos;
        if (negative)
            value = -value;
        const int param = int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
        word(name, hasParam, param);
        return;
    }
    ++pos;
    if (c == '\'') {
        int v = 0;
        int digits = 0;
        // Up to two hex digits are read: \'e9 gives the byte 0xE9, \'e followed by a non-hex byte
        // gives 0x0E, and with no digit nothing is emitted.
        while (digits < 2 && pos < size && hexValue(in[pos]) >= 0) {
            v = v * 16 + hexValue(in[pos]);
            ++digits;
            ++pos;
        }
        if (digits > 0)
            byte(char(v), true);
        return;
    }
    symbol(c);
}

// One byte of text, raw or from \'hh. Only a raw ';' ends a table entry.
void Reader::byte(char c, bool escaped)
{
    if (skipCount > 0) {
        --skipCount;
        return;
    }
    switch (state.destination) {
    case Destination::Text:
        bytes.append(c);
        break;
    case Destination::FontTable:
        if (c == ';' && !escaped)
            endFontEntry();
        else
            entryBytes.append(c);
        break;
    case Destination::ColourTable:
        if (c == ';' && !escaped)
            endColourEntry();
        break;
    case Destination::Skip:
        break;
    }
}

void Reader::character(char16_t c)
{
    if (skipCount > 0) {
        --skipCount;
        return;
    }
    if (state.destination == Destination::Text) {
        flushBytes();
        // Text written as \uN comes one character at a time.
        if (!pendingBreak && !runText.isEmpty() && !unwanted(c) && runState == state.chr) {
            runText += QChar(c);
            return;
        }
        append(QStringView(&c, 1));
    } else if (state.destination == Destination::FontTable) {
        // Bytes gathered before this character are decoded first, so the name keeps its order.
        entryName += decodeCodePage(entryBytes, entryPage());
        entryBytes.clear();
        entryName += QChar(c);
    }
}

void Reader::symbol(char c)
{
    if (c == '*') {
        flushBytes();
        state.destination = Destination::Skip;
        return;
    }
    switch (c) {
    // Escaped markup characters are literal text and go through byte() like any other byte.
    case '\\':
    case '{':
    case '}':
        byte(c);
        return;
    default:
        break;
    }
    flushBytes();
    if (skipCount > 0) {
        --skipCount;
        return;
    }
    switch (c) {
    case '~':
        character(0x00A0);
        break;
    case '_':
        character(0x2011);
        break;
    // A backslash before a CR or LF is a paragraph break, as \par is.
    case '\r':
    case '\n':
        if (state.destination == Destination::Text)
            breakParagraph();
        break;
    default:
        // \- (optional hyphen), \: and \| (index), and unknown symbols.
        break;
    }
}

void Reader::word(std::string_view name, bool hasParam, int param)
{
    const WordInfo *found = findWord(name);

    if (found && found->word == Word::Binary) {
        // Binary data is skipped whatever the destination, or it would be
        // read as markup.
        flushBytes();
        // A missing or negative length skips nothing, and a length past the end stops at the end.
        const qint64 length = hasParam ? std::max(param, 0) : 0;
        pos += std::min<qint64>(length, size - pos);
        return;
    }
    if (state.destination == Destination::Skip) {
        if (found && found->word == Word::UnicodeHalf && state.unicodePair)
            state.destination = Destination::Text;
        return;
    }
    flushBytes();
    if (!found) {
        if (skipCount > 0)
            --skipCount;
        return;
    }
    const WordInfo info = *found;
    if (skipCount > 0 && info.word != Word::UnicodeSkip) {
        --skipCount;
        return;
    }
    // \b and \b1 turn bold on; \b0 turns it off.
    const bool on = !hasParam || param != 0;
    CharState &chr = state.chr;

    // The words that count wherever they stand.
    switch (info.word) {
    case Word::Ansi:
        documentCodePage = kAnsiCodePage;
        return;
    case Word::Mac:
        documentCodePage = 10000;
        return;
    case Word::Pc:
        documentCodePage = 437;
        return;
    case Word::Pca:
        documentCodePage = 850;
        return;
    case Word::AnsiCodePage:
        if (hasParam && param > 0 && codePageAvailable(param))
            documentCodePage = param;
        return;
    case Word::Utf8:
        utf8 = utf8 || param == 8;
        return;
    case Word::DefaultFont:
        defaultFont = param;
        // Cached formats resolved font -1 through the old default font, so they are dropped.
        formats.clear();
        return;
    case Word::UnicodeSkip:
        state.skipAfterUnicode = std::clamp(param, 0, 255);
        return;
    case Word::SkipDestination:
        state.destination = Destination::Skip;
        return;
    case Word::UnicodePair:
        state.destination = Destination::Skip;
        state.unicodePair = true;
        return;
    case Word::FontTable:
        state.destination = Destination::FontTable;
        return;
    case Word::ColourTable:
        state.destination = Destination::ColourTable;
        return;
    case Word::Unicode: {
        if (!hasParam || param < -32768 || param > 65535)
            return;
        const auto unit = char16_t(param & 0xFFFF);
        character(unit);
        // Set after the character, so the next skipAfterUnicode characters, the fallback for
        // readers without Unicode, are dropped.
        skipCount = state.skipAfterUnicode;
        return;
    }
    default:
        break;
    }

    if (state.destination == Destination::FontTable) {
        switch (info.word) {
        case Word::Font:
            // A \f in the table closes the entry before it, so entries not ended by ';' are still
            // kept.
            endFontEntry();
            entryFont = param;
            break;
        case Word::Charset:
            entryCharset = param;
            break;
        case Word::FontCodePage:
            // A code page the decoder lacks leaves the entry to its charset or to the document's
            // page.
            entryCodePage = codePageAvailable(param) ? param : 0;
            break;
        default:
            break;
        }
        return;
    }
    if (state.destination == Destination::ColourTable) {
        // Components are kept within 0 to 255; those left missing become 0 unless all three are
        // missing, so "\red255;" gives (255, 0, 0).
        const int component = std::clamp(param, 0, 255);
        if (info.word == Word::Red)
            red = component;
        else if (info.word == Word::Green)
            green = component;
        else if (info.word == Word::Blue)
            blue = component;
        return;
    }
    switch (info.word) {
    case Word::Bold:
        chr.bold = on;
        break;
    case Word::Italic:
        chr.italic = on;
        break;
    case Word::Underline:
        chr.underline = on;
        break;
    case Word::UnderlineNone:
        chr.underline = false;
        break;
    case Word::Strike:
        chr.strike = on;
        break;
    case Word::Colour:
        // A negative index becomes 0, the automatic colour.
        chr.colour = std::max(param, 0);
        break;
    case Word::Font:
        chr.font = param;
        break;
    case Word::FontSize:
        // Qt keeps point sizes below 3277 in its 16-bit fields.
        chr.halfPoints = param > 0 ? std::min(param, 3276) : 24;
        break;
    case Word::Plain:
        // \plain resets every character property to its default, font included.
        chr = CharState();
        break;
    case Word::Pard:
        // \pard resets only the alignment, the one paragraph property the reader keeps.
        state.alignment = Qt::AlignLeft;
        break;
    case Word::Par:
        breakParagraph();
        break;
    case Word::Tab:
        character(u'\t');
        break;
    case Word::Char:
        character(info.character);
        break;
    case Word::AlignLeft:
        state.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCentre:
        state.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        state.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        state.alignment = Qt::AlignJustify;
        break;
    default:
        break;
    }
}

int Reader::codePageOf(int font) const
{
    // Font -1 means \deff's font. A font missing from the table, or with no code page of its own,
    // uses the document's.
    const auto found = fonts.constFind(font < 0 ? defaultFont : font);
    if (found != fonts.cend() && found->codePage != 0)
        return found->codePage;
    return documentCodePage;
}

void Reader::flushBytes()
{
    // Bytes are decoded under the font in force now, which is why every change of state flushes
    // first: in "\f1 x", the bytes before \f1 go out under the earlier font.
    if (bytes.isEmpty())
        return;
    // The earlier Windows version declared its files UTF-8 but wrote accents
    // either way: as UTF-8, or as bytes of the code page.
    const QString decoded = utf8 && isValidUtf8(bytes)
                                ? QString::fromUtf8(bytes)
                                : decodeCodePage(bytes, codePageOf(state.chr.font));
    bytes.resize(0);
    append(decoded);
}

void Reader::append(QStringView text)
{
    QString filtered;
    // A filtered copy is built only when an unwanted character is present.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return unwanted(c.unicode()); })) {
        for (const QChar c : text)
            if (!unwanted(c.unicode()))
                filtered += c;
        text = filtered;
    }
    if (text.isEmpty())
        return;
    // A pending break becomes a block only once text follows it.
    if (pendingBreak) {
        newBlock();
        pendingBreak = false;
    }
    // A character state that differs from the run's closes the run, so each run is inserted with
    // one format.
    if (!runText.isEmpty() && !(runState == state.chr))
        flushRun();
    runState = state.chr;
    runText += text;
    blockHasText = true;
}

void Reader::flushRun()
{
    if (runText.isEmpty())
        return;
    cursor.insertText(runText, charFormat(runState));
    runText.resize(0);
}

QTextBlockFormat Reader::blockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(state.alignment);
    return format;
}

// The paragraph takes the properties in force at its end, and an empty one
// the character format of its mark, which sets its height.
void Reader::applyParagraph()
{
    // A block made by newBlock already has the alignment in force then, so the format is set again
    // only when the alignment has changed since, or for the first block.
    if (!blockAligned || blockAlignment != state.alignment) {
        cursor.setBlockFormat(blockFormat());
        blockAlignment = state.alignment;
        blockAligned = true;
    }
    if (!blockHasText)
        cursor.setBlockCharFormat(charFormat(state.chr));
}

void Reader::breakParagraph()
{
    flushBytes();
    flushRun();
    // A second break in a row first creates the empty paragraph between the two: "a\par\par b"
    // gives "a", an empty paragraph and "b".
    if (pendingBreak)
        newBlock();
    applyParagraph();
    // The next paragraph starts only when something follows: the break that
    // ends a document does not add an empty line.
    pendingBreak = true;
    blockHasText = false;
}

// Most paragraphs end as they began: the format given at the start is
// usually the one that stays.
void Reader::newBlock()
{
    cursor.insertBlock(blockFormat());
    blockAlignment = state.alignment;
    blockAligned = true;
}

void Reader::finish()
{
    flushBytes();
    flushRun();
    // After a break, the paragraph was already applied when the break came; otherwise the last
    // paragraph takes the properties in force at the end.
    if (!pendingBreak)
        applyParagraph();
    done = true;
}

void Reader::endFontEntry()
{
    if (entryFont >= 0) {
        // \cpg wins over \fcharset; with neither, own is 0 and the document's code page applies to
        // this font's text.
        const int own = entryCodePage ? entryCodePage : charsetCodePage(entryCharset);
        const QString name = entryName + decodeCodePage(entryBytes, entryPage());
        // A later entry with the same number replaces the earlier one; cached formats are dropped
        // because their font names may change.
        fonts.insert(entryFont, FontEntry{name.trimmed(), own});
        formats.clear();
    }
    entryFont = -1;
    entryCharset = 0;
    entryCodePage = 0;
    entryName.clear();
    entryBytes.clear();
}

int Reader::entryPage() const
{
    // \cpg first, then the charset's page, then the document's: \fcharset204 without \cpg decodes
    // the name in 1251.
    if (entryCodePage)
        return entryCodePage;
    const int own = charsetCodePage(entryCharset);
    return own ? own : documentCodePage;
}

void Reader::endColourEntry()
{
    // An entry without components is the automatic colour (the first one
    // usually is).
    if (red < 0 && green < 0 && blue < 0)
        colours.emplace_back();
    else
        colours.emplace_back(std::max(red, 0), std::max(green, 0), std::max(blue, 0));
    red = green = blue = -1;
    // Cached formats hold resolved colours, so a new entry drops them.
    formats.clear();
}

// A property of our own that only tells formats of different fonts apart.
constexpr int kFontNameKey = QTextFormat::UserProperty + 0x52;

const QTextCharFormat &Reader::charFormat(const CharState &s)
{
    // Cleared whenever the fonts, colours or default font change, so a cached format always
    // matches the tables.
    auto found = formats.find(s);
    if (found != formats.end())
        return *found;
    QTextCharFormat format;
    const auto font = fonts.constFind(s.font < 0 ? defaultFont : s.font);
    if (font != fonts.cend() && !font->name.isEmpty()) {
        format.setFontFamilies({font->name});
        // The document looks each run's format up by its hash, and Qt's hash
        // of a format leaves its font list out: without a text of the name
        // in it, a zone of thousands of fonts is read in quadratic time.
        format.setProperty(kFontNameKey, font->name);
    }
    format.setFontPointSize(s.halfPoints / 2.0);
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
    format.setFontStrikeOut(s.strike);
    // Index 0, an index past the table and an automatic entry leave the foreground unset.
    if (s.colour > 0 && size_t(s.colour) < colours.size() && colours[s.colour].isValid())
        format.setForeground(colours[s.colour]);
    return *formats.insert(s, format);
}

QByteArrayView withoutLeadingSpace(QByteArrayView rtf)
{
    // A UTF-8 mark and white space before "{\rtf" are allowed.
    if (rtf.startsWith("\xEF\xBB\xBF"))
        rtf = rtf.sliced(3);
    while (!rtf.isEmpty() && (rtf.front() == ' ' || rtf.front() == '\t' || rtf.front() == '\r' ||
                              rtf.front() == '\n'))
        rtf = rtf.sliced(1);
    return rtf;
}

} // namespace

RtfReadResult readRtf(QByteArrayView rtf, QTextDocument &document)
{
    rtf = withoutLeadingSpace(rtf);
    // Only this prefix is checked; everything after it is read as it comes.
    if (!rtf.startsWith("{\\rtf"))
        return {false, QStringLiteral("not an RTF document")};
    // Undo is off while the document is cleared and filled, so the load leaves no undo step; the
    // caller's setting is restored after.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    Reader(rtf, document).run();
    document.setUndoRedoEnabled(undo);
    return {true, QString()};
}

RtfReadResult readRtf(QIODevice &device, QTextDocument &document)
{
    if (!device.isReadable())
        return {false, device.errorString()};
    // readAll reads from the device's current position to its end.
    const QByteArray data = device.readAll();
    return readRtf(QByteArrayView(data), document);
}
