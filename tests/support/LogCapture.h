/*
 * Routes Qt's log messages through a static handler that stores the text in the live capture and
 * then passes the message on to the handler installed before it. Tests read the stored lines as
 * copies taken under a mutex, since messages may come from other threads. Only one capture may
 * live at a time, because the handler finds it through a single static pointer.
 */
#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Collects the console lines the code under test writes, while still printing them.
class LogCapture
{
public:
    LogCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }
    bool contains(const QString &line) const { return lines().contains(line); }
    bool anyStartsWith(const QString &prefix) const
    {
        for (const QString &line : lines())
            if (line.startsWith(prefix))
                return true;
        return false;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (LogCapture *self = s_current) {
            // The lock ends before the previous handler runs, so the mutex is not held during its
            // output.
            QMutexLocker lock(&self->m_mutex);
            self->m_lines.append(message);
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    inline static LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};
