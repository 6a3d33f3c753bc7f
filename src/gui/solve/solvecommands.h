#pragma once

#include "gui/state/commands.h"

namespace vx
{

// The solving commands of the Show and Options menus: saving progress, hints, statistics,
// the solving options and the size of the puzzle windows. The main window connects its
// entries to these slots.
class SolveCommands : public Commands
{
    Q_OBJECT

public:
    using Commands::Commands;

public Q_SLOTS:
    void PuzzleSave_Click();
    void Showaword_Click();
    void ShowEntire_Click();
    void ShowHidden_Click();
    void PuzzleStats_Click();
    void Setthetimer_Click();
    void Circlingmethod_Click();
    void Showstats_Click();
    void ShowPicture_Click();
    void DragandDrop_Click();
    // Every puzzle window one zoom step larger or smaller, or back at its designed size; the
    // size is remembered for the windows still to open and the next start.
    void ZoomIn_Click();
    void ZoomOut_Click();
    void ActualSize_Click();
    void setPuzzleZoom(int percent);
};

} // namespace vx
