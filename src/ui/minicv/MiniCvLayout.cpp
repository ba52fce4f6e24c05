// The mini-CV sheet's element layout and the save indicator: the window's
// side of the rules in core/minicv/MiniCvLayout.

#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/minicv/MiniCvElementPanel.h"
#include "ui/minicv/MiniCvPrintOptionsPanel.h"

#include "core/base/Rounding.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"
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
// The colours showSaveState gives the print panel's button row when there are unsaved changes.
constexpr Colour kDirtyColour = 0x0000FF;
// The colours showSaveState gives the print panel's button row once everything is saved.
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

QString zoneHeading(int zone)
{
    // Only zones 1 to 3 have headings; zone 4 and any other number get an empty string, which
    // seedZoneHeading ignores.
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
    // Zone elements map to 1-based zones: ElementZone1 is zone 1, ElementZone1 + 2 is zone 3. A
    // zone gets its heading and height only when it is switched on.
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
    elementPanel->setElementEnabled(ElementWebSite, !bothPhones);
    // Element states follow setElementBoxState: 0 unchecked, 1 checked, 2 partial. With both
    // phones on, a checked web site goes to 2. Without both, a web site at 2 whose box still shows
    // checked or partial goes back to 1.
    if (bothPhones && m.elementState(ElementWebSite) == 1)
        m.setElementState(ElementWebSite, 2);
    else if (!bothPhones && m.elementState(ElementWebSite) == 2 &&
             elementPanel->isChecked(ElementWebSite))
        m.setElementState(ElementWebSite, 1);

    // isChecked counts a partially checked box as checked.
    elementPanel->setElementEnabled(
        ElementContactOption, contactOptionAvailable(elementPanel->isChecked(ElementPhone),
                                                     elementPanel->isChecked(ElementMobile),
                                                     elementPanel->isChecked(ElementEmail),
                                                     elementPanel->isChecked(ElementWebSite)));
}

void MiniCvEditorWindow::setElementBoxState(int element, Qt::CheckState state)
{
    // Under the guard: the caller lays the sheet out once for all.
    const bool guard = elementGuard;
    elementGuard = true;
    elementPanel->setState(element, state);
    elementGuard = guard;
    // Qt::Checked is stored as 1 and Qt::PartiallyChecked as 2; anything else is stored as 0.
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
    // The fourth base row is left at 0.
    model.baseRow = {model.row1, model.row2, model.row3, 0};
}

void MiniCvEditorWindow::layOutSheet()
{
    // The photo's visibility is its element's and the photo command's alone.
    placeControl(photo, 330, 14, 110, 130);
    // This must come before elementStates is read, since it can change the web site's state.
    updateContactBoxes();
    recordRowGrid();
    const std::array<int, kMiniCvElements> states = elementStates();
    MiniCvSheetGeometry geometry = sheetGeometry();
    geometry.layOutCivil(states, nationalityLabel->font(), columnMemory());
    int lowest = 0;
    const ContactPlacement placement = geometry.layOutContact(states, &lowest);
    model.contactTop = {qint16(placement.top[0]), qint16(placement.top[1]),
                        qint16(placement.top[2]), qint16(placement.top[3])};
    // The contact frame needs 20 px below its lowest placed row.
    model.contactNeed = lowest + 20;
    geometry.layOutMobility(states);
    placeSheet(geometry);
    // Zones are stacked after placeSheet, so they start below the controls just placed.
    layOutZones();
    // The web-site box may have become an address line, or back.
    nameFields();
}

void MiniCvEditorWindow::layOutZones()
{
    // A layout asked for during a pass only marks itself pending, and the running loop repeats
    // instead of nesting.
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
    // Each zone's current editor height is handed to the geometry, which returns their tops and
    // heights.
    std::array<int, 4> heights{};
    for (int zone = 0; zone < 4; ++zone)
        heights[zone] = zones[zone]->height();
    MiniCvSheetGeometry geometry = sheetGeometry();
    const ZoneStack stack = geometry.layOutZones(elementStates(), heights);
    model.zoneTop = stack.tops;
    model.zoneHeight = stack.heights;
    placeSheet(geometry);
    fitWindowToSheet();
}

void MiniCvEditorWindow::fitWindowToSheet()
{
    // The sheet ends 10 px below the mobility panel: a panel whose bottom is at 580 gives a height
    // of 591.
    const int sheetHeight = designGeometry(mobilityPanel).bottom() + 1 + 10;
    sheet->resize(sheet->width(), sheetHeight);
    const QRect print = designGeometry(printPanel);
    // The height per cent is the print's: the window shows the whole sheet
    // and the print options, or scrolls.
    const int wanted = std::max(sheetHeight + 1, print.bottom() + 1 + 10);

    const QScreen *where = screen();
    // Without a screen, 1024 × 768 is assumed.
    const QRect available = where ? where->availableGeometry() : QRect(QPoint(), QSize(1024, 768));
    // The title bar can be measured only while the window is shown; before that it counts as 0.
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
        const int right = leftOf(elementPanel);
        const int width = sheet->width() + scrollBar;
        // With the element panel at 464, a 440 px sheet and a 16 px bar, the area is 456 wide at x
        // 8, and never left of 0.
        sheetScroller->setGeometry(std::max(0, right - width), 0, width, height);
    }
    setFixedHeight(height);

    // Never above or below the screen: the title bar stays within reach.
    const QRect frame = frameGeometry();
    // The window first moves up when its bottom is off the screen, then down if its top went above
    // it, so the top wins on a screen too short for both.
    int top = frame.top();
    if (frame.bottom() > available.bottom())
        top = available.bottom() + 1 - frame.height();
    top = std::max(top, available.top());
    if (top != frame.top())
        move(x(), y() + top - frame.top());
}

void MiniCvEditorWindow::fillSheetOnOpening()
{
    // With the sheet at 560, zone 4 grows by 601 − 560 = 41 px. Nothing happens when the sheet is
    // already as tall or zone 4 is off.
    const int room = kDesignSheetHeight - sheet->height();
    if (room <= 0 || !on(document, ElementZone4))
        return;
    zones[3]->resize(zones[3]->width(), zones[3]->height() + room);
    layOutZones();
}

void MiniCvEditorWindow::zoneTextChanged(int zone)
{
    RichEdit *editor = zones[zone - 1];
    // The line count is kept even when the height is not adjusted.
    model.zoneLineCount[zone - 1] = editor->document()->blockCount();
    if (!model.editorReady || !model.autoHeight)
        return;
    QTextDocument *document = editor->document();
    const int frame = 2 * editor->frameWidth();
    const int documentHeight = int(std::ceil(document->size().height())) + frame;
    // The height of a one-line zone, margins and frame included, is the lower input
    // zoneEditorHeight gets beside the document's own height.
    const int oneLine = QFontMetrics(document->defaultFont()).lineSpacing() +
                        int(std::ceil(2 * document->documentMargin())) + frame;
    const int height = zoneEditorHeight(documentHeight, oneLine);
    // An unchanged height skips the relayout, which ends the repeat passes in layOutZones.
    if (height == editor->height())
        return;
    editor->resize(editor->width(), height);
    layOutZones();
}

// ---- The column shifts

void MiniCvEditorWindow::askColumnShift(bool stateColumn, bool contactColumn)
{
    // The caption names the frames the shift applies to: both, the state frame alone, or the
    // contact frame alone.
    const Msg caption = stateColumn && contactColumn ? Msg::AlignBothFrames
                        : stateColumn                ? Msg::AlignStateFrame
                                                     : Msg::AlignContactFrame;
    const auto answer =
        dialogs().inputText(message(caption), message(Msg::ColumnShiftPrompt), QStringLiteral("0"));
    if (!answer)
        return;
    // Anything but a whole number is no shift at all.
    const std::optional<int> shift = parseColumnShift(*answer);
    // A shift of 0 changes nothing, just like an invalid answer.
    if (!shift || *shift == 0)
        return;
    // When both columns are asked for, both shift by the same amount.
    if (stateColumn)
        shiftStateColumn(*shift);
    if (contactColumn)
        shiftContactColumn(*shift);
}

void MiniCvEditorWindow::shiftStateColumn(int d)
{
    MiniCvSheetGeometry geometry = sheetGeometry();
    SheetColumnMemory columns = columnMemory();
    geometry.shiftStateColumn(d, columns);
    // The column memory updated by the shift is kept for later layouts, which pass it back to
    // layOutCivil.
    keepColumnMemory(columns);
    placeSheet(geometry);
    // The first-name edit has moved, so the recorded edit column follows it.
    model.editColumn = qint16(leftOf(firstNameEdit));
}

void MiniCvEditorWindow::shiftContactColumn(int d)
{
    MiniCvSheetGeometry geometry = sheetGeometry();
    geometry.shiftContactColumn(d);
    placeSheet(geometry);
}

// ---- The save indicator

void MiniCvEditorWindow::checkElements(int code)
{
    const auto changed = document.changedElements();
    const int count = int(std::count(changed.begin(), changed.end(), true));
    // Messages appear only for a loaded file in verbose mode. One change names the element's index
    // and its caption from when the file was read, several give their count, and none is reported
    // only when code is 99. The indicator is refreshed in every case.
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
    // Before the editor is ready, neither the actions nor the colours are touched.
    if (!model.editorReady)
        return;
    // Saving stays at hand whatever the indicator says.
    saveCvAction->setEnabled(true);
    // Quitting everything is possible only once nothing is left unsaved.
    quitAllAction->setEnabled(!dirty);
    printPanel->setButtonRowColour(toQColor(dirty ? kDirtyColour : kCleanColour));
}
