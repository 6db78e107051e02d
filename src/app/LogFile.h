#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// What the program writes to the console, also in a file its user can find and send:
// <dir>/kolmira.log, every line starting with its UTC time stamp and level letter
// ("2024-05-01T12:00:00.000Z W ..."). A file that would grow past `maxBytes` becomes
// kolmira.log.1 (that one .2, and so on), `files` files in all; a line is never split.
//
// A thread of its own opens, writes and renames: a line logged on the UI thread (or any
// other) costs a copy into memory under a short lock and never waits for the disk. Were the
// disk to fall behind by more than `queueLimit`, later lines are left out and counted.
class LogFile
{
public:
    static constexpr qint64 defaultMaxBytes = 1024 * 1024;
    static constexpr int defaultFiles = 3;
    static constexpr qsizetype queueLimit = 4 * 1024 * 1024;

    explicit LogFile(const QString &dir, qint64 maxBytes = defaultMaxBytes, int files = defaultFiles);
    // Writes every line appended before, then stops the thread.
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    QString path() const;
    void append(QtMsgType type, const QString &message);

    // Every message of the toolkit then goes to the console as before and to this file, and
    // a crash (fatal signal, unhandled exception) leaves its cause and stack at the end of
    // the file. Until this object goes.
    void captureConsole();

private:
    void run();
    void write(const QByteArray &lines);
    bool openFile();
    void rotate();
    // Waits, up to a moment, for the lines appended so far to be on the disk; no allocation
    // or lock, so a dying thread may call it.
    void awaitWritten() const;

    const QString m_dir;
    const qint64 m_maxBytes;
    const int m_files;
    QFile m_file; // the writer thread's only, like the flag below
    bool m_openFailed = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QByteArray m_queue;    // lines not yet taken by the writer
    quint64 m_leftOut = 0; // lines refused while the queue was full
    bool m_stopping = false;
    std::atomic<quint64> m_appended{0};
    std::atomic<quint64> m_written{0};
    std::thread m_writer;
};
