/*
 * Turns the map of values into one encrypted blob and back. Writing goes from map to compact JSON
 * to a sealed array to an atomic file replacement; loading runs the same way backwards and stops
 * at the first step that fails. The blob is laid out as header, nonce, ciphertext, tag. Callers
 * must keep two results of a load apart: an empty map may be written over later, while no value
 * means the file on disk has to stay.
 */
#include "SealedFile.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sodium.h>

namespace {

// Format tag and version; bound to the ciphertext as associated data so that a file of
// another format or version never decrypts.
const QByteArray header = QByteArrayLiteral("KLMSS\x01");
// With the 6-byte header, a 24-byte nonce and a 16-byte tag, the overhead is 46 bytes: the JSON
// text {} becomes a file of 48 bytes.
constexpr qsizetype nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype tagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Points into the array's own buffer, so the result is valid only while that array lives
// unchanged.
const auto *bytes(const QByteArray &data) { return reinterpret_cast<const unsigned char *>(data.constData()); }

// `key` must hold the cipher's full 32 bytes; the cipher reads that many whatever the array's
// size.
QByteArray seal(const QByteArray &plain, const QByteArray &key)
{
    QByteArray sealed(header.size() + nonceSize + plain.size() + tagSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    std::copy(header.cbegin(), header.cend(), out);
    unsigned char *nonce = out + header.size();
    randombytes_buf(nonce, nonceSize);
    // Writes the ciphertext and, right behind it, the tag, which fills the array exactly to its
    // end.
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + nonceSize, nullptr, bytes(plain), plain.size(), bytes(header),
                                               header.size(), nullptr, nonce, bytes(key));
    return sealed;
}

std::optional<QByteArray> unseal(const QByteArray &sealed, const QByteArray &key)
{
    // The length is checked first because the sizes below are found by subtraction. Exactly 46
    // bytes pass and open to an empty text, which parseValues() then turns down.
    if (sealed.size() < header.size() + nonceSize + tagSize || !sealed.startsWith(header)
        || key.size() != crypto_aead_xchacha20poly1305_ietf_KEYBYTES)
        return std::nullopt;
    const unsigned char *nonce = bytes(sealed) + header.size();
    const unsigned char *cipher = nonce + nonceSize;
    const qsizetype cipherSize = sealed.size() - header.size() - nonceSize;
    QByteArray plain(cipherSize - tagSize, Qt::Uninitialized);
    // Non-zero means the tag does not match: header, nonce, ciphertext or key differs from what
    // was sealed.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char *>(plain.data()), nullptr, nullptr,
                                                   cipher, cipherSize, bytes(header), header.size(), nonce, bytes(key))
        != 0)
        return std::nullopt;
    return plain;
}

std::optional<StoreValues> parseValues(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that does not parse gives a null document, so this test covers broken JSON too.
    if (!document.isObject())
        return std::nullopt;
    StoreValues values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            values.insert(it.key(), it.value().toString());
    }
    return values;
}

} // namespace

QByteArray sealStoreText(const QByteArray &json, const QByteArray &key) { return seal(json, key); }

std::optional<StoreValues> openSealedStore(const QByteArray &sealed, const QByteArray &key)
{
    if (const auto plain = unseal(sealed, key))
        return parseValues(*plain);
    return std::nullopt;
}

QString sealedFilePath(const QString &dataDir) { return dataDir + QStringLiteral("/secure-store.bin"); }

std::optional<StoreValues> loadSealedFile(const QString &path, const QByteArray &key)
{
    QFile file(path);
    // Asked before opening, so that a first start is not taken for a file that cannot be read.
    if (!file.exists())
        return StoreValues();
    const QByteArray sealed = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // readAll() also returns an empty array on failure. Without this test a passing read error
    // would look like damage, and a good file would be moved aside.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        qWarning().noquote() << QStringLiteral("Secure store: %1 cannot be read (%2); it is left as it is; "
                                               "values last only until the program ends")
                                    .arg(path, file.errorString());
        return std::nullopt;
    }
    // Closed before setAside(), since Windows refuses to rename a file that is held open.
    file.close();
    if (const auto values = openSealedStore(sealed, key))
        return values;
    const QString aside = setAside(path);
    qWarning().noquote() << QStringLiteral("Secure store: %1 could not be decrypted; %2; starting empty")
                                .arg(path,
                                     aside.isEmpty() ? QStringLiteral("it could not be moved aside")
                                                     : QStringLiteral("moved aside to ") + aside);
    return StoreValues();
}

bool writeSealedFile(const QString &path, const QByteArray &key, const StoreValues &values)
{
    QJsonObject object;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), it.value());
    // Data goes to a temporary file that takes the place of `path` in commit(); when an earlier
    // step fails, the old file stays.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)
        && file.write(sealStoreText(QJsonDocument(object).toJson(QJsonDocument::Compact), key)) >= 0 && file.commit())
        return true;
    qWarning().noquote() << QStringLiteral("Secure store: could not write %1: %2").arg(path, file.errorString());
    return false;
}

QString setAside(const QString &path)
{
    // Milliseconds keep names apart; rename() fails rather than replace a file that already has
    // the name.
    const QString aside = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    return QFile::rename(path, aside) ? aside : QString();
}
