#pragma once

#include <QString>

namespace vx
{

class MainModule;

// Reads record CurrentRecord of the loaded book into the lowest free slot and shows its
// window: found words marked again, the count resumed, the picture shown. A damaged record
// is reported as "File Open Error" and the slot stays free. Returns the slot, or -1.
int LoadPuzzle(MainModule &m);

// The "too many puzzles" report.
void TooManyPuzzles(MainModule &m);

} // namespace vx
