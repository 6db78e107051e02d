#pragma once

#include "InputMap.h"

#include <QList>
#include <QRectF>

// Which of the candidate rectangles the focus moves to from `from` when an arrow is
// pressed: only those lying further in that direction count; those sharing a row (or a
// column, for Up and Down) with `from` win, nearest edge first; otherwise the one nearest
// along the arrow, with sideways distance weighing less. -1 when there is none.
int nearestInDirection(const QRectF &from, const QList<QRectF> &candidates, Input::Action direction);
