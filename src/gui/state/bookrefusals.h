#pragma once

#include <QString>

namespace vx
{

class MainModule;

// The refusals of a file chosen as a book: the old single-puzzle and temporary formats, any
// other extension than ".PBK", and a book without puzzles. True when it was refused (the user
// has been told).
bool RefuseBookFile(MainModule &m, const QString &path);

// The "File Open Error" report of a file that holds no readable puzzle.
void ReportLoadError(MainModule &m);

} // namespace vx
