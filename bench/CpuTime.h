#pragma once

// The CPU a process uses, all its threads (the scene graph's render thread and the software
// rasteriser's among them), from /proc.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <unistd.h>

// User and system CPU time so far, in seconds, of this process or of the one numbered `pid`.
inline double processCpuSeconds(qint64 pid = 0)
{
    QFile stat(pid > 0 ? QStringLiteral("/proc/%1/stat").arg(pid) : QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces: count the fields after it. utime and stime are the
    // 14th and 15th of the line, the state (the 3rd) is the first after the name.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Runs the event loop for `settleMs`, then for `seconds` more, and returns the CPU the
// process used over the latter in % of one core.
inline double cpuPercentOver(int settleMs, int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double start = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return 100 * (processCpuSeconds() - start) / (clock.nsecsElapsed() / 1e9);
}
