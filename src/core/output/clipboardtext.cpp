/*
 * Turns a grid and a word list into clipboard text, one line per row or word, each ending in CR
 * LF, converted from ANSI bytes.
 */
#include "clipboardtext.h"

#include "core/storage/codepage.h"

#include <algorithm>

namespace vx
{

namespace
{
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
}

QString GridText(const QByteArray &grid, int width, int height)
{
    QByteArray text;
    for (int r = 0; r < height; ++r) {
        const QByteArray row = grid.mid(static_cast<qsizetype>(r) * width, width);
        // A row shorter than the width is padded with spaces, so a short grid still gives `height`
        // lines of `width` characters.
        text += row + QByteArray(std::max<qsizetype>(0, width - row.size()), ' ') + kLineEnd;
    }
    return fromAnsi(text);
}

QString WordListText(const QList<QByteArray> &words)
{
    QByteArray text;
    for (const QByteArray &word : words)
        text += word + kLineEnd;
    return fromAnsi(text);
}

} // namespace vx
