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

namespace {

// The bleed each card of the sheet gets, in dots: no further than half the
// gap to a neighbour, so that no background covers another card.
QMargins sheetBleed(const QList<CardPlace> &places, const PrinterMetrics &m, double bleedMm)
{
    if (bleedMm <= 0.0)
        return QMargins();
    int bx = roundEven(bleedMm * m.dpiX / 25.4);
    int by = roundEven(bleedMm * m.dpiY / 25.4);
    for (const CardPlace &a : places) {
        for (const CardPlace &b : places) {
            if (&a == &b)
                continue;
            const QRect ra = a.rect;
            const QRect rb = b.rect;
            const bool sameRow = ra.top() < rb.bottom() && rb.top() < ra.bottom();
            const bool sameColumn = ra.left() < rb.right() && rb.left() < ra.right();
            if (sameRow && rb.left() >= ra.left() + ra.width())
                bx = qMin(bx, (rb.left() - ra.left() - ra.width()) / 2);
            if (sameColumn && rb.top() >= ra.top() + ra.height())
                by = qMin(by, (rb.top() - ra.top() - ra.height()) / 2);
        }
    }
    return QMargins(bx, by, bx, by);
}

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
        options.bleed = QMargins(options.bleed.top(), options.bleed.left(), options.bleed.bottom(),
                                 options.bleed.right());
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
    // A half-used sheet: the places already taken stay blank. A start past
    // the last place prints no card: the caller says so.
    places.remove(0, qBound(qsizetype(0), qsizetype(options.choices.startAt) - 1, places.size()));
    if (options.single && places.size() > 1)
        places.resize(1);
    CardPrintOptions cardOptions;
    cardOptions.blackAndWhite = options.mode == PrintMode::BlackAndWhite;
    cardOptions.pastedImage = options.pastedImage;
    cardOptions.bleed = sheetBleed(places, metrics, options.choices.bleedMm);
    for (const CardPlace &place : places) {
        const CardDrawing drawn =
            paintPlacedCard(painter, card, pictures, place, metrics, cardOptions);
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
