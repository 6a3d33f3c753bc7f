#pragma once

#include "storage/bookfile.h"

namespace vx
{

class MainModule;

// Fills and shows the statistics window modally for a puzzle record.
void ShowStatsWindow(MainModule &m, const PuzzleRecord &record);

} // namespace vx
