#pragma once

#include "platform/services.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace vx
{

// The help manual: HTML pages in the program directory's help folder, shown in a window of
// the program's own.
class HelpWindowHost : public HelpHost
{
public:
    explicit HelpWindowHost(QString helpDir)
        : m_helpDir(std::move(helpDir))
    {
    }
    void showHelp(Command command, int context = 0) override;

private:
    QString m_helpDir;
    QPointer<QWidget> m_window;
};

} // namespace vx
