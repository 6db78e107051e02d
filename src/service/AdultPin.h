#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// The installation's adult PIN ([parental] adult_pin) is its 4 digits, or their hash as
// libsodium's crypto_pwhash_str() writes it ("$argon2id$v=19$m=...,t=...,p=1$...$..."), so
// that a settings file anyone may read need not show it.

// Whether `typed` is the PIN `configured` holds. An empty setting matches nothing.
bool isAdultPin(const QString &configured, const QString &typed);

// The hash of `pin` for adult_pin, with libsodium's interactive limits (checking a typed PIN
// then costs some 64 MB and a tenth of a second); nothing when `pin` is not 4 digits or no
// hash could be made.
std::optional<QString> hashAdultPin(QByteArrayView pin);
