#include "stats.h"

namespace vx
{

void ShowStatsWindow(MainModule &, const PuzzleRecord &) {}

} // namespace vx
