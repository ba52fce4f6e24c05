#pragma once

#include "ui/platform/Widgets.h"

class QComboBox;
class QLabel;
class QPushButton;

// The mini-CV editor's print options below the element boxes: the page's
// orientation, how many CVs a page holds, the width and height per cents,
// and the row of "ok", "HTML", "Tests" and "fin" whose background tells
// whether the CV is saved.
class MiniCvPrintOptionsPanel : public VGroupBox
{
    Q_OBJECT

public:
    explicit MiniCvPrintOptionsPanel(QWidget *parent);

    // The lists as a new editor has them: the orientations in the design's
    // words, the per cents on 100, the copies 1 to 3 and not yet open.
    void resetLists(const QString &copiesCaption);
    // The captions and the orientation list in a language, no orientation
    // chosen.
    void relabel(const QString &language);
    // Puts each per cent list on its value when the list has it.
    void showPercents(int width, int height);
    // The copies a page of that orientation holds (two upright, three
    // across), the most chosen; the list opens.
    void offerCopies(bool vertical, const QString &caption);
    // The colour of the button row: saved or not.
    void setButtonRowColour(const QColor &colour);
    // Where the HTML menu opens, in screen coordinates.
    QPoint htmlMenuPoint() const;
    // Where the tests menu opens, in the window's parent coordinates less
    // the window's own place.
    QPoint testsMenuOffset() const;

signals:
    // The orientation list's item: 0 across, 1 upright.
    void orientationChosen(int index);
    void widthChosen(const QString &text);
    void heightChosen(const QString &text);
    // The copies list's item: one CV per page for 0.
    void copiesChosen(int index);
    void okClicked();
    void htmlClicked();
    void testsClicked();
    void endClicked();

private:
    // The copies list: 1 to `most`.
    void fillCopies(int most);
    void nameLists(const QString &language);

    QComboBox *orientationList = nullptr;
    QComboBox *copiesList = nullptr;
    QComboBox *widthList = nullptr;
    QComboBox *heightList = nullptr;
    QLabel *copiesLabel = nullptr;
    QLabel *widthLabel = nullptr;
    QLabel *heightLabel = nullptr;
    QFrame *buttonPanel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *htmlButton = nullptr;
    QPushButton *testsButton = nullptr;
    QPushButton *endButton = nullptr;
};
