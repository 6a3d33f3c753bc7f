// The build commands of the main window.

#include "shell/mainform.h"
#include "shell/mainmodule.h"

namespace vx
{

void Mainform::RandomPuzzle_Click() {}
void Mainform::PuzzleWordList_Click() {}
void Mainform::BuildTextFile_Click() {}
void Mainform::PuzzleBuild_Click() {}
void Mainform::EditExisting_Click() {}
void Mainform::DeletePuzzle_Click() {}

} // namespace vx
