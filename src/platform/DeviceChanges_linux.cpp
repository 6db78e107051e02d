#include "DeviceChanges.h"

#include <QFileSystemWatcher>

// inotify on the folder of the input device nodes: a node appears or goes with its device.
struct DeviceChanges::Watch {
    QFileSystemWatcher folder{QStringList{QStringLiteral("/dev/input")}};
};

DeviceChanges::DeviceChanges(QObject *parent) : QObject(parent), m_watch(std::make_unique<Watch>())
{
    connect(&m_watch->folder, &QFileSystemWatcher::directoryChanged, this, &DeviceChanges::changed);
}

DeviceChanges::~DeviceChanges() = default;
