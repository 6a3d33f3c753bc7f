#pragma once

#include <QObject>

namespace vx
{

class Desktop;
class MainModule;

// The base of a subsystem's commands: an object whose slots the main window's menu entries
// and toolbar buttons run, with the program's state and the main window as it sees it.
class Commands : public QObject
{
public:
    Commands(MainModule &module, Desktop &desktop, QObject *parent = nullptr)
        : QObject(parent)
        , m(module)
        , m_desktop(desktop)
    {
    }

protected:
    MainModule &m;
    Desktop &m_desktop;
};

} // namespace vx
