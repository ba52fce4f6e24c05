#include "ui/minicv/MiniCvHtmlCommands.h"

#include "core/catalogue/MessageIds.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/io/FileSet.h"
#include "core/minicv/MiniCvModel.h"
#include "core/platform/Dialogs.h"
#include "core/run/RunState.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/dialogs/TextInputDialog.h"
#include "ui/dialogs/WorkingFolderDialog.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/SaveSteps.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

QColor windowColour(const QWidget *widget)
{
    return widget->autoFillBackground() ? widget->palette().color(QPalette::Window) : QColor();
}

bool framed(const QFrame *frame)
{
    return frame->frameShape() != QFrame::NoFrame && frame->lineWidth() > 0;
}

void addPhoto(const MiniCvEditorWindow &editor, HtmlControl &control)
{
    control.kind = HtmlControl::Kind::Photo;
    control.background = toQColor(editor.document.backgroundColour());
    // The file's bytes as the editor read them, never the file again.
    const QByteArray &format = editor.photoFileFormat();
    QSize size = editor.photoPicture().size();
    if (!format.isEmpty() && size.isValid() && !editor.photoFileBytes().isEmpty()) {
        // The file as it is: smaller than any image written again, and the
        // browser shows every type the editor reads.
        control.pictureBytes = editor.photoFileBytes();
        control.pictureType = "image/" + (format == "jpg" ? QByteArray("jpeg") : format);
    } else if (!editor.photo->pixmap().isNull()) {
        QBuffer buffer(&control.pictureBytes);
        buffer.open(QIODevice::WriteOnly);
        editor.photo->pixmap().save(&buffer, "PNG");
        control.pictureType = "image/png";
        size = editor.photo->pixmap().size();
    }
    if (!control.pictureBytes.isEmpty())
        control.pictureRect = photoPlacement(size, control.geometry.size());
}

void addControls(const MiniCvEditorWindow &editor, const QWidget *parent,
                 QList<HtmlControl> &controls)
{
    for (QObject *object : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || widget->isHidden())
            continue;
        HtmlControl control;
        control.geometry = widget->geometry();
        control.font = widget->font();
        control.textColour = widget->palette().color(QPalette::WindowText);
        control.background = windowColour(widget);
        if (auto *zone = qobject_cast<RichEdit *>(widget)) {
            control.kind = HtmlControl::Kind::Zone;
            control.framed = framed(zone);
            control.textColour = zone->palette().color(QPalette::Text);
            control.background = zone->viewport()->palette().color(QPalette::Base);
            control.document = std::shared_ptr<const QTextDocument>(zone->document()->clone());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            control.kind = HtmlControl::Kind::Edit;
            control.text = edit->text();
            control.framed = edit->hasFrame();
            control.textColour = edit->palette().color(QPalette::Text);
            control.background = edit->palette().color(QPalette::Base);
            control.alignment = edit->alignment();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            control.kind = qobject_cast<QRadioButton *>(button) ? HtmlControl::Kind::RadioButton
                                                                : HtmlControl::Kind::CheckBox;
            control.text = button->text();
            control.checked = button->isChecked();
        } else if (widget == editor.photo) {
            addPhoto(editor, control);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            control.kind = HtmlControl::Kind::Label;
            const bool rich =
                label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            control.text =
                rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
            control.alignment = label->alignment();
            control.wordWrap = label->wordWrap();
        } else if (auto *frame = qobject_cast<QFrame *>(widget)) {
            control.kind = HtmlControl::Kind::Panel;
            control.framed = framed(frame);
            addControls(editor, frame, control.children);
        } else {
            continue;
        }
        controls << control;
    }
}

QString pathReason(const QString &path, const QString &reason)
{
    return QStringLiteral("Le fichier HTML n'a pas pu être écrit à l'endroit suivant : %1\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The whole page or nothing: a failed write leaves an older file as it was.
bool writePage(const QString &path, const QByteArray &page)
{
    QString error;
    if (!writeWholeFile(path, page, &error)) {
        dialogs().showMessage(MessageKind::Error, pathReason(path, error), MessageButton::Ok, 0);
        return false;
    }
    return true;
}

QByteArray pageOf(const MiniCvEditorWindow &editor)
{
    return miniCvHtmlPage(htmlSheetOf(editor), effectiveHtmlFactor(editor.htmlState.factor));
}

} // namespace

HtmlSheet htmlSheetOf(const MiniCvEditorWindow &editor)
{
    HtmlSheet sheet;
    const QString person = (editor.firstNameEdit->text().trimmed() + QLatin1Char(' ') +
                            editor.nameEdit->text().trimmed())
                               .trimmed();
    sheet.title =
        person.isEmpty() ? QStringLiteral("mini-CV") : QStringLiteral("mini-CV : ") + person;
    sheet.background = editor.sheet->palette().color(QPalette::Window);
    sheet.size = editor.sheet->size();
    addControls(editor, editor.sheet, sheet.controls);
    return sheet;
}

std::function<bool(const QUrl &)> &htmlPageOpener()
{
    static std::function<bool(const QUrl &)> opener = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

QString htmlPreviewFolder()
{
    static QTemporaryDir folder;
    return folder.isValid() ? folder.path() : QString();
}

void previewHtml(MiniCvEditorWindow &editor)
{
    const QString folder = htmlPreviewFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("zovozodi-export.html"));
    if (folder.isEmpty()) {
        dialogs().showMessage(MessageKind::Error,
                              pathReason(path, QStringLiteral("no temporary folder")),
                              MessageButton::Ok, 0);
        return;
    }
    if (!writePage(path, pageOf(editor)))
        return;
    if (!htmlPageOpener()(QUrl::fromLocalFile(path)))
        dialogs().showMessage(
            MessageKind::Error,
            programCaption(ProgramCaption::BrowserOpenFailed, programState().currentLanguage) +
                QDir::toNativeSeparators(path),
            MessageButton::Ok, 0);
}

void exportHtml(MiniCvEditorWindow &editor)
{
    readStartDirectories();
    const StartDirectories &dirs = startDirectories();
    QString folder = defaultWorkingFolder();
    if (dirs.exportDirectoryValid)
        folder = dirs.exportDirectory;
    else if (dirs.parameterDirectoryValid)
        folder = dirs.parameterDirectory;
    MiniCvHtmlState &state = editor.htmlState;
    if (state.exportName.isEmpty())
        state.exportName = QStringLiteral("minicv-export.html");
    QString path = QDir(folder).filePath(state.exportName);

    if (QFileInfo::exists(path)) {
        FileDialogRequest request;
        request.directory = folder;
        request.fileName = state.exportName;
        request.filter = QStringLiteral("HTML files|*.html|HTM files|*.htm");
        request.filterIndex = 1;
        request.defaultSuffix = QStringLiteral("htm");
        const auto chosen = dialogs().saveFile(request);
        if (!chosen)
            return;
        path = *chosen;
        state.exportName = QFileInfo(path).fileName();
    }

    if (writePage(path, pageOf(editor)))
        dialogs().showMessage(message(Msg::HtmlExported) + QDir::toNativeSeparators(path));
}

void chooseExportFolder(MiniCvEditorWindow &)
{
    StartDirectories &dirs = startDirectories();
    if (const auto chosen = runDirectoryChooser(dirs.exportDirectory)) {
        dirs.exportDirectory = *chosen;
        dirs.exportDirectoryValid = true;
        // Folder names are Unicode throughout: accents are no reason to
        // forget the choice.
        writeSetting(WorkingDirectory::Export, *chosen);
    } else {
        dirs.exportDirectoryValid = false;
        dirs.exportDirectory = defaultWorkingFolder();
    }
}

void askHtmlFactor(MiniCvEditorWindow &editor)
{
    const QString proposed = QLocale::system().toString(1.5);
    const auto answer = dialogs().inputText(message(Msg::HtmlFactorTitle),
                                            message(Msg::HtmlFactorPrompt), proposed);
    editor.htmlState.factor = parseHtmlFactor(answer.value_or(proposed));
}

void askBrowserFamily(MiniCvEditorWindow &editor)
{
    const QString prompt =
        QStringLiteral("Veuillez sélectionner le type de browser : nombre de 1 à 6\r\n\r\n"
                       "1: default - 2: chrome - 3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera");
    bool ok = false;
    const int answer =
        askText(QStringLiteral("Propriétés de conversion html"), prompt, QStringLiteral("1"))
            .trimmed()
            .toInt(&ok);
    const int choice = ok ? answer : 0;
    editor.htmlState.browserFamily = choice == 2 ? 8 : choice == 3 ? 3 : choice == 4 ? 6 : 0;
}
