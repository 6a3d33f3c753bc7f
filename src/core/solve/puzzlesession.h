#pragma once

#include "core/solve/selection.h"
#include "core/storage/bookfile.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vx
{

// How an input to a selection came out.
struct SelectionOutcome {
    enum Kind {
        Ignored,      // the input means nothing now
        Started,      // the first letter is marked
        Found,        // the two ends are those of a word still to be found: it is found now
        Refused,      // see `reason`
        AlreadyFound, // the two ends are those of a word found before
        Cancelled,    // the selection was taken back
    };
    enum Reason {
        NoReason,
        EmptyCell, // a mark on a cell without a letter
        NoWord,    // the ends match no word
    };
    Kind kind = Ignored;
    Reason reason = NoReason;
    int entry = -1;       // Found, AlreadyFound: the word
    Cell start, end;      // the cells marked (col 0: none), as the user marked them
    bool byMarks = false; // two marks (clicks or keys) rather than a drag

    // Whether the ends were compared with the words (Found, NoWord, AlreadyFound).
    bool evaluated() const;
    // What the user is told of a refusal or of a word found already; empty otherwise.
    QString message() const;
};

// The buttons a press can come from.
enum class PointerButton { Left, Right, Other };
// The keys of the grid: the arrows move the keyboard's cell, Mark (Space, Enter) marks it as
// a click would, Escape takes back a selection.
enum class GridKey { Left, Right, Up, Down, Mark, Escape };

// A puzzle being solved: its grid, its words each with the flag of being found, the selection
// the user is making, the keyboard's cell and the count of a timed puzzle. Windows draw it and
// forward pointer and keys to it; the found flags here are what a save writes.
//
// A selection marks a word by its first and last letter. With the drag mode off it is made of
// two marks (clicks of the left button, or Mark on the keyboard's cell); the right button or
// Escape takes a started one back. With the drag mode on, a left press starts it and the
// release (of any button) ends it; keys make two-mark selections there too, and a press ends
// one started from the keyboard. A mark on an empty cell is refused at once; the two ends are
// then compared with the stored ends of the words, in either direction.
class PuzzleSession : public QObject
{
    Q_OBJECT

public:
    PuzzleSession(const PuzzleRecord &fixed, const QList<WordEntry> &words, const QByteArray &grid,
                  QObject *parent = nullptr);

    // ---- the puzzle
    const PuzzleRecord &record() const { return m_record; }
    int width() const { return m_record.Width; }
    int height() const { return m_record.Height; }
    // Width x height letters, the top row first; a space is an empty cell.
    const QByteArray &grid() const { return m_grid; }
    bool contains(Cell cell) const;
    // The letter of a cell in upper case; a space for an empty cell or one outside the grid.
    char letterAt(Cell cell) const;
    // The same letter as text, empty for an empty cell.
    QString cellText(Cell cell) const;

    // ---- the words, in record order
    int wordCount() const { return static_cast<int>(m_entries.size()); }
    // The words' texts as stored, and one word as shown.
    const QList<QByteArray> &words() const { return m_texts; }
    QString word(int entry) const;
    // The entry as read from the book.
    const WordEntry &entry(int entry) const { return m_entries[entry]; }
    // Where the word is marked: its stored ends, or the ends of the copy the user found.
    WordCells cells(int entry) const { return m_cells[entry]; }
    bool isFound(int entry) const { return m_found[entry]; }
    // The words not found yet, as entries and as texts.
    QList<int> remaining() const;
    QStringList remainingWords() const;
    int remainingCount() const;
    bool isSolved() const { return remainingCount() == 0; }
    // The entry of a word with this text (upper case, trailing spaces ignored): the first one
    // not found yet, else the first one; -1 when none.
    int entryOf(const QString &text) const;
    // The found words whose letters cover a cell.
    QList<int> foundWordsAt(Cell cell) const;
    // The entries as a save writes them: as read, each flagged "Y" when found and "N" if not.
    QList<WordEntry> progressEntries() const;

    // Marks a word found (by a selection, or shown as a hint): wordFound(), and solved() with
    // the last word. False when it was found already.
    bool markFound(int entry);
    // Whether a word was found since the puzzle was opened or its progress saved.
    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // ---- the selection
    // The drag mode decides what a press means; it is taken at every press and key.
    void setDragMode(bool on) { m_dragMode = on; }
    bool dragMode() const { return m_dragMode; }
    bool selecting() const { return m_how != How::None; }
    // A drag is under way: the line of the selection follows the pointer.
    bool dragging() const { return m_how == How::Drag; }
    // The selection was started from the keyboard.
    bool keySelection() const { return m_how == How::Keys; }
    // The first letter of the open selection (col 0: none).
    Cell selectionStart() const { return selecting() ? m_start : Cell{}; }
    // The cell the drag is over, once the pointer moved (col 0: none).
    Cell dragCell() const { return dragging() ? m_dragCell : Cell{}; }

    SelectionOutcome press(Cell cell, PointerButton button);
    // The pointer moves over a cell; true while a drag follows it.
    bool move(Cell cell);
    SelectionOutcome release(Cell cell);
    SelectionOutcome key(GridKey key);
    // Takes back an open selection (Escape, the right button).
    SelectionOutcome cancel();

    // The word between two cells (see FindWordInGrid); the cells may come back exchanged.
    // Changes nothing but where a word found at another copy is marked.
    WordMatch FindWordAt(int &startCol, int &startRow, int &endCol, int &endRow);

    // ---- the keyboard's cell
    // (col 0: none yet; the grid takes the first cell when it gets the focus)
    Cell cursor() const { return m_cursor; }
    // Moves it, kept inside the grid.
    void setCursor(Cell cell);

    // ---- the count of a timed puzzle, in seconds since midnight as the timer keeps them
    // When the count started; 0: nothing is counted.
    double startTime() const { return m_startTime; }
    // The whole time, from `now`.
    void startCount(double now);
    // Goes on from the time left the record holds (see RestoredTimeLeft).
    void resumeCount(double allowed, double now);
    // Takes the time from `pausedAt` to `resumedAt` out of the count (see StartAfterPause).
    void pauseCount(double pausedAt, double resumedAt);
    // The seconds left of a count of `total` seconds: rounded for the status bar, and exact
    // for a save.
    double secondsLeft(double total, double now) const;
    float timeLeft(double total, double now) const;
    // The time is up: timedOut() once.
    void timeOut();
    bool isTimedOut() const { return m_timedOut; }

Q_SIGNALS:
    void cursorMoved(vx::Cell cell);
    // A selection was started, or ended however it ended.
    void selectingChanged(bool selecting);
    // A selection ended: found, refused, already found or cancelled.
    void selectionEnded(const vx::SelectionOutcome &outcome);
    void wordFound(int entry);
    // The last word was found.
    void solved();
    void timedOut();

private:
    enum class How { None, Drag, Clicks, Keys };
    // A mark of a two-mark selection (click or key): its first letter, or its last.
    SelectionOutcome markCell(Cell cell, How how);
    SelectionOutcome evaluate(Cell start, Cell end, bool byMarks);
    SelectionOutcome refuseEmptyCell(Cell start, bool byMarks);
    void open(Cell start, How how);
    void close();
    SelectionOutcome ended(SelectionOutcome outcome);

    PuzzleRecord m_record;
    QByteArray m_grid;
    QList<WordEntry> m_entries;
    QList<QByteArray> m_texts;
    QList<WordCells> m_cells;
    QList<bool> m_found;
    bool m_changed = false;

    bool m_dragMode = false;
    How m_how = How::None;
    Cell m_start;
    Cell m_dragCell;
    Cell m_cursor;

    double m_startTime = 0;
    bool m_timedOut = false;
};

} // namespace vx

Q_DECLARE_METATYPE(vx::SelectionOutcome)
Q_DECLARE_METATYPE(vx::Cell)
