// Start-up: the toolkit, the error hook, the video player component, the font and the wake
// lock, in this order, then MyApp with the splash screen.
#include "App.h"
#include "AppContext.h"
#include "EngineSetup.h"
#include "Fonts.h"
#include "GlobalErrorHook.h"
#include "MpvPlayer.h"
#include "platform/Folders.h"
#include "platform/WakeLock.h"
#include "service/ServiceConfig.h"

#include <QDebug>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>

#include <clocale>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)
Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

int main(int argc, char *argv[])
{
    qSetMessagePattern(QStringLiteral("%{message}"));
    // The video item draws with OpenGL; the choice must precede the first window.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    GuardedApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kolmira"));
    QGuiApplication::setApplicationDisplayName(QString());
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Kolmira/assets/logos/ic_launcher.png")));

    QString problem;
    const auto config = loadServiceConfig(findInstallationSettingsFile(), &problem);
    if (!config) {
        qCritical().noquote() << "kolmira: " + problem;
        return 2;
    }

    // The global error hook: GuardedApplication catches exceptions escaping event handlers;
    // prepareEngine() below routes QML errors to the same log line.

    // The video player component: libmpv parses numbers with the C locale only. Its QML
    // module is linked in and imported above; libmpv itself loads after the first frame.
    std::setlocale(LC_NUMERIC, "C");

    loadFont();
    keepDisplayAwake();

    // MyApp. The engine is declared last so that the screens go before what they use.
    AppContext context(*config, userDataDir());
    App app(context);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kolmira/MyApp.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()))
        QObject::connect(window, &QQuickWindow::frameSwapped, &application, &MpvPlayer::preloadLibrary,
                         Qt::SingleShotConnection);
    return QGuiApplication::exec();
}
