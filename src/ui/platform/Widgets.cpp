/*
 * Helpers for a fixed-coordinate layout. Controls are placed in design coordinates, shifted by the
 * client origin of a VGroupBox parent. CommandPanel is a painted button with its own mnemonic
 * scheme, based on plain letters, and its own accessibility interface, registered when the first
 * panel is made. Other helpers set captions on many widget kinds, build language action names and
 * make raised panels.
 */
#include "ui/platform/Widgets.h"

#include "core/card/CardModel.h"
#include "core/catalogue/ProgramLanguages.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

VGroupBox::VGroupBox(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{}

QPoint VGroupBox::clientOrigin() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The fixed 200x200 rectangle only serves to ask the style where the contents start; only the
    // top of the result is used.
    option.rect = QRect(0, 0, 200, 200);
    const QRect contents =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    // The horizontal offset is a fixed 2; the vertical one is a pixel below the style's contents
    // top.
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
    // The inverse of placeControl: the geometry back in design coordinates.
    return control->geometry().translated(-clientOrigin(control->parentWidget()));
}

void moveControlTo(QWidget *control, int left, int top)
{
    control->move(QPoint(left, top) + clientOrigin(control->parentWidget()));
}

namespace {

// Qt's own button interface knows only push buttons; a panel that opens a
// menu is announced as one, with the action that opens it.
class CommandPanelAccessible : public QAccessibleWidget
{
public:
    // The role is fixed when the interface is made, from whether the panel opens a menu.
    explicit CommandPanelAccessible(CommandPanel *panel)
        : QAccessibleWidget(panel,
                            panel->opensMenu() ? QAccessible::ButtonMenu : QAccessible::PushButton)
    {}

    QString text(QAccessible::Text t) const override
    {
        const auto *panel = static_cast<const CommandPanel *>(widget());
        if (t == QAccessible::Name && !panel->accessibleName().isEmpty())
            return panel->accessibleName();
        // Reported as Alt plus the upper-case letter, in the platform's native notation.
        if (t == QAccessible::Accelerator && !panel->mnemonic().isNull())
            return QKeySequence(Qt::ALT | panel->mnemonic().toUpper().unicode())
                .toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        const auto *panel = static_cast<const CommandPanel *>(widget());
        // The panel's own action comes first, ahead of the widget's inherited ones.
        QStringList names{panel->opensMenu() ? showMenuAction() : pressAction()};
        names << QAccessibleWidget::actionNames();
        return names;
    }

    void doAction(const QString &name) override
    {
        // Both actions click the panel, the same as a mouse press.
        if (name == pressAction() || name == showMenuAction())
            static_cast<CommandPanel *>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *commandPanelAccessible(const QString &, QObject *object)
{
    // Qt asks the factory about every object; null for anything that is not a panel lets Qt use
    // its other interfaces.
    if (auto *panel = qobject_cast<CommandPanel *>(object))
        return new CommandPanelAccessible(panel);
    return nullptr;
}

} // namespace

CommandPanel::CommandPanel(const QString &caption, int tag, QWidget *parent)
    : QAbstractButton(parent)
    , text(caption)
    , panelTag(tag)
{
    // A function-local static is initialised once per process, so the factory is installed when
    // the first panel is built.
    static const bool installed = [] {
        QAccessible::installFactory(commandPanelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // Tab reaches it; a click leaves the focus where the user was typing.
    setFocusPolicy(Qt::TabFocus);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // The palette's Button colour is copied into Window, which colour() reads and
    // autoFillBackground paints.
    setColour(palette().color(QPalette::Button));
    showCaption();
}

void CommandPanel::setCaption(const QString &caption)
{
    text = caption;
    showCaption();
}

void CommandPanel::setMnemonic(QChar letter)
{
    mnemonicLetter = letter;
    showCaption();
}

namespace {

// The letter a keyboard types for a caption's character: "E" for "é".
QChar baseLetter(QChar c)
{
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    // Decomposition splits an accented letter into its base and a combining mark. For example "é"
    // becomes "e" plus a mark, giving "E". A digit is not in A to Z, so it gives a null QChar.
    const QChar letter = decomposed.isEmpty() ? c : decomposed.front().toUpper();
    return letter >= QLatin1Char('A') && letter <= QLatin1Char('Z') ? letter : QChar();
}

} // namespace

void CommandPanel::showCaption()
{
    // The mnemonic's character is underlined where the caption shows it;
    // the key is the plain letter, so Alt+E presses "éléments".
    QString shown = text;
    // Ampersands are doubled first, so the caption's own ones show literally and are not taken as
    // mnemonic markers.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    if (!mnemonicLetter.isNull())
        for (int at = 0; at < shown.size(); ++at)
            if (baseLetter(shown[at]) == mnemonicLetter) {
                shown.insert(at, QLatin1Char('&'));
                break;
            }
    QAbstractButton::setText(shown);
    // For A to Z, Qt's key code equals the letter's Unicode value, so the letter converts directly
    // to a key.
    setShortcut(mnemonicLetter.isNull()
                    ? QKeySequence()
                    : QKeySequence(QKeyCombination(Qt::ALT, Qt::Key(mnemonicLetter.unicode()))));
    // The caption is painted, not a child label: screen readers get it here.
    setAccessibleName(text);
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

void CommandPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &p = palette();
    // The panel is drawn sunken while down, with a one-pixel shade.
    qDrawShadePanel(&painter, rect(), p, isDown(), 1, nullptr);
    painter.setPen(p.color(QPalette::WindowText));
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    painter.drawText(inner, Qt::AlignCenter | Qt::TextShowMnemonic, QAbstractButton::text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame sits 3 pixels inside the edge, on the panel's own colour.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = colour();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

bool CommandPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::KeyPress:
        // pressedByKeys records whether the latest press came from the keyboard (a key or
        // shortcut) or the mouse.
        pressedByKeys = true;
        break;
    case QEvent::MouseButtonPress:
        pressedByKeys = false;
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void CommandPanel::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own; Enter and Down open a menu as on a menu bar.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // The keypad modifier is allowed because Enter on the keypad carries it.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            click();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void CommandPanel::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    // Accepted after the base handler, so the move does not pass on to the parent. With mouse
    // tracking on, mouseMoved is emitted even with no button held.
    event->accept();
    emit mouseMoved();
}

void assignPanelMnemonics(const QList<CommandPanel *> &panels)
{
    QString taken;
    // Greedy in list order: each panel takes the first letter of its caption that earlier panels
    // have not taken. "Fichier" then "Format" gives F then O. A panel with no free letter gets a
    // null mnemonic, which clears its shortcut.
    for (CommandPanel *panel : panels) {
        QChar chosen;
        for (QChar c : panel->caption()) {
            const QChar letter = baseLetter(c);
            if (!letter.isNull() && !taken.contains(letter)) {
                chosen = letter;
                break;
            }
        }
        if (!chosen.isNull())
            taken += chosen;
        panel->setMnemonic(chosen);
    }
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
        // The combo box's edit text is the caption shown.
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
    // With actionName "ab": an empty prefix gives "abAction", and the prefix "show" gives
    // "showAbAction".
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
    // Placed in design coordinates, so a VGroupBox parent's client origin applies.
    placeControl(panel, left, top, width, height);
    return panel;
}
