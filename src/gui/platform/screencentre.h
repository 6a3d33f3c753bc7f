#pragma once

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vx
{

// Where a window with the outer rectangle `saved` goes on a desktop area: a size of 0 or less
// takes three quarters of the area, the size stays between `minimum` and the area, and the
// whole window lies on the area, so its title bar can be reached.
inline QRect FitWindowOnScreen(QRect saved, const QRect &area, QSize minimum)
{
    QSize size = saved.size();
    if (size.width() <= 0)
        size.setWidth(area.width() * 3 / 4);
    if (size.height() <= 0)
        size.setHeight(area.height() * 3 / 4);
    size = size.expandedTo(minimum).boundedTo(area.size());
    const int left = std::clamp(saved.left(), area.left(), area.right() + 1 - size.width());
    const int top = std::clamp(saved.top(), area.top(), area.bottom() + 1 - size.height());
    return {QPoint(left, top), size};
}

// Places a window in the middle of its screen: ((screen - window) \ 2), the window counted
// with its frame. The program's dialogs all open there.
inline void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

} // namespace vx
