/*
 * Lays out and paints pages of mini-CVs for printing and PDF export, and checks whether a sheet
 * fits. planMiniCvPage turns printer metrics, orientation, a per-page choice and a place size into
 * a MiniCvPagePlan of scale, room size and room positions. miniCvSheetOrigin centres a sheet in
 * its room; drawMiniCvPage walks the rooms, scales the painter from sheet pixels to dots, draws
 * each control through drawControl and then the rotated signature. exportMiniCvPagePdf runs that
 * path on a PDF job, and checkMiniCvFit reuses the plan to report what would not fit.
 */
#include "core/print/MiniCvPrinting.h"

#include "core/base/Rounding.h"
#include "core/minicv/MiniCvFile.h"
#include "core/platform/PrinterService.h"
#include "core/print/PdfExport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

MiniCvPlaces miniCvPlaces(const QString &orientation, int perPage)
{
    // Only the exact, case-sensitive string "vertical" gives two places; anything else gives
    // three.
    const int full = orientation == QLatin1String("vertical") ? 2 : 3;
    // Examples for horizontal: 0 or a negative count gives {3, 3}; 1 gives {3, 1}, three places
    // with one printed; 2 gives {2, 2}; 5 is capped to {3, 3}. Counts above 1 are capped at 3
    // whatever the orientation.
    if (perPage <= 0)
        return {full, full};
    if (perPage == 1)
        return {full, 1};
    const int p = qMin(perPage, 3);
    return {p, p};
}

QPageLayout::Orientation miniCvPaperOrientation(const QString &orientation)
{
    return orientation == QLatin1String("vertical") ? QPageLayout::Portrait
                                                    : QPageLayout::Landscape;
}

MiniCvPagePlan planMiniCvPage(const PrinterMetrics &m, const QString &orientation, int perPage,
                              QSizeF place)
{
    MiniCvPagePlan plan;
    plan.places = miniCvPlaces(orientation, perPage);
    // A place with no positive width or height, such as miniCvPlaceSize of no sheets, falls back
    // to the design's 450 by 601.
    if (place.width() <= 0 || place.height() <= 0)
        place = QSizeF(kMiniCvDesignWidth, kMiniCvDesignHeight);
    // Divides by the CVs printed, not the places: one CV printed gets the whole width; the floor
    // of 1 keeps the divisions below defined.
    const int count = std::max(1, plan.places.printed);
    // The room holds the widest and tallest CV the per cents allow, so that
    // the scale at 100 % never depends on them: 95 % of the width is 95 %
    // of the CV at 100 %, its height untouched, and 105 % runs neither into
    // the next CV nor off the paper.
    const double roomFactor = kMaxPrintPercent / 100.0;
    const QSizeF room = place * roomFactor;
    // Half a gap stays free along the printable area's edges too, so that
    // no CV runs to the very edge a printer can reach.
    const double gap = kMiniCvGapMm / 25.4 * m.dpiX;
    // Each room's share is the width less one gap per CV, split evenly; e.g. 6800 dots for 3 CVs
    // at 94.5 dots a gap leaves about 2172 each. The height keeps one gap, half above and half
    // below. Both shares are floored at 1 dot.
    const double width = std::max(1.0, (m.printableWidth - count * gap) / count);
    const double height = std::max(1.0, m.printableHeight - kMiniCvGapMm / 25.4 * m.dpiY);
    // The smaller ratio wins, so the room keeps the place's proportions: a 2172-dot share over a
    // room 500 wide gives about 4.34, and if the height allows only 4.0, the scale is 4.0.
    const double scale = std::min(width / room.width(), height / room.height());
    plan.scaleX = scale;
    plan.scaleY = scale;
    plan.room = room * scale;
    plan.full = place * scale;
    // When the width binds, used is the printable width less one gap, so left is half a gap; when
    // the height binds, the spare width is split evenly on both sides.
    const double used = count * plan.room.width() + (count - 1) * gap;
    const double left = (m.printableWidth - used) / 2.0;
    // Rounded to whole dots and kept at 0 or more, even when rooms floored at 1 dot would overrun
    // the area.
    plan.top = std::max(0, roundEven((m.printableHeight - plan.room.height()) / 2.0));
    for (int k = 0; k < count; ++k)
        plan.lefts << std::max(0, roundEven(left + k * (plan.room.width() + gap)));
    return plan;
}

QSizeF miniCvPlaceSize(const QList<MiniCvSheet> &sheets)
{
    // At least the design's sheet, so that CVs of usual length print at one
    // scale; one grown taller is made smaller to fit rather than cut at the
    // paper's edge (the print test tells it does not fit as designed).
    QSizeF place;
    // Each dimension is maxed on its own, so the result can pair one sheet's width with another's
    // height: 460 by 601 and 450 by 700 give 460 by 700.
    for (const MiniCvSheet &sheet : sheets)
        place = place.expandedTo(QSizeF(std::max(kMiniCvDesignWidth, sheet.size.width()),
                                        std::max(kMiniCvDesignHeight, sheet.size.height())));
    return place;
}

QPointF miniCvSheetOrigin(const MiniCvPagePlan &plan, qsizetype k, const MiniCvSheet &sheet)
{
    // Centred on the CV at 100 %, wherever its per cents take its edges;
    // sheets shorter than the place keep their tops in line.
    const QSizeF cv(plan.full.width() * sheet.widthFactor, plan.full.height() * sheet.heightFactor);
    // A k beyond the plan's rooms uses the last room; with no lefts at all, x starts at 0.
    const qsizetype place =
        std::clamp<qsizetype>(k, 0, std::max<qsizetype>(0, plan.lefts.size() - 1));
    const double left = plan.lefts.isEmpty() ? 0.0 : plan.lefts[place];
    // Example: a room 2000 dots wide and a CV at 100 % of 1800 dots at widthFactor 1.05 is 1890
    // dots wide, so it starts 55 dots into the room; heights are centred the same way.
    return {left + (plan.room.width() - cv.width()) / 2.0,
            plan.top + (plan.room.height() - cv.height()) / 2.0};
}

namespace {

QColor inMode(const QColor &colour, PrintMode mode)
{
    // Black and white maps every pen colour to pure black rather than to a grey.
    return mode == PrintMode::BlackAndWhite ? QColor(Qt::black) : colour;
}

void drawCaption(QPainter &painter, const SheetControl &c, const QRect &box, PrintMode mode)
{
    painter.setFont(c.font);
    painter.setPen(inMode(c.foreground, mode));
    // The control's own alignment flags, plus word wrap only when it asks for it; no clip is set
    // here, drawEdit sets its own.
    int flags = int(c.alignment);
    if (c.wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(box, flags, c.text);
}

void drawMark(QPainter &painter, const SheetControl &c, PrintMode mode)
{
    // The mark is a square of at most 13 pixels, centred down the control: a 20-pixel-high control
    // gets a 13-pixel mark 3 pixels from its top.
    const int side = qMin(13, c.rect.height());
    const QRect mark(c.rect.left(), c.rect.top() + (c.rect.height() - side) / 2, side, side);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    if (c.kind == SheetControlKind::Radio) {
        // The rectangle is shrunk by one pixel so the 1-pixel outline covers just the mark's
        // pixels; a checked radio adds a disc inset 4 pixels.
        painter.drawEllipse(mark.adjusted(0, 0, -1, -1));
        if (c.checked) {
            painter.setBrush(Qt::black);
            painter.drawEllipse(mark.adjusted(4, 4, -5, -5));
        }
    } else {
        painter.drawRect(mark.adjusted(0, 0, -1, -1));
        if (c.checked) {
            painter.setPen(QPen(Qt::black, 1.5));
            painter.drawLine(mark.left() + 3, mark.center().y(), mark.left() + 5,
                             mark.bottom() - 3);
            painter.drawLine(mark.left() + 5, mark.bottom() - 3, mark.right() - 3, mark.top() + 3);
        }
    }
    painter.setBrush(Qt::NoBrush);
    // The caption starts 4 pixels after the mark.
    drawCaption(painter, c, c.rect.adjusted(side + 4, 0, 0, 0), mode);
}

void drawEdit(QPainter &painter, const SheetControl &c, PrintMode mode, bool frames)
{
    if (c.border && frames) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(c.rect.adjusted(0, 0, -1, -1));
    }
    // The 2-pixel inset follows the border flag, not the frames option, so the text sits in the
    // same place whether the frame is drawn or not.
    const QRect box = c.border ? c.rect.adjusted(2, 2, -3, -3) : c.rect;
    SheetControl line = c;
    line.wordWrap = false;
    // One line only: wrapping is turned off and the vertical alignment forced to centre, keeping
    // the control's horizontal alignment.
    line.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    painter.save();
    painter.setClipRect(c.rect);
    drawCaption(painter, line, box, mode);
    painter.restore();
}

void drawZone(QPainter &painter, const SheetControl &c, PrintMode mode, bool frames)
{
    if (frames && c.border) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(c.rect.adjusted(0, 0, -1, -1));
    }
    if (!c.document)
        return;
    // Laid out afresh at the zone's width: the screen's layout may have
    // wrapped against a scroll bar.
    std::unique_ptr<QTextDocument> document(c.document->clone());
    document->setDocumentMargin(0);
    // The text gets the zone less 5 pixels: the translate leaves 2 on the left and the clip 3 on
    // the right; checkMiniCvFit measures with the same width.
    document->setTextWidth(qMax(1, c.rect.width() - 5));
    if (mode == PrintMode::BlackAndWhite) {
        QTextCursor all(document.get());
        all.select(QTextCursor::Document);
        QTextCharFormat black;
        black.setForeground(Qt::black);
        all.mergeCharFormat(black);
    }
    painter.save();
    painter.setClipRect(c.rect.adjusted(1, 1, -1, -1));
    painter.translate(c.rect.left() + 2, c.rect.top() + 1);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text with no colour of its own is painted black through this palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(0, 0, c.rect.width() - 5, c.rect.height() - 2);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
}

// The sheet's own colours (the CV's background, the groups' fill) stay on
// the screen: the page prints the controls on white.
void drawControl(QPainter &painter, const SheetControl &c, PrintMode mode, bool frames)
{
    // Saved and restored per control, so the pen, brush, font and hints one control sets do not
    // carry into the next.
    painter.save();
    switch (c.kind) {
    case SheetControlKind::Panel:
        if (c.border && frames) {
            painter.setPen(
                QPen(mode == PrintMode::Colour ? QColor(Qt::gray) : QColor(Qt::black), 0));
            painter.drawRect(c.rect.adjusted(0, 0, -1, -1));
        }
        break;
    case SheetControlKind::Label:
        drawCaption(painter, c, c.rect, mode);
        break;
    case SheetControlKind::Edit:
        drawEdit(painter, c, mode, frames);
        break;
    case SheetControlKind::Radio:
    case SheetControlKind::Check:
        drawMark(painter, c, mode);
        break;
    case SheetControlKind::Zone:
        drawZone(painter, c, mode, frames);
        break;
    case SheetControlKind::Image:
        if (!c.image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // A valid imageRect takes over from the control's rect; black and white turns the
            // picture to grey levels, not to black.
            painter.drawImage(QRectF(c.imageRect.isValid() ? c.imageRect : c.rect),
                              mode == PrintMode::Colour
                                  ? c.image
                                  : c.image.convertToFormat(QImage::Format_Grayscale8));
        }
        break;
    }
    painter.restore();
}

void drawSignature(QPainter &painter, const PrinterMetrics &m, int left, int cvBottom,
                   const MiniCvPagePlan &plan, const QString &text)
{
    QFont font(QStringLiteral("Times New Roman"));
    // Eight points in dots: at 600 dpi, 8 * 600 / 72 gives about 67.
    font.setPixelSize(qMax(1, roundEven(8.0 * m.dpiY / 72.0)));
    font.setWeight(QFont::Normal);
    // Drawn after drawMiniCvPage restored its scale, so these offsets are in dots: at 96 ppi and
    // scale 4, x is 4 * 65 * 96 / 485, about 51 dots right of the CV, and the lift 4 * 300 * 96 /
    // 600 = 192 dots.
    const int x = left + roundEven(plan.scaleX * 65 * m.screenPpi / 485.0);
    const int lift = roundEven(plan.scaleY * 300 * m.screenPpi / 600.0);
    // The base is kept inside the printable height, so a CV running off the paper still gets its
    // mark on the page.
    const int y = qMin(m.printableHeight, cvBottom) - lift;
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.translate(x, y);
    // Turned a quarter left, the text runs upward from its base point.
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

} // namespace

bool drawMiniCvSheet(QPainter &painter, const MiniCvSheet &sheet, PrintMode mode, bool frames,
                     const std::function<bool()> &stopRequested)
{
    for (const SheetControl &control : sheet.controls) {
        // Polled before each control: a stop leaves the sheet partly drawn and returns false; an
        // empty function never stops.
        if (stopRequested && stopRequested())
            return false;
        drawControl(painter, control, mode, frames);
    }
    return true;
}

void drawMiniCvPage(QPainter &painter, const PrinterMetrics &metrics, const MiniCvPagePlan &plan,
                    const QList<MiniCvSheet> &sheets, const MiniCvPageOptions &options)
{
    if (sheets.isEmpty())
        return;
    // Iterates the plan's rooms, not the sheets, so sheets beyond the rooms are not drawn.
    for (qsizetype k = 0; k < plan.lefts.size(); ++k) {
        // The user who quits mid-page wants the printer to stop, not to
        // finish the page first.
        if (options.stopRequested && options.stopRequested())
            return;
        // With fewer sheets than rooms the last one repeats: one sheet and three rooms print it
        // three times.
        const MiniCvSheet &sheet = sheets[qMin(k, sheets.size() - 1)];
        const QPointF origin = miniCvSheetOrigin(plan, k, sheet);
        painter.save();
        painter.translate(origin);
        // The per cents multiply the plan's scale on one axis each: a sheet at 105 % width is
        // drawn 1.05 times wider, its height unchanged.
        painter.scale(plan.scaleX * sheet.widthFactor, plan.scaleY * sheet.heightFactor);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const bool whole =
            drawMiniCvSheet(painter, sheet, options.mode, options.frames, options.stopRequested);
        painter.restore();
        // A page cut short inside a sheet gets no signature for that sheet and draws no further
        // sheets.
        if (!whole)
            return;
        // Over the sheet, which would cover it.
        if (options.signature)
            drawSignature(
                painter, metrics, roundEven(origin.x()),
                roundEven(origin.y() + sheet.size.height() * sheet.heightFactor * plan.scaleY),
                plan, programMarkText(options.now, options.language));
    }
}

PrinterMetrics forScreen(PrinterMetrics metrics, int screenPpi)
{
    // A non-positive ppi falls back to 96; e.g. 600 dpi at 96 ppi gives a scale of 6.25.
    metrics.screenPpi = screenPpi > 0 ? screenPpi : 96;
    metrics.scaleX = double(metrics.dpiX) / metrics.screenPpi;
    metrics.scaleY = double(metrics.dpiY) / metrics.screenPpi;
    return metrics;
}

PrintOutcome exportMiniCvPagePdf(const QString &path, const QList<MiniCvSheet> &sheets,
                                 const QString &orientation, int perPage, PdfOptions pdf,
                                 const MiniCvPageOptions &options, int screenPpi)
{
    // The CV orientation overrides whatever orientation the caller's pdf options held.
    pdf.orientation = miniCvPaperOrientation(orientation);
    PrintOutcome outcome;
    const std::unique_ptr<PrintJob> job = beginPdfJob(path, pdf, &outcome.error);
    // When the job cannot start, the outcome holds only what beginPdfJob put in its error.
    if (!job)
        return outcome;
    const PrinterMetrics metrics =
        printerMetricsFrom(job->pageLayout(), job->dotsPerInch(), screenPpi);
    drawMiniCvPage(job->painter(), metrics,
                   planMiniCvPage(metrics, orientation, perPage, miniCvPlaceSize(sheets)), sheets,
                   options);
    // Set before finish, so a failed finish reports one page with done still false.
    outcome.pages = 1;
    if (!job->finish()) {
        outcome.error = job->errorString();
        return outcome;
    }
    outcome.done = true;
    return outcome;
}

PrinterMetrics turnedTo(PrinterMetrics m, QPageLayout::Orientation orientation)
{
    const bool wide = m.printableWidth > m.printableHeight;
    // Wide metrics already match landscape and tall ones portrait; a square area counts as not
    // wide, so it is swapped only for landscape.
    if (wide == (orientation == QPageLayout::Landscape))
        return m;
    // Every paired across/down field is swapped together, so the metrics stay consistent for the
    // turned page.
    std::swap(m.dpiX, m.dpiY);
    std::swap(m.scaleX, m.scaleY);
    std::swap(m.horzSizeMm, m.vertSizeMm);
    std::swap(m.printableWidth, m.printableHeight);
    std::swap(m.physicalWidth, m.physicalHeight);
    std::swap(m.physicalOffsetX, m.physicalOffsetY);
    std::swap(m.offsetXmm, m.offsetYmm);
    return m;
}

QList<MiniCvFitProblem> checkMiniCvFit(const MiniCvSheet &sheet, const PrinterMetrics &m,
                                       const MiniCvPagePlan &plan)
{
    QList<MiniCvFitProblem> problems;
    // Every control is measured from room 0's top, the one vertical position the rooms share when
    // sheets have the same height factor.
    const double top = miniCvSheetOrigin(plan, 0, sheet).y();
    for (const SheetControl &c : sheet.controls) {
        if (c.kind == SheetControlKind::Panel &&
            top + (c.rect.bottom() + 1) * plan.scaleY * sheet.heightFactor > m.printableHeight)
            problems << MiniCvFitProblem{MiniCvFitProblem::BelowPage, c.name, c.hint, {}};
        if (c.kind != SheetControlKind::Zone || !c.document)
            continue;
        // The same width drawZone lays the text out at, so the checks match the print.
        const qreal room = c.rect.width() - 5;
        const QTextDocument &document = *c.document;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            QString text = block.text();
            // Each tab is measured as eight spaces.
            text.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
            const QFont font = block.charFormat().font().resolve(document.defaultFont());
            const QFont first = block.begin().atEnd()
                                    ? font
                                    : block.begin().fragment().charFormat().font().resolve(font);
            // Each paragraph is measured unwrapped, in its first fragment's font, with 2.5 %
            // added; a line mixing fonts is measured in that one font.
            if (QFontMetricsF(first).horizontalAdvance(text) * 1.025 > room)
                problems << MiniCvFitProblem{MiniCvFitProblem::LineTooWide, c.name, c.hint, text};
        }
        std::unique_ptr<QTextDocument> laidOut(document.clone());
        laidOut->setDocumentMargin(0);
        laidOut->setTextWidth(room);
        // Compared with the zone less 2 pixels, the height drawZone's clip leaves; a zone can
        // report both a line too wide and text too tall.
        if (laidOut->size().height() > c.rect.height() - 2)
            problems << MiniCvFitProblem{MiniCvFitProblem::TextTooTall, c.name, c.hint, {}};
    }
    return problems;
}

int widthThatFits(int left, int width, int frameWidth, int room)
{
    // Example: left 10, frame 200, room 5 gives 184; a width of 190 becomes 184, 150 stays, and a
    // left past the frame gives 0.
    const int fits = frameWidth - room - left - 1;
    return std::max(0, std::min(width, fits));
}
