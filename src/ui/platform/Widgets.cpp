#include "ui/platform/Widgets.h"

#include "core/card/CardModel.h"
#include "core/catalogue/ProgramLanguages.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

VGroupBox::VGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{}

QPoint VGroupBox::clientOrigin() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, 200, 200);
    const QRect contents =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    return QPoint(2, contents.top() + 1);
}

QPoint clientOrigin(const QWidget *parent)
{
    if (const auto *box = qobject_cast<const VGroupBox *>(parent))
        return box->clientOrigin();
    return QPoint(0, 0);
}

void placeControl(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(
        QRect(QPoint(left, top) + clientOrigin(control->parentWidget()), QSize(width, height)));
}

QRect designGeometry(const QWidget *control)
{
    return control->geometry().translated(-clientOrigin(control->parentWidget()));
}

void moveControlTo(QWidget *control, int left, int top)
{
    control->move(QPoint(left, top) + clientOrigin(control->parentWidget()));
}

CommandPanel::CommandPanel(const QString &caption, int tag, QWidget *parent)
    : QFrame(parent)
    , text(caption)
    , panelTag(tag)
{
    // The caption is painted, not a child label: screen readers get it here.
    setAccessibleName(caption);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setColour(palette().color(QPalette::Button));
}

void CommandPanel::setCaption(const QString &caption)
{
    text = caption;
    setAccessibleName(caption);
    update();
}

void CommandPanel::setColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor CommandPanel::colour() const
{
    return palette().color(QPalette::Window);
}

void CommandPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, text);
}

void CommandPanel::mousePressEvent(QMouseEvent *event)
{
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CommandPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = pressed;
    pressed = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

void CommandPanel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

QList<QColor> colorDialogCustomColours()
{
    // "ColorA" to "ColorT", as the earlier version stored them (0x00BBGGRR).
    static constexpr Colour kCustom[] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
        0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
        0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
    };
    QList<QColor> out;
    for (Colour c : kCustom)
        out << toQColor(c);
    return out;
}

void setControlCaption(QObject *control, const QString &text)
{
    // A submenu shows its caption on the item that opens it.
    if (auto *menu = qobject_cast<QMenu *>(control))
        control = menu->menuAction();
    if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *panel = qobject_cast<CommandPanel *>(control))
        panel->setCaption(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        combo->setEditText(text);
        // A screen reader reads an editable combo box by its text, which the
        // user overwrites; its line edit keeps the caption.
        if (combo->lineEdit())
            combo->lineEdit()->setAccessibleName(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
}

QString languageActionName(const char *prefix, const ProgramLanguage &language)
{
    QString name = QString::fromLatin1(language.actionName) + QLatin1String("Action");
    if (*prefix)
        name = QLatin1String(prefix) + name.front().toUpper() + name.mid(1);
    return name;
}

QFrame *makeRaisedPanel(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    placeControl(panel, left, top, width, height);
    return panel;
}
