/*
 * Decides which screen follows the splash. start() and checkLoginStatus() each wait
 * splashDelayMs(), so a delay of 1000 ms puts the session check about 2000 ms after the start.
 * validateSession() then turns the word from check_auth() into a navigation, a toast or a signal.
 */
#include "SplashScreenModel.h"

#include "account/ResultWords.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }
} // namespace

SplashScreenModel::SplashScreenModel(QObject *parent) : QObject(parent) {}

void SplashScreenModel::start()
{
    // A repeated call must not start a second chain of timers, which would check and navigate
    // twice.
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(App::instance()->splashDelayMs(), this, &SplashScreenModel::checkLoginStatus);
}

void SplashScreenModel::checkLoginStatus()
{
    log(QStringLiteral("Checking login status..."));
    QTimer::singleShot(App::instance()->splashDelayMs(), this, [this] { validateSession(); });
}

QCoro::Task<> SplashScreenModel::validateSession()
{
    QPointer<SplashScreenModel> self(this);
    App *app = App::instance();
    AppContext &context = app->context();
    co_await context.whenStoreOpen();
    if (!self)
        co_return;
    const QString word = co_await context.auth.check_auth();
    if (!self)
        co_return;

    if (word == ResultWord::Success) {
        log(QStringLiteral("User already logged in, navigating to home screen..."));
        // Both calls are awaited in turn before navigating, so "/home" opens only after they have
        // finished; neither result is examined here.
        co_await context.auth.getAndSaveAdssetting();
        if (!self)
            co_return;
        co_await context.auth.savePremium();
        if (!self)
            co_return;
        app->navigate(QStringLiteral("/home"), App::Navigation::Replace);
    } else if (word == ResultWord::Error) {
        app->showAppToast(QStringLiteral("Login Failed"));
    } else if (word == ResultWord::Timeout) {
        emit connectionTimedOut();
    } else {
        // Every word other than the three above counts as not logged in.
        log(QStringLiteral("User not logged in, navigating to login screen..."));
        app->navigate(QStringLiteral("/login"), App::Navigation::Replace);
    }
}
