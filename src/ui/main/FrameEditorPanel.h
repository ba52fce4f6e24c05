#pragma once

#include "ui/main/EntryGroupPanel.h"

class EntryFields;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
enum class FrameField;

// The group box of one text frame of the card: its size and place entries,
// its text alignment (frame 2 also places the frame itself), its two fonts,
// its background colour, its transparency and the notice under them. The
// main window has two, and handles both through one set of commands that
// take the frame's number.
class FrameEditorPanel : public EntryGroupPanel
{
    Q_OBJECT

public:
    // `frame` is 0 or 1; the panel stands at that frame's place of the
    // window, its controls named "frame1..." or "frame2...".
    FrameEditorPanel(int frame, EntryFields &fields, QWidget *parent);

    int frame() const { return number; }

    // The notice under the controls; empty hides it.
    void setNotice(const QString &notice);
    // Ticks the transparency box without asking for the change.
    void showTransparency(bool transparent);
    bool transparencyShown() const;
    void setTransparencyEnabled(bool enabled);
    // The text alignment entry shows a card's own word for its alignment.
    void showTextAlignmentName(const QString &name);

    void relabel(const QString &language) override;
    void fillLists(const QString &language) override;

signals:
    // Enter came up in a size or place entry: `text` is what it holds.
    void entryConfirmed(FrameField field, const QString &text);
    // Enter came up in the text alignment entry, or in frame 2's placement
    // entry: `index` is the item chosen, 0 for the entry's own word.
    void textAlignmentConfirmed(int index);
    void placementConfirmed(int index);
    void fontRequested(bool header);
    void colourRequested();
    void transparencyToggled(bool transparent);

private:
    QPushButton *makeButton(const char *name, const QString &text, int top,
                            void (FrameEditorPanel::*requested)());
    QByteArray controlName(const char *suffix) const;
    void requestBodyFont();
    void requestHeaderFont();

    int number;
    QComboBox *widthEntry = nullptr;
    QComboBox *heightEntry = nullptr;
    QComboBox *leftEntry = nullptr;
    QComboBox *topEntry = nullptr;
    QLabel *alignmentLabel = nullptr;
    QComboBox *textAlignmentEntry = nullptr;
    // Frame 2 only.
    QComboBox *placementEntry = nullptr;
    QPushButton *bodyFontButton = nullptr;
    QPushButton *headerFontButton = nullptr;
    QPushButton *colourButton = nullptr;
    QCheckBox *transparentBox = nullptr;
    QLabel *notice = nullptr;
};
