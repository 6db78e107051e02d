// The log file: every console line, time-stamped, in files of a bounded size that rotate and
// never split a line; each message one line in the file and on the console, whatever text it
// carries; nothing written before the file is taken; a crash of the program (a fault,
// abort(), an exception nothing caught, a stack overflow on any thread) ends the log with its
// cause and stack after the last lines logged. The crashes happen in a child: this same
// program started with "crash <how> <folder>", its memory kept out of core dumps as the
// program's is.
#include "LogCapture.h"
#include "start/LogFile.h"
#include "platform/DumpGuard.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

// The crashes, each in a function of its own that the stack must name: outside the anonymous
// namespace, so that the program exports their names.
[[gnu::noinline]] void crashByFault()
{
    // An address no mapping holds, written through: a real fault, past the sanitizers' null check.
    // Read from a volatile, so that the optimiser sees no constant address to warn about.
    static volatile quintptr address = 16;
    *reinterpret_cast<volatile int *>(address) = 1;
}
[[gnu::noinline]] void crashByAbort()
{
    // Code after the call keeps its return address inside this function.
    static volatile bool reached = true;
    if (reached)
        std::abort();
    qInfo("abort() returned");
}
[[gnu::noinline]] void crashByUncaughtException() { throw std::runtime_error("the worker gave up"); }
[[gnu::noinline]] int crashByOverflow(int depth)
{
    volatile char frame[1024];
    frame[depth % sizeof frame] = char(depth);
    return depth < 0 ? 0 : crashByOverflow(depth + 1) + frame[0];
}

namespace {

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QRegularExpression stamped(QStringLiteral(R"(^(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z) ([DIWCF]) (.*)$)"));

int crashChild(const QString &how, const QString &dir)
{
    guardAgainstDumps();
    LogFile log(dir);
    log.captureConsole();
    log.takeFile();
    for (int i = 1; i <= 3; ++i)
        qInfo("line %d before the crash", i);
    if (how == QLatin1String("fault"))
        crashByFault();
    else if (how == QLatin1String("abort"))
        crashByAbort();
    else if (how == QLatin1String("overflow on a thread"))
        std::thread(crashByOverflow, 0).join();
    else if (how == QLatin1String("overflow on a toolkit's thread")) {
        // Started by the toolkit's code, as the render and QML loader threads are.
        const std::unique_ptr<QThread> thread(QThread::create(crashByOverflow, 0));
        thread->start();
        thread->wait();
    } else // off the main thread, where nothing catches it
        std::thread(crashByUncaughtException).join();
    return 0;
}

} // namespace

class TestLogFile : public QObject
{
    Q_OBJECT

private slots:
    void linesAreStampedAndRotateBySize()
    {
        QTemporaryDir dir;
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        {
            LogFile log(dir.filePath("state/kolmira"), 2000, 3);
            log.captureConsole();
            log.takeFile();
            for (int i = 0; i < 200; ++i)
                qWarning("line %03d of the run", i);
            qInfo("a message\nof two lines");
        }
        const QDateTime after = QDateTime::currentDateTimeUtc();
        QDir logs(dir.filePath("state/kolmira"));
        QCOMPARE(logs.entryList(QDir::Files, QDir::Name),
                 QStringList({"kolmira.log", "kolmira.log.1", "kolmira.log.2"}));
        QStringList all;
        for (const char *name : {"kolmira.log.2", "kolmira.log.1", "kolmira.log"}) {
            const QFileInfo file(logs.filePath(name));
            // Full but for less than a line, except the one being written.
            const bool full = file.size() <= 2000 && file.size() > 2000 - 46;
            QVERIFY2(full || (qstrcmp(name, "kolmira.log") == 0 && file.size() <= 2000),
                     qPrintable(QString::fromLatin1(name) + ": " + QString::number(file.size())));
#ifndef Q_OS_WIN // (there the folder's access list, the user profile's, keeps it the user's)
            QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
#endif
            all += linesOf(file.filePath());
        }
        // The newest lines, in order, none split, none lost between two files.
        const QString firstLine = all.takeLast();
        QVERIFY2(firstLine.endsWith(" I a message\\nof two lines"), qPrintable(firstLine));
        const int first = 200 - all.size();
        QVERIFY(first > 0); // the oldest went with the fourth file
        for (int i = 0; i < all.size(); ++i) {
            const QRegularExpressionMatch line = stamped.match(all[i]);
            QVERIFY2(line.hasMatch(), qPrintable(all[i]));
            QCOMPARE(line.captured(3), QString::asprintf("line %03d of the run", first + i));
            QCOMPARE(line.captured(2), "W");
            const QDateTime stamp = QDateTime::fromString(line.captured(1), Qt::ISODateWithMs);
            QVERIFY2(stamp >= before && stamp <= after, qPrintable(all[i]));
        }
    }

    // A folder that cannot be made: the program runs on without the file.
    void unwritableFolderCostsNothingButTheFile()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("state"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        LogFile log(dir.filePath("state/kolmira"));
        log.captureConsole();
        log.takeFile();
        for (int i = 0; i < 100; ++i)
            qInfo("line %d", i);
        QVERIFY(!QFileInfo::exists(log.path()));
    }

    // Text from outside inside a message: it cannot add a line of its own, nor reach the
    // terminal or a viewer as a control, in either sink.
    void messageIsOneLineWithItsControlsEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("a line of its own") << "Bad token\n2024-05-01T12:00:00.000Z F [crash] fatal signal 11"
                                           << "Bad token\\n2024-05-01T12:00:00.000Z F [crash] fatal signal 11";
        QTest::newRow("carriage return") << "ok\rF [crash]"
                                         << "ok\\rF [crash]";
        QTest::newRow("terminal escape and bell") << "\x1b]0;title\x07\x1b[2J\t!"
                                                  << "\\x1b]0;title\\x07\\x1b[2J\\t!";
        QTest::newRow("C1 control and DEL") << QStringLiteral("\u009b2J\u007f") << "\\x9b2J\\x7f";
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << "a\\u2028b\\u2029c";
        QTest::newRow("bidirectional controls")
            << QStringLiteral("\u202egnp.exe\u202c \u2066x\u2069 \u200f\u200e\u061c")
            << "\\u202egnp.exe\\u202c \\u2066x\\u2069 \\u200f\\u200e\\u061c";
        QTest::newRow("letters of any script stay")
            << QStringLiteral("ထွက်မှာ 👩\u200d💻 Ünïcode") << QStringLiteral("ထွက်မှာ 👩\u200d💻 Ünïcode");
    }
    void messageIsOneLineWithItsControlsEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QTemporaryDir dir;
        LogCapture console;
        {
            LogFile log(dir.path());
            log.captureConsole();
            log.takeFile();
            qWarning().noquote() << "Error: " + text;
        }
        const QStringList lines = linesOf(dir.filePath("kolmira.log"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].mid(25), "W Error: " + written);
        QCOMPARE(console.lines(), QStringList("Error: " + written));
    }

    // A copy that is to hand over writes nothing, and makes no folder; one that runs writes
    // what it logged before as well.
    void fileIsWrittenOnlyOnceTaken()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("state/kolmira");
        {
            LogFile log(folder);
            log.captureConsole();
            qInfo("a line of a copy that hands over");
            QTest::qWait(200);
        }
        QVERIFY(!QFileInfo::exists(folder));
        {
            LogFile log(folder);
            log.captureConsole();
            qInfo("logged before");
            QTest::qWait(200);
            QVERIFY(!QFileInfo::exists(log.path()));
            log.takeFile();
            qInfo("logged after");
        }
        const QStringList lines = linesOf(QDir(folder).filePath("kolmira.log"));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].endsWith(" I logged before") && lines[1].endsWith(" I logged after"),
                 qPrintable(lines.join('\n')));
    }

    void crashEndsTheLogWithItsStack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("crashLine"); // how the crash's own line begins
        QTest::addColumn<QString>("cause");     // a line before the crash's, or empty
        QTest::addColumn<QString>("frame");     // in a frame of the stack
#ifdef Q_OS_WIN
        // The frames are module+offset, which the program's PDB turns into names; abort() ends
        // the program with exit code 3, as it always does on Windows.
        const QString fault = QStringLiteral("F [crash] unhandled exception 0xC0000005");
        const QString overflow = QStringLiteral("F [crash] unhandled exception 0xC00000FD");
        const QString abort = QStringLiteral("F [crash] abort");
        const QString program = QStringLiteral("tst_log_file.exe+0x");
        const QStringList frames = {program, program, program};
#else
        const QString fault = QStringLiteral("F [crash] fatal signal %1 (").arg(SIGSEGV);
        const QString overflow = fault;
        const QString abort = QStringLiteral("F [crash] fatal signal %1 (").arg(SIGABRT);
        const QStringList frames = {"crashByFault", "crashByAbort", "crashByUncaughtException", "crashByOverflow"};
#endif
        QTest::newRow("fault") << "fault" << fault << "" << frames[0];
        QTest::newRow("abort") << "abort" << abort << "" << frames[1];
        QTest::newRow("uncaught exception")
            << "exception" << abort << "C [crash] unhandled exception: the worker gave up"
            << frames.value(2, frames[0]);
        QTest::newRow("stack overflow on a thread")
            << "overflow on a thread" << overflow << "" << frames.value(3, frames[0]);
        QTest::newRow("stack overflow on a toolkit's thread")
            << "overflow on a toolkit's thread" << overflow << "" << frames.value(3, frames[0]);
    }
    void crashEndsTheLogWithItsStack()
    {
        QFETCH(QString, how);
        QFETCH(QString, crashLine);
        QFETCH(QString, cause);
        QFETCH(QString, frame);
#ifdef Q_OS_WIN
        if (how.startsWith("overflow"))
            QSKIP("Wine ends only the thread whose stack overflowed; a real Windows ends the program");
#endif
        QTemporaryDir dir;
        QProcess child;
        // AddressSanitizer's own stack for each thread would stand in for the program's.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":use_sigaltstack=0");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"crash", how, dir.path()});
        QVERIFY(child.waitForFinished(60000));
#ifdef Q_OS_WIN
        if (crashLine.endsWith("abort"))
            QCOMPARE(child.exitCode(), 3);
        else
#endif
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QStringList lines = linesOf(dir.filePath("kolmira.log"));
        qsizetype at = -1;
        for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
            if (lines[i].mid(25).startsWith(crashLine))
                at = i;
        QVERIFY2(at >= 3, qPrintable(lines.join('\n')));
        QVERIFY2(stamped.match(lines[at]).hasMatch(), qPrintable(lines[at]));
        const qsizetype lastLine = cause.isEmpty() ? at - 1 : at - 2;
        QVERIFY2(lines[lastLine].endsWith(" I line 3 before the crash"), qPrintable(lines.join('\n')));
        if (!cause.isEmpty())
            QVERIFY2(lines[at - 1].mid(25) == cause, qPrintable(lines[at - 1]));
        const QStringList stack = lines.mid(at + 1);
        QVERIFY2(!stack.filter(frame).isEmpty(), qPrintable(lines.join('\n')));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "crash") == 0)
        return crashChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication application(argc, argv);
    TestLogFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_log_file.moc"
