#pragma once

#include "ScreenHarness.h"

#include <QMetaType>
#include <QQmlExtensionPlugin>
#include <QQuickItem>

// The players' QML module: the content gate opens the live player from these screens.
Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

// What the channel, live football and highlights screen tests share.
namespace LiveTv {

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

// Pictures decode on a thread of their own; on a busy machine that takes seconds.
constexpr int kPictureTimeoutMs = 15000;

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
        (void)QTest::qWaitFor([&screen] { return !anyPictureLoading(screen.window()->contentItem()); }, kPictureTimeoutMs);
}

// The harness, settling the pictures at the end.
struct LiveTvHarness : ScreenHarness {
    using ScreenHarness::ScreenHarness;
    ~LiveTvHarness() { settlePictures(*this); }
};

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

// Opens a section on top of the first screen, so that Back has somewhere to go. (The
// home screen would open its notices over everything for a signed-in account.)
inline bool openSection(ScreenHarness &screen, const QString &route)
{
    if (!screen.load())
        return false;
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

// A sources dialog's list with its first row built and laid out (rows are built over a
// few frames; an arrow pressed before that enters at the next control).
inline bool sourcesShown(const ScreenHarness &screen)
{
    QQuickItem *row = item(screen, "source0");
    return shown(screen, "sourcesList") && row && row->width() > 0 && row->height() > 0;
}

// The service calls among the requests (pictures left out), without "/api/".
inline QStringList serviceCalls(const ScreenHarness &screen)
{
    QStringList calls = screen.requestedPaths();
    calls.removeIf([](const QString &path) { return path.startsWith("images/"); });
    return calls;
}

inline int count(const QStringList &paths, const QString &path)
{
    return static_cast<int>(paths.count(path));
}

} // namespace LiveTv

// For tables of screens to open.
Q_DECLARE_METATYPE(LiveTv::Destination)
