#include "vexbook.h"

#include <algorithm>

// Text helpers that every vexbook command shares, print's module included.
namespace vx::cli
{

bool isControl(char16_t u)
{
    return u < 32 || u == 127 || (u >= 0x80 && u < 0xA0);
}

// Text from a book on its way to a terminal: a control character there could move the
// cursor, clear the screen or retitle the window, so each is shown as \xNN instead.
QString printable(const QString &line)
{
    if (std::none_of(line.begin(), line.end(), [](QChar c) { return isControl(c.unicode()); }))
        return line;
    QString out;
    out.reserve(line.size() + 16);
    for (QChar c : line) {
        if (isControl(c.unicode()))
            out += QString::asprintf("\\x%02X", unsigned(c.unicode()));
        else
            out += c;
    }
    return out;
}

QString counted(qint64 n, const char *noun)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(noun),
                                                n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace vx::cli
