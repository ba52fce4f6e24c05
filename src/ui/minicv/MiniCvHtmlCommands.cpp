/*
 * Builds an HTML page of the mini-CV from the editor's laid-out sheet and writes it out in one of
 * two ways. A preview goes into a temporary folder and opens in the desktop browser, while an
 * export goes into the export folder. pageOf combines htmlSheetOf with miniCvHtmlPage at the
 * effective magnification, and writePage writes the file in one piece, reporting any failure. The
 * remaining commands ask for the export folder, the magnification factor and a browser family, and
 * keep the answers in the editor's startDirectories and htmlState for the rest of the run.
 */
#include "ui/minicv/MiniCvHtmlCommands.h"

#include "core/catalogue/MessageIds.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/io/FileSet.h"
#include "core/minicv/MiniCvModel.h"
#include "core/run/RunState.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/dialogs/TextInputDialog.h"
#include "ui/dialogs/WorkingFolderDialog.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/SaveSteps.h"
#include "ui/session/Session.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QString pathReason(const QString &language, const QString &path, const QString &reason)
{
    // The caption takes the native-form path as its first argument and the reason as its second.
    return programCaption(ProgramCaption::HtmlNotWritten, language)
        .arg(QDir::toNativeSeparators(path), reason);
}

// The whole page or nothing: a failed write leaves an older file as it was.
bool writePage(const QString &language, const QString &path, const QByteArray &page)
{
    QString error;
    if (!writeWholeFile(path, page, &error)) {
        dialogs().showMessage(MessageKind::Error, pathReason(language, path, error),
                              MessageButton::Ok, 0);
        return false;
    }
    return true;
}

QByteArray pageOf(const MiniCvEditorWindow &editor)
{
    return miniCvHtmlPage(htmlSheetOf(editor), effectiveHtmlFactor(editor.htmlOptions().factor));
}

} // namespace

HtmlSheet htmlSheetOf(const MiniCvEditorWindow &editor)
{
    // Each part is trimmed before and after joining: first name " Ana " and an empty name give
    // "Ana", so the title is "mini-CV : Ana". With both empty, the title is just "mini-CV".
    const QString person = (editor.firstNameEdit->text().trimmed() + QLatin1Char(' ') +
                            editor.nameEdit->text().trimmed())
                               .trimmed();
    const QString title =
        person.isEmpty() ? QStringLiteral("mini-CV") : QStringLiteral("mini-CV : ") + person;
    // The file's bytes as the editor read them, never the file again: smaller
    // than any image written anew, and the browser shows every type the
    // editor reads.
    QByteArray bytes = editor.photoFileBytes();
    QByteArray format = editor.photoFileFormat();
    // When the file's bytes or format are missing but a picture is shown, the picture is encoded
    // anew as PNG.
    if ((bytes.isEmpty() || format.isEmpty()) && !editor.photoPicture().isNull()) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        editor.photoPicture().save(&buffer, "PNG");
        format = "png";
    }
    // The same sheet as printing takes.
    return htmlSheetOf(editor.laidOutSheet(), title, bytes, format);
}

std::function<bool(const QUrl &)> &htmlPageOpener()
{
    // A function-local static returned by reference, so tests can replace it for the rest of the
    // run.
    static std::function<bool(const QUrl &)> opener = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return opener;
}

QString htmlPreviewFolder()
{
    // Created on the first call and removed when the program ends. If it cannot be created, the
    // empty path makes previewHtml report an error and write nothing.
    static QTemporaryDir folder;
    return folder.isValid() ? folder.path() : QString();
}

void previewHtml(MiniCvEditorWindow &editor)
{
    const QString folder = htmlPreviewFolder();
    // The file name is fixed, so each preview overwrites the last one.
    const QString path = QDir(folder).filePath(QStringLiteral("zovozodi-export.html"));
    const QString &language = editor.context.run.program.currentLanguage;
    if (folder.isEmpty()) {
        dialogs().showMessage(
            MessageKind::Error,
            pathReason(language, path, programCaption(ProgramCaption::NoTemporaryFolder, language)),
            MessageButton::Ok, 0);
        return;
    }
    if (!writePage(language, path, pageOf(editor)))
        return;
    // The page stays written even when the browser fails to open; the message gives its path.
    if (!htmlPageOpener()(QUrl::fromLocalFile(path)))
        dialogs().showMessage(MessageKind::Error,
                              programCaption(ProgramCaption::BrowserOpenFailed, language) +
                                  QDir::toNativeSeparators(path),
                              MessageButton::Ok, 0);
}

void exportHtml(MiniCvEditorWindow &editor)
{
    StartDirectories &dirs = editor.context.run.startDirectories;
    // The stored folders are read again at each export. The export folder wins over the parameters
    // folder, which wins over the default.
    dirs = storedStartDirectories();
    QString folder = defaultWorkingFolder();
    if (dirs.exportDirectoryValid)
        folder = dirs.exportDirectory;
    else if (dirs.parameterDirectoryValid)
        folder = dirs.parameterDirectory;
    MiniCvHtmlState &state = editor.htmlState;
    if (state.exportName.isEmpty())
        state.exportName = QStringLiteral("minicv-export.html");
    // A name emptied in the meantime falls back to "minicv-export.html".
    QString path = QDir(folder).filePath(state.exportName);

    // The dialog appears only when a file of that name already exists; otherwise the page is
    // written without asking.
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
        // Only the file name is kept: the next export joins it to the export folder again, not to
        // the folder picked here.
        state.exportName = QFileInfo(path).fileName();
    }

    if (writePage(editor.context.run.program.currentLanguage, path, pageOf(editor)))
        dialogs().showMessage(message(Msg::HtmlExported) + QDir::toNativeSeparators(path));
}

void chooseExportFolder(MiniCvEditorWindow &editor)
{
    StartDirectories &dirs = editor.context.run.startDirectories;
    // A chosen folder is remembered for the run and in the settings. A cancelled choice marks the
    // export folder invalid and falls back to the default.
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
    // The proposal follows the system locale, so it reads "1,5" where the comma is the decimal
    // mark. Cancelling parses the proposal itself.
    const QString proposed = QLocale::system().toString(1.5);
    const auto answer = dialogs().inputText(message(Msg::HtmlFactorTitle),
                                            message(Msg::HtmlFactorPrompt), proposed);
    editor.htmlState.factor = parseHtmlFactor(answer.value_or(proposed));
}

void askBrowserFamily(MiniCvEditorWindow &editor)
{
    const QString &language = editor.context.run.program.currentLanguage;
    bool ok = false;
    const int answer =
        askText(programCaption(ProgramCaption::BrowserTypeTitle, language),
                programCaption(ProgramCaption::BrowserTypePrompt, language), QStringLiteral("1"))
            .trimmed()
            .toInt(&ok);
    // Traced: "2" gives 8, "3" gives 3, "4" gives 6. "1", any other number and anything that is
    // not a number give 0.
    const int choice = ok ? answer : 0;
    editor.htmlState.browserFamily = choice == 2 ? 8 : choice == 3 ? 3 : choice == 4 ? 6 : 0;
}
