/*
 * Shows the card in a frameless window and lets the user edit it there. Two RichEdit editors work
 * directly on the card's frame documents, and a label shows the icon; cardChanged lays these
 * children out for each kind of change, and mirrorCard replays every kind. At zoom 1.0 the window
 * paints the background itself, either the pattern or a composite image that has the transparent
 * frames drawn in. At any other zoom the free paintCard draws the whole card, and the children are
 * hidden. Mouse and arrow keys drag and nudge the frames and the icon, and each gesture becomes
 * one history step. Messages raised while painting are queued and shown afterwards.
 */
#include "ui/preview/CardPreviewWindow.h"

#include "core/render/CardRenderer.h"

#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/card/CardHistory.h"
#include "core/card/DimensionEntry.h"
#include "core/card/GeometrySnapshot.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/io/BoundedFile.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/SelectionMarker.h"
#include "ui/session/Session.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>

// Puts the main window just right of the preview, with a 5-pixel gap, unless that would be left of
// the centred position. For example, a 1920 screen and an 800-wide window give half = 560; a
// preview at 0 that is 400 wide gives beside = 405, so the result is roundEven(560). A preview 700
// wide gives 705, which is returned.
int mainWindowLeftBesidePreview(int screenWidth, int mainWidth, int previewLeft, int previewWidth)
{
    const double half = (screenWidth - mainWidth) / 2.0;
    const int beside = previewLeft + previewWidth + 5;
    return beside > half ? beside : roundEven(half);
}

CardPreviewWindow::CardPreviewWindow(RunState &run, PreviewState &viewState, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , card(run.card)
    , run(run)
    , viewState(viewState)
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(QStringLiteral("carte"));
    setToolTip(QStringLiteral("carte avec les éléments cadre1 et cadre 2 "));
    setMouseTracking(true);
    // The whole client area is painted from the card's background image.
    setAttribute(Qt::WA_OpaquePaintEvent);

    iconBox = new QLabel(this);
    iconBox->setObjectName(QStringLiteral("iconBox"));
    iconBox->setScaledContents(true);
    iconBox->setPixmap(builtInIcon());
    iconBox->setGeometry(8, 24, 32, 32);
    // The label lets presses through to the window, so a press on the icon reaches mousePressEvent
    // and can start a drag.
    iconBox->setAttribute(Qt::WA_TransparentForMouseEvents);

    frame1Editor = new RichEdit(this);
    frame1Editor->setObjectName(QStringLiteral("frame1Editor"));
    frame2Editor = new RichEdit(this);
    frame2Editor->setObjectName(QStringLiteral("frame2Editor"));
    // The editors show the card's own texts: what is typed on the card is the
    // card's text, and what a load puts in the card is what they show.
    frame1Editor->setDocument(card.frameTexts[0].get());
    frame2Editor->setDocument(card.frameTexts[1].get());
    // Mouse tracking lets moves with no button pressed arrive for cursor shapes and highlighting.
    // The filter on the editor catches ShortcutOverride and KeyPress, and the filter on its
    // viewport catches mouse, wheel and context-menu events; eventFilter handles all of these.
    for (RichEdit *frame : {frame1Editor, frame2Editor}) {
        frame->setMouseTracking(true);
        frame->viewport()->setMouseTracking(true);
        frame->viewport()->installEventFilter(this);
        frame->installEventFilter(this);
        // The card's history is the one undo: the editor's own would undo
        // behind its back.
        frame->document()->setUndoRedoEnabled(false);
    }
    // Clicking gives the window focus so the arrow keys reach keyPressEvent; pressForDrag also
    // sets focus explicitly.
    setFocusPolicy(Qt::ClickFocus);
    selectionMarker = new SelectionMarker(this);

    // Both key sequences in the first entry call zoomIn; each sequence gets its own QShortcut
    // owned by the window.
    const std::pair<QList<QKeySequence>, void (CardPreviewWindow::*)()> zoomKeys[] = {
        {{QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &CardPreviewWindow::zoomIn},
        {{QKeySequence::ZoomOut}, &CardPreviewWindow::zoomOut},
    };
    for (const auto &[keys, slot] : zoomKeys)
        for (const QKeySequence &key : keys)
            connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
    // Ctrl+0 asks for 100% through setZoom, which still caps the zoom at what fits the screen.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), this), &QShortcut::activated, this,
            [this] { setZoom(1.0); });

    // This menu is popped up by a right click while card access is open; its single item ends the
    // editing.
    editingMenu = new QMenu(this);
    editingMenu->setObjectName(QStringLiteral("editingMenu"));
    editingDoneAction = editingMenu->addAction(QStringLiteral("&ok"));
    editingDoneAction->setObjectName(QStringLiteral("editingDoneAction"));
    connect(editingDoneAction, &QAction::triggered, this, [this] { finishEditing(); });

    // The window becomes the card's observer before mirrorCard pushes the card's current state
    // into the children.
    onCreated();
    card.observer = this;
    mirrorCard();
}

CardPreviewWindow::~CardPreviewWindow()
{
    // The pointer is cleared only if it is still this window, so an observer registered later is
    // left in place.
    if (card.observer == this)
        card.observer = nullptr;
}

void CardPreviewWindow::onCreated()
{
    resources.iconImage = QImage();
}

void CardPreviewWindow::prepareAtStart()
{
    // Each editor is emptied and made read-only, and each frame's base colour is reset before
    // mirrorCard applies the card again.
    run.geometry.take(0, card);
    for (int i = 0; i < 2; ++i) {
        RichEdit *frame = frameEditor(i);
        frame->clear();
        frame->setReadOnly(true);
        card.frames[i].baseColor = CardModel::kDefaultFrameBackground;
    }
    mirrorCard();
}

void CardPreviewWindow::mirrorCard()
{
    // Card-level changes pass -1 as the frame; frame changes are replayed for index 0 and then
    // index 1.
    cardChanged(CardChange::CardGeometry, -1);
    cardChanged(CardChange::CardColour, -1);
    for (int i = 0; i < 2; ++i) {
        cardChanged(CardChange::FrameGeometry, i);
        cardChanged(CardChange::FrameColour, i);
    }
    cardChanged(CardChange::IconGeometry, -1);
}

// Applies one kind of card change to the window and its children; `frame` is 0 or 1 for frame
// changes and is ignored otherwise.
void CardPreviewWindow::cardChanged(CardChange what, int frame)
{
    switch (what) {
    case CardChange::CardGeometry: {
        // A card grown past the screen is shown smaller; shrunk again, at
        // the zoom the user chose.
        const double fitting = std::min(requestedZoom, zoomThatFits());
        // A different fitting zoom goes through applyZoom, which sets zoomFactor and calls back
        // here with CardGeometry. The inner call then resizes, so this one returns. For example, a
        // 3000x2000 card in 1920x1040 of room gives min(0.64, 0.52) = 0.52 and a window of
        // 1560x1040.
        if (fitting != zoomFactor) {
            applyZoom(fitting);
            return;
        }
        // The window never goes below 1x1, even for a card of zero size.
        resize(qMax(1, roundEven(card.width * zoomFactor)),
               qMax(1, roundEven(card.height * zoomFactor)));
        keepOnScreen();
        break;
    }
    case CardChange::CardColour:
        update();
        break;
    case CardChange::FrameGeometry:
        frameEditor(frame)->setGeometry(card.frames[frame].rect());
        // A transparent frame's text lies drawn in the background: drawn
        // again at its new place and size now, not at the next change.
        if (card.frames[frame].transparent && !resources.composite.isNull())
            redrawTransparentFrames();
        break;
    case CardChange::FrameColour:
        // The editor shows backgroundColor, while baseColor is what toggleCardEditing restores
        // when access closes.
        frameEditor(frame)->setBackgroundColour(toQColor(card.frames[frame].backgroundColor));
        break;
    case CardChange::IconGeometry:
        iconBox->setGeometry(card.icon.rect());
        break;
    case CardChange::FrameAlignment:
    case CardChange::FrameFont:
    case CardChange::Orientation:
    case CardChange::Appearance:
        update();
        break;
    }
    // Any change made while zoomed hides the children again, since the zoomed paint path draws
    // their content itself.
    if (zoomFactor != 1.0) {
        // Zoomed, the renderer draws the whole card; the editors and the
        // icon box wait for the card at its size.
        frame1Editor->hide();
        frame2Editor->hide();
        iconBox->hide();
        update();
    }
    // The marker is rescaled after every change, because the selected box or the zoom may have
    // moved.
    updateSelectionMarker();
}

// ---- Messages

void CardPreviewWindow::tell(const QString &text)
{
    // While paintEvent runs, the message is queued instead of shown; flushMessages shows it once
    // painting is over.
    if (painting) {
        pendingMessages.append({false, text});
        return;
    }
    dialogs().showMessage(text);
}

void CardPreviewWindow::tellError(const QString &text)
{
    if (painting) {
        pendingMessages.append({true, text});
        return;
    }
    dialogs().showMessage(MessageKind::Error, text, MessageButton::Ok, 9);
}

void CardPreviewWindow::flushMessages()
{
    // The queue is swapped out before showing anything. Messages raised while the boxes are open
    // are therefore shown directly or queued anew, not mixed into this pass, and the order is
    // kept.
    const auto messages = std::exchange(pendingMessages, {});
    for (const auto &[error, text] : messages) {
        if (error)
            tellError(text);
        else
            tell(text);
    }
}

// ---- Background

int CardPreviewWindow::paintPatternBackground(QPainter &surface)
{
    // patternDrawn is set to true first and cleared again only on an unreadable file or a failed
    // draw.
    resources.patternDrawn = true;
    const QRect rect(0, 0, card.width, card.height);
    const PatternOutcome outcome = paintPattern(surface, card, resources.patternCache, rect);
    if (outcome.status == NoPatternFile)
        return NoPatternFile;
    if (outcome.status == PatternUnreadable) {
        // The unreadable-file warning is shown only once for the resources, but each call still
        // reports PatternUnreadable.
        if (!resources.patternAccessWarned) {
            tell(message(Msg::FileNotAccessibleStart) + card.patternFile +
                 message(Msg::FileNotAccessibleEnd));
        }
        resources.patternAccessWarned = true;
        resources.patternDrawn = false;
        return PatternUnreadable;
    }
    resources.patternFitsTile = outcome.fitsTile ? QStringLiteral("yes") : QStringLiteral("no");
    if (outcome.drawFailed) {
        reportDrawingFailure();
        resources.patternDrawn = false;
    }
    return PatternPainted;
}

// Stretches the pattern, or without a pattern file the pasted image, over the whole surface. A
// pattern file that fails to load leaves the surface unchanged.
void CardPreviewWindow::stretchPatternOnto(QImage &surface)
{
    // The surface may hold the card at fewer pixels than the card has.
    const QRectF whole(QPointF(), QSizeF(surface.size()));
    if (card.patternFile.isEmpty()) {
        if (!pastedImage().isNull()) {
            QPainter painter(&surface);
            painter.drawImage(whole, pastedImage());
        }
        return;
    }
    if (!resources.patternCache.load(card.readablePatternFile()))
        return;
    QPainter painter(&surface);
    // The pattern is first stretched to the card's size and then drawn into the surface rectangle,
    // which shrinks it again when the surface is smaller.
    painter.drawImage(whole, resources.patternCache.stretchedTo(QSize(card.width, card.height)));
}

// Draws the cached composite, which holds the pattern with the transparent frames' texts, onto the
// card's rectangle.
void CardPreviewWindow::paintComposite(QPainter &surface)
{
    const QRect rect(0, 0, card.width, card.height);
    // A change of background empties the picture; it is drawn again from
    // the frames transparent now, which is no failure.
    if (resources.composite.isNull() && surface.isActive())
        for (int i = 0; i < 2; ++i)
            if (card.frames[i].transparent)
                drawFrameIntoComposite(i);
    // A composite that still could not be built, or an inactive painter, is reported once through
    // reportDrawingFailure.
    if (resources.composite.isNull() || !surface.isActive()) {
        reportDrawingFailure();
        return;
    }
    // A composite at the card's own size is copied pixel for pixel; a bounded, smaller one is
    // stretched back to the card's rectangle.
    if (rect.size() == resources.composite.size())
        surface.drawImage(rect.topLeft(), resources.composite);
    else
        surface.drawImage(rect, resources.composite);
}

QImage CardPreviewWindow::renderBackground(const QRect &region)
{
    // Only the part asked for is drawn: the icon's box of a card larger than
    // the screen needs no picture of the whole card.
    const QRect area =
        region.isNull() ? QRect(0, 0, qMax(1, card.width), qMax(1, card.height)) : region;
    // The surface is at least 1x1 and is filled with the card colour first, so any area that
    // nothing draws over shows that colour.
    QImage surface(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface.fill(toQColor(card.backgroundColor));
    QPainter painter(&surface);
    // After this shift, card coordinates land inside the region: with the region (8,24,32,32),
    // card point (8,24) becomes surface pixel (0,0).
    painter.translate(-area.topLeft());
    // With either frame transparent, the composite replaces the pattern. Otherwise the pasted
    // image is drawn only when the card has no pattern file at all.
    if (card.frames[0].transparent || card.frames[1].transparent)
        paintComposite(painter);
    else if (paintPatternBackground(painter) == NoPatternFile && !pastedImage().isNull())
        // What is printed over a card without a pattern: the user sees it.
        painter.drawImage(QRect(0, 0, card.width, card.height), pastedImage());
    return surface;
}

const QImage &CardPreviewWindow::pastedImage() const
{
    return run.pastedImage;
}

void CardPreviewWindow::paintCard(QPainter &painter)
{
    // Nothing is drawn once quitting has begun.
    if (run.program.quitRequested)
        return;
    painter.drawImage(0, 0, renderBackground());
}

void CardPreviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed where the card file or the slider put it, it may reach past the
    // screen's edge; the whole card is seen.
    keepOnScreen();
}

// painting marks the span in which tell and tellError queue instead of opening boxes.
void CardPreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painting = true;
    if (zoomFactor != 1.0) {
        // Zoomed, the free ::paintCard draws the whole card at zoomFactor, keeping scaled pictures
        // in zoomPictures, which applyZoom empties on each change of scale.
        if (!run.program.quitRequested) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            ::paintCard(painter, card, zoomPictures, QPointF(), zoomFactor, &pastedImage());
        }
        painting = false;
        return;
    }
    paintCard(painter);
    painting = false;
    // Queued messages are shown on the next turn of the event loop, outside paintEvent.
    if (!pendingMessages.isEmpty())
        QTimer::singleShot(0, this, [this] { flushMessages(); });
}

// ---- Refresh, icon

void CardPreviewWindow::refreshCard()
{
    // Pending events run first, so a pointer move or an edit in progress sets its flag before the
    // checks below.
    QCoreApplication::processEvents();
    const PreviewState &state = viewState;
    if (run.program.quitRequested || state.editing || state.pointerMoved ||
        run.program.pointerOverPanel)
        return;
    // Only an explicit request redraws. repaint() paints synchronously before the icon box is
    // recomposed from the background.
    if (state.refreshRequested) {
        if (!card.patternFile.isEmpty()) {
            repaint();
            compositeIconOverBackground();
        }
        if (!card.iconFile.isEmpty()) {
            renderIcon();
            iconBox->show();
        } else {
            iconBox->clear();
            iconBox->hide();
            card.builtInIconShown = false;
        }
    }
    // The request is cleared on every path that got past the early return, even when nothing
    // needed redrawing.
    viewState.refreshRequested = false;
}

// Builds the icon box's image: the card background under the box, with the icon drawn over it.
void CardPreviewWindow::compositeIconOverBackground()
{
    const QRect box = iconBox->geometry();
    if (box.isEmpty())
        return;
    // What lies beneath the icon box, then the icon with its own transparency
    // over it.
    QImage composite = renderBackground(box).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&composite);
    if (resources.iconType == QLatin1String("bmp")) {
        // A drawing is drawn at the box's size, a picture stretched into it.
        const QList<QImage> pictures =
            isVectorPicture(card.readableIconFile())
                ? QList<QImage>{readVectorPictureAt(card.readableIconFile(), box.size(),
                                                    cardBounds::kMaxSide)}
                : readPictures(card.readableIconFile(), cardBounds::kMaxSide, false);
        const QImage bitmap = pictures.isEmpty() ? QImage() : pictures.first();
        if (bitmap.isNull()) {
            painter.end();
            // The open failure is warned about once; the box keeps whatever pixmap it had.
            if (!resources.iconOpenWarned) {
                tell(message(Msg::CannotOpenImage) + card.iconFile);
            }
            resources.iconOpenWarned = true;
            return;
        }
        painter.drawImage(composite.rect(), bitmap);
    } else if (!resources.iconImage.isNull()) {
        // An "ico" image is drawn at its natural size from the box's corner.
        painter.drawImage(0, 0, resources.iconImage);
    }
    painter.end();
    iconBox->setPixmap(QPixmap::fromImage(composite));
}

void CardPreviewWindow::renderIcon()
{
    if (card.iconFile.isEmpty())
        return;
    // The icon type is worked out once from the file and then kept in resources.
    if (resources.iconType.isEmpty())
        resources.iconType = iconKind(card.iconFile);
    const bool refreshing = viewState.refreshRequested;
    if (resources.iconType == QLatin1String("bmp"))
        compositeIconOverBackground();
    if (resources.iconType == QLatin1String("ico")) {
        if (refreshing)
            emit iconPreviewCleared();
        // The icon file is read again only when no image is held or the file name changed since
        // the last render.
        if (resources.iconImage.isNull() || resources.lastIconFile != card.iconFile) {
            resources.iconImage = readIconPicture(card.readableIconFile());
            if (resources.iconImage.isNull()) {
                if (!resources.iconOpenWarned) {
                    tell(message(Msg::CannotOpenImage) + card.iconFile);
                }
                resources.iconOpenWarned = true;
            } else {
                // The icon box takes the icon's natural size.
                CardIcon icon = card.icon;
                icon.width = resources.iconImage.width();
                icon.height = resources.iconImage.height();
                card.setIconGeometry(icon);
            }
        }
        compositeIconOverBackground();
    }
    // lastIconFile is recorded after every render, so the next call can tell whether the file
    // changed.
    resources.lastIconFile = card.iconFile;
    publishThumbnails();
}

void CardPreviewWindow::publishThumbnails()
{
    // The main window's two thumbnails follow every new icon, pattern or
    // place of the icon, not only a whole redraw of the card.
    const bool icon = !card.iconFile.isEmpty() && !iconBox->pixmap().isNull();
    // With no icon file or an empty box, both signals carry null pixmaps. The background thumbnail
    // also needs a pattern file.
    emit iconRendered(icon ? iconBox->pixmap() : QPixmap());
    emit iconBackgroundRendered(icon && !card.patternFile.isEmpty()
                                    ? QPixmap::fromImage(renderBackground(iconBox->geometry()))
                                    : QPixmap());
}

// Called when the background changes. It empties the composite, redraws each transparent frame
// into a new one, and recomposes the icon box and the thumbnails.
void CardPreviewWindow::backgroundReplaced()
{
    // The transparent frames' texts and the icon's box hold a copy of what
    // lay beneath them.
    resources.composite = QImage();
    for (int i = 0; i < 2; ++i)
        if (card.frames[i].transparent)
            makeFrameTransparent(i + 1);
    if (!card.iconFile.isEmpty())
        compositeIconOverBackground();
    publishThumbnails();
    update();
}

// ---- Transparent frames

void CardPreviewWindow::renderRichTextInto(QPainter &target, int frameNumber, const QRect &rect,
                                           int pixelsPerInch)
{
    // frameNumber counts from 1; the editor index counts from 0.
    frameEditor(frameNumber - 1)->renderInto(target, rect, pixelsPerInch);
}

void CardPreviewWindow::showFrameEditor(int index)
{
    // Zoomed, the renderer draws the frames; their editors wait for the card
    // at its size.
    if (zoomFactor == 1.0)
        frameEditor(index)->show();
}

// Rebuilds the composite from the current background and the transparent frames, without touching
// the icon box or the thumbnails.
void CardPreviewWindow::redrawTransparentFrames()
{
    resources.composite = QImage();
    for (int i = 0; i < 2; ++i)
        if (card.frames[i].transparent)
            makeFrameTransparent(i + 1);
    update();
}

void CardPreviewWindow::makeFrameTransparent(int frameNumber)
{
    const int index = frameNumber - 1;
    // The hidden marker of the frame goes from 0 to 1 the first time and keeps any other value it
    // has.
    int &saved = index == 0 ? resources.frame1Hidden : resources.frame2Hidden;
    if (saved == 0)
        saved = 1;
    // The editor is hidden because its text now lives in the composite that the background paints.
    frameEditor(index)->hide();
    drawFrameIntoComposite(index);
    update();
}

void CardPreviewWindow::drawFrameIntoComposite(int index)
{
    const QSize cardSize(qMax(1, card.width), qMax(1, card.height));
    // The composite is created on first use, filled with the card colour and then the stretched
    // pattern. The frames are drawn over it after that.
    if (resources.composite.isNull()) {
        // Held at the card's pixels, within the bound a stretched pattern
        // keeps: a card larger than any screen shows smaller anyway.
        resources.composite = QImage(boundedStretch(cardSize), QImage::Format_RGB32);
        resources.composite.fill(toQColor(card.backgroundColor));
        stretchPatternOnto(resources.composite);
    }
    QPainter painter(&resources.composite);
    // This scale maps card coordinates onto the composite's pixels. If boundedStretch gave
    // 2000x1500 for a 4000x3000 card, the factor would be 0.5, and a frame at (100,100) would be
    // drawn at (50,50).
    painter.scale(double(resources.composite.width()) / cardSize.width(),
                  double(resources.composite.height()) / cardSize.height());
    renderRichTextInto(painter, index + 1, card.frames[index].rect(), 96);
}

void CardPreviewWindow::reportDrawingFailure()
{
    // Every repaint would fail again: one box for the run is enough.
    if (resources.drawingFailureWarned)
        return;
    resources.drawingFailureWarned = true;
    tellError(composeMessage(run.program.currentLanguage, Msg::UnsupportedOperation,
                             QStringLiteral("400")));
}

// ---- Direct editing

void CardPreviewWindow::toggleCardEditing(QAction *menuItem)
{
    cardAccessItem = menuItem;
    if (card.frames[0].transparent || card.frames[1].transparent) {
        tell(message(Msg::MakeFramesOpaqueForCardAccess));
        return;
    }
    PreviewState &state = viewState;
    const QString language = run.program.currentLanguage;
    // Closing makes both editors read-only and restores each frame's base colour through the card.
    // The label ends in " +" when closed and " -" when open.
    if (state.cardAccessOpen) {
        state.cardAccessOpen = false;
        if (menuItem)
            menuItem->setText(composeMessage(language, Msg::CardAccess, QStringLiteral(" +")));
        for (int i = 0; i < 2; ++i) {
            frameEditor(i)->setReadOnly(true);
            card.setFrameColor(i, card.frames[i].baseColor, false);
        }
        updateSelectionMarker();
        return;
    }
    state.cardAccessOpen = true;
    if (menuItem)
        menuItem->setText(composeMessage(language, Msg::CardAccess, QStringLiteral(" -")));
    for (int i = 0; i < 2; ++i)
        frameEditor(i)->setReadOnly(false);
    // The current editor colours are saved so that highlightFrameUnderPointer and finishEditing
    // can put them back.
    state.savedFrameColor1 = fromQColor(frame1Editor->backgroundColour());
    state.savedFrameColor2 = fromQColor(frame2Editor->backgroundColour());
    ++run.program.cardAccessCount;
    updateSelectionMarker();
}

// During card access, turns the editor under the pointer white and restores the other to its saved
// colour.
void CardPreviewWindow::highlightFrameUnderPointer(QWidget *sender)
{
    const PreviewState &state = viewState;
    if (!state.cardAccessOpen || !sender)
        return;
    if (sender == frame1Editor) {
        frame1Editor->setBackgroundColour(Qt::white);
        frame2Editor->setBackgroundColour(toQColor(state.savedFrameColor2));
    } else if (sender == frame2Editor) {
        frame2Editor->setBackgroundColour(Qt::white);
        frame1Editor->setBackgroundColour(toQColor(state.savedFrameColor1));
    }
}

QPoint CardPreviewWindow::popupPoint() const
{
    // Returns the window's right edge, halfway down: a window at (100,50) that is 400x300 gives
    // (500,200).
    return QPoint(x() + width(), y() + height() / 2);
}

void CardPreviewWindow::onMousePressed(Qt::MouseButton button)
{
    if (button == Qt::RightButton && viewState.cardAccessOpen)
        editingMenu->popup(popupPoint());
}

// Closes card access as the menu's item does. The editors stay editable, editing becomes true,
// which makes refreshCard skip, and okCount becomes nonzero, which closeEvent checks.
void CardPreviewWindow::finishEditing()
{
    PreviewState &state = viewState;
    state.cardAccessOpen = false;
    run.program.cardAccessCount = 0;
    for (int i = 0; i < 2; ++i)
        frameEditor(i)->setReadOnly(false);
    ++state.okCount;
    state.editing = true;
    frame1Editor->setBackgroundColour(toQColor(state.savedFrameColor1));
    frame2Editor->setBackgroundColour(toQColor(state.savedFrameColor2));
    if (QAction *item = cardAccessItem)
        item->setText(QStringLiteral("accès carte +"));
    updateSelectionMarker();
}

void CardPreviewWindow::onPointerMoved()
{
    viewState.pointerMoved = true;
}

void CardPreviewWindow::clearFrameSelections()
{
    frame1Editor->clearSelection();
    frame2Editor->clearSelection();
}

void CardPreviewWindow::mousePressEvent(QMouseEvent *event)
{
    // The right-click menu is handled before the drag check; a left press that takes a frame or
    // the icon is consumed.
    onMousePressed(event->button());
    if (event->button() == Qt::LeftButton && pressForDrag(event->position().toPoint()))
        return;
    QWidget::mousePressEvent(event);
}

void CardPreviewWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Every move sets pointerMoved, which makes refreshCard return early until closeEvent resets
    // it.
    onPointerMoved();
    if (moveForDrag(event->position().toPoint(), event->buttons(), this))
        return;
    QWidget::mouseMoveEvent(event);
}

void CardPreviewWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && releaseForDrag())
        return;
    QWidget::mouseReleaseEvent(event);
}

void CardPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (arrowKey(event))
        return;
    QWidget::keyPressEvent(event);
}

void CardPreviewWindow::wheelEvent(QWheelEvent *event)
{
    // Ctrl with the wheel zooms by one step per event, whatever the size of the delta. A zero
    // vertical delta is still accepted.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

// ---- Direct editing with the mouse and the keys

namespace {

// How close to an edge the pointer takes hold of it, in card pixels.
constexpr int kEdgeMargin = 4;
// A frame or icon is never dragged smaller than this.
constexpr int kSmallestSide = 8;
// The zoom steps in ascending order: zoomIn and zoomOut step through them, and setZoom clamps to
// the first and last.
constexpr double kZoomSteps[] = {0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

// Chooses the cursor for the edges under the pointer: a move shape first, then a diagonal, then a
// single axis.
Qt::CursorShape cursorFor(int edges)
{
    if (edges & DragMove)
        return Qt::SizeAllCursor;
    const bool horizontal = edges & (DragLeft | DragRight);
    const bool vertical = edges & (DragTop | DragBottom);
    if (horizontal && vertical)
        return ((edges & DragLeft) != 0) == ((edges & DragTop) != 0) ? Qt::SizeFDiagCursor
                                                                     : Qt::SizeBDiagCursor;
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

// Gives each target its history step kind; the icon, and any other value, uses IconNudge.
CardStepKind nudgeKind(CardPreviewWindow::Target target)
{
    switch (target) {
    case CardPreviewWindow::Target::Frame1:
        return CardStepKind::Frame1Nudge;
    case CardPreviewWindow::Target::Frame2:
        return CardStepKind::Frame2Nudge;
    default:
        return CardStepKind::IconNudge;
    }
}

} // namespace

bool CardPreviewWindow::textBeingEdited() const
{
    return viewState.cardAccessOpen;
}

// int(target) indexes card.frames, so Frame1 and Frame2 stand for frames 0 and 1; None gives an
// empty rectangle.
QRect CardPreviewWindow::targetBox(Target target) const
{
    switch (target) {
    case Target::Frame1:
    case Target::Frame2:
        return card.frames[int(target)].rect();
    case Target::Icon:
        return card.icon.rect();
    case Target::None:
        break;
    }
    return QRect();
}

CardPreviewWindow::Target CardPreviewWindow::targetAt(const QPointF &cardPoint, int *edges) const
{
    // Flooring keeps points left of or above the card outside it: -0.5 becomes -1, not 0.
    const QPoint point(int(std::floor(cardPoint.x())), int(std::floor(cardPoint.y())));
    // The icon first: it is the smaller, and a frame around it can still be
    // taken by its edges. The frames only while their texts are not edited.
    const bool framesFree = !textBeingEdited();
    // While zoomed the icon box is hidden, so whether the icon can be taken comes from its file or
    // from its visibility before zooming.
    const bool iconShown =
        zoomFactor != 1.0 ? !card.iconFile.isEmpty() || iconShownBeforeZoom : iconBox->isVisible();
    std::vector<Target> order;
    if (iconShown)
        order.push_back(Target::Icon);
    // A transparent frame is drawn into the background picture: it moves
    // by its entries, once opaque, as they tell.
    if (framesFree)
        for (const Target frame : {Target::Frame2, Target::Frame1})
            if (!card.frames[int(frame)].transparent)
                order.push_back(frame);
    // The first target in order with edges under the point wins. The edges go out through `edges`,
    // which must not be null and is set to 0 when nothing is found.
    for (const Target target : order) {
        const int found = dragEdgesAt(targetBox(target), point, kEdgeMargin);
        if (found != 0) {
            *edges = found;
            return target;
        }
    }
    *edges = 0;
    return Target::None;
}

// Moves or resizes one target to `wanted` through the card: the icon directly, a frame with a
// notice it sends as frameNotice.
void CardPreviewWindow::placeTarget(Target target, const QRect &wanted)
{
    if (target == Target::Icon) {
        applyIconDrag(card, wanted);
        // The icon box shows the background beneath it.
        if (!card.iconFile.isEmpty())
            renderIcon();
    } else {
        const int frame = int(target);
        emit frameNotice(frame, applyFrameDrag(card, frame, wanted, run.program.currentLanguage));
    }
    emit placeChanged(int(target));
}

bool CardPreviewWindow::pressForDrag(const QPoint &at)
{
    int edges = 0;
    // Window pixels are divided by the zoom to get card pixels: at zoom 2, a press at (200,100)
    // tests card point (100,50).
    const Target target = targetAt(QPointF(at) / zoomFactor, &edges);
    if (target == Target::None)
        return false;
    // The drag keeps the press point in window pixels and the box as it was, so every move is
    // measured from the start.
    drag = Drag{target, edges, at, targetBox(target), false};
    selected = target;
    updateSelectionMarker();
    setFocus(Qt::MouseFocusReason);
    return true;
}

bool CardPreviewWindow::moveForDrag(const QPoint &at, Qt::MouseButtons buttons, QWidget *under)
{
    // With no drag, or the left button up, this only hover-tracks and sets the cursor on the
    // widget under the pointer. Any drag left over is dropped.
    if (drag.target == Target::None || !(buttons & Qt::LeftButton)) {
        drag.target = Target::None;
        // An editor's own pointer says where the text can be clicked.
        if (under != this && textBeingEdited())
            return false;
        int edges = 0;
        const Target target = targetAt(QPointF(at) / zoomFactor, &edges);
        if (target == Target::None)
            under->unsetCursor();
        else
            under->setCursor(cursorFor(edges));
        return false;
    }
    // The total offset in card pixels is rounded: 5 window pixels at zoom 2 is 2.5 before
    // roundEven.
    const QPoint delta(roundEven((at.x() - drag.pressedAt.x()) / zoomFactor),
                       roundEven((at.y() - drag.pressedAt.y()) / zoomFactor));
    // Until the first nonzero offset nothing moves, so a plain click records no history step.
    if (delta.isNull() && !drag.moved)
        return true;
    drag.moved = true;
    // The box is rebuilt from the start box plus the whole offset each time, so rounding errors do
    // not build up.
    placeTarget(drag.target, draggedBox(drag.start, drag.edges, delta, kSmallestSide));
    return true;
}

bool CardPreviewWindow::releaseForDrag()
{
    if (drag.target == Target::None)
        return false;
    // Resetting the drag first means a later move cannot continue it.
    const bool moved = std::exchange(drag, Drag{}).moved;
    // The whole drag is one step of the history.
    if (moved)
        run.cardHistory.record();
    return true;
}

void CardPreviewWindow::nudgeSelected(const QPoint &delta)
{
    if (selected == Target::None)
        return;
    placeTarget(selected, targetBox(selected).translated(delta));
    // Each nudge is recorded as its own history step, of the kind for its target.
    run.cardHistory.record(nudgeKind(selected));
}

bool CardPreviewWindow::arrowKey(QKeyEvent *event)
{
    if (selected == Target::None || textBeingEdited())
        return false;
    // Shift makes one arrow press move 10 card pixels instead of 1.
    const int step = (event->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = QPoint(-step, 0);
        break;
    case Qt::Key_Right:
        delta = QPoint(step, 0);
        break;
    case Qt::Key_Up:
        delta = QPoint(0, -step);
        break;
    case Qt::Key_Down:
        delta = QPoint(0, step);
        break;
    default:
        return false;
    }
    nudgeSelected(delta);
    return true;
}

// Returns the largest zoom at which the whole card fits the screen's available area.
double CardPreviewWindow::zoomThatFits() const
{
    // The card window has no scroll bars: beyond the screen a part of the
    // card could not be seen, and a card larger than the screen would take a
    // window (and its picture) of its whole size in memory.
    const QScreen *shownOn = screen();
    // With no screen or an empty card, the largest step is returned, so it places no limit.
    if (!shownOn || card.width <= 0 || card.height <= 0)
        return kZoomSteps[std::size(kZoomSteps) - 1];
    const QRect room = shownOn->availableGeometry();
    return std::min(room.width() / double(card.width), room.height() / double(card.height));
}

void CardPreviewWindow::setZoom(double factor)
{
    // The request is clamped to 0.5–4.0 and kept, so a card shrunk to fit returns to it once it
    // fits again; the applied zoom is the smaller of the two.
    requestedZoom = std::clamp(factor, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
    applyZoom(std::min(requestedZoom, zoomThatFits()));
}

void CardPreviewWindow::keepOnScreen()
{
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    const QRect room = shownOn->availableGeometry();
    const QRect now = frameGeometry();
    // Each coordinate is clamped into the room. For room 0–1919 and a window 400 wide at left
    // 1700, the limit is 1520, so the window moves by -180. The max aligns an oversized window
    // with the room's left or top edge.
    const QPoint inside(
        std::clamp(now.left(), room.left(), std::max(room.left(), room.right() + 1 - now.width())),
        std::clamp(now.top(), room.top(), std::max(room.top(), room.bottom() + 1 - now.height())));
    if (inside != now.topLeft())
        move(pos() + inside - now.topLeft());
}

void CardPreviewWindow::applyZoom(double factor)
{
    // An unchanged factor does nothing, which also ends the nested call from cardChanged.
    if (factor == zoomFactor)
        return;
    const bool wasZoomed = zoomFactor != 1.0;
    // The icon box's visibility is recorded when zooming away from 1.0, since cardChanged hides it
    // while zoomed.
    if (!wasZoomed)
        iconShownBeforeZoom = iconBox->isVisible();
    zoomFactor = factor;
    // Back at 1.0, only the opaque frames' editors are shown again; the transparent ones stay
    // drawn into the background.
    if (factor == 1.0) {
        for (int i = 0; i < 2; ++i)
            frameEditor(i)->setVisible(!card.frames[i].transparent);
        iconBox->setVisible(iconShownBeforeZoom);
    }
    // The pictures are drawn at the new scale from their files.
    zoomPictures = CardPictures();
    cardChanged(CardChange::CardGeometry, -1);
    update();
    // The window has no title bar to show it: its title is for the screen
    // readers, the main window's status line for the eye.
    setWindowTitle(factor == 1.0 ? QStringLiteral("carte")
                                 : QStringLiteral("carte — ") + zoomText());
    emit zoomChanged(zoomText());
}

QString CardPreviewWindow::zoomText() const
{
    // The zoom percentage is rounded: 0.75 gives 75.
    return programCaption(ProgramCaption::ZoomStatus, run.program.currentLanguage)
        .arg(roundEven(zoomFactor * 100));
}

// Marks the selected box while the arrow keys and a drag would act on it; an empty rectangle
// removes the mark.
void CardPreviewWindow::updateSelectionMarker()
{
    // Marked while the arrow keys and a drag would act on it.
    if (selected == Target::None || textBeingEdited()) {
        selectionMarker->mark(QRect());
        return;
    }
    const QRect box = targetBox(selected);
    const auto scaled = [this](int value) { return roundEven(value * zoomFactor); };
    // The edges are scaled rather than the size, so adjoining boxes meet. Box (10,20,30,40) at 1.5
    // gives left 15, top 30, right 60 - 1 = 59, bottom 90 - 1 = 89.
    selectionMarker->mark(
        QRect(QPoint(scaled(box.left()), scaled(box.top())),
              QPoint(scaled(box.left() + box.width()) - 1, scaled(box.top() + box.height()) - 1)));
}

void CardPreviewWindow::zoomIn()
{
    // Steps from the applied zoom: at a fit-limited 0.52 it requests 0.75, but setZoom caps it
    // again at 0.52. At the largest step nothing happens.
    for (const double step : kZoomSteps)
        if (step > zoomFactor) {
            setZoom(step);
            return;
        }
}

void CardPreviewWindow::zoomOut()
{
    // Walks the steps from the largest down and takes the first one below the applied zoom; at 0.5
    // nothing happens.
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < zoomFactor) {
            setZoom(*it);
            return;
        }
}

bool CardPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (RichEdit *frame : {frame1Editor, frame2Editor}) {
        if (watched == frame && event->type() == QEvent::ShortcutOverride) {
            // The editor would take the undo keys for its own history.
            auto *key = static_cast<QKeyEvent *>(event);
            // Returning true keeps the event from the editor, and ignoring it lets the undo and
            // redo keys go to the shortcuts rather than to the editor.
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y)) {
                event->ignore();
                return true;
            }
        }
        // In an editor that takes typing, the arrows are the text's.
        if (watched == frame && event->type() == QEvent::KeyPress && frame->isReadOnly() &&
            arrowKey(static_cast<QKeyEvent *>(event)))
            return true;
        if (watched != frame->viewport())
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Viewport points are mapped to window coordinates before drag handling. A double
            // click on a frame's edge starts a drag as a press does.
            if (mouse->button() == Qt::LeftButton &&
                pressForDrag(frame->viewport()->mapTo(this, mouse->position().toPoint())))
                return true;
            break;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (moveForDrag(frame->viewport()->mapTo(this, mouse->position().toPoint()),
                            mouse->buttons(), frame->viewport()))
                return true;
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && releaseForDrag())
                return true;
            break;
        case QEvent::Wheel:
            // Ctrl with the wheel over an editor zooms the card rather than scrolling the text.
            if (static_cast<QWheelEvent *>(event)->modifiers() & Qt::ControlModifier) {
                wheelEvent(static_cast<QWheelEvent *>(event));
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Highlighting is reached only when the move was not taken by a drag.
    if (event->type() == QEvent::MouseMove) {
        for (RichEdit *frame : {frame1Editor, frame2Editor})
            if (watched == frame->viewport())
                highlightFrameUnderPointer(frame);
    }
    // During card access a right click opens the card's "&ok" menu; the
    // frame's own text menu would open over it.
    if (event->type() == QEvent::ContextMenu && viewState.cardAccessOpen)
        for (RichEdit *frame : {frame1Editor, frame2Editor})
            if (watched == frame->viewport())
                return true;
    return QWidget::eventFilter(watched, event);
}

void CardPreviewWindow::closeEvent(QCloseEvent *event)
{
    PreviewState &state = viewState;
    // With no "ok" given, the scaled and composite pictures are let go once. After an "ok", the
    // flags that block refreshCard are reset instead. The close is always accepted.
    if (state.okCount == 0) {
        // The program is ending: let go of the pictures once.
        if (!state.previewReleased) {
            resources.patternCache.release();
            resources.composite = QImage();
        }
        state.previewReleased = true;
    } else {
        state.pointerMoved = false;
        state.editing = false;
    }
    event->accept();
}

// Converts the built-in icon image, which the constructor shows in the icon box, to a pixmap.
QPixmap CardPreviewWindow::builtInIcon()
{
    return QPixmap::fromImage(builtInIconImage());
}
