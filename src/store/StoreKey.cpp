#include "StoreKey.h"

#include "Background.h"
#include "SealedFile.h"
#include "platform/DiskSync.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QCoroFuture>

#include <sodium.h>

using namespace std::chrono_literals;

namespace {

constexpr qsizetype keySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void log(const QString &line) { qInfo().noquote() << QStringLiteral("Secure store: ") + line; }

struct KeyFile {
    enum State { Missing, Valid, Invalid, Unopenable } state = Missing;
    Secret key;
    QString error; // why an Unopenable file could not be read
    bool sealedFileExists = false;
};

KeyFile inspectKeyFile(const QString &dataDir)
{
    KeyFile result;
    result.sealedFileExists = QFile::exists(sealedFilePath(dataDir));
    QFile file(keyFilePath(dataDir));
    if (!file.exists())
        return result;
    // Unbuffered: the key goes straight into locked memory, through no buffer of the toolkit's.
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        result.key = Secret::make(keySize + 1, [&file](unsigned char *data) {
            return file.read(reinterpret_cast<char *>(data), keySize + 1);
        });
    if (!file.isOpen() || file.error() != QFileDevice::NoError || result.key.isNull()) {
        result.state = KeyFile::Unopenable;
        result.error = file.errorString();
        result.key = Secret();
        return result;
    }
    result.state = result.key.size() == keySize ? KeyFile::Valid : KeyFile::Invalid;
    return result;
}

// Created exclusively and owner-only from the first byte, so the key is never readable by
// others and a key file that exists is never replaced. On the disk, folder entry included,
// before the key seals anything: a store sealed with a key lost in a power cut is lost too.
bool createKeyFile(const QString &path, const Secret &key)
{
    QFile file(path);
    QString problem;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, ownerOnly)
        || file.write(reinterpret_cast<const char *>(key.data()), key.size()) != key.size())
        problem = file.errorString();
    else if (!syncFileToDisk(file) || !syncFolderToDisk(QFileInfo(path).absolutePath()))
        problem = QStringLiteral("it could not be flushed to the disk");
    else
        return true;
    qWarning().noquote() << QStringLiteral("Secure store: could not create the key file %1: %2").arg(path, problem);
    if (file.isOpen()) {
        file.close();
        file.remove();
    }
    return false;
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

QString keyFilePath(const QString &dataDir) { return dataDir + QStringLiteral("/secure-store.key"); }

QCoro::Task<Secret> obtainStoreKey(QString dataDir, std::shared_ptr<QThreadPool> pool, KeychainAccess keychain)
{
    if (sodium_init() < 0) {
        qWarning().noquote() << "Secure store: libsodium could not be initialised";
        co_return Secret();
    }
    const QString keyPath = keyFilePath(dataDir);
    const QString storePath = sealedFilePath(dataDir);
    QFuture<KeyFile> inspecting = runInPool(*pool, [dataDir] { return inspectKeyFile(dataDir); });
    KeyFile keyFile = co_await inspecting;
    if (keyFile.state == KeyFile::Valid) {
        log(QStringLiteral("key from the owner-only file %1").arg(keyPath));
        co_return keyFile.key;
    }
    if (keyFile.state == KeyFile::Unopenable) {
        // Locked, or not ours to read now: the store was sealed with it, so nothing is touched.
        qWarning().noquote() << QStringLiteral("Secure store: the key file %1 cannot be read (%2); it and the store "
                                               "are left as they are; values last only until the program ends")
                                    .arg(keyPath, keyFile.error);
        co_return Secret();
    }
    if (keyFile.state == KeyFile::Invalid) {
        // A key file is made only where no store exists yet, so the store beside it was sealed
        // with it: that key is gone, and the store goes aside with it.
        const bool withStore = keyFile.sealedFileExists;
        QFuture<QStringList> settingAside = runInPool(*pool, [keyPath, storePath, withStore] {
            return QStringList{setAside(keyPath), withStore ? setAside(storePath) : QString()};
        });
        const QStringList aside = co_await settingAside;
        qWarning().noquote() << QStringLiteral("Secure store: the key file %1 does not hold a key; moved aside to %2%3")
                                    .arg(keyPath, aside[0],
                                         withStore ? QStringLiteral(", and the store it sealed to ") + aside[1]
                                                   : QString());
        keyFile.sealedFileExists = withStore && aside[1].isEmpty();
    }

    QCoro::Task<KeychainReply> reading = keychain.read();
    KeychainReply stored = co_await reading;
    const Secret entry = Secret::copyOf(stored.secret);
    wipe(stored.secret);
    if (stored.status == KeychainReply::Ok && entry.size() == keySize) {
        log(QStringLiteral("key from the OS keychain"));
        co_return entry;
    }
    QString reason;
    if (stored.status == KeychainReply::Ok)
        reason = QStringLiteral("its entry does not hold a key");
    else if (stored.status == KeychainReply::NotFound)
        reason = QStringLiteral("it has no entry for it: another keychain may answer now, or it was reset");
    else
        reason = stored.error;
    if (keyFile.sealedFileExists) {
        // No key file: the existing store was sealed with the keychain's key. Whatever this
        // keychain answers now, that key may still be had (from the keychain that made it,
        // once it answers again), so no new key may take its place and seal over the store;
        // this session runs without them and the next start asks again.
        qWarning().noquote() << QStringLiteral("Secure store: the OS keychain holds the key of the existing "
                                               "store but cannot be used now (%1); the store is left as it is, "
                                               "values last only until the program ends and the keychain is "
                                               "asked again at the next start")
                                    .arg(reason);
        co_return Secret();
    }

    const Secret key = Secret::random(keySize);
    if (stored.status == KeychainReply::NotFound) {
        // The keychain keeps its own copies of what it is given, beyond this program's reach.
        QCoro::Task<KeychainReply> writing = keychain.write(key.bytes().toByteArray());
        const KeychainReply written = co_await writing;
        if (written.status == KeychainReply::Ok) {
            log(QStringLiteral("new key kept in the OS keychain"));
            co_return key;
        }
        reason = written.error;
    }
    QFuture<bool> creating = runInPool(*pool, [keyPath, key] { return createKeyFile(keyPath, key); });
    const bool created = co_await creating;
    if (created) {
        log(QStringLiteral("OS keychain not available (%1); key kept in the owner-only file %2").arg(reason, keyPath));
        co_return key;
    }
    qWarning().noquote() << "Secure store: no key could be kept; values last only until the program ends";
    co_return Secret();
}
