// The mini-CV sheet's element layout and the save indicator: the window's
// side of the rules in core/minicv/MiniCvLayout.

#include "ui/minicv/MiniCvEditorWindow.h"

#include "core/base/Rounding.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/platform/Dialogs.h"
#include "core/state/ProgramState.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/Widgets.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHelp = 10;
constexpr Colour kDirtyColour = 0x0000FF;
constexpr Colour kCleanColour = 0x008000;
// The sheet's design height, which the last zone fills on opening.
constexpr int kDesignSheetHeight = 601;

bool on(const MiniCvDocument &document, int element)
{
    return document.isOn(element);
}

int leftOf(const QWidget *widget)
{
    return designGeometry(widget).left();
}

// A label beside its box, their middles on one line.
void placeRow(QLabel *label, int labelLeft, QLineEdit *edit, int editLeft, int top)
{
    moveControlTo(edit, editLeft, top);
    moveControlTo(label, labelLeft, top + (edit->height() - label->height()) / 2);
    edit->show();
    label->show();
}

void hideRow(QLabel *label, QLineEdit *edit)
{
    edit->hide();
    label->hide();
}

QString zoneHeading(int zone)
{
    switch (zone) {
    case 1:
        return message(Msg::LanguagesHeading);
    case 2:
        return message(Msg::TrainingHeading);
    case 3:
        return message(Msg::ExperienceHeading);
    default:
        return QString();
    }
}

} // namespace

// ---- The element switch

void MiniCvEditorWindow::applyElementRules(int element)
{
    MiniCvDocument &m = document;
    // Without phone or mobile the web site takes the free row.
    if ((element == ElementPhone || element == ElementMobile) && !on(m, element))
        setElementBoxState(ElementWebSite, Qt::Checked);
    if (element == ElementPhoto)
        photo->setVisible(on(m, ElementPhoto));
    if (element >= ElementZone1 && element <= ElementZone4 && on(m, element)) {
        const int zone = element - ElementZone1 + 1;
        seedZoneHeading(zone);
        if (model.autoHeight)
            zoneTextChanged(zone);
    }
}

void MiniCvEditorWindow::updateContactBoxes()
{
    MiniCvDocument &m = document;
    // Phone and mobile together leave no row for the web site.
    const bool bothPhones = on(m, ElementPhone) && on(m, ElementMobile);
    elementBoxes[ElementWebSite]->setEnabled(!bothPhones);
    if (bothPhones && m.elementState(ElementWebSite) == 1)
        m.setElementState(ElementWebSite, 2);
    else if (!bothPhones && m.elementState(ElementWebSite) == 2 &&
             elementBoxes[ElementWebSite]->isChecked())
        m.setElementState(ElementWebSite, 1);

    elementBoxes[ElementContactOption]->setEnabled(contactOptionAvailable(
        elementBoxes[ElementPhone]->isChecked(), elementBoxes[ElementMobile]->isChecked(),
        elementBoxes[ElementEmail]->isChecked(), elementBoxes[ElementWebSite]->isChecked()));
}

void MiniCvEditorWindow::setElementBoxState(int element, Qt::CheckState state)
{
    // Under the guard: the caller lays the sheet out once for all.
    const bool guard = elementGuard;
    elementGuard = true;
    elementBoxes[element]->setCheckState(state);
    elementGuard = guard;
    document.setElementState(element, state == Qt::Checked            ? 1
                                      : state == Qt::PartiallyChecked ? 2
                                                                      : 0);
}

void MiniCvEditorWindow::seedZoneHeading(int zone)
{
    // Only an empty zone gets the heading: the user's own text stays.
    RichEdit *editor = zones[zone - 1];
    if (!editor->document()->isEmpty())
        return;
    const QString heading = zoneHeading(zone);
    if (!heading.isEmpty())
        editor->setPlainText(heading);
}

// ---- The sheet

RowGrid MiniCvEditorWindow::rowGridNow() const
{
    return {model.row1, model.row2, model.row3};
}

void MiniCvEditorWindow::recordRowGrid()
{
    // From the design's controls, so the grid holds before any element has
    // been switched.
    model.rowHeight = qint16(ageEdit->height());
    model.labelHeight = qint16(ageLabel->height());
    model.editColumn = qint16(leftOf(firstNameEdit));
    const RowGrid grid = rowGrid(model.rowHeight);
    model.row1 = qint16(grid.row1);
    model.row2 = qint16(grid.row2);
    model.row3 = qint16(grid.row3);
    model.baseRow = {model.row1, model.row2, model.row3, 0};
}

void MiniCvEditorWindow::layOutSheet()
{
    // The photo's visibility is its element's and the photo command's alone.
    placeControl(photo, 330, 14, 110, 130);
    updateContactBoxes();
    layOutCivilFrame();
    layOutContactFrame();
    layOutMobilityRow();
    layOutZones();
}

void MiniCvEditorWindow::layOutCivilFrame()
{
    const bool civility = on(document, ElementCivility);
    civilityGroup->setVisible(civility);
    placeControl(civilityGroup, 15, 10, 280, 28);
    placeControl(civilPanel, 15, civility ? 45 : 10, 300, 100);

    recordRowGrid();
    const RowGrid grid = rowGridNow();
    const int column = model.editColumn;
    const bool age = on(document, ElementAge);
    const bool nationality = on(document, ElementNationality);
    if (age)
        placeRow(ageLabel, 10, ageEdit, column, grid.row1);
    else
        hideRow(ageLabel, ageEdit);
    if (nationality) {
        if (age) {
            // Beside the age, where the design has it, pushed right when a
            // larger font widened the age column.
            const int ageRight = leftOf(ageEdit) + ageEdit->width();
            placeRow(nationalityLabel, std::max<int>(model.savedNationalityLabelLeft, ageRight + 5),
                     nationalityEdit, model.savedNationalityEditLeft, grid.row1);
            fitNationalityPair();
        } else {
            // In the age's place, its box in the column of the others.
            const int room = civilPanel->width() - 5 - column;
            nationalityEdit->resize(std::clamp(room, 0, 90), nationalityEdit->height());
            placeRow(nationalityLabel, 10, nationalityEdit, column, grid.row1);
        }
    } else {
        hideRow(nationalityLabel, nationalityEdit);
    }
    if (on(document, ElementMaritalStatus))
        placeRow(maritalLabel, 10, maritalEdit, column,
                 age || nationality ? grid.row2 - 1 : grid.row1);
    else
        hideRow(maritalLabel, maritalEdit);
}

void MiniCvEditorWindow::layOutContactFrame()
{
    const RowGrid grid = rowGridNow();
    ContactRows rows;
    rows.phone = on(document, ElementPhone);
    rows.mobile = on(document, ElementMobile);
    rows.email = on(document, ElementEmail);
    rows.webChecked = on(document, ElementWebSite);
    const auto option =
        ContactOption(std::min<int>(document.elementState(ElementContactOption), 2));
    const ContactPlacement placement = placeContactRows(grid, rows, option);
    model.contactTop = {qint16(placement.top[0]), qint16(placement.top[1]),
                        qint16(placement.top[2]), qint16(placement.top[3])};

    // The contact rows line up with the address, whatever font moved it.
    const int column = leftOf(addressEdit);
    const std::array<std::pair<QLabel *, QLineEdit *>, 4> pairs{{{phoneLabel, phoneEdit},
                                                                 {mobileLabel, mobileEdit},
                                                                 {emailLabel, emailEdit},
                                                                 {webLabel, webEdit}}};
    for (int i = 0; i < 4; ++i) {
        auto [label, edit] = pairs[i];
        if (placement.top[i] > 0)
            placeRow(label, 10, edit, column, placement.top[i]);
        else
            hideRow(label, edit);
    }
    if (placement.extraLine) {
        moveControlTo(webEdit, column, kExtraLineTop);
        webEdit->show();
    }

    const int lowest = lowestContactRow(placement, grid, option);
    model.contactNeed = lowest + 20;
    const QRect frame = designGeometry(contactPanel);
    placeControl(contactPanel, frame.left(), frame.top(), frame.width(), lowest + 25);
}

void MiniCvEditorWindow::layOutMobilityRow()
{
    const bool vehicle = on(document, ElementVehicle);
    const bool licence = on(document, ElementLicence);
    vehicleGroup->setVisible(vehicle);
    licenceGroup->setVisible(licence);
    moveControlTo(licenceGroup, vehicle ? 190 : 10, designGeometry(licenceGroup).top());
    const QRect contact = designGeometry(contactPanel);
    moveControlTo(mobilityPanel, designGeometry(mobilityPanel).left(), contact.bottom() + 1 + 5);
}

void MiniCvEditorWindow::layOutZones()
{
    if (zonesBusy) {
        zonesPending = true;
        return;
    }
    zonesBusy = true;
    // Once more when the pass itself changed a zone's height; the second
    // pass finds the sheet where it is.
    for (int pass = 0; pass < 3; ++pass) {
        zonesPending = false;
        stackZoneBlocks();
        if (!zonesPending)
            break;
    }
    zonesBusy = false;
}

void MiniCvEditorWindow::stackZoneBlocks()
{
    std::array<bool, 4> shown{};
    std::array<int, 4> heights{};
    for (int zone = 0; zone < 4; ++zone) {
        shown[zone] = on(document, ElementZone1 + zone);
        heights[zone] = zones[zone]->height() + kZoneChrome;
        model.zoneHeight[zone] = shown[zone] ? heights[zone] : 0;
    }
    const std::array<int, 4> tops = stackZones(heights, shown);
    model.zoneTop = tops;

    zoneTitles[0]->setVisible(shown[0]);
    zones[0]->setVisible(shown[0]);
    placeControl(zoneTitles[0], 10, 8, kZoneEditorWidth, 20);
    placeControl(zones[0], 10, kZoneEditorTop, kZoneEditorWidth, zones[0]->height());
    int bottom = 0;
    if (shown[0])
        bottom = heights[0];
    for (int i = 0; i < 3; ++i) {
        QFrame *block = zoneBlocks[i];
        block->setVisible(shown[i + 1]);
        zoneTitles[i + 1]->show();
        zones[i + 1]->show();
        placeControl(block, 0, tops[i + 1], kZoneFrameWidth, heights[i + 1]);
        placeControl(zoneTitles[i + 1], 10, 8, kZoneEditorWidth, 20);
        placeControl(zones[i + 1], 10, kZoneEditorTop, kZoneEditorWidth, zones[i + 1]->height());
        if (shown[i + 1])
            bottom = tops[i + 1] + heights[i + 1];
    }
    const int frameTop = zoneFrameTop(on(document, ElementVehicle), on(document, ElementLicence));
    placeControl(zonePanel, 0, frameTop, kZoneFrameWidth, std::max(bottom + 5, 20));
    const QRect mobility = designGeometry(mobilityPanel);
    placeControl(mobilityPanel, mobility.left(), mobility.top(), mobility.width(),
                 frameTop + zonePanel->height() + 5);
    fitWindowToSheet();
}

void MiniCvEditorWindow::fitWindowToSheet()
{
    const int sheetHeight = designGeometry(mobilityPanel).bottom() + 1 + 10;
    sheet->resize(sheet->width(), sheetHeight);
    const QRect print = designGeometry(printGroup);
    // The height per cent is the print's: the window shows the whole sheet
    // and the print options, or scrolls.
    const int wanted = std::max(sheetHeight + 1, print.bottom() + 1 + 10);

    const QScreen *where = screen();
    const QRect available = where ? where->availableGeometry() : QRect(QPoint(), QSize(1024, 768));
    const int titleBar = isVisible() ? frameGeometry().height() - height() : 0;
    const int room = available.height() - titleBar;
    const bool scroll = wanted > room;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    // The sheet keeps its height, which prints; only the window shows less
    // of it at once.
    if (scroll && !sheetScroller) {
        sheetScroller = new QScrollArea(this);
        sheetScroller->setObjectName(QStringLiteral("sheetScroller"));
        sheetScroller->setFrameShape(QFrame::NoFrame);
        sheetScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        sheetScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        sheetScroller->setWidgetResizable(false);
        sheetScroller->setWidget(sheet);
        sheet->show();
        sheetScroller->show();
    } else if (!scroll && sheetScroller) {
        QFrame *taken = qobject_cast<QFrame *>(sheetScroller->takeWidget());
        taken->setParent(this);
        placeControl(taken, 8, 0, taken->width(), taken->height());
        taken->show();
        sheetScroller->deleteLater();
        sheetScroller = nullptr;
    }
    const int height = scroll ? room : wanted;
    if (sheetScroller) {
        // Left of the element boxes, the scroll bar in the gap beside them.
        const int right = leftOf(elementGroup);
        const int width = sheet->width() + scrollBar;
        sheetScroller->setGeometry(std::max(0, right - width), 0, width, height);
    }
    setFixedHeight(height);

    // Never above or below the screen: the title bar stays within reach.
    const QRect frame = frameGeometry();
    int top = frame.top();
    if (frame.bottom() > available.bottom())
        top = available.bottom() + 1 - frame.height();
    top = std::max(top, available.top());
    if (top != frame.top())
        move(x(), y() + top - frame.top());
}

void MiniCvEditorWindow::fillSheetOnOpening()
{
    const int room = kDesignSheetHeight - sheet->height();
    if (room <= 0 || !on(document, ElementZone4))
        return;
    zones[3]->resize(zones[3]->width(), zones[3]->height() + room);
    layOutZones();
}

void MiniCvEditorWindow::zoneTextChanged(int zone)
{
    RichEdit *editor = zones[zone - 1];
    model.zoneLineCount[zone - 1] = editor->document()->blockCount();
    if (!model.editorReady || !model.autoHeight)
        return;
    QTextDocument *document = editor->document();
    const int frame = 2 * editor->frameWidth();
    const int documentHeight = int(std::ceil(document->size().height())) + frame;
    const int oneLine = QFontMetrics(document->defaultFont()).lineSpacing() +
                        int(std::ceil(2 * document->documentMargin())) + frame;
    const int height = zoneEditorHeight(documentHeight, oneLine);
    if (height == editor->height())
        return;
    editor->resize(editor->width(), height);
    layOutZones();
}

// ---- The column shifts

void MiniCvEditorWindow::askColumnShift(bool stateColumn, bool contactColumn)
{
    const Msg caption = stateColumn && contactColumn ? Msg::AlignBothFrames
                        : stateColumn                ? Msg::AlignStateFrame
                                                     : Msg::AlignContactFrame;
    const auto answer =
        dialogs().inputText(message(caption), message(Msg::ColumnShiftPrompt), QStringLiteral("0"));
    if (!answer)
        return;
    // Anything but a whole number is no shift at all.
    const std::optional<int> shift = parseColumnShift(*answer);
    if (!shift || *shift == 0)
        return;
    if (stateColumn)
        shiftStateColumn(*shift);
    if (contactColumn)
        shiftContactColumn(*shift);
}

void MiniCvEditorWindow::shiftStateColumn(int d)
{
    const int nameLeft = leftOf(nameEdit);
    std::vector<ColumnItem> items;
    for (QLineEdit *edit : {firstNameEdit, nameEdit, ageEdit, maritalEdit})
        items.push_back({0, edit->width()});
    // The nationality pair moves as far as the name's box does.
    for (QWidget *pair :
         {static_cast<QWidget *>(nationalityLabel), static_cast<QWidget *>(nationalityEdit)})
        items.push_back({leftOf(pair) - nameLeft, pair->width()});
    const int column = clampColumnLeft(leftOf(firstNameEdit) + d, items, civilPanel->width());
    const int moved = column - nameLeft;
    for (QLineEdit *edit : {firstNameEdit, nameEdit, ageEdit, maritalEdit})
        moveControlTo(edit, column, designGeometry(edit).top());
    for (QWidget *pair :
         {static_cast<QWidget *>(nationalityLabel), static_cast<QWidget *>(nationalityEdit)})
        moveControlTo(pair, leftOf(pair) + moved, designGeometry(pair).top());
    model.savedNationalityLabelLeft = qint16(model.savedNationalityLabelLeft + moved);
    model.savedNationalityEditLeft = qint16(model.savedNationalityEditLeft + moved);
    model.editColumn = qint16(column);
}

void MiniCvEditorWindow::shiftContactColumn(int d)
{
    const QList<QLineEdit *> column = {addressEdit, phoneEdit,    mobileEdit,
                                       emailEdit,   address2Edit, webEdit};
    std::vector<ColumnItem> items;
    for (QLineEdit *edit : column)
        items.push_back({0, edit->width()});
    const int left = clampColumnLeft(leftOf(addressEdit) + d, items, contactPanel->width());
    for (QLineEdit *edit : column)
        moveControlTo(edit, left, designGeometry(edit).top());
}

// ---- The save indicator

void MiniCvEditorWindow::checkElements(int code)
{
    const auto changed = document.changedElements();
    const int count = int(std::count(changed.begin(), changed.end(), true));
    if (model.fileLoaded && model.verboseMode && count == 1) {
        for (int i = 0; i < kMiniCvElements; ++i)
            if (changed[i])
                dialogs().showMessage(MessageKind::Information,
                                      message(Msg::ElementNoLongerInitial) + QLatin1Char(' ') +
                                          QString::number(i) + QLatin1Char(' ') +
                                          model.referenceNames.value(i),
                                      MessageButton::Ok, kHelp);
    } else if (model.fileLoaded && model.verboseMode && count > 1) {
        dialogs().showMessage(MessageKind::Information,
                              message(Msg::ChangedElementCount) + QLatin1Char(' ') +
                                  QString::number(count),
                              MessageButton::Ok, kHelp);
    } else if (model.fileLoaded && code == 99 && model.verboseMode && count == 0) {
        dialogs().showMessage(MessageKind::Information, message(Msg::NothingToReport),
                              MessageButton::Ok, kHelp);
    }
    refreshSaveState();
}

void MiniCvEditorWindow::refreshSaveState()
{
    showSaveState(document.isModified());
}

void MiniCvEditorWindow::showSaveState(bool dirty)
{
    if (!model.editorReady)
        return;
    // Saving stays at hand whatever the indicator says.
    saveCvAction->setEnabled(true);
    quitAllAction->setEnabled(!dirty);
    QPalette p = buttonPanel->palette();
    p.setColor(QPalette::Window, toQColor(dirty ? kDirtyColour : kCleanColour));
    buttonPanel->setPalette(p);
    buttonPanel->setAutoFillBackground(true);
}
