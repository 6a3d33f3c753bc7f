#pragma once

#include "gui/state/commands.h"

namespace vx
{

// The Build menu's commands on puzzles placed by hand: a new puzzle from scratch, editing
// a stored puzzle and deleting one.
class EditCommands : public Commands
{
    Q_OBJECT

public:
    using Commands::Commands;

public Q_SLOTS:
    void PuzzleBuild_Click();
    void EditExisting_Click();
    void DeletePuzzle_Click();
};

} // namespace vx
