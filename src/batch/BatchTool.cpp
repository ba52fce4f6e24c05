/*
 * Routes a vokira-batch command line to its command. runBatch first takes an optional --lang CODE
 * out from wherever it stands and stores the code in the shared messageLanguage. It then
 * dispatches on the first remaining word. --help and --version are answered only when they stand
 * alone, and messages goes to the local catalogue printer. pdf, check, info and convert go to the
 * mini-CV handlers when their second word is a mini-CV file name, and to the card handlers
 * otherwise. Anything left unmatched ends in usageError.
 */
#include "batch/BatchTool.h"
#include "batch/BatchUsage.h"

#include "batch/CardBatch.h"
#include "batch/MiniCvBatch.h"
#include "core/base/ProgramVersion.h"
#include "core/catalogue/ProgramLanguages.h"

#include <QTextStream>

namespace {

// The catalogue for translators to review: one row a line, ascending, each
// language's text in the list's order.
int messages(const QStringList &options, QTextStream &out, QTextStream &err)
{
    // -1 prints every language; otherwise it holds the index of the only one printed.
    int only = -1;
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--lang") && i + 1 < options.size()) {
            // The pre-increment consumes the code, so the loop never sees it as an option of its
            // own.
            only = languageIndex(options[++i]);
            if (only < 0)
                return usageError(err);
        } else {
            // This also catches a trailing --lang with no code after it.
            return usageError(err);
        }
    }
    const auto languages = programLanguages();
    // Rows come from the first language's catalogue, and every other language is looked up by the
    // row's number.
    for (const CatalogueText &row : languages.front().catalogue()) {
        out << row.number;
        for (int lang = 0; lang < kLanguageCount; ++lang)
            if (only < 0 || only == lang)
                out << '\t' << lookupMessage(QLatin1String(languages[lang].code), row.number);
        out << '\n';
    }
    out.flush();
    return 0;
}

// Takes "--lang CODE" out of the arguments, wherever it stands; false for a
// code the program does not know or a missing one.
bool takeLanguage(QStringList &arguments, QString &language)
{
    const qsizetype at = arguments.indexOf(QLatin1String("--lang"));
    if (at < 0)
        return true;
    // The check comes before the removal, so on false the arguments stay as they were.
    if (at + 1 >= arguments.size() || languageIndex(arguments[at + 1]) < 0)
        return false;
    language = arguments[at + 1];
    // Both words go, so the command word comes first even when --lang preceded it: "--lang X check
    // a.vk1" becomes "check a.vk1".
    arguments.remove(at, 2);
    return true;
}

} // namespace

int runBatch(const QStringList &commandLine, QTextStream &out, QTextStream &err)
{
    QStringList arguments = commandLine;
    QString language = QStringLiteral("fr");
    if (!takeLanguage(arguments, language) || arguments.isEmpty())
        return usageError(err);
    // This is set before any command runs, so every message told uses it.
    messageLanguage() = language;
    const QString command = arguments.constFirst();
    if (command == QLatin1String("--help") && arguments.size() == 1) {
        writeHelp(out);
        out.flush();
        return 0;
    }
    if (command == QLatin1String("--version") && arguments.size() == 1) {
        out << versionText("vokira-batch");
        out.flush();
        return 0;
    }
    if (command == QLatin1String("messages")) {
        QStringList options = arguments.mid(1);
        // takeLanguage removed --lang from arguments, so the original commandLine is asked, and
        // the option is put back so that messages prints just that language.
        if (commandLine.contains(QLatin1String("--lang")))
            options << QStringLiteral("--lang") << language;
        return messages(options, out, err);
    }
    if (command == QLatin1String("pdf") && arguments.size() > 1 && isMiniCvFileName(arguments[1]))
        return miniCvPdfCommand(arguments.mid(1), out, err);
    // Every other pdf, including one with no file, goes to the card command, which reports its own
    // usage.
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
    // png exists only for cards, so "png x.vk4" also lands here.
    for (const char *card : {"check", "info", "convert", "png"})
        if (command == QLatin1String(card))
            return cardCommand(command, arguments.mid(1), out, err);
    return usageError(err);
}
