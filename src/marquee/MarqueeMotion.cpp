/*
 * Computes the marquee's position purely from elapsed time; the text width is the only state.
 */
#include "MarqueeMotion.h"

#include <algorithm>
#include <cmath>

MarqueeMotion::MarqueeMotion(QObject *parent) : QObject(parent) {}

void MarqueeMotion::setTextWidth(qreal width)
{
    // Clamping keeps the spacing at least kGap, so the later divisions by it never meet zero.
    width = std::max<qreal>(0, width);
    // The comparison is relative and useless against 0, hence the added 1 on both sides.
    if (qFuzzyCompare(width + 1, m_textWidth + 1))
        return;
    m_textWidth = width;
    emit changed();
}

int MarqueeMotion::roundDurationMs() const { return kAccelerationMs + qRound(linearMs()) + kDecelerationMs; }

qreal MarqueeMotion::offsetAt(qreal elapsedMs) const
{
    const qreal linear = linearMs();
    // The rounded duration can slightly exceed the exact one; clamping then holds the final
    // offset.
    const qreal t = std::clamp<qreal>(elapsedMs, 0, kAccelerationMs + linear + kDecelerationMs);
    if (t < kAccelerationMs) {
        const qreal u = t / kAccelerationMs;
        return kAccelerationDistance * u * u;
    }
    if (t < kAccelerationMs + linear)
        return kAccelerationDistance + kVelocity * (t - kAccelerationMs) / 1000;
    const qreal u = (t - kAccelerationMs - linear) / kDecelerationMs;
    return kAccelerationDistance + roundDistance() + kDecelerationDistance * (1 - (1 - u) * (1 - u));
}

qreal MarqueeMotion::positionAt(int rounds, qreal elapsedMs) const
{
    // With a width of 180, spacing is 200 and travel 237.5, so each round carries 37.5 over: 75
    // after two.
    const qreal spacing = roundDistance();
    // Whole rounds reduced first, so a ticker that has run for days keeps its precision.
    const qreal carried = std::fmod(std::max(rounds, 0) * std::fmod(roundTravel(), spacing), spacing);
    return std::fmod(carried + offsetAt(elapsedMs), spacing);
}

qreal MarqueeMotion::positionAfter(qreal ms) const
{
    const int duration = roundDurationMs();
    const qreal rounds = std::floor(std::max<qreal>(ms, 0) / duration);
    return positionAt(int(rounds), std::max<qreal>(ms, 0) - rounds * duration);
}
