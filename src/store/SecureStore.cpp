/*
 * Serves secrets from memory and keeps an encrypted copy on disk. open() obtains the key, loads
 * the file on the worker thread, then lays writes made in the meantime over what it read; after
 * that a change makes persist() queue the whole map. Without a usable key the values stay in
 * memory only. flush() waits for the opening and then for the newest write.
 */
#include "SecureStore.h"

#include "Background.h"

#include <QDir>
#include <QPointer>
#include <QPromise>
#include <QCoroFuture>

SecureStore::SecureStore(QString dataDir, KeychainAccess keychain, QObject *parent)
    : QObject(parent), m_dataDir(std::move(dataDir)), m_keychain(std::move(keychain))
{
    m_worker->setMaxThreadCount(1);
}

SecureStore::~SecureStore() { m_worker->waitForDone(); }

QCoro::Task<> SecureStore::open()
{
    if (m_opening.isRunning()) { // a second caller waits for the first
        QFuture<void> opening = m_opening;
        co_await opening;
        co_return;
    }
    if (m_opened)
        co_return;
    // If this coroutine returns early, the promise is destroyed unfinished, which cancels its
    // future and so releases those waiting on it.
    QPromise<void> opening;
    m_opening = opening.future();
    opening.start();
    QPointer<SecureStore> self(this);

    const QString dataDir = m_dataDir;
    const std::shared_ptr<QThreadPool> worker = m_worker;
    QFuture<void> creatingDir = runInPool(*worker, [dataDir] { QDir().mkpath(dataDir); });
    co_await creatingDir;
    QCoro::Task<Secret> obtainingKey = obtainStoreKey(dataDir, worker, m_keychain);
    Secret key = co_await obtainingKey;
    if (!self)
        co_return;
    StoreValues loaded;
    if (!key.isNull()) {
        const QString path = sealedFilePath(dataDir);
        QFuture<std::optional<StoreValues>> loading
            = runInPool(*worker, [path, key] { return loadSealedFile(path, key); });
        const std::optional<StoreValues> read = co_await loading;
        if (!self)
            co_return;
        if (read)
            loaded = *read;
        else
            key = Secret(); // a file that could not be read, or was sealed with another key, is never written over
    }

    // Early writes are newer than the file: with a=1 and b=2 on disk, an early a=3 and a removal
    // of b leave a=3 alone.
    for (auto it = m_earlyWrites.cbegin(); it != m_earlyWrites.cend(); ++it) {
        if (it.value())
            loaded.insert(it.key(), *it.value());
        else
            loaded.remove(it.key());
    }
    const bool changed = !m_earlyWrites.isEmpty();
    m_earlyWrites.clear();
    m_values = loaded;
    m_key = key;
    m_opened = true;
    if (changed)
        persist();
    // Finished after persist(), so that flush() finds m_lastWrite already set for the early
    // writes.
    opening.finish();
}

std::optional<QString> SecureStore::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? std::nullopt : std::optional(it->text());
}

void SecureStore::setValue(const QString &key, const std::optional<QString> &value)
{
    const std::optional<Secret> secret = value ? std::optional(Secret::ofText(*value)) : std::nullopt;
    // Noted ahead of the comparison below: before opening, a removal may find nothing in memory,
    // yet must still take the key out of what the file holds.
    if (!m_opened)
        m_earlyWrites.insert(key, secret);
    const auto it = m_values.constFind(key);
    if (it == m_values.cend() ? !secret : secret && *it == *secret)
        return;
    if (secret)
        m_values.insert(key, *secret);
    else
        m_values.remove(key);
    if (m_opened)
        persist();
}

void SecureStore::remove(const QString &key) { setValue(key, std::nullopt); }

QCoro::Task<> SecureStore::flush()
{
    QPointer<SecureStore> self(this);
    QFuture<void> opening = m_opening;
    co_await opening;
    if (!self)
        co_return;
    QFuture<void> lastWrite = m_lastWrite;
    co_await lastWrite;
}

void SecureStore::persist()
{
    if (m_key.isNull())
        return;
    // With writes 7 and 8 both queued, job 7 sees 8 and skips itself. Each job carries the whole
    // map, so waiting for the last one is enough.
    const quint64 generation = ++*m_latestWrite;
    m_lastWrite = runInPool(
        *m_worker,
        [latest = m_latestWrite, generation, path = sealedFilePath(m_dataDir), key = m_key, values = m_values] {
            if (generation == latest->load())
                writeSealedFile(path, key, values);
        });
}
