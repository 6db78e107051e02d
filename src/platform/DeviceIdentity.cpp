/*
 * Gathers the three platform values and formats them; an empty value still leaves its label in the
 * text.
 */
#include "DeviceIdentity.h"

QString deviceName(const DeviceIdentity &identity)
{
    return identity.productName + QStringLiteral(" | Brand - ") + identity.computerName
        + QStringLiteral(" | Device ID - ") + identity.machineId;
}

DeviceIdentity currentDeviceIdentity() { return {platformMachineId(), platformProductName(), platformComputerName()}; }
