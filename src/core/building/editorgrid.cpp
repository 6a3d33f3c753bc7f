/*
 * Holds the editor's puzzle as a row-major byte grid, with kFree for an empty cell, plus the
 * placed words as entries in placing order. Placement checks build on each other: fits() tests the
 * cells, fitsOnce() adds CountPlacements and secondCopy(), and findPlace() and whyNoPlace() both
 * search with them, while placeBetween() serves two-click placement and place() writes and
 * records. The entries' grid forms are what removeWord() rebuilds the cells from, and fromRecord()
 * reads them back from the stored cells. fillRandom() and TypingSession fill the remaining free
 * cells, and placesThrough() finds the copies of a word that run through one cell, which is how
 * every duplicate check sees only copies the latest letters created.
 */
#include "editorgrid.h"

#include "core/building/gridwords.h"
#include "core/building/randomsource.h"
#include "core/storage/bookcheck.h"
#include "core/storage/codepage.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vx
{

namespace
{

// A character that would complete a listed word a second time is drawn again this often
// before the fill tries every character in turn.
constexpr int kFillDraws = 100;

// Turns a distance into the step -1, 0 or 1 towards it; walk() and placeBetween() derive their
// steps from end-cell differences this way.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// The places (pairs of end cells, the smaller first) where `letters` lies in `cells` and
// covers the cell (col, row), in any of the eight directions.
void placesThrough(const QByteArray &cells, int width, int height, const QByteArray &letters,
                   int col, int row, QSet<quint64> &places)
{
    const int len = static_cast<int>(letters.size());
    const char here = cells[qsizetype(row - 1) * width + (col - 1)];
    auto inside = [&](int c, int r) {
        return c >= 1 && c <= width && r >= 1 && r <= height;
    };
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0)
                continue;
            // Each position k where the covered cell's letter occurs in the word anchors one
            // candidate whose first cell lies k steps back; ABA through a cell holding A tries k =
            // 0 and k = 2 in each direction.
            for (int k = 0; k < len; ++k) {
                if (letters[k] != here)
                    continue;
                const int c1 = col - k * dc, r1 = row - k * dr;
                const int c2 = c1 + (len - 1) * dc, r2 = r1 + (len - 1) * dr;
                // Testing the two ends is enough, as every cell between them lies on the straight
                // line joining them.
                if (!inside(c1, r1) || !inside(c2, r2))
                    continue;
                bool match = true;
                for (int j = 0; j < len && match; ++j)
                    match =
                        cells[qsizetype(r1 + j * dr - 1) * width + (c1 + j * dc - 1)] == letters[j];
                if (!match)
                    continue;
                // Each end packs row above column in 8 bits, and the smaller end goes first, so a
                // copy found reading both ways (a palindrome, or a one-letter word in all eight
                // directions) counts once; keys stay distinct only while rows and columns are
                // below 256.
                quint64 a = quint64(r1) << 8 | quint64(c1), b = quint64(r2) << 8 | quint64(c2);
                if (b < a)
                    std::swap(a, b);
                places.insert(a << 16 | b);
            }
        }
    }
}

} // namespace

QByteArray EditorEntry::raw() const
{
    // Each coordinate becomes one byte, so entries with the same list text compare by start row,
    // then start column, when sorted by raw().
    QByteArray out = listForm;
    for (int v : {startRow, startCol, endRow, endCol})
        out.append(static_cast<char>(v));
    return out + gridForm;
}

QByteArray EditorGridForm(const QByteArray &typed)
{
    return gridForm(typed.trimmed());
}

QPoint EditorCellAt(double xTwips, double yTwips)
{
    // Column c spans x from c*192-116 up to (c+1)*192-116: x = 100 gives floor(216 / 192) = 1, x =
    // 300 gives floor(416 / 192) = 2, and any x from -116 up to 76 gives 0, counted as column 1.
    const int col = static_cast<int>(std::floor((xTwips + 116) / kEditorPitchX));
    const int row = static_cast<int>(std::floor((yTwips + 60) / kEditorPitchY));
    return {col == 0 ? 1 : col, row == 0 ? 1 : row};
}

QPointF EditorCellCentre(int col, int row)
{
    // Middle of that span: column 1 gives 192 - 116 + 96 = 172, halfway between 76 and 268; row 1
    // gives 160 - 60 + 80 = 180, halfway between 100 and 260.
    return {col * kEditorPitchX - 116 + kEditorPitchX / 2.0,
            row * kEditorPitchY - 60 + kEditorPitchY / 2.0};
}

EditorGrid::EditorGrid(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_cells(qsizetype(width) * height, kFree)
{
}

bool EditorGrid::isBlank() const
{
    return m_entries.isEmpty() &&
           std::all_of(m_cells.begin(), m_cells.end(), [](char c) { return c == kFree; });
}

bool EditorGrid::IsGridFull() const
{
    return !m_cells.contains(kFree);
}

bool EditorGrid::listHolds(const QByteArray &listForm) const
{
    // Both sides are trimmed and upper-cased, so typing " cat " matches an entry listed as "CAT".
    const QByteArray wanted = ansiUpper(listForm.trimmed());
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const EditorEntry &e) {
        return ansiUpper(e.listForm.trimmed()) == wanted;
    });
}

bool EditorGrid::fits(const QByteArray &gridForm, const WordPlace &p) const
{
    // Two zero steps would stack every letter on one cell, and an empty word has no cells; both
    // are refused.
    if ((p.colStep == 0 && p.rowStep == 0) || gridForm.isEmpty())
        return false;
    const int last = static_cast<int>(gridForm.size()) - 1;
    // With steps of -1, 0 or 1, two ends inside the grid bound every cell between them.
    if (!contains(p.col, p.row) || !contains(p.col + last * p.colStep, p.row + last * p.rowStep))
        return false;
    bool anyFree = false;
    for (int k = 0; k <= last; ++k) {
        const char here = at(p.col + k * p.colStep, p.row + k * p.rowStep);
        if (here == kFree)
            anyFree = true;
        else if (ansiUpper(here) != ansiUpper(gridForm[k]))
            return false;
    }
    return anyFree;
}

bool EditorGrid::fitsOnce(const QByteArray &gridForm, const WordPlace &p) const
{
    // The word must be absent from the grid as it stands, before secondCopy() judges what the new
    // letters would create.
    return fits(gridForm, p) && CountPlacements(m_cells, m_width, m_height, gridForm) == 0 &&
           secondCopy(gridForm, p).isEmpty();
}

QByteArray EditorGrid::secondCopy(const QByteArray &gridForm, const WordPlace &p) const
{
    // Any copy the word brings is new only where it covers a cell that was free: elsewhere
    // the grid is as before.
    EditorGrid after = *this;
    const QByteArray letters = ansiUpper(gridForm);
    QList<QPoint> newCells;
    for (int k = 0; k < letters.size(); ++k) {
        const int col = p.col + k * p.colStep, row = p.row + k * p.rowStep;
        if (isFree(col, row))
            newCells.append({col, row});
        after.setCell(col, row, letters[k]);
    }
    auto copiesThroughNew = [&](const QByteArray &word) {
        QSet<quint64> places;
        for (const QPoint &cell : newCells)
            placesThrough(after.m_cells, m_width, m_height, word, cell.x(), cell.y(), places);
        return places.size();
    };
    // The placed copy always covers a free cell, so one copy through new cells is the word itself;
    // with B and A already in columns 4 and 5, placing ABA in columns 1 to 3 also spells ABA in
    // columns 3 to 5, giving 2.
    if (copiesThroughNew(letters) != 1)
        return letters;
    // A listed word inside the placed one, FLAG within NEWFLAG, is caught here as well.
    for (const QByteArray &word : listedForms()) {
        if (copiesThroughNew(word) > 0)
            return word;
    }
    return {};
}

template <typename Visit> bool EditorGrid::eachPlace(int width, int height, Visit visit)
{
    for (int row = 1; row <= height; ++row) {
        for (int col = 1; col <= width; ++col) {
            // The step pair 0, 0 is visited too; fits() refuses it, so visitors need not skip it.
            for (int rowStep = -1; rowStep <= 1; ++rowStep) {
                for (int colStep = -1; colStep <= 1; ++colStep) {
                    if (visit(WordPlace{col, row, colStep, rowStep}))
                        return true;
                }
            }
        }
    }
    return false;
}

std::optional<WordPlace> EditorGrid::findPlace(const QByteArray &gridForm, RandomSource &random,
                                               int randomCandidates) const
{
    // A random draw of two zero steps or of an unfitting place simply spends one try.
    for (int tried = 1; tried <= randomCandidates; ++tried) {
        WordPlace p;
        p.col = random.below(m_width) + 1;
        p.row = random.below(m_height) + 1;
        p.colStep = random.below(3) - 1;
        p.rowStep = random.below(3) - 1;
        if (fitsOnce(gridForm, p))
            return p;
    }
    // The ordered scan after the random tries makes the search exhaustive: empty only when no
    // place in the grid passes fitsOnce().
    std::optional<WordPlace> found;
    eachPlace(m_width, m_height, [&](const WordPlace &p) {
        if (fitsOnce(gridForm, p))
            found = p;
        return found.has_value();
    });
    return found;
}

EditorGrid::NoPlace EditorGrid::whyNoPlace(const QByteArray &gridForm) const
{
    const QByteArray letters = ansiUpper(gridForm);
    QList<GridPlace> there;
    // The word is already in the grid when find() reports any place; only the first place listed
    // is used.
    if (GridWords(m_cells, m_width, m_height).find(letters, &there, 1) > 0) {
        // Named by the word that holds it, unless that is a word of the same letters.
        const GridPlace &at = there.first();
        for (const EditorEntry &e : m_entries) {
            const Walk w = walk(e);
            auto covers = [&](int col, int row) {
                for (int k = 0; k < w.length; ++k) {
                    if (e.startCol + k * w.colStep == col && e.startRow + k * w.rowStep == row)
                        return true;
                }
                return false;
            };
            // An entry whose walk covers both ends of the found copy holds that copy along its own
            // line.
            if (e.gridForm != letters && covers(at.startCol, at.startRow) &&
                covers(at.endCol, at.endRow))
                return {NoPlace::AlreadyThere, letters, e.listForm};
        }
        return {NoPlace::AlreadyThere, letters, {}};
    }
    NoPlace why;
    // Reached only when the word is absent, so at a fitting place fitsOnce() can fail only through
    // secondCopy(); the scan stops at the first fitting place that names a copy.
    eachPlace(m_width, m_height, [&](const WordPlace &p) {
        if (!fits(gridForm, p))
            return false;
        why = {NoPlace::MakesCopy, secondCopy(gridForm, p), {}};
        return !why.word.isEmpty();
    });
    // With no fitting place the word stays empty and the answer is NoRoom.
    if (why.word.isEmpty())
        return {};
    return why;
}

std::optional<WordPlace> EditorGrid::placeBetween(const QByteArray &gridForm, QPoint first,
                                                  QPoint last) const
{
    const int dc = last.x() - first.x(), dr = last.y() - first.y();
    const int span = static_cast<int>(gridForm.size()) - 1;
    // A single clicked cell or a one-letter word gives no direction.
    if (first == last || span < 1)
        return std::nullopt;
    // Each axis must move 0 or exactly span cells: CAT (span 2) from (1, 1) to (3, 3) gives steps
    // 1, 1, while (1, 1) to (3, 2) is refused because the row moves only 1.
    if ((dc != 0 && std::abs(dc) != span) || (dr != 0 && std::abs(dr) != span))
        return std::nullopt;
    const WordPlace p{first.x(), first.y(), sign(dc), sign(dr)};
    if (!fits(gridForm, p))
        return std::nullopt;
    return p;
}

void EditorGrid::write(const QByteArray &letters, int col, int row, int colStep, int rowStep)
{
    for (int k = 0; k < letters.size(); ++k) {
        const int c = col + k * colStep, r = row + k * rowStep;
        // Cells outside the grid are skipped, so a word running past the edge writes only the part
        // inside.
        if (contains(c, r))
            setCell(c, r, ansiUpper(letters[k]));
    }
}

void EditorGrid::place(const QByteArray &listForm, const QByteArray &gridForm, const WordPlace &p)
{
    const int last = static_cast<int>(gridForm.size()) - 1;
    write(gridForm, p.col, p.row, p.colStep, p.rowStep);
    // The end cell is the start plus (length - 1) steps; the grid form is stored upper-cased, as
    // write() put it in the cells.
    m_entries.append({listForm, ansiUpper(gridForm), p.row, p.col, p.row + last * p.rowStep,
                      p.col + last * p.colStep});
}

EditorGrid::Walk EditorGrid::walk(const EditorEntry &e)
{
    const int dr = e.endRow - e.startRow, dc = e.endCol - e.startCol;
    // Start (2, 5) and end (6, 1) give dc = 4, dr = -4, so steps 1, -1 and length 5.
    return {sign(dc), sign(dr), std::max(std::abs(dr), std::abs(dc)) + 1};
}

QByteArray EditorGrid::lettersAlong(const EditorEntry &e) const
{
    const Walk w = walk(e);
    QByteArray letters;
    for (int k = 0; k < w.length; ++k) {
        const int c = e.startCol + k * w.colStep, r = e.startRow + k * w.rowStep;
        // Stopping at the first free or outside cell makes an entry whose cells are incomplete
        // yield only the letters actually present.
        if (!contains(c, r) || isFree(c, r))
            break;
        letters += at(c, r);
    }
    return letters;
}

void EditorGrid::removeWord(int index)
{
    // An index out of range changes nothing.
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    m_cells.fill(kFree);
    for (const EditorEntry &e : std::as_const(m_entries)) {
        const Walk w = walk(e);
        // left(length) stops a grid form longer than its walk from writing past the entry's end
        // cell.
        write(e.gridForm.left(w.length), e.startCol, e.startRow, w.colStep, w.rowStep);
    }
}

void EditorGrid::sortWords()
{
    // A stable sort keeps entries with equal raw bytes in placing order.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const EditorEntry &a, const EditorEntry &b) { return a.raw() < b.raw(); });
}

QList<QByteArray> EditorGrid::listedForms() const
{
    QList<QByteArray> forms;
    for (const EditorEntry &e : m_entries) {
        // Empty grid forms, from entries whose first cell lettersAlong() found free, are skipped.
        if (!e.gridForm.isEmpty() && !forms.contains(e.gridForm))
            forms.append(e.gridForm);
    }
    return forms;
}

void EditorGrid::fillRandom(FillMode mode, RandomSource &random)
{
    auto draw = [&]() -> char {
        switch (mode) {
        case FillMode::Letters:
            // 65 and 48 are ASCII 'A' and '0'; Mixed draws 48 to 90 and redraws 58 to 64, the
            // punctuation between '9' and 'A', leaving 36 equally likely characters.
            return static_cast<char>(random.below(26) + 65);
        case FillMode::Numbers:
            return static_cast<char>(random.below(10) + 48);
        case FillMode::Mixed:
            break;
        }
        int r = 0;
        do {
            r = random.below(43) + 48;
        } while (r >= 58 && r <= 64);
        return static_cast<char>(r);
    };
    // The fallback scan's characters, the same set draw() gives for the mode: 10, 26 or 36.
    QByteArray alphabet;
    if (mode != FillMode::Letters)
        alphabet += "0123456789";
    if (mode != FillMode::Numbers)
        alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    const QList<QByteArray> listed = listedForms();
    // Checking only copies through the cell being filled is enough: any copy formed during the
    // fill covers some filled cell, and when the last of those is set the copy is complete and
    // runs through it.
    for (int col = 1; col <= m_width; ++col) {
        for (int row = 1; row <= m_height; ++row) {
            if (!isFree(col, row))
                continue;
            // A copy that runs through this cell is new: the cell was free until now.
            auto makesCopy = [&](char c) {
                // Leaves the tested character in the cell; the setCell() after the search writes
                // the chosen one.
                setCell(col, row, c);
                return std::any_of(listed.begin(), listed.end(), [&](const QByteArray &word) {
                    QSet<quint64> places;
                    placesThrough(m_cells, m_width, m_height, word, col, row, places);
                    return !places.isEmpty();
                });
            };
            const char first = draw();
            char c = first;
            // The first draw counts as try 1, so at most kFillDraws characters are tested before
            // the scan.
            for (int tries = 1; makesCopy(c) && tries < kFillDraws; ++tries)
                c = draw();
            if (makesCopy(c)) {
                // Every character may make a copy when the words are many and short; then the
                // first draw stays, and storing the puzzle will tell.
                const int offset = random.below(static_cast<int>(alphabet.size()));
                c = first;
                for (int i = 0; i < alphabet.size(); ++i) {
                    // The scan wraps from a random offset: with 36 characters and offset 30,
                    // indices 30 to 35 come first, then 0 to 29.
                    const char candidate = alphabet[(offset + i) % alphabet.size()];
                    if (!makesCopy(candidate)) {
                        c = candidate;
                        break;
                    }
                }
            }
            setCell(col, row, c);
        }
    }
}

std::optional<QPoint> EditorGrid::firstFreeCell() const
{
    const qsizetype i = m_cells.indexOf(kFree);
    if (i < 0)
        return std::nullopt;
    // Row-major index back to a cell: in a grid 5 wide, index 7 is column 3, row 2.
    return QPoint(static_cast<int>(i % m_width) + 1, static_cast<int>(i / m_width) + 1);
}

QPoint EditorGrid::nextFreeCell(QPoint from, Arrow direction) const
{
    const int n = m_width * m_height;
    if (n == 0 || !contains(from.x(), from.y()))
        return from;
    // Left and right walk the cells row after row, up and down column after column.
    const bool byColumn = direction == Arrow::Up || direction == Arrow::Down;
    const int step = (direction == Arrow::Right || direction == Arrow::Down) ? 1 : -1;
    auto toPoint = [&](int i) {
        return byColumn ? QPoint(i / m_height + 1, i % m_height + 1)
                        : QPoint(i % m_width + 1, i / m_width + 1);
    };
    // from's index in the walking order; adding the step and taking the double modulo keeps a
    // negative result in range: in a 3 x 2 grid, Left from (1, 1) gives ((-1 % 6) + 6) % 6 = 5,
    // cell (3, 2).
    const int start = byColumn ? (from.x() - 1) * m_height + (from.y() - 1)
                               : (from.y() - 1) * m_width + from.x() - 1;
    // k runs up to n, so the last candidate is from itself, returned when it is free.
    for (int k = 1; k <= n; ++k) {
        const QPoint p = toPoint(((start + k * step) % n + n) % n);
        if (isFree(p.x(), p.y()))
            return p;
    }
    return from;
}

QList<int> EditorGrid::repeatedWords() const
{
    QList<int> repeated;
    QSet<QByteArray> seen;
    for (int i = 0; i < m_entries.size(); ++i) {
        const QByteArray &letters = m_entries[i].gridForm;
        if (seen.contains(letters))
            continue;
        seen.insert(letters);
        // CountPlacements counts every occurrence, placed or formed by chance, so a copy spelled
        // accidentally elsewhere also marks this entry.
        if (CountPlacements(m_cells, m_width, m_height, letters) > 1)
            repeated.append(i);
    }
    return repeated;
}

EditorGrid EditorGrid::fromRecord(const LoadedRecord &record, int width, int height)
{
    const int w = record.fixed.Width, h = record.fixed.Height;
    EditorGrid grid(std::max(width, w), std::max(height, h));
    for (int row = 1; row <= h; ++row) {
        for (int col = 1; col <= w; ++col) {
            // Cells are indexed with the record's own width, so a record loaded into a larger grid
            // keeps its columns and the extra cells stay free.
            const qsizetype i = qsizetype(row - 1) * w + (col - 1);
            // Cells beyond the record's stored grid bytes stay free.
            if (i < record.grid.size())
                grid.setCell(col, row, ansiUpper(record.grid[i]));
        }
    }
    // A word's grid form is what its cells hold, never its list text: the list may say
    // "FELINE" for CAT. Deleting a word writes the other words back from these letters.
    for (const WordEntry &word : record.words) {
        EditorEntry e{word.text, {}, word.StartRow, word.StartCol, word.EndRow, word.EndCol};
        e.gridForm = grid.lettersAlong(e);
        grid.m_entries.append(e);
    }
    return grid;
}

NewRecord EditorGrid::toRecord(const QByteArray &title, const QByteArray &description,
                               const QByteArray &hiddenWord, const QByteArray &clue,
                               const QString &archivePath) const
{
    NewRecord r;
    r.fixed.Width = static_cast<qint16>(m_width);
    r.fixed.Height = static_cast<qint16>(m_height);
    r.fixed.WordCount = static_cast<qint16>(m_entries.size());
    setField(r.fixed.Title, title.trimmed());
    setField(r.fixed.Description, description.trimmed());
    setField(r.fixed.HiddenClue, clue.trimmed());
    setField(r.fixed.HiddenWord, hiddenWord.trimmed());
    for (const EditorEntry &e : m_entries)
        r.entries.append(e.raw());
    r.grid = ansiUpper(m_cells);
    r.archivePath = archivePath;
    return r;
}

// ---- typing mode --------------------------------------------------------------------------

TypingSession::TypingSession(const EditorGrid &grid)
    : m_grid(grid)
    , m_typed(grid.cells().size(), EditorGrid::kFree)
    , m_cursor(grid.firstFreeCell().value_or(QPoint(1, 1)))
{
}

char TypingSession::typedAt(int col, int row) const
{
    if (!m_grid.contains(col, row))
        return EditorGrid::kFree;
    // Indexed with the width of the grid typing started from, whose size m_typed has.
    return m_typed[qsizetype(row - 1) * m_grid.width() + (col - 1)];
}

void TypingSession::move(Arrow direction)
{
    m_cursor = m_grid.nextFreeCell(m_cursor, direction);
}

bool TypingSession::type(char c)
{
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    // Only cells free in that grid take typing; a cell already holding a letter refuses it.
    if ((!letter && !digit) || !m_grid.contains(m_cursor.x(), m_cursor.y()) ||
        !m_grid.isFree(m_cursor.x(), m_cursor.y()))
        return false;
    m_typed[qsizetype(m_cursor.y() - 1) * m_grid.width() + (m_cursor.x() - 1)] = ansiUpper(c);
    // Right moves to the next free cell along the row, wrapping to the next row and around the
    // grid, so typing runs through the free cells in reading order.
    move(Arrow::Right);
    return true;
}

void TypingSession::erase()
{
    // The cursor stays where it is, so erasing does not step back.
    if (m_grid.contains(m_cursor.x(), m_cursor.y()))
        m_typed[qsizetype(m_cursor.y() - 1) * m_grid.width() + (m_cursor.x() - 1)] =
            EditorGrid::kFree;
}

bool TypingSession::complete() const
{
    for (int row = 1; row <= m_grid.height(); ++row) {
        for (int col = 1; col <= m_grid.width(); ++col) {
            if (m_grid.isFree(col, row) && typedAt(col, row) == EditorGrid::kFree)
                return false;
        }
    }
    return true;
}

void TypingSession::commit(EditorGrid &grid) const
{
    for (int row = 1; row <= m_grid.height(); ++row) {
        for (int col = 1; col <= m_grid.width(); ++col) {
            const char c = typedAt(col, row);
            // A typed character goes in only where the starting grid was free and the target cell
            // lies inside and is still free, so a letter the target holds is never overwritten.
            if (m_grid.isFree(col, row) && c != EditorGrid::kFree && grid.contains(col, row) &&
                grid.isFree(col, row))
                grid.setCell(col, row, c);
        }
    }
}

} // namespace vx
