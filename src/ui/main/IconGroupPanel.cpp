/*
 * Builds the icon's group box from four increment entries and two reset check boxes, and turns
 * Enter in an entry or a change of a box into the panel's signals, each carrying the field it
 * concerns. The entry() accessor maps a field to its member slot, so the constructor fills the
 * members through it and the Enter callbacks read the current text back through it. relabel and
 * fillLists are the panel's share of a language switch. Both read the member pointers, so they
 * need the constructor to have run first.
 */
#include "ui/main/IconGroupPanel.h"

#include "core/catalogue/MessageCatalogue.h"
#include "ui/main/EntryFields.h"
#include "ui/main/LanguageApply.h"

#include <QCheckBox>
#include <QComboBox>

IconGroupPanel::IconGroupPanel(EntryFields &fields, QWidget *parent)
    : EntryGroupPanel(QStringLiteral("ICONE"), parent)
{
    setObjectName(QStringLiteral("iconGroup"));
    setGeometry(376, 260, 145, 145);

    // The combo is stored through the reference entry(field) returns, which sets the member
    // itself. The Enter callback looks the field up again when it fires, so it always reads the
    // combo's text at that moment.
    auto makeEntry = [&](IconField field, const char *name, const QString &text, int top) {
        QComboBox *&slot = entry(field);
        slot = fields.makeCombo(this, name, text, 4, top, 104, [this, field] {
            emit entryConfirmed(field, entry(field)->currentText());
        });
    };
    // Each box sits just right of its entry, at left 111 and two pixels below the entry's top. Any
    // state change, a tick or a clear, emits resetToggled with the box's field.
    auto makeResetBox = [this](IconField field, const char *name, int top) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        placeControl(box, 111, top, 16, 17);
        box->setToolTip(QStringLiteral("remise à l'état initial"));
        connect(box, &QCheckBox::stateChanged, this, [this, field] { emit resetToggled(field); });
        return box;
    };
    makeEntry(IconField::Width, "iconWidthEntry", QStringLiteral("largeur"), 4);
    makeEntry(IconField::Height, "iconHeightEntry", QStringLiteral("longueur"), 30);
    makeEntry(IconField::Left, "iconLeftEntry", QStringLiteral("marge"), 56);
    leftResetBox = makeResetBox(IconField::Left, "iconLeftResetBox", 58);
    makeEntry(IconField::Top, "iconTopEntry", QStringLiteral("hauteur"), 82);
    topResetBox = makeResetBox(IconField::Top, "iconTopResetBox", 84);
}

// Returns a reference to the member rather than its value, so callers can assign through it. Top,
// and any value outside the four cases, falls through to topEntry.
QComboBox *&IconGroupPanel::entry(IconField field)
{
    switch (field) {
    case IconField::Width:
        return widthEntry;
    case IconField::Height:
        return heightEntry;
    case IconField::Left:
        return leftEntry;
    case IconField::Top:
        break;
    }
    return topEntry;
}

void IconGroupPanel::relabel(const QString &language)
{
    showCaptions({{1041, this},
                  {1029, widthEntry},
                  {1030, heightEntry},
                  {1022, topEntry},
                  {1028, leftEntry}},
                 language);
    labelResetBoxes(language);
}

void IconGroupPanel::labelResetBoxes(const QString &language)
{
    labelResetBox(leftResetBox, 1028, language);
    labelResetBox(topResetBox, 1022, language);
}

// Each list gets 21 items: +10 down to +1, the plain word at index 10, then -1 down to -10.
// setCurrentIndex(10) selects the plain word. The left entry's plus items append the number to a
// fixed word. The minus items of all four lists compose the plain word with a space and the
// number, so i = -3 passes " -3".
void IconGroupPanel::fillLists(const QString &language)
{
    auto word = [&](Msg n) { return lookupMessage(language, n); };
    auto composed = [&](Msg n, const QString &sign) {
        // The returned function keeps a reference to language, so it may only be called while
        // fillLists runs. n and sign are copied into it.
        return [&language, n, sign](int i) {
            return composeMessage(language, n, sign + QString::number(i));
        };
    };
    // +10 .. +1, the plain word, -1 .. -10.
    const std::tuple<QComboBox *, std::function<QString(int)>, Msg> lists[] = {
        {widthEntry, composed(Msg::WidthWord, QStringLiteral("+")), Msg::WidthWord},
        {heightEntry, composed(Msg::LengthWord, QStringLiteral("+")), Msg::LengthWord},
        {topEntry, composed(Msg::HeightWord, QStringLiteral("+")), Msg::HeightWord},
        {leftEntry, [word](int i) { return word(Msg::MarginPlus) + QString::number(i); },
         Msg::MarginWord},
    };
    for (const auto &[combo, plus, plain] : lists) {
        combo->clear();
        combo->addItems(
            incrementItems(10, plus, word(plain), composed(plain, QStringLiteral(" "))));
        combo->setCurrentIndex(10);
    }
}
