#pragma once

#include "core/storage/bookfile.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointF>

#include <optional>

// The puzzle of the grid editor: a grid whose cells are free or hold one character, the words
// placed on it in placing order, and the rules for placing, deleting, sorting and filling.
namespace vx
{

class RandomSource;

// A place for a word: the cell of its first letter and the step to the next letter
// (-1, 0 or 1 along each axis).
struct WordPlace {
    int col = 0;
    int row = 0;
    int colStep = 0;
    int rowStep = 0;

    friend bool operator==(const WordPlace &, const WordPlace &) = default;
};

// One placed word.
struct EditorEntry {
    QByteArray listForm; // as the word list shows it; may hold spaces
    QByteArray gridForm; // the letters in the grid: no spaces, upper case
    int startRow = 0;
    int startCol = 0;
    int endRow = 0;
    int endCol = 0;

    // List form, Chr(start row), Chr(start column), Chr(end row), Chr(end column), grid form:
    // cut after the end column, this is the word entry that goes into the book.
    QByteArray raw() const;
};

enum class FillMode { Letters, Numbers, Mixed };
enum class Arrow { Left, Right, Up, Down };

// The grid form of a typed word: trimmed, spaces removed, upper case.
QByteArray EditorGridForm(const QByteArray &typed);

// The cell a click at picture coordinates (twips) falls in; the grid's cells are 192 twips
// across and 160 down. Column or row 0 counts as 1; the result may lie outside the grid.
QPoint EditorCellAt(double xTwips, double yTwips);
// The point a cell's letter is centred on (twips), the middle of the area whose clicks
// select it.
QPointF EditorCellCentre(int col, int row);
inline constexpr int kEditorPitchX = 192;
inline constexpr int kEditorPitchY = 160;

class EditorGrid
{
public:
    static constexpr char kFree = '\0';
    // Random places a computer placement tries before it scans the grid in order.
    static constexpr int kRandomCandidates = 101;

    EditorGrid() = default;
    EditorGrid(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int col, int row) const
    {
        return col >= 1 && col <= m_width && row >= 1 && row <= m_height;
    }
    char at(int col, int row) const { return m_cells[index(col, row)]; }
    bool isFree(int col, int row) const { return at(col, row) == kFree; }
    // Width x height bytes, the top row first; kFree marks a free cell.
    const QByteArray &cells() const { return m_cells; }
    const QList<EditorEntry> &entries() const { return m_entries; }

    // True when neither a word nor a letter is in the grid.
    bool isBlank() const;
    bool IsGridFull() const;
    // A line of the word list equals this word (both trimmed, without regard to case).
    bool listHolds(const QByteArray &listForm) const;

    // Whether the word may lie at this place: the steps are not both 0, every letter lies in
    // the grid on a free cell or on the same letter, and at least one cell is free, so a word
    // may cross others but never lie wholly on letters already there.
    bool fits(const QByteArray &gridForm, const WordPlace &place) const;
    // fits(), and once there the word is in the grid exactly once and no listed word gains a
    // second copy: the rule of the computer's placements.
    bool fitsOnce(const QByteArray &gridForm, const WordPlace &place) const;

    // The computer's place for a word: `randomCandidates` random places first, then every
    // place in order (rows, columns, row steps, column steps); the first that passes
    // fitsOnce() wins. Empty when there is none.
    std::optional<WordPlace> findPlace(const QByteArray &gridForm, RandomSource &random,
                                       int randomCandidates = kRandomCandidates) const;

    // Why findPlace() finds nothing for a word: no room, or a word that would occur twice.
    struct NoPlace {
        enum Reason {
            NoRoom,       // the word fits nowhere
            AlreadyThere, // the grid holds the word already (FLAG inside NEWFLAG)
            MakesCopy,    // every place it fits gives `word` (a listed word, or itself) a copy
        } reason = NoRoom;
        QByteArray word;   // the word that would occur twice, in grid form
        QByteArray inside; // AlreadyThere: the list form of the word that holds it, if any
    };
    NoPlace whyNoPlace(const QByteArray &gridForm) const;
    // The place two clicked cells give for a word: they must differ, lie on a row, a column or
    // an exact diagonal, be the word's length apart, and the word must fit there.
    std::optional<WordPlace> placeBetween(const QByteArray &gridForm, QPoint first,
                                          QPoint last) const;

    // Writes the word's letters and appends its entry.
    void place(const QByteArray &listForm, const QByteArray &gridForm, const WordPlace &place);
    // Removes a word; the grid is cleared and the other words written back along their
    // cells, so the letters they share with it stay. Letters that belong to no word go too.
    void removeWord(int index);
    // Orders the words by their entries' bytes, as the word-list sort does.
    void sortWords();
    void setCell(int col, int row, char c) { m_cells[index(col, row)] = c; }

    // Fills every free cell, visiting the columns from the left and each column from the top.
    // Letters A-Z, digits 0-9, or both (digits and capitals equally likely). A character that
    // would complete a second copy of a listed word is drawn again.
    void fillRandom(FillMode mode, RandomSource &random);

    // The first free cell, rows from the top, each row from the left.
    std::optional<QPoint> firstFreeCell() const;
    // The next free cell from `from` in the arrow's direction: along the row (left, right) or
    // the column (up, down), wrapping to the next or previous row or column and around the
    // grid. `from` itself when no other cell is free.
    QPoint nextFreeCell(QPoint from, Arrow direction) const;

    // The words (in list order) whose letters the grid holds at more than one place; of words
    // with the same letters only the first. Empty when every word is there once.
    QList<int> repeatedWords() const;

    // The editor's puzzle for a stored record, in a grid of at least the record's size.
    static EditorGrid fromRecord(const LoadedRecord &record, int width, int height);
    // The record to store; the grid must be full.
    NewRecord toRecord(const QByteArray &title, const QByteArray &description,
                       const QByteArray &hiddenWord, const QByteArray &clue,
                       const QString &archivePath) const;

private:
    qsizetype index(int col, int row) const { return qsizetype(row - 1) * m_width + (col - 1); }
    void write(const QByteArray &letters, int col, int row, int colStep, int rowStep);
    // The cells a word's entry names: from its first cell towards its last, one step along
    // each axis at a time, as many cells as the larger distance plus one.
    struct Walk {
        int colStep, rowStep, length;
    };
    static Walk walk(const EditorEntry &e);
    // The letters on a word's walk, up to the first cell outside the grid or free.
    QByteArray lettersAlong(const EditorEntry &e) const;
    // The grid forms of the listed words, each once.
    QList<QByteArray> listedForms() const;
    // For a word that fits() at a place: the word that would then occur twice, its own letters
    // or a listed word's; empty when none would.
    QByteArray secondCopy(const QByteArray &gridForm, const WordPlace &place) const;
    // Every place in the order of the computer's scan, until `visit` answers true.
    template <typename Visit> static bool eachPlace(int width, int height, Visit visit);

    int m_width = 0;
    int m_height = 0;
    QByteArray m_cells;
    QList<EditorEntry> m_entries;
};

// Typing mode: the user types the characters of the free cells. They are kept apart from
// the grid until typing ends.
class TypingSession
{
public:
    explicit TypingSession(const EditorGrid &grid);

    QPoint cursor() const { return m_cursor; }
    char typedAt(int col, int row) const;
    // Moves to the next free cell in the arrow's direction.
    void move(Arrow direction);
    // Stores a letter A-Z (in upper case) or a digit for the current cell and moves right;
    // false, and nothing happens, for any other character.
    bool type(char c);
    // Clears the character typed for the current cell.
    void erase();
    // Every free cell has a typed character.
    bool complete() const;
    // Writes the typed characters into the grid's free cells.
    void commit(EditorGrid &grid) const;

private:
    EditorGrid m_grid; // the grid as typing started: its free cells are the ones typed into
    QByteArray m_typed;
    QPoint m_cursor;
};

} // namespace vx
