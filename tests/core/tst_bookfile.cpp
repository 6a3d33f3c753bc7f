/*
 * Exercises the book storage layer end to end. Records are built with small helpers, written into
 * books in a temporary folder, and read back through the scan, the record reader, the rewriters,
 * the in-place progress writers, the batch appender and the repairer. Most tests compare the raw
 * file bytes before and after a call, so a failed or refused write must leave the file exactly as
 * it was. Writers return an Error that is false on success, which is why the tests assert them
 * with a leading negation. Helper classes lower the file-size limit, hold the book's lock from
 * outside and shorten the lock wait, and each restores what it changed when destroyed, so
 * disk-full and busy cases run inside one process.
 */
#include "bookfixture.h"
#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"
#include "core/storage/booklock.h"
#include "core/storage/bookrepair.h"
#include "core/storage/picturearchive.h"
#include "core/storage/plainfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vx;
using vx::test::Placed;

namespace
{

// The puzzle most tests use: CAT across, COW down, TOW up the diagonal.
NewRecord catRecord(const QByteArray &title = "Cats")
{
    // The three rows make a 4 by 3 grid of 12 cells. Each word gives its start row, start column,
    // end row and end column, counted from 1, so TOW runs from row 3 column 2 to row 1 column 4.
    return test::record("CATW\n"
                        "OXOX\n"
                        "WTXX",
                        {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}, {"TOW", 3, 2, 1, 4}}, title);
}

// Makes writes past `bytes` fail for this process, as a full disk would.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored first because a write past the soft limit would otherwise raise that
    // signal and end the test process. With the signal ignored, the write fails with an error,
    // which the writers under test must report. Only the soft limit is lowered, so the destructor
    // can raise it again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    // Restores the limits saved at construction. When two of these nest, the inner one is
    // destroyed first and puts back the outer one's lower limit, then the outer one restores the
    // original. The signal stays ignored afterwards.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// Raw record bytes with a given total length (separator included), for scan tests.
QByteArray rawRecord(qint64 length, const QByteArray &title)
{
    // The fixed part alone encodes to 1000 bytes, so the length must cover at least that plus the
    // separator. The rest of the body is padded with 'x' and closed by one separator, so the
    // record ends exactly at the given length.
    PuzzleRecord r;
    r.Width = 1;
    r.Height = 1;
    setField(r.Title, title);
    QByteArray bytes = r.encode();
    bytes.append(QByteArray(length - bytes.size() - kSeparatorSize, 'x'));
    bytes.append(QByteArray(kSeparatorSize, kSeparatorByte));
    return bytes;
}

// A record whose grid and one word are consistent, whatever the sides: only the sides can
// make it damage.
QByteArray gridRecord(int width, int height)
{
    // The sides go into the fixed part unchecked. The grid holds width times height cells
    // beginning with AB, for the single entry at row 1, columns 1 to 2. For example, 31 by 31
    // gives 961 cells: AB and then 959 C's.
    PuzzleRecord r;
    r.Width = static_cast<qint16>(width);
    r.Height = static_cast<qint16>(height);
    r.WordCount = 1;
    QByteArray bytes = r.encode();
    bytes += makeEntry("AB", 1, 1, 1, 2);
    bytes += "AB" + QByteArray(qsizetype(width) * height - 2, 'C');
    bytes += QByteArray(kSeparatorSize, kSeparatorByte);
    return bytes;
}

// Packs a small fake bitmap ("BM" plus 900 bytes) from the given folder into p.zip there and
// points the record at it. qFatal ends the run if packing fails, because every caller relies on
// the archive existing.
NewRecord pictureRecord(const QString &folder)
{
    NewRecord r = catRecord("Pictured");
    test::writeAll(folder + QStringLiteral("/p.bmp"), QByteArray("BM") + QByteArray(900, 'q'));
    r.archivePath = folder + QStringLiteral("/p.zip");
    if (PackPicture(folder + QStringLiteral("/p.bmp"), r.archivePath) != PictureOk)
        qFatal("cannot pack the picture");
    return r;
}

// Holds the book's lock from outside, as another program would.
class ForeignLock
{
public:
    // flock locks the open file, not the path, so the lock stays with this file even after another
    // file is renamed over the path. A read-only open is enough for flock.
    explicit ForeignLock(const QString &book)
        : m_file(book)
    {
        if (!m_file.open(QIODevice::ReadOnly) || ::flock(m_file.handle(), LOCK_EX) != 0)
            qFatal("cannot lock %s", qPrintable(book));
    }
    // Closing the only descriptor releases the flock lock.
    void release() { m_file.close(); }

private:
    QFile m_file;
};

// Scope guard for the writers' lock wait, given in milliseconds.
struct LockWait {
    explicit LockWait(int ms) { setBookLockWait(ms); }
    ~LockWait() { setBookLockWait(m_old); }
    // The member initialiser runs before the constructor body, so the previous wait is saved
    // before setBookLockWait replaces it.
    int m_old = bookLockWait();
};

} // namespace

// All test functions share one object and m_dir is a single folder for all of them. Each test
// therefore uses its own file names, and the rows of a data-driven test overwrite the same file.
class TestBookFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Checks the byte layout of the 1000-byte fixed part field by field, then checks that decoding
    // and re-encoding reproduces it exactly.
    void fixedPartLayout()
    {
        PuzzleRecord r;
        r.Width = 12;
        r.Height = -2;
        r.WordCount = 0x0102;
        setField(r.Title, "Title");
        setField(r.Description, "Desc");
        setField(r.HiddenClue, "Clue");
        setField(r.HiddenWord, "Word");
        r.TimesSolved = 7;
        r.HasPicture = -1;
        r.TimeLeft = 1.5f;
        const QByteArray b = r.encode();
        QCOMPARE(b.size(), 1000);
        // Width, Height and WordCount are little-endian 16-bit values at offsets 0, 2 and 4. The
        // negative height is stored as its two's complement.
        QCOMPARE(b.mid(0, 6), QByteArray("\x0c\x00\xfe\xff\x02\x01", 6));
        // Text fields are padded with spaces to their width: Title fills 6 to 105, Description
        // starts at 106, HiddenClue at 356 and HiddenWord at 456.
        QCOMPARE(b.mid(6, 6), QByteArray("Title "));
        QCOMPARE(b.at(105), ' ');
        QCOMPARE(b.mid(106, 5), QByteArray("Desc "));
        QCOMPARE(b.mid(356, 5), QByteArray("Clue "));
        QCOMPARE(b.mid(456, 5), QByteArray("Word "));
        QCOMPARE(b.mid(506, 2), QByteArray("\x07\x00", 2));
        // HasPicture set to -1 is stored as two 0xFF bytes at offset 512.
        QCOMPARE(b.mid(512, 2), QByteArray("\xff\xff", 2));
        QCOMPARE(b.mid(514, 4), QByteArray("\x00\x00\xc0\x3f", 4)); // 1.5f little-endian
        // Everything from offset 518 up to byte 1000 is zero.
        QCOMPARE(b.mid(518), QByteArray(482, '\0'));
        const PuzzleRecord back = PuzzleRecord::decode(b.constData());
        QCOMPARE(back.encode(), b);
        QCOMPARE(fieldText(back.Title), QByteArray("Title"));
    }

    // Writes a plain record, a record with a blank title and a pictured record, then scans the
    // book and reads each record back field by field.
    void appendScanReadRoundTrip()
    {
        QTemporaryDir pics;
        const QString picture = pics.filePath(QStringLiteral("pic.bmp"));
        test::writeAll(picture, QByteArray("BM") + QByteArray(3000, '\x40'));
        NewRecord withPicture = catRecord("With picture");
        // The archive name is arbitrary: PackPicture writes the zip wherever archivePath points,
        // and the record embeds that file's bytes.
        withPicture.archivePath = pics.filePath(QStringLiteral("~tmp.tmp"));
        QCOMPARE(PackPicture(picture, withPicture.archivePath), qint16(PictureOk));

        const QString book = path(QStringLiteral("round.pbk"));
        // writeBook returns the scan of the book it made, and later calls take it as their
        // listing.
        const BookScan scan = test::writeBook(book, {catRecord(), catRecord("   "), withPicture});
        QCOMPARE(scan.RecordCount(), 3);
        // The first record follows the 100-byte book header.
        QCOMPARE(scan.RecordStart.first(), qint64(100));
        // A title of only spaces is listed as "[No Title]".
        QCOMPARE(scan.TitleList, (QList<QByteArray>{"Cats", "[No Title]", "With picture"}));
        QCOMPARE(scan.fileSize, QFileInfo(book).size());

        for (int i = 0; i < 3; ++i) {
            Result<LoadedRecord> rec = ReadRecord(book, scan, i);
            QVERIFY2(rec.ok(), qPrintable(rec.error().detail));
            QCOMPARE(rec->fixed.Width, qint16(4));
            QCOMPARE(rec->fixed.WordCount, qint16(3));
            QCOMPARE(rec->grid, QByteArray("CATWOXOXWTXX"));
            QCOMPARE(rec->words.size(), 3);
            QCOMPARE(rec->words[2].text, QByteArray("TOW"));
            QCOMPARE(rec->words[2].StartRow, quint8(3));
            QCOMPARE(rec->words[2].EndCol, quint8(4));
            for (const WordEntry &w : rec->words) {
                QCOMPARE(w.FoundFlag, 'N');
                // Each stored word's coordinates must spell the word in the 4 by 3 grid.
                QVERIFY(WordLiesAt(rec->grid, 4, 3, w));
            }
            QCOMPARE(rec->fixed.hasPicture(), i == 2);
        }
        Result<LoadedRecord> last = ReadRecord(book, scan, 2);
        // The embedded archive unpacks to the original file name and bytes.
        Result<UnpackedPicture> pic = UnpackPictureData(last->pictureArchive);
        QVERIFY(pic.ok());
        QCOMPARE(pic->name, QStringLiteral("pic.bmp"));
        QCOMPARE(pic->data, test::readAll(picture));

        // Without a picture the grid is followed directly by the separator.
        const QByteArray bytes = test::readAll(book);
        const qint64 firstEnd = scan.RecordStart[1];
        // The first record ends where the second starts, so its 12 grid bytes sit just before the
        // 5-byte separator.
        QCOMPARE(bytes.mid(firstEnd - 5 - 12, 12), QByteArray("CATWOXOXWTXX"));
        QCOMPARE(bytes.mid(firstEnd - 5, 5), QByteArray(5, kSeparatorByte));
        QVERIFY(bytes.endsWith(QByteArray(5, kSeparatorByte)));
        QCOMPARE(bytes.left(100), BookHeader());
    }

    // Copying a read record's raw entries into a new record and appending it must reset every
    // FoundFlag to 'N', so a re-saved puzzle starts unsolved.
    void resavedEntriesStartUnsolved()
    {
        const QString book = path(QStringLiteral("resave.pbk"));
        BookScan scan = test::writeBook(book, {catRecord()});
        Result<LoadedRecord> rec = ReadRecord(book, scan, 0);
        QVERIFY(rec.ok());
        // Writing the flags back as read changes nothing; the next call then marks COW found.
        QVERIFY(!WriteProgress(book, 100, {rec->words[0], rec->words[1], rec->words[2]}, {}));
        QList<WordEntry> words = rec->words;
        words[1].FoundFlag = 'Y';
        QVERIFY(!WriteProgress(book, 100, words, {}));
        rec = ReadRecord(book, scan, 0);
        QCOMPARE(rec->words[1].FoundFlag, 'Y');

        NewRecord again;
        again.fixed = rec->fixed;
        again.grid = rec->grid;
        for (const WordEntry &w : rec->words)
            again.entries << w.raw();
        QVERIFY(!AppendRecord(book, again));
        scan = ScanBook(book).value();
        QCOMPARE(scan.RecordCount(), 2);
        const Result<LoadedRecord> copy = ReadRecord(book, scan, 1);
        for (const WordEntry &w : copy->words)
            QCOMPARE(w.FoundFlag, 'N');
    }

    // Each row places a separator's first byte at a position near the edges of the first three
    // scan windows.
    void scanFindsSeparatorsAcrossWindows_data()
    {
        QTest::addColumn<qint64>("separatorAt");
        // Window k starts at kScanStep k and is kScanWindow bytes long: separators that end,
        // start or straddle the ends of the first three windows.
        const qint64 w = kScanWindow, step = kScanStep;
        for (qint64 at :
             {step - 5, step - 4, step - 1, step, step + 1, w - 1, w, 2 * step - 5, 2 * step - 1,
              2 * step, 2 * step + 4, 2 * step + 5, 3 * step - 5, 3 * step})
            QTest::newRow(qPrintable(QString::number(at))) << at;
    }
    void scanFindsSeparatorsAcrossWindows()
    {
        QFETCH(qint64, separatorAt);
        const QString book = path(QStringLiteral("windows.pbk"));
        QByteArray bytes = BookHeader();
        // The header is 100 bytes, so a first record of separatorAt + 5 - 100 bytes puts its
        // separator at separatorAt to separatorAt + 4 and the second record at separatorAt + 5.
        // For example, separatorAt = kScanStep - 1 makes the separator cross the start of the
        // second window.
        bytes += rawRecord(separatorAt + 5 - 100, "First");
        bytes += rawRecord(1200, "Second");
        test::writeAll(book, bytes);
        Result<BookScan> scan = ScanBook(book);
        QVERIFY(scan.ok());
        QCOMPARE(scan->RecordStart, (QList<qint64>{100, separatorAt + 5}));
        QCOMPARE(scan->TitleList, (QList<QByteArray>{"First", "Second"}));
    }

    void scanEdgeCases()
    {
        // A book of its header alone still lists one entry; callers check the length.
        const QString empty = path(QStringLiteral("empty.pbk"));
        // CreateBook writes only the header. The scan still reports one record start at 100 with
        // the blank-title label, so callers must compare RecordStart with fileSize to see the book
        // is empty.
        QVERIFY(!CreateBook(empty));
        Result<BookScan> scan = ScanBook(empty);
        QVERIFY(scan.ok());
        QCOMPARE(scan->RecordStart, QList<qint64>{100});
        QCOMPARE(scan->TitleList, QList<QByteArray>{"[No Title]"});
        QCOMPARE(scan->fileSize, qint64(100));

        // A missing book is NotFound, which is distinct from OpenFailed for paths that exist but
        // cannot be read as a file.
        QCOMPARE(ScanBook(path(QStringLiteral("missing.pbk"))).error().code, ErrorCode::NotFound);

        // The scan can be stopped between hits.
        const QString book = path(QStringLiteral("three.pbk"));
        test::writeBook(book, {catRecord(), catRecord(), catRecord()});
        int hits = 0;
        // The callback is asked whether to go on. Returning false at the first hit ends the scan
        // with Aborted instead of a partial listing.
        scan = ScanBook(book, [&] { return ++hits < 1; });
        QCOMPARE(scan.error().code, ErrorCode::Aborted);
    }

    void createBookKeepsTheRest()
    {
        // CreateBook overwrites the first 100 bytes of an existing file and does not truncate the
        // rest.
        const QString file = path(QStringLiteral("longer.pbk"));
        test::writeAll(file, QByteArray(300, 'z'));
        QVERIFY(!CreateBook(file));
        const QByteArray bytes = test::readAll(file);
        QCOMPARE(bytes.size(), 300);
        QCOMPARE(bytes.left(100), BookHeader());
        QCOMPARE(bytes.mid(100), QByteArray(200, 'z'));
        QCOMPARE(CreateBook(m_dir.path()).code, ErrorCode::OpenFailed); // a folder
    }

    // Each row damages a one-record book built from catRecord. Offsets count from the start of the
    // file, so 100, 102, 104 and 612 are the record's width, height, word count and HasPicture.
    void damagedBooksAreErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        const QByteArray good = [] {
            QTemporaryDir d;
            const QString p = d.filePath(QStringLiteral("g.pbk"));
            test::writeBook(p, {catRecord()});
            return test::readAll(p);
        }();
        const int damaged = int(ErrorCode::Damaged);
        auto patched = [&](int offset, QByteArray with) {
            QByteArray b = good;
            b.replace(offset, with.size(), with);
            return b;
        };
        QTest::newRow("cut in the fixed part") << good.left(600) << damaged;
        // Cuts the book 12 bytes into the word entries that follow the 1000-byte fixed part.
        QTest::newRow("cut in a word entry") << good.left(1000 + 12) << damaged;
        QTest::newRow("cut in the grid") << good.left(good.size() - 8) << damaged;
        QTest::newRow("257 words") << patched(104, QByteArray("\x01\x01", 2)) << damaged;
        QTest::newRow("negative word count") << patched(104, QByteArray("\xff\xff", 2)) << damaged;
        QTest::newRow("more words than entries")
            << patched(104, QByteArray("\x09\x00", 2)) << damaged;
        QTest::newRow("zero width") << patched(100, QByteArray("\x00\x00", 2)) << damaged;
        QTest::newRow("negative height") << patched(102, QByteArray("\x00\x80", 2)) << damaged;
        // Width 31 is within 1 to 31, but 31 columns by 3 rows need 93 grid cells, more than the
        // record holds.
        QTest::newRow("grid larger than the record")
            << patched(100, QByteArray("\x1f\x00", 2)) << damaged;
        // HasPicture claims an archive, but only the separator follows the grid.
        QTest::newRow("picture flag without picture")
            << patched(612, QByteArray("\xff\xff", 2)) << damaged;
        // Text with no separator scans as one record whose fixed part is nonsense; reading it must
        // report the damage.
        QTest::newRow("not a book")
            << QByteArray("Dear diary,\nnot a puzzle book at all.\n").repeated(40) << damaged;
    }
    // The scan succeeds on every row because it only looks for separators and titles. The damage
    // shows when record 0 is read, as Damaged with a non-empty detail.
    void damagedBooksAreErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        const QString book = path(QStringLiteral("damaged.pbk"));
        test::writeAll(book, bytes);
        Result<BookScan> scan = ScanBook(book);
        QVERIFY(scan.ok());
        Result<LoadedRecord> rec = ReadRecord(book, scan.value(), 0);
        QVERIFY(!rec.ok());
        QCOMPARE(int(rec.error().code), code);
        QVERIFY(!rec.error().detail.isEmpty());
    }

    void oversizedGridsAreDamage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("sound");
        // 31 is the largest allowed side. A side of 32 either way, or a 2000 by 2000 grid of four
        // million cells, is damage.
        QTest::newRow("31 x 31") << 31 << 31 << true;
        QTest::newRow("32 x 1") << 32 << 1 << false;
        QTest::newRow("1 x 32") << 1 << 32 << false;
        QTest::newRow("2000 x 2000") << 2000 << 2000 << false;
    }
    void oversizedGridsAreDamage()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, sound);
        const QString book = path(QStringLiteral("wide.pbk"));
        // The full reader and ReadFixedPart at offset 100 must agree on every row.
        test::writeAll(book, BookHeader() + gridRecord(width, height));
        const BookScan scan = ScanBook(book).value();
        QCOMPARE(scan.RecordCount(), 1);
        const Result<LoadedRecord> rec = ReadRecord(book, scan, 0);
        QCOMPARE(rec.ok(), sound);
        // The statistics window reads only the fixed part; it refuses the same records.
        const Result<PuzzleRecord> fixed = ReadFixedPart(book, 100);
        QCOMPARE(fixed.ok(), sound);
        if (!sound) {
            QCOMPARE(rec.error().code, ErrorCode::Damaged);
            QVERIFY2(rec.error().detail.contains(QStringLiteral("outside 1 to 31")),
                     qPrintable(rec.error().detail));
        } else {
            QVERIFY(CheckRecord(rec.value()).isEmpty());
        }
    }

    // Counts distinct placements in any direction. A palindrome read both ways counts once,
    // matching ignores case and spaces, and a one-letter word counts once per cell, so X in XAX /
    // AXA gives 3.
    void placementsAreCountedOnce_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("places");
        QTest::newRow("twice") << QByteArray("DOGD\nXXXO\nXXXG") << QByteArray("DOG") << 2;
        QTest::newRow("backwards") << QByteArray("GOD") << QByteArray("DOG") << 1;
        QTest::newRow("diagonal") << QByteArray("CXX\nXAX\nXXT") << QByteArray("cat") << 1;
        QTest::newRow("palindrome") << QByteArray("ABA\nXXX") << QByteArray("ABA") << 1;
        // AAA holds AA at columns 1-2 and 2-3. Reading them backwards covers the same cells and is
        // not counted again.
        QTest::newRow("overlapping pairs") << QByteArray("AAA") << QByteArray("AA") << 2;
        QTest::newRow("one letter") << QByteArray("XAX\nAXA") << QByteArray("X") << 3;
        QTest::newRow("with a space") << QByteArray("NEWYORK") << QByteArray("NEW YORK") << 1;
        QTest::newRow("nowhere") << QByteArray("DOG") << QByteArray("CAT") << 0;
        QTest::newRow("longer than the grid") << QByteArray("AAA") << QByteArray("AAAA") << 0;
    }
    void placementsAreCountedOnce()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, word);
        QFETCH(int, places);
        const test::TextGrid g = test::grid(rows.constData());
        QCOMPARE(CountPlacements(g.cells, g.width, g.height, word), places);
    }

    void largeRecordsLoadAndRewrite()
    {
        // A picture archive of 40 000 bytes makes a record past the old 16-bit limit.
        const QString book = path(QStringLiteral("large.pbk"));
        const QString archive = path(QStringLiteral("big.zip"));
        QByteArray noise;
        // A fixed seed and multiplier make the same 60 000 bytes on every run, so failures repeat.
        quint32 x = 12345;
        for (int i = 0; i < 60000; ++i) {
            x = x * 1103515245u + 12345u;
            noise.append(static_cast<char>((x >> 16) % 250)); // no 0xFF bytes
        }
        test::writeAll(path(QStringLiteral("noise.bmp")), noise);
        QCOMPARE(PackPicture(path(QStringLiteral("noise.bmp")), archive), qint16(PictureOk));
        // Other programs may have written it: the writers here keep below 32 767 bytes.
        NewRecord big = catRecord("Big");
        // The record is assembled by hand because the writers refuse records this large.
        // HasPicture at 512-513 is set to 0xFFFF and the archive goes into the record's bytes.
        QByteArray bigBytes = EncodeRecord(big).value();
        bigBytes[512] = '\xff'; // HasPicture
        bigBytes[513] = '\xff';
        // Inserting before the last kSeparatorSize bytes keeps the separator at the very end of
        // the record.
        bigBytes.insert(bigBytes.size() - kSeparatorSize, test::readAll(archive));
        test::writeBook(book, {catRecord("A")});
        // The book becomes A, the big record and C, concatenated with no gaps.
        test::writeAll(book, test::readAll(book) + bigBytes + EncodeRecord(catRecord("C")).value());
        BookScan scan = ScanBook(book).value();
        QVERIFY(scan.recordEnd(1) - scan.RecordStart[1] > 32767);
        Result<LoadedRecord> rec = ReadRecord(book, scan, 1);
        QVERIFY2(rec.ok(), qPrintable(rec.error().detail));
        QCOMPARE(UnpackPictureData(rec->pictureArchive)->data, noise);
        // Deleting the big record rewrites the book and must copy the records on both sides
        // unchanged.
        QVERIFY(!DeleteRecord(book, scan, 1));
        scan = ScanBook(book).value();
        QCOMPARE(scan.TitleList, (QList<QByteArray>{"A", "C"}));
    }

    void rewrites_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("replace");
        QTest::newRow("delete first") << 0 << false;
        QTest::newRow("delete middle") << 1 << false;
        QTest::newRow("delete last") << 2 << false;
        QTest::newRow("replace first") << 0 << true;
        QTest::newRow("replace middle") << 1 << true;
        QTest::newRow("replace last") << 2 << true;
    }
    void rewrites()
    {
        QFETCH(int, index);
        QFETCH(bool, replace);
        const QString book = path(QStringLiteral("rewrite.pbk"));
        const BookScan scan =
            test::writeBook(book, {catRecord("A"), catRecord("BB"), catRecord("CCC")});
        const QByteArray before = test::readAll(book);
        // Slices record i out of the book as it was before the call, using the scan's start and
        // end offsets.
        auto recordBytes = [&](int i) {
            return before.mid(scan.RecordStart[i], scan.recordEnd(i) - scan.RecordStart[i]);
        };
        NewRecord newOne = catRecord("New");
        Error e =
            replace ? ReplaceRecord(book, scan, index, newOne) : DeleteRecord(book, scan, index);
        QVERIFY2(!e, qPrintable(e.detail));

        // The expected book is the header plus every other record copied byte for byte, with a
        // replacement encoded afresh in the place of the old record.
        QByteArray expected = BookHeader();
        for (int i = 0; i < 3; ++i) {
            if (i != index)
                expected += recordBytes(i);
            else if (replace)
                expected += EncodeRecord(newOne).value();
        }
        QCOMPARE(test::readAll(book), expected);
        // Hidden files are listed too, so a dot-named temporary left by the rewrite would show up.
        QCOMPARE(QDir(m_dir.path())
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral("rewrite")),
                 QStringList{QStringLiteral("rewrite.pbk")}); // no temporary book left
    }

    void deletingTheOnlyRecordLeavesTheHeader()
    {
        const QString book = path(QStringLiteral("only.pbk"));
        const BookScan scan = test::writeBook(book, {catRecord()});
        QVERIFY(!DeleteRecord(book, scan, 0));
        // Deleting the only record leaves exactly the 100-byte header.
        QCOMPARE(test::readAll(book), BookHeader());
    }

    void recordsStayBelowTheOldLimit_data()
    {
        QTest::addColumn<int>("recordSize"); // separator included
        QTest::addColumn<bool>("written");
        QTest::newRow("32 766 bytes") << 32766 << true;
        QTest::newRow("32 767 bytes") << 32767 << false;
        QTest::newRow("40 000 bytes") << 40000 << false;
    }
    void recordsStayBelowTheOldLimit()
    {
        // Other readers of the format count a record's length in a signed 16-bit number.
        QFETCH(int, recordSize);
        QFETCH(bool, written);
        NewRecord r = catRecord();
        // plain is the encoded size without a picture. The archive file is padded so the record
        // with the picture totals recordSize, separator included. For example, a recordSize of
        // 32766 and a plain size P give an archive of 32766 - P bytes.
        const qsizetype plain = EncodeRecord(r).value().size();
        r.archivePath = path(QStringLiteral("archive.zip"));
        test::writeAll(r.archivePath, QByteArray(recordSize - plain, 'z'));
        const QString book = path(QStringLiteral("limit.pbk"));
        const BookScan scan = test::writeBook(book, {catRecord("A")});
        const QByteArray before = test::readAll(book);
        const Error appended = AppendRecord(book, r);
        if (written) {
            QVERIFY2(!appended, qPrintable(appended.detail));
            QCOMPARE(test::readAll(book).size(), before.size() + recordSize);
            return;
        }
        QCOMPARE(appended.code, ErrorCode::TooLarge);
        QVERIFY2(appended.detail.contains("picture is too large for this many words"),
                 qPrintable(appended.detail));
        // Replace is refused the same way, and the book's bytes must be unchanged after both
        // calls.
        QCOMPARE(ReplaceRecord(book, scan, 0, r).code, ErrorCode::TooLarge);
        QCOMPARE(test::readAll(book), before);
    }

    void bookCutInItsLastSeparator_data()
    {
        QTest::addColumn<int>("cut");   // bytes missing at the end of the book
        QTest::addColumn<int>("index"); // the record deleted or replaced
        QTest::addColumn<bool>("replace");
        QTest::newRow("whole separator, delete the first") << 5 << 0 << false;
        QTest::newRow("two bytes of it, delete the middle") << 2 << 1 << false;
        QTest::newRow("one byte of it, replace the first") << 1 << 0 << true;
        QTest::newRow("whole separator, delete the cut record") << 5 << 2 << false;
        QTest::newRow("whole separator, replace the cut record") << 5 << 2 << true;
    }
    void bookCutInItsLastSeparator()
    {
        QFETCH(int, cut);
        QFETCH(int, index);
        QFETCH(bool, replace);
        const QString book = path(QStringLiteral("cut.pbk"));
        test::writeBook(book, {catRecord("A"), catRecord("B"), catRecord("C")});
        const QByteArray whole = test::readAll(book);
        // Removing up to 5 bytes only removes separator bytes of the last record, so the scan
        // still counts three records.
        test::writeAll(book, whole.left(whole.size() - cut));
        const BookScan scan = ScanBook(book).value();
        QCOMPARE(scan.RecordCount(), 3);

        // Its words and grid are whole, so the last puzzle loads; the check still tells.
        Result<LoadedRecord> last = ReadRecord(book, scan, 2);
        QVERIFY2(last.ok(), qPrintable(last.error().detail));
        QCOMPARE(CheckRecord(last.value()),
                 QStringList{"the book ends without this puzzle's separator; \"vexbook "
                             "repair\" writes it, and so does deleting or replacing a "
                             "puzzle"});

        // Both operations rewrite the book from this scan even though its last separator is short.
        const Error e = replace ? ReplaceRecord(book, scan, index, catRecord("New"))
                                : DeleteRecord(book, scan, index);
        QVERIFY2(!e, qPrintable(e.detail));
        // The result is a sound book: every record ends with its separator and reads.
        const QByteArray after = test::readAll(book);
        // The book must end with exactly one separator: the tail is sealed again and no second
        // separator is stacked after the one written.
        QVERIFY(after.endsWith(QByteArray(kSeparatorSize, kSeparatorByte)));
        QVERIFY(!after.endsWith(QByteArray(kSeparatorSize + 1, kSeparatorByte)));
        const BookScan again = ScanBook(book).value();
        QList<QByteArray> titles{"A", "B", "C"};
        if (replace)
            titles[index] = "New";
        else
            titles.removeAt(index);
        QCOMPARE(again.TitleList, titles);
        for (int i = 0; i < again.RecordCount(); ++i) {
            Result<LoadedRecord> rec = ReadRecord(book, again, i);
            QVERIFY2(rec.ok() && CheckRecord(rec.value()).isEmpty(),
                     qPrintable(QString::number(i)));
        }
    }

    void lastRecordCutInItsGridDoesNotLoad()
    {
        const QString book = path(QStringLiteral("cutgrid.pbk"));
        test::writeBook(book, {catRecord("A"), catRecord("B")});
        const QByteArray whole = test::readAll(book);
        // The seven bytes removed are the 5-byte separator and the last 2 grid cells.
        test::writeAll(book, whole.left(whole.size() - 7));
        const BookScan scan = ScanBook(book).value();
        Result<LoadedRecord> rec = ReadRecord(book, scan, 1);
        QCOMPARE(rec.error().code, ErrorCode::Damaged);
        QVERIFY2(rec.error().detail.contains("does not end with a separator"),
                 qPrintable(rec.error().detail));
        // Deleting it repairs the book.
        QVERIFY(!DeleteRecord(book, scan, 1));
        // Deleting the damaged last record leaves the book cut exactly at that record's start.
        QCOMPARE(test::readAll(book), whole.left(scan.RecordStart[1]));
    }

    void staleListingIsRefused()
    {
        const QString book = path(QStringLiteral("stale.pbk"));
        // scan is taken before C is appended, so its file size and start offsets no longer match
        // the book.
        const BookScan scan = test::writeBook(book, {catRecord("A"), catRecord("B")});
        QVERIFY(!AppendRecord(book, catRecord("C")));
        const QByteArray before = test::readAll(book);
        QCOMPARE(DeleteRecord(book, scan, 0).code, ErrorCode::StaleIndex);
        QCOMPARE(ReplaceRecord(book, scan, 1, catRecord()).code, ErrorCode::StaleIndex);
        QCOMPARE(test::readAll(book), before);
        // With a fresh scan, index 3 is past the three records, which is InvalidInput rather than
        // a stale listing.
        QCOMPARE(DeleteRecord(book, ScanBook(book).value(), 3).code, ErrorCode::InvalidInput);
    }

    void failedWritesLeaveTheBookAsItWas()
    {
        const QString book = path(QStringLiteral("full.pbk"));
        const BookScan scan = test::writeBook(book, {catRecord("A"), catRecord("B")});
        const QByteArray before = test::readAll(book);
        {
            // The disk fills up in the middle of the new record.
            FileSizeLimit limit(static_cast<rlim_t>(before.size() + 500));
            // The limit falls 500 bytes past the book's end, inside the new record's 1000-byte
            // fixed part.
            QCOMPARE(AppendRecord(book, catRecord("C")).code, ErrorCode::WriteFailed);
            // The rewrite's new book cannot be finished either.
            FileSizeLimit tighter(static_cast<rlim_t>(before.size() - 200));
            QCOMPARE(ReplaceRecord(book, scan, 0, catRecord("Longer title")).code,
                     ErrorCode::WriteFailed);
        }
        QCOMPARE(test::readAll(book), before);
        QCOMPARE(
            QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("full")),
            QStringList{QStringLiteral("full.pbk")});
        // After the failure the next append still makes a sound book.
        QVERIFY(!AppendRecord(book, catRecord("C")));
        QCOMPARE(ScanBook(book)->TitleList, (QList<QByteArray>{"A", "B", "C"}));
    }

    void aBatchKeepsWholeRecordsWhenTheDiskFills()
    {
        // The batch writes its records in one block; the disk fills in the middle of the
        // fourth. The book keeps the three before it, whole, and the writer says so.
        const QString book = path(QStringLiteral("batchfull.pbk"));
        test::writeBook(book, {catRecord("A")});
        const QByteArray before = test::readAll(book);
        // Every catRecord with a one-letter title encodes to the same size, so a limit of 3.5
        // records lets B, C and D in whole and stops E halfway.
        const qsizetype size = EncodeRecord(catRecord("B")).value().size();
        BookAppender appender;
        QVERIFY(!appender.open(book));
        for (const char *title : {"B", "C", "D", "E", "F"})
            QVERIFY(!appender.add(catRecord(title)));
        QCOMPARE(appender.queued(), 5);
        // add only queues records; finish writes them.
        QCOMPARE(appender.stored(), 0);
        Error e;
        {
            FileSizeLimit limit(static_cast<rlim_t>(before.size() + 3 * size + size / 2));
            e = appender.finish();
        }
        QCOMPARE(e.code, ErrorCode::WriteFailed);
        QCOMPARE(appender.stored(), 3);
        // The half-written E is cut off again, so the file is exactly three records longer.
        QCOMPARE(QFileInfo(book).size(), before.size() + 3 * size);
        QCOMPARE(ScanBook(book)->TitleList, (QList<QByteArray>{"A", "B", "C", "D"}));
        // After the partial batch the book ends on a separator, so it accepts further appends.
        QVERIFY(!CheckAppendable(book));
        QVERIFY(!AppendRecord(book, catRecord("G")));
        QCOMPARE(ScanBook(book)->RecordCount(), 5);
    }

    void aBatchHoldsTheLockToItsEnd()
    {
        // Another writer waits for the whole batch, then gives up with the usual message;
        // once the batch is finished it gets in, after the batch's records.
        const QString book = path(QStringLiteral("batchlock.pbk"));
        test::writeBook(book, {catRecord("A")});
        // 200 ms, which the Busy detail reports as 0.2 seconds.
        const LockWait shortWait(200);
        BookAppender appender;
        // open takes the book's lock and keeps it until finish, so an AppendRecord between add
        // calls waits the full time and returns Busy.
        QVERIFY(!appender.open(book));
        QVERIFY(!appender.add(catRecord("B")));
        const Error busy = AppendRecord(book, catRecord("X"));
        QCOMPARE(busy.code, ErrorCode::Busy);
        QVERIFY2(busy.detail.contains(QStringLiteral("another program is writing to the book; "
                                                     "gave up after waiting 0.2 seconds")),
                 qPrintable(busy.detail));
        QVERIFY(!appender.add(catRecord("C")));
        QVERIFY(!appender.finish());
        QCOMPARE(appender.stored(), 2);
        // After finish the lock is free, and X lands after B and C.
        QVERIFY(!AppendRecord(book, catRecord("X")));
        QCOMPARE(ScanBook(book)->TitleList, (QList<QByteArray>{"A", "B", "C", "X"}));

        // A torn book is refused when the batch opens it, before anything is made.
        QByteArray torn = test::readAll(book);
        // Chopping 3 bytes leaves the last separator incomplete.
        torn.chop(3);
        test::writeAll(book, torn);
        QCOMPARE(appender.open(book).code, ErrorCode::Damaged);
        // After the failed open the appender holds no book, so add is refused as InvalidInput.
        QCOMPARE(appender.add(catRecord("Y")).code, ErrorCode::InvalidInput);
    }

    void appendNeedsABook()
    {
        const QString missing = path(QStringLiteral("nobook.pbk"));
        // A missing path is NotFound, and AppendRecord does not create the file.
        QCOMPARE(AppendRecord(missing, catRecord()).code, ErrorCode::NotFound);
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(AppendRecord(m_dir.path(), catRecord()).code, ErrorCode::OpenFailed);

        // A text file, or a book cut inside its header, is not a book to add to or repair.
        for (const QByteArray &bytes :
             {QByteArray("Dear diary,\nno puzzles today.\n").repeated(20), BookHeader().left(60)}) {
            // Each bad content is written to the same path in turn; both calls must refuse it and
            // keep its bytes exactly.
            const QString text = path(QStringLiteral("diary.pbk"));
            test::writeAll(text, bytes);
            QCOMPARE(AppendRecord(text, catRecord()).code, ErrorCode::Damaged);
            QCOMPARE(RepairBook(text).error().code, ErrorCode::Damaged);
            QCOMPARE(test::readAll(text), bytes);
        }
    }

    void specialFilesAreRefused()
    {
        const QString fifo = path(QStringLiteral("fifo.pbk"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Nothing may wait on the FIFO or read the device without end.
        for (const QString &special : {fifo, QStringLiteral("/dev/zero"), m_dir.path()}) {
            QCOMPARE(ScanBook(special).error().code, ErrorCode::OpenFailed);
            QCOMPARE(ReadFixedPart(special, 100).error().code, ErrorCode::OpenFailed);
            QCOMPARE(AppendRecord(special, catRecord()).code, ErrorCode::OpenFailed);
            QCOMPARE(RepairBook(special).error().code, ErrorCode::OpenFailed);
            const Result<QByteArray> read = readPlainFile(special, 1000);
            QCOMPARE(read.error().code, ErrorCode::OpenFailed);
            QVERIFY2(read.error().detail.contains(QStringLiteral(", not a file")),
                     qPrintable(read.error().detail));
        }
        // The size limit is inclusive: 1001 bytes fail with a limit of 1000 and pass with a limit
        // of 1001.
        test::writeAll(path(QStringLiteral("big.txt")), QByteArray(1001, 'x'));
        QCOMPARE(readPlainFile(path(QStringLiteral("big.txt")), 1000).error().code,
                 ErrorCode::TooLarge);
        QCOMPARE(readPlainFile(path(QStringLiteral("big.txt")), 1001).value().size(), 1001);
    }

    void tornBooks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("records"); // afterwards
        QTest::addColumn<qint64>("bytesChanged");
        QTemporaryDir d;
        // two is a sound book of records A and B. third and pictured are encoded records, appended
        // whole or cut to make each torn case.
        const QByteArray two = [&] {
            test::writeBook(d.filePath(QStringLiteral("two.pbk")),
                            {catRecord("A"), catRecord("B")});
            return test::readAll(d.filePath(QStringLiteral("two.pbk")));
        }();
        const QByteArray third = EncodeRecord(catRecord("Third")).value();
        const QByteArray pictured = EncodeRecord(pictureRecord(d.path())).value();
        const int none = int(RepairReport::Action::None);
        const int separator = int(RepairReport::Action::SeparatorAdded);
        const int cut = int(RepairReport::Action::TailCut);
        QTest::newRow("sound") << two + third << none << 3 << qint64(0);
        QTest::newRow("header only") << BookHeader() << none << 0 << qint64(0);
        // Missing separator bytes are written back: the repair adds the 5 or 2 missing bytes and
        // keeps all three records.
        QTest::newRow("separator missing") << two + third.chopped(5) << separator << 3 << qint64(5);
        QTest::newRow("separator half written")
            << two + third.chopped(2) << separator << 3 << qint64(2);
        QTest::newRow("picture whole, separator missing")
            << two + pictured.chopped(5) << separator << 3 << qint64(5);
        // A cut before the separator drops the torn record, and bytes counts what was cut. For
        // example, a third record 8 bytes short loses its remaining third.size() - 8 bytes.
        QTest::newRow("cut in the grid")
            << two + third.chopped(8) << cut << 2 << qint64(third.size() - 8);
        QTest::newRow("cut in the fixed part") << two + third.left(500) << cut << 2 << qint64(500);
        QTest::newRow("cut in the picture")
            << two + pictured.chopped(30) << cut << 2 << qint64(pictured.size() - 30);
        QTest::newRow("first record torn")
            << BookHeader() + third.left(1010) << cut << 0 << qint64(1010);
    }
    void tornBooks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, action);
        QFETCH(int, records);
        QFETCH(qint64, bytesChanged);
        // Each row gets its own folder, so the file count at the end sees only the book and any
        // saved tail.
        QTemporaryDir d;
        const QString book = d.filePath(QStringLiteral("torn.pbk"));
        test::writeAll(book, bytes);
        const bool sound = action == int(RepairReport::Action::None);
        if (!sound) {
            // Appending would merge the new record into the torn one.
            const Error e = AppendRecord(book, catRecord("New"));
            QCOMPARE(e.code, ErrorCode::Damaged);
            QVERIFY2(e.detail.contains(QStringLiteral("ends inside a puzzle")),
                     qPrintable(e.detail));
            QCOMPARE(test::readAll(book), bytes);
        }

        // The report gives the action taken, the number of records the book then holds, and the
        // number of bytes added or cut.
        const Result<RepairReport> report = RepairBook(book);
        QVERIFY2(report.ok(), qPrintable(report.error().detail));
        QCOMPARE(int(report->action), action);
        QCOMPARE(report->records, records);
        QCOMPARE(report->bytes, bytesChanged);
        const QByteArray after = test::readAll(book);
        // A cut tail is moved, not lost: the book shrinks by bytes, and the removed bytes go to a
        // sibling ".torn" file.
        if (action == int(RepairReport::Action::TailCut)) {
            QCOMPARE(after, bytes.left(bytes.size() - bytesChanged));
            QCOMPARE(report->savedTo, book + QStringLiteral(".torn"));
            QCOMPARE(test::readAll(report->savedTo), bytes.right(bytesChanged));
        } else {
            // A separator repair appends bytesChanged separator bytes and saves nothing aside.
            QCOMPARE(after, bytes + QByteArray(bytesChanged, kSeparatorByte));
            QVERIFY(report->savedTo.isEmpty());
        }
        const bool cut = action == int(RepairReport::Action::TailCut);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files).size(), cut ? 2 : 1);

        // A repaired book takes new records; every record it holds reads whole.
        QVERIFY(!AppendRecord(book, catRecord("New")));
        const BookScan scan = ScanBook(book).value();
        QCOMPARE(scan.RecordCount(), records + 1);
        for (int i = 0; i < scan.RecordCount(); ++i)
            QVERIFY2(ReadRecord(book, scan, i).ok(), qPrintable(QString::number(i)));
        // Repairing a sound book changes nothing, and a second cut does not overwrite the
        // first saved tail.
        const QByteArray sealed = test::readAll(book);
        QCOMPARE(int(RepairBook(book)->action), int(RepairReport::Action::None));
        QCOMPARE(test::readAll(book), sealed);
        if (cut) {
            // The book is torn the same way again. The second saved tail is named ".torn-2"
            // because ".torn" already exists.
            test::writeAll(book, bytes);
            QCOMPARE(RepairBook(book)->savedTo, book + QStringLiteral(".torn-2"));
        }
    }

    void writersWaitForTheLockThenGiveUp()
    {
        const QString book = path(QStringLiteral("locked.pbk"));
        const BookScan scan = test::writeBook(book, {catRecord("A")});
        const QList<WordEntry> words = ReadRecord(book, scan, 0)->words;
        const QByteArray before = test::readAll(book);
        const LockWait shortWait(200);
        ForeignLock other(book);
        QCOMPARE(AppendRecord(book, catRecord("B")).code, ErrorCode::Busy);
        // Each writer, including the in-place progress and count writers, waits 200 ms for the
        // lock and gives up with Busy without touching the bytes.
        QCOMPARE(WriteProgress(book, 100, words, 12.0f).code, ErrorCode::Busy);
        QCOMPARE(ResetProgress(book, 100, words).code, ErrorCode::Busy);
        QCOMPARE(CountSolved(book, 100).code, ErrorCode::Busy);
        QCOMPARE(DeleteRecord(book, scan, 0).code, ErrorCode::Busy);
        const Error e = ReplaceRecord(book, scan, 0, catRecord("C"));
        QCOMPARE(e.code, ErrorCode::Busy);
        QVERIFY2(e.detail.contains(QStringLiteral("another program is writing")),
                 qPrintable(e.detail));
        QCOMPARE(RepairBook(book).error().code, ErrorCode::Busy);
        QCOMPARE(test::readAll(book), before);
        // Readers take no lock.
        QVERIFY(ScanBook(book).ok());
        QVERIFY(ReadRecord(book, scan, 0).ok());
        other.release();
        QVERIFY(!AppendRecord(book, catRecord("B")));
    }

    void aWaitingWriterFollowsARewrite()
    {
        // A rewrite renames a new book over the old one while an append waits for the lock on
        // the old one. The append must land in the new book, not in the file that vanished.
        const QString book = path(QStringLiteral("renamed.pbk"));
        test::writeBook(book, {catRecord("Old")});
        const QString replacement = path(QStringLiteral("replacement.pbk"));
        test::writeBook(replacement, {catRecord("New")});
        ForeignLock rewriter(book);
        // Starts as an error, so a thread that never assigns it fails the check.
        Error appended{ErrorCode::Aborted, QStringLiteral("not run")};
        QThread *writer =
            QThread::create([&] { appended = AppendRecord(book, catRecord("Added")); });
        writer->start();
        // The fixed pause is the only thing ordering the thread before the rename.
        QThread::msleep(150); // the writer has opened the old book and waits for its lock
        // After the rename the path names the replacement, while the old file, still locked by
        // rewriter, is no longer in the folder.
        QCOMPARE(std::rename(QFile::encodeName(replacement).constData(),
                             QFile::encodeName(book).constData()),
                 0);
        rewriter.release();
        // Waits up to 10 seconds for the append to finish once the lock is released.
        QVERIFY(writer->wait(10000));
        delete writer;
        QVERIFY2(!appended, qPrintable(appended.detail));
        QCOMPARE(ScanBook(book)->TitleList, (QList<QByteArray>{"New", "Added"}));
    }

    void recordsThatWouldBreakTheFormat_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("lastGridCell");
        QTest::addColumn<QByteArray>("entry");
        const QByteArray ok = makeEntry("CAT", 1, 1, 1, 3);
        // Each row adds one thing the format cannot hold. Rows with a bad title or grid keep a
        // valid entry; the other rows carry the bad entry.
        QTest::newRow("five y-diaeresis in the title")
            << QByteArray("a\xff\xff\xff\xff\xff") << QByteArray("X") << ok;
        QTest::newRow("grid ends in code 255") << QByteArray("t") << QByteArray("\xff") << ok;
        QTest::newRow("bar in a word")
            << QByteArray("t") << QByteArray("X") << makeEntry("C|T", 1, 1, 1, 3);
        QTest::newRow("entry without coordinates")
            << QByteArray("t") << QByteArray("X") << QByteArray("CAT");
        QTest::newRow("line break in the title")
            << QByteArray("two\nlines") << QByteArray("X") << ok;
        QTest::newRow("escape in the title") << QByteArray("\x1b[2J") << QByteArray("X") << ok;
        QTest::newRow("tab in a word")
            << QByteArray("t") << QByteArray("X") << makeEntry("C\tT", 1, 1, 1, 3);
    }
    void recordsThatWouldBreakTheFormat()
    {
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, lastGridCell);
        QFETCH(QByteArray, entry);
        NewRecord r = catRecord(title);
        // The last grid cell is replaced, and the entries become the single entry from the row.
        r.grid.back() = lastGridCell.front();
        r.entries = {entry};
        const QString book = path(QStringLiteral("format.pbk"));
        test::writeBook(book, {});
        QCOMPARE(AppendRecord(book, r).code, ErrorCode::InvalidRecord);
        // Each refused record leaves the header-only book as it was.
        QCOMPARE(test::readAll(book), BookHeader());
    }

    void inPlaceUpdates()
    {
        const QString book = path(QStringLiteral("progress.pbk"));
        const BookScan scan = test::writeBook(book, {catRecord("A"), catRecord("B")});
        // at is the second record's start offset; the progress writers find the record by it.
        const qint64 at = scan.RecordStart[1];
        QList<WordEntry> words = ReadRecord(book, scan, 1)->words;
        words[0].FoundFlag = 'Y';
        words[2].FoundFlag = 'Y';

        // With nullopt TimeLeft stays as stored; only the 'Y' flags are written, in place, into
        // the word entries.
        QVERIFY(!WriteProgress(book, at, words, std::nullopt));
        Result<LoadedRecord> rec = ReadRecord(book, scan, 1);
        QCOMPARE(rec->fixed.TimeLeft, 0.0f); // the timer was off: the time is left alone
        QCOMPARE(QList<char>(
                     {rec->words[0].FoundFlag, rec->words[1].FoundFlag, rec->words[2].FoundFlag}),
                 QList<char>({'Y', 'N', 'Y'}));

        QVERIFY(!WriteProgress(book, at, words, 42.5f));
        QCOMPARE(ReadRecord(book, scan, 1)->fixed.TimeLeft, 42.5f);

        // CountSolved adds one to TimesSolved. ResetProgress then sets every flag back to 'N' and
        // leaves the count alone.
        QVERIFY(!CountSolved(book, at));
        QVERIFY(!ResetProgress(book, at, words));
        rec = ReadRecord(book, scan, 1);
        QCOMPARE(rec->fixed.TimesSolved, qint16(1));
        for (const WordEntry &w : rec->words)
            QCOMPARE(w.FoundFlag, 'N');
        QCOMPARE(ScanBook(book)->RecordStart, scan.RecordStart); // nothing moved
        // The scan's SolvedCounts picks up the new count: one, for the second record only.
        QCOMPARE(ScanBook(book)->SolvedCounts, (QList<qint16>{0, 1}));
        QCOMPARE(ReadRecord(book, scan, 0)->fixed.TimesSolved, qint16(0));

        // Progress for a record that no longer holds these words is refused.
        const QByteArray before = test::readAll(book);
        QCOMPARE(WriteProgress(book, scan.RecordStart[0], {words[0]}, {}).code,
                 ErrorCode::StaleIndex);
        QList<WordEntry> other = words;
        // A word text that differs from the stored one makes the words stale even at the right
        // offset.
        other[1].text = "COB";
        QCOMPARE(ResetProgress(book, at, other).code, ErrorCode::StaleIndex);
        QCOMPARE(test::readAll(book), before);
    }

    void timeLeftNeverFormsASeparator()
    {
        QTemporaryDir pics;
        test::writeAll(pics.filePath(QStringLiteral("p.bmp")), QByteArray(200, 'p'));
        NewRecord r = catRecord();
        r.archivePath = pics.filePath(QStringLiteral("p.zip"));
        QCOMPARE(PackPicture(pics.filePath(QStringLiteral("p.bmp")), r.archivePath),
                 qint16(PictureOk));
        const QString book = path(QStringLiteral("time.pbk"));
        const BookScan scan = test::writeBook(book, {r, catRecord("Next")});
        // HasPicture is FF FF; a time whose low three bytes are FF would extend it to five.
        float evil;
        // In little-endian order the three 0xFF bytes are stored first, right after HasPicture at
        // 512-513.
        const quint32 bits = 0xC0FFFFFFu;
        std::memcpy(&evil, &bits, 4);
        // Offset 100 is the first record, the pictured one.
        QVERIFY(!WriteProgress(book, 100, ReadRecord(book, scan, 0)->words, evil));
        Result<BookScan> again = ScanBook(book);
        QCOMPARE(again->RecordStart, scan.RecordStart);
        // The start offsets are unchanged, so no extra separator was found. TimeLeft is compared
        // within 1e-5 rather than exactly, which allows the writer to store a slightly different
        // value.
        QVERIFY(qAbs(ReadRecord(book, scan, 0)->fixed.TimeLeft - evil) < 1e-5f);
    }

    void countSolvedStopsAtTheTop()
    {
        const QString book = path(QStringLiteral("count.pbk"));
        NewRecord r = catRecord();
        r.fixed.TimesSolved = 32767;
        const BookScan scan = test::writeBook(book, {r});
        // 32767 is the largest qint16. CountSolved succeeds but keeps the count there instead of
        // wrapping it to a negative value.
        QVERIFY(!CountSolved(book, 100));
        QCOMPARE(ReadRecord(book, scan, 0)->fixed.TimesSolved, qint16(32767));
    }

    void fileExists()
    {
        // False for an empty or blank path and for a folder; true for a file that exists.
        QVERIFY(!FileExists(QString()));
        QVERIFY(!FileExists(QStringLiteral("   ")));
        QVERIFY(!FileExists(m_dir.path()));
        test::writeAll(path(QStringLiteral("here")), "x");
        QVERIFY(FileExists(path(QStringLiteral("here"))));
        QVERIFY(!FileExists(path(QStringLiteral("there"))));
    }
};

// Runs the tests without a GUI application. The moc include supplies the Q_OBJECT code for a class
// declared in this source file.
QTEST_GUILESS_MAIN(TestBookFile)
#include "tst_bookfile.moc"
