#pragma once

#include <QByteArrayView>
#include <QString>

// What the service is told about this machine when it is registered as a device.
struct DeviceIdentity {
    QString machineId;   // stable for one machine; the service counts devices by it
    QString productName; // the operating system's product name
    QString computerName;
};

// This machine's identifier, the operating system's product name and the computer's name,
// one implementation per OS (each empty when the OS has none).
QString platformMachineId();
QString platformProductName();
QString platformComputerName();

// The identity of the machine the program runs on (one implementation per OS).
DeviceIdentity currentDeviceIdentity();

// The identifier this program gives a machine whose operating system calls it `machineId`
// (32 hex digits, as /etc/machine-id holds it): derived for this program alone, the way
// systemd's sd_id128_get_machine_app_specific() derives it, so that the service never learns
// the machine's own identifier and other programs' identifiers cannot be matched with ours.
// The empty text for a text that is no machine id. Never to change: the service counts an
// account's devices by it.
QString appSpecificMachineId(QByteArrayView machineId);

// "<product> | Brand - <computer> | Device ID - <machine id>", shown back on the profile page.
QString deviceName(const DeviceIdentity &identity);
