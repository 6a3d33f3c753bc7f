/*
 * Tests reading one puzzle out of a book file and then replacing or deleting it in place. Each
 * test checks that only that record's bytes change and that a stale view of the book is detected.
 * ReadStoredPuzzle takes a BookScan from ScanBook, which holds record offsets and titles, plus an
 * index; the StoredPuzzle it returns carries the decoded record and its raw bytes. As the tests
 * show, Replace/DeleteStoredPuzzle locate the record afresh, so a puzzle that moved is still hit.
 * One whose bytes changed since it was read is refused with StaleIndex, and a read-only book is
 * left as it was.
 */
#include "bookfixture.h"
#include "core/building/storedpuzzle.h"
#include "core/storage/bookfile.h"
#include "core/storage/booklock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vx;

namespace
{

// Three rows of three letters: CAT runs along row 1, and COW runs diagonally from (1,1) through
// the O at (2,2) to the W at (3,3).
const char *const kRows = "CAT\nXOX\nXXW";

// Every record here holds the same grid and words, so records differ only by title;
// copiesOfOnePuzzle relies on this to make identical copies from one title.
NewRecord puzzle(const QByteArray &title)
{
    return test::record(kRows, {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 3}}, title);
}

// The bytes of record `index` of a book.
QByteArray recordBytes(const QString &path, int index)
{
    Result<BookScan> scan = ScanBook(path);
    // A failed scan stops the whole test binary through qFatal rather than failing one case.
    if (!scan.ok())
        qFatal("cannot scan %s", qPrintable(path));
    const qint64 start = scan->RecordStart[index];
    // start up to recordEnd(index) covers the whole record, with no bytes of its neighbours.
    return test::readAll(path).mid(start, scan->recordEnd(index) - start);
}

} // namespace

// Books are written into m_dir, which exists for the life of the test object and is removed with
// it.
class TestStoredPuzzle : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString book(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void replacedInPlace_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last, read up to the end of the file") << 2;
    }
    // Replaces the chosen record with a different one. The bytes before the record must match
    // exactly, and those after it must match counted from the end of the file, since the new
    // record's size may shift them.
    void replacedInPlace()
    {
        QFETCH(int, index);
        const QString path = book("replace.pbk");
        const BookScan scan =
            test::writeBook(path, {puzzle("One"), puzzle("Two"), puzzle("Three")});
        const QByteArray before = test::readAll(path);

        Result<StoredPuzzle> stored = ReadStoredPuzzle(path, scan, index);
        QVERIFY2(stored.ok(), qPrintable(stored.error().detail));
        QCOMPARE(stored->record.words.size(), 2);
        QCOMPARE(stored->bytes, recordBytes(path, index));

        NewRecord edited = test::record("DOGS\nXXXX\nXXXX", {{"DOGS", 1, 1, 1, 4}}, "Edited");
        // A returned Error tests false when there was no error, so !call means success; the same
        // holds for every write below.
        QVERIFY(!ReplaceStoredPuzzle(stored.value(), edited));

        const QByteArray after = test::readAll(path);
        const qint64 start = scan.RecordStart[index];
        const qint64 end = scan.recordEnd(index);
        QCOMPARE(after.left(start), before.left(start));
        // The tail is taken by its original length, before.size() − end, measured back from the
        // end of the new file.
        QCOMPARE(after.mid(after.size() - (before.size() - end)), before.mid(end));
        // The record on disk must be exactly what EncodeRecord makes of the edited puzzle.
        QCOMPARE(recordBytes(path, index), EncodeRecord(edited).value());
        QCOMPARE(ScanBook(path)->TitleList[index], QByteArray("Edited"));
    }

    void deletingTheOnlyPuzzleLeavesTheHeader()
    {
        const QString path = book("only.pbk");
        const BookScan scan = test::writeBook(path, {puzzle("Alone")});
        Result<StoredPuzzle> stored = ReadStoredPuzzle(path, scan, 0);
        QVERIFY(stored.ok());
        QVERIFY(!DeleteStoredPuzzle(stored.value()));
        // Deleting the last remaining record leaves exactly the header bytes, not an empty file.
        QCOMPARE(test::readAll(path), BookHeader());
    }

    void bookChangedSinceItWasListed()
    {
        const QString path = book("changed.pbk");
        const BookScan listed = test::writeBook(path, {puzzle("One"), puzzle("Two")});

        // Another copy of the program added a puzzle after the chooser read the book.
        QVERIFY(!AppendRecord(path, puzzle("Three")));
        // listed was taken while the book held two puzzles; after the append, a read through it is
        // refused with StaleIndex.
        Result<StoredPuzzle> stale = ReadStoredPuzzle(path, listed, 1);
        QVERIFY(!stale.ok());
        QCOMPARE(stale.error().code, ErrorCode::StaleIndex);

        // Read afresh, then the puzzle before it goes: the edit must land on "Two", now
        // puzzle 0.
        Result<StoredPuzzle> two = ReadStoredPuzzle(path, ScanBook(path).value(), 1);
        QVERIFY(two.ok());
        QVERIFY(!DeleteRecord(path, ScanBook(path).value(), 0));
        // FindStoredPuzzle locates the puzzle in the book as it is now: Two was read as index 1
        // and is found at index 0 once record 0 has gone.
        QCOMPARE(FindStoredPuzzle(two.value())->index, 0);
        QVERIFY(!ReplaceStoredPuzzle(two.value(), puzzle("Two, edited")));
        QCOMPARE(ScanBook(path)->TitleList, QList<QByteArray>({"Two, edited", "Three"}));

        // The puzzle itself was changed meanwhile: nothing is written over it.
        Result<StoredPuzzle> three = ReadStoredPuzzle(path, ScanBook(path).value(), 1);
        QVERIFY(three.ok());
        // three and other both read record 1, Three, from the same scan; other then replaces it
        // with Four.
        Result<StoredPuzzle> other = ReadStoredPuzzle(path, ScanBook(path).value(), 1);
        QVERIFY(!ReplaceStoredPuzzle(other.value(), puzzle("Four")));
        const QByteArray now = test::readAll(path);
        // three still holds the bytes of Three, which are no longer on disk, so both writes
        // through it are refused and the file stays byte-for-byte as now.
        const Error refused = ReplaceStoredPuzzle(three.value(), puzzle("Lost"));
        QCOMPARE(refused.code, ErrorCode::StaleIndex);
        QCOMPARE(DeleteStoredPuzzle(three.value()).code, ErrorCode::StaleIndex);
        QCOMPARE(test::readAll(path), now);
    }

    // Identical records can be told apart only by position; these rows check which copy an edit
    // lands on.
    void copiesOfOnePuzzle_data()
    {
        QTest::addColumn<QList<QByteArray>>("titles");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("removedMeanwhile"); // by another writer, -1: none
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QList<QByteArray>>("after");
        const QList<QByteArray> twice{"Same", "Other", "Same"};
        // Index 2 is chosen, so the second Same goes and the first stays.
        QTest::newRow("delete the second copy")
            << twice << 2 << -1 << false << QList<QByteArray>{"Same", "Other"};
        QTest::newRow("replace the second copy")
            << twice << 2 << -1 << true << QList<QByteArray>{"Same", "Other", "Edited"};
        // The first Same is removed, leaving Other then the second Same.
        QTest::newRow("delete the first copy")
            << twice << 0 << -1 << false << QList<QByteArray>{"Other", "Same"};
        // The chosen number is past the end now: the nearest copy is the one that moved.
        QTest::newRow("a puzzle before it went meanwhile")
            << QList<QByteArray>{"Same", "Gone", "Other", "Same"} << 3 << 1 << false
            << QList<QByteArray>{"Same", "Other"};
    }
    void copiesOfOnePuzzle()
    {
        QFETCH(QList<QByteArray>, titles);
        QFETCH(int, chosen);
        QFETCH(int, removedMeanwhile);
        QFETCH(bool, replace);
        QFETCH(QList<QByteArray>, after);
        const QString path = book("copies.pbk");
        QList<NewRecord> records;
        for (const QByteArray &title : titles)
            records << puzzle(title);
        const BookScan scan = test::writeBook(path, records);
        Result<StoredPuzzle> stored = ReadStoredPuzzle(path, scan, chosen);
        QVERIFY(stored.ok());
        // The removal uses the original scan, after stored was read from it, so the later edit has
        // to find its record in the shrunken book.
        if (removedMeanwhile >= 0)
            QVERIFY(!DeleteRecord(path, scan, removedMeanwhile));
        const Error e = replace ? ReplaceStoredPuzzle(stored.value(), puzzle("Edited"))
                                : DeleteStoredPuzzle(stored.value());
        QVERIFY2(!e, qPrintable(e.detail));
        QCOMPARE(ScanBook(path)->TitleList, after);
    }

    void searchedUnderTheLock()
    {
        // Another writer holds the book, and removes the puzzle before the chosen one before it
        // lets go. A search made before the lock is taken finds the puzzle where it no longer
        // is; made under the lock, it finds it where it is.
        const QString path = book("locked.pbk");
        const BookScan scan =
            test::writeBook(path, {puzzle("One"), puzzle("Two"), puzzle("Three")});
        Result<StoredPuzzle> two = ReadStoredPuzzle(path, scan, 1);
        QVERIFY(two.ok());
        QFile other(path);
        // The test's own handle takes the book's lock first, so the DeleteStoredPuzzle thread
        // started next must wait for it.
        QVERIFY(!openLockedBook(other, QIODevice::ReadWrite | QIODevice::ExistingOnly));
        Error deleted;
        std::thread writer([&] { deleted = DeleteStoredPuzzle(two.value()); });
        // The pause gives the writer thread time to start and block on the lock before the book is
        // changed under it; it is a timing assumption, not a guarantee.
        QThread::msleep(300);
        // Rebuilds the book as the header plus everything from record 1 on, which removes One, and
        // writes it through the locked handle.
        const QByteArray withoutOne = BookHeader() + test::readAll(path).mid(scan.RecordStart[1]);
        QVERIFY(other.seek(0) && other.write(withoutOne) == withoutOne.size());
        // Cuts off the leftover bytes of the old, longer file.
        QVERIFY(other.resize(withoutOne.size()));
        // Closing releases the lock; the waiting delete then searches the new book and must remove
        // Two, now at index 0, leaving only Three.
        other.close();
        writer.join();
        QVERIFY2(!deleted, qPrintable(deleted.detail));
        QCOMPARE(ScanBook(path)->TitleList, QList<QByteArray>{"Three"});
    }

    void readOnlyBookIsLeftAlone()
    {
        // The superuser may write any file: as root the writers run in a child process that
        // has become an ordinary user, who owns the book and may write its folder.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("readonly.pbk"));
        const BookScan scan = test::writeBook(path, {puzzle("One")});
        Result<StoredPuzzle> stored = ReadStoredPuzzle(path, scan, 0);
        QVERIFY(stored.ok());
        // Only the owner may read the file, and no one may write it.
        QFile::setPermissions(path, QFile::ReadOwner);
        const QByteArray before = test::readAll(path);
        // Both calls must return an error, and the file must stay byte-for-byte as before.
        auto refused = [&] {
            return ReplaceStoredPuzzle(stored.value(), puzzle("Two")).code != ErrorCode::None &&
                   DeleteStoredPuzzle(stored.value()).code != ErrorCode::None;
        };
        if (geteuid() == 0) {
            // The child takes this id as both its group and its user; the folder and the book are
            // handed to it first so that it owns them.
            constexpr uid_t kNobody = 65534;
            for (const QString &p : {dir.path(), path})
                QCOMPARE(::chown(QFile::encodeName(p).constData(), kNobody, kNobody), 0);
            // Runs the check in a forked child so that the test process keeps root. The exit
            // status reports the outcome: 0 means both writes were refused, 1 means one got
            // through, and 2 means the identity could not be dropped.
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // setgid comes before setuid because a process that has given up root can no
                // longer change its group. The geteuid check ensures root was really shed.
                if (setgid(kNobody) != 0 || setuid(kNobody) != 0 || geteuid() == 0)
                    _exit(2);
                // _exit skips the destructors and exit handlers the child shares with the parent,
                // such as that of the QTemporaryDir, which would otherwise remove the folder.
                _exit(refused() ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        } else {
            QVERIFY(refused());
        }
        QCOMPARE(test::readAll(path), before);
    }
};

QTEST_GUILESS_MAIN(TestStoredPuzzle)
#include "tst_storedpuzzle.moc"
