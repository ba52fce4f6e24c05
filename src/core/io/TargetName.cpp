#include "core/io/TargetName.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/platform/Dialogs.h"
#include "core/state/ProgramState.h"

#include <QFile>
#include <QFileInfo>

namespace {

qsizetype lastSeparator(const QString &path)
{
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

struct SplitName
{
    QString folder;    // with its trailing separator
    QString base;      // the file name without its extension
    QString extension; // with its dot; empty when there is none
};

SplitName split(const QString &path)
{
    SplitName parts;
    const qsizetype separator = lastSeparator(path);
    parts.folder = path.left(separator + 1);
    const QString name = path.mid(separator + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    parts.base = dot > 0 ? name.left(dot) : name;
    parts.extension = dot > 0 ? name.mid(dot) : QString();
    return parts;
}

bool taken(const QString &path, const std::function<QStringList(const QString &)> &companions)
{
    if (QFileInfo::exists(path))
        return true;
    if (companions)
        for (const QString &companion : companions(path))
            if (QFileInfo::exists(companion))
                return true;
    return false;
}

} // namespace

QString numberedName(const QString &chosen, bool continueTrailingNumber,
                     const std::function<QStringList(const QString &)> &companions)
{
    const SplitName parts = split(chosen);
    QString stem = parts.base;
    int start = 0;
    if (continueTrailingNumber) {
        // At most two trailing digits count: "carte2024" is a name, not a
        // number to go on from.
        qsizetype digits = 0;
        while (digits < 2 && digits < stem.size() && stem.at(stem.size() - 1 - digits).isDigit() &&
               stem.at(stem.size() - 1 - digits).unicode() < 0x80)
            ++digits;
        if (digits > 0) {
            start = stem.right(digits).toInt();
            stem.chop(digits);
        }
    }
    constexpr int kLastNumber = 1000000;
    for (int counter = 1; counter <= kLastNumber; ++counter) {
        const QString candidate =
            parts.folder + stem + QString::number(start + counter) + parts.extension;
        if (!taken(candidate, companions))
            return candidate;
    }
    return QString();
}

TargetName chooseTargetName(const TargetNameRequest &request)
{
    TargetName target;
    const SplitName chosen = split(request.chosen);
    target.folder = chosen.folder;

    if (taken(request.chosen, request.companions)) {
        const QString candidate =
            numberedName(request.chosen, request.continueTrailingNumber, request.companions);
        if (candidate.isEmpty())
            return target;
        MessageButtons buttons = MessageButton::Yes | MessageButton::No;
        if (request.offerCancel)
            buttons |= MessageButton::Cancel;
        const MessageButton answer =
            request.replaceWithoutAsking
                ? MessageButton::Yes
                : dialogs().showMessage(MessageKind::Warning, message(Msg::FileExistsOverwrite),
                                        buttons, request.helpContext);
        if (request.offerCancel && answer != MessageButton::Yes && answer != MessageButton::No)
            return target;
        target.proceed = true;
        target.path = candidate;
        if (answer == MessageButton::Yes) {
            target.existing = request.chosen;
            target.baseName = chosen.base;
        } else {
            target.baseName = split(candidate).base;
        }
        return target;
    }

    const QString suffix = QFileInfo(request.chosen).suffix();
    if (suffix.compare(request.defaultSuffix, Qt::CaseInsensitive) != 0) {
        const QString question =
            composeMessage(programState().currentLanguage, Msg::UnusualExtension,
                           request.extensionText, request.kindWord);
        if (dialogs().showMessage(MessageKind::Warning, question,
                                  MessageButton::Yes | MessageButton::No,
                                  request.helpContext) != MessageButton::Yes)
            return target;
    }
    target.proceed = true;
    target.path = request.chosen;
    target.baseName = chosen.base;
    return target;
}

QString replaceExistingFile(const TargetName &target)
{
    if (target.existing.isEmpty())
        return target.path;
    // The name may have been taken by the companions alone.
    if ((!QFileInfo::exists(target.existing) || QFile::remove(target.existing)) &&
        QFile::rename(target.path, target.existing))
        return target.existing;
    dialogs().showMessage(message(Msg::FileNotReplacedStart) + target.existing +
                          message(Msg::FileNotReplacedEnd) + target.path);
    return target.path;
}

QString unstorableNameReason(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    for (const QChar c : name)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'\\')
            return QStringLiteral("a line break, a tab or a backslash in the name cannot be "
                                  "stored in the file: ") +
                   path;
    return QString();
}
