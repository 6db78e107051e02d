#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The login screen's behaviour: one login at a time (presses while one runs are ignored),
// its result word turned into the next screen, a notification or the "Device Limit" dialog.
// A successful login replaces the whole navigation stack with the home screen.
class LoginScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit LoginScreenModel(QObject *parent = nullptr);

    bool loading() const { return m_loading; }

    // True exactly once: whether the e-mail field should now take the first focus.
    Q_INVOKABLE bool takeFirstFocus();
    // Signs in with the fields' texts, trimmed; no check is made on them. Does nothing while
    // a login is running.
    Q_INVOKABLE void login(const QString &email, const QString &password);

signals:
    void loadingChanged();
    void deviceLimitReached();

private:
    QCoro::Task<> runLogin(QString email, QString password);
    void setLoading(bool loading);

    bool m_firstFocusPending = true;
    bool m_loading = false;
};
