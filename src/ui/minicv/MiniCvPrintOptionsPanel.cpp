#include "ui/minicv/MiniCvPrintOptionsPanel.h"

#include "core/catalogue/MessageCatalogue.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    placeControl(label, 6, top, width, 15);
    return label;
}

template <class Control>
Control *place(Control *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    placeControl(control, left, top, width, height);
    return control;
}

} // namespace

MiniCvPrintOptionsPanel::MiniCvPrintOptionsPanel(QWidget *parent)
    : VGroupBox(QString(), parent)
{
    setObjectName(QStringLiteral("printGroup"));
    placeControl(this, 464, 448, 169, 160);
    orientationList = place(new QComboBox(this), "orientationList", 6, 4, 153, 21);
    orientationList->setEditable(true);
    copiesLabel = makeLabel(this, "copiesLabel", QStringLiteral("nombre d'ex. max/pp"), 32, 106);
    copiesList = place(new QComboBox(this), "copiesList", 114, 29, 45, 21);
    widthLabel = makeLabel(this, "widthLabel", QStringLiteral("largeur :"), 57, 60);
    widthList = place(new QComboBox(this), "widthList", 70, 54, 60, 21);
    heightLabel = makeLabel(this, "heightLabel", QStringLiteral("hauteur :"), 82, 60);
    heightList = place(new QComboBox(this), "heightList", 70, 79, 60, 21);

    buttonPanel = makeRaisedPanel(this, "buttonPanel", 4, 105, 157, 36);
    okButton = place(new QPushButton(QStringLiteral("ok"), buttonPanel), "okButton", 3, 5, 34, 26);
    htmlPanel =
        place(new CommandPanel(QStringLiteral("HTML"), 0, buttonPanel), "htmlPanel", 40, 5, 38, 26);
    testsPanel = place(new CommandPanel(QStringLiteral("Tests"), 0, buttonPanel), "testsPanel", 81,
                       5, 36, 26);
    endButton =
        place(new QPushButton(QStringLiteral("fin"), buttonPanel), "endButton", 120, 5, 34, 26);

    connect(okButton, &QPushButton::clicked, this, &MiniCvPrintOptionsPanel::okClicked);
    connect(endButton, &QPushButton::clicked, this, &MiniCvPrintOptionsPanel::endClicked);
    connect(testsPanel, &CommandPanel::clicked, this, &MiniCvPrintOptionsPanel::testsClicked);
    connect(htmlPanel, &CommandPanel::clicked, this, &MiniCvPrintOptionsPanel::htmlClicked);
    connect(orientationList, &QComboBox::activated, this,
            &MiniCvPrintOptionsPanel::orientationChosen);
    connect(widthList, &QComboBox::textActivated, this, &MiniCvPrintOptionsPanel::widthChosen);
    connect(heightList, &QComboBox::textActivated, this, &MiniCvPrintOptionsPanel::heightChosen);
    connect(copiesList, &QComboBox::activated, this, &MiniCvPrintOptionsPanel::copiesChosen);
}

void MiniCvPrintOptionsPanel::resetLists(const QString &copiesCaption)
{
    copiesLabel->setText(copiesCaption);
    orientationList->clear();
    orientationList->addItems({QStringLiteral("horizontal"), QStringLiteral("vertical")});
    for (QComboBox *list : {widthList, heightList}) {
        list->clear();
        for (int percent = 95; percent <= 105; ++percent)
            list->addItem(QString::number(percent));
        list->setCurrentText(QStringLiteral("100"));
    }
    fillCopies(3);
    copiesList->setEnabled(false);
}

void MiniCvPrintOptionsPanel::relabel(const QString &language)
{
    const std::pair<int, QWidget *> captions[] = {
        {34, okButton}, {35, endButton}, {13, copiesLabel}, {28, widthLabel}, {29, heightLabel},
    };
    for (const auto &[row, control] : captions)
        setControlCaption(control, lookupMessage(language, row));
    orientationList->clear();
    orientationList->setEditText(lookupMessage(language, 74));
    orientationList->addItems(
        {lookupMessage(language, Msg::Horizontal), lookupMessage(language, Msg::Vertical)});
    orientationList->setCurrentIndex(-1);
    orientationList->setEditText(lookupMessage(language, 74));
}

void MiniCvPrintOptionsPanel::fillCopies(int most)
{
    copiesList->clear();
    for (int copies = 1; copies <= most; ++copies)
        copiesList->addItem(QString::number(copies));
}

void MiniCvPrintOptionsPanel::showPercents(int width, int height)
{
    for (auto [list, percent] : {std::pair{widthList, width}, std::pair{heightList, height}})
        if (const int index = list->findText(QString::number(percent)); index >= 0)
            list->setCurrentIndex(index);
}

void MiniCvPrintOptionsPanel::offerCopies(bool vertical, const QString &caption)
{
    fillCopies(vertical ? 2 : 3);
    copiesList->setCurrentIndex(copiesList->count() - 1);
    copiesList->setEnabled(true);
    copiesLabel->setText(caption);
}

void MiniCvPrintOptionsPanel::setButtonRowColour(const QColor &colour)
{
    QPalette p = buttonPanel->palette();
    p.setColor(QPalette::Window, colour);
    buttonPanel->setPalette(p);
    buttonPanel->setAutoFillBackground(true);
}

QPoint MiniCvPrintOptionsPanel::htmlMenuPoint() const
{
    return htmlPanel->mapToGlobal(QPoint(0, htmlPanel->height()));
}

QPoint MiniCvPrintOptionsPanel::testsMenuOffset() const
{
    const QRect group = designGeometry(this);
    return QPoint(designGeometry(testsPanel).left() + group.left(), group.top() + height());
}
