/*
 * Holds the usage text and output checks shared by every batch command. The synopsis table is the
 * one source for both usageError and writeHelp. writeSynopses filters it by command and by file
 * kind after withLanguageCodes has replaced the LANGS placeholder with the known codes.
 * messageLanguage holds the process-wide language that runBatch sets. outputAllowed turns a
 * non-empty outputRefusal into an error line and a false result.
 */
#include "batch/BatchUsage.h"

#include "core/catalogue/ProgramLanguages.h"
#include "core/io/FileSet.h"

#include <QTextStream>

namespace {

// The codes of the languages the program knows, as an option takes them.
QString withLanguageCodes(const char *text)
{
    // The codes are gathered in programLanguages' order.
    QStringList codes;
    for (const ProgramLanguage &language : programLanguages())
        codes << QLatin1String(language.code);
    // Every occurrence of LANGS is replaced by the codes joined with '|', in the synopses and in
    // the help text alike.
    return QString::fromUtf8(text).replace(QLatin1String("LANGS"), codes.join(QLatin1Char('|')));
}

// Every command's synopsis, in the order the help lists them. The usage
// errors and --help print from here, so that they never tell two stories.
constexpr const char *kSynopses[] = {
    "messages [--lang LANGS]",
    "check FILE.vk1",
    "info FILE.vk1",
    "convert IN.vk1 OUT.vk1 [--force]",
    "check FILE.vk4",
    "info FILE.vk4",
    "convert IN.vk4 OUT.vk4 [--force]",
    "png IN.vk1 OUT.png",
    "pdf IN.vk1 OUT.pdf [--bw] [--sheets N] [--test] [--dpi N] [--paper a4|letter]"
    " [--layout NAME] [--start N] [--crop-marks] [--bleed MM] [--no-mark]",
    "pdf CV.vk4 OUT.pdf [--bw] [--count 1|2|3] [--orientation vertical|horizontal]",
    "html CV.vk4 OUT.html [--factor F]",
    "layouts [IN.vk1] [--paper a4|letter]",
    "--help",
    "--version",
};

// Its LANGS placeholder is filled in only when writeHelp prints it.
constexpr const char *kHelp =
    "Check, convert and print Vokira's cards (.vk1) and mini-CVs (.vk4)\n"
    "without a display. The file's extension tells a mini-CV from a card.\n"
    "\n"
    "Commands:\n"
    "  messages  print the message catalogue: the number, then each language's\n"
    "            text, tab-separated\n"
    "  check     read the file as the program does; fail on any problem told\n"
    "  info      print the file as JSON, with the problems the read told\n"
    "  convert   write the file again under OUT, with its texts in element/\n"
    "  png       draw the card as the preview shows it\n"
    "  pdf       write the printed sheet or page as a PDF file\n"
    "  html      write the mini-CV's sheet as one stand-alone web page\n"
    "  layouts   list the sheet layouts, the user's included, as laid out for\n"
    "            the card (85 x 55 mm without one): name, a tab, the geometry\n"
    "\n"
    "Options:\n"
    "  --lang LANGS     the language of the messages told (fr);\n"
    "                      messages: only that language\n"
    "  --force             convert: replace OUT and its texts if they exist\n"
    "  --bw                pdf: in black and white\n"
    "  --sheets N          pdf of a card: N sheets, 1 to 100 (1)\n"
    "  --test              pdf of a card: a single card, in the top-left corner\n"
    "  --dpi N             pdf of a card: 72 to 1200 dots per inch (600)\n"
    "  --paper a4|letter   pdf of a card: the paper (the locale's)\n"
    "  --layout NAME       pdf of a card: the sheet layout (the design's own)\n"
    "  --start N           pdf of a card: begin the first sheet at card N (1)\n"
    "  --crop-marks        pdf of a card: marks to cut along at the cards' corners\n"
    "  --bleed MM          pdf of a card: the background reaches MM beyond the\n"
    "                      cut, 0 to 10; one card a page unless --layout says\n"
    "  --no-mark           pdf of a card: without the program mark\n"
    "  --count 1|2|3       pdf of a mini-CV: CVs on the page\n"
    "  --orientation vertical|horizontal\n"
    "                      pdf of a mini-CV: portrait or landscape page\n"
    "  --factor F          html: enlargement, 1.1 to 2.0 (1.5)\n"
    "  --help              display this help and exit\n"
    "  --version           output version information and exit\n"
    "\n"
    "Messages go to standard error as \"kind: text\". Exit status: 0 done,\n"
    "1 failed, 2 usage error.\n"
    "\n"
    "Full documentation: man vokira-batch\n";

// The synopses of `command` that name `kind`, each left out when empty.
void writeSynopses(QTextStream &stream, const QString &command, const QString &kind)
{
    // Only the first line printed carries "usage:"; the rest are indented to line up beneath it.
    bool first = true;
    for (const char *synopsis : kSynopses) {
        // The codes are substituted before filtering, so command and kind are matched against the
        // text as it is printed.
        const QString line = withLanguageCodes(synopsis);
        // A command must be followed by a space, so "check" matches "check FILE.vk1" but never the
        // bare "--help" line. The kind is a plain substring: ".vk1" keeps check, info, convert,
        // png, the card pdf and layouts. When nothing matches, only the "Try" line is written.
        if ((!command.isEmpty() && !line.startsWith(command + QLatin1Char(' '))) ||
            (!kind.isEmpty() && !line.contains(kind)))
            continue;
        stream << (first ? "usage: vokira-batch " : "       vokira-batch ") << line << '\n';
        first = false;
    }
}

} // namespace

QString &messageLanguage()
{
    // A function-local static is one value for the whole process, made on the first call; the
    // reference lets runBatch assign it.
    static QString language = QStringLiteral("fr");
    return language;
}

int usageError(QTextStream &err, const QString &command, const QString &kind)
{
    writeSynopses(err, command, kind);
    err << "Try 'vokira-batch --help' for more information.\n";
    err.flush();
    // 2 is the usage-error status the help text promises.
    return 2;
}

bool outputAllowed(const QString &target, const QStringList &read, QTextStream &err)
{
    // An empty refusal means the target may be written.
    const QString refusal = outputRefusal(target, read);
    if (refusal.isEmpty())
        return true;
    err << "error: " << refusal << "; nothing written\n";
    err.flush();
    return false;
}

void writeHelp(QTextStream &out)
{
    // An empty command and an empty kind filter nothing, so every synopsis is printed.
    writeSynopses(out, {}, {});
    out << '\n' << withLanguageCodes(kHelp);
}
