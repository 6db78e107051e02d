#include "DeviceIdentity.h"

#include <QSysInfo>
#include <QString>

// Derived from /etc/machine-id (or the D-Bus machine id where that is missing), read by Qt.
QString platformMachineId() { return appSpecificMachineId(QSysInfo::machineUniqueId()); }

// The distribution's name and version ("Debian GNU/Linux 12 (bookworm)").
QString platformProductName() { return QSysInfo::prettyProductName(); }

QString platformComputerName() { return QSysInfo::machineHostName(); }
