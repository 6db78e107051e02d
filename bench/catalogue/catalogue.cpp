// One pass over a catalogue screen in the real application window: a premium account opens
// the route, the arrow keys are held (key repeat, 30 a second: Right for a while, then Down)
// until the focus reaches the row of the last wanted tile while the pages load, and the program prints
// the time between the window's frames meanwhile, the CPU the process spent per frame (all
// its threads: on a busy machine a steadier figure than the times), its peak memory and how
// many posters it downloaded. bench/catalogue/run makes the fixtures and compares the passes. Needs an X
// server.
//
// usage: kolmira-bench-catalogue --route /movie --tiles 2000 --fixtures DIR [--port N] [--posters FILE]
// (--posters: where to list the poster addresses it downloaded, and whether they are cached)
#include "../BenchApplication.h"
#include "../BenchService.h"
#include "../CpuTime.h"
#include "../FrameMeasures.h"
#include "ScreenHarness.h"
#include "shell/NetworkImages.h"

#include <QElapsedTimer>
#include <QNetworkDiskCache>
#include <QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

namespace {

constexpr int kRightHoldMs = 2000;
constexpr int kTimeoutMs = 10 * 60 * 1000;

// The catalogue's grid: the FocusGrid of the screen on top.
QQuickItem *findGrid(QQuickItem *root)
{
    for (QQuickItem *child : root->childItems()) {
        if (QByteArray(child->metaObject()->className()).startsWith("FocusGrid_QMLTYPE"))
            return child;
        if (QQuickItem *found = findGrid(child))
            return found;
    }
    return nullptr;
}

// Lists the posters downloaded, one a line: "cached PATH" when the image cache holds it
// now, "uncached PATH" otherwise (an address that answers no picture, or a download aborted
// because too many downloads of tiles gone by were still running).
bool writePosterList(const QString &fileName, const QStringList &paths, const QUrl &service)
{
    QTest::qWait(1000); // downloads whose tiles went by finish into the cache
    QNetworkDiskCache cache;
    cache.setCacheDirectory(NetworkImages::defaultCacheDir());
    QByteArray lines;
    for (const QString &path : paths)
        lines += (cache.metaData(service.resolved(QUrl(path))).isValid() ? "cached " : "uncached ") + path.toUtf8()
            + '\n';
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size();
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication application(argc, argv);
    const QString route = application.option(QStringLiteral("--route"));
    const int tiles = application.option(QStringLiteral("--tiles")).toInt();
    if (route.isEmpty() || tiles <= 0) {
        std::fprintf(
            stderr,
            "usage: kolmira-bench-catalogue --route /movie --tiles N --fixtures DIR [--port N] [--posters FILE]\n");
        return 2;
    }

    ContentService service;
    service.setFixturesDir(application.option(QStringLiteral("--fixtures")));
    service.setPort(application.option(QStringLiteral("--port")).toInt());
    if (!startBenchService(service))
        return 1;
    ScreenHarness harness(service);
    harness.signIn(); // premium: no interstitial ad, nothing locked
    if (!harness.open(route)) {
        std::fprintf(stderr, "the screen of %s did not open\n", qPrintable(route));
        return 1;
    }
    QQuickWindow *window = harness.window();
    QQuickItem *grid = findGrid(harness.currentScreen());
    auto current = [grid] { return grid ? grid->property("currentIndex").toInt() : -1; };
    if (!QTest::qWaitFor([&] { return current() == 0; }, 30000)) {
        std::fprintf(stderr, "the first tile never took the focus\n");
        return 1;
    }

    const double openedMb = memoryMb("VmRSS");
    FrameClock frames(window);
    const double cpuAtStart = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    HeldKey held(window, Qt::Key_Right);
    QTimer::singleShot(kRightHoldMs, [&] { held.change(Qt::Key_Down); });
    // Down stops on the last row: reaching it is reaching the wanted tile's row.
    const int columns = grid->property("geometry").value<QObject *>()->property("columns").toInt();
    const bool reached = QTest::qWaitFor([&] { return current() + columns >= tiles; }, kTimeoutMs);
    held.release();
    const double seconds = clock.elapsed() / 1000.0;
    const double cpuSeconds = processCpuSeconds() - cpuAtStart;
    if (!reached) {
        std::fprintf(stderr, "the focus stopped at tile %d of %d\n", current() + 1, tiles);
        return 1;
    }

    QStringList posters;
    for (const QJsonValue &request : service.requests())
        if (request[QStringLiteral("path")].toString().contains(QStringLiteral("/poster/")))
            posters << request[QStringLiteral("path")].toString();
    if (const QString list = application.option(QStringLiteral("--posters"));
        !list.isEmpty() && !writePosterList(list, posters, service.baseUrl())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(list));
        return 1;
    }
    const QList<double> intervals = frames.intervals();
    std::printf(
        "tiles %d in %.1f s, frames %lld, frame time p50 %.1f ms p95 %.1f ms p99 %.1f ms max %.1f ms, "
        "CPU per frame %.1f ms, peak memory %.0f MB (%.0f MB once open, %.0f MB at the end), poster downloads %lld\n",
        tiles, seconds, qlonglong(intervals.size()), percentile(intervals, 0.50), percentile(intervals, 0.95),
        percentile(intervals, 0.99), percentile(intervals, 1.0), 1000 * cpuSeconds / qMax(1, intervals.size()),
        memoryMb("VmHWM"), openedMb, memoryMb("VmRSS"), qlonglong(posters.size()));
    return 0;
}
