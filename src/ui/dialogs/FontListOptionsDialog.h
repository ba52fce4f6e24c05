#pragma once

#include "ui/platform/Dialogs.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

// The font-list options: what the font dialog lists and offers. Each box
// adds or removes its option at once.
class FontListOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FontListOptionsDialog(FontListOptions &options, QWidget *parent = nullptr);

    QCheckBox *trueTypeBox = nullptr;    // True Type
    QCheckBox *wysiwygBox = nullptr;     // Wysiwyg
    QCheckBox *ansiBox = nullptr;        // Ansi
    QCheckBox *oemBox = nullptr;         // OEM
    QCheckBox *vectorBox = nullptr;      // Vectoriel
    QCheckBox *forceExistsBox = nullptr; // Force Exists
    QCheckBox *limitSizeBox = nullptr;   // Limit Size
    QPushButton *okButton = nullptr;     // ok

    void onShown();
    void confirm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCheckBox *optionBox(const char *name, const QString &caption, FontListOption option, int top);

    FontListOptions &options;
    QList<std::pair<QCheckBox *, FontListOption>> boxes;
};

// Opens the window modally over the main window; it is freed on closing.
void showFontListOptions(FontListOptions &options, QWidget *parent);
