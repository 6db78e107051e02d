/*
 * Declares the state behind the profile page. start() launches both requests; each one fills its
 * own group of members and then emits that group's single change signal, so the account part and
 * the device part can finish in either order.
 */
#pragma once

#include "text/ExpiryDate.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The profile page: the account record and the registered devices, requested side by side
// when the page opens and applied only while it is open.
class ProfileScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool accountLoading READ accountLoading NOTIFY accountChanged)
    Q_PROPERTY(QString name READ name NOTIFY accountChanged)
    Q_PROPERTY(QString email READ email NOTIFY accountChanged)
    Q_PROPERTY(QString enabledText READ enabledText NOTIFY accountChanged)
    Q_PROPERTY(QString premiumText READ premiumText NOTIFY accountChanged)
    Q_PROPERTY(QString expireText READ expireText NOTIFY accountChanged)
    Q_PROPERTY(bool devicesLoading READ devicesLoading NOTIFY devicesChanged)
    // Each device as {"deviceName", "deviceId"}.
    Q_PROPERTY(QVariantList devices READ devices NOTIFY devicesChanged)
public:
    explicit ProfileScreenModel(QObject *parent = nullptr);

    bool accountLoading() const { return m_accountLoading; }
    // An unset name or email reads as an empty string, so the page needs no separate case for a
    // missing value.
    QString name() const { return m_name.value_or(QString()); }
    QString email() const { return m_email.value_or(QString()); }
    QString enabledText() const;
    QString premiumText() const;
    QString expireText() const { return formatExpireDate(m_expireDate); }
    bool devicesLoading() const { return m_devicesLoading; }
    QVariantList devices() const { return m_devices; }

    Q_INVOKABLE void start();

signals:
    void accountChanged();
    void devicesChanged();

private:
    QCoro::Task<> fetchAccount();
    QCoro::Task<> fetchDevices();

    // Starts true and is cleared only when a record has been applied.
    bool m_accountLoading = true;
    std::optional<QString> m_name;
    std::optional<QString> m_email;
    // Kept optional so that a value left out of the record stays distinct from 0, though both give
    // the same text.
    std::optional<int> m_enabled;
    std::optional<int> m_premium;
    std::optional<QString> m_expireDate;
    bool m_devicesLoading = true;
    QVariantList m_devices;
};
