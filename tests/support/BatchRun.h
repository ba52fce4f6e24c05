#pragma once

// One command of the batch tool run in the test's process, its output kept.

#include "batch/BatchTool.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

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
