#include "DeviceIdentity.h"

#include <QSettings>
#include <QString>

#include <windows.h>

namespace {
QString registryText(const QString &key, const QString &name)
{
    const QSettings registry(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, QSettings::NativeFormat);
    return registry.value(name).toString();
}
} // namespace

// The SQM client's machine id, the empty text when the value is missing.
QString platformMachineId()
{
    return registryText(QStringLiteral("SOFTWARE\\Microsoft\\SQMClient"), QStringLiteral("MachineId"));
}

// The name Windows gives itself ("Windows 10 Pro"), read only.
QString platformProductName()
{
    return registryText(QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
                        QStringLiteral("ProductName"));
}

// The NetBIOS name of the computer.
QString platformComputerName()
{
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size))
        return {};
    return QString::fromWCharArray(name, int(size));
}
