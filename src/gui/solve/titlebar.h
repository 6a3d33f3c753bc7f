#pragma once

#include "gui/platform/dragoutline.h"

#include <QPointer>
#include <QWidget>

namespace vx
{

// The small title bar the clock and the solved-puzzle window draw themselves: a raised
// close box at its left and a bar in the caption colour (active or inactive) to drag the
// window by. Sits across the top of its window, kHeight pixels high, with a line under it.
class HandTitleBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 7; // pixels, the line under it not counted
    static constexpr int kCloseBoxWidth = 10;

    explicit HandTitleBar(QWidget *window);
    ~HandTitleBar() override;

    // The colour the bar is filled with now.
    QColor captionColour() const;
    bool dragging() const { return m_dragging; }
    // The outline shown while dragging, or none.
    DragOutline *outline() const { return m_outline; }

Q_SIGNALS:
    // The close box was pressed.
    void closeClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect outlineAt(QPoint globalPointer) const;

    bool m_dragging = false;
    QPoint m_grab; // the pointer's offset from the window's top-left corner
    QPointer<DragOutline> m_outline;
};

} // namespace vx
