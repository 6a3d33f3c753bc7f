#pragma once

namespace vx
{

class MainModule;

// The puzzle part of the main window's one-second tick: shows the clock when it is wanted,
// counts down the puzzle of the current slot, writes the time left into the status bar,
// draws the clock's sector and closes a puzzle whose time has run out.
void CountdownTick(MainModule &m);

// The seconds the puzzle of a slot gets with the current timer settings.
double AllowedSeconds(const MainModule &m, int slot);

// Shows the clock window, creating it beside the current puzzle on first use.
void ShowClock(MainModule &m);

// Another puzzle became the current one: a clock on view moves beside it and starts a fresh
// face for its time (`always`: even when the clock was showing that slot already).
void ClockFollowsCurrentPuzzle(MainModule &m, bool always = false);

} // namespace vx
