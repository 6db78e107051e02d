/*
 * Sends toolkit messages, each made one line, to the console and to a log file that a separate
 * thread writes. toConsoleAndFile() hands a line to append(), which stamps it and queues it under
 * m_mutex; run() swaps the whole queue out and passes it to write(), which opens, fills and
 * rotates the file with the mutex released. The message and terminate handlers are plain functions
 * without an object, so they find the log through the atomic pointer capturing. captureConsole()
 * has to come before takeFile(), which points crash reports at the file only for the capturing
 * object.
 */
#include "LogFile.h"

#include "platform/CrashLog.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

namespace {

std::atomic<LogFile *> capturing{nullptr};
QtMessageHandler consoleHandler = nullptr;
std::terminate_handler previousTerminate = nullptr;

char levelLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 'D';
    case QtInfoMsg: return 'I';
    case QtWarningMsg: return 'W';
    case QtCriticalMsg: return 'C';
    case QtFatalMsg: return 'F';
    }
    return '?';
}

// Controls of the C0 and C1 sets, DEL, the line and paragraph separators and the
// bidirectional embeddings, overrides, isolates and marks.
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029 || c == 0x061c || c == 0x200e
        || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// Messages of every source pass here, for both sinks: one rule for all of them.
void toConsoleAndFile(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString line = oneLogLine(message);
    if (LogFile *file = capturing.load())
        file->append(type, qFormatLogMessage(type, context, line));
    consoleHandler(type, context, line);
}

// An exception nothing caught: its text goes to the log, then the usual end (the standard
// library's message, abort(), whose signal adds the stack).
[[noreturn]] void onTerminate()
{
    QString what = QStringLiteral("std::terminate() called without an exception");
    if (const std::exception_ptr exception = std::current_exception()) {
        try {
            // An exception_ptr gives no direct access to its object, so it is thrown again to sort
            // it by type and read what().
            std::rethrow_exception(exception);
        } catch (const std::exception &e) {
            what = QStringLiteral("unhandled exception: ") + oneLogLine(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            what = QStringLiteral("unhandled exception of an unknown type");
        }
    }
    if (LogFile *file = capturing.load())
        file->append(QtCriticalMsg, QStringLiteral("[crash] ") + what);
    if (previousTerminate)
        previousTerminate();
    // Reached when there is no earlier handler or it came back: this function must not return.
    std::abort();
}

} // namespace

QString oneLogLine(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); }))
        return text;
    QString line;
    line.reserve(text.size() + 16);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isControl(u))
            line += c;
        else if (u == '\n')
            line += QLatin1String("\\n");
        else if (u == '\r')
            line += QLatin1String("\\r");
        else if (u == '\t')
            line += QLatin1String("\\t");
        else if (u < 0x100)
            line += QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'));
        else
            line += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return line;
}

// m_writer is the last member declared, so run() starts only once the mutex, queue and flags it
// uses exist.
LogFile::LogFile(const QString &dir, qint64 maxBytes, int files)
    : m_dir(dir), m_maxBytes(maxBytes), m_files(files), m_writer([this] { run(); })
{}

LogFile::~LogFile()
{
    LogFile *self = this;
    if (capturing.compare_exchange_strong(self, nullptr))
        qInstallMessageHandler(consoleHandler);
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so that the writer cannot test its condition, miss the flag and
        // then sleep through the notification.
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

QString LogFile::path() const { return QDir(m_dir).filePath(QStringLiteral("kolmira.log")); }

void LogFile::append(QtMsgType type, const QString &message)
{
    // Built before the lock is taken, which leaves only the copy into the queue to be done under
    // it.
    const QByteArray lines = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + ' '
        + levelLetter(type) + ' ' + message.toUtf8() + '\n';
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.size() + lines.size() > queueLimit) {
            ++m_leftOut;
            return;
        }
        m_queue += lines;
        // Raised under the same lock as the queue, so the count run() reads at its swap covers
        // exactly the lines swapped out so far.
        m_appended.fetch_add(1);
    }
    m_wake.notify_one();
}

void LogFile::captureConsole()
{
    LogFile *none = nullptr;
    // A second call does nothing. Otherwise consoleHandler would become toConsoleAndFile() itself,
    // which would then call itself without end.
    if (!capturing.compare_exchange_strong(none, this))
        return;
    consoleHandler = qInstallMessageHandler(toConsoleAndFile);
    previousTerminate = std::set_terminate(onTerminate);
    installCrashLog(QString(), nullptr);
}

void LogFile::takeFile()
{
    {
        const std::lock_guard lock(m_mutex);
        m_taken = true;
    }
    m_wake.notify_one();
    if (capturing.load() == this)
        installCrashLog(path(), [] {
            if (LogFile *file = capturing.load())
                file->awaitWritten();
        });
}

void LogFile::awaitWritten() const
{
    // The target is fixed first, so lines other threads go on logging do not prolong the wait; 100
    // sleeps of 5 ms bound it to about half a second.
    const quint64 target = m_appended.load();
    for (int i = 0; i < 100 && m_written.load() < target; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void LogFile::run()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_stopping || m_taken; });
    if (!m_taken)
        return;
    lock.unlock();
    QDir().mkpath(m_dir);
    lock.lock();
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.isEmpty() || m_leftOut > 0; });
        // Stopping alone does not end the loop: what is still queued or counted as left out is
        // written first.
        if (m_queue.isEmpty() && m_leftOut == 0 && m_stopping)
            return;
        QByteArray lines;
        lines.swap(m_queue);
        const quint64 taken = m_appended.load();
        const quint64 leftOut = std::exchange(m_leftOut, 0);
        lock.unlock();
        if (leftOut > 0)
            lines += QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + " W [log] "
                + QByteArray::number(leftOut) + " lines left out: the disk did not keep up\n";
        write(lines);
        // Stored even when write() gave up because the file would not open, so awaitWritten() does
        // not wait for lines that will not arrive.
        m_written.store(taken);
        lock.lock();
    }
}

void LogFile::write(const QByteArray &lines)
{
    qsizetype from = 0;
    while (from < lines.size()) {
        if (!m_file.isOpen() && !openFile())
            return;
        // The whole lines that still fit; at least one into an empty file.
        const qint64 room = m_maxBytes - m_file.size();
        // Needs every line to end in a newline, or the search below would start over from 0. With
        // 76 bytes of room and lines of 50 and 40 bytes, the first is written; the second finds 26
        // left, so end stays at from and the file is rotated. A line longer than maxBytes goes
        // whole into an empty file.
        qsizetype end = from;
        while (end < lines.size()) {
            const qsizetype next = lines.indexOf('\n', end) + 1;
            if (next - from > room && (end > from || m_file.size() > 0))
                break;
            end = next;
        }
        if (end == from) {
            rotate();
            continue;
        }
        m_file.write(lines.constData() + from, end - from);
        m_file.flush();
        from = end;
    }
}

bool LogFile::openFile()
{
    m_file.setFileName(path());
    // Owner-only: the log tells what its user watched and when.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    // Once, and not through the message handler, which would queue this very line again.
    if (!std::exchange(m_openFailed, true))
        std::fprintf(stderr, "kolmira: cannot write the log %s: %s\n", qPrintable(path()),
                     qPrintable(m_file.errorString()));
    return false;
}

void LogFile::rotate()
{
    // Closed so that write() opens a fresh file on its next round.
    m_file.close();
    const auto numbered = [this](int n) { return n == 0 ? path() : path() + QLatin1Char('.') + QString::number(n); };
    // The oldest goes first and the renames run from the highest number down, because
    // QFile::rename() does not overwrite. With 3 files: .2 is removed, .1 becomes .2, the current
    // log becomes .1.
    QFile::remove(numbered(m_files - 1));
    for (int n = m_files - 1; n > 0; --n)
        QFile::rename(numbered(n - 1), numbered(n));
}
