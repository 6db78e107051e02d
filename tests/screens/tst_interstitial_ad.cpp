// The image ad before a title's details open, in the real window against the stand-in
// service: who sees it, its five seconds, the ways out and their outcome, the link, pictures
// that fail, and the caller's open() after it.
#include "ServiceTest.h"
#include "LogCapture.h"
#include "ScreenHarness.h"
#include "shell/NetworkImages.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// A short countdown step where the five seconds themselves are not under test.
constexpr int kShortTickMs = 150;

const char *const kAdLine = "User is not premium or status unknown, showing ad.";
const char *const kMissingLine = "Ad assets (image or link) are missing.";
const char *const kPoppedLine = "Dialog popped. Cancelling timer just in case.";

int count(const LogCapture &log, const char *line) { return int(log.lines().count(QString::fromUtf8(line))); }
} // namespace

class AdHarness : public ScreenHarness
{
public:
    explicit AdHarness(ContentService &service, int tickMs = kShortTickMs) : ScreenHarness(service)
    {
        app().setAdTickMs(tickMs);
    }
    // The window on its first screen, a free account signed in and the ad settings as the
    // service's settings document has them (the drawn picture, a link, the switch on).
    bool start(const char *email = DemoAccounts::freeEmail, const char *password = DemoAccounts::freePassword)
    {
        signIn(email, password);
        QCoro::waitFor(context().auth.getAndSaveAdssetting());
        store().setValue("isPremium", QString("0"));
        return load();
    }
    // What a grid's model does for a tile: the ad where due over the screen, then the open.
    void openAfterAd(bool pushProfile = false)
    {
        app().openAfterAd(currentScreen(), [this, pushProfile] {
            ++m_opened;
            if (pushProfile)
                app().navigate("/profile");
        });
    }
    void showAd(QQuickItem *screen)
    {
        app().showVodOrHighlighAd(screen, [this](bool outcome) { m_outcomes.append(outcome); });
    }
    void pop() { QQmlExpression(qmlContext(stack()), stack(), "pop()").evaluate(); }
    int opened() const { return m_opened; }
    QVariantList outcomes() const { return m_outcomes; }

    // The ad's dialog, found among the window's open popups.
    QObject *ad() const { return popup("interstitialAd"); }
    bool adShown() const { return openPopup("interstitialAd"); }
    QQuickItem *adItem(const QString &name) const
    {
        auto *content = ad() ? ad()->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? findItem(content, name) : nullptr;
    }
    QString chip() const
    {
        QQuickItem *countdown = ad() ? adItem("adCountdown") : nullptr;
        return countdown ? countdown->property("text").toString() : QString();
    }

private:
    int m_opened = 0;
    QVariantList m_outcomes;
};

class TestInterstitialAd : public ServiceTest
{
    Q_OBJECT
    QList<QUrl> browserOpened;
    int freshAddresses = 0; // picture addresses no case asked for before

    // The ad opens with the focus on itself: an arrow takes it to the link, Enter opens that.
    static void goToLinkAndEnter(AdHarness &screen)
    {
        screen.press(Qt::Key_Down);
        QCOMPARE(screen.focusedName(), QString("adLinkButton"));
        screen.press(Qt::Key_Return);
    }

public slots:
    void openInBrowser(const QUrl &url) { browserOpened << url; }

private slots:
    void initTestCase()
    {
        ServiceTest::initTestCase();
        // The system browser is not started from a test; what it would be given is kept.
        QDesktopServices::setUrlHandler("https", this, "openInBrowser");
        QDesktopServices::setUrlHandler("http", this, "openInBrowser");
        QDesktopServices::setUrlHandler("ftp", this, "openInBrowser");
    }
    void cleanupTestCase()
    {
        for (const char *scheme : {"https", "http", "ftp"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void init()
    {
        ServiceTest::init();
        browserOpened.clear();
        QDir(NetworkImages::defaultCacheDir()).removeRecursively();
    }

    // Opening follows the rule (its table is the rule's own test): the ad first where it is
    // due, the caller's screen at once where it is not.
    void ruleDecidesWhoSeesTheAd_data()
    {
        QTest::addColumn<std::optional<QString>>("isPremium");
        QTest::addColumn<std::optional<QString>>("enableLocalAds");
        QTest::addColumn<bool>("ad");
        QTest::newRow("due: free, switch 1") << std::optional<QString>("0") << std::optional<QString>("1") << true;
        QTest::newRow("not due: premium, switch 1")
            << std::optional<QString>("1") << std::optional<QString>("1") << false;
    }
    void ruleDecidesWhoSeesTheAd()
    {
        QFETCH(std::optional<QString>, isPremium);
        QFETCH(std::optional<QString>, enableLocalAds);
        QFETCH(bool, ad);
        AdHarness screen(service);
        QVERIFY(screen.start());
        screen.store().setValue("isPremium", isPremium);
        screen.store().setValue("enableLocalAds", enableLocalAds);
        LogCapture log;

        screen.openAfterAd();
        if (ad) {
            QCOMPARE(screen.opened(), 0);
            QTRY_VERIFY(screen.adShown());
            QVERIFY(log.contains(kAdLine));
            QTRY_COMPARE(screen.opened(), 1);
        } else {
            QCOMPARE(screen.opened(), 1); // at once
            QVERIFY(!screen.ad());
            QVERIFY(!log.contains(kAdLine));
        }
        QTest::qWait(kShortTickMs * 2);
        QCOMPARE(screen.opened(), 1);
    }

    // A free account with the service's settings: the drawn picture fills the dialog, which
    // covers 95 % of the window as it was when the ad began; the ad itself has the focus;
    // the chip counts 5 s down to 1 s in its corner; a click beside it does nothing; the
    // caller's screen opens about five seconds after the tap and takes the focus.
    void freeAccountSeesTheAdForFiveSeconds()
    {
        AdHarness screen(service, App::kProductionAdTickMs);
        QVERIFY(screen.start());
        QVERIFY(screen.store().value("vodPlay_image").value_or("").endsWith("/api/images/ads/vod-play.svg"));
        LogCapture log;
        QElapsedTimer clock;
        clock.start();
        screen.openAfterAd(true);
        QTRY_VERIFY(screen.adShown());
        QTRY_COMPARE(screen.focusedName(), QString("adPanel"));
        // The focus shows: the ad is framed.
        QTRY_COMPARE(screen.adItem("adFocusFrame")->opacity(), 1.0);

        QPointer<QObject> dialog = screen.ad();
        const QSizeF windowSize = screen.window()->size();
        QCOMPARE(dialog->property("width").toReal(), windowSize.width() * 0.95);
        QCOMPARE(dialog->property("height").toReal(), windowSize.height() * 0.95);
        QQuickItem *content = dialog->property("contentItem").value<QQuickItem *>();
        QQuickItem *chip = screen.adItem("adCountdown");
        const QRectF chipRect = chip->mapRectToItem(content, QRectF(0, 0, chip->width(), chip->height()));
        QCOMPARE(chipRect.top(), 8.0);
        QCOMPARE(content->width() - chipRect.right(), 8.0);
        QCOMPARE(content->width(), windowSize.width() * 0.95); // no margins

        QTRY_COMPARE(screen.adItem("adImage")->property("status").toInt(), 1); // Ready
        QVERIFY(!screen.adItem("adImageError")->isVisible());
        QVERIFY(!screen.adItem("adProgress")->isVisible());

        // Neither a click beside the dialog nor a later resize changes it.
        QTest::mouseClick(screen.window(), Qt::LeftButton, {}, QPoint(4, 4));
        screen.window()->resize(1000, 600);
        QVERIFY(screen.adShown());
        QTest::qWait(50);
        QCOMPARE(dialog->property("width").toReal(), windowSize.width() * 0.95);

        QStringList chips;
        while (screen.opened() == 0 && clock.elapsed() < 10000) {
            const QString now = screen.chip();
            if (!now.isEmpty() && (chips.isEmpty() || chips.last() != now))
                chips << now;
            QTest::qWait(20);
        }
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(chips, QStringList({"5 s", "4 s", "3 s", "2 s", "1 s"}));
        QCOMPARE(screen.opened(), 1);
        QVERIFY2(elapsed >= 4900 && elapsed < 7000, qPrintable(QString::number(elapsed)));
        QCOMPARE(count(log, kAdLine), 1);
        QCOMPARE(count(log, kPoppedLine), 1);

        QVERIFY(screen.waitForScreen("ProfileScreen"));
        QTRY_VERIFY(!screen.ad());
        QQuickItem *focused = screen.window()->activeFocusItem();
        QVERIFY(focused && screen.currentScreen()->isAncestorOf(focused));
        QTest::qWait(1200);
        QCOMPARE(screen.opened(), 1);
    }

    // Back ends the ad at once; the caller's screen opens and has the focus.
    void backSkipsTheAd()
    {
        AdHarness screen(service, App::kProductionAdTickMs);
        QVERIFY(screen.start());
        LogCapture log;
        screen.openAfterAd(true);
        QTRY_COMPARE(screen.focusedName(), QString("adPanel"));
        QTest::qWait(300);
        QCOMPARE(screen.chip(), QString("5 s"));
        QElapsedTimer clock;
        clock.start();
        screen.press(Qt::Key_Escape);
        QTRY_COMPARE(screen.opened(), 1);
        // At once: well before the countdown would have ended the ad (5 s), whatever the load.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(screen.waitForScreen("ProfileScreen"));
        QCOMPARE(screen.depth(), 2); // Back went to the ad, not to the navigation
        QQuickItem *focused = screen.window()->activeFocusItem();
        QVERIFY(focused && screen.currentScreen()->isAncestorOf(focused));
        QCOMPARE(count(log, kPoppedLine), 1);
    }

    // The outcome handed to done, exactly once, for every way the ad ends or is not shown.
    void outcomeOfEachWayOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("outcome");
        QTest::newRow("ran out") << "wait" << true;
        QTest::newRow("Back") << "back" << true;
        QTest::newRow("link opened") << "link" << true;
        QTest::newRow("dialog closed otherwise") << "close" << false;
        QTest::newRow("assets missing") << "no assets" << false;
        QTest::newRow("screen covered") << "covered" << false;
    }
    void outcomeOfEachWayOut()
    {
        QFETCH(QString, way);
        QFETCH(bool, outcome);
        AdHarness screen(service);
        QVERIFY(screen.start());
        QQuickItem *caller = screen.currentScreen();
        if (way == "no assets")
            screen.store().remove("vodPlay_url");
        if (way == "covered") {
            screen.app().navigate("/profile");
            QVERIFY(screen.waitForScreen("ProfileScreen"));
            QTRY_VERIFY(!caller->isVisible());
        }
        LogCapture log;
        screen.showAd(caller);
        const bool shows = way != "no assets" && way != "covered";
        if (shows)
            QTRY_COMPARE(screen.focusedName(), QString("adPanel"));
        else
            QVERIFY(!screen.ad());
        QCOMPARE(log.contains(kAdLine), way != "no assets");
        if (way == "back")
            screen.press(Qt::Key_Escape);
        else if (way == "link")
            goToLinkAndEnter(screen);
        else if (way == "close")
            QMetaObject::invokeMethod(screen.ad(), "close");
        QTRY_COMPARE(int(screen.outcomes().size()), 1);
        QCOMPARE(screen.outcomes(), QVariantList{outcome});
        QTest::qWait(kShortTickMs * 7); // no second outcome from the countdown
        QCOMPARE(int(screen.outcomes().size()), 1);
        QCOMPARE(count(log, kPoppedLine), shows ? 1 : 0);
    }

    // "Open Ad Link": only http and https reach the browser; anything else is logged and
    // told to the user. Either way the ad ends and the caller's screen opens.
    void openAdLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://offers.kolmira.test/premium" << true;
        QTest::newRow("not an address") << "not a link" << false;
        QTest::newRow("ftp") << "ftp://offers.kolmira.test/premium" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
    }
    void openAdLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        AdHarness screen(service, App::kProductionAdTickMs);
        QVERIFY(screen.start());
        screen.store().setValue("vodPlay_url", link);
        LogCapture log;
        screen.openAfterAd();
        QTRY_VERIFY(screen.adShown());
        QTRY_COMPARE(screen.focusedName(), QString("adPanel"));
        goToLinkAndEnter(screen);
        QTRY_COMPARE(screen.opened(), 1);
        QVERIFY(log.contains("Timer cancelled by Button press"));
        if (opens) {
            QCOMPARE(browserOpened, QList<QUrl>{QUrl(link)});
            QTest::qWait(300);
            QCOMPARE(screen.toast(), QString());
        } else {
            QVERIFY(browserOpened.isEmpty());
            QVERIFY(log.contains("Could not launch " + link));
            QTRY_COMPARE(screen.toast(), QString("Could not open ad link."));
        }
        QCOMPARE(count(log, kPoppedLine), 1);
        QTRY_VERIFY(!screen.ad());
    }

    // An activation key pressed a moment late, as the ad opens, opens nothing: the ad holds
    // the focus itself, framed, and counts on. An arrow brings the focus to the link, which
    // shows it, and only then does Enter open the advertiser's site.
    void lateActivationDoesNotOpenTheLink_data()
    {
        QTest::addColumn<int>("activation");
        QTest::addColumn<int>("arrow");
        QTest::newRow("Return, then Down") << int(Qt::Key_Return) << int(Qt::Key_Down);
        QTest::newRow("Enter, then Up") << int(Qt::Key_Enter) << int(Qt::Key_Up);
        QTest::newRow("Space, then Left") << int(Qt::Key_Space) << int(Qt::Key_Left);
        QTest::newRow("Select, then Right") << int(Qt::Key_Select) << int(Qt::Key_Right);
    }
    void lateActivationDoesNotOpenTheLink()
    {
        QFETCH(int, activation);
        QFETCH(int, arrow);
        AdHarness screen(service, App::kProductionAdTickMs);
        QVERIFY(screen.start());
        screen.openAfterAd();
        QTRY_VERIFY(screen.adShown());
        screen.press(Qt::Key(activation));
        screen.press(Qt::Key(activation));
        QTest::qWait(300);
        QVERIFY(browserOpened.isEmpty());
        QVERIFY(screen.adShown());
        QCOMPARE(screen.opened(), 0);
        QCOMPARE(screen.focusedName(), QString("adPanel"));
        QCOMPARE(screen.adItem("adFocusFrame")->opacity(), 1.0);
        QTRY_COMPARE(screen.chip(), QString("4 s")); // the countdown goes on

        screen.press(Qt::Key(arrow));
        QCOMPARE(screen.focusedName(), QString("adLinkButton"));
        auto *linkFrame = screen.adItem("adLinkButton")->property("background").value<QQuickItem *>();
        QTRY_VERIFY(linkFrame->property("border").value<QObject *>()->property("color").value<QColor>().alpha() > 200);
        QTRY_COMPARE(screen.adItem("adFocusFrame")->opacity(), 0.0);
        screen.press(Qt::Key_Return);
        QTRY_COMPARE(screen.opened(), 1);
        QCOMPARE(browserOpened, QList<QUrl>{QUrl("https://offers.kolmira.test/premium")});
    }

    // A click on the link does the same as Enter.
    void clickOnTheLink()
    {
        AdHarness screen(service, App::kProductionAdTickMs);
        QVERIFY(screen.start());
        screen.openAfterAd();
        QTRY_VERIFY(screen.adShown());
        screen.click(screen.adItem("adLinkButton"));
        QTRY_COMPARE(screen.opened(), 1);
        QCOMPARE(browserOpened, QList<QUrl>{QUrl("https://offers.kolmira.test/premium")});
    }

    // Without a picture or a link there is no ad: a log line and the caller's screen at once.
    void missingAssetsOpenAtOnce_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::newRow("no image") << QStringList{"vodPlay_image"};
        QTest::newRow("no link") << QStringList{"vodPlay_url"};
        QTest::newRow("neither") << QStringList{"vodPlay_image", "vodPlay_url"};
    }
    void missingAssetsOpenAtOnce()
    {
        QFETCH(QStringList, removed);
        AdHarness screen(service);
        QVERIFY(screen.start());
        for (const QString &key : removed)
            screen.store().remove(key);
        LogCapture log;
        screen.openAfterAd();
        QCOMPARE(screen.opened(), 1);
        QVERIFY(!screen.ad());
        QCOMPARE(count(log, kMissingLine), 1);
        QVERIFY(!log.contains(kAdLine));
    }

    // A picture that cannot be had: the words in its place, and the countdown runs its course.
    void failedPictureStillCountsDown_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QByteArray>("answer"); // replaces the service's answer when set
        QTest::newRow("not found") << "/api/images/ads/missing.svg" << QByteArray();
        QTest::newRow("not a picture") << "/api/images/ads/vod-play.svg?broken" << QByteArray("no picture here");
        QTest::newRow("not http") << "file:///etc/hostname" << QByteArray();
    }
    void failedPictureStillCountsDown()
    {
        QFETCH(QString, image);
        QFETCH(QByteArray, answer);
        AdHarness screen(service);
        QVERIFY(screen.start());
        if (!answer.isEmpty()) {
            ContentService::Fault fault;
            fault.path = QUrl(image).path();
            fault.body = answer;
            service.setFault(fault);
        }
        const QString address = image.startsWith('/') ? service.baseUrl().resolved(QUrl(image)).toString() : image;
        screen.store().setValue("vodPlay_image", address);
        screen.openAfterAd();
        QTRY_VERIFY(screen.adShown());
        QCOMPARE(screen.adItem("adImageError")->property("text").toString(), QString("Error loading ad image"));
        QStringList chips;
        bool errorShown = false;
        while (screen.opened() == 0) {
            const QString now = screen.chip();
            if (!now.isEmpty() && (chips.isEmpty() || chips.last() != now))
                chips << now;
            errorShown = errorShown || (screen.ad() && screen.adItem("adImageError")->isVisible());
            QTest::qWait(10);
        }
        QVERIFY(errorShown);
        QCOMPARE(chips, QStringList({"5 s", "4 s", "3 s", "2 s", "1 s"}));
    }

    // While the picture downloads a progress circle stands in its place: spinning while the
    // size is not announced, then showing the fraction received.
    void slowPictureShowsProgress_data()
    {
        QTest::addColumn<ContentService::Fault>("fault");
        QTest::addColumn<bool>("announced");
        const QByteArray picture
            = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><rect width="400" height="300" fill="#ff4081"/></svg>)";
        QTest::newRow("nothing received yet") << ContentService::Fault{.delayMs = 1500} << false;
        // Sent as a type the service does not compress, so that its length is announced.
        QTest::newRow("size announced") << ContentService::Fault{.status = 200,
                                                                 .body = picture,
                                                                 .contentType = "image/png",
                                                                 .trickleMs = 15}
                                        << true;
    }
    void slowPictureShowsProgress()
    {
        QFETCH(ContentService::Fault, fault);
        QFETCH(bool, announced);
        AdHarness screen(service, App::kProductionAdTickMs);
        QVERIFY(screen.start());
        fault.path = "/api/images/ads/vod-play.svg";
        service.setFault(fault);
        // A fresh address: the picture may already sit in this process's image cache.
        screen.store().setValue("vodPlay_image",
                                *screen.store().value("vodPlay_image") + "?slow" + QString::number(++freshAddresses));
        screen.openAfterAd();
        QTRY_VERIFY(screen.adShown());
        QPointer<QQuickItem> progress = screen.adItem("adProgress");
        QTRY_VERIFY(progress && progress->isVisible());
        if (announced) {
            auto fraction = [&] { return progress ? progress->property("fraction").toReal() : -1; };
            QTRY_VERIFY_WITH_TIMEOUT(fraction() > 0.1 && fraction() < 0.9, 5000);
        } else {
            QCOMPARE(progress->property("fraction").toReal(), -1.0); // it spins
        }
        QVERIFY(!screen.adItem("adImageError")->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(screen.adItem("adImage")->property("status").toInt(), 1, 10000);
        QVERIFY(!screen.adItem("adProgress")->isVisible());
    }

    // A screen that closes under the ad takes the ad with it; nothing opens after it.
    void closedScreenOpensNothing()
    {
        AdHarness screen(service, App::kProductionAdTickMs);
        QVERIFY(screen.start());
        screen.app().navigate("/profile");
        QVERIFY(screen.waitForScreen("ProfileScreen"));
        LogCapture log;
        screen.openAfterAd();
        QTRY_VERIFY(screen.adShown());
        screen.pop(); // as the program would, were something to take the user away
        QTRY_VERIFY(!screen.ad());
        QTRY_VERIFY(log.contains(kPoppedLine));
        QTest::qWait(300);
        QCOMPARE(screen.opened(), 0);
        QCOMPARE(screen.currentScreenName(), QString("SplashScreen"));
    }
};

QTEST_MAIN(TestInterstitialAd)
#include "tst_interstitial_ad.moc"
