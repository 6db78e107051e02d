/*
 * Loads the account record and the device list through two independent coroutines and turns them
 * into texts and rows for the page.
 */
#include "ProfileScreenModel.h"

#include "shell/App.h"
#include "shell/AppContext.h"

#include <QPointer>
#include <QVariantMap>

ProfileScreenModel::ProfileScreenModel(QObject *parent) : QObject(parent) {}

QString ProfileScreenModel::enabledText() const
{
    // Only 1 gives "Yes"; 0, another number or an unset value gives "No".
    return m_enabled == 1 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString ProfileScreenModel::premiumText() const
{
    return m_premium == 1 ? QStringLiteral("Premium") : QStringLiteral("Free");
}

void ProfileScreenModel::start()
{
    fetchAccount();
    fetchDevices();
}

QCoro::Task<> ProfileScreenModel::fetchAccount()
{
    QPointer<ProfileScreenModel> self(this);
    const auto record = co_await App::instance()->context().profile.fetchAccount();
    // Without a record nothing is changed or signalled, so accountLoading stays true.
    if (!self || !record)
        co_return;
    m_email = record->email;
    m_name = record->name;
    m_enabled = record->enabled;
    m_premium = record->isPremium;
    m_expireDate = record->expireDate;
    m_accountLoading = false;
    emit accountChanged();
}

QCoro::Task<> ProfileScreenModel::fetchDevices()
{
    QPointer<ProfileScreenModel> self(this);
    // Signalled before the request, so a repeated start() shows the loading state again while the
    // old rows remain until the answer.
    m_devicesLoading = true;
    emit devicesChanged();
    const QList<DeviceRecord> records = co_await App::instance()->context().profile.fetchDevices();
    if (!self)
        co_return;
    m_devices.clear();
    for (const DeviceRecord &device : records)
        m_devices.append(QVariantMap{{QStringLiteral("deviceName"), device.deviceName},
                                     {QStringLiteral("deviceId"), device.deviceId}});
    // An empty answer also ends the loading state, with no rows.
    m_devicesLoading = false;
    emit devicesChanged();
}
