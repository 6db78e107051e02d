#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One round of the home marquee: the text speeds up linearly for 1 s, runs at 50 px/s for
// as long as its width plus the gap takes, then slows down (ease-out) for 0.5 s; the round
// repeats. The ramps add their own distance to the round, so a round ends a little past the
// next copy of the text; positionAt() carries that over from round to round, so the copies
// never jump. The speed is continuous: each phase ends at the speed the next starts with.
class MarqueeMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal textWidth READ textWidth WRITE setTextWidth NOTIFY changed)
    Q_PROPERTY(qreal roundDistance READ roundDistance NOTIFY changed)
    Q_PROPERTY(qreal roundTravel READ roundTravel NOTIFY changed)
    Q_PROPERTY(int roundDurationMs READ roundDurationMs NOTIFY changed)
    Q_PROPERTY(qreal gap READ gap CONSTANT)
    Q_PROPERTY(qreal startPadding READ startPadding CONSTANT)
public:
    static constexpr qreal kVelocity = 50;     // px per second
    static constexpr qreal kGap = 20;          // px between the end of a pass and the next
    static constexpr qreal kStartPadding = 10; // px before the first pass
    static constexpr int kAccelerationMs = 1000;
    static constexpr int kDecelerationMs = 500;

    explicit MarqueeMotion(QObject *parent = nullptr);

    qreal textWidth() const { return m_textWidth; }
    void setTextWidth(qreal width);
    qreal gap() const { return kGap; }
    qreal startPadding() const { return kStartPadding; }

    // From one copy of the text to the next.
    qreal roundDistance() const { return m_textWidth + kGap; }
    // How far one round moves the text: the full-speed run plus the two ramps.
    qreal roundTravel() const { return roundDistance() + kAccelerationDistance + kDecelerationDistance; }
    int roundDurationMs() const;
    // How far the text has moved left, elapsed ms into a round.
    qreal offsetAt(qreal elapsedMs) const;
    // Where the copies stand, elapsed ms into the round after `rounds` whole ones: the
    // distance moved so far, less whole copies (0 <= result < roundDistance).
    qreal positionAt(int rounds, qreal elapsedMs) const;
    // Where the copies stand `ms` after the first round began, rounds after rounds.
    Q_INVOKABLE qreal positionAfter(qreal ms) const;

signals:
    void changed();

private:
    // Linear speed-up from 0: v*t/2. Ease-out (quadratic) slow-down starting at v: v*t/2.
    static constexpr qreal kAccelerationDistance = kVelocity * kAccelerationMs / 1000.0 / 2;
    static constexpr qreal kDecelerationDistance = kVelocity * kDecelerationMs / 1000.0 / 2;

    qreal linearMs() const { return roundDistance() / kVelocity * 1000; }

    qreal m_textWidth = 0;
};
