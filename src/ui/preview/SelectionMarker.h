#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

// The ring round the frame or icon that the arrow keys and a drag act on. It
// is a widget of the card window's own, above the frames' editors: it shows
// on the screen and never in a drawing of the card (copy, PNG, print).
class SelectionMarker : public QWidget
{
    Q_OBJECT

public:
    explicit SelectionMarker(QWidget *window);

    // `box` in the window's pixels; an empty box hides the marker.
    void mark(const QRect &box);
    QRect markedBox() const { return isVisible() ? marked : QRect(); }

    // How far the ring reaches outside the box.
    static constexpr int kRing = 2;
    static constexpr QColor kColour{0x00, 0x5F, 0xD0};

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect marked;
};
