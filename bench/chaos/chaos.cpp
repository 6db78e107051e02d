// The chaos run: the real application window (its screens, view-models, player and
// service client) against the stand-in service in chaos mode, driven by random remote keys
// drawn from a seed. Every few hundred keys it checks that the program still answers: Back
// leads to the home screen, whose buttons still open their screens. At the end it prints
// what it did and met. bench/chaos/run runs it under a virtual X server and adds what the
// sanitizers found; a ctest runs it short. Exits 1 when a check fails.
//
// usage: kolmira-chaos --seed N [--keys 10000] [--share 0.2] [--max-delay-ms 30000]
//                      [--check-every 300] [--key-ms 100] [--shots DIR] [--heap-profile] [--stop-at-end]
//                      [--census]
#include "../BenchApplication.h"
#include "../BenchService.h"
#include "../FrameMeasures.h"
#include "BrowserSpy.h"
#include "HeapInUse.h"
#include "LeakChecks.h"
#include "ObjectCensus.h"
#include "ScreenHarness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMap>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <string_view>

Q_IMPORT_QML_PLUGIN(Kolmira_PlayerPlugin)

// The sanitizer's list of the places that hold the most of the heap; absent outside its builds.
extern "C" void __sanitizer_print_memory_profile(size_t top_percent, size_t max_contexts) __attribute__((weak));

namespace {

double heapInUseMb() { return heapInUse() / 1048576.0; }

// With --heap-profile: where the heap in use was allocated, the places holding its largest
// 90 %, into the log; two of them taken apart show what grows.
void printHeapProfile(bool wanted, int keys)
{
    if (!wanted || !__sanitizer_print_memory_profile)
        return;
    std::fprintf(stderr, "chaos: heap profile after %d keys\n", keys);
    __sanitizer_print_memory_profile(90, 40);
}

// The keys of a TV remote or a keyboard used as one, and how often each comes: mostly
// moving and choosing, now and then going back, the player's own keys more rarely.
struct RemoteKey {
    Qt::Key key;
    const char *text; // what the key types, as a keyboard's event carries it
    const char *name;
    int weight;
};
const QList<RemoteKey> kRemote = {
    {Qt::Key_Up, "", "Up", 14},
    {Qt::Key_Down, "", "Down", 14},
    {Qt::Key_Left, "", "Left", 14},
    {Qt::Key_Right, "", "Right", 14},
    {Qt::Key_Return, "\r", "Enter", 14},
    {Qt::Key_Escape, "\x1b", "Back", 8},
    {Qt::Key_Back, "", "Back (remote)", 1},
    {Qt::Key_Space, " ", "Space", 4},
    {Qt::Key_MediaTogglePlayPause, "", "Play/Pause", 2},
    {Qt::Key_MediaStop, "", "Stop", 1},
    {Qt::Key_J, "j", "J", 2},
    {Qt::Key_L, "l", "L", 2},
    {Qt::Key_M, "m", "M", 2},
    {Qt::Key_F, "f", "F", 1},
    {Qt::Key_A, "a", "A", 1},
    {Qt::Key_S, "s", "S", 1},
};

struct Options {
    unsigned seed = 0;
    int keys = 10000;
    double share = 0.2;
    int maxDelayMs = 30000;
    int checkEvery = 300;
    int keyMs = 100;
    QString shots;
    bool heapProfile = false;
    bool stopAtEnd = false;
    bool census = false;
};

// Frames swapped by the window, stamped on the render thread.
class FrameStamps
{
public:
    explicit FrameStamps(QQuickWindow *window)
    {
        m_clock.start();
        m_connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { m_last = m_clock.nsecsElapsed(); },
            Qt::DirectConnection);
    }
    ~FrameStamps() { QObject::disconnect(m_connection); }
    qint64 now() const { return m_clock.nsecsElapsed(); }
    qint64 last() const { return m_last; }

private:
    QElapsedTimer m_clock;
    std::atomic<qint64> m_last = -1;
    QMetaObject::Connection m_connection;
};

// The longest time the UI thread went without running its event loop.
class StallWatch
{
public:
    StallWatch()
    {
        m_clock.start();
        QObject::connect(&m_tick, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_clock.restart() - kTickMs); });
        m_tick.start(kTickMs);
    }
    qint64 longestMs() const { return m_longest; }

private:
    static constexpr int kTickMs = 20;
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

class ChaosRun
{
public:
    ChaosRun(const Options &options, ContentService &service, ScreenHarness &harness)
        : m_options(options), m_service(service), m_harness(harness), m_random(options.seed), m_frames(harness.window())
    {
        for (const RemoteKey &key : kRemote)
            m_weights << key.weight;
        for (const Route &route : routeTable())
            m_routes[ScreenHarness::screenName(route.name)] = route.name;
    }

    bool run()
    {
        if (!m_service.startChaos(m_options.seed, m_options.share, m_options.maxDelayMs))
            return fail(QStringLiteral("the service refused to start the chaos"));
        std::discrete_distribution<int> pick(m_weights.begin(), m_weights.end());
        for (m_sent = 0; m_sent < m_options.keys;) {
            send(kRemote[pick(m_random)]);
            noteScreen();
            if (m_sent == 1000) {
                m_rssAfter1000 = memoryMb("VmRSS");
                m_heapAfter1000 = heapInUseMb();
                printHeapProfile(m_options.heapProfile, m_sent);
            }
            if (m_sent % 500 == 0)
                std::fprintf(stderr, "chaos: memory after %d keys: RSS %.0f MB, heap in use %.0f MB\n", m_sent,
                             memoryMb("VmRSS"), heapInUseMb());
            if (m_sent % m_options.checkEvery == 0 && !check())
                return false;
        }
        return check();
    }

    void print()
    {
        printHeapProfile(m_options.heapProfile, m_sent);
        m_service.stopChaos();
        const QJsonObject report = m_service.chaosReport();
        std::printf("keys sent: %d (%s)\n", m_sent, qPrintable(counts(m_keyCounts)));
        std::printf("screens visited (by route): %s\n", qPrintable(counts(m_screens)));
        std::printf("faults injected by kind: %s\n", qPrintable(counts(report[QStringLiteral("faults")].toObject())));
        std::printf("requests per endpoint: %s\n", qPrintable(counts(report[QStringLiteral("requests")].toObject())));
        std::printf("checks passed: %d (Back reaches the home screen, its buttons open their screens); "
                    "sign-ins after being sent to the login page: %d\n",
                    m_checks, m_signIns);
        const double end = memoryMb("VmRSS");
        if (m_rssAfter1000 > 0)
            std::printf("memory (RSS): %.0f MB after 1,000 keys, %.0f MB at the end: %+.1f %%\n", m_rssAfter1000, end,
                        100 * (end / m_rssAfter1000 - 1));
        else
            std::printf("memory (RSS): %.0f MB at the end (fewer than 1,000 keys: no growth figure)\n", end);
        if (m_heapAfter1000 > 0)
            std::printf("heap in use: %.0f MB after 1,000 keys, %.0f MB at the end: %+.1f %%\n", m_heapAfter1000,
                        heapInUseMb(), 100 * (heapInUseMb() / m_heapAfter1000 - 1));
        if (const auto growth = memoryGrowth()) {
            std::printf("memory at the home screen, least of the checks in keys 1,000 to 2,000 and in the last "
                        "1,000 keys: heap in use %.0f -> %.0f MB (%+.1f %%, budget +10 %%), RSS %.0f -> %.0f MB "
                        "(%+.1f %%)\n",
                        growth->from.heapMb, growth->to.heapMb, growth->heapPercent(), growth->from.rssMb,
                        growth->to.rssMb, growth->rssPercent());
        }
        std::printf("slowest key-to-frame answer: %.0f ms (key %d, %s on %s); p99 %.0f ms, p50 %.0f ms\n", m_slowest,
                    m_slowestKey, qPrintable(m_slowestWhat), qPrintable(m_slowestWhere), percentile(m_answers, 0.99),
                    percentile(m_answers, 0.5));
        std::printf("longest time the UI thread did not answer: %lld ms\n", qlonglong(m_stalls.longestMs()));
        std::fflush(stdout); // a leak found at exit ends the process without flushing
    }

    // Growth is judged on the heap the program holds, where the sanitizer counts it: under it
    // RSS also holds the sanitizer's own records (the freed blocks it holds back, the stack of
    // every allocation, shadow pages), which grow on their own. It is judged on like states:
    // the home screen after a check, the least of several such moments, so that an answer
    // being read just then (up to 5 MB and its decoded form) does not count as growth.
    bool memoryWithinBudget() const
    {
        const auto growth = memoryGrowth();
        if (!growth)
            return true;
        return (growth->from.heapMb > 0 ? growth->heapPercent() : growth->rssPercent()) <= 10;
    }

private:
    QString screen() const
    {
        const QString name = m_harness.currentScreenName();
        return m_routes.value(name, name);
    }

    // One key press and release; the answer is the time to the first frame after it (or
    // the time the key took to handle when it changed nothing on screen).
    void send(const RemoteKey &key)
    {
        const QString where = screen();
        const qint64 start = m_frames.now();
        QTest::sendKeyEvent(QTest::Click, m_harness.window(), key.key, QString::fromLatin1(key.text), Qt::NoModifier);
        const qint64 handled = m_frames.now() - start;
        const bool drawn = QTest::qWaitFor([&] { return m_frames.last() > start; }, m_options.keyMs);
        const double answerMs = (drawn ? m_frames.last() - start : handled) / 1e6;
        m_answers << answerMs;
        ++m_sent;
        ++m_keyCounts[key.name];
        if (answerMs > m_slowest) {
            m_slowest = answerMs;
            m_slowestKey = m_sent;
            m_slowestWhat = key.name;
            m_slowestWhere = where;
        }
        const qint64 leftMs = m_options.keyMs - (m_frames.now() - start) / 1000000;
        if (leftMs > 0)
            QTest::qWait(int(leftMs));
    }

    void noteScreen()
    {
        const QString now = screen();
        if (now != m_lastScreen && !now.isEmpty())
            ++m_screens[now];
        m_lastScreen = now;
    }

    // The popup that is open now (a dialog, the image ad), by its object name, or "".
    // The name of the popup that is open, or "" when none is.
    QString openPopup() const
    {
        const QObject *popup = m_harness.anyOpenPopup();
        if (!popup)
            return {};
        return popup->objectName().isEmpty() ? QStringLiteral("(unnamed popup)") : popup->objectName();
    }

    bool atHome() const
    {
        return m_harness.currentScreenName() == QLatin1String("HomeScreenC") && openPopup().isEmpty()
            && !m_harness.stack()->property("busy").toBool();
    }

    // Types the account in as a person would and signs in; true once the home screen shows.
    bool signIn()
    {
        ++m_signIns;
        for (int attempt = 0; attempt < 5; ++attempt) {
            QQuickItem *email = m_harness.item(QStringLiteral("emailField"));
            QQuickItem *password = m_harness.item(QStringLiteral("passwordField"));
            if (!email || !password)
                return false;
            email->setProperty("text", QString());
            password->setProperty("text", QString());
            email->forceActiveFocus();
            m_harness.type(QString::fromLatin1(DemoAccounts::premiumEmail));
            m_harness.press(Qt::Key_Down);
            m_harness.type(QString::fromLatin1(DemoAccounts::premiumPassword));
            m_harness.press(Qt::Key_Down);
            m_harness.press(Qt::Key_Return);
            // A drawn delay can hold the login up to its time-out.
            if (QTest::qWaitFor([&] { return m_harness.currentScreenName() != QLatin1String("LoginPage"); },
                                m_options.maxDelayMs + 20000))
                return true;
            // Still here: the service refused or broke; the page says so and is tried again.
        }
        return false;
    }

    // Back, again and again, reaches the home screen; there the focus moves with the arrows
    // and Enter on a section opens its screen, which Back leaves again.
    bool check()
    {
        QQuickItem *after = nullptr;
        // A start-up notice whose answer was held back may open over the home screen at any
        // moment and take the arrows, as it would from a person: it is closed and the arrows
        // tried again.
        for (int attempt = 0; attempt < 3 && !after; ++attempt) {
            if (!backToHome())
                return fail(QStringLiteral("Back did not lead to the home screen"));
            m_harness.press(Qt::Key_Down); // to the sections' row, from wherever the focus is
            QQuickItem *before = m_harness.window()->activeFocusItem();
            const Qt::Key sideways
                = before && before->objectName() == QLatin1String("button4") ? Qt::Key_Left : Qt::Key_Right;
            m_harness.press(sideways);
            if (!openPopup().isEmpty())
                continue;
            after = m_harness.window()->activeFocusItem();
            if (!after || after == before || !after->objectName().startsWith(QLatin1String("button")))
                return fail(QStringLiteral("the arrows did not move the focus over the home screen's buttons"));
        }
        if (!after)
            return fail(QStringLiteral("a popup kept opening over the home screen"));
        const QString section = after->objectName();
        m_harness.press(Qt::Key_Return);
        if (!QTest::qWaitFor(
                [&] { return m_harness.currentScreenName() != QLatin1String("HomeScreenC") || !openPopup().isEmpty(); },
                10000))
            return fail(QStringLiteral("Enter on %1 opened nothing").arg(section));
        noteScreen();
        if (!backToHome())
            return fail(QStringLiteral("Back did not lead from %1's screen to the home screen").arg(section));
        ++m_checks;
        m_atHome << MemorySample{m_sent, memoryMb("VmRSS"), heapInUseMb()};
        printCensus();
        return true;
    }

    // With --census, after each passed check: the heap, then the heap once the script engine
    // has collected its garbage and deferred deletes have run, and the live objects by class,
    // into the log; the classes whose count climbs are what is kept.
    void printCensus()
    {
        if (!m_options.census)
            return;
        const double heap = heapInUseMb();
        qmlEngine(m_harness.window())->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double collected = heapInUseMb();
        const QMap<QByteArray, int> counts = ObjectCensus::count();
        QByteArray line;
        int total = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            line += ' ' + it.key() + '=' + QByteArray::number(it.value());
            total += it.value();
        }
        std::fprintf(stderr, "chaos: census after %d keys: heap %.1f MB, after gc %.1f MB, %d objects:%s\n", m_sent,
                     heap, collected, total, line.constData());
    }

    bool backToHome()
    {
        for (int press = 0; press < 30; ++press) {
            if (QTest::qWaitFor([&] { return atHome(); }, 500))
                return true;
            const QString popup = openPopup();
            if (m_harness.currentScreenName() == QLatin1String("LoginPage") && popup.isEmpty()) {
                if (!signIn())
                    return false;
                continue;
            }
            // The start-up notices close only by their own button, as a person closes them.
            if (const QString button = kNoticeButtons.value(popup); !button.isEmpty()) {
                for (int step = 0; step < 3 && m_harness.focusedName() != button; ++step)
                    m_harness.press(Qt::Key_Right);
                m_harness.press(Qt::Key_Return);
                continue;
            }
            m_harness.press(Qt::Key_Escape);
            noteScreen();
        }
        return atHome();
    }
    static inline const QMap<QString, QString> kNoticeButtons = {
        {QStringLiteral("announcementDialog"), QStringLiteral("okButton")},
        {QStringLiteral("updateDialog"), QStringLiteral("cancelButton")},
    };

    bool fail(const QString &what)
    {
        std::printf("CHECK FAILED after %d keys (seed %u): %s; screen %s, popup \"%s\", focus on \"%s\"\n", m_sent,
                    m_options.seed, qPrintable(what), qPrintable(screen()), qPrintable(openPopup()),
                    qPrintable(m_harness.focusedName()));
        if (!m_options.shots.isEmpty()) {
            const QString file
                = QDir(m_options.shots).filePath(QStringLiteral("chaos-failed-%1.png").arg(m_options.seed));
            if (m_harness.window()->grabWindow().save(file))
                std::printf("the window then: %s\n", qPrintable(file));
        }
        return false;
    }

    template<typename Map>
    static QString counts(const Map &map)
    {
        QStringList parts;
        for (auto it = map.begin(); it != map.end(); ++it) {
            if constexpr (std::is_same_v<Map, QJsonObject>)
                parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value().toInteger());
            else
                parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        }
        return parts.join(QStringLiteral(", "));
    }

    const Options m_options;
    ContentService &m_service;
    ScreenHarness &m_harness;
    std::mt19937 m_random;
    QList<int> m_weights;
    QMap<QString, QString> m_routes; // screen object name -> route
    FrameStamps m_frames;
    StallWatch m_stalls;

    int m_sent = 0;
    QMap<QString, int> m_keyCounts;
    QMap<QString, int> m_screens;
    QString m_lastScreen;
    int m_checks = 0;
    int m_signIns = 0;
    struct MemorySample {
        int key;
        double rssMb;
        double heapMb;
    };
    struct MemoryGrowth {
        MemorySample from;
        MemorySample to;
        double heapPercent() const { return 100 * (to.heapMb / from.heapMb - 1); }
        double rssPercent() const { return 100 * (to.rssMb / from.rssMb - 1); }
    };
    // The least heap and RSS among the samples taken after keys [from, to).
    std::optional<MemorySample> least(int from, int to) const
    {
        std::optional<MemorySample> found;
        for (const MemorySample &sample : m_atHome) {
            if (sample.key < from || sample.key >= to)
                continue;
            if (!found)
                found = sample;
            found->rssMb = std::min(found->rssMb, sample.rssMb);
            found->heapMb = std::min(found->heapMb, sample.heapMb);
        }
        return found;
    }
    // None for a run too short to have a sample from keys 1,000 to 2,000 and a later one.
    std::optional<MemoryGrowth> memoryGrowth() const
    {
        const auto from = least(1000, 2000);
        const auto to = least(std::max(2000, m_sent - 1000), m_sent + 1);
        if (!from || !to)
            return std::nullopt;
        return MemoryGrowth{*from, *to};
    }

    QList<MemorySample> m_atHome; // after each passed check
    double m_rssAfter1000 = 0;
    double m_heapAfter1000 = 0;
    QList<double> m_answers;
    double m_slowest = 0;
    int m_slowestKey = 0;
    QString m_slowestWhat;
    QString m_slowestWhere;
};

} // namespace

int main(int argc, char **argv)
{
    if (std::find(argv, argv + argc, std::string_view("--census")) != argv + argc)
        ObjectCensus::install(); // before the first object
    BenchApplication application(argc, argv);
    keepGraphicsDriverLoaded();
    Options options;
    bool seeded = false;
    options.seed = application.option(QStringLiteral("--seed")).toUInt(&seeded);
    if (!seeded) {
        std::fprintf(stderr,
                     "usage: kolmira-chaos --seed N [--keys N] [--share 0.2] [--max-delay-ms 30000] "
                     "[--check-every 300] [--key-ms 100] [--shots DIR] [--heap-profile] [--stop-at-end] [--census]\n");
        return 2;
    }
    options.keys = application.number(QStringLiteral("--keys"), options.keys);
    options.share = application.number(QStringLiteral("--share"), options.share);
    options.maxDelayMs = application.number(QStringLiteral("--max-delay-ms"), options.maxDelayMs);
    options.checkEvery = qMax(1, application.number(QStringLiteral("--check-every"), options.checkEvery));
    options.keyMs = application.number(QStringLiteral("--key-ms"), options.keyMs);
    options.shots = application.option(QStringLiteral("--shots"));
    options.heapProfile = application.arguments().contains(QStringLiteral("--heap-profile"));
    options.stopAtEnd = application.arguments().contains(QStringLiteral("--stop-at-end"));
    options.census = application.arguments().contains(QStringLiteral("--census"));
    std::printf(
        "chaos run: seed %u (--seed %u runs it again), %d keys, %.0f %% of requests faulted, delays up to %d ms\n",
        options.seed, options.seed, options.keys, 100 * options.share, options.maxDelayMs);
    std::fflush(stdout);

    ContentService service;
    service.setMediaDir(QStringLiteral(KOLMIRA_MEDIA_DIR));
    if (!startBenchService(service))
        return 1;
    bool passed = false;
    {
        BrowserSpy browser; // an update or ad link is not opened for real
        ScreenHarness harness(service);
        harness.signIn(); // premium: every section and the players open
        if (!harness.open(QStringLiteral("/home"))) {
            std::fprintf(stderr, "the home screen did not open\n");
            return 1;
        }
        ChaosRun run(options, service, harness);
        passed = run.run();
        run.print();
        if (!run.memoryWithinBudget()) {
            std::printf("memory at the home screen grew more than 10 %% after the first 1,000 keys\n");
            passed = false;
        }
        // With --stop-at-end: stopped at the home screen before anything is torn down, so
        // that a heap profiler outside (heaptrack) can be ended there and count what is held.
        if (options.stopAtEnd) {
            std::fflush(stdout);
            raise(SIGSTOP);
        }
    }
    return passed ? 0 : 1;
}
