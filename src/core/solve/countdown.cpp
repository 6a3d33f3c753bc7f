#include "countdown.h"

#include "timetext.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace vx
{

double CountdownTotal(int amount, int method, int wordCount)
{
    if (amount < 1 || (method != 1 && wordCount < 1))
        return 0;
    const double total = method == 1 ? amount * 60.0 : double(wordCount) * amount;
    return std::min(total, kLongestCount);
}

bool CountdownOn(bool timerOn, int amount)
{
    return timerOn && amount >= 1;
}

double CountdownNow(double end, double now)
{
    // A count running past midnight started after kDaySeconds - kLongestCount, so any time
    // before the later of its end's overhang plus the margin, or one o'clock, is tomorrow.
    if (end > kDaySeconds && now < std::max(3600.0, end - kLongestCount))
        return now + kDaySeconds;
    return now;
}

double SecondsLeft(double end, double now)
{
    return std::nearbyint(end - CountdownNow(end, now));
}

double StartAfterPause(double start, double pausedAt, double resumedAt)
{
    if (start == 0)
        return 0;
    double paused = resumedAt - pausedAt;
    if (paused < 0)
        paused += kDaySeconds;
    const double shifted = start + paused;
    // 0 would mean that nothing is counted.
    return shifted == 0 ? std::nextafter(0.0, 1.0) : shifted;
}

QString TimeLeftText(double secondsLeft)
{
    return QCoreApplication::translate("vx::Countdown", "Time Left: %1")
        .arg(FormatMinSec(secondsLeft));
}

QString TimerIdleText(bool timerOn, int amount)
{
    // A negative amount counts nothing either, so it does not claim the timer is on.
    return CountdownOn(timerOn, amount)
               ? QCoreApplication::translate("vx::Countdown", "Timer is ON")
               : QCoreApplication::translate("vx::Countdown", "Timer is OFF");
}

float ClockSectorAngle(double end, double now, double total)
{
    const float left = static_cast<float>(end - CountdownNow(end, now));
    // At the end the angle has gone round to twelve o'clock again, where it would mean an
    // empty face just as the time runs out.
    if (left <= 0)
        return kFullSectorAngle;
    float angle = 3 * kClockPi / 2 - left * kClockTwoPi / static_cast<float>(total);
    if (angle > 0)
        angle -= kClockTwoPi;
    if (angle > 0)
        angle = 0;
    if (std::fabs(angle + kClockPi / 2) < 1e-4f)
        angle = kEmptySectorAngle;
    return angle;
}

QList<QPoint> ClockMarkCorners()
{
    QList<QPoint> corners;
    // The walk is in single precision, as the face was always drawn: its last step lands a
    // hair below pi, and that mark falls on the one at -pi.
    for (float a = -kClockPi; a <= kClockPi; a += kClockPi / 6) {
        corners << QPoint(static_cast<int>(std::lround(std::cos(a) * kClockRadius + 670)),
                          static_cast<int>(std::lround(std::sin(a) * kClockRadius + 510)));
    }
    return corners;
}

double RestoredTimeLeft(float stored, double allowed)
{
    if (!std::isfinite(stored) || stored <= 0 || allowed <= 0)
        return allowed;
    return std::min(static_cast<double>(stored), allowed);
}

double MonotonicSecondsSinceMidnight(double anchorSeconds, qint64 anchorMs, qint64 nowMs)
{
    const double seconds = anchorSeconds + double(nowMs - anchorMs) / 1000.0;
    return std::fmod(seconds, kDaySeconds);
}

} // namespace vx
