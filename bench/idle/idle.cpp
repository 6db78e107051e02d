// The CPU the application's window uses while a screen sits idle: a premium account signed
// in against the stand-in service, the window at 1280x720, the screen opened and any dialog
// it opens on arrival closed with Enter, then left alone, game controllers watched for as
// the application does. It prints "cpu P" (P: % of one
// core over the measured seconds, after the screen has settled). Needs an X server.
//
// usage: kolmira-bench-idle [--route /home] [--seconds 20]
#include "../BenchApplication.h"
#include "../BenchService.h"
#include "../CpuTime.h"
#include "ScreenHarness.h"
#include "start/Fonts.h"
#include "input/GameControllers.h"

#include <QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

namespace {
// Long enough for the screen's service calls and the dialogs they open.
constexpr int kArrivalMs = 3000;
// After the last dialog: its closing fade and the focus frame's.
constexpr int kSettleMs = 1000;
} // namespace

int main(int argc, char **argv)
{
    BenchApplication application(argc, argv);
    const QString route = application.option(QStringLiteral("--route"), QStringLiteral("/home"));
    const int seconds = application.number(QStringLiteral("--seconds"), 20);
    loadFont(); // as the application does: the text is shaped with the same fonts

    ContentService service;
    if (!startBenchService(service))
        return 1;
    ScreenHarness harness(service);
    if (!openSignedIn(harness))
        return 1;
    harness.window()->resize(1280, 720);
    // As in the application: watching for controllers, none connected.
    const GameControllers controllers(harness.window());
    harness.app().navigate(route, App::Navigation::Replace);
    if (!harness.waitForScreen(ScreenHarness::screenName(route))) {
        std::fprintf(stderr, "%s did not show\n", qPrintable(route));
        return 1;
    }
    QTest::qWait(kArrivalMs);
    // Each dialog the screen opened on arrival closed with Enter, as a user would.
    for (int presses = 0; harness.anyOpenPopup() && presses < 3; ++presses) {
        harness.press(Qt::Key_Return);
        QTest::qWait(1000);
    }
    if (harness.anyOpenPopup()) {
        std::fprintf(stderr, "a dialog on %s stays open\n", qPrintable(route));
        return 1;
    }
    std::printf("cpu %.1f\n", cpuPercentOver(kSettleMs, seconds));
    return 0;
}
