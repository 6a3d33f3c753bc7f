#include "bookfixture.h"
#include "building/generator.h"
#include "building/randomsource.h"
#include "storage/bookcheck.h"
#include "storage/bookfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vx;

namespace
{

const QString kDictionary = QStringLiteral(VX_BIN_DIR "/dictiona.ry");

// The entry a generator stores, read back as a word entry.
WordEntry decode(const QByteArray &entry)
{
    const qsizetype n = entry.size();
    WordEntry w;
    w.text = entry.left(n - 6);
    w.StartRow = static_cast<quint8>(entry[n - 6]);
    w.StartCol = static_cast<quint8>(entry[n - 5]);
    w.EndRow = static_cast<quint8>(entry[n - 4]);
    w.EndCol = static_cast<quint8>(entry[n - 3]);
    w.FoundFlag = entry[n - 2];
    return w;
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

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
    void invariants_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("letters");
        QTest::addColumn<int>("density");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("listSize");
        QTest::newRow("letters 15x15 high density") << 15 << 15 << true << 7 << 1 << 0;
        QTest::newRow("letters 10x12 low complexity") << 10 << 12 << true << 9 << 3 << 0;
        QTest::newRow("letters 8x8 medium") << 8 << 8 << true << 8 << 2 << 0;
        QTest::newRow("letters 25x25 any direction") << 25 << 25 << true << 7 << 0 << 0;
        QTest::newRow("numbers 12x12") << 12 << 12 << false << 9 << 1 << 0;
        QTest::newRow("numbers 20x9 low") << 20 << 9 << false << 7 << 3 << 0;
        QTest::newRow("list 12x12 high") << 12 << 12 << true << 8 << 1 << 20;
        QTest::newRow("list 8x8 crowded") << 8 << 8 << true << 8 << 3 << 24;
        QTest::newRow("list digits fill") << 10 << 10 << false << 8 << 2 << 6;
    }
    void invariants()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, letters);
        QFETCH(int, density);
        QFETCH(int, complexity);
        QFETCH(int, listSize);
        GenerateRequest req;
        req.width = width;
        req.height = height;
        req.letters = letters;
        req.density = density;
        req.complexity = complexity;
        req.words = listWords(listSize);
        req.dictionaryPath = kDictionary;
        for (quint64 seed = 1; seed <= 5; ++seed) {
            RandomSource random(seed);
            Result<PlacedPuzzle> p = PlaceWords(req, random);
            QVERIFY2(p.ok(), qPrintable(p.error().detail));
            QCOMPARE(p->grid.size(), width * height);
            QVERIFY(std::is_sorted(p->entries.begin(), p->entries.end()));
            if (listSize == 0) {
                QCOMPARE(p->entries.size(), (width * height) / density);
            } else {
                QCOMPARE(p->entries.size() + p->dropped.size(), listSize);
            }
            const QByteArray allowed =
                letters ? QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ") : QByteArray("0123456789");
            for (char c : p->grid) {
                const bool listLetter =
                    listSize > 0 && QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ").contains(c);
                QVERIFY2(allowed.contains(c) || listLetter, "the fill left a free cell");
            }
            for (const QByteArray &entry : p->entries) {
                const WordEntry w = decode(entry);
                QCOMPARE(w.FoundFlag, 'N');
                QCOMPARE(entry.back(), '|');
                QVERIFY2(WordLiesAt(p->grid, width, height, w), entry.constData());
                const int dr = sign(w.EndRow - w.StartRow), dc = sign(w.EndCol - w.StartCol);
                if (complexity == 2)
                    QVERIFY(dr == 0 || dc == 0);
                if (complexity == 3)
                    QVERIFY((dr == 0 && dc == 1) || (dr == 1 && dc == 0));
                if (listSize == 0) {
                    QVERIFY(w.text.size() >= 4);
                    QVERIFY(w.text.size() <= std::min(MaxGeneratedLength(width, height), 12));
                }
            }
        }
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
            const QByteArray w = RandomDigitWord(4, 10, random);
            QVERIFY(w.size() >= 4 && w.size() <= 9);
            QVERIFY(std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }));
            ++seen[w.size()];
        }
        QVERIFY(std::all_of(seen.begin() + 4, seen.begin() + 10, [](int n) { return n > 150; }));
        QCOMPARE(RandomDigitWord(4, 4, random).size(), 4);
        QCOMPARE(MaxGeneratedLength(15, 15), 12);
        QCOMPARE(MaxGeneratedLength(10, 12), 8);
    }

    void sorting()
    {
        QList<QByteArray> list{"b", "", "a", "B", "", "ab"};
        SortWordList(list);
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
        QCOMPARE(QFileInfo(book).size(), before + 1000 + entries + 15 * 12 + 5);

        const BookScan scan = ScanBook(book).value();
        Result<LoadedRecord> rec = ReadRecord(book, scan, 0);
        QVERIFY(rec.ok());
        QCOMPARE(fieldText(rec->fixed.Title), QByteArray("Title"));
        QCOMPARE(QByteArray(rec->fixed.HiddenWord.data(), 50), QByteArray(50, ' '));
        QCOMPARE(rec->fixed.WordCount, qint16(180 / 7));
        QCOMPARE(rec->fixed.TimesSolved, qint16(0));
        QVERIFY(!rec->fixed.hasPicture());
        QCOMPARE(rec->grid, p->grid);
        for (const WordEntry &w : rec->words)
            QVERIFY(WordLiesAt(rec->grid, 15, 12, w));
    }

    void sameSeedSameBook()
    {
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
            QVERIFY(percent >= 0 && percent < 100);
            if (++calls == 4)
                abort = true; // Escape in the middle of the build
        };
        QCOMPARE(GeneratePuzzle(req, book, "T", "D", QString(), random, hooks).error().code,
                 ErrorCode::Aborted);
        QCOMPARE(calls, 4);

        req.dictionaryPath = m_dir.filePath(QStringLiteral("no-dictionary"));
        QCOMPARE(GeneratePuzzle(req, book, "T", "D", QString(), random).error().code,
                 ErrorCode::DictionaryMissing);

        // A grid too small for any made word ends with an error, not an endless search.
        req.dictionaryPath = kDictionary;
        req.width = req.height = 3;
        req.density = 1;
        QCOMPARE(GeneratePuzzle(req, book, "T", "D", QString(), random).error().code,
                 ErrorCode::PlacementFailed);
        QCOMPARE(test::readAll(book), before);
    }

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

QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
