/*
 * Tests the puzzle generator: PlaceWords places either words drawn from a dictionary or a given
 * list into a grid, and GeneratePuzzle does the same and then appends a record to a book file.
 * Each test fills a GenerateRequest and seeds a RandomSource, so every run repeats exactly.
 * Results are checked against the storage check's WordLiesAt and CountPlacements and against
 * placesByHand, which counts placements without any generator code. The test object's temporary
 * directory holds the book and dictionary files that the tests write.
 */
#include "bookfixture.h"
#include "core/building/generator.h"
#include "core/building/randomsource.h"
#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"
#include "testpaths.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vx;

namespace
{

// The dictionary that generated-word tests read when the request's word list is empty.
const QString kDictionary = test::binPath(QStringLiteral("dictiona.ry"));

// The entry a generator stores, read back as a word entry.
WordEntry decode(const QByteArray &entry)
{
    const qsizetype n = entry.size();
    WordEntry w;
    w.text = entry.left(n - 6);
    // Going through quint8 keeps a coordinate byte above 127 from turning negative.
    w.StartRow = static_cast<quint8>(entry[n - 6]);
    w.StartCol = static_cast<quint8>(entry[n - 5]);
    w.EndRow = static_cast<quint8>(entry[n - 4]);
    w.EndCol = static_cast<quint8>(entry[n - 3]);
    w.FoundFlag = entry[n - 2];
    return w;
}

// Gives -1, 0 or 1, e.g. sign(-4) = 0 - 1 = -1; used to turn two end cells into a step direction.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// How many different places (pairs of end cells) spell the word, found the plain way: every
// cell, every direction, every letter compared. It shares nothing with the generator.
int placesByHand(const QByteArray &grid, int width, int height, const QByteArray &word)
{
    // A set of normalised end pairs, so a palindrome read both ways, or a one-letter word matched
    // in all nine directions, counts as one place.
    QSet<QList<int>> places;
    const auto n = static_cast<int>(word.size());
    for (int row = 1; row <= height; ++row) {
        for (int col = 1; col <= width; ++col) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    // The zero step is only allowed for one-letter words, where every direction
                    // gives the same single cell anyway.
                    if (dr == 0 && dc == 0 && n > 1)
                        continue;
                    bool match = true;
                    for (int k = 0; k < n && match; ++k) {
                        const int r = row + k * dr, c = col + k * dc;
                        // The grid is row-major, while rows and columns here are 1-based. A step
                        // off any edge ends the match.
                        match = r >= 1 && r <= height && c >= 1 && c <= width &&
                                grid[(r - 1) * width + (c - 1)] == word[k];
                    }
                    if (!match)
                        continue;
                    QList<int> ends{row, col, row + (n - 1) * dr, col + (n - 1) * dc};
                    // Puts the end with the smaller (row, column) first. For example, "ABA" read
                    // rightwards from (1,1) and leftwards from (1,3) both become {1,1,1,3}.
                    if (std::make_pair(ends[2], ends[3]) < std::make_pair(ends[0], ends[1]))
                        ends = {ends[2], ends[3], ends[0], ends[1]};
                    places.insert(ends);
                }
            }
        }
    }
    return static_cast<int>(places.size());
}

// Takes the first n names of the 24 in the pool, so n must not exceed 24.
QList<QByteArray> listWords(int n)
{
    static const char *const pool[] = {"APPLE", "BERRY",  "CHERRY", "DAMSON", "ELDER", "FIG",
                                       "GRAPE", "GUAVA",  "KIWI",   "LEMON",  "LIME",  "MANGO",
                                       "MELON", "OLIVE",  "ORANGE", "PAPAYA", "PEACH", "PEAR",
                                       "PLUM",  "QUINCE", "SLOE",   "DATE",   "YUZU",  "NECTARINE"};
    QList<QByteArray> words;
    for (int i = 0; i < n; ++i)
        words << pool[i];
    return words;
}

} // namespace

class TestGenerator : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Each row gives grid size, letter or digit fill, density, complexity, a word list (empty
    // means words made from the dictionary) and whether every word must be placed.
    void invariants_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("letters");
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QList<QByteArray>>("words"); // empty: the generator makes them
        QTest::addColumn<bool>("requireAll");
        const QList<QByteArray> made;
        QTest::newRow("letters 15x15 high density") << 15 << 15 << true << 7 << 1 << made << false;
        QTest::newRow("letters 10x12 low complexity")
            << 10 << 12 << true << 9 << 3 << made << false;
        QTest::newRow("letters 8x8 medium") << 8 << 8 << true << 8 << 2 << made << false;
        QTest::newRow("letters 25x25 any direction") << 25 << 25 << true << 7 << 0 << made << false;
        // Digits are where chance copies abound: ten symbols and words of four.
        QTest::newRow("numbers 12x12") << 12 << 12 << false << 9 << 1 << made << false;
        QTest::newRow("numbers 20x9 low") << 20 << 9 << false << 7 << 3 << made << false;
        QTest::newRow("numbers 15x15 medium") << 15 << 15 << false << 8 << 2 << made << false;
        QTest::newRow("numbers 10x10 dense any") << 10 << 10 << false << 7 << 0 << made << false;
        QTest::newRow("list 12x12 high") << 12 << 12 << true << 8 << 1 << listWords(20) << false;
        QTest::newRow("list 8x8 crowded") << 8 << 8 << true << 8 << 3 << listWords(24) << false;
        QTest::newRow("list digits fill") << 10 << 10 << false << 8 << 2 << listWords(6) << false;
        QTest::newRow("list of short words")
            << 10 << 10 << true << 8 << 0
            << QList<QByteArray>{"TEA", "EAT", "ATE", "TAN", "NET", "ANT", "TEN", "NAP", "PAN"}
            << false;
        QTest::newRow("palindromes of digits")
            << 8 << 8 << false << 8 << 0
            << QList<QByteArray>{"1221", "343", "9009", "555", "707", "12321"} << false;
        QTest::newRow("list, every word") << 12 << 12 << true << 8 << 1 << listWords(20) << true;
    }
    void invariants()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, letters);
        QFETCH(int, density);
        QFETCH(int, complexity);
        QFETCH(QList<QByteArray>, words);
        QFETCH(bool, requireAll);
        GenerateRequest req;
        req.width = width;
        req.height = height;
        req.letters = letters;
        req.density = density;
        req.complexity = complexity;
        req.words = words;
        req.requireAll = requireAll;
        req.dictionaryPath = kDictionary;
        const bool listMode = !words.isEmpty();
        // Forty seeds per row, so each invariant is checked across many different layouts.
        for (quint64 seed = 1; seed <= 40; ++seed) {
            RandomSource random(seed);
            Result<PlacedPuzzle> p = PlaceWords(req, random);
            QVERIFY2(p.ok(), qPrintable(p.error().detail));
            QCOMPARE(p->grid.size(), width * height);
            QVERIFY(std::is_sorted(p->entries.begin(), p->entries.end()));
            // Generated mode makes cells / density words. For example, 15x15 at density 7 gives
            // 225 / 7 = 32 entries.
            if (!listMode)
                QCOMPARE(p->entries.size(), (width * height) / density);
            else
                QCOMPARE(p->entries.size() + p->dropped.size(), words.size());
            if (requireAll)
                QVERIFY(p->dropped.isEmpty());
            const QByteArray allowed =
                letters ? QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ") : QByteArray("0123456789");
            // List words may put capitals into a digit grid, so capitals are accepted there. Any
            // other byte means a cell was never filled.
            for (char c : p->grid) {
                const bool listLetter =
                    listMode && QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ").contains(c);
                QVERIFY2(allowed.contains(c) || listLetter, "the fill left a free cell");
            }
            for (const QByteArray &entry : p->entries) {
                const WordEntry w = decode(entry);
                const QString where = QStringLiteral("seed %1: %2").arg(seed).arg(w.text);
                // A freshly placed word is stored as not yet found.
                QCOMPARE(w.FoundFlag, 'N');
                QCOMPARE(entry.back(), '|');
                QVERIFY2(WordLiesAt(p->grid, width, height, w), qPrintable(where));
                // Every word exactly once, by a plain scan and by the check's own count.
                QVERIFY2(placesByHand(p->grid, width, height, w.text) == 1, qPrintable(where));
                QCOMPARE(CountPlacements(p->grid, width, height, w.text), 1);
                // The direction comes from the end cells. Complexity 2 allows only rows and
                // columns; complexity 3 allows only rightwards or downwards.
                const int dr = sign(w.EndRow - w.StartRow), dc = sign(w.EndCol - w.StartCol);
                if (complexity == 2)
                    QVERIFY(dr == 0 || dc == 0);
                if (complexity == 3)
                    QVERIFY((dr == 0 && dc == 1) || (dr == 1 && dc == 0));
                if (!listMode) {
                    QVERIFY(w.text.size() >= 4);
                    // Generated words are 4 to min(MaxGeneratedLength, 12) long. For example, a
                    // 10x12 grid caps them at 8, as digitWordLengths shows.
                    QVERIFY(w.text.size() <= std::min(MaxGeneratedLength(width, height), 12));
                }
            }
        }
    }

    // CountPlacements must agree with the independent scan on grids full of repeats and
    // palindromes, and on a word that is not present.
    void countingAgreesWithAPlainScan()
    {
        // Grids full of repeats, palindromes and words running off every edge.
        const test::TextGrid g = test::grid("ABABA\n"
                                            "BAAAB\n"
                                            "ABABA\n"
                                            "AAAAA\n"
                                            "BABAB");
        const QList<QByteArray> words{"A", "AB", "ABA", "ABAB", "AAAAA", "BAB", "BB", "C", "BAAAB"};
        for (const QByteArray &w : words)
            QCOMPARE(CountPlacements(g.cells, g.width, g.height, w),
                     placesByHand(g.cells, g.width, g.height, w));
        // Lower case in the grid and spaces in the word do not matter.
        QCOMPARE(CountPlacements("cat.", 4, 1, "C A T"), 1);
        // An empty word counts zero places.
        QCOMPARE(CountPlacements("CAT", 3, 1, ""), 0);
        // Grid data shorter than width * height gives zero, not a read past its end.
        QCOMPARE(CountPlacements("CA", 3, 1, "CA"), 0); // a grid shorter than its size
    }

    void wordsHiddenInOthersAreLeftOut()
    {
        // Every TABLE shows a TAB, every CAT a TAC read backwards; "cat" repeats CAT.
        GenerateRequest req;
        req.width = req.height = 12;
        req.words = {"TABLE", "TAB", "CAT", "TAC", "DOG", "cat"};
        for (quint64 seed = 1; seed <= 10; ++seed) {
            RandomSource random(seed);
            Result<PlacedPuzzle> p = PlaceWords(req, random);
            QVERIFY(p.ok());
            // TAB lies inside TABLE, TAC reads backwards inside CAT, and "cat" repeats CAT
            // ignoring case. These three are dropped in request order on every seed.
            QCOMPARE(p->dropped, (QList<QByteArray>{"TAB", "TAC", "cat"}));
            QCOMPARE(p->entries.size(), 3);
        }
        // The same request with requireAll fails instead, and its detail ends with the dropped
        // words joined by ", ".
        req.requireAll = true;
        RandomSource random(1);
        Result<PlacedPuzzle> p = PlaceWords(req, random);
        QCOMPARE(p.error().code, ErrorCode::PlacementFailed);
        QVERIFY2(p.error().detail.endsWith("TAB, TAC, cat"), qPrintable(p.error().detail));
    }

    void requireAll()
    {
        // Crowded enough that plain placing leaves words out now and then.
        GenerateRequest req;
        req.width = req.height = 9;
        req.complexity = 3;
        req.words = listWords(12);
        int incomplete = 0;
        // The first pass only shows the setup is tight: at least one of 30 seeds drops a word
        // without requireAll.
        for (quint64 seed = 1; seed <= 30; ++seed) {
            RandomSource random(seed);
            incomplete += PlaceWords(req, random)->dropped.isEmpty() ? 0 : 1;
        }
        QVERIFY(incomplete > 0);
        req.requireAll = true;
        for (quint64 seed = 1; seed <= 30; ++seed) {
            RandomSource random(seed);
            Result<PlacedPuzzle> p = PlaceWords(req, random);
            QVERIFY2(p.ok(), qPrintable(p.error().detail));
            QCOMPARE(p->entries.size(), 12);
        }

        // A word that can never fit: a clear error naming it, after a bounded search.
        req.words = {"CAT", "ELEPHANTINE", "DOG"};
        RandomSource random(3);
        Result<PlacedPuzzle> p = PlaceWords(req, random);
        QCOMPARE(p.error().code, ErrorCode::PlacementFailed);
        QVERIFY2(p.error().detail.endsWith("found no place for ELEPHANTINE"),
                 qPrintable(p.error().detail));
    }

    void dictionaryOfRepeats()
    {
        // Most draws repeat a word already in the grid or its reverse: the puzzle still holds
        // every word once, and a dictionary with too few different words fails cleanly.
        auto dictionary = [&](const QByteArray &lines) {
            // Each dictionary file starts with a line that comes before its words, and words end
            // in CRLF.
            const QString path = m_dir.filePath(QStringLiteral("repeats.ry"));
            test::writeAll(path, "FIRST LINE\r\n" + lines);
            return path;
        };
        GenerateRequest req;
        req.width = req.height = 6; // words of 4 letters, 36 / 9 = 4 of them
        req.density = 9;
        req.complexity = 0;
        // There are 80 lines of SEAL and its reverse LAES, plus five other four-letter words. At
        // most one of SEAL/LAES can be used, which still leaves enough different words for the 4
        // needed.
        req.dictionaryPath = dictionary(QByteArray("SEAL\r\nLAES\r\n").repeated(40) +
                                        "MOTH\r\nWREN\r\nLYNX\r\nNEWT\r\nIBIS\r\n");
        for (quint64 seed = 1; seed <= 10; ++seed) {
            RandomSource random(seed);
            Result<PlacedPuzzle> p = PlaceWords(req, random);
            QVERIFY2(p.ok(), qPrintable(p.error().detail));
            QCOMPARE(p->entries.size(), 4);
            for (const QByteArray &entry : p->entries)
                QCOMPARE(placesByHand(p->grid, 6, 6, decode(entry).text), 1);
        }
        // Only SEAL/LAES (one usable) and MOTH are on offer, two different words for four places,
        // so the build must fail rather than loop.
        req.dictionaryPath = dictionary(QByteArray("SEAL\r\nLAES\r\nMOTH\r\n").repeated(10));
        RandomSource random(1);
        QCOMPARE(PlaceWords(req, random).error().code, ErrorCode::PlacementFailed);
    }

    void highComplexityForcesDirections()
    {
        // 20 words: numbers 1-5 run diagonally, 6-10 along rows or columns.
        GenerateRequest req;
        req.width = req.height = 20;
        req.complexity = 1;
        req.words = listWords(20);
        RandomSource random(11);
        Result<PlacedPuzzle> p = PlaceWords(req, random);
        QVERIFY(p.ok());
        QCOMPARE(p->dropped.size(), 0);
        int diagonal = 0, straight = 0;
        for (const QByteArray &entry : p->entries) {
            const WordEntry w = decode(entry);
            // The word's 1-based position in the request list decides which direction rule
            // applies; words 11 to 20 are not checked.
            const int number = static_cast<int>(req.words.indexOf(w.text)) + 1;
            const bool isDiagonal = w.EndRow != w.StartRow && w.EndCol != w.StartCol;
            if (number <= 5) {
                QVERIFY2(isDiagonal, w.text.constData());
                ++diagonal;
            } else if (number <= 10) {
                QVERIFY2(!isDiagonal, w.text.constData());
                ++straight;
            }
        }
        QCOMPARE(diagonal, 5);
        QCOMPARE(straight, 5);
    }

    void listWordsThatFitNowhereAreDropped()
    {
        GenerateRequest req;
        req.width = req.height = 8;
        // The 12-letter word cannot fit an 8x8 grid. The lower-case "abc" is still placed.
        req.words = {"ABCDEFGHIJKL", "CAT", "abc"};
        RandomSource random(2);
        Result<PlacedPuzzle> p = PlaceWords(req, random);
        QVERIFY(p.ok());
        QCOMPARE(p->dropped, QList<QByteArray>{"ABCDEFGHIJKL"});
        QCOMPARE(p->entries.size(), 2);
        // A word keeps its own case in the list; the grid holds capitals.
        QVERIFY(p->entries.last().startsWith("abc"));
        QVERIFY(!p->grid.contains('a'));
    }

    void digitWordLengths()
    {
        RandomSource random(4);
        QList<int> seen(13, 0);
        for (int i = 0; i < 2000; ++i) {
            // 2000 draws with bounds 4 and 10 give lengths 4 to 9. Each of those six lengths must
            // appear over 150 times; an even spread would give about 333 each.
            const QByteArray w = RandomDigitWord(4, 10, random);
            QVERIFY(w.size() >= 4 && w.size() <= 9);
            QVERIFY(std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }));
            ++seen[w.size()];
        }
        QVERIFY(std::all_of(seen.begin() + 4, seen.begin() + 10, [](int n) { return n > 150; }));
        // Equal bounds give exactly that length.
        QCOMPARE(RandomDigitWord(4, 4, random).size(), 4);
        // A 15x15 grid reaches the cap of 12, while 10x12 allows 8.
        QCOMPARE(MaxGeneratedLength(15, 15), 12);
        QCOMPARE(MaxGeneratedLength(10, 12), 8);
    }

    void sorting()
    {
        QList<QByteArray> list{"b", "", "a", "B", "", "ab"};
        SortWordList(list);
        // Plain byte order: empty words first, capitals before lower case, duplicates kept.
        QCOMPARE(list, (QList<QByteArray>{"", "", "B", "a", "ab", "b"}));
    }

    void storingAppendsOneRecord()
    {
        const QString book = m_dir.filePath(QStringLiteral("gen.pbk"));
        test::writeBook(book, {});
        const qint64 before = QFileInfo(book).size();
        GenerateRequest req;
        req.width = 15;
        req.height = 12;
        req.density = 7;
        req.dictionaryPath = kDictionary;
        RandomSource random(21);
        Result<PlacedPuzzle> p = GeneratePuzzle(req, book, "Title   ", "Words", QString(), random);
        QVERIFY2(p.ok(), qPrintable(p.error().detail));
        qint64 entries = 0;
        for (const QByteArray &e : p->entries)
            entries += e.size();
        // The book grows by a 1000-byte fixed part, the entries' bytes, one byte per grid cell (15
        // * 12) and five more bytes.
        QCOMPARE(QFileInfo(book).size(), before + 1000 + entries + 15 * 12 + 5);

        const BookScan scan = ScanBook(book).value();
        // Record 0 is the new one, since the book was written with no records.
        Result<LoadedRecord> rec = ReadRecord(book, scan, 0);
        QVERIFY(rec.ok());
        // The title was passed with trailing spaces and reads back without them.
        QCOMPARE(fieldText(rec->fixed.Title), QByteArray("Title"));
        QCOMPARE(QByteArray(rec->fixed.HiddenWord.data(), 50), QByteArray(50, ' '));
        // 180 cells at density 7 gives 25 words.
        QCOMPARE(rec->fixed.WordCount, qint16(180 / 7));
        QCOMPARE(rec->fixed.TimesSolved, qint16(0));
        QVERIFY(!rec->fixed.hasPicture());
        QCOMPARE(rec->grid, p->grid);
        for (const WordEntry &w : rec->words)
            QVERIFY(WordLiesAt(rec->grid, 15, 12, w));
    }

    void sameSeedSameBook()
    {
        // One RandomSource is shared by three GeneratePuzzle calls, so each call continues the
        // same stream. Two books built this way must be byte-identical.
        auto build = [&](const QString &name) {
            const QString book = m_dir.filePath(name);
            test::writeBook(book, {});
            GenerateRequest req;
            req.dictionaryPath = kDictionary;
            RandomSource random(77);
            for (int i = 0; i < 3; ++i)
                GeneratePuzzle(req, book, "T", "D", QString(), random);
            return test::readAll(book);
        };
        const QByteArray a = build(QStringLiteral("same1.pbk"));
        QCOMPARE(build(QStringLiteral("same2.pbk")), a);
        // The size shows that the three records were really written.
        QVERIFY(a.size() > 3000);
    }

    void nothingIsWrittenWhenTheBuildStops()
    {
        const QString book = m_dir.filePath(QStringLiteral("stop.pbk"));
        test::writeBook(book, {});
        const QByteArray before = test::readAll(book);
        RandomSource random(5);
        GenerateRequest req;
        req.dictionaryPath = kDictionary;

        std::atomic<bool> abort{false};
        int calls = 0;
        GenerateHooks hooks;
        hooks.abort = &abort;
        hooks.progress = [&](int percent) {
            // Progress stays within 0 to 99. Abort is raised from inside the fourth report, as
            // Escape would be.
            QVERIFY(percent >= 0 && percent < 100);
            if (++calls == 4)
                abort = true; // Escape in the middle of the build
        };
        QCOMPARE(GeneratePuzzle(req, book, "T", "D", QString(), random, hooks).error().code,
                 ErrorCode::Aborted);
        // No further progress is reported once the abort is seen.
        QCOMPARE(calls, 4);

        req.dictionaryPath = m_dir.filePath(QStringLiteral("no-dictionary"));
        QCOMPARE(GeneratePuzzle(req, book, "T", "D", QString(), random).error().code,
                 ErrorCode::DictionaryMissing);

        // A grid too small for any made word ends with an error, not an endless search.
        req.dictionaryPath = kDictionary;
        // Nine words of at least four letters cannot fit in a 3x3 grid, so the search must give up
        // with an error.
        req.width = req.height = 3;
        req.density = 1;
        QCOMPARE(GeneratePuzzle(req, book, "T", "D", QString(), random).error().code,
                 ErrorCode::PlacementFailed);
        // Aborted, DictionaryMissing and PlacementFailed builds all leave the book's bytes
        // untouched.
        QCOMPARE(test::readAll(book), before);
    }

    // Each row is a request PlaceWords must reject as InvalidInput: a width of 32 or 0, an empty
    // word, a '|' or control byte inside a word, or 257 words.
    void badRequests_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::newRow("too wide") << 32 << QList<QByteArray>{"CAT"};
        QTest::newRow("no width") << 0 << QList<QByteArray>{"CAT"};
        QTest::newRow("empty word") << 12 << QList<QByteArray>{"CAT", ""};
        QTest::newRow("bar") << 12 << QList<QByteArray>{"C|T"};
        QTest::newRow("control byte") << 12 << QList<QByteArray>{"C\x05T"};
        QTest::newRow("257 words") << 12 << QList<QByteArray>(257, "CAT");
    }
    void badRequests()
    {
        QFETCH(int, width);
        QFETCH(QList<QByteArray>, words);
        GenerateRequest req;
        req.width = width;
        req.words = words;
        RandomSource random(1);
        QCOMPARE(PlaceWords(req, random).error().code, ErrorCode::InvalidInput);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
