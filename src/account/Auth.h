#pragma once

#include "platform/DeviceIdentity.h"

#include <QCoroTask>
#include <QString>

class ApiClient;
class SecureStore;

// The account's life cycle on this machine: sign in and register the machine, re-validate
// the stored session, log out, and refresh the premium flag and the ad settings. Every
// outcome is a result word or a store write; nothing here shows anything.
class Auth
{
public:
    Auth(ApiClient &api, SecureStore &store, DeviceIdentity identity);

    QCoro::Task<QString> doLogin(QString email, QString password);
    QCoro::Task<QString> addDevice(QString email);
    QCoro::Task<> deleteDevice(QString machineId, QString email);
    QCoro::Task<bool> logOutAndInvalidateToken();
    QCoro::Task<QString> check_auth();
    QCoro::Task<QString> fetchPremium();
    QCoro::Task<> savePremium();
    QCoro::Task<> getAndSaveAdssetting();

    // True while a logout started behind a refused device registration still runs.
    bool hasBackgroundWork() const { return m_backgroundJobs > 0; }

private:
    QCoro::Task<> logOutInBackground();

    ApiClient &m_api;
    SecureStore &m_store;
    DeviceIdentity m_identity;
    int m_backgroundJobs = 0;
};
