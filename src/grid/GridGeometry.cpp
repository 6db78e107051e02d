/*
 * Computes tile layout and arrow-key moves for a grid from a window width and three tier lists.
 * Nothing derived is stored: each getter picks its tier anew, columns and spacing feed tileWidth,
 * which with aspect gives tileHeight and then rowHeight, and scrollTarget and neighbour build on
 * these. The changed signal therefore has to follow every change of a layout input, or bindings
 * keep old values.
 */
#include "GridGeometry.h"

#include "base/AssignNotified.h"
#include "input/InputMap.h"
#include <QVariantMap>
#include <QtMath>

#include <algorithm>

GridGeometry::GridGeometry(QObject *parent) : QObject(parent) {}

qreal GridGeometry::pick(const QList<Tier> &tiers, qreal width, qreal fallback)
{
    // The comparison is strict and the first match ends the search: with rows above 1200 and above
    // 900, a width of exactly 1200 takes the second. A row without "above" hides those after it.
    for (const Tier &tier : tiers)
        if (!tier.above || width > *tier.above)
            return tier.value;
    return fallback;
}

QList<GridGeometry::Tier> GridGeometry::parseTiers(const QVariantList &tiers)
{
    QList<Tier> parsed;
    for (const QVariant &entry : tiers) {
        const QVariantMap map = entry.toMap();
        bool ok = false;
        const qreal value = map.value(QStringLiteral("value")).toReal(&ok);
        if (!ok) {
            qWarning().noquote() << "GridGeometry: a tier without a number value is ignored";
            continue;
        }
        Tier tier{std::nullopt, value};
        if (map.contains(QStringLiteral("above")))
            tier.above = map.value(QStringLiteral("above")).toReal();
        parsed.append(tier);
    }
    return parsed;
}

QVariantList GridGeometry::toVariant(const QList<Tier> &tiers)
{
    QVariantList list;
    for (const Tier &tier : tiers) {
        QVariantMap map{{QStringLiteral("value"), tier.value}};
        if (tier.above)
            map.insert(QStringLiteral("above"), *tier.above);
        list.append(map);
    }
    return list;
}

void GridGeometry::setWindowWidth(qreal width) { assignNotified(m_windowWidth, width, this, &GridGeometry::changed); }

void GridGeometry::setColumnTiers(const QVariantList &tiers)
{
    m_columnTiers = parseTiers(tiers);
    emit changed();
}

void GridGeometry::setShapeTiers(const QVariantList &tiers)
{
    m_shapeTiers = parseTiers(tiers);
    emit changed();
}

void GridGeometry::setSpacingTiers(const QVariantList &tiers)
{
    m_spacingTiers = parseTiers(tiers);
    emit changed();
}

void GridGeometry::setRowInset(qreal inset) { assignNotified(m_rowInset, inset, this, &GridGeometry::changed); }

void GridGeometry::setListOrderMoves(bool on) { assignNotified(m_listOrderMoves, on, this, &GridGeometry::changed); }

void GridGeometry::setFirstRowExit(bool on) { assignNotified(m_firstRowExit, on, this, &GridGeometry::changed); }

void GridGeometry::setMoreBelow(bool more) { assignNotified(m_moreBelow, more, this, &GridGeometry::moreBelowChanged); }

// At least 1, because tileWidth, scrollTarget and neighbour divide by it.
int GridGeometry::columns() const { return std::max(1, qRound(pick(m_columnTiers, m_windowWidth, 1))); }

qreal GridGeometry::aspect() const
{
    const qreal a = pick(m_shapeTiers, m_windowWidth, 1);
    // tileHeight divides by this, so a zero or negative shape falls back to a square tile.
    return a > 0 ? a : 1;
}

qreal GridGeometry::spacing() const { return std::max<qreal>(0, pick(m_spacingTiers, m_windowWidth, 0)); }

qreal GridGeometry::tileWidth() const
{
    const int c = columns();
    // Seven columns have six gaps: a 1280 window with spacing 10 and inset 100 leaves 1120, so 160
    // per tile. A window too narrow for its gaps gives 0, not a negative width.
    return std::max<qreal>(0, (m_windowWidth - (c - 1) * spacing() - m_rowInset) / c);
}

qreal GridGeometry::tileHeight() const { return tileWidth() / aspect(); }

qreal GridGeometry::rowHeight() const { return tileHeight() + spacing(); }

qreal GridGeometry::scrollTarget(int index, qreal offset, qreal extent) const
{
    if (index < 0)
        return offset;
    const qreal h = rowHeight();
    // The integer division is intended: with 7 columns tile 9 lies in row 1, one row height down.
    const qreal top = (index / columns()) * h;
    const qreal bottom = top + h;
    if (top < offset)
        return top;
    if (bottom > offset + extent)
        return bottom - extent;
    return offset;
}

int GridGeometry::neighbour(int index, Input::Action direction, int count) const
{
    // Also covers an empty grid, where no index is below count.
    if (index < 0 || index >= count)
        return PassOn;
    const int c = columns();
    const int column = index % c;
    switch (direction) {
    case Input::Action::Left:
        if (m_listOrderMoves ? index > 0 : column > 0)
            return index - 1;
        return PassOn;
    case Input::Action::Right:
        // The count test holds in both modes, since the last row may end before its last column.
        if (index + 1 < count && (m_listOrderMoves || column < c - 1))
            return index + 1;
        return PassOn;
    case Input::Action::Up:
        if (index - c >= 0)
            return index - c;
        return m_firstRowExit ? ToExit : PassOn;
    case Input::Action::Down:
        // With 7 columns and 17 tiles, Down from 8 gives 15. From 12 it would give 19, past the
        // end, so the focus goes to 16; with list-order moves that press is passed on, whatever
        // moreBelow says.
        if (index + c < count)
            return index + c;
        // A shorter last row below: the traversal would pick its last tile, the nearest.
        if (index / c < (count - 1) / c)
            return m_listOrderMoves ? PassOn : count - 1;
        return m_moreBelow ? Stay : PassOn;
    default: return PassOn;
    }
}
