#include "ui/platform/StartupPreload.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <fontconfig/fontconfig.h>

FontConfigPreload::FontConfigPreload()
    : worker([] { FcInit(); })
{}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (worker.joinable())
        worker.join();
}

PrintSupportPreload::PrintSupportPreload()
{
    // Read here: the application object's settings are the main thread's.
    QStringList folders;
    for (const QString &path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/printsupport");
    worker = std::thread([folders] {
        for (const QString &folder : folders) {
            const QDir dir(folder);
            for (const QString &name : dir.entryList(QDir::Files)) {
                const QString file = dir.filePath(name);
                // A loaded library stays loaded: Qt finds it mapped already
                // when it makes the plugin.
                if (QLibrary::isLibrary(file))
                    QLibrary(file).load();
            }
        }
    });
}

PrintSupportPreload::~PrintSupportPreload()
{
    worker.join();
}
