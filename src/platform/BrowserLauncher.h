#pragma once

#include <QString>

#include <optional>

// Opens an http or https address in the system's default browser. Any other address, or
// one the platform reports it could not open, gives "Could not launch " + the address.
std::optional<QString> launchInBrowser(const QString &address);
