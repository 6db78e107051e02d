#pragma once

#include "ContentService.h"
#include "DemoAccounts.h"
#include "shell/App.h"
#include "shell/AppContext.h"
#include "start/EngineSetup.h"
#include "shell/Routes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(KolmiraPlugin)

// An item by object name anywhere in the window's visual tree, open dialogs included
// (list delegates are not QObject children of the window, so findChild misses them).
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The real application window (MyApp.qml with its screens and view-models) against the
// stand-in service, with a Secure store of its own: what every screen test starts from.
// Keys go through the window like a keyboard's.
class ScreenHarness
{
public:
    static inline const DeviceIdentity kIdentity{"machine-test-1", "Debian GNU/Linux 12", "test-pc"};
    static inline const QString kAdultPin = QStringLiteral("2468");

    explicit ScreenHarness(ContentService &service, TimeoutTable timeouts = {}) : m_service(service)
    {
        // The program's style, chosen once per process, before the first screen loads.
        static const bool styled = [] {
            QQuickStyle::setStyle(QStringLiteral("Basic"));
            return true;
        }();
        Q_UNUSED(styled);
        ServiceConfig config;
        config.baseUrl = service.baseUrl();
        config.extraCaCertificates = service.caCertificates();
        config.caFile = service.caFile();
        config.adultPin = kAdultPin;
        m_context = std::make_unique<AppContext>(config, m_dataDir.path(), timeouts, kIdentity);
        QCoro::waitFor(m_context->whenStoreOpen());
        m_app = std::make_unique<App>(*m_context);
        // The splash screen's check stays out of the way unless a test asks for it.
        m_app->setSplashDelayMs(60 * 60 * 1000);
    }
    ~ScreenHarness()
    {
        m_engine.reset(); // the screens go first, then what they use
        QTest::qWait(0);
    }

    AppContext &context() { return *m_context; }
    QString dataDir() const { return m_dataDir.path(); }
    App &app() { return *m_app; }
    SecureStore &store() { return m_context->store; }
    QQuickWindow *window() const { return m_window; }

    // Shows the window with the splash screen, as the program starts.
    bool load()
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        prepareEngine(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Kolmira/MyApp.qml")));
        if (m_engine->rootObjects().isEmpty())
            return false;
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        if (!m_window)
            return false;
        m_window->requestActivate();
        return QTest::qWaitForWindowActive(m_window);
    }
    // Shows the window and opens a route in place of the splash screen.
    bool open(const QString &route)
    {
        if (!load())
            return false;
        m_app->navigate(route, App::Navigation::Replace);
        return waitForScreen(screenName(route));
    }

    // A signed-in session as a login leaves it, without going through the login screen.
    void signIn(const char *email = DemoAccounts::premiumEmail, const char *password = DemoAccounts::premiumPassword)
    {
        store().setValue("email", QString(email));
        store().setValue("password", QString(password));
        store().setValue("api_token", m_service.login(email, password));
        store().setValue("isLoggedIn", QString("true"));
        store().setValue("device_id", kIdentity.machineId);
        m_service.clearRequests();
    }

    QQuickItem *stack() const { return m_window->findChild<QQuickItem *>(QStringLiteral("navigation")); }
    int depth() const { return stack()->property("depth").toInt(); }
    QQuickItem *currentScreen() const { return stack()->property("currentItem").value<QQuickItem *>(); }
    QString currentScreenName() const
    {
        QQuickItem *screen = currentScreen();
        return screen ? screen->objectName() : QString();
    }
    // The screen is current and its entering transition has ended.
    bool waitForScreen(const QString &name, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return currentScreenName() == name && !stack()->property("busy").toBool(); },
                               timeoutMs);
    }

    // Opens a screen through one of App's destinations (&App::openAdultView, ...) and waits
    // for the screen of the file it pushed.
    template<typename... Parameters, typename... Arguments>
    bool open(void (App::*destination)(Parameters...), Arguments &&...arguments)
    {
        QSignalSpy pushed(m_app.get(), &App::screenPushRequested);
        (app().*destination)(std::forward<Arguments>(arguments)...);
        return pushed.size() == 1 && waitForScreen(pushed.first().at(0).toUrl().fileName().chopped(4));
    }

    template<typename T = QQuickItem>
    T *find(const QString &name) const
    {
        return m_window->findChild<T *>(name);
    }
    // An item by its object name, searched in the visual tree (items made by a Repeater
    // have no QObject parent), dialogs' contents included.
    QQuickItem *item(const QString &name) const;
    QObject *dialog(const QString &name) const { return find<QObject>(name); }
    // The popups the window's overlay holds (also those that are not the window's QObject
    // children, such as the image ad).
    QList<QObject *> popups() const
    {
        QList<QObject *> found;
        for (QQuickItem *layer : m_window->contentItem()->childItems()) {
            if (!layer->inherits("QQuickOverlay"))
                continue;
            for (QQuickItem *popupItem : layer->childItems())
                if (popupItem->parent())
                    found << popupItem->parent();
        }
        return found;
    }
    // A popup by its object name, or null.
    QObject *popup(const QString &name) const
    {
        for (QObject *found : popups())
            if (found->objectName() == name)
                return found;
        return nullptr;
    }
    // The same popup while it is open, or null.
    QObject *openPopup(const QString &name) const
    {
        QObject *found = popup(name);
        return found && found->property("opened").toBool() ? found : nullptr;
    }
    // Any popup that is open, or null.
    QObject *anyOpenPopup() const
    {
        for (QObject *found : popups())
            if (found->property("opened").toBool())
                return found;
        return nullptr;
    }
    // An item inside a dialog's content.
    QQuickItem *dialogItem(const QString &dialogName, const QString &name) const
    {
        auto *content = dialog(dialogName)->property("contentItem").value<QQuickItem *>();
        return content ? findItem(content, name) : nullptr;
    }
    bool dialogOpen(const QString &name) const
    {
        QObject *popup = dialog(name);
        return popup && popup->property("opened").toBool();
    }
    // The notification shown at the bottom of the window, or "" when none shows.
    QString toast() const
    {
        QQuickItem *box = item(QStringLiteral("toast"));
        return box && box->isVisible() ? box->property("text").toString() : QString();
    }
    QString focusedName() const
    {
        QQuickItem *focused = m_window->activeFocusItem();
        return focused ? focused->objectName() : QString();
    }

    void press(Qt::Key key) { QTest::keyClick(m_window, key); }
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    void click(QQuickItem *target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    // Paths of the requests the service received (without "/api/"), oldest first.
    QStringList requestedPaths() const { return m_service.requestedPaths(); }
    QJsonObject requestBody(const QString &path) const { return m_service.requestBody(path); }

    // The object name of a route's screen: its file name ("/home" -> "HomeScreenC").
    static QString screenName(const QString &route) { return routeFor(route).fileName().chopped(4); }

private:
    ContentService &m_service;
    QTemporaryDir m_dataDir;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<App> m_app;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

// What every screen test and bench uses beside the harness: items and view-models by name,
// pictures settled, signing in, opening screens, service faults and calls, keys at a
// remote's pace.

// Pictures decode on a thread of their own; on a busy machine that takes seconds.
constexpr int kPictureTimeoutMs = 15000;

// The main window's minimumWidth (MyApp.qml), which Windows holds the window to: rows of the
// layout tables below it only run where nothing holds it (offscreen, or X without a window
// manager).
constexpr int windowMinimumWidth = 640;

inline bool anyPictureLoading(QQuickItem *root)
{
    if (!root)
        return false;
    if (root->inherits("QQuickImage") && root->property("status").toInt() == 2 /* Image.Loading */)
        return true;
    const QList<QQuickItem *> children = root->childItems();
    return std::any_of(children.begin(), children.end(), anyPictureLoading);
}

// Waits for the pictures of the window to arrive (or fail). QML keeps pictures in a store
// shared by every engine of the process, and a picture whose engine (or screen) goes away
// in the middle of its download can stay "loading" there for the next test's engine: a
// test settles them before it leaves a screen or ends.
inline void settlePictures(ScreenHarness &screen)
{
    if (screen.window())
        (void)QTest::qWaitFor([&screen] { return !anyPictureLoading(screen.window()->contentItem()); },
                              kPictureTimeoutMs);
}

inline QQuickItem *item(const ScreenHarness &screen, const QString &name)
{
    return findItem(screen.window()->contentItem(), name);
}

inline bool shown(const ScreenHarness &screen, const QString &name)
{
    QQuickItem *found = item(screen, name);
    return found && found->isVisible();
}

// The screen's view-model, for the state the screen draws from.
inline QObject *model(const ScreenHarness &screen, const char *name)
{
    return screen.currentScreen() ? screen.currentScreen()->findChild<QObject *>(name) : nullptr;
}

// A signed-in account with its premium flag as the premium status refresh stores it.
inline void signIn(ScreenHarness &screen, bool premium)
{
    if (premium)
        screen.signIn();
    else
        screen.signIn(DemoAccounts::freeEmail, DemoAccounts::freePassword);
    screen.store().setValue("isPremium", QString(premium ? "1" : "0"));
}

// Opens a section on top of the first screen, so that Back has somewhere to go, in a window
// of the given size, if one is given. (The home screen would open its notices over
// everything for a signed-in account.)
inline bool openSection(ScreenHarness &screen, const QString &route, QSize size = {})
{
    if (!screen.load())
        return false;
    if (size.isValid())
        screen.window()->resize(size);
    screen.app().navigate(route);
    return screen.waitForScreen(ScreenHarness::screenName(route));
}
inline const QString kFirstScreen = QStringLiteral("SplashScreen");

// One of App's destinations that take nothing (&App::openAdultView, ...).
using Destination = void (App::*)();
// Opens a list on top of the first screen: a section by its route, or else a destination.
inline bool openList(ScreenHarness &screen, const QString &route, Destination destination)
{
    if (!route.isEmpty())
        return openSection(screen, route);
    return screen.load() && screen.open(destination);
}

// Faults of one path: an answer that comes late, or another answer in place of the real one.
inline ContentService::Fault delayed(const QString &path, int delayMs)
{
    ContentService::Fault fault;
    fault.path = path;
    fault.delayMs = delayMs;
    return fault;
}
inline ContentService::Fault answered(const QString &path, int status, const QByteArray &body = {})
{
    ContentService::Fault fault;
    fault.path = path;
    fault.status = status;
    if (!body.isEmpty())
        fault.body = body;
    return fault;
}
// A delay (the service never answers within the test) or another answer, by the row's data.
inline ContentService::Fault failure(const QString &path, int delayMs, int status, const QByteArray &body)
{
    return delayMs > 0 ? delayed(path, delayMs) : answered(path, status, body);
}

// Presses a key `times` times at a remote's pace: views build the rows they scroll to
// between two presses.
inline void press(ScreenHarness &screen, Qt::Key key, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        screen.press(key);
        QTest::qWait(40);
    }
}

// The service calls among the requests (pictures left out), without "/api/".
inline QStringList serviceCalls(const ScreenHarness &screen)
{
    QStringList calls = screen.requestedPaths();
    calls.removeIf([](const QString &path) { return path.startsWith("images/"); });
    return calls;
}

inline int count(const QStringList &paths, const QString &path) { return static_cast<int>(paths.count(path)); }

inline QQuickItem *ScreenHarness::item(const QString &name) const { return findItem(m_window->contentItem(), name); }

// For tables of screens to open.
Q_DECLARE_METATYPE(Destination)
