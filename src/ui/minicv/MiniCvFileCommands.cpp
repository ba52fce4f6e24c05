// Reading a mini-CV file into the editor and writing it from there.
#include "ui/minicv/MiniCvFileCommands.h"

#include "core/base/Rounding.h"
#include "core/card/CardLoading.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/io/StoredPath.h"
#include "core/io/TargetName.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/SaveSteps.h"
#include "ui/session/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextCursor>

namespace {

constexpr int kHelp = 0;

// The window's title names the file the editor holds, without its
// extension.
void showCaption(MiniCvEditorWindow &e, const QString &path)
{
    // Only the last suffix is dropped: "/cv/jean.dupont.vk4" gives the title "/cv/jean.dupont".
    const QFileInfo info(path);
    e.setWindowTitle(QDir(info.absolutePath()).filePath(info.completeBaseName()));
}

} // namespace

MiniCvRecord miniCvRecordOf(const MiniCvEditorWindow &e)
{
    return e.document.record();
}

void applyMiniCv(MiniCvEditorWindow &e, const LoadedMiniCv &loaded)
{
    MiniCvModel &model = e.model;
    // checkElements reports changes only while fileLoaded is true, so the loading itself reports
    // nothing.
    model.fileLoaded = false;
    e.document.load(loaded);
    // The language relabels the window: the file's titles are the
    // document's and stay.
    if (loaded.record.language != e.context.run.program.currentLanguage)
        e.switchLanguage(loaded.record.language);
    e.showDocument();

    // The names are taken after any language switch, so checkElements later names changed elements
    // in the captions in use when the file was read.
    model.referenceNames = model.elementCaption;
    model.fileEncoding = loaded.encoding;
    model.fileMark = loaded.hasMark;
    // The version commands have already set lastFile, so only a read that comes with no file
    // chosen sets it here.
    if (model.lastFile.isEmpty())
        model.lastFile = loaded.path;
    model.fileLoaded = true;
    // The indicator is refreshed before the history is reset, so both start from the loaded state.
    e.refreshSaveState();
    // Whatever showing the CV settled is where its history starts.
    e.history.reset();
    e.context.run.program.miniCvFileRead = true;
}

bool readMiniCvIntoEditor(MiniCvEditorWindow &editor, const QString &path, MiniCvReportMode mode)
{
    // The reader's questions are the user's: each problem a message box,
    // as it is met.
    const MiniCvFileRead read = readMiniCvFile(path, mode, [](const MiniCvReadProblem &problem) {
        // Each problem's answer goes back to the reader, which decides whether to go on.
        return dialogs().showMessage(problem.kind, problem.text, problem.buttons, 0);
    });
    // When nothing was read, the editor is left untouched and the file is not added to the recent
    // list.
    if (!read.loaded)
        return false;
    applyMiniCv(editor, *read.loaded);
    // A file the user opened, not one read again behind the scenes.
    if (mode != MiniCvReportMode::Silent)
        addRecentFile(path);
    return true;
}

bool saveMiniCvFromEditor(MiniCvEditorWindow &e)
{
    MiniCvModel &model = e.model;
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("vk4");
    request.filter = message(Msg::MiniCvFilesFilter);
    request.title = QStringLiteral("définir le fichier paramêtre du mini-cv : ");
    request.directory = readSetting(WorkingDirectory::Parameters);
    request.fileName = model.lastFile;
    const std::optional<QString> chosen = dialogs().saveFile(request);
    // A cancelled dialog or an empty name writes nothing.
    if (!chosen || chosen->isEmpty())
        return false;

    TargetNameRequest naming;
    naming.chosen = *chosen;
    naming.defaultSuffix = QStringLiteral("vk4");
    naming.extensionText = QStringLiteral(".vk4");
    naming.kindWord = QStringLiteral("mini-cv");
    // For any candidate path, this lists the zone files that go with it: one per zone, 1 to
    // kMiniCvZones, in its folder and under its base name.
    naming.companions = [](const QString &path) {
        const QFileInfo cv(path);
        QStringList zones;
        for (int z = 1; z <= kMiniCvZones; ++z)
            zones << zoneAbsoluteName(z, cv.absolutePath(), cv.completeBaseName());
        return zones;
    };
    const TargetName target = chooseTargetName(naming);
    if (!target.proceed)
        return false;
    // The whole set replaces the old one in place, or nothing changes: the
    // zone files always carry the name the mini-CV is saved under.
    const QString path = target.existing.isEmpty() ? target.path : target.existing;

    MiniCvRecord record = miniCvRecordOf(e);
    // The folder of the file being written is passed along, so what is stored can depend on where
    // the CV goes.
    record.photoPath = pathToStore(e.document.photoPath(), QFileInfo(path).absolutePath());
    std::array<const QTextDocument *, kMiniCvZones> zones{};
    // The zones count from 0 here, though their file names above counted from 1.
    for (int z = 0; z < kMiniCvZones; ++z)
        zones[z] = e.document.zone(z);
    const MiniCvWrite written =
        writeMiniCvFile(record, zones, path, model.fileEncoding, model.fileMark);
    // On failure, lastFile and the window title keep their old values.
    if (!written.written) {
        dialogs().showMessage(MessageKind::Error, written.error, MessageButton::Ok, kHelp);
        return false;
    }
    // The next save dialog opens in this folder, since it reads the same setting.
    writeFolderOfFile(WorkingDirectory::Parameters, path);
    model.lastFile = path;
    // Saved under another name, the CV is that file's from now on.
    showCaption(e, path);
    addRecentFile(path);
    return true;
}

namespace {

// Chooses files into the version slots from `first` on; false when the
// choice was abandoned.
bool chooseVersions(MiniCvModel &model, int first, int count)
{
    // The question comes only when a file is already loaded; answering No abandons before any file
    // dialog opens.
    if (model.fileLoaded &&
        dialogs().showMessage(MessageKind::Confirmation, message(Msg::MiniCvAlreadyLoaded),
                              MessageButton::Yes | MessageButton::No, kHelp) != MessageButton::Yes)
        return false;
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("vk4");
    request.filter = message(Msg::MiniCvFilesFilter);
    request.directory = readSetting(WorkingDirectory::Parameters);
    for (int k = 0; k < count; ++k) {
        // Several files are asked for one by one, with a countdown: for three files the prompts
        // say 3, 2, then 1.
        if (count > 1)
            dialogs().showMessage(MessageKind::Information,
                                  message(Msg::SelectMiniCvNumber) + QString::number(count - k),
                                  MessageButton::Ok, kHelp);
        for (;;) {
            const std::optional<QString> chosen = dialogs().openFile(request);
            // Cancelling keeps the files already chosen: true after one or more, false when
            // nothing was chosen.
            if (!chosen || chosen->isEmpty())
                return k > 0;
            // The dialog comes back until an existing file is picked or the choice is cancelled.
            if (!QFileInfo(*chosen).isFile()) {
                dialogs().showMessage(MessageKind::Warning, message(Msg::MiniCvFileNotFound),
                                      MessageButton::Ok, kHelp);
                continue;
            }
            model.lastFile = *chosen;
            // The slot index is capped at 2, so with first 2 and k 1 both choices land in slot 2
            // and the later one stays.
            model.versions[std::min(first + k, 2)] = *chosen;
            break;
        }
    }
    return true;
}

void compactVersions(MiniCvModel &model)
{
    // Names under 4 characters are dropped and the rest move up in order: {"", "a.vk4", ""}
    // becomes {"a.vk4", "", ""} with a count of 1.
    std::array<QString, 3> kept;
    int n = 0;
    for (const QString &name : model.versions)
        if (name.size() >= 4)
            kept[n++] = name;
    model.versions = kept;
    model.versionCount = n;
}

} // namespace

void loadMiniCvVersions(MiniCvEditorWindow &e, int count)
{
    MiniCvModel &model = e.model;
    // Compacted first, so versionCount counts real names before the question is asked.
    compactVersions(model);
    int first = 0;
    int wanted = count;
    if (model.versionCount != 0) {
        const bool keep = dialogs().showMessage(
                              MessageKind::Confirmation, message(Msg::KeepLoadedMiniCvs),
                              MessageButton::Yes | MessageButton::No, kHelp) == MessageButton::Yes;
        // Starting over clears every slot and asks for one file, whatever count was requested.
        if (!keep) {
            model.versions = {};
            wanted = 1;
        } else {
            // Kept files stay in front. When all 3 slots are full, slot 0 takes the new file. When
            // fewer slots are free than requested, only one file is asked for: 2 kept and count 2
            // gives first 2 and wanted 1.
            first = model.versionCount == 3 ? 0 : model.versionCount;
            if (3 - model.versionCount < count)
                wanted = 1;
        }
    }
    if (!chooseVersions(model, first, wanted))
        return;
    compactVersions(model);
    if (count == 1) {
        // The file just chosen is read with every problem shown, and loadedCount never goes past
        // 3.
        if (readMiniCvIntoEditor(e, model.lastFile, MiniCvReportMode::Interactive)) {
            model.loadedCount = std::min(model.loadedCount + 1, 3);
            showCaption(e, model.lastFile);
        }
    } else {
        int read = 0;
        // Each filled slot is read in turn, so the last file read successfully is the one left on
        // screen.
        for (const QString &name : model.versions) {
            if (name.isEmpty())
                continue;
            if (readMiniCvIntoEditor(e, name, MiniCvReportMode::StopAtFirst)) {
                ++read;
                showCaption(e, name);
            }
        }
        // One message covers every file that failed, and loadedCount becomes the number actually
        // read.
        if (read < count)
            dialogs().showMessage(MessageKind::Information, message(Msg::MiniCvVersionsFailed),
                                  MessageButton::Ok, kHelp);
        model.loadedCount = read;
    }
    // The print commands are refreshed even when nothing was read.
    e.updatePrintCommands();
}

void installMiniCvFileCommands(MiniCvEditorWindow &editor)
{
    editor.setSaveHandler([](MiniCvEditorWindow &e) { return saveMiniCvFromEditor(e); });
    // The editor is the connections' context, so they end with it and the captured reference never
    // outlives it.
    QObject::connect(editor.loadSimpleAction, &QAction::triggered, &editor,
                     [&editor] { loadMiniCvVersions(editor, 1); });
    QObject::connect(editor.loadTwoAction, &QAction::triggered, &editor,
                     [&editor] { loadMiniCvVersions(editor, 2); });
    QObject::connect(editor.loadThreeAction, &QAction::triggered, &editor,
                     [&editor] { loadMiniCvVersions(editor, 3); });
}
