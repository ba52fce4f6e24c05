#include "ui/preview/SelectionMarker.h"

#include <QPainter>
#include <QRegion>

SelectionMarker::SelectionMarker(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("selectionMarker"));
    // The pointer reaches the card and its frames through the ring.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void SelectionMarker::mark(const QRect &box)
{
    marked = box;
    if (box.isEmpty()) {
        hide();
        return;
    }
    const QRect outer = box.adjusted(-kRing, -kRing, kRing, kRing);
    setGeometry(outer);
    // Only the ring is the marker's: inside it, the frame's text is drawn
    // and reached as without it.
    const QRect local(QPoint(0, 0), outer.size());
    setMask(QRegion(local).subtracted(QRegion(local.adjusted(kRing, kRing, -kRing, -kRing))));
    raise();
    show();
    update();
}

void SelectionMarker::paintEvent(QPaintEvent *)
{
    // Dashes over white show on a dark card and on a light one.
    QPainter painter(this);
    const double half = kRing / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(Qt::white, kRing, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(ring);
    painter.setPen(QPen(kColour, kRing, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawRect(ring);
}
