// Reading and writing a mini-CV with its zone files and the reader's
// messages: the editor, the main window and the batch tool share it.
#include "core/minicv/MiniCvLoading.h"

#include "core/catalogue/MessageCatalogue.h"
#include "core/io/BoundedFile.h"
#include "core/io/FileSet.h"
#include "core/io/StoredPath.h"
#include "core/io/VectorPicture.h"
#include "core/state/ProgramState.h"
#include "core/text/RichTextFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The problems of one read, handed to the caller's answer as they come.
class ProblemLog
{
public:
    ProblemLog(MiniCvReportMode mode, const MiniCvProblemAnswer &answer)
        : mode(mode)
        , answer(answer)
    {}

    // A problem that ends the read before anything was taken from the file.
    void fail(Msg id, MessageKind kind, const QString &text)
    {
        put({id, kind, text, MessageButton::Ok});
    }

    // Tells one problem; false when the read is to stop.
    bool tell(const MiniCvProblem &problem)
    {
        MiniCvReadProblem told{problem.id, MessageKind::Information, miniCvProblemText(problem),
                               MessageButton::Ok};
        const bool question = !problem.notice && mode == MiniCvReportMode::Interactive;
        if (question)
            told.buttons |= MessageButton::Abort;
        const MessageButton answered = put(told);
        return question ? answered == MessageButton::Ok : problem.notice;
    }

    QList<MiniCvReadProblem> problems;

private:
    MessageButton put(const MiniCvReadProblem &problem)
    {
        problems << problem;
        if (mode == MiniCvReportMode::Silent || !answer)
            return MessageButton::Ok;
        return answer(problem);
    }

    MiniCvReportMode mode;
    const MiniCvProblemAnswer &answer;
};

} // namespace

PictureRead readMiniCvPhoto(const QString &path)
{
    return readPictureFile(path, kMiniCvPhotoSide, kMiniCvPhotoMaxDecodedSide);
}

MiniCvFileRead readMiniCvFile(const QString &path, MiniCvReportMode mode,
                              const MiniCvProblemAnswer &answer)
{
    ProblemLog log(mode, answer);
    MiniCvFileRead result;
    auto stopped = [&] {
        result.problems = log.problems;
        return result;
    };
    if (path.size() <= 4) {
        log.fail(Msg::BadFileName, MessageKind::Error, message(Msg::BadFileName));
        return stopped();
    }
    const BoundedRead file = readRegularFile(path, kMaxCardFileBytes);
    if (!file.ok()) {
        const bool missing = file.status == BoundedRead::NotFound;
        log.fail(missing ? Msg::FileNotFound : Msg::Uncatalogued, MessageKind::Error,
                 missing ? message(Msg::FileNotFound) + path
                         : file.error + QStringLiteral(" : ") + path);
        return stopped();
    }
    MiniCvReading reading = readMiniCvBytes(file.bytes);
    if (!reading.isMiniCv) {
        // A card file or any other text is never applied as a mini-CV.
        log.fail(Msg::MiniCvFileAnomaly, MessageKind::Information,
                 message(Msg::MiniCvFileAnomaly) + QLatin1Char('\n') + path);
        return stopped();
    }

    LoadedMiniCv loaded;
    loaded.record = reading.record;
    loaded.encoding = reading.encoding;
    loaded.hasMark = reading.hasMark;
    loaded.replaced = reading.replaced;
    loaded.path = QFileInfo(path).absoluteFilePath();
    loaded.folder = QFileInfo(path).absolutePath();
    const MiniCvRecord &r = loaded.record;

    QList<MiniCvProblem> problems = reading.problems;
    // An empty name is a missing file only where the element is on: a CV
    // without a photo has none to name.
    for (int z = 0; z < kMiniCvZones; ++z) {
        const int element = ElementZone1 + z;
        const bool wanted = r.elements[element] != u'0' && mode != MiniCvReportMode::Silent;
        if (r.zoneFiles[z].isEmpty() && !wanted)
            continue;
        loaded.zonePaths[z] = findStoredFile(r.zoneFiles[z], loaded.folder);
        if (loaded.zonePaths[z].isEmpty()) {
            problems.append(MiniCvProblem{Msg::RichTextFileMissingStart, 15 + z, z + 1});
            loaded.uncheck[element] = true;
            continue;
        }
        auto document = std::make_shared<QTextDocument>();
        if (!loadRichTextFile(*document, loaded.zonePaths[z]).ok()) {
            problems.append(MiniCvProblem{Msg::MiniCvTextFilesAnomaly, 15 + z, z + 1});
            loaded.zonePaths[z].clear();
            loaded.zoneUnread[z] = true;
            continue;
        }
        loaded.zones[z] = document;
    }
    const bool photoWanted =
        r.elements[ElementPhoto] != u'0' && mode == MiniCvReportMode::Interactive;
    if (!r.photoPath.isEmpty() || photoWanted) {
        loaded.photo = findStoredFile(r.photoPath, loaded.folder);
        if (loaded.photo.isEmpty()) {
            problems.append(MiniCvProblem{Msg::PhotoFileMissing, 29, 5});
            loaded.uncheck[ElementPhoto] = true;
        } else if (PictureRead photo = readMiniCvPhoto(loaded.photo); photo.ok()) {
            loaded.photoBytes = std::move(photo.file.bytes);
            loaded.photoFormat = photo.format;
            loaded.photoPicture = photo.picture;
        } else {
            // Found but not shown (too large, damaged): told, so that no
            // output loses it silently.
            problems.append(MiniCvProblem{Msg::MiniCvTextFilesAnomaly, 29, 5});
            loaded.photo.clear();
            loaded.uncheck[ElementPhoto] = true;
        }
    }
    std::stable_sort(
        problems.begin(), problems.end(),
        [](const MiniCvProblem &a, const MiniCvProblem &b) { return a.value < b.value; });
    for (const MiniCvProblem &problem : std::as_const(problems))
        if (!log.tell(problem))
            return stopped();
    // A drawing drawn without what it names elsewhere, or not at all, is said.
    if (!r.photoPath.isEmpty())
        for (const Problem &drawing :
             vectorPictureProblems(findStoredFile(r.photoPath, loaded.folder)))
            for (const ProblemBox &box : problemBoxes(drawing, programState().currentLanguage))
                log.fail(Msg::Uncatalogued, MessageKind::Warning, box.text);
    result.loaded = std::move(loaded);
    result.problems = log.problems;
    return result;
}

MiniCvWrite writeMiniCvFile(MiniCvRecord &record,
                            const std::array<const QTextDocument *, kMiniCvZones> &zones,
                            const QString &path, DetectedEncoding encoding, bool withMark)
{
    MiniCvWrite result;
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const QString base = info.completeBaseName();
    // The zone texts would be lost where no "element" folder exists yet; one
    // made here goes again when nothing is written.
    const QString elementFolder = QDir(folder).filePath(QStringLiteral("element"));
    const bool madeFolder = !QFileInfo::exists(elementFolder);
    if (!QDir(folder).mkpath(QStringLiteral("element"))) {
        result.error = QDir(folder).filePath(QStringLiteral("element")) +
                       QStringLiteral(" : cannot be created");
        return result;
    }
    FileSet files;
    for (int z = 0; z < kMiniCvZones; ++z) {
        record.zoneFiles[z] = zoneRelativeName(z + 1, base);
        QTextDocument empty;
        files.add(zoneAbsoluteName(z + 1, folder, base),
                  richTextFileBytes(zones[z] ? *zones[z] : empty));
    }
    files.add(path, composeMiniCvFile(record, encoding, withMark));
    if (!files.commit()) {
        result.error = files.error();
        if (madeFolder)
            QDir(folder).rmdir(QStringLiteral("element"));
        return result;
    }
    result.written = true;
    return result;
}
