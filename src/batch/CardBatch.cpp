/*
 * Carries out the batch tool's card commands: check, info, convert, png, pdf and layouts. Each
 * command parses its own arguments and then checks its output targets with outputAllowed. That
 * check runs once against the input file alone, and again after the read, when the card's text,
 * pattern and icon files are known too. The card is read through readCard into a fresh RunState.
 * readCard installs a fake printer service, loads the file, prints each problem, applies the
 * stored transparency code and loads the icon and pattern. The result goes out as JSON, as a
 * rewritten card with its companion texts, as a PNG or PDF, or as a list of sheet layouts with
 * their geometry.
 */
#include "batch/CardBatch.h"
#include "batch/BatchUsage.h"
#include "batch/TextJson.h"

#include "core/base/Rounding.h"
#include "core/card/CardFile.h"
#include "core/card/CardLoading.h"
#include "core/card/CardModel.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/io/FileSet.h"
#include "core/io/StoredPath.h"
#include "core/io/TargetName.h"
#include "core/platform/PrinterService.h"
#include "core/platform/ScreenMetrics.h"
#include "core/print/PdfExport.h"
#include "core/print/SheetGeometry.h"
#include "core/render/CardRenderer.h"
#include "core/run/RunState.h"
#include "core/state/ProgramState.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBlock>
#include <QTextStream>

#include <optional>

namespace {

// Style names are listed in the fixed order bold, italic, underline, strikeout; a plain font gives
// an empty array.
QJsonObject fontJson(const FrameFont &font)
{
    QJsonArray style;
    const std::pair<FontStyle, const char *> names[] = {
        {FontStyle::Bold, "bold"},
        {FontStyle::Italic, "italic"},
        {FontStyle::Underline, "underline"},
        {FontStyle::StrikeOut, "strikeout"},
    };
    for (const auto &[flag, name] : names)
        if (font.has(flag))
            style.append(QLatin1String(name));
    return QJsonObject{{"name", font.name},
                       {"size", font.size},
                       {"style", style},
                       {"color", colourName(font.color)}};
}

// A place on another system's drive stays as the card stores it.
QString absolute(const QString &path)
{
    // Only a path that isRelativeStoredPath accepts is resolved, against the process's working
    // directory. An empty path stays empty, so the JSON shows no file.
    return path.isEmpty() || !isRelativeStoredPath(path) ? path
                                                         : QFileInfo(path).absoluteFilePath();
}

// Told leaves values beyond bounds as reported problems only; Refused makes readCard fail on them.
// Every command that writes the card uses Refused.
enum class BeyondBounds { Told, Refused };

// Each box a problem would show, as "<kind>: <text>", in the order met.
void printProblems(const QList<Problem> &problems, const QString &language, QTextStream &err)
{
    // A problem may give several boxes or none. Qt::endl flushes after each line.
    for (const Problem &problem : problems)
        for (const ProblemBox &box : problemBoxes(problem, language))
            err << severityName(box.severity) << ": " << box.text << Qt::endl;
}

// Reads the card as the program does, every damaged value read on as after
// OK, so that all problems are reported: on stderr and in `problems`. A
// command that writes what the card is refuses one holding a value beyond
// any real card: it would write the card at its default size, not the one
// stored.
bool readCard(RunState &run, const QString &path, CardPictures &pictures, QList<Problem> &problems,
              QTextStream &err, BeyondBounds beyond = BeyondBounds::Told)
{
    // No printer is asked for: nothing is printed here.
    auto printers = std::make_unique<FakePrinterService>();
    // The fake lists a single printer named "batch"; it replaces any service set before, on every
    // read.
    printers->printers = {QStringLiteral("batch")};
    setPrinterService(std::move(printers));
    CardModel &card = run.card;
    // Defaults are set before the load, at the screen's resolution, so the load starts from them
    // and not from earlier values.
    card.setDefaults(screenPixelsPerInch());
    LoadedCard loaded;
    const CardRead read = loadCardFile(path, card, loaded);
    // Problems are kept and printed even when the read fails, so a check lists them all.
    problems = read.problems;
    printProblems(problems, run.program.currentLanguage, err);
    if (!read.read)
        return false;
    if (beyond == BeyondBounds::Refused && !loaded.linesBeyondBounds.isEmpty()) {
        // Only the first line beyond bounds is named in the error.
        const int line = loaded.linesBeyondBounds.first();
        QString label = cardFileLabel(line).trimmed();
        // A label ending in ':' loses the colon, so "X:" is quoted as "X".
        if (label.endsWith(u':'))
            label.chop(1);
        err << "error: " << path << ": \"" << label.trimmed()
            << "\" is beyond what a card can be; nothing written\n";
        return false;
    }
    const int code = loaded.transparencyCode;
    // Bit i of the code makes frame i transparent. Code 2 leaves frame 0 opaque and frame 1
    // transparent, and 3 makes both transparent. Any code outside 0 to 3, such as -1, leaves both
    // opaque.
    for (int i = 0; i < 2; ++i)
        card.setFrameTransparent(i, code >= 0 && code <= 3 && (code & (1 << i)));
    // Picture problems are notes only; they never make readCard return false.
    QList<Problem> pictureProblems;
    // An icon file's picture keeps its natural size, as the card shows it.
    if (!card.iconFile.isEmpty()) {
        const QImage &icon = pictures.icon(card);
        if (icon.isNull()) {
            pictureProblems.append({Msg::CannotOpenImage, {card.iconFile}, Severity::Note});
        } else if (pictures.iconIsIcoFile(card)) {
            // Only width and height take the picture's pixel size; left and top stay as stored.
            CardIcon box = card.icon;
            box.width = icon.width();
            box.height = icon.height();
            card.setIconGeometry(box);
        }
    }
    // The pattern is read now, so that a check tells when it cannot be.
    if (!card.patternFile.isEmpty() && !pictures.pattern.load(card.readablePatternFile()))
        pictureProblems.append({Msg::FileNotAccessibleStart, {card.patternFile}, Severity::Note});
    // These are printed after the load's problems, keeping that order on stderr, and are added to
    // problems so a check fails on them too.
    printProblems(pictureProblems, run.program.currentLanguage, err);
    problems += pictureProblems;
    return true;
}

int usage(QTextStream &err)
{
    // A card command's usage lists just the synopses that name .vk1.
    return usageError(err, {}, QStringLiteral(".vk1"));
}

// Every file a command read for the card (`card` once it is read): none of
// them may be its output.
QStringList filesRead(const QString &path, const CardModel *card)
{
    // The input comes first. removeAll drops the empty names of text, pattern or icon files the
    // card lacks.
    QStringList files{path};
    if (card)
        files << card->frames[0].textFile << card->frames[1].textFile << card->patternFile
              << card->iconFile;
    files.removeAll(QString());
    return files;
}

} // namespace

QByteArray cardAsJson(const CardModel &card, const QList<Problem> &problems)
{
    // Problem ids appear in the order met, repeats kept.
    QJsonArray messages;
    for (const Problem &problem : problems)
        messages.append(int(problem.id));
    QJsonArray frames;
    for (int i = 0; i < 2; ++i) {
        const CardFrame &f = card.frames[i];
        QJsonObject frame{{"left", f.left},
                          {"top", f.top},
                          {"width", f.width},
                          {"height", f.height},
                          {"backgroundColor", colourName(f.backgroundColor)},
                          {"chosenColor", colourName(f.chosenColor)},
                          {"textAlignment", f.textAlignment},
                          {"alignmentName", f.alignmentName},
                          {"transparent", f.transparent},
                          {"textFile", absolute(f.textFile)},
                          {"headerFont", fontJson(f.headerFont)},
                          {"bodyFont", fontJson(f.bodyFont)}};
        // The lines come from the frame's current text, as linesJson lays them out.
        frame.insert(QStringLiteral("lines"), linesJson(card.frameText(i)));
        frames.append(frame);
    }
    const QJsonObject object{
        {"width", card.width},
        {"height", card.height},
        {"previewTop", card.previewTop},
        {"backgroundColor", colourName(card.backgroundColor)},
        {"orientation", orientationText(card.orientation)},
        {"gap", card.gap},
        {"patternFile", absolute(card.patternFile)},
        {"iconFile", absolute(card.iconFile)},
        {"icon", QJsonObject{{"left", card.icon.left},
                             {"top", card.icon.top},
                             {"width", card.icon.width},
                             {"height", card.icon.height}}},
        {"screenResolution", card.screenResolution},
        {"loadScale", card.loadScale},
        {"transparencyCode", card.transparencyCode()},
        {"frames", frames},
        {"messages", messages},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

int cardCommand(const QString &command, const QStringList &arguments, QTextStream &out,
                QTextStream &err)
{
    // --force may stand anywhere, and it is removed before the file count is taken.
    const bool force = arguments.contains(QStringLiteral("--force"));
    QStringList files = arguments;
    files.removeAll(QStringLiteral("--force"));
    // Any other option makes the line a usage error.
    for (const QString &file : files)
        if (file.startsWith(QLatin1String("--")))
            return usage(err);
    // convert and png take IN and OUT, while check and info take IN only. So "check a.vk1 b.vk1"
    // has 2 files where 1 is wanted, which is a usage error.
    const qsizetype wanted =
        (command == QLatin1String("convert") || command == QLatin1String("png")) ? 2 : 1;
    if (files.size() != wanted || (force && command != QLatin1String("convert")))
        return usage(err);

    // The name check applies to convert only, and runs before any file is touched.
    if (const QString reason =
            command == QLatin1String("convert") ? unstorableNameReason(files[1]) : QString();
        !reason.isEmpty()) {
        err << "error: " << reason << "; nothing written\n";
        err.flush();
        return 1;
    }
    if (command == QLatin1String("convert") && !force) {
        // The texts of another card are as much its own as its card file.
        const QString folder = QFileInfo(files[1]).absolutePath();
        const QString base = QFileInfo(files[1]).completeBaseName();
        // The card file and both companion text names are checked; the first that exists is named,
        // with status 1.
        for (const QString &target : {files[1], companionAbsoluteName(0, folder, base),
                                      companionAbsoluteName(1, folder, base)}) {
            if (QFileInfo::exists(target)) {
                err << "vokira-batch: " << target << " exists; add --force to replace it\n";
                err.flush();
                return 1;
            }
        }
    }
    // check and info have no targets, so they write nothing and check no output.
    QStringList targets;
    if (command == QLatin1String("convert")) {
        const QString folder = QFileInfo(files[1]).absolutePath();
        const QString base = QFileInfo(files[1]).completeBaseName();
        targets = {files[1], companionAbsoluteName(0, folder, base),
                   companionAbsoluteName(1, folder, base)};
    } else if (command == QLatin1String("png")) {
        targets = {files[1]};
    }
    // This first pass knows only the input, so it runs before the card is read at all.
    for (const QString &target : std::as_const(targets))
        if (!outputAllowed(target, filesRead(files[0], nullptr), err))
            return 1;
    // Each command reads its card afresh, as a new process would.
    RunState run;
    run.program.currentLanguage = messageLanguage();
    CardPictures pictures;
    const bool writes = command == QLatin1String("convert") || command == QLatin1String("png");
    QList<Problem> problems;
    const bool read = readCard(run, files[0], pictures, problems, err,
                               writes ? BeyondBounds::Refused : BeyondBounds::Told);
    // The second pass also covers the card's text, pattern and icon files, now that they are
    // known.
    for (const QString &target : std::as_const(targets))
        if (read && !outputAllowed(target, filesRead(files[0], &run.card), err))
            return 1;
    // An unread card fails every command.
    int status = read ? 0 : 1;
    // A check fails on any problem the reader told, the card read or not.
    if (command == QLatin1String("check") && !problems.isEmpty())
        status = 1;
    // info prints JSON whatever problems were told; its status stays 0.
    if (read && command == QLatin1String("info")) {
        out << QString::fromUtf8(cardAsJson(run.card, problems));
    } else if (read && command == QLatin1String("convert")) {
        const CardModel &card = run.card;
        const QString base = QFileInfo(files[1]).completeBaseName();
        // When both texts are unread, frame 0's file is the one named.
        if (card.frames[0].textUnread || card.frames[1].textUnread) {
            // Its copy would be an empty text: the card is not converted.
            const int i = card.frames[0].textUnread ? 0 : 1;
            err << "error: " << card.frames[i].textFile << " could not be read; nothing written\n";
            status = 1;
        } else if (const CardWrite written = writeCardFile(run.card, files[1], base, base, true);
                   !written.written) {
            err << "error: " << written.error << '\n';
            status = 1;
        }
    } else if (read && command == QLatin1String("png")) {
        const CardModel &card = run.card;
        // A width or height below 1 pixel means there is no picture to draw.
        if (card.width < 1 || card.height < 1) {
            // A card of no size, read from nothing, has no picture to write.
            err << "error: the card has no size; " << files[1] << " not written\n";
            status = 1;
        } else {
            // Encoded first, then written whole: a full disk leaves the old
            // file as it was.
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QString error;
            // A failed encoding sets the error itself; otherwise writeWholeFile fills it in on
            // failure.
            if (!renderCard(card, pictures).save(&buffer, "PNG"))
                error = QStringLiteral("the picture cannot be encoded");
            else
                writeWholeFile(files[1], bytes, &error);
            if (!error.isEmpty()) {
                err << "error: cannot write " << files[1] << ": " << error << '\n';
                status = 1;
            }
        }
    }
    out.flush();
    err.flush();
    return status;
}

namespace {

// A whole number within bounds, or none.
std::optional<int> boundedNumber(const QString &text, int low, int high)
{
    // A value that is not a number fails through ok, and a value out of range fails through the
    // bounds. "--sheets 0" and "--sheets abc" both give nullopt.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// The paper --paper names: a4 or letter.
std::optional<QPageSize> paperNamed(const QString &name)
{
    // Case is ignored, so "A4" and "LETTER" are both accepted.
    const QString paper = name.toLower();
    if (paper == QLatin1String("a4"))
        return QPageSize(QPageSize::A4);
    if (paper == QLatin1String("letter"))
        return QPageSize(QPageSize::Letter);
    return std::nullopt;
}

// The layouts offered, each one the settings hold but that holds no card
// told on stderr.
QList<SheetLayoutDefinition> offeredLayouts(QTextStream &err)
{
    QStringList refused;
    const QList<SheetLayoutDefinition> layouts = allLayouts(&refused);
    // Every call prints these notes again, once per --layout given.
    for (const QString &name : refused)
        err << "note: the sheet layout \"" << name << "\" is left out: no card fits the sheet\n";
    return layouts;
}

} // namespace

int pdfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList files;
    PdfOptions pdf;
    // The paper defaults to the locale's; --paper overrides it.
    pdf.paper = paperForLocale();
    SheetOptions sheet;
    int sheets = 1;
    bool layoutNamed = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // An option that needs a value but ends the line falls through to the "--" branch and is a
        // usage error.
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--layout") && hasValue) {
            const QString name = arguments[++i];
            const std::optional<SheetLayoutDefinition> layout =
                findLayout(offeredLayouts(err), name);
            if (!layout) {
                err << "error: no sheet layout is named \"" << name
                    << "\"; vokira-batch layouts lists them\n";
                err.flush();
                // The status is 2, as for a usage error, but no synopsis is printed.
                return 2;
            }
            sheet.choices.layout = *layout;
            layoutNamed = true;
        } else if (a == QLatin1String("--start") && hasValue) {
            const auto n = boundedNumber(arguments[++i], 1, kMaxStartAt);
            if (!n)
                return usage(err);
            sheet.choices.startAt = *n;
        } else if (a == QLatin1String("--crop-marks")) {
            sheet.choices.cropMarks = true;
        } else if (a == QLatin1String("--no-mark")) {
            sheet.choices.programMark = false;
        } else if (a == QLatin1String("--bleed") && hasValue) {
            bool ok = false;
            const double mm = arguments[++i].toDouble(&ok);
            // The comparison is written so that NaN fails both tests and is refused, as is any
            // value outside 0 to kMaxBleedMm.
            if (!ok || !(mm >= 0.0 && mm <= kMaxBleedMm))
                return usage(err);
            sheet.choices.bleedMm = mm;
        } else if (a == QLatin1String("--bw")) {
            sheet.mode = PrintMode::BlackAndWhite;
        } else if (a == QLatin1String("--test")) {
            sheet.single = true;
        } else if (a == QLatin1String("--sheets") && hasValue) {
            const auto n = boundedNumber(arguments[++i], 1, 100);
            if (!n)
                return usage(err);
            sheets = *n;
        } else if (a == QLatin1String("--dpi") && hasValue) {
            // Up to 1200: a flood-filled pattern is drawn as a picture of
            // the card at that resolution.
            const auto n = boundedNumber(arguments[++i], 72, 1200);
            if (!n)
                return usage(err);
            pdf.dotsPerInch = *n;
        } else if (a == QLatin1String("--paper") && hasValue) {
            const std::optional<QPageSize> paper = paperNamed(arguments[++i]);
            if (!paper)
                return usage(err);
            pdf.paper = *paper;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(err);
        } else {
            files.append(a);
        }
    }
    if (files.size() != 2)
        return usage(err);
    // Bleed is for print shops, who take one card a page.
    if (sheet.choices.bleedMm > 0.0 && !layoutNamed)
        sheet.choices.layout = cardPerPageLayout();

    if (!outputAllowed(files[1], filesRead(files[0], nullptr), err))
        return 1;
    RunState run;
    run.program.currentLanguage = messageLanguage();
    CardPictures pictures;
    int status = 0;
    QList<Problem> problems;
    // Refused: a card with values beyond bounds is not exported.
    if (!readCard(run, files[0], pictures, problems, err, BeyondBounds::Refused)) {
        status = 1;
    } else if (!outputAllowed(files[1], filesRead(files[0], &run.card), err)) {
        status = 1;
    } else if (run.card.width < 1 || run.card.height < 1) {
        err << "error: the card has no size; " << files[1] << " not written\n";
        status = 1;
    } else {
        const PrintOutcome outcome =
            exportCardPdf(files[1], run.card, pictures, pdf, sheet, sheets);
        // Export problems are printed even when the PDF was written.
        printProblems(outcome.problems, run.program.currentLanguage, err);
        if (!outcome.done) {
            err << "error: cannot write " << files[1] << ": " << outcome.error << '\n';
            status = 1;
        }
    }
    out.flush();
    err.flush();
    return status;
}

int layoutsCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString cardFile;
    PdfOptions pdf;
    pdf.paper = paperForLocale();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--paper") && i + 1 < arguments.size()) {
            const std::optional<QPageSize> paper = paperNamed(arguments[++i]);
            if (!paper)
                return usageError(err, QStringLiteral("layouts"));
            pdf.paper = *paper;
        } else if (a.startsWith(QLatin1String("--")) || !cardFile.isEmpty()) {
            return usageError(err, QStringLiteral("layouts"));
        } else {
            cardFile = a;
        }
    }
    RunState run;
    run.program.currentLanguage = messageLanguage();
    CardPictures pictures;
    CardModel &card = run.card;
    if (!cardFile.isEmpty()) {
        QList<Problem> problems;
        // Told: layouts are listed even for a card holding values beyond bounds.
        if (!readCard(run, cardFile, pictures, problems, err)) {
            err.flush();
            return 1;
        }
    } else {
        // The usual business card, upright or turned as the sheets want it.
        card.width = roundEven(85.0 * card.screenResolution / 25.4);
        card.height = roundEven(55.0 * card.screenResolution / 25.4);
        card.orientation = Orientation::Horizontal;
    }
    // The design's layout measured on the PDF the pdf command writes.
    const QPageLayout page(pdf.paper, paperOrientation(card), QMarginsF(), QPageLayout::Millimeter);
    const PrinterMetrics metrics =
        printerMetricsFrom(page, QSize(pdf.dotsPerInch, pdf.dotsPerInch), card.screenResolution);
    for (const SheetLayoutDefinition &layout : offeredLayouts(err)) {
        SheetOptions options;
        options.choices.layout = layout;
        // Each row is the layout's name, a tab, then its geometry on this card and paper.
        out << layout.name << '\t' << describeGeometry(sheetGeometry(card, metrics, options))
            << '\n';
    }
    out.flush();
    err.flush();
    return 0;
}
