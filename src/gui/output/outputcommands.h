#pragma once

#include "gui/state/commands.h"

namespace vx
{

// Printing the current puzzle and copying it to the clipboard.
class OutputCommands : public Commands
{
    Q_OBJECT

public:
    using Commands::Commands;

public Q_SLOTS:
    void PuzzlePrint_Click();
    void CopyGridasBitmap_Click();
    void CopyGridasText_Click();
    void CopyWordlist_Click();
};

} // namespace vx
