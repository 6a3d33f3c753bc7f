#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <climits>
#include <vector>

namespace vx
{

// One place of a word in a grid: the cells of its first and last letter, 1-based.
struct GridPlace {
    int startRow = 0, startCol = 0, endRow = 0, endCol = 0;

    // The same cells, whichever end is named first.
    bool sameCells(const GridPlace &other) const
    {
        return (startRow == other.startRow && startCol == other.startCol &&
                endRow == other.endRow && endCol == other.endCol) ||
               (startRow == other.endRow && startCol == other.endCol && endRow == other.startRow &&
                endCol == other.startCol);
    }
};

// A letter grid made ready for finding words in it: upper-cased and framed by a border that
// no letter matches, so a walk along a word stops at the edge without testing bounds, with
// the cells listed by letter. The generator asks it after every fill, so it must stay
// cheap: a search only starts from the cells that hold the word's first letter.
class GridWords
{
public:
    // `grid` holds width x height cells, top row first; a shorter grid reads as empty.
    GridWords(const QByteArray &grid, int width, int height);

    // The places that spell `letters` (upper case, no spaces) in any of the eight directions,
    // each counted once: a palindrome read from either end is one place. The search stops
    // after `limit` places; `out`, when given, receives them.
    int find(const QByteArray &letters, QList<GridPlace> *out = nullptr, int limit = INT_MAX) const;

    // The places of `letters` that run through one cell (1-based), each once.
    int findThrough(const QByteArray &letters, int col, int row, QList<GridPlace> *out) const;

    // Changes one cell (1-based), upper-casing the letter as the constructor does.
    void set(int col, int row, char letter);

    // The letter of one cell (1-based), upper case.
    char at(int col, int row) const { return m_cells[index(col, row)]; }

private:
    class Search;

    qsizetype index(int col, int row) const { return qsizetype(row) * m_stride + col; }
    void listByLetter() const;

    // Bytes after the last border row, so that the neighbours of its corner cell can be
    // read four bytes at a time.
    static constexpr int kTail = 8;

    QByteArray m_cells; // (width + 2) x (height + 2), the border bytes are zero, then kTail
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    // From a cell to its neighbours: the row above left to right, the row below, then the
    // cells left and right.
    std::array<int, 8> m_steps{};
    // The cells of each letter in grid order: the first cell of letter c is m_head[c], the
    // one after cell p is m_next[p], -1 ends. Made again on the next search after set().
    mutable std::array<int, 256> m_head{};
    mutable std::array<int, 256> m_count{};
    mutable std::vector<int> m_next;
    mutable bool m_listed = false;
};

} // namespace vx
