/*
 * Tests the vexbook command-line tool end to end, starting it as a separate process and checking
 * its exit code, stdout and stderr. The tests cover listing and showing puzzles as text and JSON,
 * and checking books for damage, warnings and notes. They also cover generating and building
 * puzzles, repairing a torn book, and refusing special files and bad arguments. The rest cover
 * concurrent writers, signals, killed runs and a full disk. Books come from the bookfixture
 * helpers or the tool itself, often damaged by hand afterwards. A full disk is a 64 KB tmpfs
 * mounted inside a private mount namespace made with unshare.
 */
#include "bookfixture.h"
#include "core/storage/bookfile.h"
#include "core/storage/booklock.h"
#include "testpaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace vx;

namespace
{

// The result of one finished run: its exit code, -1 until a run has ended, and its stdout and
// stderr decoded as UTF-8.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs vexbook to completion. A run still going after 60 s stops the whole test binary through
// qFatal, so a hang never passes as a failed comparison.
Run vexbook(const QStringList &args)
{
    QProcess p;
    p.start(test::vexbookPath(), args);
    if (!p.waitForFinished(60000))
        qFatal("vexbook did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString data(const char *name)
{
    return test::dataPath(QLatin1String(name));
}

// Runs a shell script in a mount namespace of its own, with $1 a private file system of
// 64 KB, $2 vexbook and $3... the extra arguments. The superuser mounts it (as CI runs);
// anyone else in a user namespace.
Run onSmallDisk(const QString &script, const QStringList &more = {})
{
    // The folder only supplies a path to mount over; the tmpfs goes away with the namespace when
    // sh exits.
    QTemporaryDir dir;
    QProcess p;
    // sh -c takes the script, then $0, here 'sh', then $1 the mount point, $2 vexbook and $3
    // onward from more. -m alone makes a mount namespace for root; -r also maps the caller to root
    // in a new user namespace, so an ordinary user may mount.
    p.start(
        QStringLiteral("unshare"),
        QStringList{geteuid() == 0 ? QStringLiteral("-m") : QStringLiteral("-rm"),
                    QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99; ") + script,
                    QStringLiteral("sh"), dir.path(), test::vexbookPath()} +
            more);
    // The script reserves exit 99 for a failed mount. A failed mount, a crash or a timeout
    // therefore stops the binary instead of being judged as the tool's own result.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() == 99)
        qFatal("no private file system could be mounted: %s", p.readAllStandardError().constData());
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Counts a book's puzzles as the length of the JSON array from list --json; output that does not
// parse gives an empty array and so 0.
int rowCount(const QString &book)
{
    return static_cast<int>(
        QJsonDocument::fromJson(
            vexbook({QStringLiteral("list"), book, QStringLiteral("--json")}).out.toUtf8())
            .array()
            .size());
}

// Sorted key names, so the field set of a whole JSON object can be compared in one QCOMPARE.
QStringList keys(const QJsonObject &o)
{
    QStringList k = o.keys();
    k.sort();
    return k;
}

} // namespace

class TestVexbook : public QObject
{
    Q_OBJECT

private:
    // Holds files shared by several tests; initTestCase fills it with a FIFO, an oversized words
    // file and an oversized dictionary for specialFiles.
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        // A FIFO that no process writes to. Opening it for reading would block, so a tool that did
        // not refuse it by type would hang past vexbook()'s limit.
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        // 1024·1024 + 1 = 1048577 bytes, one byte over the 1 MB that the words-file refusal
        // quotes.
        test::writeAll(path("big.txt"), QByteArray(1024 * 1024 + 1, 'a'));
        // Sparse: refused by its size, never read.
        QFile huge(path("huge.ry"));
        // 64·1024·1024 + 1 bytes, one byte over 64 MB; resize extends the new file without writing
        // any data.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(64LL * 1024 * 1024 + 1));
    }

    void listAndShow()
    {
        // good.pbk comes from the test data folder; its JSON objects are compared as whole key
        // sets, so an added or renamed field fails here.
        Run r = vexbook({QStringLiteral("list"), data("good.pbk"), QStringLiteral("--json")});
        QCOMPARE(r.code, 0);
        const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(rows.size(), 2);
        const QJsonObject first = rows[0].toObject();
        QCOMPARE(keys(first), (QStringList{"height", "number", "position", "times_solved", "title",
                                           "width", "word_count"}));
        QCOMPARE(first[QStringLiteral("number")].toInt(), 1);
        QCOMPARE(first[QStringLiteral("position")].toInt(), 101);
        QCOMPARE(first[QStringLiteral("title")].toString(), QStringLiteral("Small one"));
        QCOMPARE(rows[1].toObject()[QStringLiteral("position")].toInt(), 1250);

        r = vexbook({QStringLiteral("show"), data("good.pbk"), QStringLiteral("1"),
                     QStringLiteral("--json")});
        QCOMPARE(r.code, 0);
        const QJsonObject puzzle = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(keys(puzzle), (QStringList{"description", "grid", "has_picture", "height",
                                            "hidden_clue", "hidden_word", "number", "time_left",
                                            "times_solved", "title", "width", "words"}));
        const QJsonArray grid = puzzle[QStringLiteral("grid")].toArray();
        QCOMPARE(grid.size(), 8);
        QCOMPARE(grid[7].toString(), QStringLiteral("UYBERTHS"));
        const QJsonObject word = puzzle[QStringLiteral("words")].toArray()[1].toObject();
        QCOMPARE(keys(word),
                 (QStringList{"end_col", "end_row", "found", "start_col", "start_row", "text"}));
        QCOMPARE(word[QStringLiteral("text")].toString(), QStringLiteral("BERTHS"));
        // Word cells are 1-based row and column numbers: BERTHS starts on row 8, the last row of
        // the 8-row grid, and ends in column 8.
        QCOMPARE(word[QStringLiteral("start_row")].toInt(), 8);
        QCOMPARE(word[QStringLiteral("end_col")].toInt(), 8);
        QCOMPARE(word[QStringLiteral("found")].toBool(), false);

        r = vexbook({QStringLiteral("show"), data("good.pbk"), QStringLiteral("2")});
        QCOMPARE(r.code, 0);
        // Without --json, show prints a heading with the puzzle number, the count and the title.
        QVERIFY(r.out.startsWith(QStringLiteral("Puzzle #2 of 2: Small one\n")));
    }

    void check_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("report");
        // Each row gives a book, the expected exit code and a piece of stdout that must appear.
        // check() also requires stderr to be empty exactly when the code is 0.
        QTest::newRow("good") << data("good.pbk") << 0
                              << QStringLiteral("2 puzzles, no problems found");
        QTest::newRow("header only") << data("headeronly.pbk") << 0 << QStringLiteral("0 puzzles");
        // Each finding takes one line; the expected text starts mid-line, so it may be preceded by
        // the first finding's location.
        QTest::newRow("misplaced")
            << data("misplaced.pbk") << 1
            << QStringLiteral("word 1 \"AGMA\": its cells (2,1)-(5,2) are not on one straight "
                              "line\npuzzle #1 at byte 100: word 2 \"BERTHS\": its cells "
                              "(30,3)-(8,8) lie outside the 8 x 8 grid");
        QTest::newRow("truncated")
            << data("truncated.pbk") << 1
            << QStringLiteral("puzzle #2 at byte 1249: the record does not end "
                              "with a separator");
        // A file that is no book only has to fail with a report naming puzzle #1.
        QTest::newRow("not a book") << data("notabook.pbk") << 1 << QStringLiteral("puzzle #1");
        // Coordinates are bytes below 32: a 32-wide grid is damage, whatever else it holds.
        {
            const QString wide = path("wide.pbk");
            // A single row of 31 letters, the widest grid allowed.
            NewRecord r = test::record("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", {{"ABC", 1, 1, 1, 3}});
            test::writeBook(wide, {r});
            QByteArray bytes = test::readAll(wide);
            // Setting the byte at offset 100 to 32 and inserting one more letter near the end
            // gives a record that check reads as 32 x 1, with a letter for each cell, so only the
            // size is at fault.
            bytes[100] = 32;
            bytes.insert(bytes.size() - 5, 'F');
            test::writeAll(wide, bytes);
            QTest::newRow("grid side 32")
                << wide << 1 << QStringLiteral("grid size 32 x 1 is outside 1 to 31");
        }
        // No builder stores a word longer than the editor's prompt takes.
        const QString longWord = path("longword.pbk");
        // 251 letters is one more than the 250-letter limit the report quotes.
        test::writeBook(longWord, {test::record("CAT", {{QByteArray(251, 'C'), 1, 1, 1, 3}})});
        QTest::newRow("word of 251 letters")
            << longWord << 1
            << QStringLiteral("it is 251 characters long, more than the 250 a puzzle word may "
                              "have");
        // The editor asks for a list text of its own: "WIND TWO" marks WIND, and the window
        // finds it by its cells. Such a word is no damage, and not a warning either.
        const QString edited = path("edited.pbk");
        // Three list texts differ from the letters at their cells. WIND TWO lies over WIND, FELINE
        // over CAT, and DOG over the diagonal (1,1) to (2,2), which reads W then A.
        test::writeBook(edited, {test::record("WIND\nCATX", {{"WIND TWO", 1, 1, 1, 4},
                                                             {"FELINE", 2, 1, 2, 3},
                                                             {"DOG", 1, 1, 2, 2}})});
        // Notes leave the exit code at 0 and stderr empty; the summary counts them apart from
        // damage.
        QTest::newRow("list texts other than the letters")
            << edited << 0
            << QStringLiteral(
                   "note: puzzle #1 at byte 100: word 1 \"WIND TWO\": the list text differs "
                   "from the letters at its cells, \"WIND\" at (1,1)-(1,4)\nnote: puzzle #1 at "
                   "byte 100: word 2 \"FELINE\": the list text differs from the letters at its "
                   "cells, \"CAT\" at (2,1)-(2,3)\nnote: puzzle #1 at byte 100: word 3 \"DOG\": "
                   "the list text differs from the letters at its cells, \"WA\" at "
                   "(1,1)-(2,2)\n%1: 1 puzzle, no damage found, 3 notes\n")
                   .arg(edited);
    }
    // Exit 0 must come with an empty stderr and exit 1 with something on it. stdout only has to
    // contain the report text.
    void check()
    {
        QFETCH(QString, book);
        QFETCH(int, code);
        QFETCH(QString, report);
        const Run r = vexbook({QStringLiteral("check"), book});
        QCOMPARE(r.code, code);
        QVERIFY2(r.out.contains(report), qPrintable(r.out));
        QCOMPARE(r.err.isEmpty(), code == 0);
    }

    void repeatedWordsAreWarnings()
    {
        // DOG runs along row 1 and again down column 4: ambiguous, but not damage.
        const QString book = path("twice.pbk");
        // Row 1 reads D, O, G from (1,1), and column 4 reads D, O, G downward from (1,4): these
        // are the 2 places counted.
        test::writeBook(book, {test::record("DOGD\nXXXO\nXXXG", {{"DOG", 1, 1, 1, 3}})});
        const QString warning =
            QStringLiteral("warning: puzzle #1 at byte 100: word 1 \"DOG\": the grid holds it at 2 "
                           "places\n");
        Run r = vexbook({QStringLiteral("check"), book});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(warning), qPrintable(r.out));
        QVERIFY(r.out.endsWith(QStringLiteral("1 puzzle, no damage found, 1 warning\n")));
        // --strict turns the warning into a failure: exit 1 and a stderr summary counting 0
        // problems and 1 warning.
        r = vexbook({QStringLiteral("check"), book, QStringLiteral("--strict")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.startsWith(warning));
        QCOMPARE(r.err,
                 QStringLiteral("vexbook: %1: 0 problems and 1 warning in 1 puzzle\n").arg(book));
        // A list text other than its letters never fails a check, strict or not.
        test::writeBook(book, {test::record("DOGX", {{"HOUND", 1, 1, 1, 3}})});
        // The book is rewritten with HOUND listed over the cells that read DOG.
        r = vexbook({QStringLiteral("check"), book, QStringLiteral("--strict")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.endsWith(QStringLiteral("1 puzzle, no damage found, 1 note\n")));
    }

    void checkReportIsBounded()
    {
        // Thousands of records, each only a separator away from the next: every one is
        // damage, but the report names the first ones and counts the rest.
        const QString book = path("empties.pbk");
        QByteArray bytes = BookHeader();
        for (int i = 0; i < 5000; ++i)
            bytes += QByteArray("X\xff\xff\xff\xff\xff");
        test::writeAll(book, bytes);
        const Run r = vexbook({QStringLiteral("check"), book});
        QCOMPARE(r.code, 1);
        // 51 lines: the first 50 findings, then one line counting the other 5000 − 50 = 4950.
        QCOMPARE(r.out.count(u'\n'), 51);
        QVERIFY(r.out.startsWith(QStringLiteral("puzzle #1 at byte 100 is truncated\n")));
        QVERIFY2(r.out.endsWith(QStringLiteral("(4950 more findings not shown)\n")),
                 qPrintable(r.out.right(200)));
        // Every one of the 5000 records counts as a problem; the stderr summary counts them all,
        // not just those shown.
        QCOMPARE(r.err,
                 QStringLiteral("vexbook: %1: 5000 problems and 0 warnings in 5000 puzzles\n")
                     .arg(book));
    }

    void twoWritersAtOnce()
    {
        // Each append takes the book's lock and measures the book under it; without the lock
        // both runs append at the length they read and overwrite each other's puzzles.
        const QString book = path("shared.pbk");
        QList<QProcess *> runs;
        // Both processes start before either finishes, and each appends 300 8 x 8 puzzles to the
        // same book with its own seed.
        for (const char *seed : {"1", "2"}) {
            auto *p = new QProcess(this);
            p->start(test::vexbookPath(),
                     {QStringLiteral("generate"), book, QStringLiteral("--count"),
                      QStringLiteral("300"), QStringLiteral("--width"), QStringLiteral("8"),
                      QStringLiteral("--height"), QStringLiteral("8"), QStringLiteral("--seed"),
                      QLatin1String(seed)});
            runs << p;
        }
        QStringList results;
        for (QProcess *p : runs) {
            const bool finished = p->waitForFinished(120000);
            results << QStringLiteral("%1 %2 %3")
                           .arg(finished)
                           .arg(p->exitCode())
                           .arg(QString::fromUtf8(p->readAllStandardError()));
        }
        qDeleteAll(runs);
        // Each entry is 'finished exit-code stderr', so '1 0 ' means the run finished with exit 0
        // and printed nothing on stderr.
        QCOMPARE(results, (QStringList{"1 0 ", "1 0 "}));
        // 2·300 = 600: no puzzle from either run was lost to the other.
        QCOMPARE(rowCount(book), 600);
        const Run check = vexbook({QStringLiteral("check"), book});
        // check confirms that no record was interleaved with or written over another.
        QVERIFY2(check.code == 0, qPrintable(check.out.left(2000)));
    }

    void writersBesideABusyWriter()
    {
        // A slow writer holds the book's lock while its puzzle is half written. Short runs
        // that start meanwhile wait for it: none may take the half-written puzzle for a book
        // that a killed writer left torn.
        const QString book = path("busy.pbk");
        test::writeBook(book, {test::animals()});
        const QByteArray record = EncodeRecord(test::animals("Slow")).value();
        const qsizetype half = record.size() / 2;
        constexpr int kRounds = 5;
        QList<QProcess *> runs;
        for (int round = 0; round < kRounds; ++round) {
            QFile slow(book);
            // The test holds the lock across both halves of the write, so a vexbook started in
            // between meets a book that ends inside a record while it is locked.
            QVERIFY(!openLockedBook(slow, QIODevice::ReadWrite | QIODevice::ExistingOnly));
            QVERIFY(slow.seek(slow.size()) && slow.write(record.left(half)) == half);
            auto *run = new QProcess(this);
            run->start(test::vexbookPath(),
                       {QStringLiteral("generate"), book, QStringLiteral("--width"),
                        QStringLiteral("8"), QStringLiteral("--height"), QStringLiteral("8"),
                        QStringLiteral("--seed"), QString::number(round)});
            runs << run;
            // Time for the run to look at the book; one that refuses it ends meanwhile.
            run->waitForFinished(400);
            // The wait above is not checked: a run still blocked on the lock is waited for below.
            // slow closes when it leaves scope at the end of the round.
            QVERIFY(slow.write(record.mid(half)) == record.size() - half);
        }
        int refused = 0;
        QString why;
        for (QProcess *run : runs) {
            // A run that has already ended, by refusing the book or by finishing within 400 ms, is
            // not waited for again.
            QVERIFY(run->state() == QProcess::NotRunning || run->waitForFinished(60000));
            if (run->exitCode() != 0) {
                ++refused;
                why = QString::fromUtf8(run->readAllStandardError());
            }
        }
        qDeleteAll(runs);
        QVERIFY2(
            refused == 0,
            qPrintable(QStringLiteral("%1 of %2 refused: %3").arg(refused).arg(kRounds).arg(why)));
        // The starting puzzle, plus per round the slow writer's record and the one puzzle each run
        // adds: 1 + 2·5 = 11.
        QCOMPARE(rowCount(book), 1 + 2 * kRounds);
        QCOMPARE(vexbook({QStringLiteral("check"), book}).code, 0);
    }

    void tornBookRefusedThenRepaired()
    {
        const QString book = path("torn.pbk");
        auto generate = [&] {
            return vexbook({QStringLiteral("generate"), book, QStringLiteral("--count"),
                            QStringLiteral("2"), QStringLiteral("--seed"), QStringLiteral("5")});
        };
        QCOMPARE(generate().code, 0);
        // Removing the last 7 bytes leaves the second puzzle incomplete.
        QByteArray bytes = test::readAll(book);
        bytes.chop(7); // a writer killed in the last grid
        test::writeAll(book, bytes);

        // A book that ends inside a puzzle is refused before anything is written: exit 1, one line
        // on stderr, and the file identical to the torn bytes.
        Run r = generate();
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("ends inside a puzzle")), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
        QCOMPARE(test::readAll(book), bytes);

        // repair moves the torn tail into a .torn file beside the book and keeps the whole puzzle.
        // The generate refused before then succeeds, giving 1 + 2 = 3 puzzles.
        r = vexbook({QStringLiteral("repair"), book});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("cut off a torn puzzle of")), qPrintable(r.out));
        QVERIFY(r.out.contains(book + QStringLiteral(".torn; the book holds 1 puzzle whole")));
        QVERIFY(QFile::exists(book + QStringLiteral(".torn")));
        QCOMPARE(generate().code, 0);
        QCOMPARE(rowCount(book), 3);
        // Repairing a sound book reports it and changes nothing.
        r = vexbook({QStringLiteral("repair"), book});
        QCOMPARE(r.out, book + QStringLiteral(": the book is sound (3 puzzles); nothing was "
                                              "changed\n"));
    }

    // Every command that opens a path is given a FIFO, a device, a folder or an oversized file.
    // Each must be refused by type or size with one line of message; reading the FIFO or /dev/zero
    // would block or never end.
    void specialFiles_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString fifo = path("fifo");
        // made names a book that must never come into being, even when only the words, dictionary
        // or picture given with it is refused.
        const QString made = path("new.pbk");
        const QString folder = m_dir.path();
        QTest::newRow("list a FIFO") << QStringList{"list", fifo} << "a FIFO, not a file";
        QTest::newRow("show a device")
            << QStringList{"show", "/dev/zero", "1"} << "a device, not a file";
        QTest::newRow("check a folder") << QStringList{"check", folder} << "a folder, not a file";
        QTest::newRow("repair a FIFO") << QStringList{"repair", fifo} << "a FIFO, not a file";
        QTest::newRow("generate into a FIFO") << QStringList{"generate", fifo} << "a FIFO";
        QTest::newRow("generate into a folder") << QStringList{"generate", folder} << "a folder";
        QTest::newRow("words from a device")
            << QStringList{"build", made, "--words", "/dev/zero"} << "a device, not a file";
        QTest::newRow("words from a FIFO")
            << QStringList{"build", made, "--words", fifo} << "a FIFO, not a file";
        QTest::newRow("words file too large")
            << QStringList{"build", made, "--words", path("big.txt")}
            << "too large (more than 1 MB)";
        QTest::newRow("dictionary that is a device")
            << QStringList{"generate", made, "--dictionary", "/dev/zero"} << "a device";
        QTest::newRow("dictionary that is a FIFO")
            << QStringList{"generate", made, "--dictionary", fifo} << "a FIFO";
        QTest::newRow("dictionary that is a folder")
            << QStringList{"generate", made, "--dictionary", folder} << "a folder";
        QTest::newRow("dictionary too large")
            << QStringList{"generate", made, "--dictionary", path("huge.ry")} << "too large";
        QTest::newRow("picture from a FIFO")
            << QStringList{"generate", made, "--picture", fifo} << "a FIFO";
    }
    void specialFiles()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = vexbook(args);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Exactly one stderr line, the refusal, with no second error after it.
        QCOMPARE(r.err.count(u'\n'), 1);
        QVERIFY(!QFile::exists(path("new.pbk"))); // no empty book is left behind
    }

    void controlCharactersAreEscaped()
    {
        const QString book = path("escape.pbk");
        test::writeBook(book, {test::record("CAT\nOXO", {{"CAT", 1, 1, 1, 3}})});
        QByteArray bytes = test::readAll(book);
        // The title holds ESC, BEL, a newline and DEL, bytes that must not reach a terminal raw.
        const QByteArray title("\x1b]0;owned\x07\nTitle\x7f");
        // Overwrites title.size() bytes in place, so the record's length and every later offset
        // stay the same.
        bytes.replace(106, title.size(), title); // the title
        bytes[1101] = '\x1b';                    // the word, which no longer lies in the grid
        bytes[bytes.size() - 6] = '\x08';        // the last grid cell
        test::writeAll(book, bytes);
        for (const QStringList &args : {QStringList{"list", book}, QStringList{"show", book, "1"},
                                        QStringList{"check", book}}) {
            const Run r = vexbook(args);
            const QString all = r.out + r.err;
            // No character below 32 except newline, and no DEL, may appear on stdout or stderr for
            // any of the three commands.
            QVERIFY2(std::none_of(
                         all.begin(), all.end(),
                         [](QChar c) { return (c.unicode() < 32 && c != u'\n') || c == u'\x7f'; }),
                     qPrintable(args.first()));
            // check quotes the damaged word, so its report holds the escaped ESC between C and T;
            // list and show hold the escaped title.
            QVERIFY2(
                all.contains(args.first() == QLatin1String("check") ? "C\\x1BT" : "\\x1B]0;owned"),
                qPrintable(all));
        }
        const Run show = vexbook({"show", book, "1"});
        // Each control byte becomes \x followed by two uppercase hex digits; the newline in the
        // title is escaped too.
        QVERIFY(show.out.contains("Puzzle #1 of 1: \\x1B]0;owned\\x07\\x0ATitle\\x7F\n"));
        QVERIFY(show.out.contains("  OX\\x08\n"));
        // JSON escapes them too, DEL included, and still reads back as the stored title.
        const Run json = vexbook({"list", book, "--json"});
        // JSON would allow a raw DEL, but the output must not carry one. The parsed title must
        // still equal the stored bytes read as Latin-1.
        QVERIFY(!json.out.contains(u'\x7f'));
        QCOMPARE(
            QJsonDocument::fromJson(json.out.toUtf8()).array()[0].toObject()["title"].toString(),
            QString::fromLatin1(title));
        const Run showJson = vexbook({"show", book, "1", "--json"});
        QVERIFY(!showJson.out.contains(u'\x7f'));
        QCOMPARE(QJsonDocument::fromJson(showJson.out.toUtf8()).object()["title"].toString(),
                 QString::fromLatin1(title));
    }

    void fullDiskSaysSo()
    {
        // A 64 KB file system of its own fills up after some fifty puzzles.
        const Run r = onSmallDisk(
            "\"$2\" generate \"$1/b.pbk\" --count 200 --width 8 --height 8 --seed 3; echo "
            "\"generate=$?\"; \"$2\" check \"$1/b.pbk\"; echo \"check=$?\"");
        // The script prints $? after each command because its own exit code would be that of the
        // last echo; generate must fail and check must still pass.
        QVERIFY2(r.out.contains(QStringLiteral("generate=1")), qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(QStringLiteral("check=0")), qPrintable(r.out + r.err));
        // The message names the puzzle the disk filled on and how many were added before it. The
        // first number must be one more than the second, and check must count exactly the added
        // ones.
        static const QRegularExpression line(
            QStringLiteral("^vexbook: puzzle (\\d+) of 200: .*b\\.pbk: No space left on device "
                           "\\((\\d+) puzzles were added before it\\)\n"));
        const QRegularExpressionMatch m = line.match(r.err);
        QVERIFY2(m.hasMatch(), qPrintable(r.err));
        QCOMPARE(m.captured(2).toInt(), m.captured(1).toInt() - 1);
        QVERIFY(r.out.contains(QStringLiteral("%1 puzzles, no").arg(m.captured(2))));
    }

    void newBookOnAFullDisk_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("generate") << QStringLiteral("generate \"$1/new.pbk\" --seed 1");
        QTest::newRow("build") << QStringLiteral("build \"$1/new.pbk\" --words \"$3\" --seed 1");
    }
    void newBookOnAFullDisk()
    {
        // The disk is full before the book's header goes in: the run makes no book, and
        // leaves none behind that the next run would refuse as no book.
        QFETCH(QString, command);
        const QString words = path("full-words.txt");
        test::writeAll(words, "apple berry cherry");
        // head writes 1 MB into the 64 KB file system and fails part-way with the disk full; its
        // error is discarded, so stderr holds only vexbook's line.
        const Run r = onSmallDisk(
            QStringLiteral("head -c 1M /dev/zero > \"$1/fill\" 2>/dev/null; \"$2\" %1; echo "
                           "\"run=$?\"; ls \"$1\"")
                .arg(command),
            {words});
        // ls must show only fill: no new.pbk, whole or empty, is left behind.
        QCOMPARE(r.out, QStringLiteral("run=1\nfill\n"));
        QVERIFY2(r.err.contains(QStringLiteral("No space left on device")), qPrintable(r.err));
        QCOMPARE(r.err.count(u'\n'), 1);
    }

    void killedWritersLeaveNothingBehind()
    {
        // generate packs its picture in memory: a killed run leaves no folder in the
        // temporary folder.
        QTemporaryDir tmp;
        const QString picture = path("flag.bmp");
        test::writeAll(picture, QByteArray("BM") + QByteArray(2000, 'p'));
        const QString book = path("pictures.pbk");
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // TMPDIR points the child's temporary folder at tmp, so anything the run left there shows
        // up.
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        run.setProcessEnvironment(env);
        run.start(test::vexbookPath(), {QStringLiteral("generate"), book, QStringLiteral("--count"),
                                        QStringLiteral("10000"), QStringLiteral("--width"),
                                        QStringLiteral("8"), QStringLiteral("--height"),
                                        QStringLiteral("8"), QStringLiteral("--picture"), picture});
        QVERIFY(run.waitForStarted());
        QDeadlineTimer started(30000);
        // Polls until the book is longer than its header, which means puzzles are being written
        // and the batch is under way; the limit is 30 s.
        while (QFileInfo(book).size() <= kHeaderSize && !started.hasExpired())
            QThread::msleep(5);
        // The process must still be running when killed; SIGKILL cannot be caught, so none of
        // vexbook's cleanup runs.
        QCOMPARE(run.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(run.processId()), SIGKILL);
        QVERIFY(run.waitForFinished(10000));
        // Hidden entries count too: the listing must be empty.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());

        // repair names the saved bytes only once they are all there: a repair killed while it
        // saves them leaves no part of them under that name, and the book whole.
        const QString torn = path("killed.pbk");
        test::writeBook(torn, {test::animals()});
        const QByteArray sound = test::readAll(torn);
        // 1000 zero bytes and then 32 MB of 'A', a tail long enough that saving it takes a while,
        // so the kill can land mid-save.
        const QByteArray tail = QByteArray(1000, '\0') + QByteArray(32 * 1024 * 1024, 'A');
        test::writeAll(torn, sound + tail);
        QProcess repair;
        repair.start(test::vexbookPath(), {QStringLiteral("repair"), torn});
        QVERIFY(repair.waitForStarted());
        const QString saved = QStringLiteral("killed.pbk.torn");
        // Polls every 200 µs until repair ends or killed.pbk.torn appears, then kills it at once.
        while (repair.state() == QProcess::Running &&
               !QDir(m_dir.path()).entryList().contains(saved))
            QThread::usleep(200);
        ::kill(static_cast<pid_t>(repair.processId()), SIGKILL);
        QVERIFY(repair.waitForFinished(10000));
        // The pattern and the Hidden flag also catch any hidden file left beside the book, which
        // would break the comparison below.
        const QStringList left =
            QDir(m_dir.path())
                .entryList({QStringLiteral("*killed.pbk*")}, QDir::Files | QDir::Hidden);
        if (left.contains(saved))
            QVERIFY2(test::readAll(path("killed.pbk.torn")) == tail, "a partial .torn file");
        const QStringList expected =
            left.contains(saved) ? QStringList{"killed.pbk", saved} : QStringList{"killed.pbk"};
        QCOMPARE(left, expected);
        const QByteArray after = test::readAll(torn);
        // Either repair was killed before it touched the book, or it had saved the whole tail as
        // .torn and cut it from the book; a cut book without a full .torn fails.
        QVERIFY(after == sound + tail || (after == sound && left.contains(saved)));
    }

    void interruptedBatchKeepsWholePuzzles_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl-C") << int(SIGINT);
        QTest::newRow("terminated") << int(SIGTERM);
        QTest::newRow("hung up") << int(SIGHUP);
    }
    void interruptedBatchKeepsWholePuzzles()
    {
        // A long batch is stopped half-way: it keeps the puzzles it made, whole, says how
        // many, and ends of the signal as a shell expects.
        QFETCH(int, signal);
        const QString book = path("interrupted.pbk");
        QFile::remove(book);
        QProcess run;
        run.start(test::vexbookPath(),
                  {QStringLiteral("generate"), book, QStringLiteral("--count"),
                   QStringLiteral("10000"), QStringLiteral("--width"), QStringLiteral("8"),
                   QStringLiteral("--height"), QStringLiteral("8"), QStringLiteral("--seed"),
                   QStringLiteral("11")});
        QVERIFY(run.waitForStarted());
        // The first block of puzzles is in the book: the batch is under way.
        QDeadlineTimer started(60000);
        while (QFileInfo(book).size() <= kHeaderSize && !started.hasExpired())
            QThread::msleep(2);
        // The signal arrives mid-batch.
        QCOMPARE(run.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(run.processId()), signal);
        QVERIFY(run.waitForFinished(60000));
        // CrashExit means the process ended by the signal rather than through a normal exit.
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
        const QString err = QString::fromUtf8(run.readAllStandardError());
        static const QRegularExpression line(QStringLiteral(
            "^vexbook: puzzle (\\d+) of 10000: interrupted \\((\\d+) puzzles were added "
            "before it\\)\n$"));
        const QRegularExpressionMatch m = line.match(err);
        QVERIFY2(m.hasMatch(), qPrintable(err));
        const int added = m.captured(2).toInt();
        // The puzzle being made when the signal arrived is numbered one past those added: added +
        // 1.
        QCOMPARE(m.captured(1).toInt(), added + 1);
        QVERIFY2(added > 0 && added < 10000, qPrintable(err));
        // The book holds exactly the puzzles the message reports, and check finds all of them
        // whole.
        QCOMPARE(rowCount(book), added);
        const Run check = vexbook({QStringLiteral("check"), book});
        QVERIFY2(check.code == 0, qPrintable(check.err));
        QVERIFY2(check.out.contains(QStringLiteral("%1 puzzles, no problems found").arg(added)),
                 qPrintable(check.out.right(300)));
    }

    void untitledPuzzlesAreNamedAlike()
    {
        const QString book = path("untitled.pbk");
        // A title of three spaces counts as no title.
        test::writeBook(book, {test::record("CAT", {{"CAT", 1, 1, 1, 3}}, "   ")});
        QVERIFY(vexbook({"list", book}).out.contains(u"   1  [No Title]  "));
        QVERIFY(vexbook({"show", book, "1"}).out.startsWith(u"Puzzle #1 of 1: [No Title]\n"));
        // Asking for #2 in a book of one puzzle is an error that names both the count and the
        // number asked for.
        QCOMPARE(vexbook({"show", book, "2"}).err,
                 QStringLiteral("vexbook: %1 holds 1 puzzle; there is no puzzle #2\n").arg(book));
    }

    void generateIsRepeatable()
    {
        // Generates three puzzles with seed 42 into a new file under m_dir and returns its bytes,
        // or an empty array if no book was made. A failed run only warns; the comparisons then
        // fail.
        auto generate = [&](const QString &name, const QStringList &more) {
            const QString book = m_dir.filePath(name);
            const Run r = vexbook(QStringList{QStringLiteral("generate"), book,
                                              QStringLiteral("--seed"), QStringLiteral("42"),
                                              QStringLiteral("--count"), QStringLiteral("3")} +
                                  more);
            if (r.code != 0)
                qWarning("%s", qPrintable(r.err));
            return QFile::exists(book) ? test::readAll(book) : QByteArray();
        };
        const QByteArray a = generate(QStringLiteral("a.pbk"), {});
        QVERIFY(!a.isEmpty());
        // The same seed and options must give byte-identical books.
        QCOMPARE(generate(QStringLiteral("b.pbk"), {}), a);
        // --numbers changes the output even with the same seed.
        QVERIFY(generate(QStringLiteral("c.pbk"), {QStringLiteral("--numbers")}) != a);

        const QString book = m_dir.filePath(QStringLiteral("a.pbk"));
        const Run list = vexbook({QStringLiteral("list"), book, QStringLiteral("--json")});
        const QJsonArray rows = QJsonDocument::fromJson(list.out.toUtf8()).array();
        QCOMPARE(rows.size(), 3);
        // The defaults: 12 x 12 at low density is 144 / 9 = 16 words.
        QCOMPARE(rows[2].toObject()[QStringLiteral("word_count")].toInt(), 16);
        QCOMPARE(rows[2].toObject()[QStringLiteral("width")].toInt(), 12);

        // 25 is the widest width accepted, since errors_data refuses 26; with high density and any
        // complexity the run must still succeed.
        const Run any = vexbook(
            {QStringLiteral("generate"), m_dir.filePath(QStringLiteral("d.pbk")),
             QStringLiteral("--complexity"), QStringLiteral("any"), QStringLiteral("--width"),
             QStringLiteral("25"), QStringLiteral("--density"), QStringLiteral("high")});
        QCOMPARE(any.code, 0);
    }

    void buildFromWords()
    {
        const QString words = m_dir.filePath(QStringLiteral("words.txt"));
        // Punctuation splits words, letters are raised to capitals, and the repeated Hello counts
        // once. The 20-letter word cannot fit an 8 x 8 grid and is missing from the expected list.
        test::writeAll(words, "Hello, world! Hello again.\nsupercalifragilistic fits nowhere\n");
        const QString book = m_dir.filePath(QStringLiteral("words.pbk"));
        Run r = vexbook({QStringLiteral("build"), book, QStringLiteral("--words"), words,
                         QStringLiteral("--width"), QStringLiteral("8"), QStringLiteral("--height"),
                         QStringLiteral("8"), QStringLiteral("--seed"), QStringLiteral("3")});
        QCOMPARE(r.code, 0);
        r = vexbook({QStringLiteral("show"), book, QStringLiteral("1"), QStringLiteral("--json")});
        QStringList texts;
        for (const QJsonValue &w :
             QJsonDocument::fromJson(r.out.toUtf8()).object()[QStringLiteral("words")].toArray())
            texts << w.toObject()[QStringLiteral("text")].toString();
        texts.sort();
        QCOMPARE(texts, (QStringList{"AGAIN", "FITS", "HELLO", "NOWHERE", "WORLD"}));

        // A file in UTF-16 gives the same words.
        const QString text = QStringLiteral("Caf\u00e9 au lait");
        // FF FE marks little-endian UTF-16. Each QChar's two bytes are then appended as they lie
        // in memory, which matches that mark on a little-endian machine.
        QByteArray utf16("\xff\xfe", 2);
        for (QChar c : text)
            utf16 += QByteArray(reinterpret_cast<const char *>(&c), 2);
        test::writeAll(words, utf16);
        const QString cafe = path("cafe.pbk");
        QCOMPARE(vexbook({"build", cafe, "--words", words, "--seed", "1"}).code, 0);
        r = vexbook({QStringLiteral("show"), cafe, QStringLiteral("1"), QStringLiteral("--json")});
        texts.clear();
        for (const QJsonValue &w :
             QJsonDocument::fromJson(r.out.toUtf8()).object()[QStringLiteral("words")].toArray())
            texts << w.toObject()[QStringLiteral("text")].toString();
        texts.sort();
        // The accented letter stays one letter and is raised to its capital.
        QCOMPARE(texts, (QStringList{QStringLiteral("CAF\u00c9"), "LAIT"}));

        // A word that cannot be placed is named on stderr: NOWHERE is 7 letters long, and in
        // an 8 x 8 grid with 16 crowded words some will not fit.
        test::writeAll(words, "aaaaaaa bbbbbbb ccccccc ddddddd eeeeeee fffffff ggggggg hhhhhhh "
                              "iiiiiii jjjjjjj kkkkkkk lllllll mmmmmmm nnnnnnn ooooooo ppppppp "
                              "qqqqqqq rrrrrrr");
        r = vexbook({QStringLiteral("build"), book, QStringLiteral("--words"), words,
                     QStringLiteral("--width"), QStringLiteral("8"), QStringLiteral("--height"),
                     QStringLiteral("8"), QStringLiteral("--complexity"), QStringLiteral("low")});
        // Leaving words out is no failure: exit 0, with the words left out named only on stderr.
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.contains(QStringLiteral("no place for")), qPrintable(r.err));
    }

    // Each row runs build with --require-all on a 9 x 9 grid, with 5 puzzles, low complexity and
    // seed 5.
    void buildRequireAll_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("crowded, every word placed")
            << QByteArray("apple berry cherry damson elder fig grape guava kiwi lemon lime mango")
            << 0 << QString();
        // TAB lies inside TABLE, so wherever TABLE is placed TAB appears too; the list is refused
        // before any puzzle is made.
        QTest::newRow("a word inside another")
            << QByteArray("table dog tab") << 1
            << QStringLiteral("these words lie inside other words of the list, so no puzzle "
                              "can show them only once: TAB");
        // 14 words of 7 or 8 letters are more than the 9 x 9 grid takes in any try.
        QTest::newRow("too many for the grid")
            << QByteArray("apricot avocado coconut currant kumquat mandarin mulberry rambutan "
                          "satsuma tangelo cowberry bilberry physalis tamarind")
            << 1 << QStringLiteral("tries held every word; the last try found no place for");
    }
    void buildRequireAll()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, code);
        QFETCH(QString, message);
        const QString words = m_dir.filePath(QStringLiteral("all.txt"));
        test::writeAll(words, text);
        const QString book = m_dir.filePath(QStringLiteral("all.pbk"));
        QFile::remove(book);
        const QStringList args{QStringLiteral("build"),        book,
                               QStringLiteral("--words"),      words,
                               QStringLiteral("--width"),      QStringLiteral("9"),
                               QStringLiteral("--height"),     QStringLiteral("9"),
                               QStringLiteral("--count"),      QStringLiteral("5"),
                               QStringLiteral("--complexity"), QStringLiteral("low"),
                               QStringLiteral("--seed"),       QStringLiteral("5")};
        const Run r = vexbook(args + QStringList{QStringLiteral("--require-all")});
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        if (code != 0) {
            QVERIFY(!QFile::exists(book)); // the book this run made goes again
            return;
        }
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        const Run list = vexbook({QStringLiteral("list"), book, QStringLiteral("--json")});
        const QJsonArray rows = QJsonDocument::fromJson(list.out.toUtf8()).array();
        QCOMPARE(rows.size(), 5);
        for (const QJsonValue &row : rows)
            QCOMPARE(row.toObject()[QStringLiteral("word_count")].toInt(), 12);
        QCOMPARE(vexbook({QStringLiteral("check"), book}).code, 0);
        // Without the demand the same list leaves words out now and then.
        QFile::remove(book);
        QVERIFY(vexbook(args).err.contains(QStringLiteral("no place for")));
    }

    // Exit 2 marks a usage error found in the arguments; exit 1 marks a failure met while running,
    // such as a missing file or a puzzle number past the end.
    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString good = data("good.pbk");
        const QString missing = QStringLiteral("/nonexistent/missing.pbk");
        QTest::newRow("no command") << QStringList{} << 2 << QStringLiteral("usage");
        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << 2 << QStringLiteral("unknown command");
        QTest::newRow("unknown option")
            << QStringList{"list", good, "--fast"} << 2 << QStringLiteral("unknown option --fast");
        QTest::newRow("no book") << QStringList{"list"} << 2
                                 << QStringLiteral("list takes one book");
        QTest::newRow("puzzle zero")
            << QStringList{"show", good, "0"} << 2 << QStringLiteral("1 or more");
        QTest::newRow("puzzle past the end")
            << QStringList{"show", good, "3"} << 1 << QStringLiteral("no puzzle #3");
        QTest::newRow("width too large") << QStringList{"generate", "x.pbk", "--width", "26"} << 2
                                         << QStringLiteral("--width must be");
        QTest::newRow("bad density") << QStringList{"generate", "x.pbk", "--density", "thick"} << 2
                                     << QStringLiteral("--density must be");
        QTest::newRow("missing value") << QStringList{"generate", "x.pbk", "--seed"} << 2
                                       << QStringLiteral("--seed needs a value");
        QTest::newRow("build without words")
            << QStringList{"build", "x.pbk"} << 2 << QStringLiteral("--words");
        QTest::newRow("missing book")
            << QStringList{"list", missing} << 1 << QStringLiteral("no such file");
        QTest::newRow("not a book")
            << QStringList{"show", data("notabook.pbk"), "1"} << 1 << QStringLiteral("separator");
        QTest::newRow("missing dictionary")
            << QStringList{"generate", "never.pbk", "--dictionary", "/nonexistent/dictiona.ry"} << 1
            << QStringLiteral("no dictionary");
        QTest::newRow("missing picture")
            << QStringList{"generate", "never.pbk", "--picture", "/nonexistent.bmp"} << 1
            << QStringLiteral("no such picture");
        QTest::newRow("title too long")
            << QStringList{"generate", "never.pbk", "--title", QString(101, u'x')} << 2
            << QStringLiteral("longer than 100");
        QTest::newRow("line break in a title")
            << QStringList{"generate", "never.pbk", "--title", "two\nlines"} << 2
            << QStringLiteral("--title holds a control character");
        // The UTF-16 mark is followed by three bytes, an odd count that cannot form whole 16-bit
        // units.
        test::writeAll(path("utf16.txt"), QByteArray("\xff\xfe\x41\x00\x42", 5));
        QTest::newRow("words in broken UTF-16")
            << QStringList{"build", "never.pbk", "--words", path("utf16.txt")} << 1
            << QStringLiteral("marked as UTF-16 but is not valid UTF-16");
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        // Relative names such as never.pbk resolve inside m_dir, so the last check sees any book a
        // refused run made.
        QDir::setCurrent(m_dir.path());
        const Run r = vexbook(args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every failure must explain itself on stderr.
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.pbk"))));
    }
};

QTEST_GUILESS_MAIN(TestVexbook)
#include "tst_vexbook.moc"
