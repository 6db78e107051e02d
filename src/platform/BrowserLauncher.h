#pragma once

#include <QString>

#include <optional>

// Which addresses may be opened: any web address, or https only (a program to download,
// which could be swapped on the way over http).
enum class AllowedLinks { Web, HttpsOnly };

// Opens an http or https address in the system's default browser. Any other address, or
// one the platform reports it could not open, gives "Could not launch " + the address.
std::optional<QString> launchInBrowser(const QString &address, AllowedLinks allowed = AllowedLinks::Web);
