/*
 * Keeps the recent-files list under one key of the per-user QSettings store. recentFiles cleans
 * what is stored, and the add and remove functions read that cleaned list, change it and write it
 * back whole.
 */
#include "core/settings/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("RecentFiles");

void storeList(const QStringList &files)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelvorin"),
                       QStringLiteral("Vokira"));
    settings.setValue(kKey, files);
}

} // namespace

QStringList recentFiles()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Zelvorin"), QStringLiteral("Vokira"));
    QStringList files;
    // A list edited by hand may hold blanks, repeats, or any number of names:
    // the first usable ones are taken.
    for (const QString &file : settings.value(kKey).toStringList()) {
        // The cap is checked before adding, so at most kMaxRecentFiles names are returned.
        if (files.size() == kMaxRecentFiles)
            break;
        // Blanks are judged after trimming, but a name is kept untrimmed; repeats are exact,
        // case-sensitive matches.
        if (!file.trimmed().isEmpty() && !files.contains(file))
            files << file;
    }
    return files;
}

void addRecentFile(const QString &path)
{
    if (path.isEmpty())
        return;
    // Made absolute so that a file reached through a relative name is not listed twice.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(absolute);
    files.prepend(absolute);
    // With ten names kept and a new one prepended, the eleventh, the oldest, is dropped.
    storeList(files.mid(0, kMaxRecentFiles));
}

void removeRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    // The path is compared as given, not made absolute; nothing is written when it is not listed.
    if (files.removeAll(path) > 0)
        storeList(files);
}
