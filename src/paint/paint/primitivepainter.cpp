/*
 * Strokes each primitive in list order with the painter's current pen, multiplying every
 * coordinate and radius by the same scale. A circle becomes an ellipse with two equal radii, a
 * line joins two scaled points, and an arc is turned into its scaled bounding box plus start and
 * span angles.
 */
#include "paint/primitivepainter.h"

#include <QPainter>

#include <cmath>

namespace vx
{

void paintPrimitives(QPainter &p, const QList<DrawPrimitive> &list, double scale)
{
    // Clearing the brush keeps circles and arcs as outlines whatever brush the caller left set.
    p.setBrush(Qt::NoBrush);
    for (const DrawPrimitive &d : list) {
        switch (d.kind) {
        case DrawPrimitive::Circle:
            p.drawEllipse(QPointF(d.x1 * scale, d.y1 * scale), d.radius * scale, d.radius * scale);
            break;
        case DrawPrimitive::Line:
            p.drawLine(QPointF(d.x1 * scale, d.y1 * scale), QPointF(d.x2 * scale, d.y2 * scale));
            break;
        case DrawPrimitive::Arc: {
            double span = d.endAngle - d.startAngle;
            // A span of zero or less wraps by a full turn: from 3π/2 to π/2 gives −π, which
            // becomes π. Equal start and end angles give a whole circle.
            if (span <= 0)
                span += 2 * kCirclePi;
            const QRectF box((d.x1 - d.radius) * scale, (d.y1 - d.radius) * scale,
                             2 * d.radius * scale, 2 * d.radius * scale);
            // QPainter measures arcs in sixteenths of a degree, counter-clockwise.
            p.drawArc(box, static_cast<int>(std::lround(d.startAngle * 180 / kCirclePi * 16)),
                      static_cast<int>(std::lround(span * 180 / kCirclePi * 16)));
            break;
        }
        }
    }
}

} // namespace vx
