#include "generator.h"

#include "core/building/dictionary.h"
#include "core/building/gridwords.h"
#include "core/building/randomsource.h"
#include "core/storage/codepage.h"
#include "core/storage/plainfile.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vx
{

// How a puzzle is generated. Words are placed one at a time in list order (or, without a
// list, made one at a time: dictionary words of a random length, or digit strings). Each
// attempt draws a random start cell and a random step of -1, 0 or +1 along each axis and
// walks the word from there; it fails when the step is zero in both axes, the walk leaves
// the grid, the direction is not allowed for this word, or a cell already holds a different
// letter (equal letters are shared, which is how words cross). A word gets 249 attempts; a
// list word that finds no place is dropped, a made word is replaced by a fresh one. The
// complexity restricts directions: "high" forces the first quarter of the words onto
// diagonals and the second quarter onto rows and columns, "medium" allows rows and columns
// in both senses, "low" only left-to-right and top-to-bottom. No search, no backtracking:
// blind sampling is cheap enough, as each attempt costs at most one walk along the word.
// Free cells are then filled with random letters or digits and the entries are sorted.
//
// Every word must then occur exactly once, or the solver finds a copy the puzzle does not
// count. A word that another word holds (TAB in TABLE, forwards or backwards) or that
// repeats an earlier one can never stand once: such list words are left out from the start
// and such made words are drawn again. After the fill every word is looked for in all
// eight directions; a second copy that runs through fill letters goes away when those
// letters are drawn again. A copy made of placed letters alone means placing all words
// again with the next draws; a list word that keeps doing so is left out in the end. The
// first placing draws exactly what it would without these checks.

namespace
{

constexpr int kAttempts = 250;           // the 250th attempt gives the word up
constexpr int kMaxWordChoices = 1000;    // made words tried for one place before giving up
constexpr int kMendRounds = 64;          // rounds of new fill letters before words move
constexpr int kPlacings = 50;            // placings of all words before a list word goes
constexpr int kRequireAllPlacings = 200; // placings when every list word must go in

// Length of a made dictionary word by a draw of 1 to 100.
int lengthForDraw(int r)
{
    if (r <= 20)
        return 4;
    if (r <= 50)
        return 5;
    if (r <= 80)
        return 6;
    if (r <= 90)
        return 7;
    if (r <= 95)
        return 8;
    if (r <= 97)
        return 9;
    return r - 88; // 98 -> 10, 99 -> 11, 100 -> 12
}

QByteArray reversed(const QByteArray &word)
{
    QByteArray out(word.size(), '\0');
    std::reverse_copy(word.begin(), word.end(), out.begin());
    return out;
}

// Whether every copy of `longer` shows `shorter` as well, read forwards or backwards.
bool holds(const QByteArray &longer, const QByteArray &shorter, const QByteArray &backwards)
{
    return longer.contains(shorter) || longer.contains(backwards);
}

bool holds(const QByteArray &longer, const QByteArray &shorter)
{
    return holds(longer, shorter, reversed(shorter));
}

// The letters of a word as a set, for a quick answer to "cannot hold".
quint64 letterBit(char c)
{
    return quint64(1) << (static_cast<unsigned char>(c) & 63);
}

quint64 letterMask(const QByteArray &word)
{
    quint64 mask = 0;
    for (char c : word)
        mask |= letterBit(c);
    return mask;
}

// The list words that can never occur exactly once beside the others: a word that another
// word of the list holds, and a repeat of an earlier word or of its reverse (the first of
// the two stays).
std::vector<bool> hiddenInOthers(const QList<QByteArray> &forms)
{
    const auto n = static_cast<size_t>(forms.size());
    std::vector<quint64> masks(n);
    for (size_t i = 0; i < n; ++i)
        masks[i] = letterMask(forms[qsizetype(i)]);
    std::vector<bool> hidden(n, false);
    for (size_t i = 0; i < n; ++i) {
        const QByteArray &word = forms[qsizetype(i)];
        QByteArray backwards;
        for (size_t j = 0; j < n && !hidden[i]; ++j) {
            const QByteArray &other = forms[qsizetype(j)];
            if ((masks[i] & ~masks[j]) != 0 || i == j || word.size() > other.size() ||
                (word.size() == other.size() && j > i))
                continue;
            if (backwards.isEmpty())
                backwards = reversed(word);
            hidden[i] = holds(other, word, backwards);
        }
    }
    return hidden;
}

QString joined(const QList<QByteArray> &words)
{
    QStringList names;
    for (const QByteArray &w : words)
        names << fromAnsi(w);
    return names.join(QStringLiteral(", "));
}

// One placed word: the letters the grid shows and where.
struct PlacedWord {
    QByteArray letters;
    GridPlace place;
    int number;   // 1-based word number
    quint64 mask; // letterMask of the letters
};

class Placer
{
public:
    Placer(const GenerateRequest &request, RandomSource &random, int wordCount)
        : m_req(request)
        , m_random(random)
        , m_wordCount(wordCount)
        , m_grid(qsizetype(request.width) * request.height, kFree)
        , m_covered(static_cast<size_t>(m_grid.size()), false)
    {
        m_entries.reserve(wordCount);
        m_placed.reserve(static_cast<size_t>(wordCount));
    }

    // Tries to place the word for word number `number` (1-based); `upper` is its upper-case
    // form, which the grid shows. Returns false after the attempt budget; nullopt when
    // aborted.
    std::optional<bool> place(const QByteArray &word, const QByteArray &upper, int number,
                              const std::atomic<bool> *abort)
    {
        for (int attempt = 1;; ++attempt) {
            if (abort && abort->load(std::memory_order_relaxed))
                return std::nullopt;
            if (attempt == kAttempts)
                return false;
            const int x = m_random.below(m_req.width) + 1;
            const int y = m_random.below(m_req.height) + 1;
            const int dx = m_random.below(3) - 1;
            const int dy = m_random.below(3) - 1;
            if ((dx == 0 && dy == 0) || !allowed(number, dx, dy) || !fits(upper, x, y, dx, dy))
                continue;
            const int last = static_cast<int>(upper.size()) - 1;
            for (int k = 0; k <= last; ++k) {
                cell(x + k * dx, y + k * dy) = upper[k];
                m_covered[static_cast<size_t>(cellIndex(x + k * dx, y + k * dy))] = true;
            }
            m_entries.append(makeEntry(word, y, x, y + last * dy, x + last * dx));
            m_placed.push_back(
                {upper, {y, x, y + last * dy, x + last * dx}, number, letterMask(upper)});
            return true;
        }
    }

    // Whether a made word (upper case) would lie inside a placed one, or hold one, or
    // repeat one.
    bool clashes(const QByteArray &upper) const
    {
        for (const PlacedWord &w : m_placed) {
            if (w.letters.size() >= upper.size() ? holds(w.letters, upper)
                                                 : holds(upper, w.letters))
                return true;
        }
        return false;
    }

    void fill()
    {
        for (char &c : m_grid) {
            if (c == kFree)
                c = fillCharacter();
        }
    }

    // Makes every placed word occur exactly once by drawing new fill letters wherever a
    // second copy runs through some. Returns the numbers of the words for which that fails,
    // empty when every word is once in the grid: their second copy is made of placed letters
    // alone, or kept coming back. After the first look at every word, a new copy can only
    // run through a cell just drawn again, so later rounds look only there.
    std::vector<int> mend()
    {
        GridWords words(m_grid, m_req.width, m_req.height);
        std::vector<std::pair<const PlacedWord *, GridPlace>> copies;
        QList<GridPlace> places;
        auto noteCopies = [&](const PlacedWord &w) {
            for (const GridPlace &p : places) {
                if (!p.sameCells(w.place))
                    copies.emplace_back(&w, p);
            }
        };
        // The numbers of the words with a copy that `counts`, each once.
        auto wordsWith = [&](auto counts) {
            std::vector<int> out;
            for (const auto &[word, place] : copies) {
                if (counts(place) && std::find(out.begin(), out.end(), word->number) == out.end())
                    out.push_back(word->number);
            }
            return out;
        };
        for (const PlacedWord &w : m_placed) {
            if (words.find(w.letters, nullptr, 2) < 2)
                continue;
            places.clear();
            words.find(w.letters, &places);
            noteCopies(w);
        }
        // Copies without a fill letter stay whatever is drawn.
        const std::vector<int> stuck = wordsWith([&](const GridPlace &p) { return !hasFill(p); });
        if (!stuck.empty())
            return stuck;
        std::vector<std::pair<int, int>> drawn; // cells drawn again in this round
        for (int round = 1; !copies.empty(); ++round) {
            if (round > kMendRounds)
                return wordsWith([](const GridPlace &) { return true; });
            drawn.clear();
            for (const auto &copy : copies)
                redrawFill(copy.second, words, drawn);
            copies.clear();
            for (const auto &[col, row] : drawn) {
                const quint64 letter = letterBit(words.at(col, row));
                for (const PlacedWord &w : m_placed) {
                    if ((w.mask & letter) == 0)
                        continue;
                    places.clear();
                    words.findThrough(w.letters, col, row, &places);
                    noteCopies(w);
                }
            }
        }
        return {};
    }

    QList<QByteArray> &entries() { return m_entries; }
    QByteArray &grid() { return m_grid; }

private:
    static constexpr char kFree = '\0';

    qsizetype cellIndex(int col, int row) const
    {
        return qsizetype(row - 1) * m_req.width + (col - 1);
    }
    char &cell(int col, int row) { return m_grid[cellIndex(col, row)]; }

    char fillCharacter()
    {
        return static_cast<char>(m_req.letters ? 'A' + m_random.below(26)
                                               : '0' + m_random.below(10));
    }

    // Calls `visit` with every cell of a place.
    template <typename Visit> static void eachCell(const GridPlace &p, Visit visit)
    {
        const int dc = (p.endCol > p.startCol) - (p.endCol < p.startCol);
        const int dr = (p.endRow > p.startRow) - (p.endRow < p.startRow);
        const int steps =
            std::max(std::abs(p.endCol - p.startCol), std::abs(p.endRow - p.startRow));
        for (int k = 0; k <= steps; ++k)
            visit(p.startCol + k * dc, p.startRow + k * dr);
    }

    bool hasFill(const GridPlace &p) const
    {
        bool any = false;
        eachCell(p, [&](int col, int row) {
            any = any || !m_covered[static_cast<size_t>(cellIndex(col, row))];
        });
        return any;
    }

    // Draws new letters for the fill cells of one place, noting them in `drawn`.
    void redrawFill(const GridPlace &p, GridWords &words, std::vector<std::pair<int, int>> &drawn)
    {
        eachCell(p, [&](int col, int row) {
            if (m_covered[static_cast<size_t>(cellIndex(col, row))])
                return;
            const char c = fillCharacter();
            cell(col, row) = c;
            words.set(col, row, c);
            drawn.emplace_back(col, row);
        });
    }

    bool allowed(int number, int dx, int dy) const
    {
        const bool diagonal = dx != 0 && dy != 0;
        switch (m_req.complexity) {
        case 1: {
            const int quarter = m_wordCount / 4;
            const int half = m_wordCount / 2;
            if (number <= quarter)
                return diagonal;
            if (number <= half)
                return !diagonal;
            return true;
        }
        case 2:
            return !diagonal;
        case 3:
            return !diagonal && dx != -1 && dy != -1;
        default:
            return true;
        }
    }

    bool fits(const QByteArray &upper, int x, int y, int dx, int dy) const
    {
        // A straight walk whose first and last cells lie in the grid stays in it, so the
        // bounds are looked at once, before any cell.
        const int last = static_cast<int>(upper.size()) - 1;
        const int endCol = x + last * dx;
        const int endRow = y + last * dy;
        if (x < 1 || y < 1 || x > m_req.width || y > m_req.height || endCol < 1 || endRow < 1 ||
            endCol > m_req.width || endRow > m_req.height)
            return upper.isEmpty();
        const char *here = m_grid.constData() + cellIndex(x, y);
        const qsizetype step = qsizetype(dy) * m_req.width + dx;
        for (const char letter : upper) {
            if (*here != kFree && *here != letter)
                return false;
            here += step;
        }
        return true;
    }

    const GenerateRequest &m_req;
    RandomSource &m_random;
    int m_wordCount;
    QByteArray m_grid;
    std::vector<bool> m_covered; // cells a placed word runs through
    QList<QByteArray> m_entries;
    std::vector<PlacedWord> m_placed;
};

Error checkRequest(const GenerateRequest &req)
{
    auto invalid = [](const QString &why) {
        return Error(ErrorCode::InvalidInput, why);
    };
    if (req.width < 1 || req.width > kMaxGridSide || req.height < 1 || req.height > kMaxGridSide)
        return invalid(QStringLiteral("the grid must be 1 to %1 on each side").arg(kMaxGridSide));
    if (req.words.isEmpty() && req.density < 1)
        return invalid(QStringLiteral("the word density must be at least 1"));
    if (req.words.size() > kMaxWordEntries)
        return invalid(QStringLiteral("a puzzle holds at most %1 words").arg(kMaxWordEntries));
    for (const QByteArray &w : req.words) {
        if (w.isEmpty())
            return invalid(QStringLiteral("an empty word"));
        for (char c : w) {
            if (static_cast<unsigned char>(c) < 32 || c == kEntryTerminator)
                return invalid(QStringLiteral("the word \"%1\" holds a character a puzzle "
                                              "cannot store")
                                   .arg(fromAnsi(w)));
        }
    }
    return {};
}

} // namespace

int MaxGeneratedLength(int width, int height)
{
    return std::min(std::min(width, height) - 2, 12);
}

QByteArray RandomDigitWord(int minimum, int maximum, RandomSource &random)
{
    const int length = static_cast<int>(random.Rnd() * (maximum - minimum)) + minimum;
    QByteArray word;
    for (int i = 0; i < length; ++i)
        word.append(static_cast<char>('0' + random.below(10)));
    return word;
}

void SortWordList(QList<QByteArray> &list)
{
    std::sort(list.begin(), list.end());
}

Result<PlacedPuzzle> PlaceWords(const GenerateRequest &req, RandomSource &random,
                                const GenerateHooks &hooks)
{
    if (Error e = checkRequest(req))
        return e;
    const bool listMode = !req.words.isEmpty();
    const int wordCount = listMode ? static_cast<int>(req.words.size())
                                   : static_cast<qint16>(req.width * req.height) / req.density;

    std::optional<Dictionary> dictionary;
    if (!listMode && req.letters) {
        Result<Dictionary> loaded = req.dictionaryData.isEmpty()
                                        ? Dictionary::load(req.dictionaryPath)
                                        : Dictionary::fromBytes(req.dictionaryData);
        if (!loaded.ok())
            return loaded.error();
        dictionary = std::move(loaded).value();
    }
    const int maxLength = MaxGeneratedLength(req.width, req.height);
    auto aborted = [&] {
        return hooks.abort && hooks.abort->load(std::memory_order_relaxed);
    };
    auto makeWord = [&]() -> Result<QByteArray> {
        if (!req.letters)
            return RandomDigitWord(4, maxLength, random);
        const int length = std::max(std::min(lengthForDraw(random.below(100) + 1), maxLength), 4);
        return dictionary->DictionaryWord(length, random, aborted);
    };
    auto listWords = [&](const std::vector<bool> &which) {
        QList<QByteArray> out;
        for (size_t i = 0; i < which.size(); ++i) {
            if (which[i])
                out << req.words[qsizetype(i)];
        }
        return out;
    };

    // List words no placing tries any more. Words hidden in others show up as a copy made
    // of placed letters alone, and only then is the list searched for them: most lists
    // have none, and the search is not free.
    std::vector<bool> leftOut(listMode ? size_t(wordCount) : 0, false);
    bool hiddenSought = false;
    QList<QByteArray> forms; // the list words in upper case, as the grid shows them
    for (const QByteArray &w : req.words)
        forms << ansiUpper(w);
    const int placings = req.requireAll ? kRequireAllPlacings : kPlacings;

    for (int placing = 1;; ++placing) {
        Placer placer(req, random, wordCount);
        std::vector<bool> missed(leftOut.size(), false);
        bool anyMissed = false;
        for (int number = 1; number <= wordCount; ++number) {
            if (hooks.progress)
                hooks.progress(
                    static_cast<int>(static_cast<float>(number - 1) / wordCount * 100.0f));
            if (listMode && leftOut[size_t(number - 1)])
                continue;
            for (int choice = 1;; ++choice) {
                QByteArray word, upper;
                bool placed = false;
                if (listMode) {
                    word = req.words[number - 1];
                    upper = forms[number - 1];
                } else {
                    Result<QByteArray> made = makeWord();
                    if (!made.ok())
                        return made.error();
                    word = made.value();
                    upper = ansiUpper(word);
                }
                if (listMode || !placer.clashes(upper)) {
                    const std::optional<bool> outcome =
                        placer.place(word, upper, number, hooks.abort);
                    if (!outcome)
                        return Error(ErrorCode::Aborted, QStringLiteral("aborted"));
                    placed = *outcome;
                }
                if (placed)
                    break;
                if (listMode) {
                    missed[size_t(number - 1)] = true;
                    anyMissed = true;
                    break;
                }
                if (choice == kMaxWordChoices)
                    return Error(ErrorCode::PlacementFailed,
                                 QStringLiteral("no place for word %1 of %2 after %3 words were "
                                                "tried; the grid is too small or too full, or "
                                                "the words too few")
                                     .arg(number)
                                     .arg(wordCount)
                                     .arg(kMaxWordChoices));
            }
            // A try that must hold every word is over at its first miss, but for the last
            // one, which tells all the words that did not fit.
            if (req.requireAll && anyMissed && placing < placings)
                break;
        }
        if (req.requireAll && anyMissed) {
            if (placing < placings)
                continue;
            return Error(ErrorCode::PlacementFailed,
                         QStringLiteral("no puzzle in %1 tries held every word; the last try "
                                        "found no place for %2")
                             .arg(placing)
                             .arg(joined(listWords(missed))));
        }
        placer.fill();
        const std::vector<int> stuck = placer.mend();
        if (stuck.empty()) {
            PlacedPuzzle out;
            for (size_t i = 0; i < leftOut.size(); ++i) {
                if (leftOut[i] || missed[i])
                    out.dropped.append(req.words[qsizetype(i)]);
            }
            out.entries = std::move(placer.entries());
            SortWordList(out.entries);
            out.grid = std::move(placer.grid());
            return out;
        }
        if (listMode && !hiddenSought) {
            hiddenSought = true;
            const std::vector<bool> hidden = hiddenInOthers(forms);
            if (std::find(hidden.begin(), hidden.end(), true) != hidden.end()) {
                if (req.requireAll)
                    return Error(ErrorCode::PlacementFailed,
                                 QStringLiteral("these words lie inside other words of the "
                                                "list, so no puzzle can show them only once: %1")
                                     .arg(joined(listWords(hidden))));
                for (size_t i = 0; i < hidden.size(); ++i)
                    leftOut[i] = leftOut[i] || hidden[i];
                continue;
            }
        }
        if (placing >= placings) {
            if (!listMode || req.requireAll)
                return Error(ErrorCode::PlacementFailed,
                             QStringLiteral("no puzzle in %1 tries showed every word only once; "
                                            "the grid is too small or too full")
                                 .arg(placing));
            // These words keep appearing where others cross: they go, and the rest is
            // placed again.
            for (const int number : stuck)
                leftOut[size_t(number - 1)] = true;
        }
    }
}

PuzzleRecord GeneratedRecord(const PlacedPuzzle &puzzle, int width, int height,
                             const QByteArray &title, const QByteArray &description)
{
    auto trimRight = [](QByteArray text) {
        while (text.endsWith(' '))
            text.chop(1);
        return text;
    };
    PuzzleRecord r;
    r.Width = static_cast<qint16>(width);
    r.Height = static_cast<qint16>(height);
    r.WordCount = static_cast<qint16>(puzzle.entries.size());
    setField(r.Title, trimRight(title));
    setField(r.Description, trimRight(description));
    setField(r.HiddenClue, {});
    setField(r.HiddenWord, {});
    return r;
}

namespace
{

NewRecord recordOf(const PlacedPuzzle &placed, const GenerateRequest &request,
                   const QByteArray &title, const QByteArray &description,
                   const QByteArray &pictureArchive)
{
    NewRecord record;
    record.fixed = GeneratedRecord(placed, request.width, request.height, title, description);
    record.entries = placed.entries;
    record.grid = placed.grid;
    record.archive = pictureArchive;
    return record;
}

// Places the words and, when that succeeds, stores the puzzle with `store`.
template <typename Store>
Result<PlacedPuzzle> placeAndStore(const GenerateRequest &request, RandomSource &random,
                                   const GenerateHooks &hooks, const Store &store)
{
    Result<PlacedPuzzle> placed = PlaceWords(request, random, hooks);
    if (!placed.ok())
        return placed;
    if (Error e = store(placed.value()))
        return e;
    return placed;
}

} // namespace

Result<PlacedPuzzle> GeneratePuzzle(const GenerateRequest &request, const QString &bookPath,
                                    const QByteArray &title, const QByteArray &description,
                                    const QByteArray &pictureArchive, RandomSource &random,
                                    const GenerateHooks &hooks)
{
    return placeAndStore(request, random, hooks, [&](const PlacedPuzzle &placed) {
        return AppendRecord(bookPath,
                            recordOf(placed, request, title, description, pictureArchive));
    });
}

Result<PlacedPuzzle> GeneratePuzzle(const GenerateRequest &request, BookAppender &book,
                                    const QByteArray &title, const QByteArray &description,
                                    const QByteArray &pictureArchive, RandomSource &random,
                                    const GenerateHooks &hooks)
{
    return placeAndStore(request, random, hooks, [&](const PlacedPuzzle &placed) {
        return book.add(recordOf(placed, request, title, description, pictureArchive));
    });
}

Result<PlacedPuzzle> GeneratePuzzle(const GenerateRequest &request, const QString &bookPath,
                                    const QByteArray &title, const QByteArray &description,
                                    const QString &pictureArchive, RandomSource &random,
                                    const GenerateHooks &hooks)
{
    QByteArray archive;
    if (FileExists(pictureArchive)) {
        Result<QByteArray> read = readPlainFile(pictureArchive, kMaxRecordSize);
        if (!read.ok())
            return read.error();
        archive = std::move(read).value();
    }
    return GeneratePuzzle(request, bookPath, title, description, archive, random, hooks);
}

} // namespace vx
