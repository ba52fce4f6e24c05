#include "core/print/SheetPrinting.h"

#include "core/base/Rounding.h"
#include "core/platform/Dialogs.h"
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
    const QLocale locale =
        language == QLatin1String("de")   ? QLocale(QLocale::German, QLocale::Germany)
        : language == QLatin1String("en") ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                          : QLocale(QLocale::French, QLocale::France);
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
    drawProgramMark(painter, metrics, programMarkText(options.now, options.language));

    const SheetLayout layout = layoutSheet(metrics, margins, QSize(card.width, card.height),
                                           card.gap, card.orientation, options.single);
    CardPrintOptions cardOptions;
    cardOptions.blackAndWhite = options.mode == PrintMode::BlackAndWhite;
    cardOptions.pastedImage = options.pastedImage;
    for (const QRect &place : layout.cards) {
        const CardDrawing drawn =
            paintPrintedCard(painter, card, pictures, place, metrics, cardOptions);
        sheet.iconUnreadable = sheet.iconUnreadable || drawn.iconUnreadable;
        ++sheet.cards;
    }
    return sheet;
}

QPageLayout::Orientation paperOrientation(const CardModel &card)
{
    return card.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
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
            options.miniCvPage(job.painter(), metrics);
        } else {
            const SheetDrawing sheet =
                printCardSheet(job.painter(), card, pictures, metrics, options);
            if (sheet.patternUnreadable && !patternWarned) {
                patternWarned = true;
                dialogs().showMessage(message(Msg::CannotOpenImage) + card.patternFile);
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
