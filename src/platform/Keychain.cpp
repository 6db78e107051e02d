#include "Keychain.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QThread>
#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <functional>
#include <memory>

namespace {

// QtKeychain connects to the D-Bus session bus synchronously on the thread that starts a job;
// a bus that accepts the connection but never answers would freeze that thread. So jobs run
// on a thread of their own and the caller only waits on its timer. The thread is never
// destroyed: a job stuck in such a bus cannot be joined.
QObject *keychainThreadContext()
{
    static QObject *context = [] {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("keychain"));
        thread->start();
        auto *context = new QObject;
        context->moveToThread(thread);
        qAddPostRoutine([] {
            QThread *thread = keychainThreadContext()->thread();
            thread->quit();
            thread->wait(std::chrono::milliseconds(500));
        });
        return context;
    }();
    return context;
}

KeychainReply replyOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError: {
        const auto *read = qobject_cast<const QKeychain::ReadPasswordJob *>(&job);
        return {KeychainReply::Ok, read ? read->binaryData() : QByteArray(), {}};
    }
    case QKeychain::EntryNotFound: return {KeychainReply::NotFound, {}, {}};
    default: return {KeychainReply::Failed, {}, job.errorString()};
    }
}

QCoro::Task<KeychainReply> runJob(std::function<QKeychain::Job *()> makeJob, std::chrono::milliseconds timeout)
{
    auto promise = std::make_shared<QPromise<KeychainReply>>();
    promise->start();
    QFutureWatcher<KeychainReply> watcher;
    watcher.setFuture(promise->future());

    QMetaObject::invokeMethod(keychainThreadContext(), [makeJob, promise] {
        QKeychain::Job *job = makeJob(); // deletes itself once finished
        QObject::connect(job, &QKeychain::Job::finished, [promise](QKeychain::Job *job) {
            promise->addResult(replyOf(*job));
            promise->finish();
        });
        job->start();
    });

    auto finishing = qCoro(&watcher, &QFutureWatcherBase::finished, timeout);
    const bool answered = (co_await finishing).has_value();
    if (!answered) {
        co_return KeychainReply{
            KeychainReply::Failed, {}, QStringLiteral("no answer within %1 ms").arg(timeout.count())};
    }
    co_return watcher.result();
}

// The name QtKeychain keeps the secret under. Its Windows backend names a credential by the
// entry alone, and the Credential Manager holds every program's credentials side by side: the
// service goes into the name there, so that no other program's entry of the same name is ours.
QString keyOf(const QString &service, const QString &entry)
{
#ifdef Q_OS_WIN
    return service + QLatin1Char('/') + entry;
#else
    Q_UNUSED(service);
    return entry;
#endif
}

} // namespace

QCoro::Task<KeychainReply> readKeychainSecret(QString service, QString entry, std::chrono::milliseconds timeout)
{
    return runJob(
        [service, entry]() -> QKeychain::Job * {
            auto *job = new QKeychain::ReadPasswordJob(service);
            job->setKey(keyOf(service, entry));
            return job;
        },
        timeout);
}

QCoro::Task<KeychainReply> writeKeychainSecret(QString service, QString entry, QByteArray secret,
                                               std::chrono::milliseconds timeout)
{
    return runJob(
        [service, entry, secret]() -> QKeychain::Job * {
            auto *job = new QKeychain::WritePasswordJob(service);
            job->setKey(keyOf(service, entry));
            job->setBinaryData(secret);
            return job;
        },
        timeout);
}
