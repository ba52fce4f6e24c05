// The frame-text commands of the main window's "éléments" panel: loading a
// frame's text from a file, saving it to one, and the "type de fichier" menu.

#include "ui/main/FrameTextCommands.h"

#include "core/card/CardLoading.h"
#include "core/card/CardModel.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/io/TargetName.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "core/text/RichTextFiles.h"
#include "ui/main/MainWindow.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ProblemBoxes.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/SaveSteps.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/session/Session.h"

#include <QAction>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kMainWindowHelp = 9;
constexpr int kMiniCvHelp = 10;

QTextDocument *frameDocument(CardModel &card, int frame)
{
    if (frame < 1 || frame > 2)
        return nullptr;
    return &card.frameText(frame - 1);
}

bool isFrame(TextTarget target)
{
    return target == TextTarget::Frame1 || target == TextTarget::Frame2;
}

// 1 or 2 for a frame's target.
int frameOf(TextTarget target)
{
    return target == TextTarget::Frame1 ? 1 : 2;
}

TextTarget frameTarget(int frame)
{
    return frame == 1 ? TextTarget::Frame1 : TextTarget::Frame2;
}

// A text loaded into a frame is seen from its first line, as the card shows
// it, and not scrolled to where the load left the cursor.
void showFromTheTop(CardPreviewWindow *preview, TextTarget target)
{
    if (preview && isFrame(target))
        preview->frameEditor(frameOf(target) - 1)->moveCursor(QTextCursor::Start);
}

// Reads the chosen file into the frame; false, with nothing changed, when it
// cannot be read or is no text.
RichTextResult loadFrameFile(QTextDocument &document, const QString &path,
                             TextFileEncoding encoding)
{
    if (isRtfName(path))
        return loadRichTextFile(document, path);
    return loadConvertedTextFile(document, path, encoding);
}

// A text longer than a frame can show is refused with the reason, which no
// catalogue message gives.
void showTooLong(const QString &path, const RichTextResult &result, int help)
{
    showProblem({Msg::Uncatalogued, {path + QStringLiteral(" : ") + result.detail}}, help);
}

} // namespace

QTextDocument *richTextTarget(Session &context, TextTarget target)
{
    if (isFrame(target))
        return frameDocument(context.run.card, frameOf(target));
    auto *editor = qobject_cast<MiniCvEditorWindow *>(context.windows.miniCvEditor);
    if (!editor)
        return nullptr;
    return editor->zoneText(int(target) - int(TextTarget::MiniCvZone1) + 1);
}

bool loadRichText(Session &context, TextTarget target, const QString &path)
{
    QTextDocument *document = richTextTarget(context, target);
    if (!document)
        return false;
    if (const std::optional<Problem> unread = loadTextFileInto(*document, path)) {
        showProblem(*unread, isFrame(target) ? kMainWindowHelp : kMiniCvHelp);
        return false;
    }
    showFromTheTop(context.windows.preview, target);
    return true;
}

bool saveRichText(Session &context, TextTarget target, const QString &path, bool verbose)
{
    QTextDocument *document = richTextTarget(context, target);
    if (!document)
        return false;
    const RichTextResult result = saveRichTextFile(*document, path);
    if (!result.ok())
        return false;
    document->setModified(false);
    if (verbose && !result.rewrite.ansiFound)
        dialogs().showMessage(message(Msg::RtfHeaderNotRewritten) + QStringLiteral(" : ") + path);
    if (verbose && !result.rewrite.codePageFound)
        dialogs().showMessage(QStringLiteral("chaine codepage non trouvee : ") + path);
    return true;
}

// ---- Commands of the main window

void MainWindow::loadFrameText(int frame)
{
    QTextDocument *document = frameDocument(context.run.card, frame);
    if (!document)
        return;
    CardModel &card = context.run.card;
    FileDialogRequest request;
    request.directory = readSetting(WorkingDirectory::Texts);
    request.filter = QStringLiteral("fichiers doc|*.doc|fichiers RTF|*.rtf|fichiers texte|*.txt|");
    request.filterIndex = 3;
    // The texts folder is not changed by loading.
    for (;;) {
        const std::optional<QString> chosen = dialogs().openFile(request);
        if (!chosen || chosen->isEmpty())
            return;
        if (!QFileInfo(*chosen).isFile())
            continue;
        card.frames[frame - 1].textFile = *chosen;
        const RichTextResult loaded =
            loadFrameFile(*document, *chosen, context.frameTextState.encoding);
        if (loaded.ok()) {
            card.frames[frame - 1].textUnread = false;
            showFromTheTop(context.windows.preview, frameTarget(frame));
            card.hasContent = true;
            refreshCommandStates();
            context.windows.preview->update();
            FrameTextState &state = context.frameTextState;
            if (QFileInfo(*chosen).suffix().toLower() == QLatin1String("txt") &&
                !state.accentNoticeShown) {
                // In French whatever the language: the notice was only ever
                // written in French.
                dialogs().showMessage(lookupMessage(QStringLiteral("fr"), Msg::AccentsLookWrong));
                state.accentNoticeShown = true;
            }
            return;
        }
        if (loaded.status == RichTextResult::TooLong)
            showTooLong(*chosen, loaded, kMainWindowHelp);
        if (dialogs().showMessage(MessageKind::Confirmation, message(Msg::InvalidFileTryAgain),
                                  MessageButton::Yes | MessageButton::No,
                                  kMainWindowHelp) != MessageButton::Yes)
            return;
    }
}

void MainWindow::saveFrameText(int frame)
{
    QTextDocument *document = frameDocument(context.run.card, frame);
    if (!document)
        return;
    FileDialogRequest request;
    request.directory = readSetting(WorkingDirectory::Texts);
    request.filter = QStringLiteral("fichiers texte|*.txt|fichiers rich text|*.rtf");
    request.defaultSuffix = QStringLiteral("txt");
    const std::optional<QString> chosen = dialogs().saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;

    TargetNameRequest naming;
    naming.chosen = *chosen;
    naming.defaultSuffix = QStringLiteral("txt");
    naming.extensionText = QStringLiteral("\"txt\"");
    naming.kindWord = QStringLiteral("texte");
    naming.offerCancel = false;
    naming.continueTrailingNumber = false;
    naming.helpContext = kMainWindowHelp;
    const TargetName target = chooseTargetName(naming);
    if (!target.proceed)
        return;
    writeFolderOfFile(WorkingDirectory::Texts, target.path);

    // A name ending in ".rtf" gets rich text: plain text there could never be
    // read back as what the dialog called it. The frame's modification mark
    // stays: the card's own copy of the text is not saved by this.
    const RichTextResult written = isRtfName(target.path)
                                       ? saveRichTextFile(*document, target.path)
                                       : savePlainLines(documentLines(*document), target.path);
    if (!written.ok()) {
        onExceptionHandler(target.path + QStringLiteral(" : ") + written.detail);
        return;
    }
    replaceExistingFile(target);
}

void MainWindow::useAnsiEncoding()
{
    context.frameTextState.encoding = TextFileEncoding::Ansi;
    ansiEncodingAction->setChecked(true);
}

void MainWindow::useUtf8Encoding()
{
    context.frameTextState.encoding = TextFileEncoding::Utf8;
    utf8EncodingAction->setChecked(true);
}

void MainWindow::useUnicodeEncoding()
{
    context.frameTextState.encoding = TextFileEncoding::Unicode;
    unicodeEncodingAction->setChecked(true);
}
