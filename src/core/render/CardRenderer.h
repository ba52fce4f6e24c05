#pragma once

#include "core/card/CardModel.h"
#include "core/platform/PrinterMetrics.h"
#include "core/render/CardPainting.h"

#include <QImage>
#include <QMargins>
#include <QString>

class QPainter;
class QTextDocument;

// The pictures a card is drawn with, read once and kept from one drawing to
// the next: reading and scaling them again on every repaint or for every card
// of a sheet would make drawing slow.
class CardPictures
{
public:
    PatternCache pattern;

    // The icon as the card shows it: an icon file's picture nearest to the
    // icon box's usual size, at its natural size; a bitmap stretched into the
    // box. Null when the card names no icon or it cannot be read.
    const QImage &icon(const CardModel &card);
    bool iconIsIcoFile(const CardModel &card) const;
    // The icon for a box of `deviceSize` device pixels: a drawing (SVG) is
    // drawn at that size, any other picture is icon(card).
    const QImage &iconDrawnAt(const CardModel &card, const QSize &deviceSize);

    // The pattern stretched over the card with the transparent frames' texts,
    // or a null image when no frame is transparent. Without a pattern file
    // the pasted picture, when there is one, takes the pattern's place.
    // `deviceSize` is what the card covers on the device it is drawn on (the
    // card's own size when empty): a drawing and the texts are drawn at it.
    QImage transparentComposite(const CardModel &card, const QImage *pastedImage = nullptr,
                                const QSize &deviceSize = QSize());

    // The card's colour flood-filled with the pattern at `size`, as the
    // preview shows it: a printer cannot be read back for a flood. The same
    // picture for every card of a sheet, so that a document holds it once.
    const QImage &floodedBackground(const CardModel &card, const QSize &size);

    // `picture` with its edge pixels repeated `border` times on each side,
    // for a background that reaches into the bleed; kept for the next card,
    // so that a document holds it once.
    const QImage &withRepeatedEdges(const QImage &picture, const QMargins &border);

private:
    // An icon file's kind, read from its start once for each file: the
    // drawing asks for it at every card.
    const QString &kindOf(const QString &file) const;
    mutable QString kindFile;
    mutable QString fileKind;
    mutable bool fileKindKnown = false;
    QImage edged;
    qint64 edgedSource = 0;
    QMargins edgedBorder;
    QString iconFile;
    QImage iconPicture;
    QString drawnIconFile;
    QImage drawnIcon;
    QImage flooded;
    QString floodedFile;
    Colour floodedColour = 0;
};

// What a drawing met, for the caller to tell the user.
struct CardDrawing
{
    bool patternUnreadable = false;
    bool iconUnreadable = false;
    bool drawFailed = false;
};

// The icon file's kind, by what it holds: "ico" for an icon, "bmp" for a
// bitmap; the pictures of today's formats (PNG, JPEG, SVG...) fill their box
// as a bitmap does. By its name, in any case, when it cannot be read. Empty
// for a file that holds no picture.
QString iconKind(const QString &iconFile);

// The picture of an icon file nearest to the icon box's usual size.
QImage readIconPicture(const QString &file);

// Draws a whole text document into `rect` of the painter's device as if the
// device had `pixelsPerInch`, without any background. One paragraph is one
// line: the frames never wrap.
void renderDocumentInto(const QTextDocument &document, QPainter &painter, const QRect &rect,
                        int pixelsPerInch);

// The card's background in card pixels at `cardRect`: its colour, then the
// pattern as its mode says, or, once a frame is transparent, the pattern
// stretched with the transparent frames' texts on it. A picture pasted from
// the clipboard is stretched over the card while it has no pattern file.
CardDrawing paintCardBackground(QPainter &painter, const CardModel &card, CardPictures &pictures,
                                const QRect &cardRect, const QImage *pastedImage = nullptr);

// The whole card, as the preview shows it, with its top-left corner at
// `origin` and `scale` device pixels per card pixel: background, the opaque
// frames with their colour and text, the icon over what lies beneath it.
CardDrawing paintCard(QPainter &painter, const CardModel &card, CardPictures &pictures,
                      const QPointF &origin = QPointF(), double scale = 1.0,
                      const QImage *pastedImage = nullptr);

// How a card goes on paper.
struct CardPrintOptions
{
    bool blackAndWhite = false;
    // Stretched over the card when it has no pattern file.
    const QImage *pastedImage = nullptr;
    // How far, in dots, the background reaches beyond each edge.
    QMargins bleed;
    // The bleed asked for the sheet, before it was cut between the cards.
    QMargins sheetBleed;
};

// The card on a printed sheet in `cardRect` (dots), `metrics` giving the dots
// per card pixel: dotted outline, background, pattern, the frames with their
// lines in their own fonts, the icon. Black and white draws no fill and black
// text; the pattern and the icon keep their colours.
CardDrawing paintPrintedCard(QPainter &painter, const CardModel &card, CardPictures &pictures,
                             const QRect &cardRect, const PrinterMetrics &metrics,
                             const CardPrintOptions &options);

// The card alone, one pixel per card pixel.
QImage renderCard(const CardModel &card, CardPictures &pictures, CardDrawing *drawing = nullptr,
                  const QImage *pastedImage = nullptr);

// The program's own small icon, shown in the icon box until the card names one.
QImage builtInIconImage();
