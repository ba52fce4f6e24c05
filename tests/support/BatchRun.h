#pragma once

// One command of the batch tool run in the test's process, its output kept.

#include "batch/BatchTool.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

struct Run
{
    int status = 0;
    QString out;
    QString err;
};

inline Run run(const QStringList &arguments)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runBatch(arguments, out, err);
    return r;
}

// A run held to `milliseconds`: a damaged or hostile file is read as fast as
// a sound one.
inline Run timedRun(const QStringList &arguments, qint64 milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    const Run r = run(arguments);
    const qint64 elapsed = timer.elapsed();
    if (elapsed > milliseconds)
        qWarning("%s took %lld ms", qPrintable(arguments.join(' ')), elapsed);
    [&] { QVERIFY(elapsed <= milliseconds); }();
    return r;
}

// Runs a command whose output is refused, each "@" in its arguments standing
// for `folder`: it fails in time, says `said`, and leaves every file of the
// folder as it was.
inline void checkOutputRefused(const QString &folder, QStringList arguments, const QString &said,
                               const std::function<Run(const QStringList &)> &runner)
{
    for (QString &a : arguments)
        a.replace(QLatin1String("@"), folder);
    const QStringList before = folderState(folder);
    const Run r = runner(arguments);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    QCOMPARE(folderState(folder), before);
}
