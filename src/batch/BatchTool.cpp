#include "batch/BatchTool.h"

#include "batch/CardBatch.h"
#include "batch/MiniCvBatch.h"
#include "core/base/ProgramVersion.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/io/FileSet.h"

#include <QTextStream>

namespace {

// Every command's synopsis, in the order the help lists them. The usage
// errors and --help print from here, so that they never tell two stories.
constexpr const char *kSynopses[] = {
    "messages [--lang fr|en|de]",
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

constexpr const char *kHelp =
    "Check, convert and print Vokira's cards (.vk1) and mini-CVs (.vk4)\n"
    "without a display. The file's extension tells a mini-CV from a card.\n"
    "\n"
    "Commands:\n"
    "  messages  print the message catalogue: number, fr, en, de, tab-separated\n"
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
    "  --lang fr|en|de     messages: only that language\n"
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
    bool first = true;
    for (const char *synopsis : kSynopses) {
        const QLatin1String line(synopsis);
        if ((!command.isEmpty() && !line.startsWith(command + QLatin1Char(' '))) ||
            (!kind.isEmpty() && !line.contains(kind)))
            continue;
        stream << (first ? "usage: vokira-batch " : "       vokira-batch ") << line << '\n';
        first = false;
    }
}

// The catalogue for translators to review: one row a line, ascending.
int messages(const QStringList &options, QTextStream &out, QTextStream &err)
{
    int only = -1;
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--lang") && i + 1 < options.size()) {
            only = languageIndex(options[++i]);
            if (only < 0)
                return usageError(err);
        } else {
            return usageError(err);
        }
    }
    for (const CatalogueRow &row : catalogueRows()) {
        const char *texts[] = {row.fr, row.en, row.de};
        out << row.number;
        for (int lang = 0; lang < 3; ++lang)
            if (only < 0 || only == lang)
                out << '\t' << QString::fromUtf8(texts[lang]);
        out << '\n';
    }
    out.flush();
    return 0;
}

} // namespace

int usageError(QTextStream &err, const QString &command, const QString &kind)
{
    writeSynopses(err, command, kind);
    err << "Try 'vokira-batch --help' for more information.\n";
    err.flush();
    return 2;
}

bool outputAllowed(const QString &target, const QStringList &read, QTextStream &err)
{
    const QString refusal = outputRefusal(target, read);
    if (refusal.isEmpty())
        return true;
    err << "error: " << refusal << "; nothing written\n";
    err.flush();
    return false;
}

int runBatch(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty())
        return usageError(err);
    const QString command = arguments.constFirst();
    if (command == QLatin1String("--help") && arguments.size() == 1) {
        writeSynopses(out, {}, {});
        out << '\n' << kHelp;
        out.flush();
        return 0;
    }
    if (command == QLatin1String("--version") && arguments.size() == 1) {
        out << versionText("vokira-batch");
        out.flush();
        return 0;
    }
    if (command == QLatin1String("messages"))
        return messages(arguments.mid(1), out, err);
    if (command == QLatin1String("pdf") && arguments.size() > 1 && isMiniCvFileName(arguments[1]))
        return miniCvPdfCommand(arguments.mid(1), out, err);
    if (command == QLatin1String("pdf"))
        return pdfCommand(arguments.mid(1), out, err);
    if (command == QLatin1String("layouts"))
        return layoutsCommand(arguments.mid(1), out, err);
    if (command == QLatin1String("html"))
        return miniCvHtmlCommand(arguments.mid(1), out, err);
    // A mini-CV is told from a card by its file's extension.
    for (const char *command : {"check", "info", "convert"}) {
        if (arguments.first() == QLatin1String(command) && arguments.size() > 1 &&
            isMiniCvFileName(arguments[1]))
            return miniCvCommand(arguments.first(), arguments.mid(1), out, err);
    }
    for (const char *card : {"check", "info", "convert", "png"})
        if (command == QLatin1String(card))
            return cardCommand(command, arguments.mid(1), out, err);
    return usageError(err);
}
