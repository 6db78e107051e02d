// The guard against dumps: the process leaves no core file and is not dumpable, unless the
// developer's variable turns the guard off. Run in this test's own process, which is set back
// after each case.
#include "CoreLimit.h"
#include "platform/DumpGuard.h"

#include <QTest>

#include <sys/prctl.h>

class TestDumpGuard : public QObject
{
    Q_OBJECT

private slots:
    void guardsUnlessTheDeveloperAllowsDumps_data()
    {
        QTest::addColumn<QByteArray>("variable"); // null: not set
        QTest::addColumn<bool>("guarded");
        QTest::newRow("not set") << QByteArray() << true;
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("0") << QByteArray("0") << true;
        QTest::newRow("1: dumps allowed") << QByteArray("1") << false;
    }
    void guardsUnlessTheDeveloperAllowsDumps()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, guarded);
        // Cores on: the guard has something to turn off.
        const std::optional<rlimit> before = openCoreLimit();
        if (!before)
            QSKIP("the hard core size limit is 0 here: no core file either way");
        QCOMPARE(prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
        if (variable.isNull())
            qunsetenv(allowCoreDumpsVariable);
        else
            qputenv(allowCoreDumpsVariable, variable);

        const bool result = guardAgainstDumps();
        rlimit after{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &after), 0);
        const int dumpable = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
        qunsetenv(allowCoreDumpsVariable);
        prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        setrlimit(RLIMIT_CORE, &*before);

        QCOMPARE(result, guarded);
        QCOMPARE(dumpable, guarded ? 0 : 1);
        QCOMPARE(after.rlim_cur, guarded ? rlim_t(0) : before->rlim_max);
        QCOMPARE(after.rlim_max, before->rlim_max); // programs started from here may raise theirs
    }
};

QTEST_GUILESS_MAIN(TestDumpGuard)
#include "tst_dump_guard.moc"
