/*
 * Draws a title bar by hand across the top strip of its window: a caption band in the desktop's
 * active or inactive colour, and a close box at the left that emits closeClicked. Dragging the
 * rest of the bar moves only an outline; the window itself moves to the outline's place when the
 * button is released. An event filter on the window keeps the bar as wide as the window and
 * repaints it when the activation changes.
 */
#include "titlebar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vx
{

HandTitleBar::HandTitleBar(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("TitleBar"));
    // One pixel taller than kHeight, so the black rule painted at y = kHeight lies inside the
    // widget.
    setGeometry(0, 0, window->width(), kHeight + 1);
    window->installEventFilter(this);
}

HandTitleBar::~HandTitleBar()
{
    // Closes an outline left on screen if the bar goes away during a drag.
    if (m_outline)
        m_outline->close();
}

QColor HandTitleBar::captionColour() const
{
    // The desktop's caption colours, as the palette gives them: the highlight while the
    // window is active, a dimmed grey otherwise.
    return window()->isActiveWindow() ? palette().color(QPalette::Active, QPalette::Highlight)
                                      : palette().color(QPalette::Inactive, QPalette::Mid);
}

bool HandTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window()) {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, window()->width(), kHeight + 1);
        else if (event->type() == QEvent::ActivationChange)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void HandTitleBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width();
    p.fillRect(QRect(kCloseBoxWidth, 0, w - kCloseBoxWidth, kHeight), captionColour());
    // The close box: a raised light-grey button with a dash.
    p.fillRect(QRect(0, 0, kCloseBoxWidth, kHeight), QColor(192, 192, 192));
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, kCloseBoxWidth - 1, 0);
    p.drawLine(0, 0, 0, kHeight - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(kCloseBoxWidth - 1, 0, kCloseBoxWidth - 1, kHeight - 1);
    p.drawLine(0, kHeight - 1, kCloseBoxWidth - 1, kHeight - 1);
    p.setPen(Qt::black);
    p.drawLine(3, 3, kCloseBoxWidth - 4, 3);
    p.drawLine(0, kHeight, w, kHeight);
}

QRect HandTitleBar::outlineAt(QPoint globalPointer) const
{
    // m_grab is the pointer's offset from the frame's top-left corner. With a grab of (40, 5) and
    // the pointer at (300, 200), the outline's top-left is at (260, 195).
    return {globalPointer - m_grab, window()->frameGeometry().size()};
}

void HandTitleBar::mousePressEvent(QMouseEvent *e)
{
    const QPoint at = e->position().toPoint();
    // Presses below the rule are ignored; a press on the rule row itself, y == kHeight, still
    // counts.
    if (e->button() != Qt::LeftButton || at.y() > kHeight)
        return;
    if (at.x() < kCloseBoxWidth) {
        Q_EMIT closeClicked();
        return;
    }
    m_dragging = true;
    m_grab = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    if (!m_outline)
        m_outline = new DragOutline(window());
    m_outline->showAt(outlineAt(e->globalPosition().toPoint()));
}

void HandTitleBar::mouseMoveEvent(QMouseEvent *e)
{
    if (m_dragging && m_outline)
        m_outline->showAt(outlineAt(e->globalPosition().toPoint()));
}

void HandTitleBar::mouseReleaseEvent(QMouseEvent *e)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_outline)
        m_outline->close();
    // The window goes to exactly the point where the outline was last shown.
    window()->move(outlineAt(e->globalPosition().toPoint()).topLeft());
}

} // namespace vx
