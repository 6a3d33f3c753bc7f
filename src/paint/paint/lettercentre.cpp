#include "paint/lettercentre.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vx
{

void drawTextCentredOn(QPainter &p, QPointF centre, const QString &text)
{
    // Metrics for the painter's device, so a printer's resolution measures the same ink.
    const QFontMetricsF fm(p.font(), p.device());
    const QRectF ink = fm.tightBoundingRect(text);
    if (ink.isEmpty())
        return; // a space or an unprintable byte has nothing to show
    p.drawText(centre - ink.center(), text);
}

} // namespace vx
