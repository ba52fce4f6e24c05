#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QTextDocument;

// The mini-CV sheet as data: what the sheet shows, control by control, in
// screen pixels from the sheet's top-left corner. The editor takes it from
// its widgets, the batch tool from a file read and laid out; printing, the
// PDF and the HTML page draw from it and never from a widget.

enum class SheetControlKind { Panel, Label, Edit, Radio, Check, Zone, Image };

struct SheetControl
{
    SheetControlKind kind = SheetControlKind::Label;
    // The control's object name, so a caller can find one again.
    QString name;
    // What the control's tip says of it, for messages about it.
    QString hint;
    QRect rect;
    QString text;
    // Sized in pixels of the sheet, so that scaling the painter scales it.
    QFont font;
    QColor foreground = Qt::black;
    // Invalid: nothing painted behind the control.
    QColor background;
    bool border = false;
    bool checked = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    // A zone's text, laid out at the zone's width when drawn.
    std::shared_ptr<const QTextDocument> document;
    // The photo as read, sharp at any scale; `imageRect` is where it goes.
    QImage image;
    QRect imageRect;
};

struct MiniCvSheet
{
    QSize size;
    QColor background = Qt::white;
    // The print options' width and height per cents, as factors.
    double widthFactor = 1.0;
    double heightFactor = 1.0;
    // In painting order: a panel comes before what it holds.
    QList<SheetControl> controls;

    const SheetControl *find(const QString &name) const;
};

// A font given in points as the screen of `screenPpi` shows it, in pixels.
QFont fontInPixels(QFont font, int screenPpi);
