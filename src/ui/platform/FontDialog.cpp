/*
 * Builds the program's font dialog and the family, size and colour lists it offers. The
 * constructor fills the family list from fontDialogFamilies, lays out the widgets, and wires each
 * list to its entry so that choosing in one writes the other. It then loads the request's preset.
 * A new family text runs familyChosen, which refills the style and size lists. Every change ends
 * in refreshSample, which rebuilds the font through choice() and lets checkEntries enable or
 * disable OK. The request is copied into the dialog and read again for the size limit and the
 * ForceExists check.
 */
#include "ui/platform/FontDialog.h"

#include "core/base/CardBounds.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Whether a family's style slants. Qt counts italic styles only, and many
// families (DejaVu, the default one here) slant by "Oblique" styles.
bool slanted(const QString &family, const QString &style)
{
    // Any one of the three tests is enough: a style named "Oblique" that the database does not
    // report as italic still counts as slanted.
    return QFontDatabase::italic(family, style) ||
           style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive) ||
           style.contains(QLatin1String("Italic"), Qt::CaseInsensitive);
}

// The stroke fonts of the earlier platform: Qt cannot tell them by kind.
// Whether a style narrows or widens the letters, which a regular face does not.
bool hasWidthWord(const QString &style)
{
    // Words are matched anywhere in the name and in any case, so "SemiCondensed" counts through
    // "Condensed".
    for (const char *word : {"Condensed", "Narrow", "Compressed", "Expanded", "Extended", "Wide"})
        if (style.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isStrokeFamily(const QString &family)
{
    // Known only by these exact names, case included; FontListOption::NoVector drops them from the
    // list.
    return family == QLatin1String("Modern") || family == QLatin1String("Roman") ||
           family == QLatin1String("Script");
}

bool hasLatin(const QString &family)
{
    // FontListOption::Ansi keeps only families whose writing systems include Latin.
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin);
}

// One entry of the effects colour list: the label shown and the colour it stands for.
struct NamedColour
{
    const char *name;
    QRgb rgb;
};

// The list order of the colour box and of fontDialogColours, which both read this table, so an
// index names the same colour in each.
constexpr NamedColour kColours[] = {
    {"Noir", 0x000000},   {"Marron", 0x800000},  {"Vert", 0x008000},     {"Olive", 0x808000},
    {"Marine", 0x000080}, {"Violet", 0x800080},  {"Sarcelle", 0x008080}, {"Gris", 0x808080},
    {"Argent", 0xC0C0C0}, {"Rouge", 0xFF0000},   {"Citron", 0x00FF00},   {"Jaune", 0xFFFF00},
    {"Bleu", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},     {"Blanc", 0xFFFFFF},
};

QIcon swatch(const QColor &colour)
{
    // A 20 by 12 pixel chip filled with the colour and framed in grey, so light colours still show
    // against a light list.
    QPixmap pixmap(20, 12);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    // The frame is shrunk by one pixel on the right and bottom because a one-pixel pen draws one
    // pixel past the rectangle's width and height.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

bool limited(const FontRequest &request)
{
    // The limit holds only with the LimitSize flag and a positive maxSize; a maxSize of 0 turns it
    // off even when the flag is set.
    return request.options.testFlag(FontListOption::LimitSize) && request.maxSize > 0;
}

} // namespace

QStringList fontDialogFamilies(FontListOptions options)
{
    QStringList out;
    // Each family is tested against each set option in turn and kept only when none of them
    // rejects it.
    for (const QString &family : QFontDatabase::families()) {
        // Private families are left out whatever the options.
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // Smooth scalability is what TrueType asks for, and what the NoOem test below uses to tell
        // bitmap fonts.
        const bool scalable = QFontDatabase::isSmoothlyScalable(family);
        if (options.testFlag(FontListOption::TrueType) && !scalable)
            continue;
        // What prints as it shows is what the printer can scale.
        if (options.testFlag(FontListOption::Wysiwyg) && !QFontDatabase::isScalable(family))
            continue;
        if (options.testFlag(FontListOption::Ansi) && !hasLatin(family))
            continue;
        // The OEM fonts were the fixed-pitch bitmap fonts of the console.
        if (options.testFlag(FontListOption::NoOem) && !scalable &&
            QFontDatabase::isFixedPitch(family))
            continue;
        if (options.testFlag(FontListOption::NoVector) && isStrokeFamily(family))
            continue;
        out << family;
    }
    return out;
}

QList<int> fontDialogSizes(const QString &family, const FontRequest &request)
{
    // An empty family name also gets the standard series.
    QList<int> sizes = QFontDatabase::isScalable(family) || family.isEmpty()
                           ? QFontDatabase::standardSizes()
                           : QFontDatabase::pointSizes(family);
    // A bitmap family for which the database gives no sizes falls back to the standard series
    // rather than offering none.
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    // Sizes outside the bounds are dropped and the bounds themselves kept: with minSize 8 and
    // maxSize 12, a series 6, 8, 10, 12, 14 keeps 8, 10 and 12.
    if (limited(request))
        sizes.removeIf([&](int s) { return s < request.minSize || s > request.maxSize; });
    return sizes;
}

QList<QColor> fontDialogColours()
{
    QList<QColor> out;
    // Read from the same table as the dialog's colour box, so the two orders match.
    for (const NamedColour &c : kColours)
        out << QColor(c.rgb);
    return out;
}

FontDialog::FontDialog(const FontRequest &fontRequest, QWidget *parent)
    : QDialog(parent)
    , request(fontRequest)
{
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("Police"));

    familyEdit = new QLineEdit(this);
    familyList = new QListWidget(this);
    familyList->addItems(fontDialogFamilies(request.options));
    styleList = new QListWidget(this);
    sizeEdit = new QLineEdit(this);
    // These are the card's font bounds, separate from the request's LimitSize bounds, which only
    // checkEntries tests.
    sizeEdit->setValidator(
        new QIntValidator(cardBounds::kMinFontSize, cardBounds::kMaxFontSize, sizeEdit));
    sizeList = new QListWidget(this);
    for (QListWidget *list : {familyList, styleList, sizeList})
        list->setMinimumHeight(130);
    familyList->setMinimumWidth(190);
    styleList->setMinimumWidth(120);
    sizeList->setMaximumWidth(70);
    sizeEdit->setMaximumWidth(70);

    auto *effects = new QGroupBox(QStringLiteral("Effets"), this);
    strikeOutBox = new QCheckBox(QStringLiteral("&Barré"), effects);
    underlineBox = new QCheckBox(QStringLiteral("&Souligné"), effects);
    colourList = new QComboBox(effects);
    for (const NamedColour &c : kColours)
        colourList->addItem(swatch(QColor(c.rgb)), QString::fromUtf8(c.name), QColor(c.rgb));
    auto *colourLabel = new QLabel(QStringLiteral("&Couleur :"), effects);
    colourLabel->setBuddy(colourList);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOutBox);
    effectsLayout->addWidget(underlineBox);
    effectsLayout->addWidget(colourLabel);
    effectsLayout->addWidget(colourList);
    effectsLayout->addStretch();
    // Shown when the request asks for effects, by its flag or by the Effects option. When hidden,
    // the boxes still feed choice() with their preset values.
    effects->setVisible(request.effects || request.options.testFlag(FontListOption::Effects));

    auto *sampleBox = new QGroupBox(QStringLiteral("Exemple"), this);
    sample = new QLabel(QStringLiteral("AaBbYyZz"), sampleBox);
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumSize(200, 60);
    sample->setFrameShape(QFrame::StyledPanel);
    // Auto-filled so that the white Window colour refreshSample sets is painted behind the text.
    sample->setAutoFillBackground(true);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample);

    auto *buttons = new QDialogButtonBox(this);
    okButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *familyLabel = new QLabel(QStringLiteral("&Police :"), this);
    familyLabel->setBuddy(familyEdit);
    auto *styleLabel = new QLabel(QStringLiteral("St&yle :"), this);
    styleLabel->setBuddy(styleList);
    auto *sizeLabel = new QLabel(QStringLiteral("&Taille :"), this);
    sizeLabel->setBuddy(sizeEdit);

    auto *grid = new QGridLayout(this);
    grid->addWidget(familyLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(familyEdit, 1, 0);
    grid->addWidget(sizeEdit, 1, 2);
    grid->addWidget(familyList, 2, 0);
    // The style list spans the entry row and the list row because it has no entry of its own.
    grid->addWidget(styleList, 1, 1, 2, 1);
    grid->addWidget(sizeList, 2, 2);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 3);

    // The text check stops the entry from being rewritten with the name it already holds, which
    // would run familyChosen again.
    connect(familyList, &QListWidget::currentTextChanged, this, [this](const QString &family) {
        if (!family.isEmpty() && familyEdit->text() != family)
            familyEdit->setText(family);
    });
    // Matching ignores case, so typing "arial" selects "Arial". A name not in the list still
    // refills styles and sizes, from whatever the database gives for it.
    connect(familyEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        const auto found = familyList->findItems(text, Qt::MatchFixedString);
        if (!found.isEmpty() && familyList->currentItem() != found.first())
            familyList->setCurrentItem(found.first());
        familyChosen();
    });
    connect(sizeList, &QListWidget::currentTextChanged, this, [this](const QString &size) {
        if (!size.isEmpty() && sizeEdit->text() != size)
            sizeEdit->setText(size);
    });
    // Sizes match only as exact text, so "010" selects no list item even though it is a valid
    // size.
    connect(sizeEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        const auto found = sizeList->findItems(text, Qt::MatchExactly);
        if (!found.isEmpty() && sizeList->currentItem() != found.first())
            sizeList->setCurrentItem(found.first());
        refreshSample();
    });
    connect(styleList, &QListWidget::currentTextChanged, this, [this] { refreshSample(); });
    connect(strikeOutBox, &QCheckBox::toggled, this, [this] { refreshSample(); });
    connect(underlineBox, &QCheckBox::toggled, this, [this] { refreshSample(); });
    connect(colourList, &QComboBox::currentIndexChanged, this, [this] { refreshSample(); });

    // The preset.
    const QFont &font = request.font;
    // The preset colour is looked up among the items' data, and black is used when the request has
    // no valid colour.
    int colourIndex =
        colourList->findData(request.color.isValid() ? request.color : QColor(Qt::black));
    // A valid colour that is not among the sixteen gets an item of its own at the end, so the
    // dialog can hand it back unchanged.
    if (colourIndex < 0 && request.color.isValid()) {
        colourList->addItem(swatch(request.color), QStringLiteral("Personnalisée"), request.color);
        colourIndex = colourList->count() - 1;
    }
    // If nothing was found, the first item, black, is chosen.
    colourList->setCurrentIndex(qMax(0, colourIndex));
    strikeOutBox->setChecked(font.strikeOut());
    underlineBox->setChecked(font.underline());
    // Setting the family runs familyChosen through textChanged, so the style list is already
    // filled when the loop below reads it.
    familyEdit->setText(font.family());
    // The style whose weight and slant are the preset's: the style names
    // differ from family to family.
    // Of the styles that match, the one nearest the preset's weight and of
    // normal width: "Book" rather than "ExtraLight" or "Condensed".
    int best = -1;
    int bestCost = 0;
    // For an upright, non-bold preset of weight 400, "Book" at 400 costs 0, "Light" at 300 costs
    // 100 and "Condensed" at 400 costs 1000, so "Book" is picked. On equal cost the earlier row
    // stays.
    for (int i = 0; i < styleList->count(); ++i) {
        const QString style = styleList->item(i)->text();
        // Boldness and slant must both match exactly before the weight is weighed.
        if (QFontDatabase::bold(font.family(), style) != font.bold() ||
            slanted(font.family(), style) != font.italic())
            continue;
        const int cost = std::abs(QFontDatabase::weight(font.family(), style) - font.weight()) +
                         (hasWidthWord(style) ? 1000 : 0);
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    const bool matched = best >= 0;
    if (matched)
        styleList->setCurrentRow(best);
    // A family without that style (a font standing in for a missing one
    // often has no bold italic) keeps the preset's all the same: the system
    // draws it from the upright faces.
    if (!matched && (font.bold() || font.italic())) {
        // The name gives only boldness and slant. choice() rebuilds the font from the words "Bold"
        // and "Italic" because the family does not list this style.
        const QString style = font.bold() && font.italic() ? QStringLiteral("Bold Italic")
                              : font.bold()                ? QStringLiteral("Bold")
                                                           : QStringLiteral("Italic");
        styleList->addItem(style);
        styleList->setCurrentRow(styleList->count() - 1);
    }
    // The family item was selected through the entry's text; it is centred so that it is visible
    // in the long list.
    if (familyList->currentItem())
        familyList->scrollToItem(familyList->currentItem(), QAbstractItemView::PositionAtCenter);
    // A font sized in pixels has no point size and is read as 10. With a limit, 10 under a minSize
    // of 12 becomes 12.
    const int size = font.pointSize() > 0 ? font.pointSize() : 10;
    // Setting the size text selects the matching size item and refreshes the sample.
    sizeEdit->setText(
        QString::number(limited(request) ? qBound(request.minSize, size, request.maxSize) : size));
    // One last refresh, so the sample and the OK button reflect every preset value however the
    // signals above fired.
    refreshSample();
}

void FontDialog::familyChosen()
{
    // The current style is kept by name when the new family has a style of that name, matched
    // regardless of case.
    const QString keepStyle =
        styleList->currentItem() ? styleList->currentItem()->text() : QString();
    const QString family = familyEdit->text();
    styleList->clear();
    QStringList styles = QFontDatabase::styles(family);
    // A family for which the database knows no styles, such as a typed name that is not installed,
    // gets one style named Normal.
    if (styles.isEmpty())
        styles << QStringLiteral("Normal");
    // Lightest first, upright before slanted: the order people read styles in
    // (the font database gives them in no useful order).
    std::stable_sort(styles.begin(), styles.end(), [&](const QString &a, const QString &b) {
        const int wa = QFontDatabase::weight(family, a);
        const int wb = QFontDatabase::weight(family, b);
        if (wa != wb)
            return wa < wb;
        return !QFontDatabase::italic(family, a) && QFontDatabase::italic(family, b);
    });
    styleList->addItems(styles);
    auto kept = styleList->findItems(keepStyle, Qt::MatchFixedString);
    // Without a kept name the first style, the lightest, is chosen; this also refreshes the sample
    // through currentTextChanged.
    styleList->setCurrentItem(kept.isEmpty() ? styleList->item(0) : kept.first());

    // The typed size stays in the entry across the refill even when the new family does not list
    // it; in that case no size item is selected.
    const QString keepSize = sizeEdit->text();
    sizeList->clear();
    for (int s : fontDialogSizes(family, request))
        sizeList->addItem(QString::number(s));
    const auto found = sizeList->findItems(keepSize, Qt::MatchExactly);
    if (!found.isEmpty())
        sizeList->setCurrentItem(found.first());
    refreshSample();
}

FontChoice FontDialog::choice() const
{
    const QString family = familyEdit->text();
    // An empty or unreadable size reads as 0 and becomes 1, so the font is always built with a
    // positive point size.
    const int size = qMax(1, sizeEdit->text().toInt());
    const QString style = styleList->currentItem() ? styleList->currentItem()->text() : QString();
    QFont font = QFontDatabase::font(family, style, size);
    // The database's font is used only when it really has the family asked for, in any case, and
    // the style is one the family lists. A style added from the preset, or a family that is not
    // installed, goes to the branch below.
    if (font.family().compare(family, Qt::CaseInsensitive) == 0 &&
        QFontDatabase::styles(family).contains(style)) {
        // A card stores a slanted style as italic.
        font.setItalic(slanted(family, style));
    } else {
        // Here boldness and slant come from the style's words alone: "Bold Oblique" gives a bold
        // italic font.
        font = QFont(family, size);
        font.setBold(style.contains(QLatin1String("Bold"), Qt::CaseInsensitive));
        font.setItalic(style.contains(QLatin1String("Italic"), Qt::CaseInsensitive) ||
                       style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive));
    }
    // Set again so the chosen size holds whichever branch built the font.
    font.setPointSize(size);
    font.setStrikeOut(strikeOutBox->isChecked());
    font.setUnderline(underlineBox->isChecked());
    // The colour is read back from the current combo item's data.
    return FontChoice{font, colourList->currentData().value<QColor>()};
}

void FontDialog::refreshSample()
{
    // The sample is drawn with the very font and colour that choice() returns.
    const FontChoice chosen = choice();
    sample->setFont(chosen.font);
    QPalette p = sample->palette();
    p.setColor(QPalette::WindowText, chosen.color);
    // The background is white under any colour, so a light text colour shows as it would on white.
    p.setColor(QPalette::Window, Qt::white);
    sample->setPalette(p);
    // checkEntries runs after every change that reaches the sample, so OK always follows the
    // entries.
    checkEntries();
}

void FontDialog::checkEntries()
{
    // A blank or spaces-only family disables OK.
    bool ok = !familyEdit->text().trimmed().isEmpty();
    // With ForceExists the family must be one the list holds, compared regardless of case.
    if (request.options.testFlag(FontListOption::ForceExists))
        ok = ok && !familyList->findItems(familyEdit->text(), Qt::MatchFixedString).isEmpty();
    bool sizeOk = false;
    // The size must read as a positive whole number and, when limited, lie in the bounds: with
    // minSize 8 and maxSize 12, "14" disables OK.
    const int size = sizeEdit->text().toInt(&sizeOk);
    ok = ok && sizeOk && size > 0;
    if (limited(request))
        ok = ok && size >= request.minSize && size <= request.maxSize;
    okButton->setEnabled(ok);
}
