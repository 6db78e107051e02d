/*
 * Projects each rectangle onto the arrow's axis, so one set of comparisons serves all four
 * directions, and scans the candidates once for the best. A candidate that overlaps the source
 * across the arrow beats one that does not, whatever the distance; exact ties keep the earlier
 * index.
 */
#include "DirectionalFocus.h"

#include <limits>

namespace {
// A rectangle seen along the arrow: "near"/"far" along it, "low"/"high" across it.
struct Span {
    qreal near, far, low, high;
    qreal centreAcross() const { return (low + high) / 2; }
};

// Left and Up negate and swap the edges, so that larger means further along the arrow: 10 to 30
// becomes -30 to -10.
Span along(const QRectF &r, Input::Action direction)
{
    switch (direction) {
    case Input::Action::Right: return {r.left(), r.right(), r.top(), r.bottom()};
    case Input::Action::Left: return {-r.right(), -r.left(), r.top(), r.bottom()};
    case Input::Action::Down: return {r.top(), r.bottom(), r.left(), r.right()};
    case Input::Action::Up: return {-r.bottom(), -r.top(), r.left(), r.right()};
    default: return {};
    }
}

bool isArrow(Input::Action a)
{
    return a == Input::Action::Up || a == Input::Action::Down || a == Input::Action::Left || a == Input::Action::Right;
}
} // namespace

int nearestInDirection(const QRectF &from, const QList<QRectF> &candidates, Input::Action direction)
{
    if (!isArrow(direction))
        return -1;
    const Span source = along(from, direction);
    int best = -1;
    bool bestInBeam = false;
    qreal bestMajor = std::numeric_limits<qreal>::max();
    qreal bestScore = std::numeric_limits<qreal>::max();
    for (int i = 0; i < candidates.size(); ++i) {
        const Span c = along(candidates[i], direction);
        // Further along the arrow: both its edges lie beyond the matching edges of the source.
        if (!(c.near > source.near && c.far > source.far))
            continue;
        // Zero when the candidate starts before the source ends.
        const qreal major = std::max<qreal>(0, c.near - source.far);
        const qreal minor = std::abs(c.centreAcross() - source.centreAcross());
        // Strict comparisons: rectangles whose edges merely touch do not share a row or column.
        const bool inBeam = c.low < source.high && c.high > source.low;
        if (inBeam) {
            if (!bestInBeam || major < bestMajor || (major == bestMajor && minor < bestScore)) {
                best = i;
                bestInBeam = true;
                bestMajor = major;
                bestScore = minor;
            }
        } else if (!bestInBeam) {
            // Distance ahead counts more than sideways: 10 ahead scores 1300, so 36 sideways wins
            // with 1296.
            const qreal score = 13 * major * major + minor * minor;
            if (score < bestScore) {
                best = i;
                bestScore = score;
            }
        }
    }
    return best;
}
