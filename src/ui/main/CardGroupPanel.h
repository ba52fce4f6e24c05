#pragma once

#include "core/card/CardModel.h"
#include "ui/main/EntryGroupPanel.h"

class EntryFields;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// The card's group box (CARTE): its size entries and their reset boxes, the
// standard formats, the orientation and the gap between printed cards, the
// slider that moves the card window up and down, the A4 fit, the background
// colour, and how a pattern fills the card.
class CardGroupPanel : public EntryGroupPanel
{
    Q_OBJECT

public:
    CardGroupPanel(EntryFields &fields, QWidget *parent);

    // What the orientation entry shows: its own word, or a direction.
    QString orientationText() const;
    void setFitA4Enabled(bool enabled);
    // Puts the slider at `value` per cent of the screen's height (1 to 100);
    // the move is told as the user's are.
    void showTopSliderValue(int value);
    // Shows a card's pattern mode and fill style without asking for them.
    void showPatternMode(PatternMode mode);
    void showFillStyle(FillStyle style);

    void relabel(const QString &language) override;
    void fillLists(const QString &language) override;
    // The controls that show no caption (the reset boxes, the slider), in a
    // language.
    void labelUncaptioned(const QString &language);

signals:
    // Enter came up in the width (short side) or length entry.
    void sizeEntryConfirmed(bool shortSide, const QString &text);
    // A size's reset box was ticked; the box clears itself again.
    void sizeResetRequested(bool shortSide);
    void standardFormatChosen(const QString &name);
    void orientationConfirmed(const QString &text);
    void gapConfirmed(const QString &text);
    void topSliderMoved(int value);
    void fitA4Requested();
    void colourRequested();
    void patternModeChosen(PatternMode mode);
    void fillStyleChosen(FillStyle style);

private:
    QCheckBox *makeCheck(const char *name, const QString &text, int left, int top, int width);
    QLabel *makeLabel(const char *name, const QString &text, int top);
    void cyclePatternMode();

    QComboBox *widthEntry = nullptr;
    QComboBox *heightEntry = nullptr;
    QCheckBox *widthResetBox = nullptr;
    QCheckBox *heightResetBox = nullptr;
    QComboBox *standardFormatList = nullptr;
    QComboBox *orientationEntry = nullptr;
    QComboBox *gapEntry = nullptr;
    QSlider *topSlider = nullptr;
    QPushButton *fitA4Button = nullptr;
    QPushButton *colourButton = nullptr;
    QCheckBox *patternModeBox = nullptr;
    QCheckBox *fillStyleBox = nullptr;
    QLabel *patternModeLabel = nullptr;
    QLabel *fillStyleLabel = nullptr;
    // The language the words beside the pattern and style boxes are in.
    QString shownLanguage = QStringLiteral("fr");
};
