// Timed drivers for the engine's speed targets. Not tests: run build/bench/vx_bench by hand.
//
//   list     list-mode generation, 25 x 25 with 40 given words (target 0.05 ms a puzzle)
//   all      every word placed (vexbook build --require-all), in memory: 15 x 15 with 20
//            words (target 0.02 ms), 20 x 20 with 30 (0.035 ms), 25 x 25 with 40 (0.06 ms),
//            and no puzzle left incomplete; with everyday words and with the animals
//   dict     dictionary generation, 15 x 15 at high density (target 5 ms a puzzle)
//   scan     ScanBook of a book of at least 50 MB from the page cache (target 1 GB/s)
//   print    vexbook print of 500 dictionary puzzles (15 x 15, high density) into one PDF,
//            as a user runs it, start-up included (target 10 s), without and with answers

#include "building/generator.h"
#include "building/randomsource.h"
#include "storage/bookfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace vx;

namespace
{

QTextStream out(stdout);

QList<QByteArray> fortyWords()
{
    const char *const words[] = {
        "ALBATROSS", "BADGER",   "CARIBOU",  "DOLPHIN",  "EAGLE",    "FERRET", "GIRAFFE",
        "HEDGEHOG",  "IBEX",     "JAGUAR",   "KANGAROO", "LEMUR",    "MARMOT", "NARWHAL",
        "OCELOT",    "PANGOLIN", "QUOKKA",   "RACCOON",  "SALMON",   "TAPIR",  "URCHIN",
        "VULTURE",   "WALRUS",   "YAK",      "ZEBRA",    "ANTELOPE", "BEAVER", "CHEETAH",
        "DINGO",     "ELK",      "FLAMINGO", "GAZELLE",  "HERON",    "IGUANA", "JACKAL",
        "KOALA",     "LLAMA",    "MONGOOSE", "NEWT",     "OTTER"};
    QList<QByteArray> list;
    for (const char *w : words)
        list << w;
    return list;
}

// Everyday words of four to eight letters: lists like this leave few words out even in
// small grids, where the long animal names crowd a 15 x 15 grid.
QList<QByteArray> everydayWords()
{
    const char *const words[] = {
        "APPLE",  "BREAD",  "CHAIR",  "DANCE",  "EARTH",    "FLOWER", "GARDEN", "HOUSE",
        "ISLAND", "JUNGLE", "KITTEN", "LEMON",  "MUSIC",    "NIGHT",  "OCEAN",  "PENCIL",
        "QUEEN",  "RIVER",  "SUMMER", "TIGER",  "UMBRELLA", "VALLEY", "WINDOW", "YELLOW",
        "ZIPPER", "BASKET", "CANDLE", "DRAGON", "FOREST",   "GUITAR", "HONEY",  "LADDER",
        "MIRROR", "PLANET", "ROCKET", "SILVER", "TEACUP",   "VIOLIN", "WAGON",  "BUTTER"};
    QList<QByteArray> list;
    for (const char *w : words)
        list << w;
    return list;
}

void report(const char *what, int runs, qint64 nanos, double target, const char *unit)
{
    const double each = nanos / 1e6 / runs;
    out << QStringLiteral("%1: %2 runs, %3 ms each (target %4 %5)\n")
               .arg(QLatin1String(what))
               .arg(runs)
               .arg(each, 0, 'f', 4)
               .arg(target)
               .arg(QLatin1String(unit));
    out.flush();
}

void benchList(const QString &dir)
{
    GenerateRequest req;
    req.width = req.height = 25;
    req.words = fortyWords();
    req.complexity = 1;
    RandomSource random(1);
    const int runs = 20000;
    QElapsedTimer t;
    t.start();
    int dropped = 0;
    for (int i = 0; i < runs; ++i)
        dropped += static_cast<int>(PlaceWords(req, random)->dropped.size());
    report("list puzzle, in memory", runs, t.nsecsElapsed(), 0.05, "ms");
    out << QStringLiteral("  words dropped on average: %1\n").arg(double(dropped) / runs);

    const QString book = QDir(dir).filePath(QStringLiteral("list.pbk"));
    CreateBook(book);
    const int appends = 2000;
    t.restart();
    for (int i = 0; i < appends; ++i)
        GeneratePuzzle(req, book, "Animals", "Forty animals", QString(), random);
    report("list puzzle, appended to a book", appends, t.nsecsElapsed(), 0.05, "ms");
}

void benchRequireAll()
{
    const struct {
        int side, words;
        double target;
    } sizes[] = {{15, 20, 0.02}, {20, 30, 0.035}, {25, 40, 0.06}};
    const struct {
        const char *name;
        QList<QByteArray> words;
    } lists[] = {{"everyday words", everydayWords()}, {"animals", fortyWords()}};
    for (const auto &list : lists) {
        for (const auto &size : sizes) {
            GenerateRequest req;
            req.width = req.height = size.side;
            req.words = list.words.mid(0, size.words);
            req.complexity = 1;
            RandomSource random(3);
            const int runs = 20000;
            int incomplete = 0;
            // The same puzzles without the demand, for how often a word is left out.
            for (int i = 0; i < runs; ++i)
                incomplete += PlaceWords(req, random)->dropped.isEmpty() ? 0 : 1;
            req.requireAll = true;
            int failed = 0;
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < runs; ++i)
                failed += PlaceWords(req, random).ok() ? 0 : 1;
            const QString what = QStringLiteral("every word, %1 x %1 with %2 %3, in memory")
                                     .arg(size.side)
                                     .arg(size.words)
                                     .arg(QLatin1String(list.name));
            report(qPrintable(what), runs, t.nsecsElapsed(), size.target, "ms");
            out << QStringLiteral("  incomplete: %1 of %2 with it, %3 % without\n")
                       .arg(failed)
                       .arg(runs)
                       .arg(100.0 * incomplete / runs, 0, 'f', 2);
        }
    }
}

void benchDictionary(const QString &dictionary, const QString &dir)
{
    GenerateRequest req;
    req.width = req.height = 15;
    req.density = 7;
    req.complexity = 1;
    req.dictionaryPath = dictionary;
    RandomSource random(2);
    const QString book = QDir(dir).filePath(QStringLiteral("dict.pbk"));
    CreateBook(book);
    const int runs = 500;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i) {
        Result<PlacedPuzzle> p = GeneratePuzzle(req, book, "Words", "", QString(), random);
        if (!p.ok()) {
            out << "dictionary build failed: " << p.error().detail << '\n';
            return;
        }
    }
    report("dictionary puzzle 15 x 15 high density, appended", runs, t.nsecsElapsed(), 5, "ms");

    req.width = req.height = 25;
    const int bigRuns = 200;
    t.restart();
    for (int i = 0; i < bigRuns; ++i)
        GeneratePuzzle(req, book, "Words", "", QString(), random);
    report("dictionary puzzle 25 x 25 high density, appended", bigRuns, t.nsecsElapsed(), 1000,
           "ms");
}

void benchScan(const QString &dir)
{
    // A book of real records, copied until it passes 50 MB.
    const QString seed = QDir(dir).filePath(QStringLiteral("list.pbk"));
    QFile in(seed);
    in.open(QIODevice::ReadOnly);
    const QByteArray records = in.readAll().mid(kHeaderSize);
    const QString book = QDir(dir).filePath(QStringLiteral("big.pbk"));
    QFile file(book);
    file.open(QIODevice::WriteOnly);
    file.write(BookHeader());
    qint64 size = kHeaderSize;
    while (size < 50LL * 1024 * 1024) {
        file.write(records);
        size += records.size();
    }
    file.close();

    Result<BookScan> scan = ScanBook(book); // warms the page cache
    const int runs = 20;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        scan = ScanBook(book);
    const double seconds = t.nsecsElapsed() / 1e9 / runs;
    out << QStringLiteral("scan: %1 MB, %2 records, %3 ms a scan, %4 GB/s (target 1 GB/s)\n")
               .arg(size / 1e6, 0, 'f', 1)
               .arg(scan->RecordCount())
               .arg(seconds * 1000, 0, 'f', 1)
               .arg(size / seconds / 1e9, 0, 'f', 2);
}

void benchPrint(const QString &vexbook, const QString &dir)
{
    // The first 500 puzzles of the dictionary bench's book are 15 x 15 at high density.
    const QString book = QDir(dir).filePath(QStringLiteral("dict.pbk"));
    for (const bool answers : {false, true}) {
        QStringList args{QStringLiteral("print"), book, QDir(dir).filePath(QStringLiteral("p.pdf")),
                         QStringLiteral("--puzzles"), QStringLiteral("1-500")};
        if (answers)
            args << QStringLiteral("--answers");
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(vexbook, args);
        p.waitForFinished(120000);
        const double seconds = t.nsecsElapsed() / 1e9;
        out << QStringLiteral("print: 500 puzzle sheets%1 in %2 s, exit %3 (target 10 s)\n")
                   .arg(answers ? QStringLiteral(" and 500 solution sheets") : QString())
                   .arg(seconds, 0, 'f', 2)
                   .arg(p.exitCode());
        out.flush();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dictionary = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                        : QDir(QCoreApplication::applicationDirPath())
                                              .filePath(QStringLiteral("../bin/dictiona.ry"));
    QTemporaryDir dir;
    benchList(dir.path());
    benchRequireAll();
    benchDictionary(dictionary, dir.path());
    benchScan(dir.path());
    benchPrint(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/vexbook")),
        dir.path());
    return 0;
}
