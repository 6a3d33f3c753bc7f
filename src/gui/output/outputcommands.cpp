// Printing and the clipboard.

#include "shell/mainform.h"

namespace vx
{

void Mainform::PuzzlePrint_Click() {}
void Mainform::CopyGridasBitmap_Click() {}
void Mainform::CopyGridasText_Click() {}
void Mainform::CopyWordlist_Click() {}

} // namespace vx
