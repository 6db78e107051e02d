#include "WakeLock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {
// The session bus, only when one is known to exist: asking libdbus without an address can
// make it try to auto-launch a bus, which blocks.
std::optional<QDBusConnection> sessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QDBusConnection::sessionBus();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = QDir(runtime).filePath(QStringLiteral("bus"));
    if (!runtime.isEmpty() && QFileInfo(socket).exists())
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=") + socket,
                                             QStringLiteral("kolmira-wake-lock"));
    return std::nullopt;
}
} // namespace

void keepDisplayAwake()
{
    const auto bus = sessionBus();
    if (!bus || !bus->isConnected()) {
        qInfo().noquote() << "Wake lock: no session bus, the display may sleep";
        return;
    }
    // The inhibition lasts as long as our bus connection, that is, the life of the process.
    QDBusMessage inhibit = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("kolmira") << QStringLiteral("Watching video");
    auto *watcher = new QDBusPendingCallWatcher(bus->asyncCall(inhibit));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<uint> reply = *call;
        if (reply.isError())
            qInfo().noquote() << "Wake lock refused: " + reply.error().message();
        call->deleteLater();
    });
}
