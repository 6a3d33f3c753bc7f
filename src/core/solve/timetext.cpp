/*
 * Turns a count of seconds and a date-time into the short texts shown while solving: minutes with
 * two-digit seconds, and a weekday, month, ordinal day, year and 12-hour clock ending in a or p.
 */
#include "timetext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx
{

QString FormatMinSec(double seconds)
{
    // Also "not a number" and anything past what a count can last give no garbage.
    if (!(seconds >= 1))
        return QStringLiteral("0:00");
    // The value is capped at 1e9 before the cast so a huge or infinite count cannot overflow;
    // 125.7 becomes 125, shown as 2:05.
    const auto whole = static_cast<long long>(std::min(seconds, 1e9));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString DateTimeText(const QDateTime &when)
{
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday, so this list starts on Monday and is
    // indexed with dayOfWeek() - 1.
    static const std::array<const char *, 7> days = {"Mon", "Tue", "Wed", "Thu",
                                                     "Fri", "Sat", "Sun"};
    static const std::array<const char *, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    const int day = d.day();
    const char *suffix = "th";
    if (day == 1 || day == 21 || day == 31)
        suffix = "st";
    else if (day == 2 || day == 22)
        suffix = "nd";
    else if (day == 3 || day == 23)
        suffix = "rd";
    // Hours 0 and 12 both show as 12, so 00:05 reads 12:05a and 13:05 reads 1:05p.
    const int hour = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1 %2 %3%4, %5  %6:%7%8")
        .arg(QLatin1String(days[static_cast<size_t>(d.dayOfWeek() - 1)]),
             QLatin1String(months[static_cast<size_t>(d.month() - 1)]))
        .arg(day)
        .arg(QLatin1String(suffix))
        .arg(d.year())
        .arg(hour)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QLatin1Char('a') : QLatin1Char('p'));
}

} // namespace vx
