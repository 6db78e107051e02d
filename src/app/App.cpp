#include "App.h"

#include "AppContext.h"
#include "FocusNavigator.h"
#include "Routes.h"
#include "platform/BrowserLauncher.h"

#include <QDebug>
#include <QJSEngine>
#include <QQuickWindow>

namespace {
App *s_instance = nullptr;
const QSize kDefaultWindowSize(1280, 720);
const QString kWindowWidth = QStringLiteral("windowWidth");
const QString kWindowHeight = QStringLiteral("windowHeight");
} // namespace

App::App(AppContext &context, QObject *parent) : QObject(parent), m_context(context)
{
    // One App at a time: a second one would replace the pointer, and its destructor would then
    // clear it for both.
    Q_ASSERT(!s_instance);
    s_instance = this;
}

App::~App()
{
    s_instance = nullptr;
}

App *App::instance()
{
    return s_instance;
}

App *App::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(s_instance);
    // The instance belongs to the C++ side that made it; without this mark the QML engine could
    // delete it as its own.
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

QSize App::initialWindowSize() const
{
    const auto width = m_context.preferences.integer(kWindowWidth);
    const auto height = m_context.preferences.integer(kWindowHeight);
    // Both values must be stored and large enough, otherwise the whole default is used and never a
    // mixture: a stored 1920 x 200 gives 1280 x 720, not 1920 x 720.
    if (width && height && *width >= 320 && *height >= 240)
        return QSize(*width, *height);
    return kDefaultWindowSize;
}

void App::rememberWindowSize(int width, int height)
{
    m_context.preferences.setInteger(kWindowWidth, width);
    m_context.preferences.setInteger(kWindowHeight, height);
}

void App::navigate(const QString &route, Navigation how)
{
    const QUrl screen = routeFor(route);
    if (screen.isEmpty()) {
        qInfo().noquote() << "No route named " + route;
        return;
    }
    emit navigationRequested(screen, how);
}

void App::push(Screen screen, const QVariantMap &properties)
{
    emit screenPushRequested(screenFile(screen), properties);
}

void App::openMovieInfo(qint64 contentId)
{
    push(Screen::MovieInfo, {{QStringLiteral("contentId"), contentId}});
}

void App::openSerieInfo(qint64 serieId)
{
    push(Screen::SerieInfo, {{QStringLiteral("serieId"), serieId}});
}

void App::openMovieFavourite()
{
    push(Screen::MovieFavourite);
}

void App::openSerieFavourite()
{
    push(Screen::SerieFavourite);
}

void App::openAdultView()
{
    push(Screen::AdultView);
}

void App::openMediaPlayer(const QString &address, const QString &title)
{
    push(Screen::MediaPlayer, {{QStringLiteral("url"), address}, {QStringLiteral("live"), false}, {QStringLiteral("title"), title}});
}

void App::openLivePlayer(const QString &address, const QString &header)
{
    push(Screen::LivePlayer, {{QStringLiteral("url"), address}, {QStringLiteral("live"), true}, {QStringLiteral("header"), header}});
}

void App::showAppToast(const QString &text)
{
    emit toastRequested(text, false);
}

void App::showAlertToast(const QString &text)
{
    emit toastRequested(text, true);
}

void App::launchInBrowser(const QString &address)
{
    // The leading :: reaches the free function; without it the name would mean this method, which
    // takes one address and returns nothing.
    if (const auto failure = ::launchInBrowser(address))
        qInfo().noquote() << *failure;
}

void App::launchDownloadInBrowser(const QString &address)
{
    if (const auto failure = ::launchInBrowser(address, AllowedLinks::HttpsOnly))
        qInfo().noquote() << *failure;
}

void App::attachWindow(QQuickWindow *window)
{
    // The navigator is a child of its window, so its parent tells whether this window already has
    // one. Attaching the same window twice changes nothing.
    if (!window || (m_navigator && m_navigator->parent() == window))
        return;
    // The old navigator goes first, so that its event filter leaves the former window. Deleting
    // null is harmless, and the QPointer has already become null if that window was destroyed.
    delete m_navigator;
    m_navigator = new FocusNavigator(window);
    emit navigatorChanged();
}

QString youTubeWatchAddress(const QString &videoId)
{
    return QStringLiteral("https://www.youtube.com/watch?v=")
           + QString::fromLatin1(QUrl::toPercentEncoding(videoId));
}
