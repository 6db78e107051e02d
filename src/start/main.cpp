// Start-up: memory kept out of core dumps, the answers to --help and --version, the memory settings, the log file, the
// toolkit, then the font database and the OpenGL driver loading on threads of their own while
// the one running copy, the command line and the installation's settings, the error hook,
// the video player component and the wake lock come in this order, then MyApp with the
// splash screen, made once its QML types and the driver are in; after its first frame the
// large blocks' rule for malloc, the window icon, the font and the game controllers, and the video player's
// library once the splash screen has waited a while.
#include "shell/App.h"
#include "shell/AppContext.h"
#include "CommandLine.h"
#include "EngineSetup.h"
#include "Fonts.h"
#include "input/GameControllers.h"
#include "GlobalErrorHook.h"
#include "LogFile.h"
#include "MemoryUse.h"
#include "player/MpvPlayer.h"
#include "SingleInstance.h"
#include "StartupError.h"
#include "platform/DumpGuard.h"
#include "platform/Folders.h"
#include "platform/TlsBackend.h"
#include "platform/WakeLock.h"
#include "service/ServiceConfig.h"

#include <QDebug>
#include <QFontDatabase>
#include <QIcon>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <clocale>
#include <functional>
#include <memory>
#include <thread>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)
Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

namespace {
// The start-up steps, for bench/startup's trace (QT_LOGGING_RULES=kolmira.startup.debug=true):
// each line tells what the step before it cost by the time it arrives.
Q_LOGGING_CATEGORY(lcStartup, "kolmira.startup", QtInfoMsg)

// The windows' icon for the desktop. Decoding and scaling it costs more than any other step
// before the first window, so the main window gets it after its first frame.
void setWindowIcon()
{
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Kolmira/assets/logos/ic_launcher.png")));
}

// Loads the OpenGL driver: the first context takes long (for Mesa's software renderer 60 to
// 100 ms), and the window would make it in its constructor, after MyApp's types have loaded.
// The question asked is the one the first window's render loop asks (whether OpenGL may draw
// on a thread of its own); with GLX the answer is found with a context made and dropped, and
// kept for that window.
void loadOpenGlDriver()
{
    QOpenGLContext::supportsThreadedOpenGL();
    qCDebug(lcStartup) << "startup: OpenGL driver loaded";
}

// Reads the system's font configuration and lists its fonts (with fontconfig some 10 ms),
// which the first text of the splash screen would otherwise do on the UI thread.
void loadFontDatabase() { QFontDatabase::families(); }

// Another start of the program asked for this window.
void bringToFront(QWindow *window)
{
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    window->requestActivate();
    qInfo().noquote() << "kolmira: started again; this window is brought to the front";
}

// Why this start ends, on the console and in a window: a program started from a desktop menu,
// or any on Windows, has no console to show the line. Returns once the window has closed.
void tellWhyItCannotStart(const QString &problem, std::jthread &openGl, SingleInstance &instance)
{
    for (const QString &line : problem.split(QLatin1Char('\n')))
        qCritical().noquote() << "kolmira: " + line;
    setWindowIcon();
    // The window's render loop asks the driver what the loading thread asks it.
    openGl.join();
    QQmlEngine engine;
    prepareEngine(engine);
    if (const auto window = openStartupErrorWindow(engine, problem)) {
        QObject::connect(&instance, &SingleInstance::frontRequested, window.get(),
                         [window = window.get()] { bringToFront(window); });
        QGuiApplication::exec();
    }
}
} // namespace

int main(int argc, char *argv[])
{
    // Before anything holds a secret.
    const bool dumpsGuarded = guardAgainstDumps();
    QCoreApplication::setApplicationName(QStringLiteral("kolmira"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KOLMIRA_VERSION));
    if (const auto exitCode = answerInformationRequest(argc, argv))
        return *exitCode;
    limitMemoryUse();
    keepFilesPrivate();

    qSetMessagePattern(QStringLiteral("%{message}"));
    // From here on the console's lines, and a crash's stack, also go to a file the user can find,
    // once this copy is the one to run (below): until then they wait in memory.
    LogFile log(userLogDir());
    log.captureConsole();
    qInfo().noquote() << QStringLiteral("kolmira %1, log: %2").arg(QCoreApplication::applicationVersion(), log.path());
    if (!dumpsGuarded)
        qInfo().noquote() << QStringLiteral("kolmira: %1=1: a crash may leave a core dump holding the session's "
                                            "secrets")
                                 .arg(QLatin1String(allowCoreDumpsVariable));
    // The video item draws with OpenGL; the choice must precede the first window.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    GuardedApplication application(argc, argv);
    chooseTlsBackend();
    qCDebug(lcStartup) << "startup: toolkit and display connection ready";
    // What the first window waits for, loaded beside the steps below.
    std::jthread fontDatabase([] {
        loadFontDatabase();
        qCDebug(lcStartup) << "startup: font database read";
    });
    // Called in the event loop once the driver is in: MyApp's window waits for it (below).
    std::function<void()> openGlLoaded;
    std::jthread openGl([&application, &openGlLoaded] {
        loadOpenGlDriver();
        QMetaObject::invokeMethod(
            &application,
            [&openGlLoaded] {
                if (openGlLoaded)
                    openGlLoaded();
            },
            Qt::QueuedConnection);
    });
    QGuiApplication::setApplicationDisplayName(QString());
    // Ties the window to the installed desktop entry (Wayland app id, the desktop's icon).
    QGuiApplication::setDesktopFileName(QStringLiteral(KOLMIRA_APP_ID));

    SingleInstance instance(userDataDir());
    switch (instance.claim()) {
    case SingleInstance::Claim::Held: log.takeFile(); break;
    case SingleInstance::Claim::HandedOver: return 0;
    case SingleInstance::Claim::Unanswered:
        tellWhyItCannotStart(QStringLiteral("Kolmira is already running, but it did not answer within %1 seconds.\n"
                                            "Close it (or end it, if it hangs), then start Kolmira again.")
                                 .arg(SingleInstance::answerWaitMs / 1000),
                             openGl, instance);
        return 1;
    }
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QString problem;
    std::optional<ServiceConfig> config;
    if (const auto settingsFile = settingsFileArgument(QCoreApplication::arguments(), &problem))
        config
            = settingsFile->isEmpty() ? loadInstallationSettings(&problem) : loadServiceConfig(*settingsFile, &problem);
    if (!config) {
        tellWhyItCannotStart(problem, openGl, instance);
        return 2;
    }

    // The global error hook: GuardedApplication catches exceptions escaping event handlers;
    // prepareEngine() below routes QML errors to the same log line.

    // The video player component: libmpv parses numbers with the C locale only. Its QML
    // module is linked in and imported above; libmpv itself loads later (below).
    std::setlocale(LC_NUMERIC, "C");

    qCDebug(lcStartup) << "startup: one copy claimed, settings read";
    keepDisplayAwake();

    // MyApp. The engine is declared last so that the screens go before what they use.
    AppContext context(*config, userDataDir());
    App app(context);
    QQmlApplicationEngine engine;
    prepareEngine(engine);
    qCDebug(lcStartup) << "startup: stores, service client and engine ready";
    QQmlComponent myApp(&engine);
    std::unique_ptr<QObject> root;
    std::unique_ptr<GameControllers> controllers;
    const auto open = [&] {
        root.reset(myApp.isReady() ? myApp.create() : nullptr);
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        if (!window) {
            qCritical().noquote() << "kolmira: the window could not be made:" << myApp.errorString();
            QCoreApplication::exit(1);
            return;
        }
        qCDebug(lcStartup) << "startup: window and splash screen made";
        // What the splash screen does not show comes after its first frame: the icon, and the
        // font that only the screens after it ask for. libmpv and the hundred libraries it
        // brings (some 35 MB resident) load on a worker when the splash screen's first wait is
        // over: no player can open before the splash gives way after its second wait.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &application,
            [&app, &controllers, window] {
                returnLargeBlocks();
                setWindowIcon();
                loadFont();
                controllers = std::make_unique<GameControllers>(window);
                QTimer::singleShot(app.splashDelayMs(), &MpvPlayer::preloadLibrary);
            },
            Qt::SingleShotConnection);
    };
    // Before the window exists there is nothing to bring to the front: it is about to show.
    QObject::connect(&instance, &SingleInstance::frontRequested, &application, [&root] {
        if (auto *window = qobject_cast<QWindow *>(root.get()))
            bringToFront(window);
    });
    // The window waits for two things, loaded side by side: MyApp's QML types on the engine's
    // loader thread and the OpenGL driver on a thread of its own. It is made in the event loop,
    // so that a failure ends it.
    int awaited = 2;
    const auto arrived = [&] {
        if (--awaited == 0)
            open();
    };
    const auto typesLoaded = [&] {
        qCDebug(lcStartup) << "startup: MyApp's QML types loaded";
        arrived();
    };
    myApp.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Kolmira/MyApp.qml")), QQmlComponent::Asynchronous);
    if (myApp.isLoading())
        QObject::connect(&myApp, &QQmlComponent::statusChanged, &application, typesLoaded, Qt::SingleShotConnection);
    else
        QMetaObject::invokeMethod(&application, typesLoaded, Qt::QueuedConnection);
    openGlLoaded = arrived;
    return QGuiApplication::exec();
}
