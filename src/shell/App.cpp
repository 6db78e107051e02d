/*
 * Carries out what the screens and view-models ask of the application. Navigation, toasts and the
 * premium dialog leave here as signals, so this code needs no knowledge of the screen stack.
 * Streams pass through checkAndGo, which asks ContentGate before opening a player or the browser;
 * title details pass through openAfterAd, which may put an InterstitialAd in front. Both read the
 * account's state from the store in AppContext at the time of the call.
 */
#include "App.h"

#include "AppContext.h"
#include "account/ContentGate.h"
#include "input/FocusNavigator.h"
#include "InterstitialAd.h"
#include "Routes.h"
#include "account/InterstitialAdRule.h"
#include "platform/BrowserLauncher.h"

#include <QDebug>
#include <QJSEngine>
#include <QQuickWindow>

namespace {
App *s_instance = nullptr;
const QSize kDefaultWindowSize(1280, 720);
const QString kWindowWidth = QStringLiteral("windowWidth");
const QString kWindowHeight = QStringLiteral("windowHeight");

void log(const QString &line) { qInfo().noquote() << line; }
// The screen is on show in a visible window.
bool shown(const QQuickItem *screen)
{
    // An item's visibility takes in its parents but not a hidden window, so both are asked. A null
    // screen, or one in no window, is not shown.
    return screen && screen->window() && screen->window()->isVisible() && screen->isVisible();
}
} // namespace

App::App(AppContext &context, QObject *parent) : QObject(parent), m_context(context)
{
    // One App at a time: create() and instance() hand out this pointer, and the destructor clears
    // it.
    Q_ASSERT(!s_instance);
    s_instance = this;
}

App::~App() { s_instance = nullptr; }

App *App::instance() { return s_instance; }

App *App::create(QQmlEngine *, QJSEngine *)
{
    Q_ASSERT(s_instance);
    // Without this the QML engine would own the singleton and delete an object that C++ made and
    // still holds.
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

QString App::versionText() const { return QStringLiteral("v " KOLMIRA_VERSION); }

QSize App::initialWindowSize() const
{
    const auto width = m_context.preferences.integer(kWindowWidth);
    const auto height = m_context.preferences.integer(kWindowHeight);
    // Both numbers must be stored and large enough, or neither is used: 1024 x 200 gives the
    // default 1280 x 720, not a mix.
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

// The typed openers share this path. The screen is an enum value, so there is no unknown name to
// handle as in navigate.
void App::push(Screen screen, const QVariantMap &properties)
{
    emit screenPushRequested(screenFile(screen), properties);
}

void App::openMovieInfo(qint64 contentId) { push(Screen::MovieInfo, {{QStringLiteral("contentId"), contentId}}); }

void App::openSerieInfo(qint64 serieId) { push(Screen::SerieInfo, {{QStringLiteral("serieId"), serieId}}); }

void App::openMovieFavourite() { push(Screen::MovieFavourite); }

void App::openSerieFavourite() { push(Screen::SerieFavourite); }

void App::openAdultView() { push(Screen::AdultView); }

void App::openMediaPlayer(const QString &address, const QString &title)
{
    push(Screen::MediaPlayer,
         {{QStringLiteral("url"), address}, {QStringLiteral("live"), false}, {QStringLiteral("title"), title}});
}

void App::openLivePlayer(const QString &address, const QString &header, const QVariantMap &channels)
{
    push(Screen::LivePlayer,
         {{QStringLiteral("url"), address},
          {QStringLiteral("live"), true},
          {QStringLiteral("header"), header},
          {QStringLiteral("channels"), channels}});
}

void App::showAppToast(const QString &text) { emit toastRequested(text, false); }

void App::showAlertToast(const QString &text) { emit toastRequested(text, true); }

void App::launchInBrowser(const QString &address)
{
    // The leading :: reaches the free function; without it the name would find this member.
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
    // Attaching the same window again keeps its navigator, and no change is signalled.
    if (!window || (m_navigator && m_navigator->parent() == window))
        return;
    // A QPointer reads null once its object is destroyed, so this does nothing if the old
    // navigator is already gone.
    delete m_navigator;
    m_navigator = new FocusNavigator(window);
    emit navigatorChanged();
}

// The content gate's decision, carried out on the current screen.
void App::checkAndGo(const QString &header, const QString &title, const QString &sourceType, const QString &contentType,
                     const QString &address, const QVariantMap &channels)
{
    using ContentGate::Opens;
    const Opens opens
        = ContentGate::decide(m_context.store.value(QStringLiteral("isPremium")), contentType, sourceType);
    if (opens != Opens::PremiumDialog && contentType == QLatin1String("vod"))
        qInfo().noquote() << QStringLiteral("Type is vod and source type is ") + sourceType;
    switch (opens) {
    case Opens::PremiumDialog: premiumDialog(); break;
    // For this outcome address holds a video id, from which the watch page's address is built.
    case Opens::Browser: launchInBrowser(youTubeWatchAddress(address)); break;
    case Opens::MediaPlayer: openMediaPlayer(address, title); break;
    case Opens::LivePlayer: openLivePlayer(address, header, channels); break;
    case Opens::Nothing: break;
    }
}

void App::premiumDialog() { emit premiumDialogRequested(); }

// The image ad: where its addresses come from and when it runs.
void App::showVodOrHighlighAd(QQuickItem *screen, std::function<void(bool)> done)
{
    const auto image = m_context.store.value(QStringLiteral("vodPlay_image"));
    const auto link = m_context.store.value(QStringLiteral("vodPlay_url"));
    // Either text missing or empty means no ad. done(false) then runs before this method returns,
    // so a caller must be ready for that.
    if (!image || !link || image->isEmpty() || link->isEmpty()) {
        log(QStringLiteral("Ad assets (image or link) are missing."));
        done(false);
        return;
    }
    log(QStringLiteral("User is not premium or status unknown, showing ad."));
    if (!shown(screen)) {
        done(false);
        return;
    }
    // done moves into the ad here, so this method must not call it afterwards.
    auto *ad = new InterstitialAd(*image, *link, m_adTickMs, std::move(done), this);
    // Connected before show(), so that a notification sent while the ad opens still becomes a
    // toast.
    connect(ad, &InterstitialAd::notification, this, &App::showAppToast);
    ad->show(screen);
}

void App::openAfterAd(QQuickItem *screen, std::function<void()> open)
{
    // The account and the ad switch are tested here, not in showVodOrHighlighAd, so a caller that
    // goes there directly has to ask first.
    if (!interstitialAdDue(m_context.store)) {
        open();
        return;
    }
    // The outcome is ignored on purpose: with no image address stored, done(false) still opens the
    // details.
    showVodOrHighlighAd(screen, [open = std::move(open)](bool) { open(); });
}

QString youTubeWatchAddress(const QString &videoId)
{
    // Encoding keeps the id one query value: "a&b" becomes "a%26b" and cannot start a second
    // parameter.
    return QStringLiteral("https://www.youtube.com/watch?v=") + QString::fromLatin1(QUrl::toPercentEncoding(videoId));
}
