/*
 * Asks the service for the stored account and its devices, and turns the JSON answers into plain
 * records. Both fetches put the stored email in a POST body, require HTTP 200 with a success
 * status, then hand the data to a mapper that needs no network. The references to the client and
 * the store are used by running tasks, so both must outlive them.
 */
#include "AccountProfile.h"

#include "service/ApiClient.h"
#include "service/JsonText.h"
#include "store/SecureStore.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace {
// A missing key, a null and a value of another type all give none; an empty string is still a
// value.
std::optional<QString> textOrNone(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<int> integerOrNone(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A JSON true or "1" gives none. A number that is not whole is still present but reads as 0,
    // so 1.5 becomes 0.
    return value.isDouble() ? std::optional(value.toInt()) : std::nullopt;
}
} // namespace

ProfileRecord profileRecordFrom(const QJsonValue &data)
{
    const QJsonArray list = data.toArray();
    // toArray() and toObject() give empty results for the wrong type, so malformed data ends as a
    // record with no fields set.
    const QJsonObject record = list.isEmpty() ? QJsonObject() : list.first().toObject();
    return {textOrNone(record, "name"), textOrNone(record, "email"), integerOrNone(record, "enabled"),
            integerOrNone(record, "is_premium"), textOrNone(record, "expire_date")};
}

std::optional<QList<DeviceRecord>> deviceRecordsFrom(const QJsonValue &data)
{
    if (!data.isArray())
        return std::nullopt;
    QList<DeviceRecord> devices;
    for (const QJsonValue &entry : listValues(data)) {
        const QJsonObject device = entry.toObject();
        devices.append({textOrNone(device, "device_name").value_or(QString()),
                        textOrNone(device, "device_id").value_or(QString())});
    }
    return devices;
}

AccountProfile::AccountProfile(ApiClient &api, SecureStore &store) : m_api(api), m_store(store) {}

QJsonValue AccountProfile::storedEmail() const { return textOrNull(m_store.value(QStringLiteral("email"))); }

QCoro::Task<std::optional<ProfileRecord>> AccountProfile::fetchAccount()
{
    const OrderedJsonObject body{{QStringLiteral("email"), storedEmail()}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/profile"), body, CallKind::Profile);
    if (!reply.answered()) {
        qInfo().noquote() << QStringLiteral("Error: ") + reply.errorText;
        co_return std::nullopt;
    }
    if (reply.httpStatus != 200 || !reply.isSuccess())
        co_return std::nullopt;
    co_return profileRecordFrom(reply.data());
}

QCoro::Task<QList<DeviceRecord>> AccountProfile::fetchDevices()
{
    const OrderedJsonObject body{{QStringLiteral("user_email"), storedEmail()}};
    const ApiReply reply = co_await m_api.post(QStringLiteral("sub/device/get"), body);
    if (reply.httpStatus != 200 || !reply.isSuccess())
        co_return {};
    // A list of the wrong type becomes an empty one here, so callers cannot tell it from an
    // account without devices.
    co_return deviceRecordsFrom(reply.data()).value_or(QList<DeviceRecord>());
}
