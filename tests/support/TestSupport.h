#pragma once

// A fresh program state for each test: scripted dialogs, a fake printer
// list, an empty settings store of the test's own, and the windows freed
// afterwards.

#include "core/platform/PrinterService.h"
#include "core/run/RunState.h"
#include "ui/Program.h"
#include "ui/main/MainWindow.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/ModalRun.h"
#include "ui/session/CurrentSession.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Points the settings store, and the desktop's data and configuration
// folders that the file association writes to, at a folder that lives as
// long as the test program, and empties the store: no test reads or writes
// the user's own settings or file types. Returns the folder.
// Where a person's keys go once an entry field is clicked: the widget that
// takes the focus, which for an editable combo box is the combo box itself.
// It hands the keys on to its line edit, past any filter installed there.
inline QWidget *keyTarget(QComboBox *combo)
{
    QWidget *target = combo->lineEdit() ? static_cast<QWidget *>(combo->lineEdit()) : combo;
    while (target->focusProxy())
        target = target->focusProxy();
    return target;
}

// A control of a window found by its object name, as a person finds it by
// its place; a missing one stops the test program rather than crash it.
template <class Control> Control *control(const QObject *window, const char *name)
{
    auto *found = window->findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

inline QString useTemporarySettingsStore()
{
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    for (const QString &desktop : {QStringLiteral("data"), QStringLiteral("config")}) {
        const QString path = folder.filePath(desktop);
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelvorin"),
                    QStringLiteral("Vokira"));
    store.clear();
    return folder.path();
}

struct ProgramFixture
{
    // Made first and gone last: the test's whole program state and windows.
    std::unique_ptr<Session> session = std::make_unique<Session>();
    ScriptedDialogs *dialogs = nullptr;
    QString settingsFolder;

    explicit ProgramFixture(const QStringList &printers = {QStringLiteral("Bureau")})
    {
        installWindowHooks(*session);
        settingsFolder = useTemporarySettingsStore();
        // The working-directory chooser is cancelled unless a test drives it.
        // So are the assistance, viewer and input windows.
        setModalRunner([](QDialog &) { return int(ModalCancel); });
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        setDialogs(std::move(scripted));
        auto fake = std::make_unique<FakePrinterService>();
        fake->printers = printers;
        setPrinterService(std::move(fake));
    }

    ~ProgramFixture()
    {
        session.reset();
        setDialogs(nullptr);
        setPrinterService(nullptr);
        setModalRunner(nullptr);
    }

    MainWindow *start()
    {
        prepareMainWindow(QString());
        return appWindows().mainWindow;
    }
};
