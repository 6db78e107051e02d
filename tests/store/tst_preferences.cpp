/*
 * Checks a small key-value store by writing through one Preferences object and reading the same
 * folder through a fresh one, which stands for a restart of the program. Each test run works in a
 * folder of its own below one temporary directory. Reads that follow the end of the writing object
 * expect the data at once, while reads beside a live writer are retried until its background write
 * lands. On Linux the file also puts its own fdatasync in front of the real one and keeps a
 * mutex-guarded list of calls, from which one test learns which thread did the syncing.
 */
#include "store/Preferences.h"

#include <QTemporaryDir>
#include <QtTest>

#include <climits>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#include <unistd.h>

// Every fdatasync() of this process (Qt's QSaveFile commits with it), by the name of what it
// synced and whether the main thread waited for it: this program's own fdatasync takes the
// C library's place and passes each call on.
namespace {
struct DiskSync {
    QString fileName;
    bool onMainThread;
};
// Guards syncs, which is appended to on whichever thread calls fdatasync and read on the test's
// thread.
QMutex syncsMutex;
QList<DiskSync> syncs;
} // namespace

// C linkage keeps the symbol's name unmangled; with a C++ name it would not stand in for the
// library's function.
extern "C" int fdatasync(int fd)
{
    // RTLD_NEXT looks the name up after this program in the search order; calling fdatasync by
    // name here would recurse without end.
    static const auto next = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    // Only a descriptor arrives, so the name comes from the link that /proc keeps for it, for
    // example /proc/self/fd/7.
    const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    // With no application object the call counts as off the main thread.
    const bool onMainThread
        = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    {
        // The lock ends before the real sync starts, so a slow disk does not hold up other threads
        // that record or read.
        const QMutexLocker lock(&syncsMutex);
        syncs.append({QFileInfo(path).fileName(), onMainThread});
    }
    return next(fd);
}
#endif

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Runs before each test function and each data row, so the first gets case1, the next
        // case2, and no run sees another's file.
        m_dataDir = m_dir.filePath(QStringLiteral("case%1/kolmira").arg(++m_case)); // not there yet
    }

    void typedRoundTripSurvivesRestart_data()
    {
        QTest::addColumn<QVariant>("value"); // QString, int or QStringList

        QTest::newRow("text") << QVariant(QStringLiteral("https://media.example/vod/1/index.m3u8?a=1&b=2"));
        // Qt treats a null and an empty QString as equal, so this row demands a present, empty
        // text rather than std::nullopt.
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("text with INI syntax") << QVariant(QStringLiteral("[text]\nkey = \"v\" ; # \\ , @Invalid()"));
        QTest::newRow("text that looks like a number") << QVariant(QStringLiteral("42"));
        QTest::newRow("unicode text") << QVariant(QStringLiteral("Ünïcødé 東京"));
        QTest::newRow("integer") << QVariant(1234);
        QTest::newRow("zero") << QVariant(0);
        QTest::newRow("negative integer") << QVariant(-7);
        QTest::newRow("largest integer") << QVariant(INT_MAX);
        QTest::newRow("smallest integer") << QVariant(INT_MIN);
        QTest::newRow("list") << QVariant(QStringList{QStringLiteral("s1e1"), QStringLiteral("s1e2")});
        QTest::newRow("empty list") << QVariant(QStringList{});
        QTest::newRow("one-item list") << QVariant(QStringList{QStringLiteral("only")});
        QTest::newRow("list of awkward items")
            << QVariant(QStringList{QStringLiteral("a, b"), QString(), QStringLiteral(" spaced "),
                                    QStringLiteral("quote\"d"), QStringLiteral("Ünï")});
    }

    // Also checks that each type reads back only as itself.
    void typedRoundTripSurvivesRestart()
    {
        QFETCH(QVariant, value);
        const QString key = QStringLiteral("k");
        {
            // The inner scope ends this object before the second one opens; the read after it has
            // no retry, so the destructor must have finished the write.
            Preferences preferences(m_dataDir);
            write(preferences, key, value);
            compare(preferences, key, value);
        }
        Preferences restarted(m_dataDir);
        compare(restarted, key, value);
        // A failed QCOMPARE inside compare() returns only from that helper, so the failure has to
        // be asked for here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::exists(m_dataDir + QStringLiteral("/preferences.ini")));
    }

    void missingKeyHasNoValue()
    {
        Preferences preferences(m_dataDir);
        preferences.setText(QStringLiteral("link"), QStringLiteral("x"));
        QCOMPARE(preferences.text(QStringLiteral("resume")), std::nullopt);
        QCOMPARE(preferences.integer(QStringLiteral("resume")), std::nullopt);
        QCOMPARE(preferences.textList(QStringLiteral("urlList")), std::nullopt);
    }

    void writingAnotherTypeOrRemovingReplacesTheValue()
    {
        {
            Preferences preferences(m_dataDir);
            preferences.setTextList(QStringLiteral("a"), {QStringLiteral("1"), QStringLiteral("2")});
            preferences.setText(QStringLiteral("a"), QStringLiteral("text now"));
            preferences.setInteger(QStringLiteral("b"), 5);
            preferences.setTextList(QStringLiteral("b"), {QStringLiteral("list now")});
            preferences.setText(QStringLiteral("c"), QStringLiteral("gone soon"));
            // Three items shrink to one: neither "y" nor "z" may reappear after the restart.
            preferences.setTextList(QStringLiteral("d"),
                                    {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
            preferences.setTextList(QStringLiteral("d"), {QStringLiteral("shorter")});
            preferences.remove(QStringLiteral("c"));
        }
        Preferences preferences(m_dataDir);
        QCOMPARE(preferences.text(QStringLiteral("a")), QStringLiteral("text now"));
        QCOMPARE(preferences.textList(QStringLiteral("a")), std::nullopt);
        QCOMPARE(preferences.textList(QStringLiteral("b")), QStringList{QStringLiteral("list now")});
        QCOMPARE(preferences.integer(QStringLiteral("b")), std::nullopt);
        QCOMPARE(preferences.text(QStringLiteral("c")), std::nullopt);
        QCOMPARE(preferences.textList(QStringLiteral("d")), QStringList{QStringLiteral("shorter")});
    }

    // The values are in memory at once; the disk gets them from another thread, so the
    // caller (the UI thread) never waits for it.
    void writesReachTheDiskFromAnotherThread()
    {
#ifndef Q_OS_LINUX
        QSKIP("watches the fdatasync() calls of Linux");
#else
        {
            // Drops what earlier tests recorded, so only syncs from here on are judged.
            const QMutexLocker lock(&syncsMutex);
            syncs.clear();
        }
        Preferences preferences(m_dataDir);
        preferences.setText(QStringLiteral("link"), QStringLiteral("https://media.example/a.mp4"));
        preferences.setInteger(QStringLiteral("resume"), 42);
        QCOMPARE(preferences.integer(QStringLiteral("resume")), 42);
        // The macro evaluates the expression again on each try, opening a new reader until 42
        // shows up or time runs out. The text was set before the integer, so the next line expects
        // it without a retry.
        QTRY_COMPARE(Preferences(m_dataDir).integer(QStringLiteral("resume")), 42);
        QCOMPARE(Preferences(m_dataDir).text(QStringLiteral("link")), QStringLiteral("https://media.example/a.mp4"));

        // Declared after preferences and so released before its destructor runs; a last sync on
        // the worker could otherwise block on this mutex while the destructor waits.
        const QMutexLocker lock(&syncsMutex);
        QStringList ours;
        // QSaveFile syncs a temporary file whose name starts with the target's name and goes on
        // with a suffix, hence the prefix match.
        for (const DiskSync &sync : std::as_const(syncs))
            if (sync.fileName.startsWith(QStringLiteral("preferences.ini")))
                ours.append(sync.onMainThread ? QStringLiteral("main thread") : QStringLiteral("worker"));
        // An empty list fails too, since without a recorded sync the thread check would prove
        // nothing.
        QVERIFY2(!ours.isEmpty() && !ours.contains(QStringLiteral("main thread")), qPrintable(ours.join(u", ")));
#endif
    }

    // A value written for later (the playing position, many times a second) waits in memory
    // for the next snapshot: a save(), a write of another key, or the end of the store.
    void laterWritesWaitForTheNextSnapshot_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("save") << "save";
        QTest::newRow("another write") << "another write";
        QTest::newRow("end of the store") << "end";
    }
    void laterWritesWaitForTheNextSnapshot()
    {
        QFETCH(QString, then);
        const QString resume = QStringLiteral("resume");
        // Held by pointer so that the "end" row can destroy the store in the middle of the test.
        auto preferences = std::make_unique<Preferences>(m_dataDir);
        preferences->setInteger(resume, 6);
        // Waits until 6 is on the disk; a snapshot still pending could otherwise carry 7 or 8
        // along and spoil the check below.
        QTRY_COMPARE(Preferences(m_dataDir).integer(resume), 6);

        preferences->setInteger(resume, 7, Preferences::Disk::Later);
        preferences->setInteger(resume, 8, Preferences::Disk::Later);
        QCOMPARE(preferences->integer(resume), 8);
        // Gives a write that wrongly went out at once time to land, and keeps the event loop
        // running so that timers would fire too.
        QTest::qWait(300);
        QCOMPARE(Preferences(m_dataDir).integer(resume), 6);

        if (then == "save")
            preferences->save();
        else if (then == "another write")
            preferences->setTextList(QStringLiteral("urlList"), {QStringLiteral("57")});
        else
            preferences.reset();
        // Expects 8, the last of the two delayed values. It reads through new objects because
        // preferences is null in the "end" row.
        QTRY_COMPARE_WITH_TIMEOUT(Preferences(m_dataDir).integer(resume), 8, 2000);
    }

private:
    static void write(Preferences &preferences, const QString &key, const QVariant &value)
    {
        if (value.typeId() == QMetaType::Int)
            preferences.setInteger(key, value.toInt());
        else if (value.typeId() == QMetaType::QStringList)
            preferences.setTextList(key, value.toStringList());
        else
            preferences.setText(key, value.toString());
    }

    // Asks all three getters whatever the type: for the integer 1234, integer() must give 1234
    // while text() and textList() give std::nullopt.
    static void compare(const Preferences &preferences, const QString &key, const QVariant &value)
    {
        const auto typed = [&](QMetaType::Type type) { return value.typeId() == type; };
        QCOMPARE(preferences.text(key), typed(QMetaType::QString) ? std::optional(value.toString()) : std::nullopt);
        QCOMPARE(preferences.integer(key), typed(QMetaType::Int) ? std::optional(value.toInt()) : std::nullopt);
        QCOMPARE(preferences.textList(key),
                 typed(QMetaType::QStringList) ? std::optional(value.toStringList()) : std::nullopt);
    }

    QTemporaryDir m_dir;
    QString m_dataDir;
    int m_case = 0;
};

// Creates a QCoreApplication, which the thread check in fdatasync compares against, and needs no
// display.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
