/*
 * Draws a miniature of a card sheet and runs the dialog where the sheet's layout and print options
 * are chosen. chooseSheetLayout converts the current card's pixel size to millimetres, hands the
 * last choices to the dialog and, on OK, keeps the dialog's choices for the run and tries to store
 * them. Inside the dialog, showLayout fills the fields from a listed layout, and each field change
 * goes through refresh. refresh resolves the geometry on a simulated A4 page and updates the
 * miniature, the start limit and the bleed note, while editedLayout and choices read the fields
 * back. The filling flag is raised whenever the code itself sets fields, so those changes neither
 * mark the layout edited nor trigger a refresh.
 */
#include "ui/print/SheetLayoutDialog.h"

#include "core/card/CardModel.h"
#include "core/print/PrintState.h"
#include "core/print/SheetPrinting.h"
#include "core/run/RunState.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ModalRun.h"
#include "ui/platform/ProblemBoxes.h"
#include "ui/print/PrintCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

SheetMiniature::SheetMiniature(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(160, 200);
    setAccessibleName(captionText(ProgramCaption::SheetPreview));
}

void SheetMiniature::setSheet(const SheetGeometry &g, int start, bool withMarks, double bleedMm)
{
    geometry = g;
    startAt = start;
    // Each call replaces the previous places and marks rather than adding to them.
    places.clear();
    marks.clear();
    // Measured at a tenth of a millimetre, as the printer would place them.
    PrinterMetrics tenth;
    // At 254 dots per inch one dot is 25.4/254 = 0.1 mm. The whole-number rectangles placeCards
    // returns are therefore in tenths of a millimetre, and dividing by 10 gives millimetres: a
    // place at (105, 230) starts at 10.5 mm, 23 mm.
    tenth.dpiX = tenth.dpiY = 254;
    // The integer rectangles are kept as well, since cropMarks is given them in the same
    // tenth-millimetre units.
    QList<QRect> rects;
    for (const CardPlace &place : placeCards(g, tenth)) {
        rects.append(place.rect);
        places.append(QRectF(place.rect.left() / 10.0, place.rect.top() / 10.0,
                             place.rect.width() / 10.0, place.rect.height() / 10.0));
    }
    // The marks are asked for with the bleed widened by kCropMarkClearanceMm, then converted to
    // millimetres like the places.
    if (withMarks)
        for (const QLine &mark : cropMarks(rects, tenth, bleedMm + kCropMarkClearanceMm))
            marks.append(QLineF(mark.p1() / 10.0, mark.p2() / 10.0));
    // update only schedules a repaint; paintEvent draws from the stored places and marks.
    update();
}

void SheetMiniature::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    const QSizeF paper = geometry.paperMm;
    // Until a sheet with a paper size is set, only the background is drawn, which also avoids
    // dividing by a zero paper size below.
    if (paper.isEmpty())
        return;
    // The scale fits the paper in the widget with 4 px left on each side, and the translate
    // centres it. At the 220×300 size hint, A4 gives min(212/210, 292/297) ≈ 0.983 px a
    // millimetre, so the page is about 206×292 px.
    const double scale = qMin((width() - 8) / paper.width(), (height() - 8) / paper.height());
    p.translate((width() - paper.width() * scale) / 2, (height() - paper.height() * scale) / 2);
    p.scale(scale, scale);
    // A pen width of 0 is cosmetic, one pixel wide at any scale, so lines stay thin although
    // coordinates are in millimetres.
    p.setPen(QPen(Qt::darkGray, 0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(QPointF(), paper));
    for (int i = 0; i < places.size(); ++i) {
        // Places before the start are the ones already used on the sheet: with startAt 3, the
        // first two are drawn hollow in light grey and the rest are filled.
        const bool used = i + 1 < startAt;
        p.setBrush(used ? QBrush(Qt::NoBrush) : QBrush(QColor(0xE8, 0xF4, 0xFC)));
        p.setPen(QPen(used ? Qt::lightGray : Qt::darkBlue, 0));
        p.drawRect(places[i]);
    }
    p.setPen(QPen(Qt::black, 0));
    p.drawLines(marks);
}

namespace {

// A field's name for screen readers: its label without the colon.
QString fieldName(QString label)
{
    // Removes a final colon and any spaces before it, so "Columns :" becomes "Columns"; a label
    // without a final colon is returned unchanged.
    label.remove(QRegularExpression(QStringLiteral("\\s*:$")));
    return label;
}

// The range starts at 0 unless a low value is given. At the minimum, a special value text, if one
// is set, is shown instead of the number.
QDoubleSpinBox *millimetres(double high, double low = 0.0)
{
    auto *box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

QSpinBox *count(int low, int high)
{
    auto *box = new QSpinBox;
    box->setRange(low, high);
    return box;
}

} // namespace

SheetLayoutDialog::SheetLayoutDialog(const SheetChoices &choices, const QSizeF &card, int gap,
                                     QWidget *parent)
    : QDialog(parent)
    , layouts(allLayouts())
    , cardMm(card)
    , cardGap(gap)
{
    setObjectName(QStringLiteral("SheetLayoutDialog"));
    setWindowTitle(captionText(ProgramCaption::SheetLayoutTitle));
    // A layout entered and never saved by name is offered as it was chosen,
    // or OK would put another in its place.
    const SheetLayoutDefinition &entered = choices.layout;
    // Only Centred and Fixed layouts can be the user's own, so no other kind is appended here.
    if ((entered.kind == LayoutKind::Centred || entered.kind == LayoutKind::Fixed) &&
        !entered.builtIn && !findLayout(layouts, entered.name))
        layouts.append(entered);

    layoutBox = new QComboBox;
    for (const SheetLayoutDefinition &definition : std::as_const(layouts))
        layoutBox->addItem(layoutName(definition, programState().currentLanguage));
    kindBox = new QComboBox;
    kindBox->addItems(
        {captionText(ProgramCaption::CentredOnSheet), captionText(ProgramCaption::MeasuresGiven)});
    paperBox = new QComboBox;
    paperBox->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    landscapeBox = new QCheckBox(captionText(ProgramCaption::LandscapePaper));
    // At 0 the box shows the special text instead of a number, and 0 is what editedLayout passes
    // on for that choice.
    columnsBox = count(0, 20);
    columnsBox->setSpecialValueText(captionText(ProgramCaption::AsManyAsFit));
    rowsBox = count(0, 20);
    rowsBox->setSpecialValueText(captionText(ProgramCaption::AsManyAsFit));
    cardWidthBox = millimetres(500);
    // Likewise, a card size of 0 shows the text for the card's own size.
    cardWidthBox->setSpecialValueText(captionText(ProgramCaption::CardsOwnSize));
    cardHeightBox = millimetres(500);
    cardHeightBox->setSpecialValueText(captionText(ProgramCaption::CardsOwnSize));
    leftBox = millimetres(500);
    topBox = millimetres(500);
    pitchXBox = millimetres(500);
    pitchYBox = millimetres(500);
    gapBox = millimetres(100);
    unitBox = new QComboBox;
    unitBox->addItems(
        {captionText(ProgramCaption::Millimetres), captionText(ProgramCaption::Inches)});
    nameEdit = new QLineEdit;
    saveButton = new QPushButton(captionText(ProgramCaption::SaveLayout));
    removeButton = new QPushButton(captionText(ProgramCaption::RemoveLayout));
    // refresh replaces this upper limit with the number of places the sheet holds.
    startBox = count(1, kMaxStartAt);
    cropMarksBox = new QCheckBox(captionText(ProgramCaption::CropMarks));
    programMarkBox = new QCheckBox(captionText(ProgramCaption::ProgramMark));
    bleedBox = millimetres(kMaxBleedMm);
    geometryLabel = new QLabel;
    geometryLabel->setObjectName(QStringLiteral("geometryLabel"));
    geometryLabel->setWordWrap(true);
    bleedNoteLabel = new QLabel;
    bleedNoteLabel->setObjectName(QStringLiteral("bleedNoteLabel"));
    bleedNoteLabel->setWordWrap(true);
    bleedNoteLabel->setHidden(true);
    miniature = new SheetMiniature;

    auto *form = new QFormLayout;
    form->addRow(captionText(ProgramCaption::LayoutField), layoutBox);
    form->addRow(captionText(ProgramCaption::PlacementField), kindBox);
    form->addRow(captionText(ProgramCaption::PaperField), paperBox);
    form->addRow(QString(), landscapeBox);
    form->addRow(captionText(ProgramCaption::UnitField), unitBox);
    form->addRow(captionText(ProgramCaption::ColumnsField), columnsBox);
    form->addRow(captionText(ProgramCaption::RowsField), rowsBox);
    form->addRow(captionText(ProgramCaption::CardWidthField), cardWidthBox);
    form->addRow(captionText(ProgramCaption::CardHeightField), cardHeightBox);
    form->addRow(captionText(ProgramCaption::FirstLeftField), leftBox);
    form->addRow(captionText(ProgramCaption::FirstTopField), topBox);
    form->addRow(captionText(ProgramCaption::PitchXField), pitchXBox);
    form->addRow(captionText(ProgramCaption::PitchYField), pitchYBox);
    form->addRow(captionText(ProgramCaption::GapField), gapBox);
    auto *saving = new QHBoxLayout;
    saving->addWidget(nameEdit);
    saving->addWidget(saveButton);
    saving->addWidget(removeButton);
    form->addRow(captionText(ProgramCaption::NameField), saving);
    form->addRow(captionText(ProgramCaption::StartAtField), startBox);
    form->addRow(QString(), cropMarksBox);
    form->addRow(QString(), programMarkBox);
    form->addRow(captionText(ProgramCaption::BleedField), bleedBox);

    auto *buttons = new QDialogButtonBox;
    okButton =
        buttons->addButton(captionText(ProgramCaption::DialogOk), QDialogButtonBox::AcceptRole);
    cancelButton =
        buttons->addButton(captionText(ProgramCaption::DialogCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    side->addWidget(miniature, 1);
    side->addWidget(geometryLabel);
    side->addWidget(bleedNoteLabel);
    auto *top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(side, 1);
    // Each field is named by its label, for screen readers.
    for (int i = 0; i < form->rowCount(); ++i) {
        auto *label = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::LabelRole)
                                                 ? form->itemAt(i, QFormLayout::LabelRole)->widget()
                                                 : nullptr);
        QLayoutItem *field = form->itemAt(i, QFormLayout::FieldRole);
        if (label && field && field->widget() && !label->text().isEmpty())
            field->widget()->setAccessibleName(fieldName(label->text()));
    }
    nameEdit->setAccessibleName(fieldName(captionText(ProgramCaption::NameField)));
    auto *whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(buttons);

    // The fields are filled before their change signals are connected, so the initial values do
    // not mark the layout edited. The one refresh comes at the end of showLayout, and an unknown
    // name falls back to the first layout.
    const std::optional<SheetLayoutDefinition> chosen = findLayout(layouts, choices.layout.name);
    startBox->setValue(choices.startAt);
    cropMarksBox->setChecked(choices.cropMarks);
    programMarkBox->setChecked(choices.programMark);
    bleedBox->setValue(choices.bleedMm);
    showLayout(chosen ? indexOfLayout(chosen->name) : 0);

    // A layout picked in the list replaces every field and clears edited.
    connect(layoutBox, &QComboBox::currentIndexChanged, this, &SheetLayoutDialog::showLayout);
    // A field of the layout changed makes it a layout of the user's own; the
    // start, the marks and the bleed only change how it prints.
    const auto fieldChanged = [this] {
        if (!filling)
            edited = true;
        refresh();
    };
    for (QSpinBox *box : {columnsBox, rowsBox})
        connect(box, &QSpinBox::valueChanged, this, fieldChanged);
    for (QDoubleSpinBox *box : lengthBoxes())
        connect(box, &QDoubleSpinBox::valueChanged, this, fieldChanged);
    for (QComboBox *box : {kindBox, paperBox})
        connect(box, &QComboBox::currentIndexChanged, this, fieldChanged);
    connect(landscapeBox, &QCheckBox::toggled, this, fieldChanged);
    // These only refresh and leave edited alone, so the chosen layout stays a listed one.
    connect(startBox, &QSpinBox::valueChanged, this, &SheetLayoutDialog::refresh);
    connect(bleedBox, &QDoubleSpinBox::valueChanged, this, &SheetLayoutDialog::refresh);
    connect(cropMarksBox, &QCheckBox::toggled, this, &SheetLayoutDialog::refresh);
    connect(saveButton, &QPushButton::clicked, this, &SheetLayoutDialog::saveLayout);
    connect(removeButton, &QPushButton::clicked, this, &SheetLayoutDialog::removeLayout);
    connect(unitBox, &QComboBox::currentIndexChanged, this, &SheetLayoutDialog::changeUnit);
}

QList<QDoubleSpinBox *> SheetLayoutDialog::lengthBoxes() const
{
    // changeUnit relies on this order to pair each box with its saved length and maximum.
    return {cardWidthBox, cardHeightBox, leftBox, topBox, pitchXBox, pitchYBox, gapBox};
}

void SheetLayoutDialog::setLength(QDoubleSpinBox *box, double mm)
{
    // unitMm is 1 for millimetres and 25.4 for inches, so 85 mm shows as 85 or as 3.346 in.
    box->setValue(mm / unitMm);
}

double SheetLayoutDialog::lengthMm(const QDoubleSpinBox *box) const
{
    return box->value() * unitMm;
}

void SheetLayoutDialog::changeUnit(int index)
{
    // The same lengths, read in the other unit: nothing about the layout
    // changes.
    QList<double> lengths;
    // Lengths and maxima are read in millimetres with the old unitMm before it changes; converting
    // afterwards would apply the new factor to old numbers.
    QList<double> highest;
    for (QDoubleSpinBox *box : lengthBoxes()) {
        lengths.append(lengthMm(box));
        highest.append(box->maximum() * unitMm);
    }
    // filling keeps the values set below from marking the layout edited or refreshing the sheet.
    // Its previous value is restored rather than simply cleared.
    const bool wasFilling = std::exchange(filling, true);
    const bool inches = index == 1;
    unitMm = inches ? 25.4 : 1.0;
    for (int i = 0; i < lengths.size(); ++i) {
        QDoubleSpinBox *box = lengthBoxes()[i];
        box->setDecimals(inches ? 3 : 2);
        box->setSingleStep(inches ? 0.05 : 0.5);
        box->setSuffix(inches ? QStringLiteral(" in") : QStringLiteral(" mm"));
        // The maximum is set before the value, so a length valid in millimetres is not clamped by
        // the old maximum: 500 mm becomes a maximum of 19.685 in. Values round to the box's
        // decimals, so 210 mm shows as 8.268 in.
        box->setMaximum(highest[i] / unitMm);
        setLength(box, lengths[i]);
    }
    filling = wasFilling;
}

int SheetLayoutDialog::indexOfLayout(const QString &name) const
{
    const std::optional<SheetLayoutDefinition> found = findLayout(layouts, name);
    // The result is the index of the first listed layout named like findLayout's result, or 0, the
    // first layout, when nothing is found.
    for (int i = 0; found && i < layouts.size(); ++i)
        if (layouts[i].name == found->name)
            return i;
    return 0;
}

void SheetLayoutDialog::showLayout(int index)
{
    if (index < 0 || index >= layouts.size())
        return;
    // Raised for the whole fill so that no setter's signal marks the layout edited or refreshes;
    // refresh runs once at the end.
    filling = true;
    layoutBox->setCurrentIndex(index);
    const SheetLayoutDefinition &definition = layouts[index];
    const bool editable =
        definition.kind == LayoutKind::Centred || definition.kind == LayoutKind::Fixed;
    // The design's layout and one card a page follow the card: they are
    // shown, not edited.
    for (QWidget *field : std::initializer_list<QWidget *>{
             kindBox, paperBox, landscapeBox, columnsBox, rowsBox, cardWidthBox, cardHeightBox,
             leftBox, topBox, pitchXBox, pitchYBox, gapBox})
        field->setEnabled(editable);
    // Index 1 of the placement box stands for Fixed, measures given, and any other kind shows as
    // centred. The paper likewise shows A4 for anything but Letter.
    kindBox->setCurrentIndex(definition.kind == LayoutKind::Fixed ? 1 : 0);
    paperBox->setCurrentIndex(definition.paper == QPageSize::Letter ? 1 : 0);
    landscapeBox->setChecked(definition.landscapePaper);
    columnsBox->setValue(definition.columns);
    rowsBox->setValue(definition.rows);
    setLength(cardWidthBox, definition.cardMm.width());
    setLength(cardHeightBox, definition.cardMm.height());
    setLength(leftBox, definition.firstMm.x());
    setLength(topBox, definition.firstMm.y());
    setLength(pitchXBox, definition.pitchMm.width());
    setLength(pitchYBox, definition.pitchMm.height());
    setLength(gapBox, definition.gapMm);
    // Built-in layouts show an empty name, so saving one needs a name of the user's own, and they
    // cannot be removed.
    nameEdit->setText(definition.builtIn ? QString() : definition.name);
    removeButton->setEnabled(!definition.builtIn);
    edited = false;
    filling = false;
    refresh();
}

SheetLayoutDefinition SheetLayoutDialog::editedLayout() const
{
    const int index = layoutBox->currentIndex();
    // When unedited, the listed definition is returned whole, keeping any kind or flags the fields
    // cannot express.
    if (!edited && index >= 0 && index < layouts.size())
        return layouts[index];
    SheetLayoutDefinition definition;
    definition.name = nameEdit->text().simplified();
    // The fallback name only applies to OK and the preview, since saveLayout refuses an empty name
    // before storing.
    if (definition.name.isEmpty())
        definition.name = captionText(ProgramCaption::UnnamedLayout);
    definition.kind = kindBox->currentIndex() == 1 ? LayoutKind::Fixed : LayoutKind::Centred;
    definition.paper = paperBox->currentIndex() == 1 ? QPageSize::Letter : QPageSize::A4;
    definition.landscapePaper = landscapeBox->isChecked();
    definition.columns = columnsBox->value();
    definition.rows = rowsBox->value();
    definition.cardMm = QSizeF(lengthMm(cardWidthBox), lengthMm(cardHeightBox));
    definition.firstMm = QPointF(lengthMm(leftBox), lengthMm(topBox));
    definition.pitchMm = QSizeF(lengthMm(pitchXBox), lengthMm(pitchYBox));
    definition.gapMm = lengthMm(gapBox);
    return definition;
}

SheetChoices SheetLayoutDialog::choices() const
{
    SheetChoices c;
    c.layout = editedLayout();
    c.startAt = startBox->value();
    c.cropMarks = cropMarksBox->isChecked();
    c.programMark = programMarkBox->isChecked();
    // The bleed is read in millimetres directly: bleedBox is not among the length boxes, and
    // changeUnit leaves it alone.
    c.bleedMm = bleedBox->value();
    return c;
}

void SheetLayoutDialog::refresh()
{
    if (filling)
        return;
    SheetOptions options;
    options.choices = choices();
    // The sheet as a 600 dpi PDF of the locale's paper would have it.
    PrinterMetrics metrics;
    metrics.dpiX = metrics.dpiY = 600;
    metrics.scaleX = metrics.scaleY = 600.0 / 96;
    // The page is always A4, turned when the card is wider than tall. At 600 dpi, 210 × 297 mm
    // gives 4960 × 7015 dots, or 7015 × 4960 for a wide card, and the whole page counts as
    // printable.
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const bool turned = cardMm.width() > cardMm.height();
    metrics.physicalWidth = int((turned ? paper.height() : paper.width()) * 600 / 25.4);
    metrics.physicalHeight = int((turned ? paper.width() : paper.height()) * 600 / 25.4);
    metrics.printableWidth = metrics.physicalWidth;
    metrics.printableHeight = metrics.physicalHeight;
    const SheetGeometry geometry =
        resolveLayout(options.choices.layout, cardMm, metrics, cardGap, 96, options.choices.bleedMm,
                      options.choices.cropMarks ? kCropMarkRoomMm : 0.0);
    // A start past the sheet's last card would print nothing.
    const int places = qMax(1, geometry.columns * geometry.rows);
    if (startBox->maximum() != places) {
        // The signal is blocked so that clamping the value does not re-enter refresh. The start is
        // read again afterwards because setMaximum may have lowered it, for example from 12 to 10.
        const QSignalBlocker quiet(startBox);
        startBox->setMaximum(places);
        startBox->setToolTip(QStringLiteral("1 – %1").arg(places));
        options.choices.startAt = startBox->value();
    }
    miniature->setSheet(geometry, options.choices.startAt, options.choices.cropMarks,
                        options.choices.bleedMm);
    // The fields that say where the cards go follow the placement: a gap
    // for a centred block, margins and pitch for measures given.
    const bool editable =
        editedLayout().kind == LayoutKind::Centred || editedLayout().kind == LayoutKind::Fixed;
    const bool fixed = kindBox->currentIndex() == 1;
    for (QWidget *field : std::initializer_list<QWidget *>{leftBox, topBox, pitchXBox, pitchYBox})
        field->setEnabled(editable && fixed);
    gapBox->setEnabled(editable && !fixed);
    if (!fixed) {
        // A centred block shows where it lies, as a start for measures given.
        const bool wasFilling = std::exchange(filling, true);
        setLength(leftBox, geometry.firstMm.x());
        setLength(topBox, geometry.firstMm.y());
        setLength(pitchXBox, geometry.pitchMm.width());
        setLength(pitchYBox, geometry.pitchMm.height());
        filling = wasFilling;
    }
    const QString &language = programState().currentLanguage;
    geometryLabel->setText(summariseGeometry(geometry, language));
    // What the PDF export will say: the bleed the cards lie too close for.
    const std::optional<Problem> cut = bleedCutBetweenCards(
        sheetBleed(placeCards(geometry, metrics), metrics, options.choices.bleedMm), metrics,
        options.choices.bleedMm, language);
    bleedNoteLabel->setText(cut ? problemBoxes(*cut, language).value(0).text : QString());
    bleedNoteLabel->setHidden(!cut);
}

bool SheetLayoutDialog::refusedWithoutCard(const SheetLayoutDefinition &definition)
{
    // Both OK and saving go through this check, so no layout that holds no card of this size is
    // kept or stored.
    if (layoutHoldsACard(definition, cardMm))
        return false;
    dialogs().showMessage(MessageKind::Warning, captionText(ProgramCaption::LayoutHoldsNoCard),
                          MessageButton::Ok, 9);
    return true;
}

void SheetLayoutDialog::accept()
{
    // On refusal the dialog stays open for a correction.
    if (!refusedWithoutCard(editedLayout()))
        QDialog::accept();
}

bool SheetLayoutDialog::saveLayout()
{
    // This forces editedLayout to build from the fields, so a listed layout, built-in ones
    // included, is saved under the name typed rather than returned unchanged.
    edited = true;
    const SheetLayoutDefinition definition = editedLayout();
    if (refusedWithoutCard(definition))
        return false;
    // An empty name is refused here instead of falling back to the unnamed caption, and a failed
    // store gives the same warning.
    if (nameEdit->text().simplified().isEmpty() || !storeLayout(definition)) {
        dialogs().showMessage(MessageKind::Warning, captionText(ProgramCaption::LayoutNotSaved),
                              MessageButton::Ok, 9);
        return false;
    }
    // The list is reloaded and the saved layout is shown again by its name.
    relist(definition.name);
    return true;
}

void SheetLayoutDialog::relist(const QString &shown)
{
    filling = true;
    // The list is reloaded from the settings, so a layout that was entered but never saved,
    // appended by the constructor, drops out of it.
    layouts = allLayouts();
    layoutBox->clear();
    for (const SheetLayoutDefinition &layout : std::as_const(layouts))
        layoutBox->addItem(layoutName(layout, programState().currentLanguage));
    filling = false;
    showLayout(indexOfLayout(shown));
}

void SheetLayoutDialog::removeLayout()
{
    const int index = layoutBox->currentIndex();
    // Built-in entries, and an index outside the list, are left alone.
    if (index < 0 || index >= layouts.size() || layouts[index].builtIn)
        return;
    removeStoredLayout(layouts[index].name);
    // The design's layout takes the place of the one removed.
    relist(designLayout().name);
}

void chooseSheetLayout(RunState &run, QWidget *parent)
{
    const CardModel &card = run.card;
    // A card is measured in pixels at its screen resolution, or at 96 when that is not positive: a
    // 1004 × 638 px card at 300 ppi is about 85.0 × 54.0 mm. A card gap of 0 is passed on as 8.
    const int ppi = card.screenResolution > 0 ? card.screenResolution : 96;
    SheetLayoutDialog dialog(sheetChoices(run),
                             QSizeF(card.width * 25.4 / ppi, card.height * 25.4 / ppi),
                             card.gap == 0 ? 8 : card.gap, parent);
    if (runModal(dialog) != QDialog::Accepted)
        return;
    // Cancel returns above and leaves run.print.sheet as it was.
    run.print.sheet = dialog.choices();
    // Kept for this run whatever the store says.
    if (!storeSheetChoices(run.print.sheet))
        showProblem(*settingWriteProblem(SettingWrite::WriteRefused), 9);
}
