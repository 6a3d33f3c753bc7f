/*
 * Maps grid positions and selected cell pairs to words. HitTest turns a point in twips into a
 * cell, LetterAt reads a cell from the row-major grid bytes, and CellsOf expands a word's two ends
 * into its cells. FindWordAt compares the selected cells with each word's stored ends, and
 * FindWordInGrid falls back to asking whether the grid spells a word between them, rewriting that
 * word's ends when it finds a copy still to be found. Both swap the caller's cells in place
 * between their two passes.
 */
#include "selection.h"

#include "core/storage/bookcheck.h"
#include "core/storage/codepage.h"

#include <cmath>

namespace vx
{

Cell HitTest(double x, double y, int width, int height)
{
    // The column edges sit 250 twips left of each centre column line, the row edges about
    // 143 twips above: where the letters are drawn.
    Cell c;
    // kCellPitch / 1.2 is 250, so x = 50 gives lround(300) / 300 = column 1 and x = 350 gives
    // column 2; anything left of column 1 is clamped to it.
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
    // Row-major: in a grid 10 wide, column 3 of row 2 is byte 12, and a grid shorter than width ×
    // height reads as empty past its end.
    const qsizetype index = qsizetype(cell.row - 1) * width + (cell.col - 1);
    return index < grid.size() ? ansiUpper(grid[index]) : ' ';
}

QList<Cell> CellsOf(const WordCells &word)
{
    const int dc = word.endCol - word.startCol, dr = word.endRow - word.startRow;
    const int steps = std::max(std::abs(dc), std::abs(dr));
    // These are the signs of the steps, so ends (2,5) and (5,2) give steps 3 and the cells (2,5),
    // (3,4), (4,3), (5,2); equal ends give one cell.
    const int sc = (dc > 0) - (dc < 0), sr = (dr > 0) - (dr < 0);
    QList<Cell> cells;
    cells.reserve(steps + 1);
    for (int k = 0; k <= steps; ++k)
        cells << Cell{word.startCol + k * sc, word.startRow + k * sr};
    return cells;
}

void SwapInt(int &a, int &b)
{
    std::swap(a, b);
}

WordMatch FindWordAt(const QList<WordCells> &cells, const QList<bool> &found, int &startCol,
                     int &startRow, int &endCol, int &endRow)
{
    for (int pass = 0; pass < 2; ++pass) {
        // Both lists bound the loop, and the first matching entry in index order wins.
        for (qsizetype i = 0; i < cells.size() && i < found.size(); ++i) {
            const WordCells &w = cells[i];
            if (w.startRow == startRow && w.startCol == startCol && w.endRow == endRow &&
                w.endCol == endCol)
                return {found[i] ? WordMatch::AlreadyFound : WordMatch::Found, int(i)};
        }
        // A word marked from its last letter to its first is found as well; after the second
        // pass the cells are as they came.
        SwapInt(startCol, endCol);
        SwapInt(startRow, endRow);
    }
    return {};
}

WordMatch FindWordInGrid(const QList<QByteArray> &words, QList<WordCells> &cells,
                         const QList<bool> &found, const QByteArray &grid, int width, int height,
                         int &startCol, int &startRow, int &endCol, int &endRow)
{
    // A stored match of a word still to be found wins at once; a stored match of a found word
    // waits, so that an unfound copy at these cells takes precedence over it.
    const WordMatch stored = FindWordAt(cells, found, startCol, startRow, endCol, endRow);
    if (stored.kind == WordMatch::Found)
        return stored;
    // Another copy of a word still to be found counts; another copy of a word found already
    // is one the user has found.
    WordMatch spelled;
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < cells.size() && i < words.size() && i < found.size(); ++i) {
            const WordEntry there{words[i],
                                  static_cast<quint8>(startRow),
                                  static_cast<quint8>(startCol),
                                  static_cast<quint8>(endRow),
                                  static_cast<quint8>(endCol),
                                  'N'};
            // The i-th word is laid between the selected cells, and WordLiesAt decides whether the
            // grid spells it there.
            if (!WordLiesAt(grid, width, height, there))
                continue;
            if (!found[i]) {
                // Rewriting cells[i] moves the word's mark to the copy the user selected.
                cells[i] = {startRow, startCol, endRow, endCol};
                return {WordMatch::Found, int(i)};
            }
            // Only the first found word spelled here is kept as the fallback.
            if (spelled.kind == WordMatch::None)
                spelled = {WordMatch::AlreadyFound, int(i)};
        }
        SwapInt(startCol, endCol);
        SwapInt(startRow, endRow);
    }
    // A stored match of a found word beats one only spelled by the grid.
    return stored.kind != WordMatch::None ? stored : spelled;
}

QString LettersOnly(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const QChar upper = c.toUpper();
        // The test uses the upper-case form, but the original character is kept, so its case
        // survives.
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
    // Both sides are reduced to letters and upper-cased, so "new york" matches "NewYork".
    return LettersOnly(typed).trimmed().toUpper() == stored;
}

} // namespace vx
