#pragma once

#include "Secret.h"
#include "platform/Keychain.h"

#include <QByteArray>
#include <QString>
#include <QCoroTask>

#include <functional>
#include <memory>

class QThreadPool;

// How the Secure store reaches the keychain entry that holds its key.
struct KeychainAccess {
    std::function<QCoro::Task<KeychainReply>()> read;
    std::function<QCoro::Task<KeychainReply>(QByteArray key)> write;

    // The OS keychain: service "kolmira", entry "secure-store-key", 1.5 s per call.
    static KeychainAccess system();
};

QString keyFilePath(const QString &dataDir);

// The 32-byte key that seals the Secure store in `dataDir`, chosen the same way every time:
// an existing key file wins; otherwise the keychain entry, created there when missing;
// when the keychain cannot be used, a new key file readable only by its owner, written
// through to the disk. A new key is made only where no store exists: a store without a key
// file was sealed with the keychain's key, and while the keychain does not give it (no
// answer, no entry, an entry that is no key) nothing is written. Returns a null Secret when
// no key can be had this time: none could be kept anywhere, the key file exists but cannot
// be read, or the keychain does not give the existing store's key. The store is then left as
// it is and values live in memory only. File work runs on `pool`.
QCoro::Task<Secret> obtainStoreKey(QString dataDir, std::shared_ptr<QThreadPool> pool, KeychainAccess keychain);
