// One round of the marquee: its length and duration, full speed 50 px/s in between the
// 1 s speed-up and the 0.5 s slow-down, without jumps in position or speed.
#include "screens/MarqueeMotion.h"

#include <QTest>

class TestMarqueeMotion : public QObject
{
    Q_OBJECT

    // Speed in px/s around a moment of the round.
    static qreal speedAt(const MarqueeMotion &motion, qreal ms)
    {
        return (motion.offsetAt(ms + 1) - motion.offsetAt(ms - 1)) / 2 * 1000;
    }

private slots:
    void round_data()
    {
        QTest::addColumn<qreal>("textWidth");
        QTest::addColumn<int>("durationMs");
        QTest::newRow("short text") << 80.0 << 1000 + 1250 + 500;   // 100 px: 25 + 62.5 + 12.5
        QTest::newRow("long text") << 4980.0 << 1000 + 99250 + 500;  // 5000 px
    }
    void round()
    {
        QFETCH(qreal, textWidth);
        QFETCH(int, durationMs);
        MarqueeMotion motion;
        motion.setTextWidth(textWidth);
        QCOMPARE(motion.roundDistance(), textWidth + 20);
        QCOMPARE(motion.roundDurationMs(), durationMs);
        QCOMPARE(motion.offsetAt(0), 0.0);
        QCOMPARE(motion.offsetAt(durationMs), textWidth + 20); // the next copy rests where the first began
        QCOMPARE(motion.offsetAt(1000), 25.0);                 // the speed-up covers v * 1 s / 2

        // Full speed between the ramps, whatever the length.
        QVERIFY(qAbs(speedAt(motion, 1000 + (durationMs - 1500) / 2.0) - 50) < 0.01);
        // Starting from rest, ending at rest, no jump where the phases meet.
        QVERIFY(speedAt(motion, 1) < 1);
        QVERIFY(qAbs(speedAt(motion, 1000) - 50) < 0.2);
        QVERIFY(qAbs(speedAt(motion, durationMs - 500) - 50) < 0.5);
        QVERIFY(speedAt(motion, durationMs - 1) < 1);
        for (int ms = 10; ms <= durationMs; ms += 10)
            QVERIFY(motion.offsetAt(ms) >= motion.offsetAt(ms - 10));
    }

    // Shorter than the two ramps together: no full-speed part, still one round.
    void tinyText()
    {
        MarqueeMotion motion;
        motion.setTextWidth(5);
        QCOMPARE(motion.roundDurationMs(), 1500);
        QCOMPARE(motion.offsetAt(1500), 25.0);
        QVERIFY(motion.offsetAt(750) > 0 && motion.offsetAt(750) < 25);
    }
};

QTEST_GUILESS_MAIN(TestMarqueeMotion)
#include "tst_marquee_motion.moc"
