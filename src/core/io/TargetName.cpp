/*
 * Chooses where a save writes without overwriting an existing file in place. planSaveName tests
 * the chosen name and its companions through a FileThere check and, when the name is taken, finds
 * a free numbered name. The caller asks the plan's question, if there is one, and decideSaveName
 * turns the answer into a TargetName. Once the new content is written, replaceExisting moves it
 * onto the existing file when the answer was Yes.
 */
#include "core/io/TargetName.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The later of either separator, so Windows-style stored names split too. It is -1 when there is
// none, which leaves split's folder empty.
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
    // A dot at position 0 starts the name rather than an extension: ".profile" has base ".profile"
    // and no extension, while "a.b.vk1" gives base "a.b" and extension ".vk1".
    parts.base = dot > 0 ? name.left(dot) : name;
    parts.extension = dot > 0 ? name.mid(dot) : QString();
    return parts;
}

bool taken(const QString &path, const std::function<QStringList(const QString &)> &companions,
           const FileThere &there)
{
    // A name counts as taken when the file itself or any one of its companions is there.
    if (there(path))
        return true;
    if (companions)
        for (const QString &companion : companions(path))
            if (there(companion))
                return true;
    return false;
}

} // namespace

bool fileThere(const QString &path)
{
    return QFileInfo::exists(path);
}

QString numberedName(const QString &chosen, bool continueTrailingNumber,
                     const std::function<QStringList(const QString &)> &companions,
                     const FileThere &there)
{
    const SplitName parts = split(chosen);
    QString stem = parts.base;
    int start = 0;
    if (continueTrailingNumber) {
        // At most two trailing digits count: "carte2024" is a name, not a
        // number to go on from.
        qsizetype digits = 0;
        // Only ASCII digits count. With the number carried on, "carte09.vk1" gives stem "carte"
        // and start 9, so the first candidate is carte10.vk1.
        while (digits < 2 && digits < stem.size() && stem.at(stem.size() - 1 - digits).isDigit() &&
               stem.at(stem.size() - 1 - digits).unicode() < 0x80)
            ++digits;
        if (digits > 0) {
            start = stem.right(digits).toInt();
            stem.chop(digits);
        }
    }
    constexpr int kLastNumber = 1000000;
    // Candidates run upward from start + 1. After a million taken names the result is empty, which
    // planSaveName reports as impossible.
    for (int counter = 1; counter <= kLastNumber; ++counter) {
        const QString candidate =
            parts.folder + stem + QString::number(start + counter) + parts.extension;
        if (!taken(candidate, companions, there))
            return candidate;
    }
    return QString();
}

SaveNamePlan planSaveName(const TargetNameRequest &request, const FileThere &there)
{
    SaveNamePlan plan;
    if (taken(request.chosen, request.companions, there)) {
        plan.numbered =
            numberedName(request.chosen, request.continueTrailingNumber, request.companions, there);
        plan.impossible = plan.numbered.isEmpty();
        if (!plan.impossible && !request.replaceWithoutAsking) {
            plan.question = Problem{Msg::FileExistsOverwrite, {}, Severity::Warning};
            plan.offersCancel = request.offerCancel;
        }
        return plan;
    }
    // Only a free name meets the extension question. The comparison ignores case, so CARTE.VK1
    // against "vk1" asks nothing.
    if (QFileInfo(request.chosen).suffix().compare(request.defaultSuffix, Qt::CaseInsensitive) != 0)
        plan.question = Problem{
            Msg::UnusualExtension, {request.extensionText, request.kindWord}, Severity::Warning};
    return plan;
}

TargetName decideSaveName(const TargetNameRequest &request, const SaveNamePlan &plan,
                          SaveAnswer answer)
{
    TargetName target;
    const SplitName chosen = split(request.chosen);
    target.folder = chosen.folder;
    if (plan.impossible)
        return target;
    // When nothing was asked, the answer counts as Yes. So a free name with the usual extension
    // proceeds, and a taken name with replaceWithoutAsking is replaced.
    if (!plan.question)
        answer = SaveAnswer::Yes;
    if (!plan.numbered.isEmpty()) {
        // Cancel stops only when the question offered it. Otherwise it falls through as No and
        // keeps the numbered name.
        if (answer == SaveAnswer::Cancel && request.offerCancel)
            return target;
        target.proceed = true;
        target.path = plan.numbered;
        // On Yes the companions take the chosen file's base name, because the new file ends up
        // under that name.
        if (answer == SaveAnswer::Yes) {
            target.existing = request.chosen;
            target.baseName = chosen.base;
        } else {
            target.baseName = split(plan.numbered).base;
        }
        return target;
    }
    // A free name gets here with the extension question or with none. Anything but Yes stops, and
    // proceed stays false.
    if (answer != SaveAnswer::Yes)
        return target;
    target.proceed = true;
    target.path = request.chosen;
    target.baseName = chosen.base;
    return target;
}

ReplacedFile replaceExisting(const TargetName &target)
{
    if (target.existing.isEmpty())
        return {target.path, std::nullopt};
    // The name may have been taken by the companions alone.
    if ((!QFileInfo::exists(target.existing) || QFile::remove(target.existing)) &&
        QFile::rename(target.path, target.existing))
        return {target.existing, std::nullopt};
    return {target.path,
            Problem{Msg::FileNotReplacedStart, {target.existing, target.path}, Severity::Note}};
}

QString unstorableNameReason(const QString &path)
{
    // Only the file name is checked, not the folders along the path.
    const QString name = QFileInfo(path).fileName();
    for (const QChar c : name)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'\\')
            return QStringLiteral("a line break, a tab or a backslash in the name cannot be "
                                  "stored in the file: ") +
                   path;
    return QString();
}
