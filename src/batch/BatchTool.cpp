#include "batch/BatchTool.h"
#include "batch/BatchUsage.h"

#include "batch/CardBatch.h"
#include "batch/MiniCvBatch.h"
#include "core/base/ProgramVersion.h"
#include "core/catalogue/MessageCatalogue.h"

#include <QTextStream>

namespace {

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

int runBatch(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.isEmpty())
        return usageError(err);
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
