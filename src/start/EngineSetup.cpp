/*
 * Equips a QML engine before it loads a screen, with the error hook first so that warnings from
 * then on are logged.
 */
#include "EngineSetup.h"

#include "shell/App.h"
#include "shell/AppContext.h"
#include "GlobalErrorHook.h"
#include "shell/GlowProvider.h"
#include "shell/IconProvider.h"
#include "shell/NetworkImages.h"

#include <QQmlEngine>

void prepareEngine(QQmlEngine &engine)
{
    installGlobalErrorHook(engine);
    // Where qt_add_qml_module puts our module's qmldir (a default import path only from Qt 6.5).
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine takes ownership of the providers.
    engine.addImageProvider(QStringLiteral("icon"), new IconProvider);
    engine.addImageProvider(QStringLiteral("glow"), new GlowProvider);
    App *app = App::instance();
    // The startup error window's engine is prepared before main makes the App; without one the
    // certificate list is empty.
    engine.addImageProvider(
        QStringLiteral("net"),
        new NetworkImages(NetworkImages::defaultCacheDir(),
                          app ? app->context().api.config().extraCaCertificates : QList<QSslCertificate>()));
}
