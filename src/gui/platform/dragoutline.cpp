/*
 * Draws a dragged window's dotted outline in a frameless, input-transparent tool window owned by
 * that window. Each move of the drag calls showAt with the new global rectangle, and closing the
 * outline deletes it.
 */
#include "dragoutline.h"

#include <QPainter>

namespace vx
{

DragOutline::DragOutline(QWidget *draggedWindow)
    : QWidget(draggedWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                 Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                                 Qt::X11BypassWindowManagerHint)
{
    setObjectName(QStringLiteral("DragOutline"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
}

void DragOutline::showAt(const QRect &globalRect)
{
    setGeometry(globalRect);
    // Only the rectangle's edge is this window: what lies under the rest stays in view.
    const QRect all(QPoint(0, 0), globalRect.size());
    // This keeps a 2-pixel border. For a 100×50 rectangle, the 96×46 interior starting at (2,2) is
    // cut away.
    setMask(QRegion(all).subtracted(QRegion(all.adjusted(2, 2, -2, -2))));
    if (!isVisible())
        show();
    raise();
    update();
}

void DragOutline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QPen pen(Qt::black, 2, Qt::DotLine);
    p.setPen(pen);
    // The 2-pixel pen is centred on its path, so pulling the rectangle in by one pixel puts the
    // stroke on the masked border.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace vx
