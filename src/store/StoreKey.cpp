#include "StoreKey.h"

#include "Background.h"
#include "SealedFile.h"

#include <QDebug>
#include <QFile>
#include <QCoroFuture>

#include <sodium.h>

using namespace std::chrono_literals;

namespace {

constexpr qsizetype keySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void log(const QString &line)
{
    qInfo().noquote() << QStringLiteral("Secure store: ") + line;
}

struct KeyFile {
    enum State { Missing, Valid, Invalid } state = Missing;
    QByteArray key;
    bool sealedFileExists = false;
};

KeyFile inspectKeyFile(const QString &dataDir)
{
    KeyFile result;
    result.sealedFileExists = QFile::exists(sealedFilePath(dataDir));
    QFile file(keyFilePath(dataDir));
    if (!file.exists())
        return result;
    result.key = file.open(QIODevice::ReadOnly) ? file.read(keySize + 1) : QByteArray();
    result.state = result.key.size() == keySize ? KeyFile::Valid : KeyFile::Invalid;
    return result;
}

// Created exclusively and owner-only from the first byte, so the key is never readable by
// others and a key file that exists is never replaced.
bool createKeyFile(const QString &path, const QByteArray &key)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly) && file.write(key) == key.size()
        && file.flush())
        return true;
    qWarning().noquote() << QStringLiteral("Secure store: could not create the key file %1: %2")
                                .arg(path, file.errorString());
    if (file.isOpen()) {
        file.close();
        file.remove();
    }
    return false;
}

QByteArray randomKey()
{
    QByteArray key(keySize, Qt::Uninitialized);
    randombytes_buf(key.data(), key.size());
    return key;
}

} // namespace

KeychainAccess KeychainAccess::system()
{
    static const QString service = QStringLiteral("kolmira");
    static const QString entry = QStringLiteral("secure-store-key");
    // Long enough for a keychain that is up, short enough not to hold start-up back.
    static constexpr auto timeout = 1500ms;
    return {[] { return readKeychainSecret(service, entry, timeout); },
            [](QByteArray key) { return writeKeychainSecret(service, entry, key, timeout); }};
}

QString keyFilePath(const QString &dataDir)
{
    return dataDir + QStringLiteral("/secure-store.key");
}

QCoro::Task<QByteArray> obtainStoreKey(QString dataDir, std::shared_ptr<QThreadPool> pool, KeychainAccess keychain)
{
    if (sodium_init() < 0) {
        qWarning().noquote() << "Secure store: libsodium could not be initialised";
        co_return QByteArray();
    }
    const QString keyPath = keyFilePath(dataDir);
    QFuture<KeyFile> inspecting = runInPool(*pool, [dataDir] { return inspectKeyFile(dataDir); });
    const KeyFile keyFile = co_await inspecting;
    if (keyFile.state == KeyFile::Valid) {
        log(QStringLiteral("key from the owner-only file %1").arg(keyPath));
        co_return keyFile.key;
    }
    if (keyFile.state == KeyFile::Invalid) {
        QFuture<QString> settingAside = runInPool(*pool, [keyPath] { return setAside(keyPath); });
        const QString aside = co_await settingAside;
        qWarning().noquote() << QStringLiteral("Secure store: the key file %1 does not hold a key; moved aside to %2")
                                    .arg(keyPath, aside);
    }

    QString reason;
    QCoro::Task<KeychainReply> reading = keychain.read();
    const KeychainReply stored = co_await reading;
    QByteArray key;
    if (stored.status == KeychainReply::Ok && stored.secret.size() == keySize) {
        log(QStringLiteral("key from the OS keychain"));
        co_return stored.secret;
    } else if (stored.status == KeychainReply::Ok) {
        reason = QStringLiteral("its entry does not hold a key");
    } else if (stored.status == KeychainReply::NotFound) {
        key = randomKey();
        QCoro::Task<KeychainReply> writing = keychain.write(key);
        const KeychainReply written = co_await writing;
        if (written.status == KeychainReply::Ok) {
            log(QStringLiteral("new key kept in the OS keychain"));
            co_return key;
        }
        reason = written.error;
    } else {
        reason = stored.error;
    }

    if (keyFile.state == KeyFile::Missing && keyFile.sealedFileExists
        && stored.status != KeychainReply::NotFound) {
        // No key file: the existing store was sealed with the keychain's key.
        qWarning().noquote() << QStringLiteral("Secure store: the OS keychain holds the key of the existing "
                                               "store but cannot be used now (%1); that store cannot be read")
                                    .arg(reason);
    }
    if (key.isEmpty())
        key = randomKey();
    QFuture<bool> creating = runInPool(*pool, [keyPath, key] { return createKeyFile(keyPath, key); });
    const bool created = co_await creating;
    if (created) {
        log(QStringLiteral("OS keychain not available (%1); key kept in the owner-only file %2").arg(reason, keyPath));
        co_return key;
    }
    qWarning().noquote() << "Secure store: no key could be kept; values last only until the program ends";
    co_return QByteArray();
}
