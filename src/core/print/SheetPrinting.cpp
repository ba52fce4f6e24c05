#include "core/print/SheetPrinting.h"

#include "core/base/Rounding.h"
#include "core/catalogue/ProgramLanguages.h"
#include "core/platform/PrinterService.h"
#include "core/print/SheetLayout.h"
#include "core/render/CardRenderer.h"
#include "core/render/FrameLines.h"
#include "core/state/ProgramState.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <cmath>

QString programMarkText(const QDateTime &now, const QString &language)
{
    // The program's language, not the system's, says how the date reads; the
    // time is the local one, without a zone, as a wall clock shows it.
    const ProgramLanguage &program = programLanguage(language);
    const QLocale locale(program.locale, program.territory);
    const QDateTime local = now.toLocalTime();
    return QStringLiteral("Vokira-Zelvorin : ") +
           locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           local.time().toString(QStringLiteral("HH:mm:ss"));
}

void drawProgramMark(QPainter &painter, const PrinterMetrics &m, const QString &text)
{
    QFont font(QStringLiteral("arial narrow"));
    font.setPointSizeF(8);
    font = fontForDevice(font, m.dpiY, painter.device());
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const QFontMetricsF metrics(font, painter.device());
    const int w = roundEven(metrics.horizontalAdvance(text) * 1.1);
    const int h = roundEven(metrics.height() * 1.1);
    painter.drawText(QRect(m.printableWidth - w, m.printableHeight - h, w, h),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.restore();
}

QSizeF cardSizeMm(const CardModel &card, int screenPpi)
{
    const double ppi = screenPpi > 0 ? screenPpi : 96;
    return QSizeF(card.width * 25.4 / ppi, card.height * 25.4 / ppi);
}

SheetGeometry sheetGeometry(const CardModel &card, const PrinterMetrics &metrics,
                            const SheetOptions &options)
{
    const double markRoom = options.choices.cropMarks ? kCropMarkRoomMm : 0.0;
    return resolveLayout(options.choices.layout, cardSizeMm(card, metrics.screenPpi), metrics,
                         card.gap == 0 ? 8 : card.gap, metrics.screenPpi, options.choices.bleedMm,
                         markRoom);
}

QList<CardPlace> sheetPlaces(const CardModel &card, const PrinterMetrics &metrics,
                             const SheetOptions &options)
{
    QList<CardPlace> places;
    if (options.choices.layout.kind == LayoutKind::Design) {
        // The design's own arithmetic, dot for dot, as it has always printed.
        const SheetLayout layout =
            layoutSheet(metrics, computePrintMargins(metrics), QSize(card.width, card.height),
                        card.gap == 0 ? 8 : card.gap, card.orientation, options.single);
        for (const QRect &rect : layout.cards)
            places.append({rect, false});
        return places;
    }
    places = placeCards(sheetGeometry(card, metrics, options), metrics);
    return places;
}

SheetBleed sheetBleed(const QList<CardPlace> &places, const PrinterMetrics &m, double bleedMm)
{
    SheetBleed bleed;
    bleed.cards.fill(QMargins(), places.size());
    if (!(bleedMm > 0.0))
        return bleed;
    const int bx = roundEven(bleedMm * m.dpiX / 25.4);
    const int by = roundEven(bleedMm * m.dpiY / 25.4);
    bleed.asked = QMargins(bx, by, bx, by);
    for (qsizetype i = 0; i < places.size(); ++i) {
        const QRect a = places[i].rect;
        // Each side faces the paper's edge unless a card lies beyond it.
        int left = bx;
        int right = bx;
        int top = by;
        int bottom = by;
        for (qsizetype j = 0; j < places.size(); ++j) {
            if (i == j)
                continue;
            const QRect b = places[j].rect;
            const bool sameRow = a.top() < b.bottom() && b.top() < a.bottom();
            const bool sameColumn = a.left() < b.right() && b.left() < a.right();
            if (sameRow && b.left() >= a.left() + a.width())
                right = qMin(right, (b.left() - a.left() - a.width()) / 2);
            if (sameRow && a.left() >= b.left() + b.width())
                left = qMin(left, (a.left() - b.left() - b.width()) / 2);
            if (sameColumn && b.top() >= a.top() + a.height())
                bottom = qMin(bottom, (b.top() - a.top() - a.height()) / 2);
            if (sameColumn && a.top() >= b.top() + b.height())
                top = qMin(top, (a.top() - b.top() - b.height()) / 2);
        }
        bleed.cards[i] = QMargins(left, top, right, bottom);
        // What a side facing another card was left with, measured against
        // what was asked on that side.
        const int shortX = qMin(left, right) < bx ? qMin(left, right) : -1;
        const int shortY = qMin(top, bottom) < by ? qMin(top, bottom) : -1;
        for (int given : {shortX, shortY})
            if (given >= 0 && (bleed.betweenCardsDots < 0 || given < bleed.betweenCardsDots))
                bleed.betweenCardsDots = given;
    }
    return bleed;
}

std::optional<Problem> bleedCutBetweenCards(const SheetBleed &bleed, const PrinterMetrics &m,
                                            double askedMm, const QString &language)
{
    if (!bleed.cutBetweenCards())
        return std::nullopt;
    const ProgramLanguage &program = programLanguage(language);
    const QLocale locale(program.locale, program.territory);
    const auto millimetres = [&locale](double mm) {
        return locale.toString(std::round(mm * 100) / 100, 'f', QLocale::FloatingPointShortest);
    };
    Problem problem{Msg::Uncatalogued,
                    {millimetres(askedMm), millimetres(bleed.betweenCardsDots * 25.4 / m.dpiX)},
                    Severity::Notice};
    problem.caption = ProgramCaption::BleedCutBetweenCards;
    return problem;
}

namespace {

// The card in its place: at its own size where the place is the card's own,
// else scaled into the place and, when turned, a quarter turn round.
CardDrawing paintPlacedCard(QPainter &painter, CardModel &card, CardPictures &pictures,
                            const CardPlace &place, const PrinterMetrics &m,
                            CardPrintOptions options)
{
    const int cw = roundEven(card.width * m.scaleX);
    const int ch = roundEven(card.height * m.scaleY);
    const QRect &r = place.rect;
    if (!place.turned && r.size() == QSize(cw, ch))
        return paintPrintedCard(painter, card, pictures, r, m, options);
    painter.save();
    painter.translate(r.topLeft());
    QSizeF upright = r.size();
    if (place.turned) {
        painter.translate(r.width(), 0);
        painter.rotate(90);
        upright.transpose();
        // Turned a quarter clockwise, the card's left edge lies along the
        // place's top, its top along the place's right, and so on round.
        const auto turned = [](const QMargins &onPage) {
            return QMargins(onPage.top(), onPage.right(), onPage.bottom(), onPage.left());
        };
        options.bleed = turned(options.bleed);
        options.sheetBleed = turned(options.sheetBleed);
    }
    painter.scale(upright.width() / qMax(1, cw), upright.height() / qMax(1, ch));
    const CardDrawing drawn =
        paintPrintedCard(painter, card, pictures, QRect(0, 0, cw, ch), m, options);
    painter.restore();
    return drawn;
}

void drawCropMarks(QPainter &painter, const QList<CardPlace> &places, const PrinterMetrics &m,
                   double bleedMm)
{
    QList<QRect> cards;
    for (const CardPlace &place : places)
        cards.append(place.rect);
    painter.save();
    QPen pen(Qt::black);
    // A hairline as print shops draw them: 0.1 mm.
    pen.setWidth(qMax(1, roundEven(0.1 * m.dpiX / 25.4)));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(cropMarks(cards, m, qMax(0.0, bleedMm) + kCropMarkClearanceMm));
    painter.restore();
}

} // namespace

SheetDrawing printCardSheet(QPainter &painter, CardModel &card, CardPictures &pictures,
                            const PrinterMetrics &metrics, const SheetOptions &options)
{
    SheetDrawing sheet;
    if (card.gap == 0)
        card.gap = 8;
    if (!card.patternFile.isEmpty() && !pictures.pattern.load(card.readablePatternFile()))
        sheet.patternUnreadable = true;
    const PrintMargins margins = computePrintMargins(metrics);
    sheet.margins = margins;
    painter.save();
    applyCalibration(painter, metrics, options.calibration);
    // The pictures go into a document as their own pixels: a lossy copy
    // would blur a picture that was sharp.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // A page that is one card has no room for the mark: it would print on
    // the card.
    if (options.choices.programMark && options.choices.layout.kind != LayoutKind::CardPerPage)
        drawProgramMark(painter, metrics, programMarkText(options.now, options.language));

    QList<CardPlace> places = sheetPlaces(card, metrics, options);
    sheet.places = int(places.size());
    // Measured on the whole sheet: the places already taken may hold cards.
    const SheetBleed bleed = sheetBleed(places, metrics, options.choices.bleedMm);
    sheet.bleed = bleed;
    // A half-used sheet: the places already taken stay blank. A start past
    // the last place prints no card: the caller says so.
    const qsizetype first =
        qBound(qsizetype(0), qsizetype(options.choices.startAt) - 1, places.size());
    places.remove(0, first);
    if (options.single && places.size() > 1)
        places.resize(1);
    CardPrintOptions cardOptions;
    cardOptions.blackAndWhite = options.mode == PrintMode::BlackAndWhite;
    cardOptions.pastedImage = options.pastedImage;
    cardOptions.sheetBleed = bleed.asked;
    for (qsizetype i = 0; i < places.size(); ++i) {
        cardOptions.bleed = bleed.cards.value(first + i);
        const CardDrawing drawn =
            paintPlacedCard(painter, card, pictures, places[i], metrics, cardOptions);
        sheet.iconUnreadable = sheet.iconUnreadable || drawn.iconUnreadable;
        ++sheet.cards;
    }
    if (options.choices.cropMarks)
        drawCropMarks(painter, places, metrics, options.choices.bleedMm);
    painter.restore();
    return sheet;
}

QPageLayout::Orientation paperOrientation(const CardModel &card)
{
    return card.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout::Orientation sheetOrientation(const CardModel &card,
                                          const SheetLayoutDefinition &layout)
{
    if (layout.kind == LayoutKind::Centred || layout.kind == LayoutKind::Fixed)
        return layout.landscapePaper ? QPageLayout::Landscape : QPageLayout::Portrait;
    return paperOrientation(card);
}

PrintOutcome printSheets(PrintJob &job, CardModel &card, CardPictures &pictures,
                         const SheetOptions &options, int copies, int screenPpi)
{
    PrintOutcome outcome;
    bool patternWarned = false;
    for (int copy = 0; copy < qMax(1, copies); ++copy) {
        if (copy > 0 && !job.newPage()) {
            outcome.error = job.errorString();
            return outcome;
        }
        // The page may differ from one job to the next: it is measured anew.
        const PrinterMetrics metrics =
            printerMetricsFrom(job.pageLayout(), job.dotsPerInch(), screenPpi);
        outcome.metrics = metrics;
        outcome.margins = computePrintMargins(metrics);
        if (options.miniCvPage) {
            QPainter &painter = job.painter();
            painter.save();
            applyCalibration(painter, metrics, options.calibration);
            painter.setRenderHint(QPainter::LosslessImageRendering);
            options.miniCvPage(painter, metrics);
            painter.restore();
        } else {
            SheetOptions sheetOptions = options;
            // Only the first sheet was begun before.
            if (copy > 0)
                sheetOptions.choices.startAt = 1;
            const SheetDrawing sheet =
                printCardSheet(job.painter(), card, pictures, metrics, sheetOptions);
            // A sheet without a card is paper lost, or a PDF of blank pages:
            // the job is dropped unsent.
            if (sheet.cards == 0) {
                outcome.error =
                    sheet.places == 0
                        ? QStringLiteral("no card fits the sheet")
                        : QStringLiteral("the sheet holds %1 cards: starting at card %2 leaves "
                                         "none to print")
                              .arg(sheet.places)
                              .arg(sheetOptions.choices.startAt);
                return outcome;
            }
            if (sheet.patternUnreadable && !patternWarned) {
                patternWarned = true;
                outcome.problems.append({Msg::CannotOpenImage, {card.patternFile}, Severity::Note});
            }
            // Every sheet is laid out alike: told once.
            if (copy == 0)
                if (const std::optional<Problem> cut = bleedCutBetweenCards(
                        sheet.bleed, metrics, options.choices.bleedMm, options.language))
                    outcome.problems.append(*cut);
        }
        ++outcome.pages;
    }
    if (!job.finish()) {
        outcome.error = job.errorString();
        return outcome;
    }
    outcome.done = true;
    return outcome;
}
