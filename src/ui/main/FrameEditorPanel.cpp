/*
 * Builds the editor box of one frame, 0 or 1, from that frame's row of kLayouts and turns its
 * entries, buttons and transparency box into signals for the main window. Every control's object
 * name starts with frame and the frame's number counted from 1, built by controlName. Only the
 * second frame gets a placement entry; relabel and fillLists skip it while it is null. fillLists
 * replaces the entries' French texts with lists in a language, each entry set on its plain word.
 */
#include "ui/main/FrameEditorPanel.h"

#include "core/card/DimensionEntry.h"
#include "core/catalogue/MessageCatalogue.h"
#include "ui/main/EntryFields.h"
#include "ui/main/LanguageApply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What differs between the two frames' group boxes. Frame 2 is wider and
// shares its alignment row with the frame's placement; some first captions
// differ by a space the catalogue does not have.
struct FrameLayout
{
    const char *title;
    QRect geometry;
    const char *alignmentLabel;
    const char *textAlignment;
    int textAlignmentWidth;
    const char *textAlignmentTip;
    const char *headerFont;
    const char *transparent;
    // Catalogue rows that relabel gives the group title, the alignment label, the text alignment
    // entry and the transparency box.
    int groupRow;
    int alignmentLabelRow;
    int textAlignmentRow;
    int transparentRow;
    // The catalogue row of the text alignment tip, which fillLists sets over the French tip.
    Msg textAlignmentTipRow;
};

// Indexed by the frame number, so only 0 and 1 are valid frames; the second box starts at 176 and
// is 185 wide, against 153.
const FrameLayout kLayouts[2] = {
    {"CADRE 1", QRect(8, 8, 153, 350), "Alignement du texte", "alignement", 137,
     "alignement du texte dans le cadre : centré par défaut", "fonte en-tête ", "T1", 1044, 1046,
     1016, 1033, Msg::Frame1TextAlignmentTip},
    {"CADRE 2", QRect(176, 8, 185, 350), "Alignements du cadre et du texte   ", "texte", 82,
     "alignement du texte dans le cadre : à gauche par défaut ", "fonte en-tête", "T2", 1043, 1004,
     1017, 1034, Msg::Frame2TextAlignmentTip},
};

} // namespace

FrameEditorPanel::FrameEditorPanel(int frame, EntryFields &fields, QWidget *parent)
    : EntryGroupPanel(QString::fromUtf8(kLayouts[frame].title), parent)
    , number(frame)
{
    const FrameLayout &layout = kLayouts[frame];
    setObjectName(QString::fromLatin1(controlName("Group")));
    setGeometry(layout.geometry);

    // A full-width child is 16 narrower than its box: 137 for the first frame, 169 for the second.
    const int w = layout.geometry.width() - 16;
    auto entry = [&](const char *suffix, const QString &text, int left, int top, int width,
                     std::function<void()> onEnter) {
        return fields.makeCombo(this, controlName(suffix).constData(), text, left, top, width,
                                std::move(onEnter));
    };
    // The switch picks the member that will hold the entry; the Enter handler reads it through
    // slot when Enter comes up, after the assignment below has filled it.
    auto sizeEntry = [&](const char *suffix, const QString &text, int top, FrameField field) {
        QComboBox **slot = nullptr;
        switch (field) {
        case FrameField::ShortSide:
            slot = &widthEntry;
            break;
        case FrameField::LongSide:
            slot = &heightEntry;
            break;
        case FrameField::LeftEdge:
            slot = &leftEntry;
            break;
        case FrameField::Top:
            slot = &topEntry;
            break;
        }
        *slot = entry(suffix, text, 6, top, w,
                      [this, slot, field] { emit entryConfirmed(field, (*slot)->currentText()); });
    };
    // Tops step by 28 from 4; the French texts stand until relabel and fillLists replace them.
    sizeEntry("WidthEntry", QStringLiteral("largeur"), 4, FrameField::ShortSide);
    sizeEntry("HeightEntry", QStringLiteral("longueur"), 32, FrameField::LongSide);
    sizeEntry("LeftEntry", QStringLiteral("bord gauche"), 60, FrameField::LeftEdge);
    sizeEntry("TopEntry", QStringLiteral("hauteur"), 88, FrameField::Top);

    alignmentLabel = new QLabel(QString::fromUtf8(layout.alignmentLabel), this);
    alignmentLabel->setObjectName(QString::fromLatin1(controlName("AlignmentLabel")));
    placeControl(alignmentLabel, 6, 118, w, 14);
    // The first frame's alignment entry spans the box (137); the second's is 82 wide, so the
    // placement entry fits beside it at 93.
    textAlignmentEntry = entry("TextAlignmentEntry", QString::fromUtf8(layout.textAlignment), 6,
                               134, layout.textAlignmentWidth, [this] {
                                   // The index is sent, not the text: index 0 is the plain word,
                                   // and 1 to 3 are left, centred and right, as fillLists builds
                                   // the list.
                                   emit textAlignmentConfirmed(textAlignmentEntry->currentIndex());
                               });
    textAlignmentEntry->setToolTip(QString::fromUtf8(layout.textAlignmentTip));
    // Only the second frame has a placement entry; for the first, it stays null.
    if (frame == 1) {
        placementEntry = entry("PlacementEntry", QStringLiteral("cadre"), 93, 134, 82,
                               [this] { emit placementConfirmed(placementEntry->currentIndex()); });
        placementEntry->setToolTip(QStringLiteral("alignement du cadre 2 : gauche par défaut"));
    }

    bodyFontButton = makeButton("BodyFontButton", QStringLiteral("fonte"), 166,
                                &FrameEditorPanel::requestBodyFont);
    bodyFontButton->setToolTip(QStringLiteral("police du texte à partir de la 2° ligne"));
    headerFontButton = makeButton("HeaderFontButton", QString::fromUtf8(layout.headerFont), 196,
                                  &FrameEditorPanel::requestHeaderFont);
    headerFontButton->setToolTip(QStringLiteral("police de la 1° ligne"));
    colourButton = makeButton("ColourButton", QStringLiteral("couleur de fond"), 226,
                              &FrameEditorPanel::colourRequested);
    for (QPushButton *button : {bodyFontButton, headerFontButton, colourButton})
        fields.focusOnHover(button);

    transparentBox = new QCheckBox(QString::fromLatin1(layout.transparent), this);
    transparentBox->setObjectName(QString::fromLatin1(controlName("TransparentBox")));
    placeControl(transparentBox, 8, 258, 60, 17);
    transparentBox->setToolTip(QStringLiteral("transparence"));
    // clicked is sent only for a click, so showTransparency never sends transparencyToggled.
    connect(transparentBox, &QCheckBox::clicked, this, &FrameEditorPanel::transparencyToggled);

    notice = new QLabel(this);
    notice->setObjectName(QString::fromLatin1(controlName("Notice")));
    placeControl(notice, 6, 280, w, 48);
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("color: red;"));
    // Hidden until setNotice gives it a text.
    notice->hide();
}

QByteArray FrameEditorPanel::controlName(const char *suffix) const
{
    // Example: frame 0 and "Group" give "frame1Group".
    return QByteArray("frame") + QByteArray::number(number + 1) + suffix;
}

QPushButton *FrameEditorPanel::makeButton(const char *name, const QString &text, int top,
                                          void (FrameEditorPanel::*requested)())
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(controlName(name)));
    // width() is the box's own, set by setGeometry before any button is made.
    placeControl(button, 6, top, width() - 16, 25);
    connect(button, &QPushButton::clicked, this, requested);
    return button;
}

void FrameEditorPanel::requestBodyFont()
{
    emit fontRequested(false);
}

void FrameEditorPanel::requestHeaderFont()
{
    emit fontRequested(true);
}

void FrameEditorPanel::setNotice(const QString &text)
{
    // An empty text clears and hides the notice; any other text shows it in red.
    if (text.isEmpty()) {
        notice->clear();
        notice->hide();
    } else {
        notice->setText(text);
        notice->show();
    }
}

void FrameEditorPanel::showTransparency(bool transparent)
{
    // setChecked sends no clicked, so the card is not asked to change.
    transparentBox->setChecked(transparent);
}

bool FrameEditorPanel::transparencyShown() const
{
    return transparentBox->isChecked();
}

void FrameEditorPanel::setTransparencyEnabled(bool enabled)
{
    transparentBox->setEnabled(enabled);
}

void FrameEditorPanel::showTextAlignmentName(const QString &name)
{
    // Only the line edit's text changes; the list's items stay as they were.
    textAlignmentEntry->setEditText(name);
}

void FrameEditorPanel::relabel(const QString &language)
{
    const FrameLayout &layout = kLayouts[number];
    // The rows that differ between the frames come from the layout; a null placement entry is
    // skipped by showCaptions.
    showCaptions(
        {
            {layout.groupRow, this},
            {layout.alignmentLabelRow, alignmentLabel},
            {1005, headerFontButton},
            {1006, colourButton},
            {1008, bodyFontButton},
            {1029, widthEntry},
            {1030, heightEntry},
            {layout.textAlignmentRow, textAlignmentEntry},
            {1018, topEntry},
            {1024, placementEntry},
            {1025, leftEntry},
            {layout.transparentRow, transparentBox},
        },
        language);
}

void FrameEditorPanel::fillLists(const QString &language)
{
    auto word = [&](Msg n) { return lookupMessage(language, n); };
    auto composed = [&](Msg n, const QString &sign) {
        return [&language, n, sign](int i) {
            return composeMessage(language, n, sign + QString::number(i));
        };
    };
    // Size entries: +20 .. +1, the plain word, -1 .. -20; the left edge
    // moves by at most 10.
    const std::tuple<QComboBox *, Msg, int> steps[] = {
        {widthEntry, Msg::WidthWord, 20},
        {heightEntry, Msg::LengthWord, 20},
        {topEntry, Msg::HeightWord, 20},
        {leftEntry, Msg::LeftEdgeWord, 10},
    };
    // Example: the width gets 41 items, +20 down to +1, the word at index 20, then -1 down to -20;
    // the left edge gets 21, with the word at 10.
    for (const auto &[combo, n, reach] : steps) {
        combo->clear();
        combo->addItems(incrementItems(reach, composed(n, QStringLiteral(" + ")), word(n),
                                       composed(n, QStringLiteral(" "))));
        combo->setCurrentIndex(reach);
    }

    const QStringList alignments{word(Msg::TextWord), word(Msg::LeftWord), word(Msg::CentredWord),
                                 word(Msg::RightWord)};
    textAlignmentEntry->clear();
    textAlignmentEntry->addItems(alignments);
    textAlignmentEntry->setCurrentIndex(0);
    // The tip now comes from the catalogue in the language, replacing the French tip set when the
    // box was made.
    textAlignmentEntry->setToolTip(word(kLayouts[number].textAlignmentTipRow));
    // Null for the first frame.
    if (placementEntry) {
        placementEntry->clear();
        placementEntry->addItems({word(Msg::FrameWord), word(Msg::LeftWord), word(Msg::CentredWord),
                                  word(Msg::RightWord)});
        placementEntry->setCurrentIndex(0);
        placementEntry->setToolTip(word(Msg::Frame2PlacementTip));
    }
}
