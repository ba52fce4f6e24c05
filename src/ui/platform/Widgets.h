#pragma once

#include "core/text/DesignedFont.h"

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
// caption that opens a menu when clicked.
class CommandPanel : public QFrame
{
    Q_OBJECT

public:
    CommandPanel(const QString &caption, int tag, QWidget *parent);

    int tag() const { return panelTag; }
    QString caption() const { return text; }
    void setCaption(const QString &caption);
    void setColour(const QColor &colour);
    QColor colour() const;

signals:
    void clicked();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString text;
    int panelTag;
    bool pressed = false;
};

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
