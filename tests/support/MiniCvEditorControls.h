#pragma once

// The mini-CV editor's controls that come in rows, found by their object
// names as the sheet's design names them.

#include "support/TestSupport.h"
#include "ui/platform/RichEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

// Zones, titles and element boxes are counted from 0 here, as the design's
// element and zone numbers are in the code.
inline RichEdit *zoneEdit(const QObject *editor, int zone)
{
    return control<RichEdit>(editor, qPrintable(QStringLiteral("zone%1").arg(zone + 1)));
}

inline QLabel *zoneTitle(const QObject *editor, int zone)
{
    return control<QLabel>(editor, qPrintable(QStringLiteral("zone%1Title").arg(zone + 1)));
}

// Zones 2 to 4 each sit in a block of their own: block 0 holds zone 2.
inline QFrame *zoneBlock(const QObject *editor, int block)
{
    return control<QFrame>(editor, qPrintable(QStringLiteral("zoneBlock%1").arg(block + 2)));
}

inline QCheckBox *elementBox(const QObject *editor, int element)
{
    return control<QCheckBox>(editor, qPrintable(QStringLiteral("elementBox%1").arg(element + 1)));
}

inline QCheckBox *licenceBox(const QObject *editor, int licence)
{
    return control<QCheckBox>(
        editor, qPrintable(QStringLiteral("licence%1Box").arg(QLatin1Char("ABCDE"[licence]))));
}
