#pragma once

#include "core/card/CardModel.h"
#include "core/platform/MessageRequest.h"

#include <QList>
#include <QString>

#include <functional>

// The card audit: what in a card is likely to print badly, as the boxes the
// user is shown, in order.

enum class FontProbe {
    Found,
    // No scalable family of that name: the printer will substitute another.
    Missing,
    // The system lists no font at all, so nothing can be told.
    NoFontList,
};

using FontLookup = std::function<FontProbe(const QString &family)>;

// Found when `families` holds a family of that exact name, case aside: a
// name is not found by a longer one that begins with it. The database adds
// the foundry in brackets to a name that two foundries make; it is not part
// of the name. An empty list can tell nothing.
FontProbe findFamily(const QStringList &families, const QString &family);

// Asks the font database, among its scalable families.
FontProbe probeInstalledFont(const QString &family);

struct AuditContext
{
    QString language = QStringLiteral("fr");
    // Without a printer there is no scale to measure the icon on paper.
    bool printerPresent = false;
    // Printer dots per card pixel across.
    double scaleX = 1.0;
    FontLookup fontLookup = probeInstalledFont;
};

// The spaces of a text: all of them, those before the first other character,
// those after the last one.
struct SpaceCount
{
    int total = 0;
    int leading = 0;
    int trailing = 0;
};
SpaceCount countSpaces(const QString &text);

// Runs the checks in order: header sizes, icon against frame 1, spaces in
// frame 1, fonts of frame 1, fonts of frame 2; then, when none found
// anything, the box that says so.
QList<MessageRequest> auditCard(const CardModel &card, const AuditContext &context);
