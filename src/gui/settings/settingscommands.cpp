// The option dialogs and the about box.

#include "shell/mainform.h"
#include "shell/mainmodule.h"

namespace vx
{

void Mainform::PuzzleFont_Click() {}
void Mainform::Setpaths_Click() {}
void Mainform::Sound_Click() {}
void Mainform::About_Click() {}

} // namespace vx
