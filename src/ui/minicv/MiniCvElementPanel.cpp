/*
 * Shows a group box with one check box per optional mini-CV element and a label for the CV's font
 * name under them. The constructor builds every box without a caption or position, and makes only
 * the contact option's box tristate. showCaption later puts a box in its row and gives it its
 * text, and fitCaptions shrinks the shared face until the widest caption fits. Every box's state
 * change, whether from a click or from setState, is re-emitted as elementChanged with that box's
 * index.
 */
#include "ui/minicv/MiniCvElementPanel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace {

// Wider than designed (145): the group box has the room, and the longer
// captions need it.
constexpr int kElementBoxWidth = 160;

// The narrow face keeps the longest element captions inside their boxes.
QFont elementBoxFont()
{
    // Families are tried in the order listed, so the first narrow face installed on the system is
    // the one used.
    QFont font;
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPointSize(8);
    return font;
}

} // namespace

MiniCvElementPanel::MiniCvElementPanel(QWidget *parent)
    : VGroupBox(QStringLiteral("Eléments optionnels :"), parent)
{
    setObjectName(QStringLiteral("elementGroup"));
    placeControl(this, 464, 40, 169, 417);
    for (int i = 0; i < kMiniCvElements; ++i) {
        auto *box = new QCheckBox(this);
        // Object names count from 1 (elementBox1 and on), while indices into boxes count from 0.
        box->setObjectName(QStringLiteral("elementBox%1").arg(i + 1));
        box->setFont(elementBoxFont());
        boxes[i] = box;
    }
    // Only this box can report Qt::PartiallyChecked from state().
    boxes[ElementContactOption]->setTristate(true);
    boxes[ElementContactOption]->setToolTip(QStringLiteral(
        "ajouter un champ dadresse ou récupérer de la place pour les zones suivantes"));
    fontLabel = new QLabel(QStringLiteral("FONT :"), this);
    fontLabel->setObjectName(QStringLiteral("fontLabel"));
    placeControl(fontLabel, 5, 345, 155, 30);
    fontLabel->setWordWrap(true);
    fontLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Each lambda captures its own index, so the receiver learns which element changed.
    for (int i = 0; i < kMiniCvElements; ++i)
        connect(boxes[i], &QCheckBox::stateChanged, this, [this, i] { emit elementChanged(i); });
}

Qt::CheckState MiniCvElementPanel::state(int element) const
{
    // Not range-checked: element must lie in 0 to kMiniCvElements - 1, since std::array's
    // operator[] does no bounds check.
    return boxes[element]->checkState();
}

bool MiniCvElementPanel::isChecked(int element) const
{
    // For the tristate contact box, Qt reports a partially checked box as checked too.
    return boxes[element]->isChecked();
}

void MiniCvElementPanel::setState(int element, Qt::CheckState state)
{
    boxes[element]->setCheckState(state);
}

void MiniCvElementPanel::setElementEnabled(int element, bool enabled)
{
    boxes[element]->setEnabled(enabled);
}

void MiniCvElementPanel::showCaption(int element, const QString &caption)
{
    QCheckBox *box = boxes[element];
    // Each row is 20 px below the last and starts at 20: element 0 at y 20, element 3 at y 80,
    // always 160 wide and 15 high.
    placeControl(box, 5, 20 * element + 20, kElementBoxWidth, 15);
    box->setText(caption);
}

void MiniCvElementPanel::fitCaptions(const QStringList &captions)
{
    // The longest captions ("hobbies ou connaissances spécifiques") are wider
    // than the box in any face; the narrow one, made smaller as far as
    // needed, keeps every one whole.
    QFont font = elementBoxFont();
    // The first box's style stands for all of them, since they share one face.
    const QStyle *style = boxes[0]->style();
    // The room is what the box leaves after the indicator, the gap beside it and a 4 px margin.
    const int available = kElementBoxWidth - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 4;
    int widest = 0;
    const QFontMetrics metrics(font);
    for (const QString &caption : captions)
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    // With 8 pt, 150 px for the widest caption and 120 available, the face becomes 8 × 120 / 150 =
    // 6.4 pt, but never less than 6 pt, even if a caption then stays wider.
    if (widest > available)
        font.setPointSizeF(std::max(6.0, font.pointSizeF() * available / widest));
    // Every box gets the same face, including those whose captions were already short enough.
    for (QCheckBox *box : boxes)
        box->setFont(font);
}

void MiniCvElementPanel::showFontName(const QString &text)
{
    fontLabel->setText(text);
}
