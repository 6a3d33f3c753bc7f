/*
 * Holds one puzzle being solved. The constructor splits the word entries into parallel lists of
 * texts, end cells and found flags, each indexed like m_entries. Presses, releases and keys reach
 * markCell or a drag; both open a selection and end it in evaluate, which asks FindWordInGrid for
 * a match and marks the word found. Every ended selection goes through ended, which emits
 * selectionEnded once, and close runs first so selectingChanged(false) comes before it. The count
 * keeps only a start time, and the time left is derived from it with the countdown functions.
 */
#include "puzzlesession.h"

#include "core/solve/countdown.h"
#include "core/storage/codepage.h"

#include <algorithm>
#include <cstdlib>

namespace vx
{

bool SelectionOutcome::evaluated() const
{
    // A NoWord refusal did compare the ends, while an EmptyCell refusal stopped before any
    // comparison.
    return kind == Found || kind == AlreadyFound || (kind == Refused && reason == NoWord);
}

QString SelectionOutcome::message() const
{
    if (kind == AlreadyFound)
        return QStringLiteral("You have already found that word!");
    if (kind != Refused)
        return {};
    return reason == EmptyCell
               ? QStringLiteral("Click on a letter, not empty space!")
               : QStringLiteral("There is no word at the coordinates you selected!");
}

PuzzleSession::PuzzleSession(const PuzzleRecord &fixed, const QList<WordEntry> &words,
                             const QByteArray &grid, QObject *parent)
    : QObject(parent)
    , m_record(fixed)
    , m_grid(grid)
    , m_entries(words)
{
    // All three lists are filled in record order, so index i in each refers to entry i; markFound,
    // remaining and foundWordsAt rely on that.
    for (const WordEntry &w : words) {
        m_texts << w.text;
        // These start as the stored ends, but FindWordInGrid may later move them to the copy the
        // user selected, while m_entries keeps the stored ends.
        m_cells.append({w.StartRow, w.StartCol, w.EndRow, w.EndCol});
        m_found << w.found();
    }
}

// ---- the puzzle -------------------------------------------------------------------------

bool PuzzleSession::contains(Cell cell) const
{
    return cell.col >= 1 && cell.row >= 1 && cell.col <= width() && cell.row <= height();
}

char PuzzleSession::letterAt(Cell cell) const
{
    return LetterAt(m_grid, width(), height(), cell);
}

QString PuzzleSession::cellText(Cell cell) const
{
    const char letter = letterAt(cell);
    return letter == ' ' ? QString() : fromAnsi(QByteArray(1, letter));
}

// ---- the words --------------------------------------------------------------------------

QString PuzzleSession::word(int entry) const
{
    return fromAnsi(m_entries[entry].text);
}

QList<int> PuzzleSession::remaining() const
{
    QList<int> out;
    for (int i = 0; i < wordCount(); ++i) {
        if (!m_found[i])
            out << i;
    }
    return out;
}

QStringList PuzzleSession::remainingWords() const
{
    QStringList out;
    for (int i : remaining())
        out << word(i);
    return out;
}

int PuzzleSession::remainingCount() const
{
    // With no words this is 0, so isSolved holds for an empty puzzle.
    return static_cast<int>(std::count(m_found.begin(), m_found.end(), false));
}

QList<int> PuzzleSession::foundWordsAt(Cell cell) const
{
    QList<int> out;
    for (int i = 0; i < wordCount(); ++i) {
        // Uses m_cells, so a word found at another copy covers the cells the user selected, not
        // its stored ends.
        if (m_found[i] && CellsOf(m_cells[i]).contains(cell))
            out << i;
    }
    return out;
}

QList<WordEntry> PuzzleSession::progressEntries() const
{
    QList<WordEntry> out = m_entries;
    // Only FoundFlag is rewritten, so the stored ends are written back even for a word found at
    // another copy.
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i].FoundFlag = m_found[i] ? 'Y' : 'N';
    return out;
}

bool PuzzleSession::markFound(int entry)
{
    // An entry out of range or found already returns false and emits nothing, so wordFound fires
    // at most once per word, and solved follows only the call that sets the last flag.
    if (entry < 0 || entry >= wordCount() || m_found[entry])
        return false;
    m_found[entry] = true;
    m_changed = true;
    Q_EMIT wordFound(entry);
    if (isSolved())
        Q_EMIT solved();
    return true;
}

// ---- the selection ----------------------------------------------------------------------

void PuzzleSession::open(Cell start, How how)
{
    // A press that restarts a drag already under way keeps selecting true, so only the first open
    // emits; the drag cell is cleared so a new drag has no end cell until the pointer moves.
    const bool was = selecting();
    m_start = start;
    m_how = how;
    m_dragCell = {};
    if (!was)
        Q_EMIT selectingChanged(true);
}

void PuzzleSession::close()
{
    // refuseEmptyCell calls this even when no selection is open; then nothing is emitted.
    if (!selecting())
        return;
    m_how = How::None;
    Q_EMIT selectingChanged(false);
}

SelectionOutcome PuzzleSession::ended(SelectionOutcome outcome)
{
    // Every outcome that ends a selection passes here, so selectionEnded is emitted once for it;
    // Started and Ignored outcomes are returned without it.
    Q_EMIT selectionEnded(outcome);
    return outcome;
}

SelectionOutcome PuzzleSession::refuseEmptyCell(Cell start, bool byMarks)
{
    close();
    SelectionOutcome o;
    o.kind = SelectionOutcome::Refused;
    o.reason = SelectionOutcome::EmptyCell;
    // The start is empty for a refused first mark and the first letter for a refused second mark.
    o.start = start;
    o.byMarks = byMarks;
    return ended(o);
}

SelectionOutcome PuzzleSession::press(Cell cell, PointerButton button)
{
    if (m_dragMode) {
        // A selection started from the keyboard ends at a press, which starts a drag of its
        // own (the right button only ends it).
        SelectionOutcome before;
        if (keySelection())
            before = cancel();
        // A right or other press only ends a keyboard selection; `before` stays Ignored when none
        // was open.
        if (button != PointerButton::Left)
            return before;
        if (letterAt(cell) == ' ')
            return refuseEmptyCell({}, false);
        open(cell, How::Drag);
        SelectionOutcome o;
        o.kind = SelectionOutcome::Started;
        o.start = cell;
        return o;
    }
    // With the drag mode off, the right button takes back an open selection, and any other
    // non-left press does nothing.
    if (button == PointerButton::Right && selecting())
        return cancel();
    if (button != PointerButton::Left)
        return {};
    return markCell(cell, How::Clicks);
}

bool PuzzleSession::move(Cell cell)
{
    if (!dragging())
        return false;
    m_dragCell = cell;
    return true;
}

SelectionOutcome PuzzleSession::release(Cell cell)
{
    // Whichever button comes up ends a drag; a release ends nothing else.
    if (!dragging())
        return {};
    // The cell under the release is the end, not the last drag cell, so a release over the start
    // cell compares a one-letter selection.
    const Cell start = m_start;
    close();
    return evaluate(start, cell, false);
}

SelectionOutcome PuzzleSession::key(GridKey key)
{
    // A cursor not placed yet starts at the first cell, so the first arrow moves from (1,1): Right
    // lands on (2,1).
    if (m_cursor.col == 0)
        setCursor({1, 1});
    switch (key) {
    case GridKey::Left:
        setCursor({m_cursor.col - 1, m_cursor.row});
        return {};
    case GridKey::Right:
        setCursor({m_cursor.col + 1, m_cursor.row});
        return {};
    case GridKey::Up:
        setCursor({m_cursor.col, m_cursor.row - 1});
        return {};
    case GridKey::Down:
        setCursor({m_cursor.col, m_cursor.row + 1});
        return {};
    case GridKey::Escape:
        return cancel();
    case GridKey::Mark:
        break;
    }
    // Marking the keyboard's cell is a click on it, whatever the drag mode; not while a drag
    // is under way.
    if (dragging())
        return {};
    // The recorded How makes keySelection true, so a later press in drag mode cancels this
    // selection.
    return markCell(m_cursor, How::Keys);
}

SelectionOutcome PuzzleSession::cancel()
{
    if (!selecting())
        return {};
    SelectionOutcome o;
    o.kind = SelectionOutcome::Cancelled;
    o.start = m_start;
    // Clicks and keys both count as marks; only a drag does not.
    o.byMarks = m_how != How::Drag;
    close();
    return ended(o);
}

SelectionOutcome PuzzleSession::markCell(Cell cell, How how)
{
    if (!selecting()) {
        if (letterAt(cell) == ' ')
            return refuseEmptyCell({}, true);
        open(cell, how);
        SelectionOutcome o;
        o.kind = SelectionOutcome::Started;
        o.start = cell;
        o.byMarks = true;
        return o;
    }
    const Cell start = m_start;
    // An empty second mark refuses and closes the selection, reporting the first letter as its
    // start.
    if (letterAt(cell) == ' ')
        return refuseEmptyCell(start, true);
    // Closing before evaluate makes selectingChanged(false) arrive before selectionEnded.
    close();
    return evaluate(start, cell, true);
}

SelectionOutcome PuzzleSession::evaluate(Cell start, Cell end, bool byMarks)
{
    // Copies, because FindWordAt may swap the ends, while o.start and o.end keep the cells as the
    // user marked them.
    int startCol = start.col, startRow = start.row, endCol = end.col, endRow = end.row;
    const WordMatch match = FindWordAt(startCol, startRow, endCol, endRow);
    SelectionOutcome o;
    o.start = start;
    o.end = end;
    o.byMarks = byMarks;
    o.entry = match.entry;
    switch (match.kind) {
    case WordMatch::None:
        o.kind = SelectionOutcome::Refused;
        o.reason = SelectionOutcome::NoWord;
        break;
    case WordMatch::AlreadyFound:
        o.kind = SelectionOutcome::AlreadyFound;
        break;
    case WordMatch::Found:
        o.kind = SelectionOutcome::Found;
        // markFound emits wordFound, and solved with the last word, before ended emits
        // selectionEnded.
        markFound(match.entry);
        break;
    }
    return ended(o);
}

WordMatch PuzzleSession::FindWordAt(int &startCol, int &startRow, int &endCol, int &endRow)
{
    // m_cells goes in by reference, so a match at another copy rewrites that word's cells here.
    return FindWordInGrid(m_texts, m_cells, m_found, m_grid, width(), height(), startCol, startRow,
                          endCol, endRow);
}

// ---- the keyboard's cell ----------------------------------------------------------------

void PuzzleSession::setCursor(Cell cell)
{
    // std::max(1, …) keeps clamp's bounds in order for a grid of zero width or height; with width
    // 10, column 0 becomes 1 and column 11 becomes 10.
    const Cell kept{std::clamp(cell.col, 1, std::max(1, width())),
                    std::clamp(cell.row, 1, std::max(1, height()))};
    // No signal when the cell stays put, as when Left is pressed in column 1.
    if (kept == m_cursor)
        return;
    m_cursor = kept;
    Q_EMIT cursorMoved(kept);
}

// ---- the count --------------------------------------------------------------------------

void PuzzleSession::startCount(double now)
{
    m_startTime = now;
    // A new count clears the flag, so timeOut can emit again for it.
    m_timedOut = false;
}

void PuzzleSession::resumeCount(double allowed, double now)
{
    // The start is set so that start + allowed − now equals the restored time left: with allowed
    // 600, 240 stored and now 1000, the start is 640, and the end at 1240 leaves 240.
    m_startTime = RestoredTimeLeft(m_record.TimeLeft, allowed) + now - allowed;
}

void PuzzleSession::pauseCount(double pausedAt, double resumedAt)
{
    m_startTime = StartAfterPause(m_startTime, pausedAt, resumedAt);
}

double PuzzleSession::secondsLeft(double total, double now) const
{
    return SecondsLeft(m_startTime + total, now);
}

float PuzzleSession::timeLeft(double total, double now) const
{
    // The same end as secondsLeft, but not rounded, so the fraction of a second survives in the
    // float.
    const double end = m_startTime + total;
    return static_cast<float>(end - CountdownNow(end, now));
}

void PuzzleSession::timeOut()
{
    // Later calls emit nothing until startCount clears the flag.
    if (m_timedOut)
        return;
    m_timedOut = true;
    Q_EMIT timedOut();
}

} // namespace vx
