/*
 * Builds the mini-CV print options group at fixed design positions and names its lists for screen
 * readers. The constructor installs an accessibility factory once per process and creates combo
 * boxes carrying a property that the factory checks. It also re-emits button clicks and list
 * choices as the panel's own signals. The editor then drives the lists' contents through
 * resetLists, relabel, offerCopies and showPercents. nameLists runs from the constructor and again
 * on each relabel, so the accessible names follow the language.
 */
#include "ui/minicv/MiniCvPrintOptionsPanel.h"

#include "core/catalogue/MessageCatalogue.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Marks the lists named by what they set.
constexpr char kNamedList[] = "namedByWhatItSets";

// On this platform Qt names a list by the item it shows and leaves what the
// list is for to the label beside it, which not every screen reader asks
// for: "100" says nothing of a width. These lists are named by what they
// set; the item shown is their value.
class NamedListAccessible : public QAccessibleWidget
{
public:
    explicit NamedListAccessible(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {}

    // Name gives the list's own accessible name when one is set and otherwise falls back to Qt's
    // answer. Value is the typed text for an editable list and the current item otherwise.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !list()->accessibleName().isEmpty())
            return list()->accessibleName();
        if (t == QAccessible::Value)
            return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The items' list, and the entry of a list one can type in.
    int childCount() const override { return list()->isEditable() ? 2 : 1; }
    // Index 0 is the popup view, and index 1 exists only for an editable list, matching
    // childCount. Any other index gives null.
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    // Returns -1 for any object that is neither the view nor, on an editable list, the entry.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == list()->view())
            return 0;
        if (list()->isEditable() && child->object() == list()->lineEdit())
            return 1;
        return -1;
    }

    // showMenu is listed first, ahead of the base class's actions.
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // Press opens the popup as showMenu does, since pressing a list is meant to show its
        // items.
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the interface is only ever built from a QComboBox.
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *namedListAccessible(const QString &className, QObject *object)
{
    // Only objects whose class is exactly QComboBox and that carry the marker get this interface.
    // Returning null leaves every other object to Qt's default interface.
    if (className == QLatin1String("QComboBox") && object && object->property(kNamedList).toBool())
        return new NamedListAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

// Every label sits at left 6 with height 15; only the top and width vary.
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
    // The static local's initialiser runs only on the first construction, so the factory is
    // installed once however many panels are built.
    static const bool namedLists = (QAccessible::installFactory(namedListAccessible), true);
    Q_UNUSED(namedLists);
    // Marked before anything asks a screen reader's view of them.
    const auto namedList = [this] {
        auto *list = new QComboBox(this);
        list->setProperty(kNamedList, true);
        return list;
    };
    orientationList = place(namedList(), "orientationList", 6, 4, 153, 21);
    // Editable so that relabel can show a prompt in the entry while no orientation is chosen.
    orientationList->setEditable(true);
    copiesLabel = makeLabel(this, "copiesLabel", QStringLiteral("nombre d'ex. max/pp"), 32, 106);
    copiesList = place(namedList(), "copiesList", 114, 29, 45, 21);
    widthLabel = makeLabel(this, "widthLabel", QStringLiteral("largeur :"), 57, 60);
    widthList = place(namedList(), "widthList", 70, 54, 60, 21);
    heightLabel = makeLabel(this, "heightLabel", QStringLiteral("hauteur :"), 82, 60);
    heightList = place(namedList(), "heightList", 70, 79, 60, 21);

    buttonPanel = makeRaisedPanel(this, "buttonPanel", 4, 105, 157, 36);
    // Buttons are placed in buttonPanel's coordinates, not the group's.
    okButton = place(new QPushButton(QStringLiteral("ok"), buttonPanel), "okButton", 3, 5, 34, 26);
    // "HTML" and "Tests" open menus: buttons, so that the keyboard reaches
    // them and a screen reader offers them as something to press.
    htmlButton =
        place(new QPushButton(QStringLiteral("HTML"), buttonPanel), "htmlButton", 40, 5, 38, 26);
    testsButton =
        place(new QPushButton(QStringLiteral("Tests"), buttonPanel), "testsButton", 81, 5, 36, 26);
    endButton =
        place(new QPushButton(QStringLiteral("fin"), buttonPanel), "endButton", 120, 5, 34, 26);
    // Outside a dialog a button takes Space only; Enter presses these too.
    for (QPushButton *button : {okButton, htmlButton, testsButton, endButton})
        button->setAutoDefault(true);

    // With buddies set, a label's mnemonic moves focus to its list.
    copiesLabel->setBuddy(copiesList);
    widthLabel->setBuddy(widthList);
    heightLabel->setBuddy(heightList);
    // The lists carry French names until relabel supplies another language.
    nameLists(QStringLiteral("fr"));

    connect(okButton, &QPushButton::clicked, this, &MiniCvPrintOptionsPanel::okClicked);
    connect(endButton, &QPushButton::clicked, this, &MiniCvPrintOptionsPanel::endClicked);
    connect(testsButton, &QPushButton::clicked, this, &MiniCvPrintOptionsPanel::testsClicked);
    connect(htmlButton, &QPushButton::clicked, this, &MiniCvPrintOptionsPanel::htmlClicked);
    // activated and textActivated fire on user choices only, so setting items from resetLists,
    // showPercents or offerCopies emits nothing.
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
        // Eleven items, 95 to 105, with 100 selected right after.
        for (int percent = 95; percent <= 105; ++percent)
            list->addItem(QString::number(percent));
        list->setCurrentText(QStringLiteral("100"));
    }
    fillCopies(3);
    // The copies list stays disabled until offerCopies enables it.
    copiesList->setEnabled(false);
}

void MiniCvPrintOptionsPanel::relabel(const QString &language)
{
    // Each pair is a message catalogue row and the control it captions.
    const std::pair<int, QWidget *> captions[] = {
        {34, okButton}, {35, endButton}, {13, copiesLabel}, {28, widthLabel}, {29, heightLabel},
    };
    for (const auto &[row, control] : captions)
        setControlCaption(control, lookupMessage(language, row));
    // The list is cleared and the prompt text set before the items are added. After the index is
    // cleared to -1, the prompt is set again so the entry shows it rather than an item.
    orientationList->clear();
    orientationList->setEditText(lookupMessage(language, 74));
    orientationList->addItems(
        {lookupMessage(language, Msg::Horizontal), lookupMessage(language, Msg::Vertical)});
    orientationList->setCurrentIndex(-1);
    orientationList->setEditText(lookupMessage(language, 74));
    nameLists(language);
}

void MiniCvPrintOptionsPanel::nameLists(const QString &language)
{
    // A list is read out by the value it shows; its name says what that
    // value sets: "largeur (%)" rather than "100".
    const QString percent = QStringLiteral(" (%)");
    orientationList->setAccessibleName(lookupMessage(language, 74));
    orientationList->lineEdit()->setAccessibleName(lookupMessage(language, 74));
    copiesList->setAccessibleName(lookupMessage(language, 13));
    widthList->setAccessibleName(lookupMessage(language, 28) + percent);
    heightList->setAccessibleName(lookupMessage(language, 29) + percent);
}

// A `most` of 0 or less leaves the list empty.
void MiniCvPrintOptionsPanel::fillCopies(int most)
{
    copiesList->clear();
    for (int copies = 1; copies <= most; ++copies)
        copiesList->addItem(QString::number(copies));
}

void MiniCvPrintOptionsPanel::showPercents(int width, int height)
{
    // A value the list lacks, such as 110, leaves that list's selection as it was.
    for (auto [list, percent] : {std::pair{widthList, width}, std::pair{heightList, height}})
        if (const int index = list->findText(QString::number(percent)); index >= 0)
            list->setCurrentIndex(index);
}

void MiniCvPrintOptionsPanel::offerCopies(bool vertical, const QString &caption)
{
    // Vertical gives items "1" and "2", with "2" selected; horizontal gives "1" to "3", with "3"
    // selected.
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
    // Without auto-fill, the Window colour set in the palette would not be painted behind the
    // buttons.
    buttonPanel->setAutoFillBackground(true);
}

QPoint MiniCvPrintOptionsPanel::htmlMenuPoint() const
{
    // The menu opens just below the button's bottom-left corner.
    return htmlButton->mapToGlobal(QPoint(0, htmlButton->height()));
}

QPoint MiniCvPrintOptionsPanel::testsMenuOffset() const
{
    // Built from design geometry: x is the tests button's design left plus the group's left, and y
    // is the group's top plus its current height.
    const QRect group = designGeometry(this);
    return QPoint(designGeometry(testsButton).left() + group.left(), group.top() + height());
}
