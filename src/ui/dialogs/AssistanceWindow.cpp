/*
 * Shows the help text in a modal dialog and prints it on request. fillHelpText fills a read-only
 * text edit from the help catalogue and bolds the heading lines. The print button asks for a
 * printer and opens a job in the orientation chosen by the two radio buttons. printDocument then
 * paginates a clone of the text document inside fixed millimetre margins. On resize, every child
 * control is moved and scaled in proportion to the last remembered size. The quit button closes
 * the window and emits a signal that showAssistance connects to the caller's end-of-program
 * function.
 */
#include "ui/dialogs/AssistanceWindow.h"

#include "ui/platform/Widgets.h"

#include "core/base/Rounding.h"
#include "core/catalogue/AssistanceText.h"
#include "core/platform/PrinterService.h"
#include "core/platform/ScreenMetrics.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ModalRun.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <exception>
#include <memory>

namespace {

constexpr int kClientWidth = 696;
constexpr int kClientHeight = 521;

int millimetresToDots(double millimetres, int dotsPerInch)
{
    // At 600 dots per inch, the 20 mm side margin gives 20 × 600 / 25.4 = 472.44, which roundEven
    // turns into 472.
    return roundEven(millimetres * dotsPerInch / 25.4);
}

// Lays the help out on the job's pages, a line never split between two pages.
bool printDocument(PrintJob &job, const QTextDocument &source)
{
    // Working on a clone leaves the on-screen document's layout and paint device untouched.
    std::unique_ptr<QTextDocument> document(source.clone());
    QPainter &painter = job.painter();
    // Point sizes are taken at the printer's resolution, not the screen's.
    document->documentLayout()->setPaintDevice(painter.device());
    document->setDefaultFont(source.defaultFont());

    const QSize page = job.pageSizeDots();
    const QSize dpi = job.dotsPerInch();
    const int marginX = millimetresToDots(20, dpi.width());
    const int marginY = millimetresToDots(15, dpi.height());
    const QSizeF body(page.width() - 2 * marginX, page.height() - 2 * marginY);
    // A page no larger than the total margins (40 mm across, 30 mm down) leaves no room for text,
    // so nothing is printed.
    if (body.width() <= 0 || body.height() <= 0)
        return false;
    document->setPageSize(body);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // The page count is read after setPageSize, so it counts pages of the printable body.
    const int pages = document->pageCount();
    for (int i = 0; i < pages; ++i) {
        // Each page after the first needs a new page from the job; a refusal abandons the print.
        if (i > 0 && !job.newPage())
            return false;
        painter.save();
        // The whole document is shifted up by one body height per page and clipped to that page's
        // slice. With a body 3000 dots high, page 1 shows document y 3000 to 6000, starting at the
        // top margin.
        painter.translate(marginX, marginY - i * body.height());
        context.clip = QRectF(QPointF(0, i * body.height()), body);
        painter.setClipRect(context.clip);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return job.finish();
}

// The hourglass for as long as the help is being printed.
class WaitCursor
{
public:
    // Construction and destruction pair the override with its restore, so the cursor comes back
    // even when printing throws.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

AssistanceWindow::AssistanceWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AssistanceWindow"));
    setWindowTitle(QStringLiteral("édition de cartes "));
    setFont(designedWindowFont());
    resize(kClientWidth, kClientHeight);

    helpText = new QTextEdit(this);
    helpText->setObjectName(QStringLiteral("helpText"));
    helpText->setGeometry(18, 17, 663, 342);
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    helpText->setLineWrapMode(QTextEdit::WidgetWidth);
    // A help text to read, select and copy; the selection stays shown when
    // the focus moves to a button, as the read-only text keeps it.
    helpText->setReadOnly(true);
    helpText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont textFont = helpText->font();
    textFont.setPointSize(9);
    helpText->setFont(textFont);
    helpText->document()->setDefaultFont(textFont);
    // The inactive colours copy the active ones, so the selection keeps its look when the window
    // loses activation.
    QPalette palette = helpText->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    helpText->setPalette(palette);

    const auto makeButton = [this](const char *name, const QString &text, const QRect &place) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(place);
        // With auto-default off, a focused button does not become the dialog's default, so Return
        // does not press whichever button has focus.
        button->setAutoDefault(false);
        return button;
    };
    okButton = makeButton("okButton", QStringLiteral("ok"), QRect(400, 376, 81, 41));
    printButton = makeButton("printButton", QStringLiteral("imprimer"), QRect(496, 376, 73, 41));
    quitButton = makeButton("quitButton", QStringLiteral("fin programme"), QRect(584, 376, 73, 41));
    connect(okButton, &QPushButton::clicked, this, [this] { closeHelp(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printHelp(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { quitProgram(); });

    portraitButton = new QRadioButton(QStringLiteral("portrait"), this);
    portraitButton->setObjectName(QStringLiteral("portraitButton"));
    portraitButton->move(536, 432);
    portraitButton->resize(portraitButton->sizeHint());
    // Both radio buttons share a parent, so they exclude each other; portrait starts checked,
    // matching the orientation field's initial value.
    portraitButton->setChecked(true);
    landscapeButton = new QRadioButton(QStringLiteral("paysage"), this);
    landscapeButton->setObjectName(QStringLiteral("landscapeButton"));
    landscapeButton->move(536, 456);
    landscapeButton->resize(landscapeButton->sizeHint());
    connect(portraitButton, &QRadioButton::clicked, this, [this] { choosePortrait(); });
    connect(landscapeButton, &QRadioButton::clicked, this, [this] { chooseLandscape(); });

    const QSize screen = screenSize();
    move((screen.width() - kClientWidth) / 2, (screen.height() - kClientHeight) / 2);
}

void AssistanceWindow::fillHelpText(const QString &language)
{
    helpText->clear();
    // Joining with newlines makes each help line its own block, so headings are found and bolded
    // block by block.
    helpText->setPlainText(assistanceLines(language).join(QLatin1Char('\n')));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (QTextBlock block = helpText->document()->begin(); block.isValid(); block = block.next()) {
        if (!isAssistanceHeading(block.text()))
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bold);
    }
    // Moving the cursor to the start shows the top of the help rather than its end.
    helpText->moveCursor(QTextCursor::Start);
}

void AssistanceWindow::rememberSize()
{
    remembered = size();
}

void AssistanceWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    onResized();
}

void AssistanceWindow::onResized()
{
    const QSize now = size();
    // A resize before any size was remembered (the window's first layout)
    // has nothing to be proportional to.
    if (remembered.isEmpty()) {
        remembered = now;
        return;
    }
    if (now == remembered)
        return;
    const double w = now.width(), h = now.height();
    const double w0 = remembered.width(), h0 = remembered.height();
    for (QObject *child : children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // Top-level windows parented here are skipped; only controls inside this window are
        // scaled.
        if (!control || control->isWindow())
            continue;
        const QRect place = control->geometry();
        // Each edge scales along its own axis. Going from 696 to 1392 wide, the ok button at x 400
        // and 81 wide moves to 800 and becomes 162 wide, while its top and height keep their
        // values if the height is unchanged.
        control->setGeometry(roundEven(w * place.left() / w0), roundEven(h * place.top() / h0),
                             roundEven(w * place.width() / w0), roundEven(h * place.height() / h0));
    }
    // The new size becomes the base, so the next resize scales from these already-rounded places.
    remembered = now;
}

void AssistanceWindow::closeHelp()
{
    close();
}

void AssistanceWindow::printHelp()
{
    portraitButton->setEnabled(true);
    landscapeButton->setEnabled(true);
    // The orientation is read again from the buttons right before printing.
    applyOrientation();
    bool printed = false;
    PrinterService &printers = printerService();
    // Through the print dialog, as every other print: the user picks the
    // printer, which matters where the system names no default.
    if (!printers.installedPrinters().isEmpty() && !askForPrinter(dialogs(), printers))
        return;
    // Control reaches here when a printer was chosen or when none is installed. With none, the job
    // is still attempted, and a failure shows the message below.
    try {
        WaitCursor wait;
        std::unique_ptr<PrintJob> job =
            printers.beginJob(QStringLiteral("Vokira : assistance"), orientation);
        // A null job, a failed page or layout step, and an exception all leave printed false and
        // lead to the same message.
        printed = job && printDocument(*job, *helpText->document());
    } catch (const std::exception &) {
        printed = false;
    }
    if (!printed)
        dialogs().showMessage(MessageKind::Information,
                              QStringLiteral("Erreur d'accès à l'imprimante."), MessageButton::Ok,
                              0);
}

void AssistanceWindow::choosePortrait()
{
    applyOrientation();
}

void AssistanceWindow::chooseLandscape()
{
    applyOrientation();
}

void AssistanceWindow::applyOrientation()
{
    orientation = portraitButton->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
}

void AssistanceWindow::quitProgram()
{
    close();
    // The signal is emitted after close while the window object still exists, so the direct
    // connection runs the caller's function before the modal run returns.
    emit programEndAsked();
}

void showAssistance(const QString &language, const std::function<void()> &endProgram)
{
    // The window lives on the stack, so it is freed when this function returns.
    AssistanceWindow window;
    QObject::connect(&window, &AssistanceWindow::programEndAsked, &window, endProgram);
    window.fillHelpText(language);
    // Remembering the constructed size before the modal run gives onResized its base, so the first
    // real resize is scaled rather than only recorded.
    window.rememberSize();
    runModal(window);
}
