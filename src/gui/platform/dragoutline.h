#pragma once

#include <QWidget>

namespace vx
{

// The outline of a window being dragged: a dotted rectangle in a window of its own, so
// nothing is drawn on anybody else's surface. It lets the pointer through.
class DragOutline : public QWidget
{
    Q_OBJECT
public:
    DragOutline();
    void showAt(const QRect &globalRect);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vx
