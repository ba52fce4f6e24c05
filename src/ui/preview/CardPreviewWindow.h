#pragma once

#include "core/card/CardModel.h"
#include "core/render/CardPainting.h"
#include "core/render/CardRenderer.h"

#include <QImage>
#include <QWidget>

class QAction;
class RunState;
struct PreviewState;
class QLabel;
class QMenu;
class RichEdit;
class SelectionMarker;

// What the preview draws with, kept for the whole run.
struct PreviewResources
{
    PatternCache patternCache;
    bool patternDrawn = false;
    QString patternFitsTile; // "yes" / "no"
    QImage composite;        // the pattern with the transparent frames' text
    // Whether each frame's editor was hidden for transparency (the earlier
    // version kept the window style it had before).
    int frame1Hidden = 0;
    int frame2Hidden = 0;
    QImage iconImage; // the icon file's current picture
    QString iconType; // "ico", "bmp" or empty
    QString lastIconFile;
    bool iconOpenWarned = false;
    bool patternAccessWarned = false;
    bool drawingFailureWarned = false;
};

// Where the main window's left edge goes when the preview is shown: beside
// the preview, or centred when that leaves it further right.
int mainWindowLeftBesidePreview(int screenWidth, int mainWidth, int previewLeft, int previewWidth);

// The card preview: a borderless window whose client area is the card at one
// screen pixel per card pixel. Its two editors are the frames, its image the
// icon box. It mirrors the card model at once after every change.
class CardPreviewWindow : public QWidget, public CardObserver
{
    Q_OBJECT

public:
    // Shows and edits the run's card; the flags it shares with the main
    // window are in `viewState`.
    CardPreviewWindow(RunState &run, PreviewState &viewState, QWidget *parent = nullptr);
    ~CardPreviewWindow() override;

    // The card this window shows and edits.
    CardModel &shownCard() const { return card; }

    RichEdit *frame1Editor = nullptr;
    RichEdit *frame2Editor = nullptr;
    QLabel *iconBox = nullptr; // the icon box
    QMenu *editingMenu = nullptr;
    QAction *editingDoneAction = nullptr;

    PreviewResources resources;

    RichEdit *frameEditor(int frame) const { return frame == 0 ? frame1Editor : frame2Editor; }

    void cardChanged(CardChange what, int frame) override;
    // Mirror the whole model, after a load or at start.
    void mirrorCard();

    // The preview's part of the start: the geometry snapshot of the start,
    // empty read-only frames in their colours.
    void prepareAtStart();

    // The card's background at the card's own pixels, as the window shows it
    // (paper, PNG and PDF are drawn by the core's renderer).
    int paintPatternBackground(QPainter &surface);
    void paintComposite(QPainter &surface);
    void stretchPatternOnto(QImage &surface);
    // The card's background as the preview paints it: the pattern, or the
    // picture pasted from the clipboard while the card has no pattern file.
    QImage renderBackground(const QRect &region = QRect());
    const QImage &pastedImage() const;

    void refreshCard();
    // Draws the card again over a background that changed as a whole (a
    // picture pasted or let go).
    void backgroundReplaced();
    // Sends the main window the icon and the pattern under it, as drawn now.
    void publishThumbnails();
    void renderIcon();
    void compositeIconOverBackground();
    // Shows a frame's editor, unless the card is zoomed.
    void showFrameEditor(int index);
    // Draws the transparent frames' texts into the background again.
    void redrawTransparentFrames();
    void makeFrameTransparent(int frameNumber);
    // Adds a frame's text to the picture of the transparent frames, making
    // that picture from the background first when there is none.
    void drawFrameIntoComposite(int index);
    // The drawing failure box, shown once for the run.
    void reportDrawingFailure();
    void renderRichTextInto(QPainter &target, int frameNumber, const QRect &rect,
                            int pixelsPerInch);

    // Direct editing of the frames ("accès carte").
    void toggleCardEditing(QAction *menuItem);
    void highlightFrameUnderPointer(QWidget *sender);
    void onMousePressed(Qt::MouseButton button);
    void finishEditing();
    void onPointerMoved();
    void clearFrameSelections();
    QPoint popupPoint() const;

    static QPixmap builtInIcon();

    // Direct editing with the mouse and the arrow keys: a frame or the icon
    // is moved by dragging it, resized by an edge or a corner, each drag one
    // step of the card's history. The frames are taken hold of while
    // "accès carte" is closed: open, a click is the text's.
    enum class Target { None = -1, Frame1 = 0, Frame2 = 1, Icon = 2 };
    Target selectedTarget() const { return selected; }
    // Moves the chosen frame or icon by `delta` card pixels, as the arrow
    // keys do.
    void nudgeSelected(const QPoint &delta);

    // The card window's zoom: the card drawn by the renderer at that scale.
    // At 1 the frames are the editors themselves.
    double zoom() const { return zoomFactor; }
    void setZoom(double factor);
    // The largest zoom at which the whole card shows on its screen.
    double zoomThatFits() const;
    void zoomIn();
    void zoomOut();
    // The zoom as the program's language writes it ("Zoom : 150 %").
    QString zoomText() const;
    // The ring round the selected frame or icon, on screen only.
    SelectionMarker *selectionMarker = nullptr;

    // The menu item whose caption tells that the card is being edited, until
    // an editing menu names its own.
    void setCardAccessItem(QAction *item) { cardAccessItem = item; }

signals:
    // What the main window's two small icon pictures show, sent while the
    // card is refreshed: the icon box emptied, the background beneath it,
    // the icon as the card shows it.
    void iconPreviewCleared();
    void iconBackgroundRendered(const QPixmap &background);
    void iconRendered(const QPixmap &icon);
    // A frame was dragged against the card's edge: the notice its entries
    // would give (empty: none).
    void frameNotice(int frame, const QString &notice);
    // A frame or the icon was moved or resized on the card.
    void placeChanged(int target);
    // The card window was zoomed: the zoom as the user reads it.
    void zoomChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyZoom(double factor);
    // Moves the window back within its screen's free area.
    void keepOnScreen();

    void onCreated();
    void paintCard(QPainter &painter);
    // A message raised while painting waits until the paint is over.
    void tell(const QString &text);
    void tellError(const QString &text);
    void flushMessages();

    // `at` in the window's pixels; true when the event was the drag's.
    bool pressForDrag(const QPoint &at);
    bool moveForDrag(const QPoint &at, Qt::MouseButtons buttons, QWidget *under);
    bool releaseForDrag();
    Target targetAt(const QPointF &cardPoint, int *edges) const;
    QRect targetBox(Target target) const;
    void placeTarget(Target target, const QRect &wanted);
    bool arrowKey(QKeyEvent *event);
    bool textBeingEdited() const;
    void updateSelectionMarker();

    CardModel &card;
    RunState &run;
    PreviewState &viewState;
    Target selected = Target::None;
    struct Drag
    {
        Target target = Target::None;
        int edges = 0;
        QPoint pressedAt;
        QRect start;
        bool moved = false;
    } drag;
    double zoomFactor = 1.0;
    // The zoom asked for, which the card's size on the screen may lower.
    double requestedZoom = 1.0;
    bool iconShownBeforeZoom = false;
    CardPictures zoomPictures;
    bool painting = false;
    QList<std::pair<bool, QString>> pendingMessages;
    QAction *cardAccessItem = nullptr;
};
