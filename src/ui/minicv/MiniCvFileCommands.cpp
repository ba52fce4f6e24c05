// Reading a mini-CV file into the editor and writing it from there.
#include "ui/minicv/MiniCvFileCommands.h"

#include "core/base/Rounding.h"
#include "core/card/CardLoading.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/io/StoredPath.h"
#include "core/io/TargetName.h"
#include "core/platform/Dialogs.h"
#include "core/settings/Settings.h"
#include "core/state/ProgramState.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/RichEdit.h"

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
// The help of the zones' own load and save commands: the mini-CV editor's.
constexpr int kMiniCvHelpContext = 10;

// The edit boxes of values 2 to 12, in the file's order.
std::array<QLineEdit *, kMiniCvFields> fieldEdits(const MiniCvEditorWindow &e)
{
    return {e.firstNameEdit, e.nameEdit,     e.ageEdit,    e.nationalityEdit,
            e.maritalEdit,   e.phoneEdit,    e.mobileEdit, e.emailEdit,
            e.addressEdit,   e.address2Edit, e.webEdit};
}

MiniCvFont fileFont(const FrameFont &font)
{
    return MiniCvFont{font.name, font.size, font.color, styleFlags(font)};
}

FrameFont frameFont(const MiniCvFont &font)
{
    unsigned style = 0;
    const FontStyle flags[3] = {FontStyle::Bold, FontStyle::Italic, FontStyle::StrikeOut};
    for (int k = 0; k < 3; ++k)
        if (font.style.size() > k && font.style[k] == u'1')
            style |= unsigned(flags[k]);
    return FrameFont{font.name, qint16(font.size), style, font.color};
}

// Radio buttons of an exclusive group all off.
void checkOnly(const QList<QRadioButton *> &buttons, int index)
{
    for (int i = 0; i < buttons.size(); ++i) {
        QRadioButton *button = buttons[i];
        button->setAutoExclusive(false);
        button->setChecked(i == index);
        button->setAutoExclusive(true);
    }
}

int checkedIndex(const QList<QRadioButton *> &buttons)
{
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void selectPercent(QComboBox *list, int percent)
{
    const int index = list->findText(QString::number(percent));
    if (index >= 0)
        list->setCurrentIndex(index);
}

} // namespace

MiniCvRecord miniCvRecordOf(const MiniCvEditorWindow &e)
{
    const MiniCvModel &model = e.model;
    MiniCvRecord r;
    for (int i = 0; i < kMiniCvElements; ++i)
        r.elements[i] = QChar(u'0' + qBound(0, int(model.elementState[i]), 2));
    r.civility = checkedIndex({e.mrsButton, e.missButton, e.mrButton});
    const auto edits = fieldEdits(e);
    for (int i = 0; i < kMiniCvFields; ++i)
        r.fields[i] = edits[i]->text();
    r.vehicle = checkedIndex({e.vehicleYesButton, e.vehicleNoButton});
    for (int k = 0; k < 5; ++k)
        r.licence[k] = e.licenceBoxes[k]->isChecked() ? u'1' : u'0';
    r.widthPercent = model.widthPercent;
    r.heightPercent = model.heightPercent;
    r.labelFont = fileFont(model.labelFont);
    r.fieldFont = fileFont(model.fieldFont);
    r.photoPath = model.photoPath;
    r.backgroundColor = fromQColor(e.palette().color(QPalette::Window));
    for (int z = 0; z < kMiniCvZones; ++z)
        r.zoneTitles[z] = e.zoneTitles[z]->text();
    r.language = programState().currentLanguage.isEmpty() ? QStringLiteral("fr")
                                                          : programState().currentLanguage;
    return r;
}

void applyMiniCv(MiniCvEditorWindow &e, const LoadedMiniCv &loaded)
{
    MiniCvModel &model = e.model;
    const MiniCvRecord &r = loaded.record;
    model.fileLoaded = false;
    // The language relabels the zone titles: it goes before the file's own.
    if (r.language != programState().currentLanguage)
        e.switchLanguage(r.language);

    for (int i = 0; i < kMiniCvElements; ++i) {
        const QChar c = r.elements[i];
        Qt::CheckState state = c == u'1' ? Qt::Checked : Qt::Unchecked;
        if (i == ElementContactOption && c == u'2')
            state = Qt::PartiallyChecked;
        if (loaded.uncheck[i])
            state = Qt::Unchecked;
        // The boxes' handlers lay the sheet out as for a click.
        e.elementBoxes[i]->setCheckState(state);
    }
    // The web site's "forced off" has no box state of its own.
    if (r.elements[ElementWebSite] == u'2' && !loaded.uncheck[ElementWebSite])
        model.elementState[ElementWebSite] = 2;

    checkOnly({e.mrsButton, e.missButton, e.mrButton}, r.civility);
    checkOnly({e.vehicleYesButton, e.vehicleNoButton}, r.vehicle);
    for (int k = 0; k < 5; ++k)
        e.licenceBoxes[k]->setChecked(r.licence[k] == u'1');
    const auto edits = fieldEdits(e);
    for (int i = 0; i < kMiniCvFields; ++i)
        edits[i]->setText(r.fields[i]);
    for (int z = 0; z < kMiniCvZones; ++z)
        e.zoneTitles[z]->setText(r.zoneTitles[z]);

    // On the design size, so that reading again never compounds.
    model.widthPercent = r.widthPercent;
    model.heightPercent = r.heightPercent;
    selectPercent(e.widthList, r.widthPercent);
    selectPercent(e.heightList, r.heightPercent);
    e.setFixedSize(roundEven(MiniCvEditorWindow::kDesignSize.width() * r.widthPercent / 100.0),
                   roundEven(MiniCvEditorWindow::kDesignSize.height() * r.heightPercent / 100.0));

    model.labelFont = frameFont(r.labelFont);
    model.labelStyle = r.labelFont.style;
    e.applyLabelFont(model.labelFont);
    model.fieldFont = frameFont(r.fieldFont);
    model.fieldStyle = r.fieldFont.style;
    e.applyFieldFont();
    if (r.backgroundApplies()) {
        const Colour colour = Colour(r.backgroundColor);
        e.setWindowColour(colour);
        model.backgroundColor = colour;
        model.backgroundColorSet = true;
        model.backgroundColorText = colourText(colour);
    }

    for (int z = 0; z < kMiniCvZones; ++z) {
        // A zone whose file is missing is emptied: no text of the CV shown
        // before stays in this one. Messages about a zone file refer to the
        // mini-CV's help.
        if (loaded.zonePaths[z].isEmpty() ||
            !loadTextFileInto(*e.zones[z]->document(), loaded.zonePaths[z], kMiniCvHelpContext))
            e.zones[z]->clear();
        // A zone shows its first lines, whatever its height.
        e.zones[z]->moveCursor(QTextCursor::Start);
    }
    // One photo: this file's, or none.
    model.photoPath = loaded.photo;
    if (loaded.photo.isEmpty() || !e.loadPhoto(loaded.photo))
        e.photo->clear();
    else if (e.elementBoxes[ElementPhoto]->isChecked())
        e.photo->show();

    // Once more with the file's fonts and zone texts in place: a wider label
    // font moves the boxes beside it, and the zones take their texts' height.
    for (int z = 0; z < kMiniCvZones; ++z)
        e.zones[z]->document()->adjustSize();
    e.layOutSheet();

    model.referenceMask = r.elements;
    model.referenceNames = model.elementCaption;
    model.fileEncoding = loaded.encoding;
    model.fileMark = loaded.hasMark;
    if (model.lastFile.isEmpty())
        model.lastFile = loaded.path;
    e.markSaved();
    model.fileLoaded = true;
    programState().miniCvFileRead = true;
}

bool readMiniCvIntoEditor(MiniCvEditorWindow &editor, const QString &path, MiniCvReportMode mode)
{
    const std::optional<LoadedMiniCv> loaded = readMiniCvFile(path, mode);
    if (!loaded)
        return false;
    applyMiniCv(editor, *loaded);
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
    if (!chosen || chosen->isEmpty())
        return false;

    TargetNameRequest naming;
    naming.chosen = *chosen;
    naming.defaultSuffix = QStringLiteral("vk4");
    naming.extensionText = QStringLiteral(".vk4");
    naming.kindWord = QStringLiteral("mini-cv");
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
    record.photoPath = pathToStore(model.photoPath, QFileInfo(path).absolutePath());
    std::array<const QTextDocument *, kMiniCvZones> zones{};
    for (int z = 0; z < kMiniCvZones; ++z)
        zones[z] = e.zones[z]->document();
    const MiniCvWrite written =
        writeMiniCvFile(record, zones, path, model.fileEncoding, model.fileMark);
    if (!written.written) {
        dialogs().showMessage(MessageKind::Error, written.error, MessageButton::Ok, kHelp);
        return false;
    }
    writeFolderOfFile(WorkingDirectory::Parameters, path);
    model.referenceMask = record.elements;
    model.lastFile = path;
    return true;
}

namespace {

// Chooses files into the version slots from `first` on; false when the
// choice was abandoned.
bool chooseVersions(MiniCvEditorWindow &e, int first, int count)
{
    MiniCvModel &model = e.model;
    if (model.fileLoaded &&
        dialogs().showMessage(MessageKind::Confirmation, message(Msg::MiniCvAlreadyLoaded),
                              MessageButton::Yes | MessageButton::No, kHelp) != MessageButton::Yes)
        return false;
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("vk4");
    request.filter = message(Msg::MiniCvFilesFilter);
    request.directory = readSetting(WorkingDirectory::Parameters);
    for (int k = 0; k < count; ++k) {
        if (count > 1)
            dialogs().showMessage(MessageKind::Information,
                                  message(Msg::SelectMiniCvNumber) + QString::number(count - k),
                                  MessageButton::Ok, kHelp);
        for (;;) {
            const std::optional<QString> chosen = dialogs().openFile(request);
            if (!chosen || chosen->isEmpty())
                return k > 0;
            if (!QFileInfo(*chosen).isFile()) {
                dialogs().showMessage(MessageKind::Warning, message(Msg::MiniCvFileNotFound),
                                      MessageButton::Ok, kHelp);
                continue;
            }
            model.lastFile = *chosen;
            model.versions[std::min(first + k, 2)] = *chosen;
            break;
        }
    }
    return true;
}

void compactVersions(MiniCvModel &model)
{
    std::array<QString, 3> kept;
    int n = 0;
    for (const QString &name : model.versions)
        if (name.size() >= 4)
            kept[n++] = name;
    model.versions = kept;
    model.versionCount = n;
}

void showCaption(MiniCvEditorWindow &e, const QString &path)
{
    const QFileInfo info(path);
    e.setWindowTitle(QDir(info.absolutePath()).filePath(info.completeBaseName()));
}

} // namespace

void loadMiniCvVersions(MiniCvEditorWindow &e, int count)
{
    MiniCvModel &model = e.model;
    compactVersions(model);
    int first = 0;
    int wanted = count;
    if (model.versionCount != 0) {
        const bool keep = dialogs().showMessage(
                              MessageKind::Confirmation, message(Msg::KeepLoadedMiniCvs),
                              MessageButton::Yes | MessageButton::No, kHelp) == MessageButton::Yes;
        if (!keep) {
            model.versions = {};
            wanted = 1;
        } else {
            first = model.versionCount == 3 ? 0 : model.versionCount;
            if (3 - model.versionCount < count)
                wanted = 1;
        }
    }
    if (!chooseVersions(e, first, wanted))
        return;
    compactVersions(model);
    if (count == 1) {
        if (readMiniCvIntoEditor(e, model.lastFile, MiniCvReportMode::Interactive)) {
            model.loadedCount = std::min(model.loadedCount + 1, 3);
            showCaption(e, model.lastFile);
        }
    } else {
        int read = 0;
        for (const QString &name : model.versions) {
            if (name.isEmpty())
                continue;
            if (readMiniCvIntoEditor(e, name, MiniCvReportMode::StopAtFirst)) {
                ++read;
                showCaption(e, name);
            }
        }
        if (read < count)
            dialogs().showMessage(MessageKind::Information, message(Msg::MiniCvVersionsFailed),
                                  MessageButton::Ok, kHelp);
        model.loadedCount = read;
    }
    e.updatePrintCommands();
}

void installMiniCvFileCommands(MiniCvEditorWindow &editor)
{
    editor.saveHandler = [](MiniCvEditorWindow &e) { return saveMiniCvFromEditor(e); };
    QObject::connect(editor.loadSimpleAction, &QAction::triggered, &editor,
                     [&editor] { loadMiniCvVersions(editor, 1); });
    QObject::connect(editor.loadTwoAction, &QAction::triggered, &editor,
                     [&editor] { loadMiniCvVersions(editor, 2); });
    QObject::connect(editor.loadThreeAction, &QAction::triggered, &editor,
                     [&editor] { loadMiniCvVersions(editor, 3); });
}
