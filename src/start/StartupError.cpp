/*
 * Builds the error window from its QML file and hands it to the caller, closing it on the
 * navigator's back request.
 */
#include "StartupError.h"

#include "input/FocusNavigator.h"

#include <QQmlComponent>
#include <QQmlEngine>

std::unique_ptr<QQuickWindow> openStartupErrorWindow(QQmlEngine &engine, const QString &message)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Kolmira/StartupErrorWindow.qml")));
    QObject *object = component.createWithInitialProperties({{QStringLiteral("message"), message}});
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(object));
    if (!window) {
        qWarning().noquote() << component.errorString();
        // An object that is not a window never got into the unique_ptr; deleting null does
        // nothing.
        delete object;
        return nullptr;
    }
    // Keeps the QML engine from collecting what the unique_ptr owns.
    QQmlEngine::setObjectOwnership(window.get(), QQmlEngine::CppOwnership);
    auto *navigator = new FocusNavigator(window.get());
    QObject::connect(navigator, &FocusNavigator::backRequested, window.get(), &QWindow::close);
    window->requestActivate();
    return window;
}
