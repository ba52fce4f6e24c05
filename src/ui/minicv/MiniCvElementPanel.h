#pragma once

#include "core/minicv/MiniCvModel.h"
#include "ui/platform/Widgets.h"

#include <array>

class QCheckBox;
class QLabel;

// The mini-CV editor's optional elements beside the sheet: one box per
// element, the contact option's with three states, and the name of the CV's
// font under them.
class MiniCvElementPanel : public VGroupBox
{
    Q_OBJECT

public:
    explicit MiniCvElementPanel(QWidget *parent);

    Qt::CheckState state(int element) const;
    bool isChecked(int element) const;
    // Sets a box as a click would: elementChanged follows.
    void setState(int element, Qt::CheckState state);
    void setElementEnabled(int element, bool enabled);
    // Puts an element's box in its row with its caption.
    void showCaption(int element, const QString &caption);
    // Makes the boxes' face as small as the widest caption needs to show
    // whole.
    void fitCaptions(const QStringList &captions);
    void showFontName(const QString &text);

signals:
    void elementChanged(int element);

private:
    std::array<QCheckBox *, kMiniCvElements> boxes{};
    QLabel *fontLabel = nullptr;
};
