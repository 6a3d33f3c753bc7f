#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vx
{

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
