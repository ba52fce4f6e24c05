// The card parameter file commands of the main window: "&Charger" and
// "&Sauvegarder", and the reading of a card named on the command line.
#include "ui/main/CardFileCommands.h"

#include "core/card/CardFile.h"
#include "core/card/GeometrySnapshot.h"
#include "core/card/TextAttributes.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSet.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "core/text/RichTextFiles.h"
#include "ui/Session.h"
#include "ui/main/FrameTextCommands.h"
#include "ui/main/MainWindow.h"
#include "ui/main/TargetName.h"
#include "core/platform/Dialogs.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/preview/PreviewState.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

// After a load: the pattern, the icon and the fonts shown on the preview.
void applyAfterLoad(CardPreviewWindow &preview, const CardModel &card)
{
    PreviewResources &res = preview.resources;
    res.composite = QImage();
    res.iconType.clear();
    res.iconImage = QImage();
    if (!card.iconFile.isEmpty()) {
        ProgramState &state = programState();
        if (!readRegularFile(card.iconFile, kMaxPictureFileBytes).ok() && !state.iconOpenWarned) {
            state.iconOpenWarned = true;
            noteReadMessage(186);
            dialogs().showMessage(message(186) + card.iconFile);
        }
        preview.RenderIcon();
    }
    for (int i = 0; i < 2; ++i)
        applyFrameFonts(card.frameText(i), card.frames[i].bodyFont, card.frames[i].headerFont);
    preview.clearFrameSelections();
    preview.update();
}

} // namespace

bool readCardParameterFile(const QString &path, int *transparencyCode)
{
    programState().readMessages.clear();
    if (path.toUtf8().size() <= 4) {
        noteReadMessage(151);
        dialogs().showMessage(MessageKind::Error, message(151), MessageButton::Ok, 9);
        return false;
    }
    const BoundedRead file = readRegularFile(path, kMaxCardFileBytes);
    if (file.status == BoundedRead::NotFound) {
        noteReadMessage(184);
        dialogs().showMessage(MessageKind::Error, message(184) + path, MessageButton::Ok, 9);
        return false;
    }
    if (!file.ok()) {
        noteReadMessage(0);
        dialogs().showMessage(MessageKind::Error, file.error + QStringLiteral(" : ") + path,
                              MessageButton::Ok, 9);
        return false;
    }

    CardModel &card = cardModel();
    const auto goOn = [](int) {
        noteReadMessage(174);
        return dialogs().showMessage(MessageKind::Information, message(174),
                                     MessageButton::Ok | MessageButton::Abort,
                                     9) == MessageButton::Ok;
    };
    CardFileValues values;
    const CardFileReading reading = readCardFileValues(
        file.bytes, values,
        [] {
            noteReadMessage(173);
            dialogs().showMessage(MessageKind::Information, message(173), MessageButton::Ok, 9);
        },
        goOn);
    if (!reading.read || !checkCardBounds(values, card.screenResolution, goOn))
        return false;

    CardPreviewWindow *preview = appWindows().preview;
    const QString folder = QFileInfo(path).absolutePath();

    // Frame texts first: the alignment and the fonts are laid over them.
    for (int i = 0; i < 2; ++i) {
        const QString stored = trimmedStoredText(values.texts[1 + i]);
        card.frames[i].textFile = stored;
        card.frames[i].textUnread = false;
        if (stored.isEmpty())
            continue;
        const QString absolute = resolveStoredPath(stored, folder);
        card.frames[i].textFile = absolute;
        if (QFileInfo::exists(absolute)) {
            card.frames[i].textUnread = !LoadRichText(11 + i, absolute);
        } else {
            noteReadMessage(184);
            dialogs().showMessage(MessageKind::Error, message(184) + absolute, MessageButton::Ok,
                                  9);
        }
    }
    const std::array<QString, 2> textFiles{card.frames[0].textFile, card.frames[1].textFile};
    const LoadedCard loaded = applyCardValues(card, values);
    card.frames[0].textFile = textFiles[0];
    card.frames[1].textFile = textFiles[1];
    if (!card.patternFile.isEmpty())
        card.patternFile = resolveStoredPath(card.patternFile, folder);
    if (!card.iconFile.isEmpty())
        card.iconFile = resolveStoredPath(card.iconFile, folder);

    if (preview) {
        preview->move(preview->x(), loaded.previewTop);
        for (int i = 0; i < 2; ++i)
            if (loaded.alignments[i])
                setDocumentAlignment(card.frameText(i), *loaded.alignments[i]);
    }
    card.hasContent = true;
    refreshCommandStates();
    if (preview) {
        applyAfterLoad(*preview, card);
        for (int i = 0; i < 2; ++i)
            preview->frameEditor(i)->setModified(false);
    }
    if (card.parameterFile.isEmpty())
        card.parameterFile = path;
    previewState().refreshRequested = true;
    if (transparencyCode)
        *transparencyCode = loaded.transparencyCode;
    return true;
}

bool loadCardAfterChoice(const QString &path)
{
    CardModel &card = cardModel();
    card.parameterFile = path;
    MainWindow *main = appWindows().mainWindow;
    CardPreviewWindow *preview = appWindows().preview;
    ProgramState &state = programState();
    if (state.cardFileRead && preview) {
        preview->frame1Editor->clear();
        preview->frame2Editor->clear();
        if (main) {
            main->iconPreview->clear();
            main->iconBackgroundPreview->clear();
        }
    }
    int transparencyCode = 0;
    if (!readCardParameterFile(path, &transparencyCode))
        return false;
    state.cardFileRead = true;
    geometrySnapshot().take(-1, card);
    // Whether the pattern can be drawn decides whether frames can be made
    // transparent; the preview may not have painted yet.
    if (preview)
        preview->renderBackground();
    if (main) {
        if (preview && preview->resources.patternDrawn) {
            main->frame1TransparentBox->setEnabled(true);
            main->frame2TransparentBox->setEnabled(true);
            if (transparencyCode >= 0 && transparencyCode <= 3) {
                main->frame1TransparentBox->setChecked(transparencyCode & 1);
                main->toggleFrame1Transparency();
                main->frame2TransparentBox->setChecked(transparencyCode & 2);
                main->toggleFrame2Transparency();
            }
        }
        const QString extension = QFileInfo(path).suffix();
        const qsizetype at = extension.isEmpty() ? -1 : path.indexOf(QLatin1Char('.') + extension);
        main->setWindowTitle(at < 0 ? path : path.left(at));
        main->placeMainWindow();
    }
    return true;
}

CardWrite writeCardParameterFile(const QString &path, const QString &baseName,
                                 const QString &derivedBase, bool allTexts)
{
    CardWrite result;
    CardModel &card = cardModel();
    CardPreviewWindow *preview = appWindows().preview;
    const QString folder = QFileInfo(path).absolutePath();

    CardFileFrames frames;
    for (int i = 0; i < 2; ++i) {
        frames.companions[i] = companionRelativeName(i, baseName);
        if (preview) {
            const QTextDocument &document = card.frameText(i);
            if (!document.isEmpty())
                frames.firstLineFonts[i] = lineFont(document, 0);
            frames.alignments[i] = documentAlignment(document);
        }
    }
    const QByteArray bytes = composeCardFile(card, frames);

    // The texts are put in place before the card that names them.
    FileSet files;
    std::array<bool, 2> saved{};
    if (preview) {
        // A card saved where no "element" folder exists yet would lose its
        // texts.
        QDir(folder).mkpath(QStringLiteral("element"));
        for (int i = 0; i < 2; ++i) {
            const RichEdit *frame = preview->frameEditor(i);
            const QString companion = companionAbsoluteName(i, folder, baseName);
            const bool mustSave =
                allTexts || frame->isModified() ||
                card.frames[i].textFile != companionAbsoluteName(i, folder, derivedBase);
            const bool overItsUnreadFile =
                card.frames[i].textUnread && !frame->isModified() &&
                QFileInfo(card.frames[i].textFile) == QFileInfo(companion);
            if (mustSave && !overItsUnreadFile) {
                files.add(companion, richTextFileBytes(*frame->document()));
                saved[i] = true;
            }
        }
    }
    files.add(path, bytes);
    if (!files.commit()) {
        result.error = files.error();
        return result;
    }
    result.written = true;
    for (int i = 0; i < 2; ++i)
        if (saved[i])
            preview->frameEditor(i)->setModified(false);
    return result;
}

void MainWindow::loadCard()
{
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("vk1");
    request.filter =
        QStringLiteral("fichiers Vokira 1|*.vk1|fichiers Vokira 2|*.vk?|fichiers Vokira 3|*.vk??");
    request.directory = readSetting(WorkingDirectory::Parameters);
    const auto chosen = dialogs().openFile(request);
    if (!chosen || !QFileInfo::exists(*chosen))
        return;
    loadCardAfterChoice(*chosen);
}

void MainWindow::saveCard()
{
    if (previewState().cardAccessOpen) {
        dialogs().showMessage(MessageKind::Confirmation, message(172),
                              MessageButton::Ok | MessageButton::Cancel, 9);
        return;
    }
    CardModel &card = cardModel();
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

    TargetNameRequest naming;
    naming.chosen = *chosen;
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
        writeCardParameterFile(target.path, target.baseName, derivedBase, false);
    if (!written.written) {
        dialogs().showMessage(MessageKind::Error, written.error, MessageButton::Ok, 9);
        return;
    }
    QString finalName = target.path;
    if (!target.existing.isEmpty())
        finalName = replaceExistingFile(target);
    card.parameterFile = finalName;
}
