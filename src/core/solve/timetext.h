#pragma once

#include <QDateTime>
#include <QString>

namespace vx
{

// "m:ss" for a number of seconds; anything below 1 second is "0:00".
QString FormatMinSec(double seconds);

// The status bar's date and time, as in "Sun Jan 5th, 1997  3:07p".
QString DateTimeText(const QDateTime &when);

} // namespace vx
