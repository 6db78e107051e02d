#pragma once

#include "ContentService.h"
#include "DemoAccounts.h"
#include "service/ApiClient.h"
#include "store/SecureStore.h"

#include <QCoroTask>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

// A fresh Secure store in a folder of its own and an ApiClient that trusts the stand-in
// service's private CA: what every account and catalogue test starts from.
struct ClientHarness {
    QTemporaryDir dataDir;
    std::unique_ptr<SecureStore> store;
    std::unique_ptr<ApiClient> api;

    explicit ClientHarness(const QUrl &baseUrl, const QList<QSslCertificate> &cas, TimeoutTable timeouts = {})
    {
        store = std::make_unique<SecureStore>(dataDir.path());
        QCoro::waitFor(store->open());
        ServiceConfig config;
        config.baseUrl = baseUrl;
        config.extraCaCertificates = cas;
        api = std::make_unique<ApiClient>(config, *store, timeouts);
    }
    ClientHarness(const ContentService &service, TimeoutTable timeouts = {})
        : ClientHarness(service.baseUrl(), service.caCertificates(), timeouts)
    {}

    // Every key the program keeps in the Secure store, with its value or none.
    QMap<QString, std::optional<QString>> snapshot() const
    {
        static const QStringList keys
            = {"email",          "password",           "api_token",      "isLoggedIn",           "device_id",
               "isPremium",      "enableLocalAds",     "vodPlay_image",  "vodPlay_url",          "startapp_id",
               "enableStartapp", "enableStartappTest", "appOpen_image",  "appOpen_url",          "tvPlay_image",
               "tvPlay_url",     "homeBanner_image",   "homeBanner_url", "infoPageBanner_image", "infoPageBanner_url"};
        QMap<QString, std::optional<QString>> values;
        for (const QString &key : keys)
            values.insert(key, store->value(key));
        return values;
    }
};

// A client signed in to the stand-in service, its token and e-mail stored, with the
// service's request log cleared so that a test sees its own calls only.
inline std::unique_ptr<ClientHarness> signedInClient(ContentService &service,
                                                     const char *email = DemoAccounts::premiumEmail,
                                                     const char *password = DemoAccounts::premiumPassword)
{
    auto client = std::make_unique<ClientHarness>(service);
    client->store->setValue("api_token", service.login(email, password));
    client->store->setValue("email", QString::fromLatin1(email));
    service.clearRequests();
    return client;
}

// Shrunk time-outs so that a stalled call can be tested in seconds, not minutes.
inline TimeoutTable shortTimeouts()
{
    using namespace std::chrono_literals;
    return TimeoutTable{{1000ms, 1000ms}, {1000ms, 1000ms}};
}
