#pragma once

#include "core/storage/bookfile.h"

#include <QString>

namespace vx
{

// Records that cannot hold a puzzle the chooser accepts in a book before it takes the file
// for something else. A book with a few damaged records still lists its good puzzles.
inline constexpr int kMaxNonPuzzles = 1000;

// Lists a book for the puzzle chooser as ScanBook does, but gives up as soon as more than
// `maxNonPuzzles` records turn out not to be puzzles (shorter than a fixed part and its
// separator, or a fixed part no reader goes past): a foreign file, or one crafted with
// hundreds of thousands of empty records, is refused (Damaged) after a bounded amount of work
// instead of being listed line by line.
Result<BookScan> ListPuzzles(const QString &path, int maxNonPuzzles = kMaxNonPuzzles);

} // namespace vx
