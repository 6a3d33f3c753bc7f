#include "selection.h"

#include "storage/bookcheck.h"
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

namespace
{

bool stillListed(const QStringList &remaining, const QString &word)
{
    const QString key = word.trimmed().toUpper();
    for (const QString &entry : remaining) {
        if (entry.trimmed().toUpper() == key)
            return true;
    }
    return false;
}

} // namespace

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
    return stillListed(remaining, word) ? word : QStringLiteral("-1");
}

QString FindWordInGrid(const QStringList &words, QList<WordCells> &cells,
                       const QStringList &remaining, const QByteArray &grid, int width, int height,
                       int &startCol, int &startRow, int &endCol, int &endRow)
{
    const QString stored = FindWordAt(words, cells, remaining, startCol, startRow, endCol, endRow);
    if (!stored.isEmpty() && stored != QLatin1String("-1"))
        return stored;
    // Another copy of a word still to be found counts; another copy of a word found already
    // is one the user has found.
    QString spelled;
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < cells.size() && i < words.size(); ++i) {
            const WordEntry there{toAnsi(words[i]),
                                  static_cast<quint8>(startRow),
                                  static_cast<quint8>(startCol),
                                  static_cast<quint8>(endRow),
                                  static_cast<quint8>(endCol),
                                  'N'};
            if (!WordLiesAt(grid, width, height, there))
                continue;
            if (stillListed(remaining, words[i])) {
                cells[i] = {startRow, startCol, endRow, endCol};
                return words[i];
            }
            spelled = QStringLiteral("-1");
        }
        SwapInt(startCol, endCol);
        SwapInt(startRow, endRow);
    }
    return stored.isEmpty() ? spelled : stored;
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
