// The display wake lock on Linux: an asynchronous Inhibit call to the session bus's
// org.freedesktop.ScreenSaver when a bus exists, nothing (and one log line) otherwise.
#include "LogCapture.h"
#include "platform/WakeLock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Plays the desktop's screen saver on a private session bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList applications;
public slots:
    // It is a slot because registerObject() below is told to export slots. Two strings in and an
    // unsigned number out form the D-Bus signature a caller has to match.
    uint Inhibit(const QString &application, const QString &)
    {
        applications << application;
        return 42;
    }
};

class TestWakeLock : public QObject
{
    Q_OBJECT
    QProcess bus;
    QTemporaryDir runtime;

private slots:
    void withoutABusNothingIsAsked()
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The bus library can also look for a socket in this folder, so an empty one keeps the
        // machine's real session bus out of the test.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        LogCapture log;
        keepDisplayAwake();
        QVERIFY(log.contains("Wake lock: no session bus, the display may sleep"));
    }

    void askedOnTheSessionBusWithoutWaiting()
    {
        // With --nofork the daemon stays this QProcess's own child, so the kill in
        // cleanupTestCase() ends it; --print-address gives the line read below.
        bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!bus.waitForStarted())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(bus.waitForReadyRead(10000));
        const QString address = QString::fromUtf8(bus.readLine()).trimmed();
        QVERIFY(!address.isEmpty());

        QDBusConnection service = QDBusConnection::connectToBus(address, "fake-screen-saver");
        QVERIFY(service.isConnected());
        FakeScreenSaver saver;
        QVERIFY(service.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService("org.freedesktop.ScreenSaver"));

        // Set only once the fake owns its name, so that the Inhibit call finds a receiver.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        QElapsedTimer clock;
        clock.start();
        keepDisplayAwake();
        QVERIFY(clock.elapsed() < 1000);
        // The fake lives in this thread, so its slot cannot run before the event loop does; a call
        // that waited for the reply would block the thread that has to give it.
        QVERIFY(saver.applications.isEmpty()); // answered later, by the event loop
        QTRY_COMPARE(saver.applications, QStringList{"kolmira"});
    }

    void cleanupTestCase()
    {
        bus.kill();
        bus.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestWakeLock)
#include "tst_wake_lock.moc"
