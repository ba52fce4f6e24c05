// Reading and writing a card with its two frame texts, what the reader met
// included: the main window's commands and the batch tool share it.
#include "core/card/CardLoading.h"

#include "core/card/CardFile.h"
#include "core/card/CardModel.h"
#include "core/card/TextAttributes.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSet.h"
#include "core/io/StoredPath.h"
#include "core/io/VectorPicture.h"
#include "core/text/RichTextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextDocument>

namespace {

bool sameFolder(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    if (canonicalA.isEmpty() || canonicalB.isEmpty())
        return QDir(a).absolutePath() == QDir(b).absolutePath();
    return canonicalA == canonicalB;
}

// Where a picture taken along goes in `element`: under its own name unless
// a different file has that name there (another card's picture) or was given
// it for this save; then its name with 1, 2, ... added. `copied` holds the
// targets of this save with their sources. Empty when it is there already.
QString copyTarget(const QString &file, const QByteArray &bytes, const QDir &element,
                   QHash<QString, QString> &copied, bool &alreadyThere)
{
    const QFileInfo source(file);
    const QString suffix = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
    QString name = source.fileName();
    for (int n = 1;; ++n) {
        const QString target = element.filePath(name);
        const auto given = copied.constFind(target);
        if (given != copied.cend()) {
            if (*given == file) {
                alreadyThere = true;
                return target;
            }
        } else if (!QFileInfo::exists(target)) {
            copied.insert(target, file);
            alreadyThere = false;
            return target;
        } else if (const BoundedRead there = readRegularFile(target, kMaxPictureFileBytes);
                   there.ok() && there.bytes == bytes) {
            alreadyThere = true;
            return target;
        }
        name = source.completeBaseName() + QString::number(n) + suffix;
    }
}

// Line 4 or 5 of a card written into `folder`, with the file it then names.
// The line as read while the card still uses its file; for a picture chosen
// since, its path relative to `folder` or to the card's folder `from` when it
// lies there.
// A relative picture of a card saved into another folder is copied into
// "element" there (added to `files`), and named there.
StoredPicture pictureToWrite(const QString &file, const StoredPicture &stored, const QString &from,
                             const QString &folder, FileSet &files, QHash<QString, QString> &copied)
{
    if (file.isEmpty())
        return {};
    // Neither copied nor renamed: it is not the card's to take along.
    if (stored.refused && file == stored.file)
        return stored;
    StoredPicture next{stored.line, file};
    if (file != stored.file || stored.line.isEmpty()) {
        // Chosen in the folder the card goes to: it is there already.
        const QString inFolder = pathToStore(file, folder);
        if (isRelativeStoredPath(inFolder))
            return {inFolder.toUtf8(), file};
        next.line = pathToStore(file, from.isEmpty() ? folder : from).toUtf8();
    }
    const QString line = QString::fromUtf8(next.line);
    if (from.isEmpty() || sameFolder(from, folder) || !isRelativeStoredPath(line))
        return next;
    // One that cannot be read now is not there to take along: its line
    // stays, and finds it again if it comes back.
    const BoundedRead picture = readRegularFile(file, kMaxPictureFileBytes);
    if (!picture.ok())
        return next;
    bool alreadyThere = false;
    next.file = copyTarget(file, picture.bytes, QDir(folder).filePath(QStringLiteral("element")),
                           copied, alreadyThere);
    const QString name = QFileInfo(next.file).fileName();
    // A line that names that very file keeps its spelling; one in another
    // case could lead to another file there.
    if (QString(line).replace(u'\\', u'/').trimmed() != QStringLiteral("./element/") + name)
        next.line = (QStringLiteral(".\\element\\") + name).toUtf8();
    if (!alreadyThere)
        files.add(next.file, picture.bytes);
    return next;
}

} // namespace

std::optional<Problem> loadTextFileInto(QTextDocument &document, const QString &path)
{
    const RichTextResult result = loadRichTextFile(document, path);
    switch (result.status) {
    case RichTextResult::Ok:
        return std::nullopt;
    case RichTextResult::NotFound:
        return Problem{Msg::FileNotFound, {path}};
    case RichTextResult::TooLong:
        // A text longer than a frame can show is refused with the reason,
        // which no catalogue message gives.
        return Problem{Msg::Uncatalogued, {path + QStringLiteral(" : ") + result.detail}};
    case RichTextResult::Unreadable:
    case RichTextResult::NotText:
        if (!isRtfName(path))
            return Problem{Msg::Uncatalogued,
                           {QStringLiteral("erreur d'ouverture du flux de lecture")},
                           Severity::Note};
        break;
    case RichTextResult::NotRtf:
    case RichTextResult::WriteFailed:
        break;
    }
    return Problem{Msg::UnexpectedError, {path, result.detail}, Severity::Note};
}

CardRead loadCardFile(const QString &path, CardModel &card, LoadedCard &loaded,
                      const GoOnQuestion &goOn)
{
    CardRead result;
    QList<Problem> &problems = result.problems;
    if (path.toUtf8().size() <= 4) {
        problems.append({Msg::BadFileName});
        return result;
    }
    const BoundedRead file = readRegularFile(path, kMaxCardFileBytes);
    if (file.status == BoundedRead::NotFound) {
        problems.append({Msg::FileNotFound, {path}});
        return result;
    }
    if (!file.ok()) {
        problems.append({Msg::Uncatalogued, {file.error + QStringLiteral(" : ") + path}});
        return result;
    }

    const auto ask = [&problems, &goOn](Problem problem) {
        problem.severity = Severity::Notice;
        problem.asksToGoOn = true;
        problems.append(problem);
        return !goOn || goOn(problems);
    };
    CardFileValues values;
    QList<int> beyondBounds;
    const auto refused = [&values, &beyondBounds, &ask](int line) {
        beyondBounds.append(line);
        return ask({Msg::CardFileAnomaly,
                    {cardFileLabel(line), QString::number(values.numbers[line]),
                     QString::number(defaultCardValue(line))}});
    };
    const CardFileReading reading = readCardFileValues(
        file.bytes, values,
        [&problems] {
            problems.append({Msg::OlderVersionFile, {}, Severity::Notice});
        },
        [&ask, &values](int line) {
            // A number that cannot be read is named with its line; a line
            // without its colon has nothing more to show.
            if (line >= 0 && line < int(values.unreadable.size()) &&
                !values.unreadable[line].isEmpty())
                return ask({Msg::CardFileAnomaly, {cardFileLabel(line), values.unreadable[line]}});
            return ask({Msg::CardFileAnomaly});
        });
    if (!reading.read || !checkCardBounds(values, card.screenResolution, refused))
        return result;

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
        // A card received from someone else shows no private file in its
        // frames: one it may not read is as good as missing.
        if (QFileInfo::exists(absolute) && mayReadReferencedFile(absolute, folder)) {
            const std::optional<Problem> unread = loadTextFileInto(card.frameText(i), absolute);
            card.frames[i].textUnread = unread.has_value();
            if (unread)
                problems.append(*unread);
        } else {
            problems.append({Msg::FileNotFound, {absolute}});
        }
    }
    const std::array<QString, 2> textFiles{card.frames[0].textFile, card.frames[1].textFile};
    loaded = applyCardValues(card, values);
    loaded.linesBeyondBounds = beyondBounds;
    card.frames[0].textFile = textFiles[0];
    card.frames[1].textFile = textFiles[1];
    if (!card.patternFile.isEmpty())
        card.patternFile = resolveStoredPath(card.patternFile, folder);
    if (!card.iconFile.isEmpty())
        card.iconFile = resolveStoredPath(card.iconFile, folder);
    card.patternStored.file = card.patternFile;
    card.iconStored.file = card.iconFile;
    // Like the frame texts: a picture the card may not reach is missing.
    card.patternStored.refused =
        !card.patternFile.isEmpty() && !mayReadReferencedFile(card.patternFile, folder);
    card.iconStored.refused =
        !card.iconFile.isEmpty() && !mayReadReferencedFile(card.iconFile, folder);
    card.storedFolder = folder;

    for (int i = 0; i < 2; ++i)
        if (loaded.alignments[i])
            setDocumentAlignment(card.frameText(i), *loaded.alignments[i]);
    card.hasContent = true;
    card.builtInIconShown = false;
    if (!card.iconFile.isEmpty() &&
        !readRegularFile(card.readableIconFile(), kMaxPictureFileBytes).ok())
        problems.append({Msg::CannotOpenIcon, {card.iconFile}, Severity::Note});
    // A drawing is drawn without what it names elsewhere, or not at all: said.
    for (const QString &picture : {card.readablePatternFile(), card.readableIconFile()})
        if (!picture.isEmpty())
            problems += vectorPictureProblems(picture);
    for (int i = 0; i < 2; ++i) {
        applyFrameFonts(card.frameText(i), card.frames[i].bodyFont, card.frames[i].headerFont);
        card.frameText(i).setModified(false);
    }
    if (card.parameterFile.isEmpty())
        card.parameterFile = path;
    result.read = true;
    return result;
}

namespace {

CardFileFrames cardFileFrames(const CardModel &card, const QString &baseName)
{
    CardFileFrames frames;
    for (int i = 0; i < 2; ++i) {
        frames.companions[i] = companionRelativeName(i, baseName);
        const QTextDocument &document = card.frameText(i);
        // An empty frame too: its first line has the font typing starts
        // with, which the earlier version wrote.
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

    const CardFileFrames frames = cardFileFrames(card, baseName);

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
    const qsizetype texts = saved[0] + saved[1];
    QHash<QString, QString> copied;
    const StoredPicture pattern = pictureToWrite(card.patternFile, card.patternStored,
                                                 card.storedFolder, folder, files, copied);
    const StoredPicture icon =
        pictureToWrite(card.iconFile, card.iconStored, card.storedFolder, folder, files, copied);
    const StoredPicture before[2] = {card.patternStored, card.iconStored};
    const QString pictureFiles[2] = {card.patternFile, card.iconFile};
    card.patternStored = pattern;
    card.iconStored = icon;
    card.patternFile = pattern.file;
    card.iconFile = icon.file;
    files.add(path, composeCardFile(card, frames));
    if (!files.commit()) {
        result.error = files.error();
        result.textFailed = files.failedFile() >= 0 && files.failedFile() < texts;
        card.patternStored = before[0];
        card.iconStored = before[1];
        card.patternFile = pictureFiles[0];
        card.iconFile = pictureFiles[1];
        return result;
    }
    card.storedFolder = folder;
    result.written = true;
    for (int i = 0; i < 2; ++i)
        if (saved[i])
            card.frameText(i).setModified(false);
    return result;
}
