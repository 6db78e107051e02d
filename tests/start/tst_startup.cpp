// The built program, started as a person starts it, on a virtual X server: without a usable
// settings file (looked up, or given with --config) or with a wrong option it says why on the
// console and in a window that a key closes, and ends with a non-zero exit code; with one, it
// starts, shows its window and keeps running without any error caught by the toolkit, with
// its folders and files closed to other users; a second start hands over to the running copy
// and ends without writing its log, or says in a window that the running copy does not
// answer. --help and --version answer with no display, settings or running copy involved.
// The program runs from a folder of the test's own, so that no kolmira.ini left beside the
// built one (by the demo) is read.
#include "ContentService.h"
#include "CoreLimit.h"
#include "start/EngineSetup.h"
#include "start/StartupError.h"
#include "service/AdultPin.h"
#include "service/ServiceConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

namespace {

// The program running, with all it has printed so far.
struct Run {
    QProcess process;
    qint64 pid = 0; // kept: the process forgets it once it has ended
    QString output;

    const QString &readOutput()
    {
        output += QString::fromUtf8(process.readAll());
        return output;
    }
    // The AppContext line: past the one-copy check and the settings, the program is running.
    bool started() { return readOutput().contains(QLatin1String("Secure store: ")); }
};

// xdotool on the test's X server; its output, or nothing when it failed.
QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The first shown window of a run, with the given title when there is one.
QString windowOf(const Run &run, const QString &title = {})
{
    QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                       QString::number(run.pid)};
    if (!title.isEmpty()) // both: xdotool takes either by default
        search << QStringLiteral("--all") << QStringLiteral("--name") << QLatin1Char('^') + title + QLatin1Char('$');
    return xdotool(search).section(QLatin1Char('\n'), 0, 0);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
    QTemporaryDir home;
    std::unique_ptr<QTemporaryDir> programDir;
    QString program;

    QProcessEnvironment environment(const QString &user = QStringLiteral("data")) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CONFIG_DIRS", home.filePath("xdg")); // not the machine's /etc/xdg
        env.insert("XDG_DATA_HOME", home.filePath(user));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_STATE_HOME", home.filePath("state"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        // A session bus that is not there: the keychain fails fast, as on a machine without one.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-session-bus"));
        return env;
    }
    void start(Run &run, const QString &user = QStringLiteral("data"), const QStringList &arguments = {})
    {
        run.process.setProcessEnvironment(environment(user));
        run.process.setProcessChannelMode(QProcess::MergedChannels);
        run.process.start(program, arguments);
        QVERIFY(run.process.waitForStarted());
        run.pid = run.process.processId();
    }
    // The user's kolmira.ini, or another file.
    void writeSettings(const QByteArray &content, const QString &path = {})
    {
        const QString file = path.isEmpty() ? home.filePath("config/kolmira/kolmira.ini") : path;
        QDir().mkpath(QFileInfo(file).path());
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(content);
    }
    static QByteArray serviceSettings(const ContentService &service)
    {
        return "[service]\nbase_url=" + service.baseUrl().toString().toUtf8() + "\nca_file=" + service.caFile().toUtf8()
            + "\n";
    }
    void writeServiceSettings(const ContentService &service) { writeSettings(serviceSettings(service)); }
    QString logText() const
    {
        QFile file(home.filePath("state/kolmira/kolmira.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.filePath("runtime")));
        QVERIFY(
            QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Beside the built program (one file system, so a hard link does), under the same name.
        programDir = std::make_unique<QTemporaryDir>(QFileInfo(KOLMIRA_APP_BIN).dir().filePath("startup-test-XXXXXX"));
        QVERIFY(programDir->isValid());
        program = programDir->filePath(QFileInfo(KOLMIRA_APP_BIN).fileName());
        if (::link(KOLMIRA_APP_BIN, QFile::encodeName(program).constData()) != 0)
            QVERIFY(QFile::copy(KOLMIRA_APP_BIN, program));
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    }

    void refusesBadSettingsInAWindowAKeyCloses_data()
    {
        QTest::addColumn<QByteArray>("settings");   // empty: no file
        QTest::addColumn<QStringList>("arguments"); // "FILE": a settings file of the test's, in place of the user's
        QTest::addColumn<QString>("message");       // "FILE" as above
        QTest::addColumn<bool>("lookedUp");         // the message lists the places kolmira.ini is looked for
        QTest::addColumn<QString>("key");
        const QByteArray good("[service]\nbase_url=https://127.0.0.1:9/api/\n");
        QTest::newRow("no file") << QByteArray() << QStringList() << "No kolmira.ini found." << true << "Return";
        QTest::newRow("no base URL") << QByteArray("[service]\n") << QStringList() << "[service] base_url is missing"
                                     << true << "space";
        QTest::newRow("plain http elsewhere")
            << QByteArray("[service]\nbase_url=http://example.test/api/\n") << QStringList()
            << "[service] base_url must use https" << true << "Escape";
        QTest::newRow("not a URL") << QByteArray("[service]\nbase_url=::::\n") << QStringList() << "[service] base_url"
                                   << true << "KP_Enter";
        // The toolkit's own options are no mistake (and no bundle of one-letter ones: -v is the version).
        QTest::newRow("a toolkit option")
            << QByteArray() << QStringList{"-reverse"} << "No kolmira.ini found." << true << "Return";
        // A good kolmira.ini of the user's is there: the given file is read in its place.
        QTest::newRow("--config, no such file")
            << QByteArray() << QStringList{"--config", "FILE"} << "kolmira: FILE does not exist" << false << "Return";
        QTest::newRow("--config=, no base URL") << QByteArray("[service]\n") << QStringList{"--config=FILE"}
                                                << "kolmira: FILE: [service] base_url is missing" << false << "space";
        QTest::newRow("--config without a file") << QByteArray() << QStringList{"--config"}
                                                 << "kolmira: Missing value after '--config'." << false << "Return";
        // Mistakes on the command line, with good settings.
        QTest::newRow("unknown option") << good << QStringList{"--frobnicate"}
                                        << "kolmira: Unknown option 'frobnicate'." << false << "Escape";
        QTest::newRow("stray argument") << good << QStringList{"movie.mp4"} << "kolmira: Unexpected argument: movie.mp4"
                                        << false << "Return";
    }
    void refusesBadSettingsInAWindowAKeyCloses()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(bool, lookedUp);
        QFETCH(QString, key);
        const QString given = home.filePath("given/settings.ini");
        QFile::remove(given);
        QFile::remove(home.filePath("config/kolmira/kolmira.ini"));
        if (arguments.filter("--config").isEmpty()) {
            if (!settings.isEmpty())
                writeSettings(settings);
        } else {
            writeSettings("[service]\nbase_url=https://127.0.0.1:9/api/\n");
            if (!settings.isEmpty())
                writeSettings(settings, given);
        }
        arguments.replaceInStrings("FILE", given);
        message.replace("FILE", given);
        Run app;
        start(app, QStringLiteral("data"), arguments);
        // Kept once found, not searched for again: a search right after one that found the
        // window came back empty now and then.
        QString window;
        QVERIFY(QTest::qWaitFor([&] { return !(window = windowOf(app, "Kolmira cannot start")).isEmpty(); }, 30000));
        QCOMPARE(app.process.state(), QProcess::Running);
        const QString output = app.readOutput();
        QVERIFY2(output.contains(message), qPrintable(output));
        if (lookedUp) {
            for (const QString &place :
                 {programDir->filePath("kolmira.ini"), home.filePath("config/kolmira/kolmira.ini"),
                  home.filePath("xdg/kolmira/kolmira.ini")})
                QVERIFY2(output.contains(place), qPrintable(output));
        }
        QVERIFY2(!output.contains("Secure store"), qPrintable(output));

        xdotool({"windowfocus", window});
        xdotool({"key", key});
        QVERIFY(app.process.waitForFinished(20000));
        QCOMPARE(app.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.process.exitCode(), 2);
    }

    // The window itself: the message as given, the focus on Close, and each key that closes it.
    void startupErrorWindowShowsTheMessage_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Back") << int(Qt::Key_Escape);
    }
    void startupErrorWindowShowsTheMessage()
    {
        QFETCH(int, key);
        QQmlEngine engine;
        prepareEngine(engine);
        const QString message = "/opt/kolmira/kolmira.ini: [service] base_url is missing\n<b>not markup</b>";
        const auto window = openStartupErrorWindow(engine, message);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->title(), QString("Kolmira cannot start"));
        auto *text = window->findChild<QQuickItem *>("startupErrorText");
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), message);
        auto *close = window->findChild<QQuickItem *>("closeButton");
        QVERIFY(close);
        QTRY_VERIFY(close->hasActiveFocus());

        QTest::keyClick(window.get(), Qt::Key(key));
        QTRY_VERIFY(!window->isVisible());
    }

    void startsAndKeepsRunning()
    {
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        writeServiceSettings(service);
        Run app;
        start(app);
        QVERIFY2(!app.process.waitForFinished(4000), qPrintable(app.readOutput()));
        app.process.terminate();
        QVERIFY(app.process.waitForFinished(10000));
        const QString output = app.readOutput();
        QVERIFY2(!output.contains("[GlobalError]"), qPrintable(output));
        QVERIFY2(!output.contains("kolmira.ini"), qPrintable(output));
    }

    // --hash-pin reads the PIN from standard input, with no display, and prints the line
    // kolmira.ini takes as it is: read back, it holds that PIN and no other.
    void hashesAPinForTheSettings_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("hashed");
        QTest::newRow("4 digits") << QByteArray("2468\n") << true;
        QTest::newRow("4 digits, Windows line end") << QByteArray("2468\r\n") << true;
        QTest::newRow("a letter") << QByteArray("24a8\n") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void hashesAPinForTheSettings()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, hashed);
        QProcess run;
        QProcessEnvironment env = environment();
        env.remove("DISPLAY");
        run.setProcessEnvironment(env);
        run.start(program, {"--hash-pin"});
        QVERIFY(run.waitForStarted());
        run.write(input);
        run.closeWriteChannel();
        QVERIFY(run.waitForFinished(30000));
        const QByteArray output = run.readAllStandardOutput();
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), hashed ? 0 : 2);
        if (!hashed) {
            QVERIFY2(output.isEmpty(), output.constData());
            return;
        }
        QVERIFY2(output.startsWith("adult_pin=\"$argon2id$") && output.endsWith("\"\n") && output.count('\n') == 1,
                 output.constData());

        QTemporaryDir dir;
        QFile ini(dir.filePath("kolmira.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[service]\nbase_url=https://tv.example/api/\n[parental]\n" + output);
        ini.close();
        const QByteArray configDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath("none"))); // this file alone gives the PIN
        QString error;
        const auto config = loadServiceConfig(ini.fileName(), &error);
        qputenv("XDG_CONFIG_DIRS", configDirs);
        QVERIFY2(config, qPrintable(error));
        QVERIFY(isAdultPin(config->adultPin, "2468"));
        QVERIFY(!isAdultPin(config->adultPin, "2469"));
    }

    // A user's copy leaves no core file: its soft core size limit is 0 once it runs, unless
    // the developer's KOLMIRA_ALLOW_CORE_DUMPS=1 leaves the one it was given (and says so).
    void noCoreFileUnlessAllowed_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("as a user starts it") << false;
        QTest::newRow("KOLMIRA_ALLOW_CORE_DUMPS=1") << true;
    }
    void noCoreFileUnlessAllowed()
    {
        QFETCH(bool, allowed);
        const std::optional<rlimit> before = openCoreLimit();
        if (!before)
            QSKIP("the hard core size limit is 0 here: no core file either way");
        if (allowed)
            qputenv("KOLMIRA_ALLOW_CORE_DUMPS", "1");
        // AddressSanitizer sets the limit to 0 by itself unless told not to.
        const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", sanitizerOptions + ":disable_coredump=0");
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        writeServiceSettings(service);
        Run app;
        start(app);
        qunsetenv("KOLMIRA_ALLOW_CORE_DUMPS");
        qputenv("ASAN_OPTIONS", sanitizerOptions);
        setrlimit(RLIMIT_CORE, &*before);
        QTRY_VERIFY_WITH_TIMEOUT(app.started(), 30000);
        QFile limits(QStringLiteral("/proc/%1/limits").arg(app.pid));
        QVERIFY(limits.open(QIODevice::ReadOnly));
        const QString line
            = QString::fromLatin1(limits.readAll()).split(u'\n').filter(QStringLiteral("Max core file size")).value(0);
        app.process.terminate();
        QVERIFY(app.process.waitForFinished(10000));
        const QString soft = line.mid(QStringLiteral("Max core file size").size()).simplified().section(u' ', 0, 0);
        const QString given
            = before->rlim_max == RLIM_INFINITY ? QStringLiteral("unlimited") : QString::number(before->rlim_max);
        QCOMPARE(soft, allowed ? given : QStringLiteral("0"));
        QCOMPARE(app.readOutput().contains(QLatin1String("KOLMIRA_ALLOW_CORE_DUMPS=1: a crash may leave a core dump")),
                 allowed);
    }

    // The given settings file is read instead of the one looked up (here a broken one).
    void startsWithTheGivenSettingsFile()
    {
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        writeSettings("[service]\n");
        const QString given = home.filePath("given/settings.ini");
        writeSettings(serviceSettings(service), given);
        Run app;
        start(app, QStringLiteral("data"), {"--config", given});
        QTRY_VERIFY_WITH_TIMEOUT(app.started(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!windowOf(app).isEmpty(), 30000);
        QVERIFY(windowOf(app, "Kolmira cannot start").isEmpty());
        app.process.terminate();
        QVERIFY(app.process.waitForFinished(10000));
        QVERIFY2(!app.readOutput().contains("kolmira.ini"), qPrintable(app.output));
    }

    // Asked by scripts, where there may be no display and no settings: printed on stdout, with
    // exit code 0 and nothing else done.
    void answersHelpAndVersionWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("answer"); // a part of the output
        QTest::newRow("--version") << "--version"
                                   << "kolmira " KOLMIRA_VERSION "\n";
        QTest::newRow("-v") << "-v"
                            << "kolmira " KOLMIRA_VERSION "\n";
        QTest::newRow("--help") << "--help"
                                << "\n  --config <file>  ";
        QTest::newRow("-h") << "-h"
                            << "\n  -v, --version  ";
    }
    void answersHelpAndVersionWithoutADisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, answer);
        QFile::remove(home.filePath("config/kolmira/kolmira.ini"));
        QProcess run;
        QProcessEnvironment env = environment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        run.setProcessEnvironment(env);
        const QString lock = home.filePath("data/kolmira/running.lock");
        QFile::remove(lock);
        run.start(program, {option});
        QVERIFY(run.waitForFinished(30000));
        const QString output = QString::fromUtf8(run.readAllStandardOutput());
        const QString errors = QString::fromUtf8(run.readAllStandardError());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.exitCode() == 0, qPrintable(output + errors));
        QVERIFY2(output.contains(answer), qPrintable(output));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QVERIFY(!QFileInfo::exists(lock));
    }

    // Two processes never write the same stores: a second start hands over to the running
    // copy, whose window comes to the front, and ends. A copy that crashed blocks nothing,
    // and another user's copy (another data folder) runs alongside.
    void oneRunningCopyPerUser()
    {
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        writeServiceSettings(service);

        Run crashed;
        start(crashed);
        QTRY_VERIFY_WITH_TIMEOUT(crashed.started(), 30000);
        crashed.process.kill();
        QVERIFY(crashed.process.waitForFinished(10000));

        Run first;
        start(first);
        QTRY_VERIFY_WITH_TIMEOUT(first.started(), 30000);
        QString firstWindow;
        QVERIFY(QTest::qWaitFor([&] { return !(firstWindow = windowOf(first)).isEmpty(); }, 30000));
        QVERIFY(xdotool({"getwindowfocus"}) != firstWindow); // nothing gave it the keyboard yet
        // In the user's own runtime folder, not in the shared temporary one.
        QCOMPARE(QDir(home.filePath("runtime")).entryList({"kolmira-*"}, QDir::System).size(), 1);

        Run second;
        start(second);
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY2(second.readOutput().contains("kolmira: already running; its window is brought to the front"),
                 qPrintable(second.output));
        QVERIFY2(!second.output.contains("Secure store"), qPrintable(second.output));
        QTRY_VERIFY(first.readOutput().contains("kolmira: started again; this window is brought to the front"));
        QTRY_COMPARE(xdotool({"getwindowfocus"}), firstWindow);
        // The log is the running copy's: the second start's lines went to its console only.
        QTRY_VERIFY(logText().contains("kolmira: started again"));
        QVERIFY2(!logText().contains("already running"), qPrintable(logText()));

        // Asking the version leaves the running copy alone.
        Run version;
        start(version, QStringLiteral("data"), {"--version"});
        QVERIFY(version.process.waitForFinished(30000));
        QCOMPARE(version.process.exitCode(), 0);
        QCOMPARE(version.readOutput(), QString("kolmira " KOLMIRA_VERSION "\n"));
        QTest::qWait(500);
        QCOMPARE(first.readOutput().count("started again"), 1);

        Run otherUser;
        start(otherUser, QStringLiteral("other-user-data"));
        QTRY_VERIFY_WITH_TIMEOUT(otherUser.started(), 30000);

        for (Run *run : {&first, &otherUser}) {
            QCOMPARE(run->process.state(), QProcess::Running);
            run->process.terminate();
            QVERIFY(run->process.waitForFinished(10000));
            QVERIFY2(!run->readOutput().contains("[GlobalError]"), qPrintable(run->output));
        }
    }

    // A running copy that hangs: a later start says so in a window, not by ending silently.
    void laterStartSaysSoWhenTheRunningCopyDoesNotAnswer()
    {
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        writeServiceSettings(service);
        Run first;
        start(first);
        QTRY_VERIFY_WITH_TIMEOUT(first.started(), 30000);
        QVERIFY(::kill(pid_t(first.pid), SIGSTOP) == 0);

        Run second;
        start(second);
        QString window;
        QVERIFY(QTest::qWaitFor([&] { return !(window = windowOf(second, "Kolmira cannot start")).isEmpty(); }, 30000));
        QVERIFY2(second.readOutput().contains("kolmira: Kolmira is already running, but it did not answer within 5 "
                                              "seconds."),
                 qPrintable(second.output));
        QVERIFY2(!second.output.contains("Secure store"), qPrintable(second.output));
        xdotool({"windowfocus", window});
        xdotool({"key", "Return"});
        QVERIFY(second.process.waitForFinished(20000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 1);

        QVERIFY(::kill(pid_t(first.pid), SIGCONT) == 0);
        first.process.terminate();
        QVERIFY(first.process.waitForFinished(10000));
        QVERIFY2(!logText().contains("did not answer"), qPrintable(logText()));
    }

    // Under the usual mask (022), every folder of the program is 0700 and every file 0600,
    // those an earlier start left open included.
    void keepsItsFoldersAndFilesToItsUser()
    {
        ContentService service;
        QString error;
        QVERIFY2(service.start(&error), qPrintable(error));
        writeServiceSettings(service);
        const QStringList folders{home.filePath("private-data/kolmira"), home.filePath("state/kolmira"),
                                  home.filePath("cache/kolmira")};
        for (const QString &folder : folders) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        }
        const QString preferences = home.filePath("private-data/kolmira/preferences.ini");
        writeSettings("[text]\n", preferences);
        QVERIFY(::chmod(QFile::encodeName(preferences).constData(), 0644) == 0);

        const mode_t mask = ::umask(022);
        Run app;
        start(app, QStringLiteral("private-data"));
        ::umask(mask);
        QTRY_VERIFY_WITH_TIMEOUT(app.started(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(home.filePath("private-data/kolmira/player-ca-bundle.pem")), 10000);

        QStringList files;
        for (const QString &folder : folders) {
            QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            QStringList entries{folder};
            while (it.hasNext())
                entries << it.next();
            for (const QString &entry : entries) {
                struct stat status = {};
                QVERIFY(::lstat(QFile::encodeName(entry).constData(), &status) == 0);
                const mode_t expected = S_ISDIR(status.st_mode) ? 0700 : 0600;
                QVERIFY2((status.st_mode & 0777) == expected,
                         qPrintable(entry + QStringLiteral(": %1").arg(status.st_mode & 0777, 0, 8)));
                if (!S_ISDIR(status.st_mode))
                    files << QFileInfo(entry).fileName();
            }
        }
        for (const char *name : {"kolmira.log", "running.lock", "preferences.ini", "player-ca-bundle.pem"})
            QVERIFY2(files.contains(name), qPrintable(files.join(", ")));
        app.process.terminate();
        QVERIFY(app.process.waitForFinished(10000));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
