/*
 * Turns a sheet layout into a geometry in millimetres (paper, grid, card size, first card's corner
 * and pitch), places cards in printer dots from it, and draws crop marks around those places. The
 * usual order is `resolveLayout`, then `placeCards`, then `cropMarks`. Built-in layouts are made
 * in code and named in French. The user's named layouts and the last sheet choices live in the
 * settings store: every number is clamped on reading, and a layout that would place no card is set
 * aside. Lookup by name goes through `normalisedName`, so spacing, case and the multiplication
 * sign do not matter.
 */
#include "core/print/SheetGeometry.h"

#include "core/base/Rounding.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/print/SheetLayout.h"
#include "core/settings/Settings.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

// Millimetres in an inch, used for every dots-to-millimetres conversion here.
constexpr double kInch = 25.4;

// The built-in layouts' names by their keys: a caption of the language, or
// measures alone, which read alike in every language.
struct BuiltInName
{
    const char *key;
    ProgramCaption caption;
    // What a centred sheet holds, or the whole name when there is no caption.
    const char *measures;
};

// `ProgramCaption::Count` marks a name that has no caption, so its measures are the whole name.
const BuiltInName kBuiltInNames[] = {
    {"design", ProgramCaption::DesignLayoutName, nullptr},
    {"a4-centred", ProgramCaption::CentredLayoutName, "A4"},
    {"letter-centred", ProgramCaption::CentredLayoutName, "Letter"},
    {"a4-2x5-85x55-centred", ProgramCaption::CentredLayoutName, "A4 2x5 85x55 mm"},
    {"a4-2x5-85x54-centred", ProgramCaption::CentredLayoutName, "A4 2x5 85x54 mm"},
    {"letter-2x5-3.5x2-in", ProgramCaption::Count, "Letter 2x5 3.5x2 in"},
    {"card-per-page", ProgramCaption::CardPerPageLayoutName, nullptr},
};

// A caption's %1 is filled with the measures. An unknown key comes back as itself.
QString builtInName(const QString &key, const QString &language)
{
    for (const BuiltInName &name : kBuiltInNames) {
        if (key != QLatin1String(name.key))
            continue;
        if (name.caption == ProgramCaption::Count)
            return QLatin1String(name.measures);
        const QString caption = programCaption(name.caption, language);
        return name.measures ? caption.arg(QLatin1String(name.measures)) : caption;
    }
    return key;
}

// A built-in card sheet: `firstMm` and `pitchMm` for a fixed one, `gapMm`
// for a centred one.
SheetLayoutDefinition cardSheet(const QString &key, LayoutKind kind, QPageSize::PageSizeId paper,
                                QSize grid, const QSizeF &cardMm, const QPointF &firstMm = {},
                                const QSizeF &pitchMm = {}, double gapMm = 0.0)
{
    SheetLayoutDefinition definition;
    definition.key = key;
    // The stored name is the French one. `findLayout` and `layoutName` reach the other languages.
    definition.name = builtInName(key, QStringLiteral("fr"));
    definition.kind = kind;
    definition.paper = paper;
    definition.columns = grid.width();
    definition.rows = grid.height();
    definition.cardMm = cardMm;
    definition.firstMm = firstMm;
    definition.pitchMm = pitchMm;
    definition.gapMm = gapMm;
    definition.builtIn = true;
    return definition;
}

QString normalisedName(const QString &name)
{
    // For example, "A4  2×5 85X55 mm" becomes "a4 2x5 85x55 mm".
    QString n = name.simplified().toLower();
    n.replace(QChar(0x00D7), QLatin1Char('x'));
    return n;
}

bool isLandscape(const QSizeF &size)
{
    // A square counts as not landscape.
    return size.width() > size.height();
}

// How many cards of `card` fit in `room`, `gap` apart.
int fitting(double room, double card, double gap)
{
    // The negated test also turns a NaN card into zero places. With room 200, card 85 and gap 0,
    // floor(200/85) gives 2. The epsilon keeps an exact fit such as room 170 from rounding down to
    // 1.
    if (!(card >= kSmallestCardMm))
        return 0;
    return qMax(0, int(std::floor((room + gap + 1e-9) / (card + gap))));
}

double mm(int dots, int dpi)
{
    // A dpi of zero is taken as one, which avoids a division by zero.
    return dots * kInch / qMax(1, dpi);
}

// A millimetre value as the listing prints it: at most two decimals, no
// trailing zeros.
QString number(double value)
{
    // For example, 85.50 gives "85.5" and 54.00 gives "54". The value -0.001 gives "-0.00", which
    // is trimmed to "-0" and then shown as "0".
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0'))))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

// The design layout has no paper or grid of its own. `resolveLayout` takes them from the printer
// and the design.
SheetLayoutDefinition designLayout()
{
    SheetLayoutDefinition definition;
    definition.key = QStringLiteral("design");
    definition.name = builtInName(definition.key, QStringLiteral("fr"));
    definition.kind = LayoutKind::Design;
    definition.builtIn = true;
    return definition;
}

// The one-card grid is set here. Its paper is worked out from the card in `resolveLayout`.
SheetLayoutDefinition cardPerPageLayout()
{
    SheetLayoutDefinition definition;
    definition.key = QStringLiteral("card-per-page");
    definition.name = builtInName(definition.key, QStringLiteral("fr"));
    definition.kind = LayoutKind::CardPerPage;
    definition.columns = 1;
    definition.rows = 1;
    definition.builtIn = true;
    return definition;
}

// The design layout comes first and one card a page last. Centred entries with an empty grid and
// card take the card's own size and as many as fit.
QList<SheetLayoutDefinition> builtInLayouts()
{
    const double inch = kInch;
    const auto centred = LayoutKind::Centred;
    QList<SheetLayoutDefinition> layouts{
        designLayout(),
        cardSheet(QStringLiteral("a4-centred"), centred, QPageSize::A4, QSize(), QSizeF()),
        cardSheet(QStringLiteral("letter-centred"), centred, QPageSize::Letter, QSize(), QSizeF()),
        cardSheet(QStringLiteral("a4-2x5-85x55-centred"), centred, QPageSize::A4, QSize(2, 5),
                  QSizeF(85, 55)),
        cardSheet(QStringLiteral("a4-2x5-85x54-centred"), centred, QPageSize::A4, QSize(2, 5),
                  QSizeF(85, 54)),
        cardSheet(QStringLiteral("letter-2x5-3.5x2-in"), LayoutKind::Fixed, QPageSize::Letter,
                  QSize(2, 5), QSizeF(3.5 * inch, 2 * inch), QPointF(0.75 * inch, 0.5 * inch),
                  QSizeF(3.5 * inch, 2 * inch)),
    };
    layouts.append(cardPerPageLayout());
    return layouts;
}

QString layoutName(const SheetLayoutDefinition &definition, const QString &language)
{
    // A built-in layout is named in the asked language. A user layout keeps the name it was saved
    // under.
    return definition.builtIn ? builtInName(definition.key, language) : definition.name;
}

std::optional<SheetLayoutDefinition> findLayout(const QList<SheetLayoutDefinition> &layouts,
                                                const QString &name)
{
    // Matching the held names first means a user layout is found by its own name before any key or
    // translated name is tried.
    const QString wanted = normalisedName(name);
    // By the name a layout holds (a built-in one's in French), then a
    // built-in one by its key or its name in the other languages.
    for (const SheetLayoutDefinition &definition : layouts)
        if (normalisedName(definition.name) == wanted)
            return definition;
    for (const SheetLayoutDefinition &definition : layouts) {
        if (!definition.builtIn)
            continue;
        if (normalisedName(definition.key) == wanted)
            return definition;
        for (const ProgramLanguage &language : programLanguages())
            if (normalisedName(layoutName(definition, QLatin1String(language.code))) == wanted)
                return definition;
    }
    return std::nullopt;
}

QSizeF paperSizeMm(const SheetLayoutDefinition &definition)
{
    // A landscape paper swaps the sides, so A4 becomes 297 × 210.
    const QSizeF size = QPageSize(definition.paper).size(QPageSize::Millimeter);
    return definition.landscapePaper ? size.transposed() : size;
}

SheetGeometry resolveLayout(const SheetLayoutDefinition &definition, const QSizeF &cardMm,
                            const PrinterMetrics &m, int cardGap, int cardScreenPpi, double bleedMm,
                            double markRoomMm)
{
    SheetGeometry g;
    // Both are taken from the definition first. The design and one-card-a-page cases replace them.
    g.paperName = QPageSize(definition.paper).key();
    g.paperMm = paperSizeMm(definition);
    switch (definition.kind) {
    case LayoutKind::Design: {
        // The paper is the printer's; the places are those the design's
        // layout gives in dots.
        g.paperMm = QSizeF(mm(m.physicalWidth, m.dpiX), mm(m.physicalHeight, m.dpiY));
        g.paperName = QPageSize(QPageSize::id(g.paperMm, QPageSize::Millimeter,
                                              QPageSize::FuzzyOrientationMatch))
                          .key();
        // The card is sized in pixels at the card's screen resolution, and `layoutSheet` places
        // those pixels on the printable area in printer dots.
        const QSize cardPixels(roundEven(cardMm.width() * cardScreenPpi / kInch),
                               roundEven(cardMm.height() * cardScreenPpi / kInch));
        const SheetLayout layout = layoutSheet(
            m, computePrintMargins(m), cardPixels, cardGap,
            isLandscape(cardMm) ? Orientation::Horizontal : Orientation::Vertical, false);
        g.cardMm = QSizeF(mm(layout.cardWidth, m.dpiX), mm(layout.cardHeight, m.dpiY));
        const PrintMargins margins = computePrintMargins(m);
        // The layout's dots are relative to the printable area, so the physical offset is added to
        // measure from the paper's corner.
        g.firstMm = QPointF(mm(margins.marginX + m.physicalOffsetX, m.dpiX),
                            mm(margins.marginY + m.physicalOffsetY, m.dpiY));
        // The distinct left and top edges give the grid. The pitch is the step between the first
        // two of each, or the card itself when there is only one.
        QList<int> lefts;
        QList<int> tops;
        for (const QRect &r : layout.cards) {
            if (!lefts.contains(r.left()))
                lefts.append(r.left());
            if (!tops.contains(r.top()))
                tops.append(r.top());
        }
        g.columns = int(lefts.size());
        g.rows = int(tops.size());
        g.pitchMm = QSizeF(lefts.size() > 1 ? mm(lefts[1] - lefts[0], m.dpiX) : g.cardMm.width(),
                           tops.size() > 1 ? mm(tops[1] - tops[0], m.dpiY) : g.cardMm.height());
        return g;
    }
    case LayoutKind::CardPerPage: {
        // For example, an 85 × 55 card with 3 mm of bleed and 5 mm for marks gives an 8 mm edge, a
        // 101 × 71 page named "101x71mm", and the card at 8,8.
        const double edge = qMax(0.0, bleedMm) + qMax(0.0, markRoomMm);
        g.cardMm = cardMm;
        g.paperMm = QSizeF(cardMm.width() + 2 * edge, cardMm.height() + 2 * edge);
        g.paperName =
            QStringLiteral("%1x%2mm").arg(number(g.paperMm.width()), number(g.paperMm.height()));
        g.columns = 1;
        g.rows = 1;
        g.firstMm = QPointF(edge, edge);
        g.pitchMm = cardMm;
        return g;
    }
    case LayoutKind::Centred: {
        // For example, an 85 × 55 card on A4 with no gap and no grid fits 2 columns in 200 mm and
        // 5 rows in 287 mm. The 170 × 275 block then starts at 20,11.
        g.cardMm = definition.cardMm.isEmpty() ? cardMm : definition.cardMm;
        const double gap = qMax(0.0, definition.gapMm);
        // As many as fit leave the printers' usual 5 mm edge free.
        const double edge = 5.0;
        // A grid given by the layout is kept even if it overflows the paper. `placeCards` leaves
        // out the cards that fall off.
        g.columns = definition.columns > 0
                        ? definition.columns
                        : fitting(g.paperMm.width() - 2 * edge, g.cardMm.width(), gap);
        g.rows = definition.rows > 0
                     ? definition.rows
                     : fitting(g.paperMm.height() - 2 * edge, g.cardMm.height(), gap);
        g.pitchMm = QSizeF(g.cardMm.width() + gap, g.cardMm.height() + gap);
        const double blockW = g.columns * g.cardMm.width() + qMax(0, g.columns - 1) * gap;
        const double blockH = g.rows * g.cardMm.height() + qMax(0, g.rows - 1) * gap;
        g.firstMm = QPointF((g.paperMm.width() - blockW) / 2, (g.paperMm.height() - blockH) / 2);
        break;
    }
    case LayoutKind::Fixed:
        g.cardMm = definition.cardMm.isEmpty() ? cardMm : definition.cardMm;
        // A fixed layout has at least one row and one column.
        g.columns = qMax(1, definition.columns);
        g.rows = qMax(1, definition.rows);
        g.firstMm = definition.firstMm;
        g.pitchMm = definition.pitchMm;
        break;
    }
    // A card of the other orientation than its place is turned into it.
    g.turned = !cardMm.isEmpty() && isLandscape(cardMm) != isLandscape(g.cardMm) &&
               cardMm.width() != cardMm.height() && g.cardMm.width() != g.cardMm.height();
    return g;
}

QString describeGeometry(const SheetGeometry &g)
{
    // The numbers are written the same way in every language. For example: "A4 2x5 card 85x55 mm
    // first 20,11 mm pitch 85,55 mm".
    return QStringLiteral("%1 %2x%3 card %4x%5 mm first %6,%7 mm pitch %8,%9 mm")
        .arg(g.paperName)
        .arg(g.columns)
        .arg(g.rows)
        .arg(number(g.cardMm.width()), number(g.cardMm.height()), number(g.firstMm.x()),
             number(g.firstMm.y()), number(g.pitchMm.width()), number(g.pitchMm.height()));
}

QString summariseGeometry(const SheetGeometry &g, const QString &language)
{
    // Numbers are rounded to two decimals and shown in the program language's locale. The paper is
    // named by its standard key when its size matches one, and otherwise by a caption carrying its
    // size.
    const ProgramLanguage &program = programLanguage(language);
    const QLocale locale(program.locale, program.territory);
    const auto mmText = [&locale](double value) {
        const QString text =
            locale.toString(std::round(value * 100) / 100, 'f', QLocale::FloatingPointShortest);
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    };
    const QPageSize::PageSizeId standard =
        QPageSize::id(g.paperMm, QPageSize::Millimeter, QPageSize::FuzzyOrientationMatch);
    const QString paper = standard == QPageSize::Custom
                              ? programCaption(ProgramCaption::PaperOfSize, language)
                                    .arg(mmText(g.paperMm.width()), mmText(g.paperMm.height()))
                              : QPageSize(standard).key();
    return programCaption(ProgramCaption::SheetSummary, language)
        .arg(paper, locale.toString(g.columns), locale.toString(g.rows), mmText(g.cardMm.width()),
             mmText(g.cardMm.height()), mmText(g.firstMm.x()), mmText(g.firstMm.y()),
             mmText(g.pitchMm.width()), mmText(g.pitchMm.height()));
}

QList<CardPlace> placeCards(const SheetGeometry &g, const PrinterMetrics &m)
{
    QList<CardPlace> places;
    // Millimetres become dots with `roundEven`. For example, 20 mm at 300 dpi (236.22 dots)
    // becomes 236.
    auto dotsX = [&](double v) { return qint64(roundEven(v * m.dpiX / kInch)); };
    auto dotsY = [&](double v) { return qint64(roundEven(v * m.dpiY / kInch)); };
    const qint64 paperW = dotsX(g.paperMm.width());
    const qint64 paperH = dotsY(g.paperMm.height());
    // Places come row by row, each row left to right, and the skipped cards leave no hole in the
    // list. Each rectangle is shifted by the physical offset into the printable area's
    // coordinates.
    for (int row = 0; row < g.rows; ++row) {
        const double top = g.firstMm.y() + row * g.pitchMm.height();
        const qint64 y1 = dotsY(top);
        const qint64 y2 = dotsY(top + g.cardMm.height());
        for (int column = 0; column < g.columns; ++column) {
            const double left = g.firstMm.x() + column * g.pitchMm.width();
            const qint64 x1 = dotsX(left);
            const qint64 x2 = dotsX(left + g.cardMm.width());
            // Each edge rounded on its own: neighbours without a gap share it.
            if (x1 < 0 || y1 < 0 || x2 > paperW || y2 > paperH || x2 <= x1 || y2 <= y1)
                continue;
            places.append({QRect(int(x1 - m.physicalOffsetX), int(y1 - m.physicalOffsetY),
                                 int(x2 - x1), int(y2 - y1)),
                           g.turned});
        }
    }
    return places;
}

QList<QLine> cropMarks(const QList<QRect> &cards, const PrinterMetrics &m, double clearanceMm,
                       double lengthMm)
{
    QList<QLine> marks;
    // For example, at 300 dpi a 3 mm clearance is 35 dots and a 5 mm length is 59 dots.
    const int clearX = roundEven(clearanceMm * m.dpiX / kInch);
    const int clearY = roundEven(clearanceMm * m.dpiY / kInch);
    const int lengthX = roundEven(lengthMm * m.dpiX / kInch);
    const int lengthY = roundEven(lengthMm * m.dpiY / kInch);
    // A mark shorter than a millimetre says nothing: it is left out.
    const int shortestX = roundEven(m.dpiX / kInch);
    const int shortestY = roundEven(m.dpiY / kInch);
    // Kept a dot or two off the cards, for the line's own width.
    const int keepOff = qMax(1, roundEven(0.2 * m.dpiX / kInch));

    // From `corner` along `direction` (one of the four unit steps), from
    // `from` to `to` dots away, cut short before any card it would reach.
    auto mark = [&](QPoint corner, QPoint direction, int from, int to, int shortest) {
        // A card counts only if the mark's line crosses its widened rectangle. `a` and `b` are the
        // distances along the mark to its two sides. A card wholly behind `from`, such as the
        // mark's own card, is passed over. Otherwise the mark stops one dot short of its near
        // side.
        for (const QRect &card : cards) {
            const QRect blocked = card.adjusted(-keepOff, -keepOff, keepOff, keepOff);
            // The card's extent along the mark, measured from the corner.
            int nearest = 0;
            if (direction.y() == 0) {
                if (corner.y() < blocked.top() || corner.y() > blocked.bottom())
                    continue;
                const int a = (blocked.left() - corner.x()) * direction.x();
                const int b = (blocked.right() - corner.x()) * direction.x();
                if (qMax(a, b) < from)
                    continue;
                nearest = qMin(a, b);
            } else {
                if (corner.x() < blocked.left() || corner.x() > blocked.right())
                    continue;
                const int a = (blocked.top() - corner.y()) * direction.y();
                const int b = (blocked.bottom() - corner.y()) * direction.y();
                if (qMax(a, b) < from)
                    continue;
                nearest = qMin(a, b);
            }
            to = qMin(to, nearest - 1);
        }
        // `from` and `to` both count, so the length is to − from + 1 dots.
        if (to - from + 1 < shortest)
            return;
        marks.append(QLine(corner + direction * from, corner + direction * to));
    };

    // Each card gives up to eight marks: two at each corner, pointing away from the card along
    // each axis.
    for (const QRect &card : cards) {
        // The corners as the card's edges lie: its right and bottom edges are
        // where the next dot begins.
        const int left = card.left();
        const int top = card.top();
        const int right = card.left() + card.width();
        const int bottom = card.top() + card.height();
        for (const QPoint &corner :
             {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
            const QPoint outX(corner.x() == left ? -1 : 1, 0);
            const QPoint outY(0, corner.y() == top ? -1 : 1);
            mark(corner, outX, clearX, clearX + lengthX, shortestX);
            mark(corner, outY, clearY, clearY + lengthY, shortestY);
        }
    }
    return marks;
}

// ---- The user's layouts in the settings

namespace {

const QString kLayoutsArray = QStringLiteral("SheetLayouts");

QString kindName(LayoutKind kind)
{
    // Only centred and fixed layouts are written, so any other kind is never named here.
    return kind == LayoutKind::Centred ? QStringLiteral("centred") : QStringLiteral("fixed");
}

} // namespace

bool layoutHoldsACard(const SheetLayoutDefinition &definition, const QSizeF &cardMm)
{
    // The design and one-card-a-page layouts take their paper from the printer or the card, so
    // they always hold one.
    if (definition.kind != LayoutKind::Centred && definition.kind != LayoutKind::Fixed)
        return true;
    // For centred and fixed layouts, `resolveLayout` does not use the printer metrics, so the
    // default ones serve.
    const SheetGeometry g = resolveLayout(definition, cardMm, PrinterMetrics(), 8, 96);
    if (!(g.cardMm.width() >= kSmallestCardMm && g.cardMm.height() >= kSmallestCardMm))
        return false;
    // Measured at a tenth of a millimetre, as the layout dialog draws it.
    PrinterMetrics tenth;
    // At 254 dpi a dot is 0.1 mm, so a card must lie on the paper to within a tenth of a
    // millimetre.
    tenth.dpiX = tenth.dpiY = 254;
    return !placeCards(g, tenth).isEmpty();
}

namespace {

// A user layout at the store's current place, every number held to what
// the layout dialog takes.
SheetLayoutDefinition readDefinition(const QSettings &store)
{
    SheetLayoutDefinition definition;
    definition.name = store.value(QStringLiteral("name")).toString().left(kSettingReadLength);
    // Any kind other than "centred" reads as fixed, and any paper other than "Letter" reads as A4.
    definition.kind = store.value(QStringLiteral("kind")).toString() == QLatin1String("centred")
                          ? LayoutKind::Centred
                          : LayoutKind::Fixed;
    definition.paper = store.value(QStringLiteral("paper")).toString() == QLatin1String("Letter")
                           ? QPageSize::Letter
                           : QPageSize::A4;
    definition.landscapePaper = store.value(QStringLiteral("landscape")).toBool();
    // A value that is not a number reads as 0 and is then clamped. Only a non-finite value takes
    // the low bound. A card width of 0 means the layout takes the card's own size.
    auto real = [&](const char *key, double low, double high) {
        const double v = store.value(QLatin1String(key)).toDouble();
        return std::isfinite(v) ? std::clamp(v, low, high) : low;
    };
    // The clamped count is truncated, so 2.7 columns read as 2.
    definition.columns = int(real("columns", 0, 20));
    definition.rows = int(real("rows", 0, 20));
    definition.cardMm = QSizeF(real("cardWidth", 0, 500), real("cardHeight", 0, 500));
    definition.firstMm = QPointF(real("left", -500, 500), real("top", -500, 500));
    definition.pitchMm = QSizeF(real("pitchX", 0, 500), real("pitchY", 0, 500));
    definition.gapMm = real("gap", 0, 100);
    return definition;
}

void writeDefinition(QSettings &store, const SheetLayoutDefinition &definition)
{
    // `builtIn` is not written, so a layout read back is always a user layout.
    store.setValue(QStringLiteral("name"), definition.name);
    store.setValue(QStringLiteral("kind"), kindName(definition.kind));
    store.setValue(QStringLiteral("paper"), QPageSize(definition.paper).key());
    store.setValue(QStringLiteral("landscape"), definition.landscapePaper);
    store.setValue(QStringLiteral("columns"), definition.columns);
    store.setValue(QStringLiteral("rows"), definition.rows);
    store.setValue(QStringLiteral("cardWidth"), definition.cardMm.width());
    store.setValue(QStringLiteral("cardHeight"), definition.cardMm.height());
    store.setValue(QStringLiteral("left"), definition.firstMm.x());
    store.setValue(QStringLiteral("top"), definition.firstMm.y());
    store.setValue(QStringLiteral("pitchX"), definition.pitchMm.width());
    store.setValue(QStringLiteral("pitchY"), definition.pitchMm.height());
    store.setValue(QStringLiteral("gap"), definition.gapMm);
}

// Every layout the store holds, those that hold no card among them. The
// array's declared size is only a claim: the read stops at the first entry
// that is not there, and after kMaxStoredLayouts.
QList<SheetLayoutDefinition> readLayouts()
{
    QList<SheetLayoutDefinition> layouts;
    const std::unique_ptr<QSettings> store = openSettingsStore();
    if (store->status() != QSettings::NoError)
        return layouts;
    // A negative or oversized count is bounded before the loop.
    const int count = qBound(0, store->beginReadArray(kLayoutsArray), kMaxStoredLayouts);
    for (int i = 0; i < count; ++i) {
        store->setArrayIndex(i);
        if (store->childKeys().isEmpty())
            break;
        SheetLayoutDefinition definition = readDefinition(*store);
        // A nameless entry is skipped but the read goes on.
        if (definition.name.trimmed().isEmpty())
            continue;
        layouts.append(definition);
    }
    store->endArray();
    return layouts;
}

// A layout that takes the card's own size is tried with the smallest card:
// if that one lies off the paper, every card does.
bool storedLayoutHoldsACard(const SheetLayoutDefinition &definition)
{
    return layoutHoldsACard(definition, definition.cardMm.isEmpty()
                                            ? QSizeF(kSmallestCardMm, kSmallestCardMm)
                                            : definition.cardMm);
}

} // namespace

QList<SheetLayoutDefinition> storedLayouts(QStringList *refused)
{
    QList<SheetLayoutDefinition> layouts = readLayouts();
    // The names of the layouts left out are added to `refused` when it is given.
    layouts.removeIf([refused](const SheetLayoutDefinition &definition) {
        if (storedLayoutHoldsACard(definition))
            return false;
        if (refused)
            refused->append(definition.name);
        return true;
    });
    return layouts;
}

namespace {

bool writeLayouts(const QList<SheetLayoutDefinition> &layouts)
{
    const std::unique_ptr<QSettings> store = openSettingsStore();
    if (store->status() != QSettings::NoError || !store->isWritable())
        return false;
    // The whole array is removed first, so a shorter list leaves no stale entries beyond its end.
    store->remove(kLayoutsArray);
    store->beginWriteArray(kLayoutsArray, int(layouts.size()));
    for (int i = 0; i < layouts.size(); ++i) {
        store->setArrayIndex(i);
        writeDefinition(*store, layouts[i]);
    }
    store->endArray();
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace

bool storeLayout(const SheetLayoutDefinition &given)
{
    SheetLayoutDefinition definition = given;
    definition.name = definition.name.simplified();
    definition.builtIn = false;
    // A name that matches a built-in layout's name, key or translation is refused, so that a name
    // always finds one layout.
    if (definition.name.isEmpty() || findLayout(builtInLayouts(), definition.name) ||
        (definition.kind != LayoutKind::Centred && definition.kind != LayoutKind::Fixed) ||
        !storedLayoutHoldsACard(definition))
        return false;
    // The layouts left out when read are kept as they are: the user may
    // still mend them in the store.
    QList<SheetLayoutDefinition> layouts = readLayouts();
    const QString wanted = normalisedName(definition.name);
    auto same = [&](const SheetLayoutDefinition &s) { return normalisedName(s.name) == wanted; };
    // A layout of the same name is replaced where it stands, keeping its place in the list. A new
    // one is added only below `kMaxStoredLayouts`.
    const auto at = std::find_if(layouts.begin(), layouts.end(), same);
    if (at != layouts.end())
        *at = definition;
    else if (layouts.size() < kMaxStoredLayouts)
        layouts.append(definition);
    else
        return false;
    return writeLayouts(layouts);
}

bool removeStoredLayout(const QString &name)
{
    QList<SheetLayoutDefinition> layouts = readLayouts();
    const QString wanted = normalisedName(name);
    const qsizetype removed = layouts.removeIf(
        [&](const SheetLayoutDefinition &s) { return normalisedName(s.name) == wanted; });
    // Nothing is written when no layout had that name, and the result is false.
    return removed > 0 && writeLayouts(layouts);
}

QList<SheetLayoutDefinition> allLayouts(QStringList *refused)
{
    // Built-in layouts come first, so `findLayout` returns a built-in layout before a user layout
    // of the same name.
    return builtInLayouts() + storedLayouts(refused);
}

namespace {

const QString kChoicesGroup = QStringLiteral("SheetChoices");

} // namespace

SheetChoices storedSheetChoices()
{
    SheetChoices choices;
    const std::unique_ptr<QSettings> store = openSettingsStore();
    if (store->status() != QSettings::NoError)
        return choices;
    store->beginGroup(kChoicesGroup);
    // The stored value is a built-in layout's key or a user layout's name.
    const QString layout =
        store->value(QStringLiteral("layout")).toString().left(kSettingReadLength);
    // A layout entered and not saved under a name is kept whole.
    store->beginGroup(QStringLiteral("entered"));
    const SheetLayoutDefinition entered = readDefinition(*store);
    // The entered layout counts only if its group holds keys. Otherwise every field would be just
    // the read defaults.
    const bool enteredKept = !store->childKeys().isEmpty();
    store->endGroup();
    bool ok = false;
    // A start that does not parse leaves the default, and one that does is held between 1 and
    // `kMaxStartAt`.
    const qlonglong start = store->value(QStringLiteral("start")).toLongLong(&ok);
    if (ok)
        choices.startAt = int(std::clamp<qlonglong>(start, 1, kMaxStartAt));
    const double bleed = store->value(QStringLiteral("bleed")).toDouble(&ok);
    if (ok && std::isfinite(bleed))
        choices.bleedMm = std::clamp(bleed, 0.0, kMaxBleedMm);
    // Crop marks are off and the program mark on when nothing is stored.
    choices.cropMarks = store->value(QStringLiteral("cropMarks"), false).toBool();
    choices.programMark = store->value(QStringLiteral("programMark"), true).toBool();
    store->endGroup();
    // By its key, or by its name in whatever language it was stored in; a
    // layout saved under that name since is taken as it is now.
    const std::optional<SheetLayoutDefinition> found =
        layout.isEmpty() ? std::nullopt : findLayout(allLayouts(), layout);
    // With neither a found layout nor a usable entered one, the choices keep their default layout.
    if (found)
        choices.layout = *found;
    else if (enteredKept && !entered.name.trimmed().isEmpty() && storedLayoutHoldsACard(entered))
        choices.layout = entered;
    return choices;
}

bool storeSheetChoices(const SheetChoices &choices)
{
    const std::unique_ptr<QSettings> store = openSettingsStore();
    if (store->status() != QSettings::NoError || !store->isWritable())
        return false;
    // The group is cleared first, so choosing a built-in layout drops an entered layout kept from
    // before.
    store->remove(kChoicesGroup);
    store->beginGroup(kChoicesGroup);
    const SheetLayoutDefinition &layout = choices.layout;
    store->setValue(QStringLiteral("layout"), layout.builtIn ? layout.key : layout.name);
    // A user layout is written whole, so it comes back even if it is later removed from the named
    // list.
    if (!layout.builtIn &&
        (layout.kind == LayoutKind::Centred || layout.kind == LayoutKind::Fixed)) {
        store->beginGroup(QStringLiteral("entered"));
        writeDefinition(*store, layout);
        store->endGroup();
    }
    store->setValue(QStringLiteral("start"), choices.startAt);
    store->setValue(QStringLiteral("cropMarks"), choices.cropMarks);
    store->setValue(QStringLiteral("programMark"), choices.programMark);
    store->setValue(QStringLiteral("bleed"), choices.bleedMm);
    store->endGroup();
    store->sync();
    return store->status() == QSettings::NoError;
}
