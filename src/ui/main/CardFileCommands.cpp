// The card parameter file commands of the main window: "&Charger" and
// "&Sauvegarder", and the reading of a card named on the command line.
#include "ui/main/CardFileCommands.h"

#include "core/card/CardFile.h"
#include "core/card/CardHistory.h"
#include "core/card/CardLoading.h"
#include "core/card/GeometrySnapshot.h"
#include "core/card/TextAttributes.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSet.h"
#include "core/io/TargetName.h"
#include "core/settings/RecentFiles.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "core/text/RichTextFiles.h"
#include "ui/main/FrameEditorPanel.h"
#include "ui/main/FrameTextCommands.h"
#include "ui/main/MainWindow.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ProblemBoxes.h"
#include "ui/platform/RichEdit.h"
#include "ui/platform/SaveSteps.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/session/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextCursor>

#include <utility>

namespace {

// The help page of the card file boxes.
constexpr int kCardFileHelp = 9;

// After a load: the pattern, the icon and the fonts shown on the preview.
void applyAfterLoad(CardPreviewWindow &preview, const CardModel &card)
{
    PreviewResources &res = preview.resources;
    res.composite = QImage();
    res.iconType.clear();
    res.iconImage = QImage();
    if (!card.iconFile.isEmpty())
        preview.renderIcon();
    preview.clearFrameSelections();
    preview.update();
}

} // namespace

bool readCardParameterFile(Session &context, const QString &path, int *transparencyCode)
{
    CardModel &card = context.run.card;
    LoadedCard loaded;
    qsizetype shown = 0;
    CardRead read = loadCardFile(path, card, loaded, askInBoxes(kCardFileHelp, shown));
    // An icon that cannot be opened is told once in a run, not at every load.
    bool &iconWarned = context.run.program.iconOpenWarned;
    read.problems.removeIf([&iconWarned](const Problem &problem) {
        if (problem.id != Msg::CannotOpenIcon)
            return false;
        return std::exchange(iconWarned, true);
    });
    showProblems(read.problems, kCardFileHelp, &shown);
    if (!read.read)
        return false;
    // A picture pasted onto the card before belongs to that card.
    context.run.pastedImage = QImage();
    CardPreviewWindow *preview = context.windows.preview;
    if (preview)
        preview->move(preview->x(), loaded.previewTop);
    if (MainWindow *main = context.windows.mainWindow) {
        main->refreshCommandStates();
        // The entries say how the card's texts are aligned, in its own words.
        for (int i = 0; i < 2; ++i)
            if (!card.frames[i].alignmentName.isEmpty())
                main->frameEditor(i)->showTextAlignmentName(card.frames[i].alignmentName);
    }
    if (preview) {
        applyAfterLoad(*preview, card);
        // A text loaded into a frame is seen from its first line.
        for (int i = 0; i < 2; ++i)
            preview->frameEditor(i)->moveCursor(QTextCursor::Start);
    }
    context.previewState.refreshRequested = true;
    if (transparencyCode)
        *transparencyCode = loaded.transparencyCode;
    return true;
}

bool loadCardAfterChoice(Session &context, const QString &path)
{
    CardModel &card = context.run.card;
    card.parameterFile = path;
    MainWindow *main = context.windows.mainWindow;
    CardPreviewWindow *preview = context.windows.preview;
    ProgramState &state = context.run.program;
    // The frames turn opaque while the old card is still there: the load
    // replaces the picture a transparent frame is drawn over, and the new
    // card's own transparency is set from its file afterwards.
    if (main) {
        for (int i = 0; i < 2; ++i)
            if (card.frames[i].transparent)
                main->setFrameTransparent(i, false);
    }
    if (state.cardFileRead && preview) {
        preview->frame1Editor->clear();
        preview->frame2Editor->clear();
        if (main) {
            main->clearIconPreviews();
        }
    }
    int transparencyCode = 0;
    if (!readCardParameterFile(context, path, &transparencyCode))
        return false;
    state.cardFileRead = true;
    context.run.geometry.take(-1, card);
    // Whether the pattern can be drawn decides whether frames can be made
    // transparent; the preview may not have painted yet.
    if (preview)
        preview->renderBackground(QRect(0, 0, 1, 1));
    if (main) {
        if (preview && preview->resources.patternDrawn) {
            for (int i = 0; i < 2; ++i)
                main->frameEditor(i)->setTransparencyEnabled(true);
            if (transparencyCode >= 0 && transparencyCode <= 3)
                for (int i = 0; i < 2; ++i)
                    main->setFrameTransparent(i, transparencyCode & (1 << i));
        }
        main->showCardFileInTitle(path);
        main->placeMainWindow();
        main->startCardHistory();
    }
    addRecentFile(path);
    return true;
}

void MainWindow::loadCard()
{
    // Another card replaces this one: its unsaved changes are asked about
    // first, as when quitting.
    if (!confirmLeavingCard())
        return;
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("vk1");
    request.filter =
        QStringLiteral("fichiers Vokira 1|*.vk1|fichiers Vokira 2|*.vk?|fichiers Vokira 3|*.vk??");
    request.directory = readSetting(WorkingDirectory::Parameters);
    const auto chosen = dialogs().openFile(request);
    if (!chosen || !QFileInfo::exists(*chosen))
        return;
    loadCardAfterChoice(context, *chosen);
}

void MainWindow::saveCard()
{
    if (context.previewState.cardAccessOpen) {
        dialogs().showMessage(MessageKind::Confirmation, message(Msg::CloseCardAccessFirst),
                              MessageButton::Ok | MessageButton::Cancel, 9);
        return;
    }
    CardModel &card = context.run.card;
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("vk1");
    request.filter =
        QStringLiteral("fichiers Vokira 1|*.vk1|fichiers texte|*.txt|fichiers non définis|*.*");
    request.title = QStringLiteral("définir le fichier paramêtre de la carte : ");
    request.directory = readSetting(WorkingDirectory::Parameters);
    request.fileName = card.parameterFile;
    const auto chosen = dialogs().saveFile(request);
    if (!chosen)
        return;
    writeCard(*chosen, false);
}

void MainWindow::saveCardToItsFile()
{
    const QString own = context.run.card.parameterFile;
    if (context.previewState.cardAccessOpen || own.isEmpty() || !QFileInfo(own).isFile()) {
        saveCard();
        return;
    }
    writeCard(own, true);
}

void MainWindow::writeCard(const QString &chosen, bool ownFile)
{
    CardModel &card = context.run.card;
    TargetNameRequest naming;
    naming.chosen = chosen;
    naming.replaceWithoutAsking = ownFile;
    naming.defaultSuffix = QStringLiteral("vk1");
    naming.extensionText = QStringLiteral(".vk1");
    naming.kindWord = QStringLiteral("carte");
    naming.companions = [](const QString &path) {
        const QFileInfo card(path);
        return QStringList{companionAbsoluteName(0, card.absolutePath(), card.completeBaseName()),
                           companionAbsoluteName(1, card.absolutePath(), card.completeBaseName())};
    };
    const TargetName target = chooseTargetName(naming);
    if (!target.proceed)
        return;
    writeFolderOfFile(WorkingDirectory::Parameters, target.path);

    const QString derivedBase = QFileInfo(target.path).completeBaseName();
    const CardWrite written =
        writeCardFile(context.run.card, target.path, target.baseName, derivedBase, false);
    if (!written.written) {
        // The system's reason is in its own language: the user is told in
        // the program's first.
        const QString text = written.textFailed ? message(Msg::TextChangesNotSaved) +
                                                      QLatin1Char('\n') + written.error
                                                : written.error;
        dialogs().showMessage(MessageKind::Error, text, MessageButton::Ok, 9);
        return;
    }
    QString finalName = target.path;
    if (!target.existing.isEmpty())
        finalName = replaceExistingFile(target);
    card.parameterFile = finalName;
    markCardSaved();
    showCardFileInTitle(finalName);
    addRecentFile(finalName);
    showStatus(programCaption(ProgramCaption::SavedStatus, context.run.program.currentLanguage) +
               QFileInfo(finalName).fileName());
}

QString cardWindowTitle(const QString &path, bool unsaved)
{
    const QString mark = unsaved ? QStringLiteral("*") : QString();
    if (path.isEmpty())
        return QStringLiteral("édition de cartes") + mark;
    return QFileInfo(path).fileName() + mark + QStringLiteral(" — Vokira");
}

void MainWindow::showCardFileInTitle(const QString &path)
{
    titleFile = path;
    updateTitle();
}

void MainWindow::updateTitle()
{
    setWindowTitle(cardWindowTitle(titleFile, !context.run.cardHistory.stack().isClean()));
}

void MainWindow::markCardSaved()
{
    context.run.cardHistory.markSaved();
    updateTitle();
}

void MainWindow::startCardHistory()
{
    context.run.cardHistory.reset();
    updateTitle();
    // What was saved or where a frame stood belonged to the card before.
    clearStatus();
}

bool MainWindow::hasUnsavedCardChanges() const
{
    return context.run.cardHistory.hasUnsavedChanges();
}

void MainWindow::undoCardChange()
{
    context.run.cardHistory.undo();
}

void MainWindow::redoCardChange()
{
    context.run.cardHistory.redo();
}

bool MainWindow::confirmLeavingCard()
{
    if (!hasUnsavedCardChanges())
        return true;
    const MessageButton answer = askToSaveChanges(9);
    if (answer == MessageButton::Yes) {
        saveCard();
        // A save the user cancelled, or that failed, keeps the window open.
        return !hasUnsavedCardChanges();
    }
    return answer == MessageButton::No;
}
