#pragma once

#include "core/text/DesignedFont.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QList>

// A group box whose children are placed in its client area, below the
// caption, as the window designs give their coordinates.
class VGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    VGroupBox(const QString &title, QWidget *parent);
    QPoint clientOrigin() const;
};

// Where a control stands in its parent's client area.
QPoint clientOrigin(const QWidget *parent);
void placeControl(QWidget *control, int left, int top, int width, int height);
QRect designGeometry(const QWidget *control);
void moveControlTo(QWidget *control, int left, int top);

// One of the main window's command panels: a raised panel with a centred
// caption that opens a menu when clicked. It is a button to the keyboard and
// to screen readers: Tab reaches it, Enter, Space or Down press it, and a
// mnemonic (Alt and a letter of its caption) presses it from anywhere.
class CommandPanel : public QAbstractButton
{
    Q_OBJECT

public:
    CommandPanel(const QString &caption, int tag, QWidget *parent);

    int tag() const { return panelTag; }
    QString caption() const { return text; }
    void setCaption(const QString &caption);
    // The letter Alt presses this panel with, underlined in its caption;
    // a null character takes the mnemonic away.
    void setMnemonic(QChar letter);
    QChar mnemonic() const { return mnemonicLetter; }
    void setColour(const QColor &colour);
    QColor colour() const;
    // Whether pressing it opens a menu, as screen readers announce it.
    bool opensMenu() const { return panelTag > 0; }
    // Whether its last press came from the keys (Enter, Space, its mnemonic)
    // rather than the pointer: a menu opened by keys lights its first item.
    bool pressedFromKeyboard() const { return pressedByKeys; }

signals:
    void mouseMoved();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void showCaption();

    QString text;
    QChar mnemonicLetter;
    int panelTag;
    bool pressedByKeys = false;
};

// Gives each panel the first letter of its caption that no panel before it
// took, as menu bars choose their mnemonics; an accented letter counts as
// its plain one, which is what Alt is pressed with.
void assignPanelMnemonics(const QList<CommandPanel *> &panels);

// A raised panel with its background filled, named and placed as designed.
QFrame *makeRaisedPanel(QWidget *parent, const char *name, int left, int top, int width,
                        int height);

// The twenty custom colours every colour dialog of the program offers.
QList<QColor> colorDialogCustomColours();

// Puts a caption where the control shows it: an action's or a submenu's
// item, a command panel, an entry's text, a button, a label, a group's title.
void setControlCaption(QObject *control, const QString &text);

struct ProgramLanguage;
// The object name of a language's entry in a language menu, after `prefix`:
// "frenchAction", "helpFrenchAction".
QString languageActionName(const char *prefix, const ProgramLanguage &language);
