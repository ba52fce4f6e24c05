// Reading and writing a card with its two frame texts, the messages of the
// reader included: the main window's commands and the batch tool share it.
#include "core/card/CardLoading.h"

#include "core/card/CardFile.h"
#include "core/card/CardModel.h"
#include "core/card/TextAttributes.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSet.h"
#include "core/platform/Dialogs.h"
#include "core/state/ProgramState.h"
#include "core/text/RichTextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

bool loadTextFileInto(QTextDocument &document, const QString &path, int helpContext)
{
    const RichTextResult result = loadRichTextFile(document, path);
    switch (result.status) {
    case RichTextResult::Ok:
        return true;
    case RichTextResult::NotFound:
        noteReadMessage(Msg::FileNotFound);
        dialogs().showMessage(MessageKind::Error, message(Msg::FileNotFound) + path,
                              MessageButton::Ok, helpContext);
        return false;
    case RichTextResult::TooLong:
        // A text longer than a frame can show is refused with the reason,
        // which no catalogue message gives.
        noteReadMessage(Msg::Uncatalogued);
        dialogs().showMessage(MessageKind::Error, path + QStringLiteral(" : ") + result.detail,
                              MessageButton::Ok, helpContext);
        return false;
    case RichTextResult::Unreadable:
    case RichTextResult::NotText:
        if (!isRtfName(path)) {
            noteReadMessage(Msg::Uncatalogued);
            dialogs().showMessage(QStringLiteral("erreur d'ouverture du flux de lecture"));
            return false;
        }
        break;
    case RichTextResult::NotRtf:
    case RichTextResult::WriteFailed:
        break;
    }
    // What the earlier version left to its error report.
    noteReadMessage(Msg::UnexpectedError);
    dialogs().showMessage(message(Msg::UnexpectedError));
    dialogs().showMessage(MessageKind::Error, path + QStringLiteral(" : ") + result.detail,
                          MessageButton::Ok, 0);
    return false;
}

bool loadCardFile(const QString &path, CardModel &card, LoadedCard &loaded)
{
    programState().readMessages.clear();
    if (path.toUtf8().size() <= 4) {
        noteReadMessage(Msg::BadFileName);
        dialogs().showMessage(MessageKind::Error, message(Msg::BadFileName), MessageButton::Ok, 9);
        return false;
    }
    const BoundedRead file = readRegularFile(path, kMaxCardFileBytes);
    if (file.status == BoundedRead::NotFound) {
        noteReadMessage(Msg::FileNotFound);
        dialogs().showMessage(MessageKind::Error, message(Msg::FileNotFound) + path,
                              MessageButton::Ok, 9);
        return false;
    }
    if (!file.ok()) {
        noteReadMessage(Msg::Uncatalogued);
        dialogs().showMessage(MessageKind::Error, file.error + QStringLiteral(" : ") + path,
                              MessageButton::Ok, 9);
        return false;
    }

    const auto goOn = [](int) {
        noteReadMessage(Msg::CardFileAnomaly);
        return dialogs().showMessage(MessageKind::Information, message(Msg::CardFileAnomaly),
                                     MessageButton::Ok | MessageButton::Abort,
                                     9) == MessageButton::Ok;
    };
    CardFileValues values;
    const CardFileReading reading = readCardFileValues(
        file.bytes, values,
        [] {
            noteReadMessage(Msg::OlderVersionFile);
            dialogs().showMessage(MessageKind::Information, message(Msg::OlderVersionFile),
                                  MessageButton::Ok, 9);
        },
        goOn);
    if (!reading.read || !checkCardBounds(values, card.screenResolution, goOn))
        return false;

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
            card.frames[i].textUnread = !loadTextFileInto(card.frameText(i), absolute, 9);
        } else {
            noteReadMessage(Msg::FileNotFound);
            dialogs().showMessage(MessageKind::Error, message(Msg::FileNotFound) + absolute,
                                  MessageButton::Ok, 9);
        }
    }
    const std::array<QString, 2> textFiles{card.frames[0].textFile, card.frames[1].textFile};
    loaded = applyCardValues(card, values);
    card.frames[0].textFile = textFiles[0];
    card.frames[1].textFile = textFiles[1];
    if (!card.patternFile.isEmpty())
        card.patternFile = resolveStoredPath(card.patternFile, folder);
    if (!card.iconFile.isEmpty())
        card.iconFile = resolveStoredPath(card.iconFile, folder);

    for (int i = 0; i < 2; ++i)
        if (loaded.alignments[i])
            setDocumentAlignment(card.frameText(i), *loaded.alignments[i]);
    card.hasContent = true;
    if (!card.iconFile.isEmpty()) {
        ProgramState &state = programState();
        if (!readRegularFile(card.iconFile, kMaxPictureFileBytes).ok() && !state.iconOpenWarned) {
            state.iconOpenWarned = true;
            noteReadMessage(Msg::CannotOpenIcon);
            dialogs().showMessage(message(Msg::CannotOpenIcon) + card.iconFile);
        }
    }
    for (int i = 0; i < 2; ++i) {
        applyFrameFonts(card.frameText(i), card.frames[i].bodyFont, card.frames[i].headerFont);
        card.frameText(i).setModified(false);
    }
    if (card.parameterFile.isEmpty())
        card.parameterFile = path;
    return true;
}

namespace {

CardFileFrames cardFileFrames(const CardModel &card, const QString &baseName)
{
    CardFileFrames frames;
    for (int i = 0; i < 2; ++i) {
        frames.companions[i] = companionRelativeName(i, baseName);
        const QTextDocument &document = card.frameText(i);
        if (!document.isEmpty())
            frames.firstLineFonts[i] = lineFont(document, 0);
        frames.alignments[i] = documentAlignment(document);
    }
    return frames;
}

} // namespace

QByteArray cardContents(CardModel &card)
{
    // The writer keeps a gap of 0 as 8 in the card too; a look must not.
    const auto gap = card.gap;
    QByteArray contents = composeCardFile(card, cardFileFrames(card, QString()));
    card.gap = gap;
    for (int i = 0; i < 2; ++i)
        contents += richTextFileBytes(card.frameText(i));
    return contents;
}

CardWrite writeCardFile(CardModel &card, const QString &path, const QString &baseName,
                        const QString &derivedBase, bool allTexts)
{
    CardWrite result;
    const QString folder = QFileInfo(path).absolutePath();

    const QByteArray bytes = composeCardFile(card, cardFileFrames(card, baseName));

    // The texts are put in place before the card that names them.
    FileSet files;
    std::array<bool, 2> saved{};
    // A card saved where no "element" folder exists yet would lose its texts.
    QDir(folder).mkpath(QStringLiteral("element"));
    for (int i = 0; i < 2; ++i) {
        QTextDocument &text = card.frameText(i);
        const QString companion = companionAbsoluteName(i, folder, baseName);
        const bool mustSave =
            allTexts || text.isModified() ||
            card.frames[i].textFile != companionAbsoluteName(i, folder, derivedBase);
        const bool overItsUnreadFile = card.frames[i].textUnread && !text.isModified() &&
                                       QFileInfo(card.frames[i].textFile) == QFileInfo(companion);
        if (mustSave && !overItsUnreadFile) {
            files.add(companion, richTextFileBytes(text));
            saved[i] = true;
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
            card.frameText(i).setModified(false);
    return result;
}
