#pragma once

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

// "<product> | Brand - <computer> | Device ID - <machine id>", shown back on the profile page.
QString deviceName(const DeviceIdentity &identity);
