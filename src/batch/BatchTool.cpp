#include "batch/BatchTool.h"

#include "batch/CardBatch.h"
#include "batch/MiniCvBatch.h"
#include "core/catalogue/MessageCatalogue.h"

#include <QTextStream>

namespace {

constexpr const char *kUsage = "usage: vokira-batch messages [--lang fr|en|de]\n"
                               "       vokira-batch check FILE.vk1\n"
                               "       vokira-batch info FILE.vk1\n"
                               "       vokira-batch convert IN.vk1 OUT.vk1 [--force]\n"
                               "       vokira-batch check FILE.vk4\n"
                               "       vokira-batch info FILE.vk4\n"
                               "       vokira-batch convert IN.vk4 OUT.vk4 [--force]\n"
                               "       vokira-batch png IN.vk1 OUT.png\n"
                               "       vokira-batch pdf IN.vk1 OUT.pdf [--bw] [--sheets N] [--test]"
                               " [--dpi N] [--paper a4|letter]\n"
                               "       vokira-batch pdf CV.vk4 OUT.pdf [--bw] [--count 1|2|3]"
                               " [--orientation vertical|horizontal]\n"
                               "       vokira-batch html CV.vk4 OUT.html [--factor F]\n";

int usage(QTextStream &err)
{
    err << kUsage;
    err.flush();
    return 2;
}

// The catalogue for translators to review: one row a line, ascending.
int messages(const QStringList &options, QTextStream &out, QTextStream &err)
{
    int only = -1;
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] == QLatin1String("--lang") && i + 1 < options.size()) {
            only = languageIndex(options[++i]);
            if (only < 0)
                return usage(err);
        } else {
            return usage(err);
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
        return usage(err);
    const QString command = arguments.constFirst();
    if (command == QLatin1String("messages"))
        return messages(arguments.mid(1), out, err);
    if (command == QLatin1String("pdf") && arguments.size() > 1 && isMiniCvFileName(arguments[1]))
        return miniCvPdfCommand(arguments.mid(1), out, err);
    if (command == QLatin1String("pdf"))
        return pdfCommand(arguments.mid(1), out, err);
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
    return usage(err);
}
