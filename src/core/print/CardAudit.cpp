/*
 * Finds what in a card is likely to print badly and returns the message boxes to show, in order.
 * auditCard builds a fresh Audit whose run() calls each check once in a fixed order. Every check
 * appends to one shared list of boxes and bumps a shared findings count, which numbers the
 * warnings. The closing box saying nothing was found comes only when that count stays at zero.
 * Font checks go through the context's lookup, which by default searches the font database's
 * scalable families with findFamily.
 */
#include "core/print/CardAudit.h"

#include "core/base/Rounding.h"
#include "core/card/TextAttributes.h"
#include "core/catalogue/MessageCatalogue.h"

#include <QFontDatabase>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A family as the database lists it, without the foundry it adds in brackets
// when two foundries make families of the same name.
QString bareFamily(const QString &listed)
{
    // Example: "Sans [X]" gives "Sans"; the bracket must follow at least one character and the
    // name must end in "]", else the name comes back whole.
    const qsizetype bracket = listed.indexOf(QLatin1String(" ["));
    return bracket > 0 && listed.endsWith(QLatin1Char(']')) ? listed.left(bracket) : listed;
}

// Keeps the card and context by reference, so it must not outlive them; a second run() would
// append to the same boxes and carry on the numbering.
class Audit
{
public:
    Audit(const CardModel &card, const AuditContext &context)
        : card(card)
        , context(context)
    {}

    QList<MessageRequest> run()
    {
        checkHeaderSizes();
        checkIconAgainstFrame1();
        checkFrame1Spaces();
        checkFonts(0, Msg::Frame1FontMayDiffer);
        checkFonts(1, Msg::Frame2FontMayDiffer);
        // The font-list notice does not bump findings, so a card audited without a font list still
        // gets this box.
        if (findings == 0)
            boxes.append({MessageKind::Plain, text(Msg::InformationTitle), text(Msg::NoAnomaly),
                          MessageButton::Ok, 0});
        return boxes;
    }

private:
    QString text(Msg id) const { return lookupMessage(context.language, id); }

    void warn(const QString &advice)
    {
        boxes.append({MessageKind::Warning, QString(), advice, MessageButton::Ok, 9});
    }

    void checkHeaderSizes()
    {
        const QTextDocument &frame1 = card.frameText(0);
        const QTextDocument &frame2 = card.frameText(1);
        // A frame whose first line is empty has no header to compare.
        if (frame1.firstBlock().text().isEmpty() || frame2.firstBlock().text().isEmpty())
            return;
        const int size1 = lineFont(frame1, 0).size;
        const int size2 = lineFont(frame2, 0).size;
        // Warns when frame 2's header is at least as large as frame 1's: sizes 12 and 12 warn, 14
        // and 12 pass; the advice carries the finding's number and frame 2's size.
        if (size2 < size1)
            return;
        ++findings;
        warn(composeMessage(context.language, Msg::HeaderSizeAdvice, QString::number(findings),
                            QString::number(size2)));
    }

    void checkIconAgainstFrame1()
    {
        if (card.iconFile.isEmpty() || !context.printerPresent)
            return;
        const double scale = context.scaleX;
        const int iconRight = roundEven((card.icon.left + card.icon.width) * scale);
        const int frame1Left = roundEven(card.frames[0].left * scale);
        // Edges that meet count as overlap: iconRight equal to frame1Left still warns, with an
        // overlap of 2.
        if (iconRight < frame1Left)
            return;
        ++findings;
        // Two card pixels more than the overlap, so that they do not touch.
        const int overlap = roundEven((iconRight - frame1Left) / scale) + 2;
        warn(composeMessage(context.language, Msg::ShortenFrame1Advice, QString::number(findings),
                            QString::number(overlap)) +
             composeMessage(context.language, Msg::WarningCode, QStringLiteral("10"), QString()));
    }

    void checkFrame1Spaces()
    {
        // Counts over frame 1's raw text as one string: line breaks are other characters, so only
        // the spaces before the frame's first and after its last other character are leading or
        // trailing.
        const SpaceCount spaces = countSpaces(card.frameText(0).toRawText());
        if (spaces.leading == 0 && spaces.trailing == 0)
            return;
        ++findings;
        boxes.append({MessageKind::Plain, text(Msg::InformationTitle),
                      text(Msg::Frame1SpacesStart) + QString::number(spaces.total) +
                          text(Msg::SpacesOfWhich) + QString::number(spaces.leading) +
                          text(Msg::LeadingSpacesAnd) + QString::number(spaces.trailing) +
                          text(Msg::TrailingSpacesEnd),
                      MessageButton::Ok, 0});
    }

    void checkFonts(int frame, Msg frameEnd)
    {
        if (fontListMissing)
            return;
        const QTextDocument &document = card.frameText(frame);
        // A family is reported once a frame, at its first line: a long frame
        // in one missing font would otherwise give a box a line.
        QSet<QString> seen;
        for (int line = 0; line < document.blockCount(); ++line) {
            // An empty line prints nothing, whatever font it holds.
            if (document.findBlockByNumber(line).text().isEmpty())
                continue;
            const QString family = lineFont(document, line).name;
            // Families are compared case-folded, so one font named in two cases on two lines gives
            // a single box.
            if (family.isEmpty() || seen.contains(family.toCaseFolded()))
                continue;
            seen.insert(family.toCaseFolded());
            // Without a lookup function the frame is treated as having no font list.
            const FontProbe probe =
                context.fontLookup ? context.fontLookup(family) : FontProbe::NoFontList;
            if (probe == FontProbe::NoFontList) {
                // Said once: frame 2 could tell no more.
                fontListMissing = true;
                boxes.append({MessageKind::Plain, QString(), text(Msg::UnsupportedHere),
                              MessageButton::Ok, 0});
                return;
            }
            if (probe == FontProbe::Found)
                continue;
            ++findings;
            boxes.append({MessageKind::Plain, text(Msg::InformationTitle) + QStringLiteral(" 500"),
                          text(Msg::FontOnLine) + QString::number(line + 1) + text(frameEnd),
                          MessageButton::Ok, 0});
        }
    }

    const CardModel &card;
    const AuditContext &context;
    QList<MessageRequest> boxes;
    int findings = 0;
    bool fontListMissing = false;
};

} // namespace

FontProbe findFamily(const QStringList &families, const QString &family)
{
    if (families.isEmpty())
        return FontProbe::NoFontList;
    for (const QString &listed : families)
        if (bareFamily(listed).compare(family, Qt::CaseInsensitive) == 0)
            return FontProbe::Found;
    return FontProbe::Missing;
}

FontProbe probeInstalledFont(const QString &family)
{
    const QStringList families = QFontDatabase::families();
    if (families.isEmpty())
        return FontProbe::NoFontList;
    // A family installed only as bitmaps is filtered out here, so it reads as Missing, never
    // Found.
    QStringList scalable;
    for (const QString &listed : families)
        if (QFontDatabase::isScalable(listed))
            scalable.append(listed);
    // A system with bitmap fonts only has fonts but none that prints well.
    return scalable.isEmpty() ? FontProbe::Missing : findFamily(scalable, family);
}

// Trace " a b  ": total 4; leading stops at 1 once "a" is seen; trailing resets at each other
// character and ends at 2. An all-space text counts every space as leading and trailing; only the
// plain space counts, so a tab ends a run.
SpaceCount countSpaces(const QString &text)
{
    SpaceCount count;
    bool other = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            ++count.total;
            ++count.trailing;
            if (!other)
                ++count.leading;
        } else {
            other = true;
            count.trailing = 0;
        }
    }
    return count;
}

// A fresh Audit per call, so the numbering starts again at 1 for each card.
QList<MessageRequest> auditCard(const CardModel &card, const AuditContext &context)
{
    return Audit(card, context).run();
}
