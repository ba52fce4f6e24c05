#include "ui/platform/FileAssociation.h"

#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace {

#ifndef Q_OS_WIN
// A half-written desktop entry could open the wrong program: each file is
// replaced whole or left as it was.
QString writeWhole(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(folder),
                                             QStringLiteral("cannot create the folder"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        return QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}

// Runs one of the desktop's tools; the empty text when it did its work.
QString runTool(const QString &program, const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    const QString command = (QStringList{name} + arguments).join(QLatin1Char(' '));
    if (!process.waitForStarted(30000))
        return QStringLiteral("%1 : %2").arg(command, process.errorString());
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        return QStringLiteral("%1 : %2").arg(command, QStringLiteral("no answer"));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return QStringLiteral("%1 : exit %2%3")
            .arg(command)
            .arg(process.exitCode())
            .arg(said.isEmpty() ? QString() : QLatin1Char('\n') + said);
    }
    return QString();
}

// Without the shared-mime-info database the desktop never learns that a
// ".vk1" file is a card, whatever the default application says.
QString updateMimeDatabase(const QString &mimeFolder)
{
    const QString name = QStringLiteral("update-mime-database");
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return QStringLiteral("%1 : %2").arg(name,
                                             QStringLiteral("not installed (shared-mime-info)"));
    return runTool(program, name, {mimeFolder});
}

// The caches some desktops keep beside their own lists: the default
// application is already in mimeapps.list, so a desktop without these tools,
// or one whose tool fails, still opens our files with the program.
void refreshIfInstalled(const QString &name, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return;
    const QString failure = runTool(program, name, arguments);
    if (!failure.isEmpty())
        qWarning().noquote() << failure;
}

QString setDefaultApplication(const FileTypeEntry &entry)
{
    const QString path = xdgConfigHome() + QLatin1String("/mimeapps.list");
    QByteArray existing;
    QFile file(path);
    if (file.exists()) {
        // What cannot be read cannot be kept: better no association than
        // the user's other ones lost.
        if (!QFileInfo(path).isFile())
            return QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path),
                                                 QStringLiteral("not a file"));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1 : %2").arg(QDir::toNativeSeparators(path),
                                                 file.errorString());
        existing = file.readAll();
        file.close();
    }
    const QByteArray updated = mimeAppsWithDefault(existing, entry.mimeType, entry.desktopId);
    if (file.exists() && updated == existing)
        return QString();
    return writeWhole(path, updated);
}

#else
QString registerInClasses(const FileTypeEntry &entry, const QString &programPath)
{
    // HKCU rather than the machine-wide classes root: it needs no
    // administrator, and Windows merges it into HKEY_CLASSES_ROOT.
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"),
                      QSettings::NativeFormat);
    if (!classes.isWritable())
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes");
    const QString program = QDir::toNativeSeparators(programPath);
    const QString id = entry.progId;
    classes.setValue(entry.extension + QLatin1String("/Default"), id);
    classes.setValue(id + QLatin1String("/Default"), entry.description);
    classes.setValue(id + QLatin1String("/Shell/open/command/Default"),
                     windowsOpenCommand(programPath));
    classes.setValue(id + QLatin1String("/DefaultIcon/Default"),
                     QStringLiteral("\"%1\",%2").arg(program).arg(entry.iconIndex));
    classes.sync();
    if (classes.status() != QSettings::NoError)
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\%1").arg(id);
    return QString();
}
#endif

void associate(AssociatedType type, Msg successMessage)
{
    const QString failure = registerFileType(type, QCoreApplication::applicationFilePath());
    if (failure.isEmpty()) {
        dialogs().showMessage(MessageKind::Information, message(successMessage), MessageButton::Ok,
                              0);
        return;
    }
    dialogs().showMessage(MessageKind::Error,
                          message(Msg::ErrorTitle) + message(Msg::FileAssociation) +
                              QLatin1Char('\n') + failure,
                          MessageButton::Ok, 0);
}

} // namespace

const FileTypeEntry &fileTypeEntry(AssociatedType type)
{
    static const FileTypeEntry card{
        QStringLiteral(".VK1"),
        QStringLiteral("Vokira_carte"),
        QStringLiteral("Présentation de carte Vokira"),
        3,
        QStringLiteral("application/x-vokira-carte"),
        QStringLiteral("zelvorin-vokira-carte.desktop"),
        QStringLiteral("zelvorin-vokira-carte.xml"),
    };
    static const FileTypeEntry miniCv{
        QStringLiteral(".VK4"),
        QStringLiteral("Vokira_mini-cv"),
        QStringLiteral("Contenu pour mini-cv Vokira"),
        1,
        QStringLiteral("application/x-vokira-minicv"),
        QStringLiteral("zelvorin-vokira-minicv.desktop"),
        QStringLiteral("zelvorin-vokira-minicv.xml"),
    };
    return type == AssociatedType::Card ? card : miniCv;
}

namespace {

QString xdgHome(const char *variable, const QString &fallback)
{
    const QString set = qEnvironmentVariable(variable);
    // The XDG rules ignore a relative path here.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::homePath() + fallback;
}

// One line of a key file: a group header, or a key and its value.
struct KeyFileLine
{
    bool isGroup = false;
    QByteArray group;
    QByteArray key;
    QByteArray value;
};

KeyFileLine parseKeyFileLine(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']'))
        return {true, trimmed.mid(1, trimmed.size() - 2), {}, {}};
    const qsizetype equals = trimmed.indexOf('=');
    if (trimmed.startsWith('#') || equals <= 0)
        return {};
    return {false, {}, trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

QByteArrayList desktopIds(const QByteArray &value)
{
    QByteArrayList ids;
    for (const QByteArray &id : value.split(';'))
        if (!id.trimmed().isEmpty())
            ids << id.trimmed();
    return ids;
}

// Hands the mime type's desktop ids in the group to `change`: a line whose
// list it empties goes, and when the group has no line for the mime type
// one is added to its first section (or to a new section at the end) if
// `change` makes something of an empty list. Every other line stays as it
// was, byte for byte.
void editGroupEntry(QByteArrayList &lines, const QByteArray &group, const QByteArray &mimeType,
                    const std::function<QByteArrayList(QByteArrayList)> &change)
{
    QByteArray current;
    bool found = false;
    bool inFirstSection = false;
    qsizetype insertAt = -1; // after the first section's last line that is not blank
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const KeyFileLine line = parseKeyFileLine(lines[i]);
        if (line.isGroup) {
            current = line.group;
            inFirstSection = current == group && insertAt < 0;
            if (inFirstSection)
                insertAt = i + 1;
            continue;
        }
        if (inFirstSection && !lines[i].trimmed().isEmpty())
            insertAt = i + 1;
        if (current != group || line.key != mimeType)
            continue;
        found = true;
        const QByteArrayList before = desktopIds(line.value);
        const QByteArrayList after = change(before);
        if (after == before)
            continue;
        if (after.isEmpty())
            lines.removeAt(i--);
        else
            lines[i] = mimeType + '=' + after.join(';') + ';';
    }
    if (found)
        return;
    const QByteArrayList added = change({});
    if (added.isEmpty())
        return;
    const QByteArray entry = mimeType + '=' + added.join(';') + ';';
    if (insertAt >= 0) {
        lines.insert(insertAt, entry);
        return;
    }
    if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
        lines << QByteArray();
    lines << '[' + group + ']' << entry;
}

} // namespace

QString xdgDataHome()
{
    return xdgHome("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString xdgConfigHome()
{
    return xdgHome("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QByteArray mimeAppsWithDefault(const QByteArray &list, const QString &mimeType,
                               const QString &desktopId)
{
    QByteArrayList lines;
    if (!list.isEmpty()) {
        lines = list.split('\n');
        if (list.endsWith('\n'))
            lines.removeLast();
    }
    const QByteArray type = mimeType.toUtf8();
    const QByteArray id = desktopId.toUtf8();
    // The other applications stay behind ours: they take over if the program
    // is gone one day.
    const auto oursFirst = [&id](QByteArrayList ids) {
        ids.removeAll(id);
        ids.prepend(id);
        return ids;
    };
    editGroupEntry(lines, "Default Applications", type, oursFirst);
    editGroupEntry(lines, "Added Associations", type, oursFirst);
    editGroupEntry(lines, "Removed Associations", type, [&id](QByteArrayList ids) {
        ids.removeAll(id);
        return ids;
    });
    QByteArray text = lines.join('\n');
    if (!lines.isEmpty())
        text += '\n';
    return text;
}

QString desktopExecCommand(const QString &programPath)
{
    // A path without any of the characters the desktop entry rules reserve
    // stays bare: the generic fallback of xdg-open takes the first word of
    // the line literally, quotes included, and would find no program.
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    const bool needsQuotes = std::any_of(programPath.cbegin(), programPath.cend(),
                                         [](QChar c) { return reserved.contains(c); });
    QString quoted;
    if (needsQuotes) {
        // Inside the quotes a backslash escapes '"', '`', '$' and itself.
        quoted += QLatin1Char('"');
        for (const QChar c : programPath) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        quoted += QLatin1Char('"');
    } else {
        quoted = programPath;
    }
    // Then the escapes of every string value of the file, which a reader
    // undoes before it looks at the quotes; a literal '%' is doubled so that
    // the launcher does not take it for a field code.
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            value += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            value += QLatin1String("\\r");
        else if (c == QLatin1Char('%'))
            value += QLatin1String("%%");
        else
            value += c;
    }
    return value + QLatin1String(" %f");
}

QString desktopEntryText(AssociatedType type, const QString &programPath)
{
    const FileTypeEntry &entry = fileTypeEntry(type);
    // NoDisplay: the entry opens our files; the program's own launcher, if
    // any, is the one that belongs in the menus.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=Vokira\n"
                          "Comment=%1\n"
                          "Exec=%2\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=%3;\n")
        .arg(entry.description, desktopExecCommand(programPath), entry.mimeType);
}

QString mimePackageText(AssociatedType type)
{
    const FileTypeEntry &entry = fileTypeEntry(type);
    const QString lower = QLatin1Char('*') + entry.extension.toLower();
    const QString upper = QLatin1Char('*') + entry.extension.toUpper();
    // Both files are labelled text, so a text editor is offered for them too.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info "
                          "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <sub-class-of type=\"text/plain\"/>\n"
                          "    <glob pattern=\"%3\"/>\n"
                          "    <glob pattern=\"%4\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(entry.mimeType, entry.description.toHtmlEscaped(), lower, upper);
}

QString windowsOpenCommand(const QString &programPath)
{
    return QStringLiteral("\"%1\" \"%2\"")
        .arg(QDir::toNativeSeparators(programPath), QStringLiteral("%1"));
}

QString registerFileType(AssociatedType type, const QString &programPath)
{
    const FileTypeEntry &entry = fileTypeEntry(type);
#ifdef Q_OS_WIN
    return registerInClasses(entry, programPath);
#else
    const QString dataHome = xdgDataHome();
    const QString mimeFolder = dataHome + QLatin1String("/mime");
    const QString applications = dataHome + QLatin1String("/applications");
    QString failure = writeWhole(mimeFolder + QLatin1String("/packages/") + entry.packageName,
                                 mimePackageText(type).toUtf8());
    if (failure.isEmpty())
        failure = writeWhole(applications + QLatin1Char('/') + entry.desktopId,
                             desktopEntryText(type, programPath).toUtf8());
    if (failure.isEmpty())
        failure = updateMimeDatabase(mimeFolder);
    if (failure.isEmpty()) {
        refreshIfInstalled(QStringLiteral("update-desktop-database"), {applications});
        refreshIfInstalled(QStringLiteral("xdg-mime"),
                           {QStringLiteral("default"), entry.desktopId, entry.mimeType});
        // Last, so that what the desktop reads is our own list whatever a
        // refresh above made of it.
        failure = setDefaultApplication(entry);
    }
    return failure;
#endif
}

void associateCardFiles()
{
    associate(AssociatedType::Card, Msg::CardFilesAssociated);
}

void associateMiniCvFiles()
{
    associate(AssociatedType::MiniCv, Msg::MiniCvFilesAssociated);
}
