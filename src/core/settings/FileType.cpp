/*
 * Maps a path's extension to one of three type tags.
 */
#include "core/settings/FileType.h"

QString detectFileType(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A name with no dot gets an empty extension and so "not_known"; "Card.VK1" gives ".vk1".
    const QString extension = dot < 0 ? QString() : path.mid(dot).toLower();
    if (extension == QLatin1String(".vk1"))
        return QStringLiteral("carte-vk1");
    if (extension == QLatin1String(".vk4"))
        return QStringLiteral("minicv-vk4");
    return QStringLiteral("not_known");
}
