#pragma once

// What the bench programs measure of the application's window while keys are held: the
// time between its frames, percentiles of them, and the memory of the process.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QList>
#include <QMutex>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

inline double percentile(QList<double> values, double share)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[qMin(values.size() - 1, qsizetype(share * values.size()))];
}

// A memory figure of this process ("VmHWM": peak resident, "VmRSS": resident now), in MB.
inline double memoryMb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Frame-to-frame times of a window, taken on the thread that swaps its frames.
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow *window)
    {
        m_clock.start();
        m_connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                QMutexLocker lock(&m_mutex);
                const qint64 now = m_clock.nsecsElapsed();
                if (m_last >= 0)
                    m_intervals << (now - m_last) / 1e6;
                m_last = now;
            },
            Qt::DirectConnection);
    }
    // The window outlives this clock and may be swapping a frame right now.
    ~FrameClock()
    {
        QObject::disconnect(m_connection);
        QMutexLocker lock(&m_mutex);
    }
    QList<double> intervals()
    {
        QMutexLocker lock(&m_mutex);
        return m_intervals;
    }

private:
    QMetaObject::Connection m_connection;
    QMutex m_mutex;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    QList<double> m_intervals;
};

// A key held down on a window with the keyboard's auto-repeat: 30 presses a second. As
// with a real keyboard, repeats due while the program was busy (drawing a frame, say) all
// arrive when it is free again: none are dropped.
class HeldKey
{
public:
    static constexpr int kRepeatMs = 33;

    HeldKey(QQuickWindow *window, Qt::Key key) : m_window(window), m_key(key)
    {
        send(QEvent::KeyPress, false);
        m_clock.start();
        QObject::connect(&m_repeat, &QTimer::timeout, [this] {
            for (qint64 due = m_clock.elapsed() / kRepeatMs; m_repeats < due; ++m_repeats) {
                send(QEvent::KeyRelease, true);
                send(QEvent::KeyPress, true);
            }
        });
        m_repeat.start(kRepeatMs);
    }
    // Presses so far, the first included.
    qint64 presses() const { return m_repeats + 1; }
    ~HeldKey() { release(); }
    // Lets go of this key and holds another.
    void change(Qt::Key key)
    {
        send(QEvent::KeyRelease, false);
        m_key = key;
        send(QEvent::KeyPress, false);
        m_clock.restart();
        m_repeats = 0;
    }
    Qt::Key key() const { return m_key; }
    void release()
    {
        if (!m_repeat.isActive())
            return;
        m_repeat.stop();
        send(QEvent::KeyRelease, false);
    }

private:
    void send(QEvent::Type type, bool repeat)
    {
        QKeyEvent event(type, m_key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(m_window, &event);
    }

    QQuickWindow *m_window;
    Qt::Key m_key;
    QTimer m_repeat;
    QElapsedTimer m_clock;
    qint64 m_repeats = 0;
};
