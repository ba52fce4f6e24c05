#pragma once

#include "ui/main/EntryGroupPanel.h"

class EntryFields;
class QCheckBox;
class QComboBox;

enum class IconField { Width, Height, Left, Top };

// The card icon's group box (ICONE): its size and place entries, and the
// boxes that put its margin and height back where the card had them.
class IconGroupPanel : public EntryGroupPanel
{
    Q_OBJECT

public:
    IconGroupPanel(EntryFields &fields, QWidget *parent);

    void relabel(const QString &language) override;
    void fillLists(const QString &language) override;
    // The reset boxes, which show no caption, in a language.
    void labelResetBoxes(const QString &language);

signals:
    // Enter came up in an entry: `text` is what it holds.
    void entryConfirmed(IconField field, const QString &text);
    // A reset box was ticked or cleared: Left or Top.
    void resetToggled(IconField field);

private:
    QComboBox *&entry(IconField field);

    QComboBox *widthEntry = nullptr;
    QComboBox *heightEntry = nullptr;
    QComboBox *leftEntry = nullptr;
    QComboBox *topEntry = nullptr;
    QCheckBox *leftResetBox = nullptr;
    QCheckBox *topResetBox = nullptr;
};
