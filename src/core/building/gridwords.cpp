#include "gridwords.h"

#include "core/storage/codepage.h"

#include <QtEndian>

#include <bit>

namespace vx
{
namespace
{

// ansiUpper for every byte, looked up once per cell.
const std::array<char, 256> &upperTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<size_t>(c)] = ansiUpper(static_cast<char>(c));
        return t;
    }();
    return table;
}

// Which of the eight neighbours of a cell hold the letter: the byte of each neighbour in
// the order of GridWords::m_steps, with its top bit set when it does. The three rows around
// the cell are read a few bytes at a time and compared all at once, as most cells have no
// neighbour that goes on with a word.
Q_ALWAYS_INLINE quint64 neighboursHolding(const char *cell, int stride, char letter)
{
    const quint32 above = qFromLittleEndian<quint32>(cell - stride - 1) & 0xFFFFFF;
    const quint32 below = qFromLittleEndian<quint32>(cell + stride - 1) & 0xFFFFFF;
    const quint32 beside = qFromLittleEndian<quint32>(cell - 1);
    const quint64 around = quint64(above) | quint64(below) << 24 | quint64(beside & 0xFF) << 48 |
                           quint64((beside >> 16) & 0xFF) << 56;
    const quint64 v = around ^ (0x0101010101010101ull * static_cast<unsigned char>(letter));
    // A byte of v is zero exactly where a neighbour holds the letter.
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((v & low7) + low7) | v | low7);
}

} // namespace

// One search for one word: collects the places it finds up to the limit.
class GridWords::Search
{
public:
    Search(const GridWords &grid, const QByteArray &letters, QList<GridPlace> *out, int limit)
        : m_grid(grid)
        , m_cells(grid.m_cells.constData())
        , m_word(letters.constData())
        , m_length(static_cast<int>(letters.size()))
        , m_out(out)
        , m_limit(limit)
    {
        for (int k = 0; k < m_length / 2 && m_palindrome; ++k)
            m_palindrome = m_word[k] == m_word[m_length - 1 - k];
    }

    // Which neighbours of cell p go on with the word whose letter k lies there (see
    // neighboursHolding); for a word of one letter, anything but zero.
    Q_ALWAYS_INLINE quint64 directions(int p, int k) const
    {
        if (m_length == 1)
            return 1;
        const bool ahead = k + 1 < m_length;
        return neighboursHolding(m_cells + p, m_grid.m_stride, m_word[ahead ? k + 1 : k - 1]);
    }

    // Looks for the word with its letter k on cell p in the given directions; true once
    // the limit is reached.
    Q_ALWAYS_INLINE bool from(int p, int k, quint64 directions)
    {
        if (m_length == 1)
            return note(p, p);
        // The neighbour found holds the next letter, or the one before when k is the last.
        const int sense = k + 1 < m_length ? 1 : -1;
        while (directions != 0) {
            const int step =
                sense * m_grid.m_steps[static_cast<size_t>(std::countr_zero(directions) / 8)];
            directions &= directions - 1;
            int first = p, before = k;
            while (before > 0 && m_cells[first - step] == m_word[before - 1]) {
                first -= step;
                --before;
            }
            int last = p, after = k;
            while (after < m_length - 1 && m_cells[last + step] == m_word[after + 1]) {
                last += step;
                ++after;
            }
            // A palindrome reads the same from its other end: count it from one end.
            if (before == 0 && after == m_length - 1 && (!m_palindrome || first < last) &&
                note(first, last))
                return true;
        }
        return false;
    }

    int found() const { return m_found; }

private:
    Q_NEVER_INLINE bool note(int from, int to)
    {
        const int s = m_grid.m_stride;
        if (m_out)
            m_out->append({from / s, from % s, to / s, to % s});
        return ++m_found >= m_limit;
    }

    const GridWords &m_grid;
    const char *m_cells;
    const char *m_word;
    int m_length;
    QList<GridPlace> *m_out;
    int m_limit;
    bool m_palindrome = true;
    int m_found = 0;
};

GridWords::GridWords(const QByteArray &grid, int width, int height)
    : m_cells(qsizetype(std::max(width, 0) + 2) * (std::max(height, 0) + 2) + kTail, '\0')
    , m_stride(std::max(width, 0) + 2)
    , m_width(width)
    , m_height(height)
{
    const int s = m_stride;
    m_steps = {-s - 1, -s, -s + 1, s - 1, s, s + 1, -1, 1};
    if (width < 1 || height < 1 || grid.size() < qsizetype(width) * height) {
        m_width = m_height = 0;
        return;
    }
    const std::array<char, 256> &upper = upperTable();
    for (int row = 1; row <= height; ++row) {
        const auto *from =
            reinterpret_cast<const unsigned char *>(grid.constData()) + qsizetype(row - 1) * width;
        char *to = m_cells.data() + index(1, row);
        for (int col = 0; col < width; ++col)
            to[col] = upper[from[col]];
    }
}

void GridWords::set(int col, int row, char letter)
{
    m_cells[index(col, row)] = upperTable()[static_cast<unsigned char>(letter)];
    m_listed = false;
}

void GridWords::listByLetter() const
{
    // One pass from the last cell back links each letter's cells in grid order.
    m_head.fill(-1);
    m_count.fill(0);
    m_next.resize(static_cast<size_t>(m_cells.size()));
    const auto *cells = reinterpret_cast<const unsigned char *>(m_cells.constData());
    for (int row = m_height; row >= 1; --row) {
        const int start = static_cast<int>(index(1, row));
        for (int at = start + m_width - 1; at >= start; --at) {
            m_next[static_cast<size_t>(at)] = m_head[cells[at]];
            m_head[cells[at]] = at;
            ++m_count[cells[at]];
        }
    }
    m_listed = true;
}

int GridWords::find(const QByteArray &letters, QList<GridPlace> *out, int limit) const
{
    // The border is zero bytes, so a word holding one could walk out of the grid.
    if (letters.isEmpty() || letters.contains('\0') || m_width < 1)
        return 0;
    if (!m_listed)
        listByLetter();
    // Every place has one cell for each letter of the word: starting from the cells of its
    // rarest letter finds each place once, with the fewest starts.
    int anchor = 0;
    int fewest = INT_MAX;
    for (int k = 0; k < letters.size(); ++k) {
        const int count = m_count[static_cast<unsigned char>(letters[k])];
        if (count < fewest) {
            fewest = count;
            anchor = k;
        }
    }
    Search search(*this, letters, out, limit);
    const auto c = static_cast<unsigned char>(letters[anchor]);
    for (int p = m_head[c]; p >= 0; p = m_next[static_cast<size_t>(p)]) {
        const quint64 directions = search.directions(p, anchor);
        if (directions != 0 && search.from(p, anchor, directions))
            break;
    }
    return search.found();
}

int GridWords::findThrough(const QByteArray &letters, int col, int row, QList<GridPlace> *out) const
{
    if (letters.isEmpty() || letters.contains('\0') || col < 1 || row < 1 || col > m_width ||
        row > m_height)
        return 0;
    const auto p = static_cast<int>(index(col, row));
    Search search(*this, letters, out, INT_MAX);
    for (int k = 0; k < letters.size(); ++k) {
        if (letters[k] == m_cells[p])
            search.from(p, k, search.directions(p, k));
    }
    return search.found();
}

} // namespace vx
