#pragma once

// A print server of the test's own: a cupsd with its configuration, spool,
// logs and socket in a temporary folder, and queues that print through the
// cups-pdf backend into folders of that temporary folder. The process talks
// to it alone (CUPS_SERVER, CUPS_SERVERROOT, HOME), so no default, queue or
// stopped scheduler of the machine can change what a test sees.
//
// cups-pdf prints only under a scheduler running as root, and reads its
// settings from the system's configuration folder: each queue gets a file
// there named after this run, removed when the server stops.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

class PrivatePrintServer
{
public:
    PrivatePrintServer() = default;
    PrivatePrintServer(const PrivatePrintServer &) = delete;
    PrivatePrintServer &operator=(const PrivatePrintServer &) = delete;

    ~PrivatePrintServer()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(10000))
                server.kill();
            server.waitForFinished(5000);
        }
        for (const QString &queue : std::as_const(queues))
            QFile::remove(backendSettings(queue));
    }

    // Must come before anything in the process asks the print system: the
    // print library keeps the server it first talked to.
    bool start()
    {
        if (geteuid() != 0)
            return fail(QStringLiteral("a private print server prints through cups-pdf, which "
                                       "runs only under a scheduler started as root"));
        for (const QString &needed : {QStringLiteral("/usr/sbin/cupsd"), backend(), ppd()})
            if (!QFile::exists(needed))
                return fail(needed +
                            QStringLiteral(" is missing (scripts/setup test installs it)"));
        if (QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty())
            return fail(QStringLiteral("lpadmin is missing (scripts/setup test installs it)"));
        if (!folder.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const struct group *lp = getgrnam("lp");
        if (!lp)
            return fail(QStringLiteral("the print system's group lp is missing"));

        // The filters run as lp: they pass through and write here.
        QDir root(folder.path());
        for (const char *sub : {"conf", "spool", "tmp", "cache", "state", "log", "home"})
            root.mkpath(QString::fromLatin1(sub));
        permit(folder.path(), 0755);
        permit(path("tmp"), 01777);
        permit(path("spool"), 0710);
        if (chown(QFile::encodeName(path("spool")).constData(), 0, lp->gr_gid) != 0)
            return fail(QStringLiteral("cannot give the spool folder to the group lp"));

        write(QStringLiteral("conf/cupsd.conf"),
              QStringLiteral("Listen %1\n"
                             "Browsing No\n"
                             "LogLevel warn\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n"
                             "  JobPrivateAccess all\n  JobPrivateValues none\n"
                             "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                             "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                             "</Policy>\n")
                  .arg(socket()));
        write(QStringLiteral("conf/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %2\nTempDir %3\nCacheDir %4\n"
                             "StateDir %5\nErrorLog %6/error_log\nAccessLog %6/access_log\n"
                             "PageLog %6/page_log\nServerKeychain %1/ssl\nSystemGroup root\n")
                  .arg(path("conf"), path("spool"), path("tmp"), path("cache"), path("state"),
                       path("log")));

        // The print library reads the server, its client settings and the
        // user's own printer options (a default among them) from these.
        qputenv("CUPS_SERVER", QFile::encodeName(socket()));
        qputenv("CUPS_SERVERROOT", QFile::encodeName(path("conf")));
        qputenv("HOME", QFile::encodeName(path("home")));
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");

        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(QStringLiteral("/usr/sbin/cupsd"),
                     {QStringLiteral("-f"), QStringLiteral("-c"), path("conf/cupsd.conf"),
                      QStringLiteral("-s"), path("conf/cups-files.conf")});
        if (!server.waitForStarted(10000))
            return fail(QStringLiteral("cupsd did not start: ") + server.errorString());
        QElapsedTimer clock;
        clock.start();
        while (!running()) {
            if (server.state() == QProcess::NotRunning || clock.elapsed() > 20000)
                return fail(QStringLiteral("cupsd ended or did not answer: ") +
                            QString::fromLocal8Bit(server.readAll()) + logTail());
            QThread::msleep(100);
        }
        return true;
    }

    QString reason() const { return why; }

    // A queue printing into outputFolder(name); none is the default
    // destination until makeDefault names it.
    bool addQueue(const QString &name)
    {
        QDir().mkpath(outputFolder(name));
        permit(outputFolder(name), 0777);
        queues << name;
        QFile settings(backendSettings(name));
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("cannot write ") + settings.fileName());
        settings.write(
            QFile::encodeName(QStringLiteral("Out %1\nAnonDirName %1\nSpool %2\nLog %3\n")
                                  .arg(outputFolder(name), path("pdf-spool"), path("log"))));
        settings.close();
        return admin({QStringLiteral("-p"), name, QStringLiteral("-v"),
                      QStringLiteral("cups-pdf:/") + tag(name), QStringLiteral("-E"),
                      QStringLiteral("-P"), ppd()});
    }

    bool makeDefault(const QString &name) { return admin({QStringLiteral("-d"), name}); }

    // Every queue goes, and with them the default destination.
    bool removeQueues()
    {
        bool removed = true;
        for (const QString &queue : std::as_const(queues)) {
            removed = admin({QStringLiteral("-x"), queue}) && removed;
            QFile::remove(backendSettings(queue));
        }
        queues.clear();
        return removed;
    }

    QString outputFolder(const QString &queue) const { return path("out-" + queue); }

private:
    QTemporaryDir folder;
    QProcess server;
    QStringList queues;
    QString why;

    static QString backend() { return QStringLiteral("/usr/lib/cups/backend/cups-pdf"); }
    static QString ppd() { return QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"); }

    QString path(const QString &name) const { return folder.filePath(name); }
    QString socket() const { return path("cups.sock"); }
    // cups-pdf reads the settings named after the part of its address that
    // follows "cups-pdf:/".
    QString tag(const QString &queue) const
    {
        return QStringLiteral("vokira-test-%1-%2").arg(getpid()).arg(queue);
    }
    QString backendSettings(const QString &queue) const
    {
        return QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(tag(queue));
    }

    bool fail(const QString &reason)
    {
        why = reason;
        return false;
    }

    static void permit(const QString &name, mode_t mode)
    {
        ::chmod(QFile::encodeName(name).constData(), mode);
    }

    void write(const QString &name, const QString &text) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
    }

    QString logTail() const
    {
        QFile log(path("log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000))
                                             : QString();
    }

    bool running() const
    {
        QProcess status;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        status.setProcessEnvironment(environment);
        status.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        return status.waitForFinished(5000) &&
               status.readAllStandardOutput().trimmed() == "scheduler is running";
    }

    bool admin(const QStringList &arguments)
    {
        QProcess lpadmin;
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        lpadmin.start(QStringLiteral("lpadmin"), arguments);
        if (lpadmin.waitForFinished(20000) && lpadmin.exitStatus() == QProcess::NormalExit &&
            lpadmin.exitCode() == 0)
            return true;
        return fail(QStringLiteral("lpadmin ") + arguments.join(QLatin1Char(' ')) +
                    QStringLiteral(": ") + QString::fromLocal8Bit(lpadmin.readAll()) + logTail());
    }
};
