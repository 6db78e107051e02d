/*
 * Builds the shared stores and services and starts opening the Secure store at once, without
 * waiting; whenStoreOpen lets others wait for it.
 */
#include "AppContext.h"

#include <QCoroSignal>
#include <QPointer>

// Members are built in the header's order: playerCaFile must stay declared before api, which moves
// config away.
AppContext::AppContext(ServiceConfig config, const QString &dataDir, TimeoutTable timeouts, DeviceIdentity identity)
    : store(dataDir), preferences(dataDir), playerCaFile(dataDir, config.extraCaCertificates, config.caFile),
      api(std::move(config), store, timeouts), auth(api, store, std::move(identity)), notices(api), profile(api, store),
      favourites(api, store), series(api, store), movies(api), adultMovies(api), channels(api), football(api),
      highlights(api)
{
    openStore();
}

AppContext::~AppContext()
{
    // The services below await the client's calls: those end while the services still live.
    api.endPendingCalls();
}

QCoro::Task<> AppContext::openStore()
{
    QPointer<AppContext> self(this);
    co_await store.open();
    // This object may be destroyed during the wait.
    if (!self)
        co_return;
    m_storeOpen = true;
    emit storeOpened();
}

QCoro::Task<> AppContext::whenStoreOpen()
{
    if (!m_storeOpen)
        co_await qCoro(this, &AppContext::storeOpened);
}
