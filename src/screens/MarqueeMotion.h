#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One round of the home marquee: the text moves left by its width plus the gap, speeding
// up linearly for 1 s, then at 50 px/s, then slowing down (ease-out) for 0.5 s; the next
// copy of the text then rests where the first one started, and the round repeats.
// The speed is continuous: each phase ends at the speed the next starts with.
class MarqueeMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal textWidth READ textWidth WRITE setTextWidth NOTIFY changed)
    Q_PROPERTY(qreal roundDistance READ roundDistance NOTIFY changed)
    Q_PROPERTY(int roundDurationMs READ roundDurationMs NOTIFY changed)
    Q_PROPERTY(qreal gap READ gap CONSTANT)
    Q_PROPERTY(qreal startPadding READ startPadding CONSTANT)
public:
    static constexpr qreal kVelocity = 50;      // px per second
    static constexpr qreal kGap = 20;           // px between the end of a pass and the next
    static constexpr qreal kStartPadding = 10;  // px before the first pass
    static constexpr int kAccelerationMs = 1000;
    static constexpr int kDecelerationMs = 500;

    explicit MarqueeMotion(QObject *parent = nullptr);

    qreal textWidth() const { return m_textWidth; }
    void setTextWidth(qreal width);
    qreal gap() const { return kGap; }
    qreal startPadding() const { return kStartPadding; }

    qreal roundDistance() const { return m_textWidth + kGap; }
    int roundDurationMs() const;
    // How far the text has moved left, elapsed ms into a round.
    Q_INVOKABLE qreal offsetAt(qreal elapsedMs) const;

signals:
    void changed();

private:
    struct Phases {
        qreal acceleration; // px covered while speeding up
        qreal linear;       // px at full speed
        qreal deceleration; // px covered while slowing down
    };
    Phases phases() const;

    qreal m_textWidth = 0;
};
