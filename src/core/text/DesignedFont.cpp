#include "core/text/DesignedFont.h"

#include <QFontDatabase>
#include <QStringList>

QFont designedWindowFont()
{
    // The designed face, else the first of its stand-ins that is installed,
    // chosen once. Qt picks the same one from the whole list, but looks every
    // missing name up again (sorting all the installed faces for it) at each
    // new size and style: a few milliseconds of the start.
    static const QStringList families = [] {
        const QStringList designed{QStringLiteral("MS Sans Serif"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("DejaVu Sans")};
        for (const QString &family : designed)
            if (QFontDatabase::hasFamily(family))
                return QStringList{family};
        return designed;
    }();
    QFont font;
    font.setFamilies(families);
    font.setPointSize(8);
    return font;
}
