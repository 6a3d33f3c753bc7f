#pragma once

#include "gui/state/commands.h"

namespace vx
{

// The Build menu's computer-made puzzles: from the dictionary, from a typed word list and
// from a text file.
class BuildCommands : public Commands
{
    Q_OBJECT

public:
    using Commands::Commands;

public Q_SLOTS:
    void RandomPuzzle_Click();
    void PuzzleWordList_Click();
    void BuildTextFile_Click();
};

} // namespace vx
