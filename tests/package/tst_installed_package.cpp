// The Debian package as a machine gets it: unpacked (dpkg -x) into a root of the test's own,
// it holds the program, desktop entry, AppStream metadata, icons, man page and example
// settings, each valid for its checker; the installed program, set up by a kolmira.ini in the
// system config folder only, runs from there (its QML and pictures are inside it) up to the
// login screen against the stand-in service, and writes its log where the README says.
#include "ContentService.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program's exit code and everything it printed.
struct Result {
    int exitCode = -1;
    QString output;
};
Result runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit)
        return {-1, program + QStringLiteral(" did not finish")};
    return {tool.exitCode(), QString::fromUtf8(tool.readAll())};
}

} // namespace

class TestInstalledPackage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    QString m_id = QStringLiteral(KOLMIRA_APP_ID);

    QString installed(const QString &path) const { return m_root.filePath(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        const QStringList debs = QDir(KOLMIRA_PACKAGE_DIR).entryList({"kolmira_*.deb"}, QDir::Files);
        QVERIFY2(debs.size() == 1, qPrintable(debs.join(", ") + " in " KOLMIRA_PACKAGE_DIR));
        const Result unpack = runTool("dpkg", {"-x", QDir(KOLMIRA_PACKAGE_DIR).filePath(debs.first()), m_root.path()});
        QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
    }

    void holdsTheInstallation()
    {
        for (const QString &file :
             {QStringLiteral("usr/bin/kolmira"), "usr/share/applications/" + m_id + ".desktop",
              "usr/share/metainfo/" + m_id + ".metainfo.xml", "usr/share/icons/hicolor/scalable/apps/" + m_id + ".svg",
              "usr/share/icons/hicolor/48x48/apps/" + m_id + ".png",
              "usr/share/icons/hicolor/256x256/apps/" + m_id + ".png",
              QStringLiteral("usr/share/man/man1/kolmira.1.gz"), QStringLiteral("usr/share/doc/kolmira/copyright"),
              QStringLiteral("usr/share/doc/kolmira/kolmira.ini.example")})
            QVERIFY2(QFileInfo(installed(file)).size() > 0, qPrintable(file));
        // An example, never a live file that would set the service for every user.
        QVERIFY(!QFileInfo::exists(installed("etc/xdg/kolmira/kolmira.ini")));
        QVERIFY(QFileInfo(installed("usr/bin/kolmira")).isExecutable());
        QImage icon(installed("usr/share/icons/hicolor/48x48/apps/" + m_id + ".png"));
        QCOMPARE(icon.size(), QSize(48, 48));
    }

    void metadataPassesItsCheckers_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList{installed("usr/share/applications/" + m_id + ".desktop")};
        QTest::newRow("AppStream") << "appstreamcli"
                                   // Offline: the homepage is checked for its form, not fetched.
                                   << QStringList{"validate", "--no-net", "--no-color",
                                                  installed("usr/share/metainfo/" + m_id + ".metainfo.xml")};
        // Only groff's warnings, not the page.
        QTest::newRow("man page") << "man"
                                  << QStringList{"--warnings", "-l", installed("usr/share/man/man1/kolmira.1.gz")};
    }
    void metadataPassesItsCheckers()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(tool + " is not installed (scripts/setup installs it)"));
        const Result check = tool == QLatin1String("man")
            ? runTool("sh", QStringList{"-c", "man \"$@\" >/dev/null", "man"} + arguments)
            : runTool(tool, arguments);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        // desktop-file-validate prints hints with exit code 0; man prints groff's warnings.
        QVERIFY2(!check.output.contains("error", Qt::CaseInsensitive) && !check.output.contains("warning"),
                 qPrintable(check.output));
    }

    void startsFromTheInstallationToTheLoginScreen()
    {
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        // The administrator's file, and nothing in the user's folders.
        QDir().mkpath(installed("etc/xdg/kolmira"));
        QFile settings(installed("etc/xdg/kolmira/kolmira.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[service]\nbase_url=" + service.baseUrl().toString().toUtf8()
                       + "\nca_file=" + service.caFile().toUtf8() + "\n");
        settings.close();

        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QML_IMPORT_PATH", "QML2_IMPORT_PATH", "QT_PLUGIN_PATH", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_CONFIG_DIRS", installed("etc/xdg"));
        // Not dumpable, its mappings (read below) are closed to other processes of the same user.
        env.insert("KOLMIRA_ALLOW_CORE_DUMPS", "1");
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-session-bus"));
        QProcess app;
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.setWorkingDirectory(home.path());
        app.setProcessEnvironment(env);
        app.start(installed("usr/bin/kolmira"), {});
        QVERIFY(app.waitForStarted());
        QString output;
        const auto read = [&] { return output += QString::fromUtf8(app.readAll()); };
        QTRY_VERIFY2_WITH_TIMEOUT(read().contains("User not logged in, navigating to login screen"), qPrintable(output),
                                  90000);
        QTest::qWait(2000); // the login screen built and shown
        QCOMPARE(app.state(), QProcess::Running);

        // No library of the build tree in the process: it runs on what the package brought.
        QFile maps(QStringLiteral("/proc/%1/maps").arg(app.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QString mapped = QString::fromUtf8(maps.readAll());
        QVERIFY(mapped.contains(QFileInfo(installed("usr/bin/kolmira")).canonicalFilePath()));
        QVERIFY2(!mapped.contains(KOLMIRA_BUILD_DIR), qPrintable(mapped));

        app.terminate();
        QVERIFY(app.waitForFinished(20000));
        read();
        QVERIFY2(!output.contains("[GlobalError]") && !output.contains("is not installed"), qPrintable(output));
        QVERIFY2(output.contains("kolmira.ini") == false, qPrintable(output)); // no settings problem

        // The log, in the per-user state folder.
        QFile log(home.filePath(".local/state/kolmira/kolmira.log"));
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.fileName()));
        QVERIFY(log.readAll().contains(" I User not logged in, navigating to login screen"));
    }
};

QTEST_GUILESS_MAIN(TestInstalledPackage)
#include "tst_installed_package.moc"
