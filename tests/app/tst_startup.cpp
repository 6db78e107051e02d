// The built program: it refuses to start without a usable settings file, with a clear
// console line and a non-zero exit code; with one, it starts, shows its window and keeps
// running without any error caught by the toolkit.
#include "ContentService.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the built program as a child process and judges it by its exit and its error output.
// environment() points the home and XDG folders into one temporary folder, and writeSettings()
// puts the settings file where the child then looks for it. The tests share that folder, so each
// has to remove or overwrite the settings left by the one before.
class TestStartup : public QObject
{
    Q_OBJECT
    QTemporaryDir home;

    // Copies the real environment, so the child keeps the rest of what it runs with, then
    // overrides it: offscreen needs no display, and without the bus address the child is not
    // handed the user's session bus.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        return env;
    }
    void writeSettings(const QByteArray &content)
    {
        QDir().mkpath(home.filePath("config/kolmira"));
        QFile ini(home.filePath("config/kolmira/kolmira.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(content);
    }

private slots:
    void initTestCase()
    {
        // A skip here skips the whole class; otherwise the neighbouring file would decide the
        // outcome instead of the ones written below home.
        if (QFileInfo::exists(QFileInfo(KOLMIRA_APP_BIN).dir().filePath("kolmira.ini")))
            QSKIP("a kolmira.ini lies next to the program (left by the demo); it would be read first");
    }

    void refusesBadSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("message");
        // Empty content means that no file is written at all, not that an empty one is.
        QTest::newRow("no file") << QByteArray() << "No kolmira.ini found";
        QTest::newRow("no base URL") << QByteArray("[service]\n") << "base_url is missing";
        QTest::newRow("plain http elsewhere") << QByteArray("[service]\nbase_url=http://example.test/api/\n")
                                              << "must use https";
        QTest::newRow("not a URL") << QByteArray("[service]\nbase_url=::::\n") << "base_url";
    }
    void refusesBadSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, message);
        QFile::remove(home.filePath("config/kolmira/kolmira.ini"));
        if (!settings.isEmpty())
            writeSettings(settings);
        QProcess app;
        app.setProcessEnvironment(environment());
        app.start(KOLMIRA_APP_BIN, {});
        QVERIFY(app.waitForFinished(20000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY(app.exitCode() != 0);
        const QString output = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(output.contains(message), qPrintable(output));
    }

    void startsAndKeepsRunning()
    {
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        writeSettings("[service]\nbase_url=" + service.baseUrl().toString().toUtf8() + "\nca_file="
                      + service.caFile().toUtf8() + "\n");
        QProcess app;
        app.setProcessEnvironment(environment());
        app.start(KOLMIRA_APP_BIN, {});
        QVERIFY(app.waitForStarted());
        // A false result is the wanted one: 4 s pass and the child is still running.
        QVERIFY2(!app.waitForFinished(4000), qPrintable(app.readAllStandardError()));
        app.terminate();
        QVERIFY(app.waitForFinished(10000));
        const QString output = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(!output.contains("[GlobalError]"), qPrintable(output));
        // A complaint about the settings could name the file, as the first refusal above does.
        QVERIFY2(!output.contains("kolmira.ini"), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
