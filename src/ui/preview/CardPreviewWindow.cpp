#include "ui/preview/CardPreviewWindow.h"

#include "core/render/CardRenderer.h"

#include "core/base/CardBounds.h"
#include "core/base/Rounding.h"
#include "core/card/GeometrySnapshot.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/io/BoundedFile.h"
#include "core/platform/Dialogs.h"
#include "core/state/ProgramState.h"
#include "ui/platform/RichEdit.h"
#include "ui/session/Session.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

int mainWindowLeftBesidePreview(int screenWidth, int mainWidth, int previewLeft, int previewWidth)
{
    const double half = (screenWidth - mainWidth) / 2.0;
    const int beside = previewLeft + previewWidth + 5;
    return beside > half ? beside : roundEven(half);
}

CardPreviewWindow::CardPreviewWindow(CardModel &cardModel, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , card(cardModel)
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
    iconBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    spareImage1 = new QLabel(this);
    spareImage1->setObjectName(QStringLiteral("spareImage1"));
    spareImage1->setGeometry(152, 8, 17, 17);
    spareImage1->hide();
    spareImage2 = new QLabel(this);
    spareImage2->setObjectName(QStringLiteral("spareImage2"));
    spareImage2->setGeometry(152, 32, 17, 25);
    spareImage2->hide();

    frame1Editor = new RichEdit(this);
    frame1Editor->setObjectName(QStringLiteral("frame1Editor"));
    frame2Editor = new RichEdit(this);
    frame2Editor->setObjectName(QStringLiteral("frame2Editor"));
    // The editors show the card's own texts: what is typed on the card is the
    // card's text, and what a load puts in the card is what they show.
    frame1Editor->setDocument(card.frameTexts[0].get());
    frame2Editor->setDocument(card.frameTexts[1].get());
    for (RichEdit *frame : {frame1Editor, frame2Editor}) {
        frame->setMouseTracking(true);
        frame->viewport()->setMouseTracking(true);
        frame->viewport()->installEventFilter(this);
    }

    editingMenu = new QMenu(this);
    editingMenu->setObjectName(QStringLiteral("editingMenu"));
    editingDoneAction = editingMenu->addAction(QStringLiteral("&ok"));
    editingDoneAction->setObjectName(QStringLiteral("editingDoneAction"));
    connect(editingDoneAction, &QAction::triggered, this, [this] { finishEditing(); });

    onCreated();
    card.observer = this;
    mirrorCard();
}

CardPreviewWindow::~CardPreviewWindow()
{
    if (card.observer == this)
        card.observer = nullptr;
}

void CardPreviewWindow::onCreated()
{
    resources.iconImage = QImage();
}

void CardPreviewWindow::prepareAtStart()
{
    geometrySnapshot().take(0, card);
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
    cardChanged(CardChange::CardGeometry, -1);
    cardChanged(CardChange::CardColour, -1);
    for (int i = 0; i < 2; ++i) {
        cardChanged(CardChange::FrameGeometry, i);
        cardChanged(CardChange::FrameColour, i);
    }
    cardChanged(CardChange::IconGeometry, -1);
}

void CardPreviewWindow::cardChanged(CardChange what, int frame)
{
    switch (what) {
    case CardChange::CardGeometry:
        resize(card.width, card.height);
        break;
    case CardChange::CardColour:
        update();
        break;
    case CardChange::FrameGeometry:
        frameEditor(frame)->setGeometry(card.frames[frame].rect());
        break;
    case CardChange::FrameColour:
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
}

// ---- Messages

void CardPreviewWindow::tell(const QString &text)
{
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
    const auto messages = std::exchange(pendingMessages, {});
    for (const auto &[error, text] : messages) {
        if (error)
            tellError(text);
        else
            tell(text);
    }
}

// ---- Background

int CardPreviewWindow::paintPatternBackground(QPainter &surface, bool printing,
                                              const QPoint &origin, double scaleX, double scaleY)
{
    resources.patternDrawn = true;
    const QRect rect = printing ? cardRectOnSurface(card, origin, scaleX, scaleY)
                                : QRect(0, 0, card.width, card.height);
    const PatternOutcome outcome = paintPattern(surface, card, resources.patternCache, rect);
    if (outcome.status == NoPatternFile)
        return NoPatternFile;
    if (outcome.status == PatternUnreadable) {
        if (!resources.patternAccessWarned) {
            noteReadMessage(Msg::FileNotAccessibleStart);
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

void CardPreviewWindow::stretchPatternOnto(QImage &surface)
{
    if (card.patternFile.isEmpty()) {
        if (!pastedImage().isNull()) {
            QPainter painter(&surface);
            painter.drawImage(QRect(0, 0, card.width, card.height), pastedImage());
        }
        return;
    }
    if (!resources.patternCache.load(card.readablePatternFile()))
        return;
    QPainter painter(&surface);
    painter.drawImage(0, 0, resources.patternCache.stretchedTo(QSize(card.width, card.height)));
}

void CardPreviewWindow::paintComposite(QPainter &surface, bool printing, const QPoint &origin,
                                       double scaleX, double scaleY)
{
    const QRect rect = printing ? cardRectOnSurface(card, origin, scaleX, scaleY)
                                : QRect(0, 0, card.width, card.height);
    // A change of background empties the picture; it is drawn again from
    // the frames transparent now, which is no failure.
    if (resources.composite.isNull() && surface.isActive())
        for (int i = 0; i < 2; ++i)
            if (card.frames[i].transparent)
                drawFrameIntoComposite(i);
    if (resources.composite.isNull() || !surface.isActive()) {
        reportDrawingFailure();
        return;
    }
    if (rect.size() == resources.composite.size())
        surface.drawImage(rect.topLeft(), resources.composite);
    else
        surface.drawImage(rect, resources.composite);
}

QImage CardPreviewWindow::renderBackground()
{
    QImage surface(qMax(1, card.width), qMax(1, card.height), QImage::Format_RGB32);
    surface.fill(toQColor(card.backgroundColor));
    QPainter painter(&surface);
    if (card.frames[0].transparent || card.frames[1].transparent)
        paintComposite(painter, false);
    else if (paintPatternBackground(painter, false) == NoPatternFile && !pastedImage().isNull())
        // What is printed over a card without a pattern: the user sees it.
        painter.drawImage(QRect(0, 0, card.width, card.height), pastedImage());
    return surface;
}

const QImage &CardPreviewWindow::pastedImage() const
{
    return runState().pastedImage;
}

void CardPreviewWindow::paintCard(QPainter &painter)
{
    if (programState().quitRequested)
        return;
    painter.drawImage(0, 0, renderBackground());
}

void CardPreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painting = true;
    paintCard(painter);
    painting = false;
    if (!pendingMessages.isEmpty())
        QTimer::singleShot(0, this, [this] { flushMessages(); });
}

// ---- Refresh, icon

void CardPreviewWindow::refreshCard()
{
    QCoreApplication::processEvents();
    const PreviewState &state = previewState();
    if (programState().quitRequested || state.editing || state.pointerMoved ||
        programState().pointerOverPanel)
        return;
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
    previewState().refreshRequested = false;
}

void CardPreviewWindow::compositeIconOverBackground()
{
    const QRect box = iconBox->geometry();
    if (box.isEmpty())
        return;
    // What lies beneath the icon box, then the icon with its own transparency
    // over it.
    QImage composite =
        renderBackground().copy(box).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&composite);
    if (resources.iconType == QLatin1String("bmp")) {
        const QList<QImage> pictures =
            readPictures(card.readableIconFile(), cardBounds::kMaxSide, false);
        const QImage bitmap = pictures.isEmpty() ? QImage() : pictures.first();
        if (bitmap.isNull()) {
            painter.end();
            if (!resources.iconOpenWarned) {
                noteReadMessage(Msg::CannotOpenImage);
                tell(message(Msg::CannotOpenImage) + card.iconFile);
            }
            resources.iconOpenWarned = true;
            return;
        }
        painter.drawImage(composite.rect(), bitmap);
    } else if (!resources.iconImage.isNull()) {
        painter.drawImage(0, 0, resources.iconImage);
    }
    painter.end();
    iconBox->setPixmap(QPixmap::fromImage(composite));
    resources.iconPrintImage = composite;
}

void CardPreviewWindow::renderIcon()
{
    if (card.iconFile.isEmpty())
        return;
    if (resources.iconType.isEmpty())
        resources.iconType = iconKind(card.iconFile);
    const bool refreshing = previewState().refreshRequested;
    if (resources.iconType == QLatin1String("bmp"))
        compositeIconOverBackground();
    if (resources.iconType == QLatin1String("ico")) {
        if (refreshing)
            emit iconPreviewCleared();
        if (resources.iconImage.isNull() || resources.lastIconFile != card.iconFile) {
            resources.iconImage = readIconPicture(card.readableIconFile());
            if (resources.iconImage.isNull()) {
                if (!resources.iconOpenWarned) {
                    noteReadMessage(Msg::CannotOpenImage);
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
        if (refreshing && !card.patternFile.isEmpty())
            emit iconBackgroundRendered(
                QPixmap::fromImage(renderBackground().copy(iconBox->geometry())));
        compositeIconOverBackground();
        if (refreshing)
            emit iconRendered(iconBox->pixmap());
    }
    resources.lastIconFile = card.iconFile;
}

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
    update();
}

// ---- Transparent frames

void CardPreviewWindow::renderRichTextInto(QPainter &target, int frameNumber, const QRect &rect,
                                           int pixelsPerInch)
{
    frameEditor(frameNumber - 1)->renderInto(target, rect, pixelsPerInch);
}

void CardPreviewWindow::makeFrameTransparent(int frameNumber)
{
    const int index = frameNumber - 1;
    int &saved = index == 0 ? resources.frame1Hidden : resources.frame2Hidden;
    if (saved == 0)
        saved = 1;
    frameEditor(index)->hide();
    drawFrameIntoComposite(index);
    update();
}

void CardPreviewWindow::drawFrameIntoComposite(int index)
{
    if (resources.composite.isNull()) {
        resources.composite =
            QImage(qMax(1, card.width), qMax(1, card.height), QImage::Format_RGB32);
        resources.composite.fill(toQColor(card.backgroundColor));
        stretchPatternOnto(resources.composite);
    }
    QPainter painter(&resources.composite);
    renderRichTextInto(painter, index + 1, card.frames[index].rect(), 96);
}

void CardPreviewWindow::reportDrawingFailure()
{
    noteReadMessage(Msg::UnsupportedOperation);
    // Every repaint would fail again: one box for the run is enough.
    if (resources.drawingFailureWarned)
        return;
    resources.drawingFailureWarned = true;
    tellError(composeMessage(programState().currentLanguage, Msg::UnsupportedOperation,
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
    PreviewState &state = previewState();
    const QString language = programState().currentLanguage;
    if (state.cardAccessOpen) {
        state.cardAccessOpen = false;
        if (menuItem)
            menuItem->setText(composeMessage(language, Msg::CardAccess, QStringLiteral(" +")));
        for (int i = 0; i < 2; ++i) {
            frameEditor(i)->setReadOnly(true);
            card.setFrameColor(i, card.frames[i].baseColor, false);
        }
        return;
    }
    state.cardAccessOpen = true;
    if (menuItem)
        menuItem->setText(composeMessage(language, Msg::CardAccess, QStringLiteral(" -")));
    for (int i = 0; i < 2; ++i)
        frameEditor(i)->setReadOnly(false);
    state.savedFrameColor1 = fromQColor(frame1Editor->backgroundColour());
    state.savedFrameColor2 = fromQColor(frame2Editor->backgroundColour());
    ++programState().cardAccessCount;
}

void CardPreviewWindow::highlightFrameUnderPointer(QWidget *sender)
{
    const PreviewState &state = previewState();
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
    return QPoint(x() + width(), y() + height() / 2);
}

void CardPreviewWindow::onMousePressed(Qt::MouseButton button)
{
    if (button == Qt::RightButton && previewState().cardAccessOpen)
        editingMenu->popup(popupPoint());
}

void CardPreviewWindow::finishEditing()
{
    PreviewState &state = previewState();
    state.cardAccessOpen = false;
    programState().cardAccessCount = 0;
    for (int i = 0; i < 2; ++i)
        frameEditor(i)->setReadOnly(false);
    ++state.okCount;
    state.editing = true;
    frame1Editor->setBackgroundColour(toQColor(state.savedFrameColor1));
    frame2Editor->setBackgroundColour(toQColor(state.savedFrameColor2));
    if (QAction *item = cardAccessItem)
        item->setText(QStringLiteral("accès carte +"));
}

void CardPreviewWindow::onPointerMoved()
{
    previewState().pointerMoved = true;
}

void CardPreviewWindow::clearFrameSelections()
{
    frame1Editor->clearSelection();
    frame2Editor->clearSelection();
}

void CardPreviewWindow::mousePressEvent(QMouseEvent *event)
{
    onMousePressed(event->button());
    QWidget::mousePressEvent(event);
}

void CardPreviewWindow::mouseMoveEvent(QMouseEvent *event)
{
    onPointerMoved();
    QWidget::mouseMoveEvent(event);
}

bool CardPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        for (RichEdit *frame : {frame1Editor, frame2Editor})
            if (watched == frame->viewport())
                highlightFrameUnderPointer(frame);
    }
    // During card access a right click opens the card's "&ok" menu; the
    // frame's own text menu would open over it.
    if (event->type() == QEvent::ContextMenu && previewState().cardAccessOpen)
        for (RichEdit *frame : {frame1Editor, frame2Editor})
            if (watched == frame->viewport())
                return true;
    return QWidget::eventFilter(watched, event);
}

void CardPreviewWindow::closeEvent(QCloseEvent *event)
{
    PreviewState &state = previewState();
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

QPixmap CardPreviewWindow::builtInIcon()
{
    return QPixmap::fromImage(builtInIconImage());
}
