// The commands that change what is loaded and open: Open, Get a Puzzle, Forward and
// Backward, Close and New.

#include "shell/mainform.h"
#include "shell/mainmodule.h"

namespace vx
{

void Mainform::PuzzleNew_Click() {}
void Mainform::PuzzleOpen_Click(int) {}
void Mainform::PuzzleClose_Click() {}
void Mainform::JumptoPuzzle_Click() {}
void Mainform::PuzzleMove_Click(int) {}

} // namespace vx
