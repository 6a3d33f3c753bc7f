#include "selection.h"

#include "storage/codepage.h"

#include <cmath>

namespace vx
{

Cell HitTest(double x, double y, int width, int height)
{
    // The column edges sit 250 twips left of each centre column line, the row edges about
    // 143 twips above: where the letters are drawn.
    Cell c;
    c.col = static_cast<int>(std::lround(x + kCellPitch / 1.2)) / kCellPitch;
    c.row = static_cast<int>(std::lround(y + kCellPitch / 2.1)) / kCellPitch;
    c.col = std::clamp(c.col, 1, std::max(1, width));
    c.row = std::clamp(c.row, 1, std::max(1, height));
    return c;
}

char LetterAt(const QByteArray &grid, int width, int height, Cell cell)
{
    if (cell.col < 1 || cell.row < 1 || cell.col > width || cell.row > height)
        return ' ';
    const qsizetype index = qsizetype(cell.row - 1) * width + (cell.col - 1);
    return index < grid.size() ? ansiUpper(grid[index]) : ' ';
}

void SwapInt(int &a, int &b)
{
    std::swap(a, b);
}

QString FindWordAt(const QStringList &words, const QList<WordCells> &cells,
                   const QStringList &remaining, int &startCol, int &startRow, int &endCol,
                   int &endRow)
{
    qsizetype match = -1;
    for (int pass = 0; pass < 2 && match < 0; ++pass) {
        for (qsizetype i = 0; i < cells.size() && i < words.size(); ++i) {
            const WordCells &w = cells[i];
            if (w.startRow == startRow && w.startCol == startCol && w.endRow == endRow &&
                w.endCol == endCol) {
                match = i;
                break;
            }
        }
        if (match < 0) {
            // A word marked from its last letter to its first is found as well.
            SwapInt(startCol, endCol);
            SwapInt(startRow, endRow);
        }
    }
    if (match < 0)
        return {};
    const QString word = words[match];
    const QString key = word.trimmed().toUpper();
    for (const QString &entry : remaining) {
        if (entry.trimmed().toUpper() == key)
            return word;
    }
    return QStringLiteral("-1");
}

QString LettersOnly(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const QChar upper = c.toUpper();
        if (upper >= u'A' && upper <= u'Z')
            out.append(c);
    }
    return out;
}

bool HiddenWordMatches(const QString &typed, const QString &hidden)
{
    QString stored = LettersOnly(hidden).toUpper();
    while (stored.endsWith(u' '))
        stored.chop(1);
    return LettersOnly(typed).trimmed().toUpper() == stored;
}

} // namespace vx
