#pragma once

#include "account/AccountProfile.h"
#include "account/Auth.h"
#include "account/HomeNotices.h"
#include "catalog/Channels.h"
#include "catalog/Favourites.h"
#include "catalog/Football.h"
#include "catalog/Highlights.h"
#include "catalog/Movies.h"
#include "catalog/Series.h"
#include "service/ApiClient.h"
#include "service/CaBundle.h"
#include "store/Preferences.h"
#include "store/SecureStore.h"

#include <QCoroTask>
#include <QObject>

// Everything the screens share for the life of the process: the two stores and the
// service operations over one ApiClient. Nothing else is shared between screens.
class AppContext : public QObject
{
    Q_OBJECT
public:
    AppContext(ServiceConfig config, const QString &dataDir, TimeoutTable timeouts = {},
               DeviceIdentity identity = currentDeviceIdentity());
    ~AppContext() override;

    // Completes once the Secure store has loaded its values (at once when it already has).
    QCoro::Task<> whenStoreOpen();

    SecureStore store;
    Preferences preferences;
    // What the video player trusts: what the service client trusts.
    PlayerCaFile playerCaFile;
    ApiClient api;
    Auth auth;
    HomeNotices notices;
    AccountProfile profile;
    Favourites favourites;
    Series series;
    Movies movies;
    AdultMovies adultMovies;
    Channels channels;
    Football football;
    Highlights highlights;

signals:
    void storeOpened();

private:
    QCoro::Task<> openStore();

    bool m_storeOpen = false;
};
