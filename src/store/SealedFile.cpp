/*
 * Turns a map of secrets into an encrypted file and back. Writing builds a JSON object, seals it
 * and replaces the file; reading goes through unseal() and parseValues(). Their failures reach
 * loadSealedFile(), which decides between starting empty and returning nothing, so that the caller
 * keeps off the file. Decrypted text goes straight into guarded memory, and the plain strings and
 * the JSON buffer made on the way are passed to wipe() after use.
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

// Format tag and version, then (from version 2) the key id; bound to the ciphertext as
// associated data so that a file of another format, version or key never decrypts.
const QByteArray tagV1 = QByteArrayLiteral("KLMSS\x01");
// The only tag seal() writes; tagV1 is still accepted when reading. Both are 6 bytes, so the
// header takes 22 bytes with the key id and 6 without.
const QByteArray tagV2 = QByteArrayLiteral("KLMSS\x02");
constexpr qsizetype keyIdSize = 16;
constexpr qsizetype nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype tagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr qsizetype keySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

const auto *bytes(QByteArrayView data) { return reinterpret_cast<const unsigned char *>(data.data()); }

// Names the key without telling anything about it: a keyed BLAKE2b hash of a fixed text.
QByteArray keyId(const Secret &key)
{
    // The id depends on this text: with another one, files sealed earlier would no longer match
    // their own key and would read as OtherKey.
    static const QByteArray purpose = QByteArrayLiteral("kolmira secure store key id");
    QByteArray id(keyIdSize, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(id.data()), id.size(), bytes(purpose), purpose.size(),
                       key.data(), key.size());
    return id;
}

QByteArray seal(QByteArrayView plain, const Secret &key)
{
    const QByteArray header = tagV2 + keyId(key);
    // Header, nonce, ciphertext and tag lie one after another: 100 bytes of JSON take 22 + 24 +
    // 100 + 16 = 162. The buffer can start uninitialized because the steps below fill all of it.
    QByteArray sealed(header.size() + nonceSize + plain.size() + tagSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    std::copy(header.cbegin(), header.cend(), out);
    unsigned char *nonce = out + header.size();
    // The nonce need not be secret, only unrepeated under one key; 24 random bytes make a repeat
    // negligible without a stored counter.
    randombytes_buf(nonce, nonceSize);
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + nonceSize, nullptr, bytes(plain), plain.size(), bytes(header),
                                               header.size(), nullptr, nonce, key.data());
    return sealed;
}

struct Unsealed {
    // Damaged is the default so that a plain {} reports damage.
    OpenedStore::Outcome outcome = OpenedStore::Damaged;
    Secret plain;
};

Unsealed unseal(QByteArrayView sealed, const Secret &key)
{
    // libsodium takes the key as a bare pointer and reads keySize bytes from it, so the length has
    // to be checked first.
    if (key.size() != keySize)
        return {};
    qsizetype headerSize = 0;
    // The length test comes before the slice, which must lie within the data. A version 2 file cut
    // inside its key id matches neither branch, keeps headerSize at 0 and ends as damaged.
    if (sealed.startsWith(tagV2) && sealed.size() >= tagV2.size() + keyIdSize) {
        headerSize = tagV2.size() + keyIdSize;
        if (sealed.sliced(tagV2.size(), keyIdSize) != keyId(key))
            return {OpenedStore::OtherKey, {}};
    } else if (sealed.startsWith(tagV1)) {
        headerSize = tagV1.size();
    }
    // Keeps the sizes below from going negative: a version 2 file of an empty text has 22 + 24 +
    // 16 = 62 bytes, and anything shorter is damaged.
    if (headerSize == 0 || sealed.size() < headerSize + nonceSize + tagSize)
        return {};
    const QByteArrayView header = sealed.first(headerSize);
    const unsigned char *nonce = bytes(sealed) + headerSize;
    const unsigned char *cipher = nonce + nonceSize;
    const qsizetype cipherSize = sealed.size() - headerSize - nonceSize;
    Secret plain = Secret::make(cipherSize - tagSize, [&](unsigned char *out) -> qsizetype {
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(out, nullptr, nullptr, cipher, cipherSize, bytes(header),
                                                       header.size(), nonce, key.data())
            != 0)
            return -1;
        return cipherSize - tagSize;
    });
    // Null means that authentication failed; an empty text that decrypts gives a Secret of size 0
    // that is not null.
    if (plain.isNull())
        return {};
    return {OpenedStore::Opened, std::move(plain)};
}

std::optional<StoreValues> parseValues(const Secret &json)
{
    // Read in place: the parser's own copies are the toolkit's, freed as it returns.
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(json.data()), json.size()));
    if (!document.isObject())
        return std::nullopt;
    StoreValues values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            continue;
        QString text = it.value().toString();
        values.insert(it.key(), Secret::ofText(text));
        wipe(text);
    }
    return values;
}

} // namespace

QByteArray sealStoreText(QByteArrayView json, const Secret &key) { return seal(json, key); }

OpenedStore openSealedStore(QByteArrayView sealed, const Secret &key)
{
    const Unsealed unsealed = unseal(sealed, key);
    if (unsealed.outcome != OpenedStore::Opened)
        return {unsealed.outcome, {}};
    if (auto values = parseValues(unsealed.plain))
        return {OpenedStore::Opened, std::move(*values)};
    return {};
}

QString sealedFilePath(const QString &dataDir) { return dataDir + QStringLiteral("/secure-store.bin"); }

std::optional<StoreValues> loadSealedFile(const QString &path, const Secret &key)
{
    QFile file(path);
    if (!file.exists())
        return StoreValues();
    // An empty array stands for both a failed open and an empty file; the state of the file tells
    // them apart below, and an empty file goes on as damaged.
    const QByteArray sealed = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        qWarning().noquote() << QStringLiteral("Secure store: %1 cannot be read (%2); it is left as it is; "
                                               "values last only until the program ends")
                                    .arg(path, file.errorString());
        return std::nullopt;
    }
    // Closed before setAside() may rename it, since some systems refuse to rename an open file.
    file.close();
    OpenedStore opened = openSealedStore(sealed, key);
    if (opened.outcome == OpenedStore::Opened)
        return std::move(opened.values);
    if (opened.outcome == OpenedStore::OtherKey) {
        // Not damage: its key may come back (another keychain, a key file restored).
        qWarning().noquote() << QStringLiteral("Secure store: %1 was sealed with another key than the one found; "
                                               "it is left as it is; values last only until the program ends")
                                    .arg(path);
        return std::nullopt;
    }
    const QString aside = setAside(path);
    qWarning().noquote() << QStringLiteral("Secure store: %1 could not be decrypted; %2; starting empty")
                                .arg(path,
                                     aside.isEmpty() ? QStringLiteral("it could not be moved aside")
                                                     : QStringLiteral("moved aside to ") + aside);
    return StoreValues();
}

bool writeSealedFile(const QString &path, const Secret &key, const StoreValues &values)
{
    QJsonObject object;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QString text = it.value().text();
        object.insert(it.key(), text); // the object keeps a copy of its own
        wipe(text);
    }
    QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    const QByteArray sealed = sealStoreText(json, key);
    wipe(json);
    // QSaveFile writes to a temporary file and renames it in commit(), which fails if an earlier
    // write did; until then the old file stays whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(sealed) >= 0 && file.commit())
        return true;
    qWarning().noquote() << QStringLiteral("Secure store: could not write %1: %2").arg(path, file.errorString());
    return false;
}

QString setAside(const QString &path)
{
    const QString aside = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    // QFile::rename() does not replace an existing file, so a copy set aside earlier is not
    // overwritten.
    return QFile::rename(path, aside) ? aside : QString();
}
