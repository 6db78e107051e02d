// The log file: every console line, time-stamped, in files of a bounded size that rotate and
// never split a line; a crash of the program (a fault, abort(), an exception nothing caught)
// ends the log with its cause and stack after the last lines logged. The crashes happen in a
// child: this same program started with "crash <how> <folder>", its memory kept out of core
// dumps as the program's is.
#include "LogFile.h"
#include "platform/DumpGuard.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

// The crashes, each in a function of its own that the stack must name: outside the anonymous
// namespace, so that the program exports their names.
[[gnu::noinline]] void crashByFault()
{
    // An address no mapping holds, written through: a real fault, past the sanitizers' null check.
    *reinterpret_cast<volatile int *>(quintptr(16)) = 1;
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
    for (int i = 1; i <= 3; ++i)
        qInfo("line %d before the crash", i);
    if (how == QLatin1String("fault"))
        crashByFault();
    else if (how == QLatin1String("abort"))
        crashByAbort();
    else // off the main thread, where nothing catches it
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
            QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
            all += linesOf(file.filePath());
        }
        // The newest lines, in order, none split, none lost between two files.
        const QString secondLine = all.takeLast();
        const QString firstLine = all.takeLast();
        QVERIFY2(firstLine.endsWith(" I a message"), qPrintable(firstLine));
        QCOMPARE(secondLine, firstLine.left(27) + "of two lines"); // the same stamp and level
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
        for (int i = 0; i < 100; ++i)
            qInfo("line %d", i);
        QVERIFY(!QFileInfo::exists(log.path()));
    }

    void crashEndsTheLogWithItsStack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("cause");    // a line before the signal's, or empty
        QTest::addColumn<QString>("function"); // a frame of the stack
        QTest::newRow("fault") << "fault" << SIGSEGV << ""
                               << "crashByFault";
        QTest::newRow("abort") << "abort" << SIGABRT << ""
                               << "crashByAbort";
        QTest::newRow("uncaught exception")
            << "exception" << SIGABRT << "C [crash] unhandled exception: the worker gave up"
            << "crashByUncaughtException";
    }
    void crashEndsTheLogWithItsStack()
    {
        QFETCH(QString, how);
        QFETCH(int, signal);
        QFETCH(QString, cause);
        QFETCH(QString, function);
        QTemporaryDir dir;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"crash", how, dir.path()});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QStringList lines = linesOf(dir.filePath("kolmira.log"));
        const QString crashLine = QStringLiteral("F [crash] fatal signal %1 (").arg(signal);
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
        QVERIFY2(!stack.filter(function).isEmpty(), qPrintable(lines.join('\n')));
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
