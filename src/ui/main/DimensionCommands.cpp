// The main window's entry fields for the card's geometry: each reads the
// increment typed into it when Enter is released.
#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/card/DimensionEntry.h"
#include "core/card/GeometrySnapshot.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/platform/ScreenMetrics.h"
#include "core/state/ProgramState.h"
#include "ui/main/CardGroupPanel.h"
#include "ui/main/FrameEditorPanel.h"
#include "ui/main/IconGroupPanel.h"
#include "ui/main/MainWindow.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Widgets.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/session/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

const QString &MainWindow::language() const
{
    return context.run.program.currentLanguage;
}

void MainWindow::frameEntered(int frame, FrameField field, const QString &text)
{
    const int increment = readIncrement(text, field == FrameField::LeftEdge);
    // applyFrameEntry changes the card and hands back the notice for the frame's box; an empty
    // notice hides it (see setNotice).
    showFrameNotice(frame, applyFrameEntry(context.run.card, frame, field, increment, language()));
    afterFrameOrCardChange();
}

void MainWindow::showFrameNotice(int frame, const QString &notice)
{
    // frame indexes frameEditors as 0 or 1.
    frameEditors[frame]->setNotice(notice);
}

void MainWindow::showPlace(int target)
{
    const CardModel &card = context.run.card;
    // Target 2 is the icon; 0 and 1 are the two frames.
    const bool icon = target == 2;
    const QRect box = icon ? card.icon.rect() : card.frames[target].rect();
    const VGroupBox *group = icon ? static_cast<VGroupBox *>(iconPanel) : frameEditors[target];
    auto word = [this](Msg id) { return lookupMessage(language(), id); };
    // The first arg fills %1 and %2, and each later arg the next place: the title, then left edge
    // or margin with box.left(), then top, width and length, each with its value.
    showStatus(QStringLiteral("%1 : %2 %3, %4 %5, %6 %7, %8 %9")
                   .arg(group->title().trimmed(), word(icon ? Msg::MarginWord : Msg::LeftEdgeWord))
                   .arg(box.left())
                   .arg(word(Msg::HeightWord))
                   .arg(box.top())
                   .arg(word(Msg::WidthWord))
                   .arg(box.width())
                   .arg(word(Msg::LengthWord))
                   .arg(box.height()));
}

void MainWindow::afterFrameOrCardChange()
{
    const CardModel &card = context.run.card;
    ProgramState &state = context.run.program;
    // The notice comes once: after the flag is set, it never shows again while the flag stays set.
    if ((card.frames[0].transparent || card.frames[1].transparent) &&
        !state.transparencyNoticeShown) {
        state.transparencyNoticeShown = true;
        dialogs().showMessage(message(Msg::ChangesWaitForOpaqueFrames));
    }
}

void MainWindow::placeMainWindow()
{
    const CardPreviewWindow *preview = context.windows.preview;
    // Nothing moves until the card is shown and its preview exists; the window keeps its height on
    // the screen.
    if (!context.previewState.cardShown || !preview)
        return;
    move(mainWindowLeftBesidePreview(screenSize().width(), width(), preview->x(),
                                     context.run.card.width),
         y());
}

bool MainWindow::cardEntriesInLandscape() const
{
    const QString shown = cardPanel->orientationText();
    // The plain word and vertical both count as upright: only another shown text counts as
    // landscape.
    return shown != lookupMessage(language(), Msg::Orientation) &&
           shown != lookupMessage(language(), Msg::Vertical);
}

void MainWindow::cardSizeEntered(bool shortSide, const QString &text)
{
    CardModel &card = context.run.card;
    const int v = readIncrement(text, false);
    // "largeur" is the card's short side: its height once turned.
    if (shortSide != cardEntriesInLandscape())
        card.setCardSize(card.width + v, card.height);
    else
        card.setCardSize(card.width, card.height + v);
    afterFrameOrCardChange();
}

void MainWindow::iconEntered(IconField field, const QString &text)
{
    CardModel &card = context.run.card;
    CardIcon icon = card.icon;
    // The copy is changed and handed back whole to setIconGeometry.
    const int v = readIncrement(text, false);
    switch (field) {
    case IconField::Width:
        icon.width += v;
        break;
    case IconField::Height:
        icon.height += v;
        break;
    case IconField::Left:
        icon.left += v;
        break;
    case IconField::Top:
        icon.top += v;
        break;
    }
    card.setIconGeometry(icon);
    // A size change resizes both icon previews here; a move goes out as iconChanged instead.
    if (field == IconField::Width || field == IconField::Height) {
        iconPreview->resize(icon.width, icon.height);
        iconBackgroundPreview->resize(icon.width, icon.height);
    } else {
        emit iconChanged();
    }
}

void MainWindow::gapEntered(const QString &text)
{
    // Text that readWholeNumber gives no number for leaves the gap as it was; a number is bounded
    // before it is narrowed to 16 bits.
    if (const auto gap = readWholeNumber(text))
        context.run.card.gap = qint16(cardBounds::boundedPosition(*gap));
}

void MainWindow::orientationEntered(const QString &text)
{
    CardModel &card = context.run.card;
    // Only the horizontal word turns the card; any other text, the plain word included, means
    // vertical.
    const Orientation target = text == lookupMessage(language(), Msg::Horizontal)
                                   ? Orientation::Horizontal
                                   : Orientation::Vertical;
    GeometrySnapshot &snapshots = context.run.geometry;
    switchOrientation(card, target, snapshots.slot(snapshots.currentSlot));
    placeMainWindow();
}

void MainWindow::chooseStandardFormat(const QString &chosen)
{
    // The list's first item, the standard formats heading, has no row here, so choosing it changes
    // nothing.
    const std::pair<Msg, StandardFormat> formats[] = {
        {Msg::FormatDefault, StandardFormat::Default}, {Msg::FormatNormal, StandardFormat::Normal},
        {Msg::FormatMedium, StandardFormat::Medium},   {Msg::FormatLarge, StandardFormat::Large},
        {Msg::FormatSquare, StandardFormat::Square},
    };
    CardModel &card = context.run.card;
    for (const auto &[formatName, format] : formats) {
        // Matched by the word in the current language, as fillLists wrote the list.
        if (chosen != lookupMessage(language(), formatName))
            continue;
        const QSize size = standardFormatSize(format, card.isLandscape());
        card.setCardSize(size.width(), size.height());
        // The A4 button is enabled or disabled by the chosen format.
        cardPanel->setFitA4Enabled(standardFormatAllowsA4(format));
        GeometrySnapshot &snapshots = context.run.geometry;
        // A snapshot is taken into slot -1 only when no slot is current and the card stands
        // upright.
        if (snapshots.currentSlot == -1 && !card.isLandscape())
            snapshots.take(-1, card);
        relayoutProportionally(card);
        placeMainWindow();
        return;
    }
}

void MainWindow::fitToA4()
{
    CardModel &card = context.run.card;
    const QSize size = a4AdjustedSize(card.isLandscape());
    card.setCardSize(size.width(), size.height());
}

void MainWindow::resetCardSize(bool shortSide)
{
    // A card not loaded yet has no orientation of its own: it stands upright.
    CardModel &card = context.run.card;
    const bool landscape = card.isLandscape();
    // The short side's reset always writes the card's width and the long side's its height; in
    // landscape, the initial width and height trade places.
    if (shortSide)
        card.setCardSize(landscape ? card.initialHeight : card.initialWidth, card.height);
    else
        card.setCardSize(card.width, landscape ? card.initialWidth : card.initialHeight);
}

void MainWindow::resetIconPlace(IconField field)
{
    CardModel &card = context.run.card;
    CardIcon icon = card.icon;
    // Any field but Left resets the top.
    if (field == IconField::Left)
        icon.left = card.iconHomeLeft;
    else
        icon.top = card.iconHomeTop;
    card.setIconGeometry(icon);
    emit iconChanged();
}

void MainWindow::cardTopSliderMoved(int value)
{
    CardPreviewWindow *preview = context.windows.preview;
    if (!preview || !preview->isVisible()) {
        // With no visible preview, the slider goes back to 1; the valueChanged this sends comes
        // back here once and, with the slider already at 1, sends no more.
        cardPanel->showTopSliderValue(1);
        return;
    }
    // Example: 50 on a screen 1080 high gives 540 as the window's top, which is also stored as the
    // card's trackbarTop.
    const int top = roundEven(screenSize().height() * value / 100.0);
    preview->move(preview->x(), top);
    context.run.card.trackbarTop = qint16(top);
}
