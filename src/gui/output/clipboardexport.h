#pragma once

namespace vx
{

class MainModule;

// Puts the grid of the current puzzle on the clipboard: mode 1 the grid box's picture with
// every letter and mark drawn so far, any other mode the letters as text.
void CopyGridToClipboard(MainModule &m, int mode);
// Puts the current puzzle's words on the clipboard, found or not, one a line.
void CopyWordListToClipboard(MainModule &m);

} // namespace vx
