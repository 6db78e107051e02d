// One round of the marquee: its duration, full speed 50 px/s over the text and the gap in
// between the 1 s speed-up and the 0.5 s slow-down, without jumps in position or speed,
// within a round or from one round to the next.
#include "marquee/MarqueeMotion.h"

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
        QTest::newRow("short text") << 80.0 << 1000 + 2000 + 500;    // (80 + 20) / 50 s and the ramps
        QTest::newRow("long text") << 4980.0 << 1000 + 100000 + 500; // (4980 + 20) / 50 s and the ramps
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
        QCOMPARE(motion.offsetAt(1000), 25.0);                        // the speed-up covers v * 1 s / 2
        QCOMPARE(motion.offsetAt(durationMs), textWidth + 20 + 37.5); // and the slow-down v * 0.5 s / 2

        // The copies stand where the last round left them: no jump from round to round,
        // however many rounds have run.
        for (int rounds : {0, 1, 7, 1000000}) {
            const qreal end = motion.positionAt(rounds, durationMs);
            const qreal next = motion.positionAt(rounds + 1, 0);
            QVERIFY2(qAbs(end - next) < 1e-6 || qAbs(qAbs(end - next) - (textWidth + 20)) < 1e-6,
                     qPrintable(QString("round %1: %2 then %3").arg(rounds).arg(end).arg(next)));
            QVERIFY(next >= 0 && next < textWidth + 20);
            // A ticker's clock (time since its first round began) lands on the same place.
            QVERIFY(qAbs(motion.positionAfter(qreal(rounds) * durationMs + 700) - motion.positionAt(rounds, 700))
                    < 1e-6);
        }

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

    // A text shorter than the ramps' distance still runs its full-speed part.
    void tinyText()
    {
        MarqueeMotion motion;
        motion.setTextWidth(5);
        QCOMPARE(motion.roundDurationMs(), 1000 + 500 + 500);
        QCOMPARE(motion.offsetAt(2000), 25 + 25 + 12.5);
        QVERIFY(qAbs(speedAt(motion, 1250) - 50) < 0.01);
    }
};

QTEST_GUILESS_MAIN(TestMarqueeMotion)
#include "tst_marquee_motion.moc"
