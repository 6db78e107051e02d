#include "LoginScreenModel.h"

#include "account/ResultWords.h"
#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"
#include "store/Secret.h"

#include <QPointer>

LoginScreenModel::LoginScreenModel(QObject *parent) : QObject(parent) {}

bool LoginScreenModel::takeFirstFocus()
{
    const bool pending = m_firstFocusPending;
    m_firstFocusPending = false;
    return pending;
}

void LoginScreenModel::login(const QString &email, const QString &password)
{
    // A second press while one login runs would register the machine twice and open a
    // second home screen; the button stays as it is, the press is ignored.
    if (m_loading)
        return;
    runLogin(email.trimmed(), password.trimmed());
}

void LoginScreenModel::setLoading(bool loading)
{
    assignNotified(m_loading, loading, this, &LoginScreenModel::loadingChanged);
}

QCoro::Task<> LoginScreenModel::runLogin(QString email, QString password)
{
    QPointer<LoginScreenModel> self(this);
    App *app = App::instance();
    setLoading(true);
    const QString word = co_await app->context().auth.doLogin(email, password);
    wipe(password); // the store keeps it in locked memory; the field's own copy is the toolkit's
    if (!self)
        co_return;

    if (word == ResultWord::Success) {
        // The login page leaves the stack with everything under it (a home screen from before
        // a logout): Back from the new home screen never shows the form or its password again.
        app->navigate(QStringLiteral("/home"), App::Navigation::ClearAndPush);
        app->showAppToast(QStringLiteral("Login Success"));
        if (!self)
            co_return;
    } else if (word == ResultWord::Error) {
        app->showAppToast(QStringLiteral("Login Failed"));
    } else if (word == ResultWord::Timeout) {
        app->showAppToast(QStringLiteral("Timeout"));
    }
    setLoading(false);
    if (word == ResultWord::Limit)
        emit deviceLimitReached();
}
