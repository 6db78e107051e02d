#include <QSysInfo>
#include <QString>

// /etc/machine-id (or the D-Bus machine id where that is missing), read by Qt.
QString platformMachineId()
{
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}
