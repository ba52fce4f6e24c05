// The main window's commands that change the card's look: colours, fonts,
// alignment, transparency, pattern and icon.
#include "core/base/Rounding.h"
#include "core/card/TextAttributes.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/platform/PrinterService.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/dialogs/FontListOptionsDialog.h"
#include "ui/main/Appearance.h"
#include "ui/main/CardGroupPanel.h"
#include "ui/main/FrameEditorPanel.h"
#include "ui/main/MainWindow.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/SaveSteps.h"
#include "ui/platform/Widgets.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/session/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

QString textTooWideNotice(int lineWidth, int frameWidth)
{
    return QStringLiteral("Texte trop large (") + QString::number(lineWidth) +
           QStringLiteral(")/(") + QString::number(frameWidth) + QStringLiteral(")\r\n") +
           QStringLiteral("Information 140");
}

int alignmentOfEntry(int index)
{
    // The lists open with their heading ("texte", "cadre"), which aligns
    // nothing.
    switch (index) {
    case 1:
        return AlignLeft;
    case 2:
        return AlignCentre;
    case 3:
        return AlignRight;
    default:
        return -1;
    }
}

namespace {

CardPreviewWindow *preview(const Session &context)
{
    return context.windows.preview;
}

bool anyTransparent(const CardModel &card)
{
    return card.frames[0].transparent || card.frames[1].transparent;
}

FrameFont frameFontOf(const FontChoice &choice)
{
    FrameFont f;
    f.name = choice.font.family();
    f.size = qint16(choice.font.pointSize() > 0 ? choice.font.pointSize()
                                                : roundEven(choice.font.pointSizeF()));
    if (choice.font.bold())
        f.style |= unsigned(FontStyle::Bold);
    if (choice.font.italic())
        f.style |= unsigned(FontStyle::Italic);
    if (choice.font.underline())
        f.style |= unsigned(FontStyle::Underline);
    if (choice.font.strikeOut())
        f.style |= unsigned(FontStyle::StrikeOut);
    f.color = choice.color.isValid() ? fromQColor(choice.color) : 0;
    return f;
}

bool fontInstalled(const QString &name)
{
    const QStringList families = QFontDatabase::families();
    return families.contains(name, Qt::CaseInsensitive);
}

// The composite holds the text of each transparent frame as it was drawn: a
// change of font or pattern draws them all again.
void redrawTransparentFrames(CardPreviewWindow &form)
{
    form.redrawTransparentFrames();
}

// The icon shows the background beneath it, so it follows the background.
void redrawCard(CardPreviewWindow &form)
{
    form.update();
    if (!form.shownCard().iconFile.isEmpty())
        form.renderIcon();
    else
        form.publishThumbnails();
}

void showWidthNotice(const Session &context, FrameEditorPanel &editor, int frame, bool header,
                     const FrameFont &font)
{
    CardPreviewWindow *form = preview(context);
    const int frameWidth = context.run.card.frames[frame].width;
    const QFontMetrics metrics =
        form ? QFontMetrics(toQFont(font), form) : QFontMetrics(toQFont(font));
    const QTextDocument &text = context.run.card.frameText(frame);
    for (QTextBlock line = text.firstBlock(); line.isValid(); line = line.next()) {
        const int width = metrics.horizontalAdvance(line.text());
        if (width > frameWidth) {
            editor.setNotice(textTooWideNotice(width, frameWidth));
            return;
        }
        editor.setNotice(QString());
        if (header)
            break;
    }
}

void chooseFrameFont(Session &context, FrameEditorPanel &editor, int frame, bool header)
{
    CardModel &card = context.run.card;
    AppearanceState &state = context.appearanceState;

    if (printerService().installedPrinters().isEmpty() && !state.screenFontNoticeShown) {
        dialogs().showMessage(message(Msg::ScreenFontsOnly));
        state.screenFontNoticeShown = true;
    }
    FontRequest request;
    if (state.fontListOptions.testFlag(FontListOption::LimitSize)) {
        request.minSize = 8;
        request.maxSize = 10;
    }
    state.fontListOptions |= FontListOption::Effects;
    request.options = state.fontListOptions;
    request.effects = true;

    const FrameFont current = header ? card.frames[frame].headerFont : card.frames[frame].bodyFont;
    if (!current.name.isEmpty()) {
        request.color = toQColor(current.color);
        if (fontInstalled(current.name)) {
            request.font = toQFont(current);
        } else {
            // Keep what can be kept of the missing font: its look.
            FrameFont look = current;
            // The family the default font really is: a generic name such as
            // "Sans Serif" lists no styles in the dialog, and the look would go.
            look.name = QFontInfo(QFont()).family();
            request.font = toQFont(look);
            dialogs().showMessage(message(Msg::SettingsFontMissing) + current.name +
                                  QStringLiteral(" ; ") + QString::number(current.size) +
                                  QStringLiteral(" ; "));
        }
    }

    if (const auto chosen = dialogs().chooseFont(request)) {
        const FrameFont font = frameFontOf(*chosen);
        const FrameFont applied =
            header ? card.setHeaderFont(frame, font) : card.setBodyFont(frame, font);
        showWidthNotice(context, editor, frame, header, applied);
    }

    CardPreviewWindow *form = preview(context);
    if (!form)
        return;
    form->clearFrameSelections();
    if (anyTransparent(card))
        redrawTransparentFrames(*form);
}

void chooseBackground(Session &context, int frame)
{
    CardPreviewWindow *form = preview(context);
    CardModel &card = context.run.card;
    QColor current =
        toQColor(frame < 0 ? card.backgroundColor : card.frames[frame].backgroundColor);
    if (form && frame >= 0)
        current = form->frameEditor(frame)->backgroundColour();
    const auto chosen = dialogs().chooseColor(current, colorDialogCustomColours());
    if (!chosen)
        return;
    if (frame < 0)
        card.setBackgroundColor(fromQColor(*chosen));
    else
        card.setFrameColor(frame, fromQColor(*chosen), true);
}

void alignFrameText(Session &context, int frame, int index)
{
    CardPreviewWindow *form = preview(context);
    const int code = alignmentOfEntry(index);
    if (!form || code < 0)
        return;
    RichEdit *editor = form->frameEditor(frame);
    editor->selectAllText();
    // The earlier version widened frame 1's selection for a centred italic
    // text; the paragraphs touched stay the same.
    if (frame == 0 && code == AlignCentre && editor->selectionAttributes().italic)
        editor->setSelection(editor->selectionStart(), editor->selectionLength() + 2);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (code == AlignCentre)
        alignment = Qt::AlignHCenter;
    else if (code == AlignRight)
        alignment = Qt::AlignRight;
    editor->setSelectionAlignment(alignment);
    context.run.card.setFrameAlignment(frame, code);
    editor->clearSelection();
}

void setFrameTransparency(Session &context, int frame, bool transparent)
{
    CardPreviewWindow *form = preview(context);
    CardModel &card = context.run.card;
    if (transparent) {
        card.setFrameTransparent(frame, true);
        if (form) {
            form->makeFrameTransparent(frame + 1);
            redrawCard(*form);
        }
        return;
    }
    card.setFrameTransparent(frame, false);
    if (!form)
        return;
    if (!anyTransparent(card))
        form->resources.composite = QImage();
    RichEdit *other = form->frameEditor(1 - frame);
    const bool otherShown = !other->isHidden();
    if (otherShown)
        other->hide();
    form->repaint();
    redrawCard(*form);
    if (otherShown)
        form->showFrameEditor(1 - frame);
    form->showFrameEditor(frame);
}

// The pictures Qt's image plugins read, as a file dialog's filter.
const QString kPictureFilter =
    QStringLiteral("images|*.png *.jpg *.jpeg *.bmp *.ico *.svg *.svgz *.gif *.webp *.tif *.tiff");

// The picture dialogs start in the card's own folder, where its pictures
// usually are; a card without a file starts in the pictures' working folder.
QString pictureFolder(const CardModel &cardModel)
{
    const QString card = cardModel.parameterFile;
    if (!card.isEmpty() && QFileInfo(card).absoluteDir().exists())
        return QFileInfo(card).absolutePath();
    return readSetting(WorkingDirectory::Images);
}

// Asks for a picture until the user cancels or names a file that exists.
std::optional<QString> choosePicture(const FileDialogRequest &request)
{
    for (;;) {
        const auto chosen = dialogs().openPicture(request);
        if (!chosen || QFileInfo::exists(*chosen))
            return chosen;
    }
}

} // namespace

void MainWindow::chooseCardColour()
{
    chooseBackground(context, -1);
}

void MainWindow::chooseFrameColour(int frame)
{
    chooseBackground(context, frame);
}

void MainWindow::chooseFrameFont(int frame, bool header)
{
    ::chooseFrameFont(context, *frameEditors[frame], frame, header);
}

void MainWindow::frameTextAlignmentEntered(int frame, int index)
{
    alignFrameText(context, frame, index);
}

void MainWindow::framePlacementEntered(int index)
{
    CardModel &card = context.run.card;
    const CardFrame &f = card.frames[1];
    int left = f.left;
    switch (alignmentOfEntry(index)) {
    case AlignLeft:
        left = 0;
        break;
    case AlignCentre:
        left = roundEven((card.width - f.width) / 2.0);
        break;
    case AlignRight:
        left = card.width - f.width;
        break;
    default:
        break;
    }
    if (left != f.left)
        card.setFrameGeometry(1, QRect(left, f.top, f.width, f.height));
    afterFrameOrCardChange();
}

void MainWindow::toggleFrameTransparency(int frame, bool transparent)
{
    setFrameTransparency(context, frame, transparent);
}

void MainWindow::setFrameTransparent(int frame, bool transparent)
{
    frameEditors[frame]->showTransparency(transparent);
    toggleFrameTransparency(frame, transparent);
}

void MainWindow::setPatternMode(PatternMode mode)
{
    context.run.card.patternMode = mode;
    if (CardPreviewWindow *form = preview(context))
        redrawCard(*form);
}

void MainWindow::setFillStyle(FillStyle style)
{
    context.run.card.fillStyle = style;
    // Shown at once, as the pattern mode is.
    if (CardPreviewWindow *form = preview(context))
        redrawCard(*form);
}

void MainWindow::choosePattern()
{
    CardPreviewWindow *form = preview(context);
    if (!form)
        return;
    FileDialogRequest request;
    request.directory = pictureFolder(context.run.card);
    request.filter = QStringLiteral("fichiers bmp|*.bmp|") + kPictureFilter;
    // Open on every kind of picture the card takes, not on bitmaps alone.
    request.filterIndex = 2;
    const auto chosen = choosePicture(request);
    if (!chosen)
        return;
    CardModel &card = context.run.card;
    card.patternFile = *chosen;
    // Chosen by the user, not named by a card received: it may be drawn.
    card.patternStored.refused = false;
    // The pattern takes the pasted picture's place for good.
    context.run.pastedImage = QImage();
    writeFolderOfFile(WorkingDirectory::Images, *chosen);

    PreviewResources &res = form->resources;
    res.patternCache.release();
    res.composite = QImage();
    if (!res.patternCache.load(*chosen)) {
        // The card keeps the name: the file may come back.
        if (!res.patternAccessWarned)
            dialogs().showMessage(message(Msg::FileNotAccessibleStart) + *chosen +
                                  message(Msg::FileNotAccessibleEnd));
        res.patternAccessWarned = true;
        res.patternDrawn = false;
        form->update();
        return;
    }
    if (anyTransparent(card))
        redrawTransparentFrames(*form);
    // Drawn once here, so that the transparency boxes know whether the
    // pattern could be drawn; the window then shows the same.
    QImage probe(qMax(1, card.width), qMax(1, card.height), QImage::Format_RGB32);
    probe.fill(toQColor(card.backgroundColor));
    {
        QPainter painter(&probe);
        form->paintPatternBackground(painter);
    }
    redrawCard(*form);
    if (res.patternDrawn) {
        for (FrameEditorPanel *editor : frameEditors)
            editor->setTransparencyEnabled(true);
    }
    card.hasContent = true;
    refreshCommandStates();
}

void MainWindow::chooseIcon()
{
    CardPreviewWindow *form = preview(context);
    if (!form)
        return;
    CardModel &card = context.run.card;
    if (card.iconFile.isEmpty()) {
        form->iconBox->clear();
        card.builtInIconShown = false;
    }
    FileDialogRequest request;
    request.directory = pictureFolder(context.run.card);
    request.filter = QStringLiteral("fichiers bmp|*.bmp|fichiers icone|*.ico|") + kPictureFilter;
    request.filterIndex = 3;
    const auto chosen = choosePicture(request);
    if (!chosen)
        return;
    card.iconFile = *chosen;
    card.iconStored.refused = false;
    // A file that holds no picture keeps the kind of the icon before.
    if (const QString kind = iconKind(*chosen); !kind.isEmpty())
        form->resources.iconType = kind;
    form->renderIcon();
    form->iconBox->show();
    card.hasContent = true;
    refreshCommandStates();
    form->update();
}

void MainWindow::chooseFontListOptions()
{
    showFontListOptions(context.appearanceState.fontListOptions, this);
}

void MainWindow::showRestoredCard()
{
    // The status told of the step just undone or redone.
    clearStatus();
    const CardModel &card = context.run.card;
    for (int frame = 0; frame < 2; ++frame)
        frameEditors[frame]->showTransparency(card.frames[frame].transparent);
    cardPanel->showPatternMode(card.patternMode);
    cardPanel->showFillStyle(card.fillStyle);
    iconPreview->resize(card.icon.width, card.icon.height);
    iconBackgroundPreview->resize(card.icon.width, card.icon.height);

    CardPreviewWindow *form = preview(context);
    if (!form)
        return;
    PreviewResources &res = form->resources;
    // The pictures are read again for the state put back; the same files
    // come from the cache's own check.
    res.patternCache.release();
    res.composite = QImage();
    const bool iconChanged = res.lastIconFile != card.iconFile;
    if (iconChanged) {
        res.iconType.clear();
        res.iconImage = QImage();
    }
    for (int i = 0; i < 2; ++i) {
        if (card.frames[i].transparent)
            form->makeFrameTransparent(i + 1);
        else
            form->showFrameEditor(i);
    }
    if (iconChanged && card.iconFile.isEmpty()) {
        form->iconBox->clear();
        form->iconBox->hide();
        res.lastIconFile.clear();
    } else if (iconChanged) {
        form->iconBox->show();
    }
    redrawCard(*form);
}
