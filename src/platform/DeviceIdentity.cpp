#include "DeviceIdentity.h"

#include <QMessageAuthenticationCode>
#include <QRegularExpression>

QString deviceName(const DeviceIdentity &identity)
{
    return identity.productName + QStringLiteral(" | Brand - ") + identity.computerName
        + QStringLiteral(" | Device ID - ") + identity.machineId;
}

DeviceIdentity currentDeviceIdentity() { return {platformMachineId(), platformProductName(), platformComputerName()}; }

QString appSpecificMachineId(QByteArrayView machineId)
{
    // This program's own 128-bit id (made once, at random), authenticated with HMAC-SHA256
    // under the machine's id as the key; the first 16 bytes, marked as a random UUID.
    static const QByteArray programId = QByteArray::fromHex("e81955fdca9a44b88a7db2c9d9b81c5b");
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
    const QByteArray machine = QByteArray::fromHex(machineId.toByteArray());
    if (!hex32.match(QString::fromLatin1(machineId)).hasMatch() || machine.count('\0') == machine.size())
        return {};
    QByteArray id = QMessageAuthenticationCode::hash(programId, machine, QCryptographicHash::Sha256).first(16);
    id[6] = char((id[6] & 0x0f) | 0x40);
    id[8] = char((id[8] & 0x3f) | 0x80);
    return QString::fromLatin1(id.toHex());
}
