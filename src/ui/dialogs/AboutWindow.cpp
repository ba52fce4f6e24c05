/*
 * Animates a credits window. A 50 ms timer calls animate, which paints into an off-screen canvas
 * image and asks for a repaint; paintEvent only copies that canvas to the screen. Each tick raises
 * the eight text lines one pixel by incrementing a counter. Before drawing, it covers the previous
 * tick's band with the background brush so the old lines vanish. The background is a tiled picture
 * from the resources, or a grey hatch when the picture does not load. showAbout opens a window
 * that deletes itself when closed, and tracks the open ones through guarded pointers.
 */
#include "ui/dialogs/AboutWindow.h"

#include "core/platform/ScreenMetrics.h"
#include "ui/platform/Widgets.h"
#include "ui/session/Session.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

constexpr int kClientWidth = 762;
constexpr int kClientHeight = 299;
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kYellow(0xFF, 0xFF, 0x00);
// The hatch of the band when there is no picture.
const QColor kBandHatch(0xDC, 0xCF, 0xFC);

QFont bandFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("lucida"), QStringLiteral("Lucida Sans"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

QStringList creditLines()
{
    return {
        QStringLiteral("VOKIRA 2.0 : édition de cartes de visite et de mini-CV"),
        QStringLiteral("Conception et programmation : Zelvorin"),
        QStringLiteral("Cartes de visite : deux cadres de texte, une icône et un motif de fond"),
        QStringLiteral("Impression de planches de cartes, en couleurs ou en noir et blanc"),
        QStringLiteral("Mini-CV : d'un à trois exemplaires par page, export en page HTML"),
        QStringLiteral("Fenêtres en français, en anglais et en allemand"),
        QStringLiteral("Fichiers de cartes .vk1 et de mini-CV .vk4"),
        QStringLiteral("Merci d'utiliser Vokira !"),
    };
}

} // namespace

// The resources live in a static library: nothing else would pull them in.
static void loadDialogResources()
{
    // The lambda runs once per process, on the first window's construction; later windows skip the
    // registration.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(dialogs);
        return true;
    }();
    Q_UNUSED(loaded);
}

AboutWindow::AboutWindow(const QString &pictureResource, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    loadDialogResources();
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("A propos de Vokira"));
    setFont(designedWindowFont());
    resize(kClientWidth, kClientHeight);

    okButton = new QPushButton(QStringLiteral("fermer"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(688, 240, 57, 25);
    connect(okButton, &QPushButton::clicked, this, [this] { closeWindow(); });

    // A failed load leaves a null pixmap, which is what hasPicture tests.
    if (!picture.load(pictureResource))
        picture = QPixmap();
    texts = creditLines();

    canvas = QImage(size(), QImage::Format_RGB32);
    canvas.fill(palette().color(QPalette::Window));

    animationTimer = new QTimer(this);
    animationTimer->setObjectName(QStringLiteral("animationTimer"));
    animationTimer->setInterval(50);
    connect(animationTimer, &QTimer::timeout, this, [this] { animate(); });
    animationTimer->start();

    const QSize screen = screenSize();
    move((screen.width() - kClientWidth) / 2, (screen.height() - kClientHeight) / 2);
}

QRect AboutWindow::lineRect(int i) const
{
    const int top = height() + 20 * i - counter + 35;
    return QRect(QPoint(2, top), QPoint(width() - 1, top + 24));
}

QBrush AboutWindow::backgroundBrush() const
{
    if (hasPicture())
        return QBrush(picture);
    return QBrush(kGrey, Qt::DiagCrossPattern);
}

void AboutWindow::animate()
{
    const int w = width();
    const int h = height();
    ++counter;
    QPainter painter(&canvas);
    if (counter >= h + 160 + 43.75) {
        counter = 0;
        painter.fillRect(QRect(0, 0, w, h), kGrey);
        update();
        return;
    }

    if (!band.isEmpty()) {
        if (!hasPicture())
            painter.fillRect(band, palette().color(QPalette::Window));
        painter.fillRect(band, backgroundBrush());
    }

    painter.setFont(bandFont());
    const int ascent = painter.fontMetrics().ascent();
    // Lines are drawn from last to first: the 24 px rects overlap by a few pixels, so each earlier
    // line's fill covers the top edge of the line below it.
    for (int i = kLineCount - 1; i >= 0; --i) {
        const QRect line = lineRect(i);
        if (hasPicture()) {
            painter.fillRect(line, kYellow);
            painter.setPen(Qt::black);
        } else {
            painter.fillRect(line, Qt::white);
            painter.fillRect(line, QBrush(kBandHatch, Qt::DiagCrossPattern));
            painter.setPen(kYellow);
        }
        painter.drawText(line.left() + 10, line.top() + 10 + ascent, texts.value(i));
    }
    band = QRect(QPoint(2, h - counter + 30), QPoint(w - 1, h - counter + 204));
    update();
}

void AboutWindow::closeWindow()
{
    close();
}

void AboutWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, canvas);
}

void AboutWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (canvas.size() == size())
        return;
    // Old content is kept at the origin; a larger window gets the window colour around it, and a
    // smaller one crops it.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(palette().color(QPalette::Window));
    QPainter(&grown).drawImage(0, 0, canvas);
    canvas = grown;
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    // Stopping the timer keeps animate from painting after the window is closed.
    animationTimer->stop();
    event->accept();
}

AboutWindow *showAbout(QList<QPointer<QWidget>> &open)
{
    auto *window = new AboutWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Closed windows have deleted themselves, which nulls their guarded pointers; dropping those
    // keeps the list to windows still open.
    open.removeAll(nullptr);
    open.append(window);
    window->show();
    return window;
}
