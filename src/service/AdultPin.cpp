/*
 * Checks a typed PIN against the configured one and produces its hashed form. A setting that
 * starts with "$argon2" is verified by libsodium; other text is compared directly.
 */
#include "AdultPin.h"

#include <sodium.h>

#include <algorithm>

namespace {
bool isHash(const QString &setting) { return setting.startsWith(QLatin1String("$argon2")); }
} // namespace

bool isAdultPin(const QString &configured, const QString &typed)
{
    if (configured.isEmpty())
        return false;
    if (!isHash(configured))
        return typed == configured;
    const QByteArray hash = configured.toLatin1();
    const QByteArray digits = typed.toUtf8();
    // sodium_init() returns 1 when already initialised, so only a negative value is a failure, and
    // that counts as no match.
    return sodium_init() >= 0 && crypto_pwhash_str_verify(hash.constData(), digits.constData(), digits.size()) == 0;
}

std::optional<QString> hashAdultPin(QByteArrayView pin)
{
    if (pin.size() != 4 || !std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    char hash[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0
        || crypto_pwhash_str(hash, pin.data(), pin.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE)
            != 0)
        return std::nullopt;
    return QString::fromLatin1(hash);
}
