// The series details screen with a season of 200 episodes, in the real application window:
// a premium account opens the long-running series of the stand-in service, chooses that
// season with Enter and holds Down (key repeat, 30 a second) from the first episode to the
// last. It prints how long the season took to show, whether the focus kept up with the
// keys, the time between frames meanwhile, how many episode rows existed at most at once,
// and peak memory; it exits 3 when a budget is missed. Needs an X server.
//
// usage: kolmira-bench-episodes [--serie ID]   (default: the stand-in's long-running series)
#include "../BenchApplication.h"
#include "../BenchService.h"
#include "../FrameMeasures.h"
#include "ScreenHarness.h"

#include <QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

namespace {

constexpr int kLongSerie = 319;
constexpr int kEpisodes = 200;
// Budgets: the season shows within a second of Enter (two service calls included), and the
// focus is on the last episode within a second of the last key press it needed.
constexpr double kShowBudgetMs = 1000;
constexpr double kLagBudgetMs = 1000;

QString focusedName(QQuickWindow *window)
{
    QQuickItem *item = window->activeFocusItem();
    return item ? item->objectName() : QString();
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication application(argc, argv);
    const int serie = application.number(QStringLiteral("--serie"), kLongSerie);

    ContentService service;
    if (!startBenchService(service))
        return 1;
    ScreenHarness harness(service);
    if (!openSignedIn(harness))
        return 1;
    const bool opened = harness.open(&App::openSerieInfo, serie);
    QQuickWindow *window = harness.window();
    auto season = [&](int index) { return harness.item(QStringLiteral("season%1").arg(index)); };
    if (!opened
        || !QTest::qWaitFor(
            [&] {
                return harness.item(QStringLiteral("seasonList"))
                    && harness.item(QStringLiteral("seasonList"))->property("count").toInt() > 0 && season(0);
            },
            10000)) {
        std::fprintf(stderr, "the seasons of series %d did not show\n", serie);
        return 1;
    }
    QQuickItem *seasonList = harness.item(QStringLiteral("seasonList"));
    QQuickItem *episodeList = harness.item(QStringLiteral("episodeList"));
    const int last = seasonList->property("count").toInt() - 1;
    if (!QTest::qWaitFor([&] { return season(last) != nullptr; }, 5000)) {
        std::fprintf(stderr, "episodes: the last season never appeared\n");
        return 1;
    }
    season(last)->forceActiveFocus(Qt::TabFocusReason);

    QElapsedTimer clock;
    clock.start();
    harness.press(Qt::Key_Return);
    const bool shown = QTest::qWaitFor(
        [&] {
            return episodeList->property("count").toInt() == kEpisodes && harness.item(QStringLiteral("episode0"))
                && harness.item(QStringLiteral("episode0"))->isVisible();
        },
        10000);
    const double showMs = clock.nsecsElapsed() / 1e6;
    if (!shown) {
        std::fprintf(stderr, "the season of %d episodes did not show (%d rows)\n", kEpisodes,
                     episodeList->property("count").toInt());
        return 1;
    }
    harness.press(Qt::Key_Right); // from the season into the episodes beside it
    if (!QTest::qWaitFor([&] { return focusedName(window).startsWith(QStringLiteral("episode")); }, 5000)) {
        std::fprintf(stderr, "Right from the season focused \"%s\", not an episode\n", qPrintable(focusedName(window)));
        return 1;
    }
    const int firstFocused = focusedName(window).mid(7).toInt();

    const double openedMb = memoryMb("VmRSS");
    FrameClock frames(window);
    int mostRows = 0;
    auto countRows = [&] {
        int rows = 0;
        const auto children = episodeList->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *child : children)
            rows += child->objectName().startsWith(QStringLiteral("episode"));
        mostRows = qMax(mostRows, rows);
    };
    const QString lastName = QStringLiteral("episode%1").arg(kEpisodes - 1);
    clock.restart();
    HeldKey held(window, Qt::Key_Down);
    const bool reached = QTest::qWaitFor(
        [&] {
            countRows();
            return focusedName(window) == lastName;
        },
        60000);
    const double seconds = clock.elapsed() / 1000.0;
    held.release();
    if (!reached) {
        std::fprintf(stderr, "the focus stopped at \"%s\"\n", qPrintable(focusedName(window)));
        return 1;
    }
    // The keys needed: one a row, at the repeat rate.
    const double lagMs = seconds * 1000 - (kEpisodes - 1 - firstFocused) * HeldKey::kRepeatMs;
    const QList<double> intervals = frames.intervals();
    const bool ok = showMs <= kShowBudgetMs && lagMs <= kLagBudgetMs;
    std::printf("season of %d episodes shown %.0f ms after Enter (budget %.0f); Down held through them in %.1f s, "
                "%.0f ms behind the keys (budget %.0f); frames %lld, frame time p50 %.1f ms p95 %.1f ms p99 %.1f ms "
                "max %.1f ms; at most %d episode rows built at once; peak memory %.0f MB (%.0f MB once shown): %s\n",
                kEpisodes, showMs, kShowBudgetMs, seconds, qMax(0.0, lagMs), kLagBudgetMs, qlonglong(intervals.size()),
                percentile(intervals, 0.50), percentile(intervals, 0.95), percentile(intervals, 0.99),
                percentile(intervals, 1.0), mostRows, memoryMb("VmHWM"), openedMb,
                ok ? "within budget" : "OVER BUDGET");
    return ok ? 0 : 3;
}
