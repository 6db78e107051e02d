// Changing channel in the live player opened from the channel screen, driven by keys in the
// real window with real video: steps and their wrap, only the channel stopped on opening,
// the channel before, the gate for an account that is no longer premium, a slow answer
// passed over, Back to the channel last watched, and no zapping without a channel list.
#include "LiveTvScreens.h"
#include "ServiceTest.h"
#include "playback/ChannelZapper.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace LiveTv;
using KeyList = QList<int>;
Q_DECLARE_METATYPE(KeyList)

namespace {
// In a key list: let the zap settle and its stream open.
constexpr int kSettle = 0;
// The channel screen shows every channel at first: 45 of them, 1001 first.
constexpr int kChannels = 45;
QString sourcesPath(int index) { return QStringLiteral("sub/channel/source/get/%1").arg(1001 + index); }
} // namespace

class TestZapping : public ServiceTest
{
    Q_OBJECT
public:
    TestZapping() : ServiceTest(QStringLiteral(KOLMIRA_MEDIA_DIR)) {}

private:
    std::unique_ptr<LiveTvHarness> screen;

    ChannelZapper *zapper() const
    {
        return screen->currentScreen() ? screen->currentScreen()->findChild<ChannelZapper *>("channelZapper") : nullptr;
    }
    // The live player of the channel at `index` of the channel screen, opened with its first
    // source as a user does.
    [[nodiscard]] bool watch(int index, bool premium = true)
    {
        signIn(*screen, true);
        if (!openSection(*screen, "/channel"))
            return false;
        QQuickItem *tile = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (tile = item(*screen, QString("channel%1").arg(index))) && findItem(tile, "logo"); },
                10000))
            return false;
        tile->forceActiveFocus(Qt::TabFocusReason);
        screen->press(Qt::Key_Return);
        // The dialog gives its first source the focus.
        if (!QTest::qWaitFor([&] { return sourcesShown(*screen) && screen->focusedName() == "source0"; }, 10000))
            return false;
        screen->press(Qt::Key_Return);
        if (!screen->waitForScreen("LivePlayerScreen") || !zapper())
            return false;
        screen->store().setValue("isPremium", QString(premium ? "1" : "0"));
        return true;
    }
    // As the window gets any key: QTest cannot type the media keys.
    void click(int key)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(screen->window(), &event);
        }
    }
    void press(const KeyList &keys)
    {
        for (const int key : keys) {
            if (key == kSettle)
                QTest::qWait(ChannelZapper::kSettleMs + 400);
            else
                click(key);
        }
    }
    QString bannerText(const char *name) const
    {
        QQuickItem *text = item(*screen, name);
        return text ? text->property("text").toString() : QString();
    }

private slots:
    void init()
    {
        ServiceTest::init();
        screen = std::make_unique<LiveTvHarness>(service);
    }
    void cleanup() { screen.reset(); }

    void keys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<KeyList>("keys");
        QTest::addColumn<int>("watched");
        QTest::addColumn<int>("opens");
        QTest::addColumn<bool>("banner");
        QTest::newRow("down: the next") << 2 << KeyList{Qt::Key_Down} << 3 << 1 << true;
        QTest::newRow("up: the previous") << 2 << KeyList{Qt::Key_Up} << 1 << 1 << true;
        QTest::newRow("channel+ and page down")
            << 2 << KeyList{Qt::Key_ChannelUp, kSettle, Qt::Key_PageDown} << 4 << 2 << true;
        QTest::newRow("channel- and page up")
            << 3 << KeyList{Qt::Key_ChannelDown, kSettle, Qt::Key_PageUp} << 1 << 2 << true;
        QTest::newRow("media next and previous")
            << 2 << KeyList{Qt::Key_MediaNext, Qt::Key_MediaNext, kSettle, Qt::Key_MediaPrevious} << 3 << 2 << true;
        QTest::newRow("quick keys open only the last")
            << 2 << KeyList{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 5 << 1 << true;
        QTest::newRow("up from the first wraps to the last") << 0 << KeyList{Qt::Key_Up} << kChannels - 1 << 1 << true;
        QTest::newRow("down from the last wraps to the first")
            << 0 << KeyList{Qt::Key_Up, kSettle, Qt::Key_Down} << 0 << 2 << true;
        QTest::newRow("0: the channel before")
            << 2 << KeyList{Qt::Key_Down, kSettle, Qt::Key_Down, kSettle, Qt::Key_0} << 3 << 3 << true;
        QTest::newRow("0 before any change does nothing") << 2 << KeyList{Qt::Key_0} << 2 << 0 << false;
        QTest::newRow("there and back opens nothing") << 2 << KeyList{Qt::Key_Down, Qt::Key_Up} << 2 << 0 << true;
    }
    void keys()
    {
        QFETCH(int, start);
        QFETCH(KeyList, keys);
        QFETCH(int, watched);
        QFETCH(int, opens);
        QFETCH(bool, banner);
        QVERIFY(watch(start));
        QQuickItem *const player = screen->currentScreen();
        const int depth = screen->depth();
        QSignalSpy opened(zapper(), &ChannelZapper::openRequested);
        press(keys);
        // The banner names where the keys went at once.
        QTRY_COMPARE(bannerText("zapPlace"), QString("%1 / %2").arg(watched + 1).arg(kChannels));
        QTRY_COMPARE(item(*screen, "zapBanner")->isVisible(), banner);
        QTest::qWait(ChannelZapper::kSettleMs + 400);
        QTRY_COMPARE(zapper()->watched(), watched);
        QCOMPARE(opened.count(), opens);
        // The same player on the same screen.
        QCOMPARE(screen->currentScreen(), player);
        QCOMPARE(screen->depth(), depth);
        if (opens > 0) {
            // The channel's first source, with its request headers (1001's needs a Referer).
            const bool first = watched == 0;
            QCOMPARE(opened.last().at(0).toString(), media(first ? "protected/index.m3u8" : "vod/index.m3u8"));
            QCOMPARE(opened.last().at(1).toString().isEmpty(), !first);
            QVERIFY(screen->requestedPaths().contains(sourcesPath(watched)));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!item(*screen, "zapBanner")->isVisible(), ChannelZapper::kBannerMs + 1000);
    }

    // An account that is not premium (any more) gets the premium dialog, as from the list;
    // the channel watched plays on.
    void premiumSourceForAFreeAccount()
    {
        QVERIFY(watch(2, false));
        QSignalSpy opened(zapper(), &ChannelZapper::openRequested);
        press({Qt::Key_Down});
        QTRY_VERIFY(screen->dialogOpen("premiumDialog"));
        QCOMPARE(opened.count(), 0);
        QCOMPARE(zapper()->watched(), 2);
        QCOMPARE(bannerText("zapPlace"), QString("3 / %1").arg(kChannels));
        QCOMPARE(screen->currentScreenName(), QString("LivePlayerScreen"));
    }

    // The sources of a channel passed over come late: they never open.
    void slowAnswerPassedOver()
    {
        QVERIFY(watch(2));
        QVERIFY(service.setFault(delayed("/api/" + sourcesPath(5), 2500)));
        QSignalSpy opened(zapper(), &ChannelZapper::openRequested);
        press({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, kSettle});
        QTRY_VERIFY(screen->requestedPaths().contains(sourcesPath(5)));
        QVERIFY(zapper()->opening());
        press({Qt::Key_Down});
        QTRY_COMPARE(zapper()->watched(), 6);
        QTest::qWait(2500);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(zapper()->watched(), 6);
        QVERIFY(!zapper()->opening());
    }

    // Back leaves for the channel screen with the tile of the channel last watched focused
    // (the sources dialog of the first one is gone).
    void backFocusesTheChannelLastWatched()
    {
        QVERIFY(watch(2));
        press({Qt::Key_Down, Qt::Key_Down, kSettle});
        QTRY_COMPARE(zapper()->watched(), 4);
        screen->press(Qt::Key_Escape);
        QVERIFY(screen->waitForScreen("ChannelScreen"));
        QTRY_COMPARE(screen->focusedName(), QString("channel4"));
        QTRY_VERIFY(!screen->dialogOpen("channelSourcesDialog"));
        QCOMPARE(screen->currentScreen()->findChild<QObject *>("channelModel")->property("focusedTile").toInt(), 4);
    }

    // A stream from elsewhere (a match, a highlight) has no list: the keys change nothing.
    void noListNoZapping()
    {
        signIn(*screen, true);
        QVERIFY(openSection(*screen, "/highlight"));
        screen->app().checkAndGo({}, "Match", "m3u8", "live", media("vod/index.m3u8"));
        QVERIFY(screen->waitForScreen("LivePlayerScreen"));
        QVERIFY(!zapper()->enabled());
        service.clearRequests();
        press({Qt::Key_Down, Qt::Key_ChannelUp, Qt::Key_0, kSettle});
        QVERIFY(!item(*screen, "zapBanner")->isVisible());
        QVERIFY(!screen->requestedPaths().join(' ').contains("sub/channel/source/get"));
        QCOMPARE(screen->currentScreenName(), QString("LivePlayerScreen"));
    }
};

QTEST_MAIN(TestZapping)
#include "tst_zapping.moc"
