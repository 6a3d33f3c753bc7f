#pragma once

#include <QString>

namespace vx
{

class MainModule;

// Reads record CurrentRecord of the loaded book into the lowest free slot and shows its
// window: found words marked again, the count resumed, the picture shown. A damaged record
// is reported as "File Open Error" and the slot stays free. Returns the slot, or -1.
int LoadPuzzle(MainModule &m);

// The refusals of a file chosen as a book: the old single-puzzle and temporary formats, any
// other extension than ".PBK", and a book without puzzles. True when it was refused (the user
// has been told).
bool RefuseBookFile(MainModule &m, const QString &path);

// The "File Open Error" report of a file that holds no readable puzzle.
void ReportLoadError(MainModule &m);

// The "too many puzzles" report.
void TooManyPuzzles(MainModule &m);

} // namespace vx
