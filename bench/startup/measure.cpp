// Runs a program several times and measures, for each run, the time from process start to
// its first rendered frame (Qt's scene graph timing log, "frame rendered") and its peak
// resident memory over the first seconds. Prints one line per run and the medians.
// usage: kolmira-bench-measure <runs> <settle-ms> <program> [arguments...]
//        kolmira-bench-measure --trace <program> [arguments...]
// --trace runs the program once with the program's own start-up steps (kolmira.startup) and
// Qt's timings of what a frame waits for (shader compilation, textures, glyphs, image
// decoding) switched on, and prints each line it wrote up to the frame that first draws its
// content with the time it arrived, on the same clock as the figures.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
struct Run {
    qint64 firstFrameMs = -1;
    qint64 peakRssKb = -1;
};

qint64 peakRssKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
    const auto match = hwm.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

const QString kFrameRule = QStringLiteral("qt.scenegraph.time.renderloop.debug=true");
const QString kTraceRules = QStringLiteral(";kolmira.startup.debug=true;qt.scenegraph.time.*.debug=true"
                                           ";qt.scenegraph.general.debug=true;qt.rhi.general.debug=true"
                                           ";qt.quick.image.debug=true");

Run measureOnce(const QString &program, const QStringList &arguments, int settleMs, bool trace = false)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), trace ? kFrameRule + kTraceRules : kFrameRule);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Run run;
    QByteArray output;
    qsizetype traced = 0; // the output's whole lines printed so far
    // The figure is the render loop's first frame; a trace goes on to the next one, the first
    // that draws the window's content (its shader compilation, textures and glyphs).
    const auto done = [&] { return trace ? output.count("frame rendered") >= 2 : run.firstFrameMs >= 0; };
    while (!done() && clock.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(5);
        output += process.readAll();
        if (run.firstFrameMs < 0 && output.contains("rendered"))
            run.firstFrameMs = clock.elapsed();
        for (qsizetype end; trace && (end = output.indexOf('\n', traced)) >= 0; traced = end + 1)
            std::printf("  %5lld ms  %s\n", clock.elapsed(), output.sliced(traced, end - traced).left(160).constData());
    }
    // Keep running for a while (animations, image loading) and take the peak then.
    QThread::msleep(settleMs);
    run.peakRssKb = peakRssKb(process.processId());
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    return run;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("--trace")) {
        const Run run = measureOnce(args[2], args.mid(3), 0, true);
        std::printf("first frame %lld ms\n", run.firstFrameMs);
        return run.firstFrameMs < 0 ? 1 : 0;
    }
    if (args.size() < 4) {
        std::fprintf(
            stderr,
            "usage: %s <runs> <settle-ms> <program> [arguments...]\n       %s --trace <program> [arguments...]\n",
            argv[0], argv[0]);
        return 2;
    }
    const int runs = args[1].toInt();
    const int settleMs = args[2].toInt();
    QList<qint64> frames, memory;
    for (int i = 0; i < runs; ++i) {
        const Run run = measureOnce(args[3], args.mid(4), settleMs);
        if (run.firstFrameMs < 0) {
            std::fprintf(stderr, "run %d: no frame was rendered\n", i + 1);
            return 1;
        }
        std::printf("run %d: first frame %lld ms, peak RSS %lld MB\n", i + 1, run.firstFrameMs, run.peakRssKb / 1024);
        frames << run.firstFrameMs;
        memory << run.peakRssKb;
    }
    std::printf("median: first frame %lld ms, peak RSS %lld MB\n", median(frames), median(memory) / 1024);
    return 0;
}
