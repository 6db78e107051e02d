#pragma once

// What the bench programs that time runs in turns share: waiting in the event loop for what a
// run waits for, and a run's figures on one line.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QString>
#include <QStringList>

constexpr int kRunTimeoutMs = 20000;

// Runs the event loop until done() holds or the time is up.
template<typename Done>
bool waitUntil(Done done, int timeoutMs = kRunTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The figures in whole milliseconds, space-separated.
inline QString joined(const QList<double> &values)
{
    QStringList parts;
    for (double value : values)
        parts << QString::number(value, 'f', 0);
    return parts.join(QLatin1Char(' '));
}
