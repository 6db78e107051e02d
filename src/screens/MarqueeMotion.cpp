#include "MarqueeMotion.h"

#include <algorithm>

MarqueeMotion::MarqueeMotion(QObject *parent) : QObject(parent) {}

void MarqueeMotion::setTextWidth(qreal width)
{
    width = std::max<qreal>(0, width);
    // The 1 is added because qFuzzyCompare compares relatively and is unreliable when a side is 0,
    // the initial width.
    if (qFuzzyCompare(width + 1, m_textWidth + 1))
        return;
    m_textWidth = width;
    emit changed();
}

MarqueeMotion::Phases MarqueeMotion::phases() const
{
    // Linear speed-up from 0: v*t/2. Ease-out (quadratic) slow-down starting at v: v*t/2.
    const qreal acceleration = kVelocity * kAccelerationMs / 1000.0 / 2;
    const qreal deceleration = kVelocity * kDecelerationMs / 1000.0 / 2;
    const qreal total = roundDistance();
    if (total >= acceleration + deceleration)
        return {acceleration, total - acceleration - deceleration, deceleration};
    // A round shorter than the two ramps: both shrink, there is no full-speed part.
    const qreal scale = total / (acceleration + deceleration);
    return {acceleration * scale, 0, deceleration * scale};
}

int MarqueeMotion::roundDurationMs() const
{
    return kAccelerationMs + qRound(phases().linear / kVelocity * 1000) + kDecelerationMs;
}

qreal MarqueeMotion::offsetAt(qreal elapsedMs) const
{
    const Phases p = phases();
    const qreal linearMs = p.linear / kVelocity * 1000;
    const qreal t = std::clamp<qreal>(elapsedMs, 0, kAccelerationMs + linearMs + kDecelerationMs);
    if (t < kAccelerationMs) {
        const qreal u = t / kAccelerationMs;
        return p.acceleration * u * u;
    }
    if (t < kAccelerationMs + linearMs)
        return p.acceleration + kVelocity * (t - kAccelerationMs) / 1000;
    const qreal u = (t - kAccelerationMs - linearMs) / kDecelerationMs;
    return p.acceleration + p.linear + p.deceleration * (1 - (1 - u) * (1 - u));
}
