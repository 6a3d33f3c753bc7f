#pragma once

#include "gui/state/commands.h"

namespace vx
{

// The Options menu's settings dialogs and the About box.
class SettingsCommands : public Commands
{
    Q_OBJECT

public:
    using Commands::Commands;

public Q_SLOTS:
    void PuzzleFont_Click();
    void Setpaths_Click();
    void Sound_Click();
    void About_Click();
};

} // namespace vx
