#include "DeviceChanges.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

// Every top-level window gets WM_DEVICECHANGE (DBT_DEVNODES_CHANGED) when a device is added
// or removed; the program's own window is one.
struct DeviceChanges::Watch : QAbstractNativeEventFilter {
    explicit Watch(DeviceChanges &owner) : owner(owner)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Watch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type == "windows_generic_MSG" && static_cast<const MSG *>(message)->message == WM_DEVICECHANGE)
            emit owner.changed();
        return false;
    }

    DeviceChanges &owner;
};

DeviceChanges::DeviceChanges(QObject *parent) : QObject(parent), m_watch(std::make_unique<Watch>(*this)) {}

DeviceChanges::~DeviceChanges() = default;
