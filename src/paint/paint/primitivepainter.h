#pragma once

#include "core/solve/circling.h"

#include <QList>

class QPainter;

namespace vx
{

// Paints a list of drawing primitives with the painter's pen and no fill. Primitive
// coordinates are multiplied by scale (device units per primitive unit: 1/15 for twips on a
// 96-dpi screen).
void paintPrimitives(QPainter &p, const QList<DrawPrimitive> &list, double scale);

} // namespace vx
