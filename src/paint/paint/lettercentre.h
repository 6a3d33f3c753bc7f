#pragma once

#include <QPointF>
#include <QString>

class QPainter;

namespace vx
{

// Draws the text with the middle of its inked part on the centre point, in the painter's
// current font and pen. The marks, the hit test and the printed sheet all aim at a cell's
// centre, so the letter the user sees must sit there too, whatever the font's ascent,
// descent or side bearings.
void drawTextCentredOn(QPainter &p, QPointF centre, const QString &text);

} // namespace vx
