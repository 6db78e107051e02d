#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class ApiClient;
class SecureStore;

// The account as the profile page shows it; every field may be missing.
struct ProfileRecord {
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<int> enabled;        // 1: enabled
    std::optional<int> isPremium;      // 1: premium
    std::optional<QString> expireDate; // as sent
};

struct DeviceRecord {
    QString deviceName; // empty when the service sends none
    QString deviceId;
};

// "data" of a profile answer: its first element when it is a non-empty list, else an empty record.
ProfileRecord profileRecordFrom(const QJsonValue &data);
// "data" of a device-list answer when it is a list, else nothing.
std::optional<QList<DeviceRecord>> deviceRecordsFrom(const QJsonValue &data);

// The two reads of the profile page: the account record and the machines registered to it.
class AccountProfile
{
public:
    AccountProfile(ApiClient &api, SecureStore &store);

    // The record on HTTP 200 with "status" "success", else nothing (a failed request is logged).
    QCoro::Task<std::optional<ProfileRecord>> fetchAccount();
    // The registered devices; empty on any failure.
    QCoro::Task<QList<DeviceRecord>> fetchDevices();

private:
    QJsonValue storedEmail() const;

    ApiClient &m_api;
    SecureStore &m_store;
};
