#pragma once

#include <QByteArray>
#include <QString>
#include <QCoroTask>

#include <chrono>

// One secret in the OS keychain (Secret Service or KWallet on Linux, Credential Manager on
// Windows) through QtKeychain. Every call is bounded by the caller's time-out: a keychain
// that never answers costs that long and no more.
struct KeychainReply {
    enum Status { Ok, NotFound, Failed };
    Status status = Failed;
    QByteArray secret; // set when a read succeeded
    QString error;     // set when Failed: the keychain's reason, or that it did not answer in time
};

// On Windows the credential's name is "<service>/<entry>".
QCoro::Task<KeychainReply> readKeychainSecret(QString service, QString entry, std::chrono::milliseconds timeout);
QCoro::Task<KeychainReply> writeKeychainSecret(QString service, QString entry, QByteArray secret,
                                               std::chrono::milliseconds timeout);
