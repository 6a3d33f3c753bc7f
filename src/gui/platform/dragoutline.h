#pragma once

#include <QWidget>

namespace vx
{

// The outline of a window being dragged: a dotted rectangle in a window of its own, so
// nothing is drawn on anybody else's surface. It lets the pointer through. It belongs to the
// window being dragged: a modal window (the solved-puzzle window) would otherwise block it,
// and the drag would lose the pointer the moment the outline came up.
class DragOutline : public QWidget
{
    Q_OBJECT
public:
    explicit DragOutline(QWidget *draggedWindow);
    void showAt(const QRect &globalRect);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vx
