/*
 * Builds the card group box's controls at fixed places and turns each user action on them into one
 * of the panel's signals, leaving the card itself to whoever listens. The size, orientation and
 * gap entries act when Enter comes up, through EntryFields, while the format list acts on
 * activation. The pattern box is a tri-state check box whose click order is rewritten by
 * cyclePatternMode. cyclePatternMode keeps the last shown state in a dynamic property, and
 * showPatternMode writes the same property, so a click always moves on from what is shown. The
 * words beside the pattern and style boxes follow shownLanguage, which relabel updates.
 */
#include "ui/main/CardGroupPanel.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "ui/main/EntryFields.h"
#include "ui/main/LanguageApply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Qt's tri-state box goes clear, greyed, ticked; the pattern mode cycles
// clear, ticked, greyed.
Qt::CheckState designNext(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked:
        return Qt::Checked;
    case Qt::Checked:
        return Qt::PartiallyChecked;
    case Qt::PartiallyChecked:
        break;
    }
    return Qt::Unchecked;
}

Qt::CheckState qtNext(Qt::CheckState state)
{
    // Follows Qt's enum values, Unchecked 0, PartiallyChecked 1, Checked 2: from Unchecked,
    // (0+1)%3 gives PartiallyChecked; from Checked, (2+1)%3 wraps to Unchecked.
    return Qt::CheckState((int(state) + 1) % 3);
}

// Tile shows ticked and Stretch greyed; TileWhenSmall, and any other value, shows clear.
// patternModeOf below is its inverse.
Qt::CheckState patternModeState(PatternMode mode)
{
    switch (mode) {
    case PatternMode::Tile:
        return Qt::Checked;
    case PatternMode::Stretch:
        return Qt::PartiallyChecked;
    case PatternMode::TileWhenSmall:
        break;
    }
    return Qt::Unchecked;
}

PatternMode patternModeOf(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return PatternMode::Tile;
    case Qt::PartiallyChecked:
        return PatternMode::Stretch;
    case Qt::Unchecked:
        break;
    }
    return PatternMode::TileWhenSmall;
}

// The word beside the pattern box, by the same mapping: ticked reads as tiled, greyed as
// stretched, clear as tiled when small.
QString patternModeWord(Qt::CheckState state, const QString &language)
{
    return programCaption(state == Qt::Checked            ? ProgramCaption::PatternTiled
                          : state == Qt::PartiallyChecked ? ProgramCaption::PatternStretched
                                                          : ProgramCaption::PatternTiledWhenSmall,
                          language);
}

QString fillStyleWord(bool flood, const QString &language)
{
    return programCaption(flood ? ProgramCaption::FillStyleFlood : ProgramCaption::FillStyleFill,
                          language);
}

// The state the pattern box shows as the mode's, which a click of Qt's
// moves on from.
const char *const kShownState = "vokiraShownState";

} // namespace

CardGroupPanel::CardGroupPanel(EntryFields &fields, QWidget *parent)
    : EntryGroupPanel(QStringLiteral("CARTE"), parent)
{
    setObjectName(QStringLiteral("cardGroup"));
    // A fixed place in the main window; every child below is placed in this box's own coordinates
    // by placeControl.
    setGeometry(368, 8, 145, 240);

    // Width of the entries and buttons: an entry from 4 to 108 leaves room for its reset box at
    // 111.
    const int w = 104;
    // The Enter handler reads the member through `slot` when Enter comes up, not when the handler
    // is made: the member is only assigned once makeCombo has returned.
    auto sizeEntry = [&](const char *name, const QString &text, int top, bool shortSide,
                         QComboBox **slot) {
        *slot = fields.makeCombo(this, name, text, 4, top, w, [this, shortSide, slot] {
            emit sizeEntryConfirmed(shortSide, (*slot)->currentText());
        });
    };
    auto resetBox = [&](const char *name, int top, bool shortSide) {
        QCheckBox *box = makeCheck(name, QString(), 111, top, 16);
        box->setToolTip(QStringLiteral("remise à l'état initial"));
        // stateChanged fires again when the box clears itself below; that second call finds the
        // box clear and returns, so one tick asks for one reset.
        connect(box, &QCheckBox::stateChanged, this, [this, box, shortSide] {
            if (!box->isChecked())
                return;
            emit sizeResetRequested(shortSide);
            box->setChecked(false);
        });
        return box;
    };
    sizeEntry("cardWidthEntry", QStringLiteral("largeur"), 2, true, &widthEntry);
    widthResetBox = resetBox("cardWidthResetBox", 4, true);
    sizeEntry("cardHeightEntry", QStringLiteral("longueur"), 27, false, &heightEntry);
    heightResetBox = resetBox("cardHeightResetBox", 29, false);
    // A format typed by its name and Enter is chosen as from the list: the
    // combo box finds the item and tells it activated.
    standardFormatList = fields.makeCombo(this, "standardFormatList",
                                          QStringLiteral("formats standards"), 4, 52, 133, {});
    // activated comes from the user's choice only, so clearing and refilling the list in fillLists
    // asks for no format.
    connect(standardFormatList, &QComboBox::activated, this,
            [this] { emit standardFormatChosen(standardFormatList->currentText()); });
    orientationEntry =
        fields.makeCombo(this, "orientationEntry", QStringLiteral("orientation"), 4, 77, w,
                         [this] { emit orientationConfirmed(orientationEntry->currentText()); });
    // The list holds three items: the plain word and the two directions.
    orientationEntry->setMaxVisibleItems(3);
    gapEntry = fields.makeCombo(this, "gapEntry", QStringLiteral("écart"), 4, 102, w,
                                [this] { emit gapConfirmed(gapEntry->currentText()); });
    gapEntry->setToolTip(QStringLiteral("Ecartement entre les cartes à limpression "));

    topSlider = new QSlider(Qt::Vertical, this);
    topSlider->setObjectName(QStringLiteral("cardTopSlider"));
    // Per cent of the screen's height, which the main window turns into the card window's top.
    topSlider->setRange(1, 100);
    topSlider->setToolTip(QStringLiteral("deplacement vertical de a carte"));
    placeControl(topSlider, 113, 77, 24, 96);
    // valueChanged also fires for setValue, so showTopSliderValue's moves reach topSliderMoved
    // too.
    connect(topSlider, &QSlider::valueChanged, this, &CardGroupPanel::topSliderMoved);

    auto button = [&](const char *name, const QString &text, int top) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        placeControl(made, 4, top, w, 23);
        return made;
    };
    fitA4Button = button("fitA4Button", QStringLiteral("ajustement A4"), 128);
    connect(fitA4Button, &QPushButton::clicked, this, &CardGroupPanel::fitA4Requested);
    colourButton = button("cardColourButton", QStringLiteral("couleur de fond"), 154);
    connect(colourButton, &QPushButton::clicked, this, &CardGroupPanel::colourRequested);
    fields.focusOnHover(colourButton);

    patternModeBox = makeCheck("patternModeBox", QStringLiteral("MOTIF "), 6, 182, 86);
    // Three states for the three pattern modes; the order a click takes is set by
    // cyclePatternMode.
    patternModeBox->setTristate(true);
    patternModeBox->setToolTip(QStringLiteral("affichage étendu ou répétitif de limage"));
    // clicked, unlike stateChanged, is not sent for setCheckState, so showPatternMode never starts
    // a cycle. patternModeLabel is made on the next line; the lambda reaches it only at a click.
    connect(patternModeBox, &QCheckBox::clicked, this, [this] { cyclePatternMode(); });
    patternModeLabel = makeLabel("patternModeLabel", QStringLiteral("dim"), 182);
    fillStyleBox = makeCheck("fillStyleBox", QStringLiteral("STYLE"), 6, 203, 86);
    // Ticked means flood, clear means fill; the word is shown before the signal goes out, and
    // fillStyleLabel, made below, is only read at a click.
    connect(fillStyleBox, &QCheckBox::clicked, this, [this] {
        const bool flood = fillStyleBox->isChecked();
        fillStyleLabel->setText(fillStyleWord(flood, shownLanguage));
        emit fillStyleChosen(flood ? FillStyle::Flood : FillStyle::Fill);
    });
    fillStyleLabel = makeLabel("fillStyleLabel", QStringLiteral("fill"), 203);
}

QCheckBox *CardGroupPanel::makeCheck(const char *name, const QString &text, int left, int top,
                                     int width)
{
    auto *check = new QCheckBox(text, this);
    check->setObjectName(QLatin1String(name));
    // Every check box is 17 high; the caller gives its left edge and width.
    placeControl(check, left, top, width, 17);
    return check;
}

QLabel *CardGroupPanel::makeLabel(const char *name, const QString &text, int top)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    // The words sit in a column to the right of the boxes, which end at 92.
    placeControl(label, 94, top, 42, 17);
    return label;
}

void CardGroupPanel::cyclePatternMode()
{
    // A state Qt reached by a click is turned into the cycle's; one set by
    // the program is taken as it is.
    const QVariant before = patternModeBox->property(kShownState);
    // With no shown state recorded yet, the box is taken as clear, the state it is made in.
    const auto previous = before.isValid() ? Qt::CheckState(before.toInt()) : Qt::Unchecked;
    Qt::CheckState state = patternModeBox->checkState();
    // Only the state that a click of Qt's would reach from the shown one is rewritten. Example:
    // shown clear, a click greys the box (Qt's next), which is turned into ticked, designNext of
    // clear; from ticked, Qt's click clears, which is rewritten as greyed.
    if (state == qtNext(previous) && state != previous) {
        state = designNext(previous);
        // The blocker keeps the correction from sending stateChanged to other listeners; the box's
        // clicked has already been sent.
        const QSignalBlocker blocker(patternModeBox);
        patternModeBox->setCheckState(state);
    }
    // Recorded so the next click is judged from the state now shown.
    patternModeBox->setProperty(kShownState, int(state));
    patternModeLabel->setText(patternModeWord(state, shownLanguage));
    emit patternModeChosen(patternModeOf(state));
}

QString CardGroupPanel::orientationText() const
{
    return orientationEntry->currentText();
}

void CardGroupPanel::setFitA4Enabled(bool enabled)
{
    fitA4Button->setEnabled(enabled);
}

void CardGroupPanel::showTopSliderValue(int value)
{
    topSlider->setValue(value);
}

void CardGroupPanel::showPatternMode(PatternMode mode)
{
    // Blocked so that listeners of stateChanged hear nothing; the clicked handler would not run in
    // any case.
    const QSignalBlocker blocker(patternModeBox);
    const Qt::CheckState state = patternModeState(mode);
    patternModeBox->setCheckState(state);
    // Recorded so the next click cycles on from the mode shown, not from the last one clicked.
    patternModeBox->setProperty(kShownState, int(state));
    patternModeLabel->setText(patternModeWord(state, shownLanguage));
}

void CardGroupPanel::showFillStyle(FillStyle style)
{
    const bool flood = style == FillStyle::Flood;
    // setChecked sends no clicked, so fillStyleChosen is not emitted.
    fillStyleBox->setChecked(flood);
    fillStyleLabel->setText(fillStyleWord(flood, shownLanguage));
}

void CardGroupPanel::relabel(const QString &language)
{
    // The numbers are catalogue rows: 1029 and 1030 caption the size entries and are reused by
    // labelUncaptioned for their reset boxes.
    showCaptions({{1042, this},
                  {1003, fitA4Button},
                  {1006, colourButton},
                  {1029, widthEntry},
                  {1030, heightEntry},
                  {1023, gapEntry},
                  {1027, standardFormatList},
                  {1031, orientationEntry},
                  {1032, patternModeBox},
                  {1035, fillStyleBox}},
                 language);
    labelUncaptioned(language);
    // Stored so that later clicks and shows write their words in the same language.
    shownLanguage = language;
    patternModeLabel->setText(patternModeWord(patternModeBox->checkState(), language));
    fillStyleLabel->setText(fillStyleWord(fillStyleBox->isChecked(), language));
}

void CardGroupPanel::labelUncaptioned(const QString &language)
{
    labelResetBox(widthResetBox, 1029, language);
    labelResetBox(heightResetBox, 1030, language);
    topSlider->setAccessibleName(programCaption(ProgramCaption::CardTopSlider, language));
}

void CardGroupPanel::fillLists(const QString &language)
{
    // composed makes a function of i for incrementItems; it holds `language` by reference, so it
    // is used only inside this call.
    auto word = [&](Msg n) { return lookupMessage(language, n); };
    auto composed = [&](Msg n, const QString &sign) {
        return [&language, n, sign](int i) {
            return composeMessage(language, n, sign + QString::number(i));
        };
    };
    standardFormatList->clear();
    standardFormatList->addItems({word(Msg::StandardFormats), word(Msg::FormatDefault),
                                  word(Msg::FormatNormal), word(Msg::FormatMedium),
                                  word(Msg::FormatLarge), word(Msg::FormatSquare)});
    // +10 .. +1, the plain word, -1 .. -10.
    for (const auto &[combo, n] :
         {std::pair{widthEntry, Msg::WidthWord}, std::pair{heightEntry, Msg::LengthWord}}) {
        combo->clear();
        // 21 items: +10 down to +1 at indexes 0 to 9, the plain word at 10, then -1 down to -10.
        combo->addItems(incrementItems(10, composed(n, QStringLiteral("+")), word(n),
                                       composed(n, QStringLiteral(" "))));
        combo->setCurrentIndex(10);
    }
    orientationEntry->clear();
    orientationEntry->addItems(
        {word(Msg::Orientation), word(Msg::Vertical), word(Msg::Horizontal)});
    // The plain word, then 5 to 15: twelve items, with the word at index 0.
    QStringList gaps{word(Msg::GapWord)};
    for (int i = 5; i <= 15; ++i)
        gaps << QString::number(i);
    gapEntry->clear();
    gapEntry->addItems(gaps);
    // Index 0 of each of these lists is its plain word, the state each entry starts from.
    for (QComboBox *combo : {standardFormatList, orientationEntry, gapEntry})
        combo->setCurrentIndex(0);
}
