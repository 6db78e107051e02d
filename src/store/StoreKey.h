#pragma once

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
// through to the disk. Returns an empty array when no key can be had this time: none could
// be kept anywhere, the key file exists but cannot be read, or a store exists that the
// keychain holds the key of and the keychain does not answer. The store is then left as it
// is and values live in memory only. File work runs on `pool`.
QCoro::Task<QByteArray> obtainStoreKey(QString dataDir, std::shared_ptr<QThreadPool> pool, KeychainAccess keychain);
