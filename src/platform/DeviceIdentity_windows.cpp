#include <QSettings>
#include <QString>

// The SQM client's machine id, the empty text when the value is missing.
QString platformMachineId()
{
    const QSettings registry(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\SQMClient"),
                             QSettings::NativeFormat);
    return registry.value(QStringLiteral("MachineId")).toString();
}
