#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The start screen's check: two one-shot delays, then the stored session is validated and
// the screen gives way to "/home" or "/login", or stays with a notification or the
// "Connection Timeout" dialog.
class SplashScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SplashScreenModel(QObject *parent = nullptr);

    // Starts the first delay; called once when the screen is first shown.
    Q_INVOKABLE void start();

signals:
    void connectionTimedOut();

private:
    void checkLoginStatus();
    QCoro::Task<> validateSession();

    bool m_started = false;
};
