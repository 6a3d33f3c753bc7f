#include "generator.h"

#include "building/dictionary.h"
#include "building/randomsource.h"
#include "storage/codepage.h"

#include <algorithm>
#include <optional>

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

namespace
{

constexpr int kAttempts = 250;        // the 250th attempt gives the word up
constexpr int kMaxWordChoices = 1000; // made words tried for one place before giving up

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

class Placer
{
public:
    Placer(const GenerateRequest &request, RandomSource &random, int wordCount)
        : m_req(request)
        , m_random(random)
        , m_wordCount(wordCount)
        , m_grid(qsizetype(request.width) * request.height, kFree)
    {
    }

    // Tries to place the word for word number `number` (1-based). Returns false after the
    // attempt budget; nullopt when aborted.
    std::optional<bool> place(const QByteArray &word, int number, const std::atomic<bool> *abort)
    {
        const QByteArray upper = ansiUpper(word);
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
            for (int k = 0; k <= last; ++k)
                cell(x + k * dx, y + k * dy) = upper[k];
            m_entries.append(makeEntry(word, y, x, y + last * dy, x + last * dx));
            return true;
        }
    }

    void fill()
    {
        for (char &c : m_grid) {
            if (c == kFree)
                c = static_cast<char>(m_req.letters ? 'A' + m_random.below(26)
                                                    : '0' + m_random.below(10));
        }
    }

    QList<QByteArray> &entries() { return m_entries; }
    QByteArray &grid() { return m_grid; }

private:
    static constexpr char kFree = '\0';

    char &cell(int col, int row) { return m_grid[qsizetype(row - 1) * m_req.width + (col - 1)]; }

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

    bool fits(const QByteArray &upper, int x, int y, int dx, int dy)
    {
        int col = x;
        int row = y;
        for (char letter : upper) {
            if (col < 1 || row < 1 || col > m_req.width || row > m_req.height)
                return false;
            const char here = cell(col, row);
            if (here != kFree && here != letter)
                return false;
            col += dx;
            row += dy;
        }
        return true;
    }

    const GenerateRequest &m_req;
    RandomSource &m_random;
    int m_wordCount;
    QByteArray m_grid;
    QList<QByteArray> m_entries;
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
        Result<Dictionary> loaded = Dictionary::load(req.dictionaryPath);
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

    Placer placer(req, random, wordCount);
    PlacedPuzzle out;
    for (int number = 1; number <= wordCount; ++number) {
        if (hooks.progress)
            hooks.progress(static_cast<int>(static_cast<float>(number - 1) / wordCount * 100.0f));
        for (int choice = 1;; ++choice) {
            QByteArray word;
            if (listMode) {
                word = req.words[number - 1];
            } else {
                Result<QByteArray> made = makeWord();
                if (!made.ok())
                    return made.error();
                word = made.value();
            }
            const std::optional<bool> placed = placer.place(word, number, hooks.abort);
            if (!placed)
                return Error(ErrorCode::Aborted, QStringLiteral("aborted"));
            if (*placed)
                break;
            if (listMode) {
                out.dropped.append(word);
                break;
            }
            if (choice == kMaxWordChoices)
                return Error(ErrorCode::PlacementFailed,
                             QStringLiteral("no place for word %1 of %2 after %3 words were "
                                            "tried; the grid is too small or too full")
                                 .arg(number)
                                 .arg(wordCount)
                                 .arg(kMaxWordChoices));
        }
    }
    placer.fill();
    out.entries = std::move(placer.entries());
    SortWordList(out.entries);
    out.grid = std::move(placer.grid());
    return out;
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

Result<PlacedPuzzle> GeneratePuzzle(const GenerateRequest &request, const QString &bookPath,
                                    const QByteArray &title, const QByteArray &description,
                                    const QString &pictureArchive, RandomSource &random,
                                    const GenerateHooks &hooks)
{
    Result<PlacedPuzzle> placed = PlaceWords(request, random, hooks);
    if (!placed.ok())
        return placed;
    NewRecord record;
    record.fixed =
        GeneratedRecord(placed.value(), request.width, request.height, title, description);
    record.entries = placed->entries;
    record.grid = placed->grid;
    record.archivePath = pictureArchive;
    if (Error e = AppendRecord(bookPath, record))
        return e;
    return placed;
}

} // namespace vx
