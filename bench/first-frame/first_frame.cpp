// Time from the content gate to the first picture: a premium account opens local HLS from
// the stand-in service in the real application window (checkAndGo to the first video frame
// rendered into the player's item), several times; standalone mpv with a real video output
// opens the same stream as often, trusting the same CAs (its main() running to its first
// frame shown: mpv's own loading and linking, some 0.4 to 0.8 s here, is left out, as the
// application has done that at start-up). Then the CPU use of each while playing. Needs an
// X server (bench/first-frame/run provides a virtual one).
//
// usage: kolmira-bench-first-frame [--runs N] [--play-seconds S]
#include "../BenchApplication.h"
#include "../BenchRuns.h"
#include "../BenchService.h"
#include "../CpuTime.h"
#include "ScreenHarness.h"
#include "player/MpvPlayer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

namespace {

// The most each may be of standalone mpv's: the time to the first frame, and the CPU
// while playing.
constexpr double kStartBudget = 0.8;
constexpr double kCpuBudget = 1.2;
const char *const kStream = "vod/index.m3u8";

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Kolmira {
    ContentService &service;
    ScreenHarness harness{service};

    bool prepare()
    {
        harness.store().setValue("isPremium", QString("1"));
        return harness.open("/profile");
    }

    MpvPlayer *currentPlayer() const
    {
        QObject *model = harness.find<QObject>("mediaPlayerModel");
        return model ? model->property("player").value<MpvPlayer *>() : nullptr;
    }

    // checkAndGo to the first video frame rendered into the player's item, in ms; -1 on
    // failure.
    double openToFirstFrame()
    {
        QElapsedTimer clock;
        clock.start();
        harness.app().checkAndGo({}, "Bench", "m3u8", "vod", service.mediaUrl(kStream).toString());
        MpvPlayer *player = currentPlayer();
        if (!player)
            return -1;
        player->setAudioOutput(false); // like mpv --ao=null below; the open has not started yet
        double ms = -1;
        QObject::connect(player, &MpvPlayer::firstFrameRendered, player, [&] { ms = clock.nsecsElapsed() / 1e6; });
        waitUntil([&] { return ms >= 0; });
        return ms;
    }

    bool leave()
    {
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        return harness.waitForScreen("ProfileScreen") && waitUntil([&] { return !currentPlayer(); });
    }
};

// mpv's own probing passes over a software OpenGL renderer (llvmpipe, as here); naming the
// context makes it draw with the same renderer as the application.
struct Mpv {
    Mpv(ContentService &service, QString caFile) : service(service), caFile(std::move(caFile)) {}

    ContentService &service;
    // The application's player's own: every TLS connection reads it, and with the system's
    // CAs in it that costs each of the stream's connections some 15 ms.
    QString caFile;
    QProcess process;
    // From the process start, in ms: its first log line (mpv's main() is running: the
    // program is loaded and linked) and its first video frame shown; -1 when missing.
    double running = -1;
    double firstFrame = -1;

    // Starts playing and waits for the first frame shown; false on failure. The process
    // keeps playing.
    bool start()
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        process.start(QStringLiteral("mpv"),
                      {"--no-config", "--vo=gpu", "--gpu-context=x11egl", "--ao=null", "--geometry=1280x720",
                       "--tls-verify=yes", "--tls-ca-file=" + caFile, "--msg-level=all=no,cplayer=debug",
                       service.mediaUrl(kStream).toString()});
        QByteArray output;
        waitUntil([&] {
            const QByteArray more = process.readAll();
            if (running < 0 && !more.isEmpty())
                running = clock.nsecsElapsed() / 1e6;
            output += more;
            if (output.contains("first video frame after restart shown"))
                firstFrame = clock.nsecsElapsed() / 1e6;
            return firstFrame >= 0 || process.state() == QProcess::NotRunning;
        });
        if (firstFrame < 0)
            std::fprintf(stderr, "mpv did not show a frame:\n%s\n", output.constData());
        return firstFrame >= 0;
    }
    void stop()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished();
    }
};

// Share of one core used over `seconds` of playback, measured after playback settled.
template<typename CpuSeconds>
double cpuShare(CpuSeconds cpuSeconds, int seconds, const std::function<void()> &begin = {})
{
    QTest::qWait(2000);
    if (begin)
        begin();
    QElapsedTimer wall;
    wall.start();
    const double before = cpuSeconds();
    QTest::qWait(seconds * 1000);
    return 100 * (cpuSeconds() - before) / (wall.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication application(argc, argv);
    const int runs = application.number(QStringLiteral("--runs"), 7);
    const int playSeconds = application.number(QStringLiteral("--play-seconds"), 10);

    ContentService service;
    service.setMediaDir(QStringLiteral(KOLMIRA_MEDIA_DIR));
    if (!startBenchService(service))
        return 1;

    // The two take turns, so that a change in the machine's load hits both alike.
    Kolmira kolmira{service};
    if (!kolmira.prepare()) {
        std::fprintf(stderr, "the application window did not come up\n");
        return 1;
    }
    // Both trust the same CAs: the system's and the service's.
    const QString caFile = kolmira.harness.context().playerCaFile.path();
    QList<double> ours;
    QList<double> theirs;       // from mpv's main()
    QList<double> theirsStarts; // from its process start
    for (int run = 0; run < runs; ++run) {
        const double ms = kolmira.openToFirstFrame();
        if (ms < 0 || !kolmira.leave()) {
            std::fprintf(stderr, "kolmira: no first frame in run %d\n", run + 1);
            return 1;
        }
        ours << ms;
        QTest::qWait(300);

        Mpv mpv(service, caFile);
        const bool shown = mpv.start();
        mpv.stop();
        if (!shown)
            return 1;
        theirs << mpv.firstFrame - mpv.running;
        theirsStarts << mpv.firstFrame;
        QTest::qWait(300);
    }

    if (kolmira.openToFirstFrame() < 0)
        return 1;
    // Frames the window shows meanwhile (counted on the render thread).
    std::atomic<int> frames = 0;
    const auto counting = QObject::connect(
        kolmira.harness.window(), &QQuickWindow::frameSwapped, kolmira.harness.window(), [&frames] { ++frames; },
        Qt::DirectConnection);
    const double ourCpu = cpuShare([] { return processCpuSeconds(); }, playSeconds, [&frames] { frames = 0; });
    const double ourFps = double(frames) / playSeconds;
    QObject::disconnect(counting);
    if (!kolmira.leave())
        return 1;
    Mpv mpv(service, caFile);
    if (!mpv.start())
        return 1;
    const qint64 pid = mpv.process.processId();
    const double theirCpu = cpuShare([pid] { return processCpuSeconds(pid); }, playSeconds);
    mpv.stop();

    const double ourMedian = median(ours);
    const double theirMedian = median(theirs);
    const double startRatio = ourMedian / theirMedian;
    const double cpuRatio = ourCpu / theirCpu;
    std::printf("stream: local HLS over HTTPS from the stand-in service (%s), 640x360 25 fps\n", kStream);
    QFile trusted(caFile);
    const qsizetype cas = trusted.open(QIODevice::ReadOnly) ? trusted.readAll().count("BEGIN CERTIFICATE") : 0;
    std::printf("both trust the application's player CA file (the system's CAs and the service's: %lld)\n",
                static_cast<long long>(cas));
    std::printf("kolmira, checkAndGo to first frame rendered (ms): %s\n", qPrintable(joined(ours)));
    std::printf("mpv --vo=gpu (x11egl), main() running to first frame shown (ms): %s\n", qPrintable(joined(theirs)));
    std::printf("mpv --vo=gpu (x11egl), process start to first frame shown (ms): %s\n",
                qPrintable(joined(theirsStarts)));
    std::printf(
        "median: kolmira %.0f ms, mpv %.0f ms from main() (%.0f ms from process start); ratio %.2f (budget %.2f)\n",
        ourMedian, theirMedian, median(theirsStarts), startRatio, kStartBudget);
    std::printf(
        "CPU while playing (%d s, %% of one core): kolmira %.0f %% (window frames per second: %.1f), mpv %.0f %%; "
        "ratio %.2f (budget %.2f)\n",
        playSeconds, ourCpu, ourFps, theirCpu, cpuRatio, kCpuBudget);
    return startRatio <= kStartBudget && cpuRatio <= kCpuBudget ? 0 : 3;
}
