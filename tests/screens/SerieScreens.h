#pragma once

#include "ScreenHarness.h"

#include <QSignalSpy>

// What the series catalogue and favourite series tests share.
namespace SerieScreens {

// Opens a section on top of the splash screen, so that Back has somewhere to go.
inline bool openSection(ScreenHarness &screen, const QString &route, QSize size = {1280, 720})
{
    if (!screen.load())
        return false;
    screen.window()->resize(size);
    screen.app().navigate(route);
    return screen.waitForScreen(ScreenHarness::screenName(route));
}

inline QObject *model(const ScreenHarness &screen, const char *name)
{
    return screen.currentScreen() ? screen.currentScreen()->findChild<QObject *>(name) : nullptr;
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

// The screens pushed through App.pushScreen, as (file, properties) pairs.
struct PushLog {
    explicit PushLog(App &app) : spy(&app, &App::screenPushRequested) {}
    QString lastFile() const { return spy.isEmpty() ? QString() : spy.last().at(0).toUrl().fileName(); }
    QVariantMap lastProperties() const { return spy.isEmpty() ? QVariantMap() : spy.last().at(1).toMap(); }
    QSignalSpy spy;
};

} // namespace SerieScreens
