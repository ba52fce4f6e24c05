/*
 * Runs the batch tool's mini-CV commands: check, info and convert share miniCvCommand, and pdf and
 * html each have their own function. Each command parses its arguments first. It then checks every
 * output name with outputAllowed against the files it reads, once before the read with only the CV
 * itself and once after with the zone and photo files found. Then it reads through
 * readTellingProblems, which prints each read problem on stderr. A CommandRun is built just before
 * that read, so each read starts from a fresh RunState carrying the message language. Exit status
 * is 0 on success and 1 on failure, with usage errors left to usageError.
 */
#include "batch/MiniCvBatch.h"
#include "batch/BatchUsage.h"
#include "batch/TextJson.h"

#include "core/io/FileSet.h"
#include "core/io/StoredPath.h"
#include "core/io/TargetName.h"
#include "core/minicv/MiniCvHtml.h"
#include "core/minicv/MiniCvLoading.h"
#include "core/minicv/MiniCvSheetLayout.h"
#include "core/print/MiniCvPrinting.h"
#include "core/print/PdfExport.h"
#include "core/run/RunState.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBlock>
#include <QTextStream>

#include <cmath>

namespace {

// The style string holds one flag character per position: 0 bold, 1 italic, 2 strikeout, and only
// '1' sets a flag. A string shorter than three counts its missing positions as off, so "101" gives
// ["bold","strikeout"] and "" gives [].
QJsonObject fontJson(const MiniCvFont &font)
{
    QJsonArray style;
    const char *names[3] = {"bold", "italic", "strikeout"};
    for (int k = 0; k < 3; ++k)
        if (font.style.size() > k && font.style[k] == u'1')
            style.append(QLatin1String(names[k]));
    return QJsonObject{{"name", font.name},
                       {"size", font.size},
                       {"color", colourName(font.color)},
                       {"style", style}};
}

// The mark flag matters only for UTF-8, where a byte order mark gives "utf8bom". None, and any
// value the switch does not return for, gives "none".
QString encodingName(DetectedEncoding encoding, bool mark)
{
    switch (encoding) {
    case DetectedEncoding::Ansi:
        return QStringLiteral("cp1252");
    case DetectedEncoding::Utf8:
        return mark ? QStringLiteral("utf8bom") : QStringLiteral("utf8");
    case DetectedEncoding::Utf16LE:
        return QStringLiteral("utf16le");
    case DetectedEncoding::Utf16BE:
        return QStringLiteral("utf16be");
    case DetectedEncoding::Utf32LE:
        return QStringLiteral("utf32le");
    case DetectedEncoding::Utf32BE:
        return QStringLiteral("utf32be");
    case DetectedEncoding::None:
        break;
    }
    return QStringLiteral("none");
}

// The usage text for the mini-CV file commands, with no command named; returns whatever status
// usageError chooses.
int usage(QTextStream &err)
{
    return usageError(err, {}, QStringLiteral(".vk4"));
}

// One command's own run: a fresh run state, as a new process would have.
class CommandRun
{
public:
    // Sets the program's message language as soon as the run state exists, before any read can
    // word a message.
    CommandRun() { run.program.currentLanguage = messageLanguage(); }
    CommandRun(const CommandRun &) = delete;
    CommandRun &operator=(const CommandRun &) = delete;

private:
    RunState run;
};

// Every file a command read for the CV: none of them may be its output.
QStringList filesRead(const QString &path, const LoadedMiniCv *loaded)
{
    // The CV file comes first. With nullptr, which is the case before anything is read, the list
    // is that file alone.
    QStringList files{path};
    if (loaded) {
        for (const QString &zone : loaded->zonePaths)
            files << zone;
        files << loaded->photo;
    }
    // Zones that were not found and a missing photo leave empty paths, and these are dropped so
    // that no empty name is compared with an output.
    files.removeAll(QString());
    return files;
}

// Reads a CV as the editor's "simple" load does, every question answered
// OK, and tells on stderr every problem met, as the editor's boxes would.
MiniCvFileRead readTellingProblems(const QString &path, QTextStream &err)
{
    // The Interactive report mode is what makes every problem come back in read.problems rather
    // than being passed over.
    MiniCvFileRead read = readMiniCvFile(path, MiniCvReportMode::Interactive);
    // Each problem is printed as one line, "kind: text". Printing does not stop the read, which
    // may still have loaded the CV.
    for (const MiniCvReadProblem &problem : std::as_const(read.problems))
        err << messageKindName(problem.kind) << ": " << problem.text << Qt::endl;
    return read;
}

} // namespace

bool isMiniCvFileName(const QString &path)
{
    // The match ignores case, so "CV.VK4" is a mini-CV name and "CV.vk4.bak" is not.
    return path.endsWith(QLatin1String(".vk4"), Qt::CaseInsensitive);
}

QByteArray miniCvAsJson(const LoadedMiniCv &loaded, const QList<MiniCvReadProblem> &problems)
{
    const MiniCvRecord &r = loaded.record;
    // The keys follow the order of record.fields, one per field: fields[0] is firstName, fields[1]
    // is lastName and so on.
    static const char *const fieldKeys[kMiniCvFields] = {
        "firstName", "lastName", "age",      "nationality", "familyStatus", "phone",
        "mobile",    "email",    "address1", "address2",    "website"};
    QJsonObject fields;
    for (int i = 0; i < kMiniCvFields; ++i)
        fields.insert(QLatin1String(fieldKeys[i]), r.fields[i]);
    QJsonArray zones;
    for (int z = 0; z < kMiniCvZones; ++z) {
        const auto &document = loaded.zones[z];
        // "found" is true only when the zone file was located. "lines" is an empty array when no
        // document was loaded for that zone.
        zones.append(QJsonObject{{"file", r.zoneFiles[z]},
                                 {"found", !loaded.zonePaths[z].isEmpty()},
                                 {"title", r.zoneTitles[z]},
                                 {"lines", document ? linesJson(*document) : QJsonArray()}});
    }
    QJsonArray messages;
    for (const MiniCvReadProblem &problem : problems)
        messages.append(int(problem.id));
    const QJsonObject object{
        {"elements", r.elements},
        {"civility", r.civility},
        {"fields", fields},
        {"vehicle", r.vehicle},
        {"licence", r.licence},
        {"zones", zones},
        {"widthPercent", r.widthPercent},
        {"heightPercent", r.heightPercent},
        {"labelFont", fontJson(r.labelFont)},
        {"fieldFont", fontJson(r.fieldFont)},
        {"photo", QJsonObject{{"path", r.photoPath}, {"found", !loaded.photo.isEmpty()}}},
        {"backgroundColor", r.backgroundApplies()
                                ? QJsonValue(colourName(Colour(r.backgroundColor)))
                                : QJsonValue(QJsonValue::Null)},
        {"language", r.language},
        {"encoding", encodingName(loaded.encoding, loaded.hasMark)},
        {"messages", messages},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

int miniCvCommand(const QString &command, const QStringList &arguments, QTextStream &out,
                  QTextStream &err)
{
    // --force is accepted anywhere among the arguments. Any other word beginning with "--" is a
    // usage error.
    const bool force = arguments.contains(QStringLiteral("--force"));
    QStringList files = arguments;
    files.removeAll(QStringLiteral("--force"));
    for (const QString &file : files)
        if (file.startsWith(QLatin1String("--")))
            return usage(err);
    const bool convert = command == QLatin1String("convert");
    // convert takes IN and OUT, and check and info take one file. --force with check or info is
    // also a usage error.
    if (files.size() != (convert ? 2 : 1) || (force && !convert))
        return usage(err);
    // A convert target that is not a .vk4 name exits with 2, which the other refusals here do not
    // use.
    if (convert && !isMiniCvFileName(files[1])) {
        err << "vokira-batch: " << files[1] << " is not a .vk4 name\n";
        err.flush();
        return 2;
    }
    if (const QString reason = convert ? unstorableNameReason(files[1]) : QString();
        !reason.isEmpty()) {
        err << "error: " << reason << "; nothing written\n";
        err.flush();
        return 1;
    }
    // Without --force, an existing target refuses the whole convert, and so does any of its
    // kMiniCvZones zone files named from the target's folder and base name.
    if (convert && !force) {
        // The zone files of another CV are as much its own as its file.
        const QString folder = QFileInfo(files[1]).absolutePath();
        const QString base = QFileInfo(files[1]).completeBaseName();
        QStringList targets{files[1]};
        for (int z = 1; z <= kMiniCvZones; ++z)
            targets << zoneAbsoluteName(z, folder, base);
        for (const QString &target : std::as_const(targets)) {
            if (QFileInfo::exists(target)) {
                err << "vokira-batch: " << target << " exists; add --force to replace it\n";
                err.flush();
                return 1;
            }
        }
    }

    // The same targets are rebuilt here because the list above lives only inside that block.
    QStringList targets;
    if (convert) {
        const QString folder = QFileInfo(files[1]).absolutePath();
        const QString base = QFileInfo(files[1]).completeBaseName();
        targets << files[1];
        for (int z = 1; z <= kMiniCvZones; ++z)
            targets << zoneAbsoluteName(z, folder, base);
        // This is the first check, made before reading, against the source file alone; the check
        // at the later loop adds the zone and photo files the read found.
        for (const QString &target : std::as_const(targets))
            if (!outputAllowed(target, filesRead(files[0], nullptr), err))
                return 1;
    }

    const CommandRun commandRun;
    // Read as the editor's "simple" load does, every question answered OK,
    // so that all problems are told.
    const MiniCvFileRead read = readTellingProblems(files[0], err);
    const std::optional<LoadedMiniCv> &loaded = read.loaded;
    // A failed read gives 1. For check, any problem told during the read also gives 1, while info
    // and convert of a loaded CV can still return 0.
    int status = loaded ? 0 : 1;
    if (command == QLatin1String("check") && !read.problems.isEmpty())
        status = 1;
    if (loaded && command == QLatin1String("check")) {
        // What the editor takes quietly, a check tells.
        for (int n : std::as_const(loaded->replaced)) {
            err << "warning: " << miniCvLabel(n).trimmed() << " " << n
                << ": not a value the program takes; read as its default\n";
            status = 1;
        }
    }
    if (loaded && command == QLatin1String("info")) {
        out << QString::fromUtf8(miniCvAsJson(*loaded, read.problems));
    } else if (loaded && convert) {
        // Finds the first zone whose file could not be read. Its index z is used below to name
        // that file.
        const auto unread = std::find(loaded->zoneUnread.begin(), loaded->zoneUnread.end(), true);
        for (const QString &target : std::as_const(targets)) {
            if (!outputAllowed(target, filesRead(files[0], &*loaded), err)) {
                out.flush();
                err.flush();
                return 1;
            }
        }
        // Checked after the output names, so a target that is also read is refused before this
        // error.
        if (unread != loaded->zoneUnread.end()) {
            // Its copy would be an empty text: the CV is not converted.
            const int z = int(unread - loaded->zoneUnread.begin());
            err << "error: " << loaded->record.zoneFiles[z].trimmed()
                << " could not be read; nothing written\n";
            out.flush();
            err.flush();
            return 1;
        }
        // Plain pointers into loaded's documents, which outlive the write.
        std::array<const QTextDocument *, kMiniCvZones> zones{};
        for (int z = 0; z < kMiniCvZones; ++z)
            zones[z] = loaded->zones[z].get();
        // A copy, so the photo path can be rewritten without touching the loaded record.
        MiniCvRecord record = loaded->record;
        // The photo found is named from where the copy is.
        if (!loaded->photo.isEmpty())
            record.photoPath = pathToStore(loaded->photo, QFileInfo(files[1]).absolutePath());
        const MiniCvWrite written =
            writeMiniCvFile(record, zones, files[1], loaded->encoding, loaded->hasMark);
        if (!written.written) {
            err << "error: " << written.error << '\n';
            status = 1;
        }
    }
    out.flush();
    err.flush();
    return status;
}

int miniCvPdfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Every usage error here names the pdf command and the .vk4 extension.
    auto fail = [&] { return usageError(err, QStringLiteral("pdf"), QStringLiteral(".vk4")); };
    QStringList files;
    MiniCvPageOptions options;
    QString orientation;
    int count = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--bw")) {
            options.mode = PrintMode::BlackAndWhite;
        } else if (a == QLatin1String("--count") && i + 1 < arguments.size()) {
            bool ok = false;
            // --count must be 1, 2 or 3. count stays 0 when the option is not given, and 0 is
            // passed on as it is. An option with no value after it falls to the "--" branch and
            // fails.
            count = arguments[++i].toInt(&ok);
            if (!ok || count < 1 || count > 3)
                return fail();
        } else if (a == QLatin1String("--orientation") && i + 1 < arguments.size()) {
            orientation = arguments[++i];
            if (orientation != QLatin1String("vertical") &&
                orientation != QLatin1String("horizontal"))
                return fail();
        } else if (a.startsWith(QLatin1String("--"))) {
            return fail();
        } else {
            files << a;
        }
    }
    if (files.size() != 2)
        return fail();
    // A portrait page holds two CVs at most.
    if (orientation == QLatin1String("vertical") && count == 3)
        return fail();

    if (!outputAllowed(files[1], filesRead(files[0], nullptr), err))
        return 1;
    const CommandRun commandRun;
    int status = 1;
    if (const std::optional<LoadedMiniCv> loaded = readTellingProblems(files[0], err).loaded;
        loaded && outputAllowed(files[1], filesRead(files[0], &*loaded), err)) {
        PdfOptions pdf;
        // The paper size comes from the locale; this command has no option to choose it.
        pdf.paper = paperForLocale();
        // The list holds a single sheet, laid out from the loaded CV.
        const PrintOutcome outcome = exportMiniCvPagePdf(files[1], {layOutMiniCvSheet(*loaded)},
                                                         orientation, count, pdf, options, 96);
        // status stays 1 unless the export reports done. A failed read also leaves it at 1.
        if (outcome.done)
            status = 0;
        else
            err << "error: " << outcome.error << '\n';
    }
    out.flush();
    err.flush();
    return status;
}

int miniCvHtmlCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    auto fail = [&] { return usageError(err, QStringLiteral("html")); };
    QStringList files;
    // factor is 0 when no --factor is given and is passed to effectiveHtmlFactor as it is.
    float factor = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--factor") && i + 1 < arguments.size()) {
            // One rule for every value: outside the range the help offers
            // (not a number, infinite, too small or too large) is a usage
            // error, never a quiet 1.5.
            bool ok = false;
            const double value = arguments[++i].toDouble(&ok);
            // The range is 1.1 to 2.0, both ends included. So "2" passes, while "1.05", "inf" and
            // "abc" are usage errors.
            if (!ok || !std::isfinite(value) || value < 1.1 || value > 2.0)
                return fail();
            factor = float(value);
        } else if (a.startsWith(QLatin1String("--"))) {
            return fail();
        } else {
            files << a;
        }
    }
    // Unlike pdf, html also requires the input to carry a .vk4 name.
    if (files.size() != 2 || !isMiniCvFileName(files[0]))
        return fail();

    if (!outputAllowed(files[1], filesRead(files[0], nullptr), err))
        return 1;
    const CommandRun commandRun;
    int status = 1;
    if (const std::optional<LoadedMiniCv> loaded = readTellingProblems(files[0], err).loaded;
        loaded && outputAllowed(files[1], filesRead(files[0], &*loaded), err)) {
        const MiniCvRecord &r = loaded->record;
        // The title is built from the first and last name fields, each trimmed. First " Ann " with
        // an empty last name gives "Ann", and "mini-CV : Ann" follows. Both empty give "mini-CV".
        const QString person =
            (r.fields[0].trimmed() + QLatin1Char(' ') + r.fields[1].trimmed()).trimmed();
        const QString title =
            person.isEmpty() ? QStringLiteral("mini-CV") : QStringLiteral("mini-CV : ") + person;
        // The photo's bytes and format from the read go to htmlSheetOf along with the laid-out
        // sheet and the title.
        const QByteArray page = miniCvHtmlPage(
            htmlSheetOf(layOutMiniCvSheet(*loaded), title, loaded->photoBytes, loaded->photoFormat),
            effectiveHtmlFactor(factor));
        // Whole or not at all, as every file the program writes.
        if (QString error; writeWholeFile(files[1], page, &error))
            status = 0;
        else
            err << "error: cannot write " << files[1] << ": " << error << '\n';
    }
    // Both streams are flushed on every path that returns from here, whether the write succeeded
    // or not.
    out.flush();
    err.flush();
    return status;
}
