#pragma once

#include "input/FocusNavigator.h"
#include "Routes.h"

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppContext;
class QJSEngine;
class QQmlEngine;

// The application as QML sees it (the singleton "App"): navigation by route name, the
// short notification, the browser, the window's remembered size and the keyboard
// mechanism of its window. Created in C++ around the AppContext before QML loads; the
// view-models reach the shared services through context().
class App : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QSize initialWindowSize READ initialWindowSize CONSTANT)
    Q_PROPERTY(FocusNavigator *navigator READ navigator NOTIFY navigatorChanged)
public:
    enum class Navigation {
        Push,         // on top of the current screen
        Replace,      // instead of the current screen
        ClearAndPush, // instead of every screen on the stack
    };
    Q_ENUM(Navigation)

    static constexpr int kProductionSplashDelayMs = 5000;
    static constexpr int kProductionAdTickMs = 1000;

    explicit App(AppContext &context, QObject *parent = nullptr);
    ~App() override;

    static App *instance();
    static App *create(QQmlEngine *, QJSEngine *);

    AppContext &context() const { return m_context; }
    // "v " and the build's version.
    QString versionText() const;
    QSize initialWindowSize() const;
    FocusNavigator *navigator() const { return m_navigator; }

    // Each of the splash screen's two delays (tests shorten them).
    int splashDelayMs() const { return m_splashDelayMs; }
    void setSplashDelayMs(int ms) { m_splashDelayMs = ms; }
    // The image ad's countdown step (tests shorten it).
    int adTickMs() const { return m_adTickMs; }
    void setAdTickMs(int ms) { m_adTickMs = ms; }

    // Opens the screen of a route name; an unknown name is logged and opens nothing.
    Q_INVOKABLE void navigate(const QString &route, App::Navigation how = Navigation::Push);
    Q_INVOKABLE void showAppToast(const QString &text);
    // The same notification in red, for a refusal the user caused (a wrong PIN).
    Q_INVOKABLE void showAlertToast(const QString &text);
    // Starts the browser without waiting; a failure only reaches the console.
    Q_INVOKABLE void launchInBrowser(const QString &address);
    // The same for a program to download: https only.
    void launchDownloadInBrowser(const QString &address);
    // The screens opened on top of the current one with what they show.
    Q_INVOKABLE void openMovieInfo(qint64 contentId);
    Q_INVOKABLE void openSerieInfo(qint64 serieId);
    Q_INVOKABLE void openMovieFavourite();
    Q_INVOKABLE void openSerieFavourite();
    Q_INVOKABLE void openAdultView();
    // The players: only through checkAndGo's gate, so not offered to QML.
    void openMediaPlayer(const QString &address, const QString &title);
    // channels: the list a channel's stream was opened from, for changing channel (ChannelZapper).
    void openLivePlayer(const QString &address, const QString &header, const QVariantMap &channels = {});
    // The gate in front of every stream (ContentGate::decide): a premium account gets the player
    // or the browser, anybody else the premium dialog. Returns at once. channels: see
    // openLivePlayer (only the channel screen's sources give one).
    Q_INVOKABLE void checkAndGo(const QString &header, const QString &title, const QString &sourceType,
                                const QString &contentType, const QString &address, const QVariantMap &channels = {});
    // Shows the premium offer over the current screen and returns at once.
    Q_INVOKABLE void premiumDialog();
    // The image ad (InterstitialAd) over the calling screen, then done(outcome): true when
    // it ran its five seconds or the user ended it, false when it was not shown (addresses
    // missing, screen not shown) or its dialog vanished. Returns at once; done runs once,
    // unless the screen has closed by then.
    void showVodOrHighlighAd(QQuickItem *screen, std::function<void(bool)> done);
    // Before a title's details open: the image ad first for an account that is not premium
    // when the service's ad switch is on (interstitialAdDue), then open(), whatever the ad's
    // outcome, unless the screen has closed by then. Without the ad open() runs at once.
    void openAfterAd(QQuickItem *screen, std::function<void()> open);
    Q_INVOKABLE void rememberWindowSize(int width, int height);
    // Puts the keyboard mechanism on the application's window.
    Q_INVOKABLE void attachWindow(QQuickWindow *window);

signals:
    void navigationRequested(const QUrl &screen, App::Navigation how);
    void toastRequested(const QString &text, bool alert);
    void screenPushRequested(const QUrl &screen, const QVariantMap &properties);
    void premiumDialogRequested();
    void navigatorChanged();

private:
    AppContext &m_context;
    QPointer<FocusNavigator> m_navigator;
    void push(Screen screen, const QVariantMap &properties = {});

    int m_splashDelayMs = kProductionSplashDelayMs;
    int m_adTickMs = kProductionAdTickMs;
};

// The YouTube watch page of a video: the query is exactly "v=" + the id, percent-encoded.
QString youTubeWatchAddress(const QString &videoId);
