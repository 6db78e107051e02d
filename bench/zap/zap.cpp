// Changing channel in the live player, key to first frame: a premium account watches one of
// two stand-in channels of the channel list and presses Down, again and again, in the real
// application window (the key to the first video frame rendered into the player's item,
// less the ChannelZapper::kSettleMs it waits on purpose for a further key). Standalone mpv
// with a real video output, already running and playing, does the same with `loadfile` of
// the same streams over its IPC socket (the command written to the first frame shown).
// Both trust the same CAs and play without sound. Needs an X server (bench/zap/run).
//
// usage: kolmira-bench-zap [--runs N]
#include "../BenchApplication.h"
#include "../BenchRuns.h"
#include "../BenchService.h"
#include "ScreenHarness.h"
#include "player/MpvPlayer.h"
#include "playback/ChannelZapper.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QProcess>
#include <QQmlExtensionPlugin>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

namespace {

// The most a zap may take of mpv's loadfile.
constexpr double kBudget = 1.0;
// Two channels of the fixtures whose first source plays without request headers.
constexpr qint64 kChannelIds[] = {1002, 1005};
const char *const kStream = "vod/index.m3u8";

double percentile(QList<double> values, double share)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return 0;
    const double at = share * double(values.size() - 1);
    const auto low = qsizetype(at);
    const qsizetype high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

struct Kolmira {
    ContentService &service;
    ScreenHarness harness{service};
    MpvPlayer *player = nullptr;
    int frames = 0;

    // The live player of the first channel, opened as the channel screen opens it.
    bool prepare()
    {
        harness.signIn(); // the sources are asked for with the session
        harness.store().setValue("isPremium", QString("1"));
        if (!harness.open("/profile"))
            return false;
        harness.window()->resize(1280, 720); // as mpv's window below
        QVariantList channels;
        for (const qint64 id : kChannelIds)
            channels << QVariantMap{{"id", id}, {"name", QString::number(id)}, {"logo", QString()}, {"premium", true}};
        harness.app().checkAndGo({}, "1002", "m3u8", "live", service.mediaUrl(kStream).toString(),
                                 {{"channels", channels}, {"index", 0}});
        if (!harness.waitForScreen("LivePlayerScreen"))
            return false;
        QObject *model = harness.find<QObject>("livePlayerModel");
        player = model ? model->property("player").value<MpvPlayer *>() : nullptr;
        if (!player)
            return false;
        QObject::connect(player, &MpvPlayer::firstFrameRendered, player, [this] { ++frames; });
        return waitUntil([this] { return frames > 0; });
    }

    // Down to the first frame of the other channel, in ms, less the wait for a further key;
    // -1 on failure.
    double zap()
    {
        const int before = frames;
        QElapsedTimer clock;
        clock.start();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(harness.window(), &key);
        }
        if (!waitUntil([&] { return frames > before; }))
            return -1;
        return clock.nsecsElapsed() / 1e6 - ChannelZapper::kSettleMs;
    }
};

struct Mpv {
    Mpv(ContentService &service, QString caFile) : service(service), caFile(std::move(caFile)) {}

    ContentService &service;
    QString caFile;
    QTemporaryDir dir;
    QProcess process;
    QLocalSocket ipc;
    QByteArray output;

    bool firstFrameShown()
    {
        output += process.readAll();
        const qsizetype at = output.indexOf("first video frame after restart shown");
        if (at < 0)
            return false;
        output.remove(0, at + 1);
        return true;
    }

    bool start()
    {
        const QString socket = dir.filePath(QStringLiteral("mpv.socket"));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("mpv"),
                      {"--no-config", "--idle=yes", "--vo=gpu", "--gpu-context=x11egl", "--ao=null",
                       "--geometry=1280x720", "--tls-verify=yes", "--tls-ca-file=" + caFile,
                       "--input-ipc-server=" + socket, "--msg-level=all=no,cplayer=debug",
                       service.mediaUrl(kStream).toString()});
        if (!waitUntil([&] { return firstFrameShown() || process.state() == QProcess::NotRunning; })
            || process.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "mpv did not show a frame:\n%s\n", output.constData());
            return false;
        }
        ipc.connectToServer(socket);
        return ipc.waitForConnected(5000);
    }

    // loadfile to the first frame shown, in ms; -1 on failure.
    double load()
    {
        QElapsedTimer clock;
        clock.start();
        ipc.write("{\"command\": [\"loadfile\", \"" + service.mediaUrl(kStream).toString().toUtf8()
                  + "\", \"replace\"]}\n");
        ipc.flush();
        if (!waitUntil([&] {
                ipc.readAll();
                return firstFrameShown();
            }))
            return -1;
        return clock.nsecsElapsed() / 1e6;
    }

    void stop()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished();
    }
};

} // namespace

int main(int argc, char **argv)
{
    BenchApplication application(argc, argv);
    const int runs = application.number(QStringLiteral("--runs"), 15);

    ContentService service;
    service.setMediaDir(QStringLiteral(KOLMIRA_MEDIA_DIR));
    if (!startBenchService(service))
        return 1;
    Kolmira kolmira{service};
    if (!kolmira.prepare()) {
        std::fprintf(stderr, "the live player did not come up\n");
        return 1;
    }
    kolmira.player->setAudioOutput(false);
    Mpv mpv(service, kolmira.harness.context().playerCaFile.path());
    if (!mpv.start())
        return 1;

    // In turns, so that a change in the machine's load hits both alike; each stream plays a
    // moment before the next change, as a viewer's would.
    QList<double> ours;
    QList<double> theirs;
    for (int run = 0; run < runs; ++run) {
        QTest::qWait(1000);
        const double zap = kolmira.zap();
        QTest::qWait(1000);
        const double load = mpv.load();
        if (zap < 0 || load < 0) {
            std::fprintf(stderr, "run %d: no first frame (kolmira %.0f, mpv %.0f)\n", run + 1, zap, load);
            mpv.stop();
            return 1;
        }
        ours << zap;
        theirs << load;
    }
    mpv.stop();

    const double ourMedian = percentile(ours, 0.5);
    const double theirMedian = percentile(theirs, 0.5);
    const double ratio = ourMedian / theirMedian;
    std::printf("stream: local HLS over HTTPS from the stand-in service (%s), 640x360 25 fps, for both channels\n",
                kStream);
    std::printf("kolmira, Down to first frame rendered, less the %d ms wait for a further key (ms): %s\n",
                ChannelZapper::kSettleMs, qPrintable(joined(ours)));
    std::printf("mpv --vo=gpu (x11egl), running, loadfile to first frame shown (ms): %s\n", qPrintable(joined(theirs)));
    std::printf("median: kolmira %.0f ms, mpv %.0f ms; p95: kolmira %.0f ms, mpv %.0f ms\n", ourMedian, theirMedian,
                percentile(ours, 0.95), percentile(theirs, 0.95));
    std::printf("median ratio %.2f (budget %.2f); from the key itself kolmira's median is %.0f ms\n", ratio, kBudget,
                ourMedian + ChannelZapper::kSettleMs);
    return ratio <= kBudget ? 0 : 3;
}
