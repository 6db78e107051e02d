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
// The file is opened only once the process is to run (takeFile()): a copy that hands over
// to the running one must not write, let alone rotate, that copy's log. Lines logged before
// wait in memory, and are dropped if the file is never taken.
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
    // `message`: one line (see oneLogLine()).
    void append(QtMsgType type, const QString &message);
    // From now on the lines, those waiting included, go to the file, and so does a crash report
    // (before, it goes to the console).
    void takeFile();

    // Every message of the toolkit then goes to the console as before and to this file, each
    // on one line with its control characters escaped (oneLogLine()), and a crash (fatal
    // signal, unhandled exception) leaves its cause and stack at the end of the file. Until
    // this object goes.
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
    bool m_taken = false;
    std::atomic<quint64> m_appended{0};
    std::atomic<quint64> m_written{0};
    std::thread m_writer;
};

// `text` as one line that shows what it holds: a message may carry text from outside (the
// service's messages, names, addresses, the toolkit's errors about them), whose line breaks
// would make lines that read as the program's own, and whose terminal controls (ESC, BEL),
// line and paragraph separators and bidirectional controls would change what the console or
// a viewer shows. Each of those is written as an escape: \n, \r, \t, \xHH, \uHHHH.
QString oneLogLine(const QString &text);
