#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Finding words in an open puzzle: which cell a pointer is over, which word two cells
// mark, and the letters-only comparison of the hidden word.
namespace vx
{

inline constexpr int kCellPitch = 300; // twips from one grid cell to the next on screen

struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell &) const = default;
};

// The cell under a point of the grid box (twips). Points outside the grid fall on the
// nearest border cell.
Cell HitTest(double x, double y, int width, int height);

// The letter of a cell, upper-cased; a space is an empty cell. Cells outside the grid read
// as empty.
char LetterAt(const QByteArray &grid, int width, int height, Cell cell);

// The stored end cells of one word.
struct WordCells {
    int startRow = 0, startCol = 0, endRow = 0, endCol = 0;
    bool operator==(const WordCells &) const = default;
};

void SwapInt(int &a, int &b);

// The cells of a word, from its first letter to its last, one step along each axis at a time.
QList<Cell> CellsOf(const WordCells &word);

// Which word two selected cells mark: none, one still to be found, or one found already.
struct WordMatch {
    enum Kind { None, Found, AlreadyFound };
    Kind kind = None;
    int entry = -1; // the word's index; -1 with None
    bool operator==(const WordMatch &) const = default;
};

// The word whose stored end cells are the two cells, in either direction; the first one
// stored wins, and `found` (one flag a word) says whether it was found already. The cells come
// back exchanged when the word was marked from its last letter.
WordMatch FindWordAt(const QList<WordCells> &cells, const QList<bool> &found, int &startCol,
                     int &startRow, int &endCol, int &endRow);

// FindWordAt for puzzles that may hold a word twice, as books made elsewhere can: when the
// two cells are not the stored ends of a word still to be found, but the grid spells such a
// word between them (read either way), that word is found there. Its entry in `cells` then
// becomes the selected cells, so that its mark goes where the user selected it. A copy of a
// word found already is a word found already.
WordMatch FindWordInGrid(const QList<QByteArray> &words, QList<WordCells> &cells,
                         const QList<bool> &found, const QByteArray &grid, int width, int height,
                         int &startCol, int &startRow, int &endCol, int &endRow);

// The letters A to Z of a text (by their upper-case form), in order and in their own case.
QString LettersOnly(const QString &text);

// Whether a typed guess matches the hidden word: letters only, case and spaces ignored.
bool HiddenWordMatches(const QString &typed, const QString &hidden);

} // namespace vx
