#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

// The arithmetic of a timed puzzle: how long it may take, how much is left, what the status
// bar says and where the clock's sector starts. Times are seconds since midnight, as the
// timer keeps them.
namespace vx
{

// The single-precision constants the clock's angles are walked with.
inline constexpr float kClockPi = 3.141592765f;
inline constexpr float kClockTwoPi = 6.28318553f;
// The start angle that stands for an empty sector: a sliver just right of twelve o'clock.
inline constexpr float kEmptySectorAngle = -1.553043f;
// The start angle of the whole face, once the time is used up.
inline constexpr float kFullSectorAngle = -(kClockPi / 2 + 1e-3f);

inline constexpr double kDaySeconds = 86400;
// Seconds since midnight can tell apart only counts shorter than a day; the hour left over
// keeps the midnight rule safe for the longest of them.
inline constexpr double kLongestCount = 82800;

// The seconds a puzzle gets: `amount` minutes for the whole puzzle when `method` is 1,
// otherwise `amount` seconds for each word. 0 when the amount is below 1 or there are no
// words; never more than kLongestCount.
double CountdownTotal(int amount, int method, int wordCount);

// Whether the countdown runs at all with these settings.
bool CountdownOn(bool timerOn, int amount);

// The timer's now for a count that ends at `end`: once the count has run past midnight,
// seconds since midnight start again from 0, so a day is added to them.
double CountdownNow(double end, double now);

// Seconds left of a count ending at `end`, rounded to whole seconds (may be 0 or negative).
double SecondsLeft(double end, double now);

// The start of a count once a pause from `pausedAt` to `resumedAt` (time spent away from the
// puzzle, in printing and its dialogs) is taken out of it: the count starts that much later,
// so the time left is what it was when the pause began. A pause across midnight counts too;
// a start of 0 (nothing counted) stays 0, and no other start becomes 0.
double StartAfterPause(double start, double pausedAt, double resumedAt);

// The status bar's timer text: "Time Left: m:ss", or "Timer is ON" / "Timer is OFF" while
// nothing is counted.
QString TimeLeftText(double secondsLeft);
QString TimerIdleText(bool timerOn, int amount);

// The start angle of the clock's black sector (VB-style: radians counter-clockwise from
// three o'clock, negative so that radius lines close it), drawn from there to twelve
// o'clock. The sector grows clockwise from twelve with the elapsed share of `total`, and
// covers the face when no time is left.
float ClockSectorAngle(double end, double now, double total);

// The top-left corners of the clock face's hour marks, in twips of the clock's picture.
QList<QPoint> ClockMarkCorners();

// Where the face is drawn, in twips of the clock's picture.
inline constexpr int kClockCentreX = 680;
inline constexpr int kClockCentreY = 525;
inline constexpr int kClockRadius = 460;
inline constexpr int kClockMarkSize = 18;

// The time a puzzle with saved progress resumes with. A stored value is trusted only when it
// is a number within (0, allowed]: anything else (never saved with the timer on, used up,
// damaged) gives the full time, so a puzzle never runs out the moment it opens.
double RestoredTimeLeft(float stored, double allowed);

// Seconds since midnight of a timer that runs on a monotonic clock: it starts from the wall
// clock's `anchorSeconds` when the monotonic clock read `anchorMs`, and from then on follows
// only the monotonic clock, so a change of the system clock does not move it.
double MonotonicSecondsSinceMidnight(double anchorSeconds, qint64 anchorMs, qint64 nowMs);

} // namespace vx
