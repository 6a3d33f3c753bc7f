// Timed drivers for the engine's speed targets. Not tests: run build/bench/vx_bench by hand.
//
//   list     list-mode generation, 25 x 25 with 40 given words (target 0.05 ms a puzzle),
//            and 15 x 15 puzzles of 20 words appended in a batch (target 0.03 ms a puzzle)
//   all      every word placed (vexbook build --require-all), in memory: 15 x 15 with 20
//            words (target 0.02 ms), 20 x 20 with 30 (0.035 ms), 25 x 25 with 40 (0.06 ms),
//            and no puzzle left incomplete; with everyday words and with the animals
//   dict     10 000 dictionary puzzles, 15 x 15 at high density, in a batch (target 10 s)
//   scan     ScanBook of a book of at least 50 MB from the page cache (target 1 GB/s)
//   print    vexbook print of 500 dictionary puzzles (15 x 15, high density) into one PDF,
//            as a user runs it, start-up included: without and with answers (target 10 s),
//            and as a large-print book with its answer keys (--book --large, target 5 s)
//   listjson vexbook list and list --json of a 60 MB book beside cat of it (target 4 x the
//            time of cat) and of a 1 GB book (target under 50 MB of memory); the books are
//            written to the temporary folder first
//   crafted  vexbook check, show and print of crafted books, one damaged or costly record
//            each, and check of a book of 400 001 empty records (target under a second and
//            100 MB each)
//   chooser  the puzzle chooser's listing of books with 400 001 records that hold no puzzle,
//            beside the plain scan, and of a sound 60 MB book (target under a second and
//            100 MB; the sound book listed as fast as the scan)
//   profile  the settings load at start-up from a kv20.ini of 9.4 MB (400 000 sections) and
//            from one just under the size the program accepts (target under 0.1 s)
//
// vx_bench [SECTION...] [DICTIONARY]: the named sections only; all of them by default.

#include "core/building/dictionary.h"
#include "core/building/generator.h"
#include "core/building/randomsource.h"
#include "core/storage/bookfile.h"
#include "core/storage/picturearchive.h"
#include "core/storage/profile.h"
#include "core/storage/puzzlelisting.h"
#include "core/storage/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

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

// Appends `count` list puzzles to the book in one batch, as vexbook build does.
double appendBatch(const QString &book, const GenerateRequest &req, int count)
{
    RandomSource random(1);
    QElapsedTimer t;
    t.start();
    BookAppender appender;
    if (Error e = appender.open(book)) {
        out << "cannot open " << book << ": " << e.detail << '\n';
        return 0;
    }
    for (int i = 0; i < count; ++i)
        GeneratePuzzle(req, appender, "Animals", "Forty animals", QByteArray(), random);
    if (Error e = appender.finish())
        out << "the batch failed: " << e.detail << '\n';
    return double(t.nsecsElapsed());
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

    // The book every later section reads.
    const QString book = QDir(dir).filePath(QStringLiteral("list.pbk"));
    CreateBook(book);
    const int appends = 2000;
    report("list puzzle 25 x 25, appended in a batch", appends,
           qint64(appendBatch(book, req, appends)), 0.05, "ms");

    // The target of the append: a 15 x 15 puzzle of 20 words, in a batch of 10 000.
    GenerateRequest small = req;
    small.width = small.height = 15;
    small.words = everydayWords().mid(0, 20);
    const QString smallBook = QDir(dir).filePath(QStringLiteral("list15.pbk"));
    CreateBook(smallBook);
    const int smallAppends = 10000;
    report("list puzzle 15 x 15 with 20 words, appended in a batch", smallAppends,
           qint64(appendBatch(smallBook, small, smallAppends)), 0.03, "ms");
    QFile::remove(smallBook);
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
    // As vexbook generate --count runs: the dictionary read once, the puzzles in one batch.
    auto batch = [&](int count, const char *what, double target) {
        QElapsedTimer t;
        t.start();
        Result<Dictionary> loaded = Dictionary::load(dictionary);
        if (!loaded.ok()) {
            out << "dictionary: " << loaded.error().detail << '\n';
            return false;
        }
        req.dictionaryData = loaded->data();
        BookAppender appender;
        appender.open(book);
        for (int i = 0; i < count; ++i) {
            Result<PlacedPuzzle> p =
                GeneratePuzzle(req, appender, "Words", "", QByteArray(), random);
            if (!p.ok()) {
                out << "dictionary build failed: " << p.error().detail << '\n';
                return false;
            }
        }
        if (Error e = appender.finish()) {
            out << "the batch failed: " << e.detail << '\n';
            return false;
        }
        req.dictionaryData.clear();
        const qint64 nanos = t.nsecsElapsed();
        report(what, count, nanos, target, "ms");
        out << QStringLiteral("  %1 puzzles in %2 s\n").arg(count).arg(nanos / 1e9, 0, 'f', 2);
        return true;
    };
    if (!batch(10000, "dictionary puzzle 15 x 15 high density, 10 000 in a batch", 1))
        return;
    req.width = req.height = 25;
    batch(200, "dictionary puzzle 25 x 25 high density, in a batch", 1000);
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

// A book of real records, copied until it reaches `bytes`.
QString copiedBook(const QString &dir, const QString &name, qint64 bytes)
{
    QFile in(QDir(dir).filePath(QStringLiteral("list.pbk")));
    in.open(QIODevice::ReadOnly);
    const QByteArray records = in.readAll().mid(kHeaderSize);
    const QString book = QDir(dir).filePath(name);
    QFile file(book);
    file.open(QIODevice::WriteOnly);
    file.write(BookHeader());
    QByteArray chunk;
    while (chunk.size() < 8 * 1024 * 1024)
        chunk += records;
    for (qint64 size = kHeaderSize; size < bytes; size += chunk.size())
        file.write(chunk);
    return book;
}

struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0; // user and system time: on a busy machine the wall time says little
    long peakKb = 0;
    int exitCode = -1;
};

// Runs a program with its output thrown away and measures its time and its peak memory.
// The caller must be small: a child spawned from a large process inherits that process's
// peak memory figure, so the bench measures through a fresh copy of itself (--measure).
ChildRun spawnAndMeasure(char **argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    ChildRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.seconds = t.nsecsElapsed() / 1e9;
        run.peakKb = usage.ru_maxrss;
        run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Runs a program through a fresh copy of the bench (--measure) and reads its figures.
ChildRun runMeasured(const QString &program, const QStringList &args)
{
    QProcess measure;
    measure.start(QCoreApplication::applicationFilePath(),
                  QStringList{QStringLiteral("--measure"), program} + args);
    measure.waitForFinished(-1);
    const QList<QByteArray> figures = measure.readAllStandardOutput().trimmed().split(' ');
    ChildRun run;
    if (figures.size() == 4) {
        run.seconds = figures[0].toDouble();
        run.peakKb = figures[1].toLong();
        run.exitCode = figures[2].toInt();
        run.cpuSeconds = figures[3].toDouble();
    }
    return run;
}

ChildRun runVexbook(const QStringList &args)
{
    return runMeasured(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/vexbook")),
        args);
}

// The bench itself in one of its single-task modes (see main).
ChildRun runTask(const QStringList &args)
{
    return runMeasured(QCoreApplication::applicationFilePath(), args);
}

void reportTask(const QString &what, const ChildRun &r, const QString &target)
{
    out << QStringLiteral("%1: %2 ms (processor %3 ms), peak %4 MB, exit %5 (target %6)\n")
               .arg(what)
               .arg(r.seconds * 1000, 0, 'f', 1)
               .arg(r.cpuSeconds * 1000, 0, 'f', 1)
               .arg(r.peakKb / 1024.0, 0, 'f', 1)
               .arg(r.exitCode)
               .arg(target);
    out.flush();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

void benchChooser(const QString &dir)
{
    const QByteArray separator(kSeparatorSize, kSeparatorByte);
    const struct {
        const char *name;
        QByteArray record;
    } crafted[] = {
        {"400 001 records of one byte (2.4 MB)", "X" + separator},
        {"400 001 empty fixed parts (402 MB)", QByteArray(kFixedPartSize, '\0') + separator},
    };
    const QString book = QDir(dir).filePath(QStringLiteral("chooser.pbk"));
    for (const auto &c : crafted) {
        QFile file(book);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(BookHeader());
        const QByteArray chunk = c.record.repeated(1000);
        for (int i = 0; i < 400; ++i)
            file.write(chunk);
        file.write(c.record);
        file.close();
        for (const char *task : {"--scan-book", "--list-puzzles"})
            reportTask(QStringLiteral("chooser %1, %2")
                           .arg(QLatin1String(c.name), QLatin1String(task + 2)),
                       runTask({QLatin1String(task), book}), QStringLiteral("1000 ms, 100 MB"));
    }
    QFile::remove(book);
    const QString sound = copiedBook(dir, QStringLiteral("chooser60.pbk"), 60LL * 1000 * 1000);
    for (const char *task : {"--scan-book", "--list-puzzles"})
        reportTask(QStringLiteral("chooser 60 MB book, %1").arg(QLatin1String(task + 2)),
                   runTask({QLatin1String(task), sound}), QStringLiteral("as fast as the scan"));
    QFile::remove(sound);
}

void benchProfile(const QString &dir)
{
    const QString folder = QDir(dir).filePath(QStringLiteral("profile"));
    QDir().mkpath(folder);
    const QString ini = QDir(folder).filePath(QStringLiteral("kv20.ini"));
    auto sections = [](qint64 bytes) {
        QByteArray text = "[Timer]\nTimer Amount=10\n";
        for (int i = 0; text.size() + 40 < bytes; ++i)
            text += "[Section " + QByteArray::number(i) + "]\nTimer Amount=5\n";
        return text;
    };
    const struct {
        const char *name;
        QByteArray text;
    } files[] = {
        {"9.4 MB of 400 000 sections", sections(9400 * 1000)},
        {"just under the largest accepted", sections(Profile::kMaxSize)},
    };
    for (const auto &f : files) {
        writeFile(ini, f.text);
        reportTask(QStringLiteral("profile %1").arg(QLatin1String(f.name)),
                   runTask({QStringLiteral("--load-settings"), folder}), QStringLiteral("100 ms"));
    }
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void benchListJson(const QString &dir)
{
    const QString book = copiedBook(dir, QStringLiteral("list60.pbk"), 60LL * 1000 * 1000);
    const double size = QFileInfo(book).size();
    // cat of the same book is the yardstick; the runs take turns, so a machine whose load
    // changes treats them alike. Medians of the runs; processor time is user and system time,
    // the program's start included.
    const struct {
        const char *name;
        QString program;
        QStringList args;
    } commands[] = {
        {"cat", QStringLiteral("/bin/cat"), {book}},
        {"list", QString(), {QStringLiteral("list"), book}},
        {"list --json", QString(), {QStringLiteral("list"), book, QStringLiteral("--json")}},
    };
    constexpr int kCommands = int(std::size(commands));
    auto run = [&](int c) {
        return commands[c].program.isEmpty() ? runVexbook(commands[c].args)
                                             : runMeasured(commands[c].program, commands[c].args);
    };
    for (int c = 0; c < kCommands; ++c)
        run(c); // warms the cache
    const int runs = 15;
    QList<double> wall[kCommands], cpu[kCommands];
    long peak[kCommands] = {};
    for (int i = 0; i < runs; ++i) {
        for (int c = 0; c < kCommands; ++c) {
            const ChildRun r = run(c);
            wall[c] << r.seconds;
            cpu[c] << r.cpuSeconds;
            peak[c] = std::max(peak[c], r.peakKb);
        }
    }
    for (int c = 0; c < kCommands; ++c) {
        const double w = median(wall[c]), p = median(cpu[c]);
        out << QStringLiteral("%1 of %2 MB: %3 ms (%4 GB/s, %5 x cat), processor %6 ms (%7 x "
                              "cat), peak %8 MB (target 4 x cat)\n")
                   .arg(QLatin1String(commands[c].name))
                   .arg(size / 1e6, 0, 'f', 1)
                   .arg(w * 1000, 0, 'f', 1)
                   .arg(size / w / 1e9, 0, 'f', 2)
                   .arg(w / median(wall[0]), 0, 'f', 2)
                   .arg(p * 1000, 0, 'f', 1)
                   .arg(p / median(cpu[0]), 0, 'f', 2)
                   .arg(peak[c] / 1024.0, 0, 'f', 1);
    }
    const ChildRun start = runVexbook({QStringLiteral("--help")});
    out << QStringLiteral("  the start of vexbook alone (--help): %1 ms, processor %2 ms\n")
               .arg(start.seconds * 1000, 0, 'f', 1)
               .arg(start.cpuSeconds * 1000, 0, 'f', 1);
    out.flush();
    QFile::remove(book);

    const QString big = copiedBook(dir, QStringLiteral("list1g.pbk"), 1000LL * 1000 * 1000);
    for (const bool json : {false, true}) {
        QStringList args{QStringLiteral("list"), big};
        if (json)
            args << QStringLiteral("--json");
        const ChildRun r = runVexbook(args);
        out << QStringLiteral("list%1: %2 MB, %3 s, peak %4 MB (target under 50 MB)\n")
                   .arg(json ? QStringLiteral(" --json") : QString())
                   .arg(QFileInfo(big).size() / 1e6, 0, 'f', 1)
                   .arg(r.seconds, 0, 'f', 2)
                   .arg(r.peakKb / 1024.0, 0, 'f', 1);
        out.flush();
    }
    QFile::remove(big);
}

// One record from raw parts, the writers' checks bypassed.
QByteArray rawRecord(int width, int height, const QList<QByteArray> &entries, char fill,
                     const QByteArray &picture = {})
{
    PuzzleRecord r;
    r.Width = static_cast<qint16>(width);
    r.Height = static_cast<qint16>(height);
    r.WordCount = static_cast<qint16>(entries.size());
    r.HasPicture = picture.isEmpty() ? 0 : -1;
    QByteArray bytes = r.encode();
    for (const QByteArray &e : entries)
        bytes += e;
    bytes += QByteArray(qsizetype(width) * height, fill);
    bytes += picture;
    bytes += QByteArray(kSeparatorSize, kSeparatorByte);
    return bytes;
}

void benchCrafted(const QString &dir)
{
    QList<QByteArray> longRuns, pairs, huge;
    for (int i = 0; i < 256; ++i) {
        const int row = i % 31 + 1;
        longRuns << makeEntry(QByteArray(31, 'A'), row, 1, row, 31);
        pairs << makeEntry("AA", row, 1, row, 2);
        huge << makeEntry(QByteArray(60000, 'A'), 1, 1, 1, 31);
    }
    QList<QByteArray> twoHundred;
    for (int i = 0; i < 256; ++i)
        twoHundred << makeEntry("AAAA", 1, 1, 1, 4);
    const QByteArray bomb =
        PackPictureData(QByteArray(16 * 1024 * 1024, 'A'), QStringLiteral("a.bmp")).value();
    const struct {
        const char *name;
        QByteArray record;
    } cases[] = {
        {"31 x 31 of one letter, 256 words of 31 letters", rawRecord(31, 31, longRuns, 'A')},
        {"31 x 31 of one letter, 256 words of 2 letters", rawRecord(31, 31, pairs, 'A')},
        {"2000 x 2000 grid", rawRecord(2000, 2000, {makeEntry("AAAA", 1, 1, 1, 4)}, 'A')},
        {"200 x 200 grid, 256 words", rawRecord(200, 200, twoHundred, 'A')},
        {"256 words of 60 000 letters (15 MB)", rawRecord(31, 31, huge, 'A')},
        {"picture that unpacks to 16 MB", rawRecord(31, 31, longRuns, 'A', bomb)},
    };
    for (const auto &c : cases) {
        const QString book = QDir(dir).filePath(QStringLiteral("crafted.pbk"));
        QFile file(book);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(BookHeader() + c.record);
        file.close();
        for (const char *command : {"check", "show", "print"}) {
            QStringList args{QLatin1String(command), book};
            if (args[0] == QLatin1String("show"))
                args << QStringLiteral("1");
            if (args[0] == QLatin1String("print"))
                args << QDir(dir).filePath(QStringLiteral("crafted.pdf"));
            const ChildRun r = runVexbook(args);
            out << QStringLiteral("crafted %1, %2: %3 ms (processor %4 ms), peak %5 MB, exit %6 "
                                  "(target 1000 ms, 100 MB)\n")
                       .arg(QLatin1String(c.name), QLatin1String(command))
                       .arg(r.seconds * 1000, 0, 'f', 1)
                       .arg(r.cpuSeconds * 1000, 0, 'f', 1)
                       .arg(r.peakKb / 1024.0, 0, 'f', 1)
                       .arg(r.exitCode);
            out.flush();
        }
    }

    // Records of one byte and a separator: every one is damage, and the report must stay short.
    const QString book = QDir(dir).filePath(QStringLiteral("empties.pbk"));
    QFile file(book);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray empties = BookHeader();
    for (int i = 0; i < 400001; ++i)
        empties += QByteArray("X\xff\xff\xff\xff\xff");
    file.write(empties);
    file.close();
    const ChildRun r = runVexbook({QStringLiteral("check"), book});
    out << QStringLiteral("crafted 400 001 empty records, check: %1 ms (processor %2 ms), peak "
                          "%3 MB, exit %4 (target 1000 ms, 100 MB)\n")
               .arg(r.seconds * 1000, 0, 'f', 1)
               .arg(r.cpuSeconds * 1000, 0, 'f', 1)
               .arg(r.peakKb / 1024.0, 0, 'f', 1)
               .arg(r.exitCode);
    out.flush();
}

void benchPrint(const QString &vexbook, const QString &dir)
{
    // The first 500 puzzles of the dictionary bench's book are 15 x 15 at high density.
    const QString book = QDir(dir).filePath(QStringLiteral("dict.pbk"));
    const struct {
        QStringList options;
        const char *what;
        double target;
    } runs[] = {
        {{}, "500 puzzle sheets", 10},
        {{QStringLiteral("--answers")}, "500 puzzle sheets and 500 solution sheets", 10},
        {{QStringLiteral("--book"), QStringLiteral("--large")},
         "a large-print book of 500 puzzles and their answer keys",
         5},
    };
    for (const auto &run : runs) {
        const QStringList args =
            QStringList{QStringLiteral("print"), book, QDir(dir).filePath(QStringLiteral("p.pdf")),
                        QStringLiteral("--puzzles"), QStringLiteral("1-500")} +
            run.options;
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(vexbook, args);
        p.waitForFinished(120000);
        const double seconds = t.nsecsElapsed() / 1e9;
        out << QStringLiteral("print: %1 in %2 s, exit %3 (target %4 s)\n")
                   .arg(QLatin1String(run.what))
                   .arg(seconds, 0, 'f', 2)
                   .arg(p.exitCode())
                   .arg(run.target);
        out.flush();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && std::strcmp(argv[1], "--measure") == 0) {
        const ChildRun run = spawnAndMeasure(argv + 2);
        std::printf("%f %ld %d %f\n", run.seconds, run.peakKb, run.exitCode, run.cpuSeconds);
        return 0;
    }
    // Single tasks, measured from outside: a book listed as the chooser lists it, a book
    // scanned as the chooser used to, the settings loaded as the window program loads them at
    // start-up. Exit 0 when the file was read, 3 when it was refused.
    if (argc == 3 && std::strcmp(argv[1], "--list-puzzles") == 0)
        return ListPuzzles(QString::fromLocal8Bit(argv[2])).ok() ? 0 : 3;
    if (argc == 3 && std::strcmp(argv[1], "--scan-book") == 0)
        return ScanBook(QString::fromLocal8Bit(argv[2])).ok() ? 0 : 3;
    if (argc == 3 && std::strcmp(argv[1], "--load-settings") == 0) {
        const Profile profile(QString::fromLocal8Bit(argv[2]));
        const Settings s = LoadSettings(profile);
        for (const char *key : {"Form State", "Form Width", "Form Height", "Form Top", "Form Left"})
            (void)profile.ReadInt("Desktop", key, 0);
        (void)profile.ReadString("Desktop", "Toolbar", "True");
        (void)profile.ReadString("Desktop", "Status Bar", "True");
        // The bench's files set the amount to 10: the default says the file was refused.
        return s.TimerAmount == 10 ? 0 : 3;
    }
    QCoreApplication app(argc, argv);
    const QStringList known = {
        QStringLiteral("list"),    QStringLiteral("all"),     QStringLiteral("dict"),
        QStringLiteral("scan"),    QStringLiteral("print"),   QStringLiteral("listjson"),
        QStringLiteral("crafted"), QStringLiteral("chooser"), QStringLiteral("profile")};
    QStringList sections;
    QString dictionary =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/dictiona.ry"));
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (known.contains(arg))
            sections << arg;
        else
            dictionary = arg;
    }
    if (sections.isEmpty())
        sections = known;
    QTemporaryDir dir;
    // Every later section reads the book the list section writes.
    benchList(dir.path());
    if (sections.contains(QStringLiteral("all")))
        benchRequireAll();
    // The print section reads the book the dict section writes.
    if (sections.contains(QStringLiteral("dict")) || sections.contains(QStringLiteral("print")))
        benchDictionary(dictionary, dir.path());
    if (sections.contains(QStringLiteral("scan")))
        benchScan(dir.path());
    if (sections.contains(QStringLiteral("print")))
        benchPrint(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/vexbook")),
            dir.path());
    if (sections.contains(QStringLiteral("listjson")))
        benchListJson(dir.path());
    if (sections.contains(QStringLiteral("crafted")))
        benchCrafted(dir.path());
    if (sections.contains(QStringLiteral("chooser")))
        benchChooser(dir.path());
    if (sections.contains(QStringLiteral("profile")))
        benchProfile(dir.path());
    return 0;
}
