// The rule that decides whether the image ad runs before a title's details open.
#include "account/InterstitialAdRule.h"
#include "store/SecureStore.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>

using Flag = std::optional<QString>;
// Checks the ad rule twice: as a pure function of two optional texts, driven by a table, and
// through the overload that takes its inputs from a SecureStore. The ad is due when enableLocalAds
// is exactly "1" and isPremium is anything but "1", absence included. The declaration lets Qt Test
// keep the optional in a table column, where values are held by metatype.
Q_DECLARE_METATYPE(Flag)

class TestInterstitialAdRule : public QObject
{
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<Flag>("isPremium");
        QTest::addColumn<Flag>("enableLocalAds");
        QTest::addColumn<bool>("due");
        const Flag none;
        QTest::newRow("free, ads on") << Flag("0") << Flag("1") << true;
        // The two flags treat absence differently: an unknown premium state still allows the ad,
        // while an absent switch forbids it.
        QTest::newRow("premium unknown, ads on") << none << Flag("1") << true;
        QTest::newRow("premium, ads on") << Flag("1") << Flag("1") << false;
        QTest::newRow("premium, no switch") << Flag("1") << none << false;
        QTest::newRow("free, ads off") << Flag("0") << Flag("0") << false;
        QTest::newRow("free, no switch") << Flag("0") << none << false;
        QTest::newRow("free, switch \"true\"") << Flag("0") << Flag("true") << false;
        // The comparison is exact, without trimming or conversion, so a trailing blank is enough
        // to keep the ad off.
        QTest::newRow("free, switch \"1 \"") << Flag("0") << Flag("1 ") << false;
        QTest::newRow("premium \"true\" is not premium") << Flag("true") << Flag("1") << true;
        QTest::newRow("premium \"01\" is not premium") << Flag("01") << Flag("1") << true;
        QTest::newRow("premium \"\" is not premium") << Flag("") << Flag("1") << true;
    }
    void rule()
    {
        QFETCH(Flag, isPremium);
        QFETCH(Flag, enableLocalAds);
        QTEST(interstitialAdDue(isPremium, enableLocalAds), "due");
    }

    // The store overload reads the keys the account layer writes, at the time of asking.
    void readsTheStore()
    {
        // Declared before the store, so the directory is removed only after the store is
        // destroyed.
        QTemporaryDir dir;
        SecureStore store(dir.path());
        QCoro::waitFor(store.open());
        QVERIFY(!interstitialAdDue(store));
        store.setValue("enableLocalAds", QString("1"));
        QVERIFY(interstitialAdDue(store));
        store.setValue("isPremium", QString("1"));
        QVERIFY(!interstitialAdDue(store));
        // The switch written earlier remains "1", so clearing the premium flag alone makes the ad
        // due again.
        store.setValue("isPremium", std::nullopt); // as after a logout
        QVERIFY(interstitialAdDue(store));
    }
};

QTEST_GUILESS_MAIN(TestInterstitialAdRule)
#include "tst_interstitial_ad_rule.moc"
