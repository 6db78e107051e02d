#pragma once

#include "SealedFile.h"
#include "StoreKey.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QCoroTask>

#include <atomic>
#include <memory>
#include <optional>

// The per-user store of secrets (session, credentials, premium and ad settings): texts held
// in memory and sealed to one encrypted file in the data folder. Reads never block; writes
// are persisted in order by a worker thread. The key comes from the OS keychain or, where
// none answers, from an owner-only key file next to the store (see StoreKey.h). When the key
// or the file cannot be had now, the session keeps its values in memory only and leaves
// the files on disk as they are. Key and values are held in locked memory (Secret); value()
// hands out a copy for the caller.
class SecureStore : public QObject
{
    Q_OBJECT
public:
    // dataDir: the per-user data folder for kolmira (e.g. $XDG_DATA_HOME/kolmira); created if missing.
    explicit SecureStore(QString dataDir, KeychainAccess keychain = KeychainAccess::system(),
                         QObject *parent = nullptr);
    ~SecureStore() override; // pending writes are completed before destruction

    // Obtains the key and loads the values; reads before it completes see an empty store.
    // Values written meanwhile are kept and win over the loaded ones.
    QCoro::Task<> open();

    std::optional<QString> value(const QString &key) const;
    // nullopt removes the key; persisted asynchronously.
    void setValue(const QString &key, const std::optional<QString> &value);
    void remove(const QString &key);
    // Completes when every write made so far is on disk (also those made before open() ended).
    QCoro::Task<> flush();

private:
    void persist();

    QString m_dataDir;
    KeychainAccess m_keychain;
    StoreValues m_values;
    // Writes made before open() ended, applied over the loaded values (nullopt: removed).
    QMap<QString, std::optional<Secret>> m_earlyWrites;
    bool m_opened = false;
    Secret m_key; // null: values live in memory only
    // One worker thread: disk work stays off the UI thread and writes land in order. Shared
    // with open() so that a store destroyed while opening leaves it a live pool.
    std::shared_ptr<QThreadPool> m_worker = std::make_shared<QThreadPool>();
    QFuture<void> m_opening;
    QFuture<void> m_lastWrite;
    // A queued write skips itself when a newer snapshot is queued behind it.
    std::shared_ptr<std::atomic<quint64>> m_latestWrite = std::make_shared<std::atomic<quint64>>(0);
};
