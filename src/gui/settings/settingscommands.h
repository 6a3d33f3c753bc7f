#pragma once

#include <QObject>

namespace vx
{

class Desktop;
class MainModule;

// The Options menu's settings dialogs and the About box.
class SettingsCommands : public QObject
{
    Q_OBJECT

public:
    SettingsCommands(MainModule &module, Desktop &desktop, QObject *parent = nullptr);

public Q_SLOTS:
    void PuzzleFont_Click();
    void Setpaths_Click();
    void Sound_Click();
    void About_Click();

private:
    MainModule &m;
    Desktop &m_desktop;
};

} // namespace vx
