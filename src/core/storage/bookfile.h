#pragma once

#include "core/common/result.h"
#include "recordcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFile;
class QIODevice;

// The puzzle book file (.pbk): a 100-byte header, then records back to back (their bytes are
// recordcodec.h's). There is no index: records are found by scanning for separators. Every
// operation opens the file, works and closes it again; every writer locks the book while it
// writes (booklock.h).
namespace vx
{

inline constexpr int kHeaderSize = 100;
// Books are scanned through a window of this many bytes; successive windows overlap by a
// separator. A large window keeps the system calls few: a scan runs at the speed of memory.
inline constexpr qint64 kScanWindow = 1024 * 1024;
inline constexpr qint64 kScanStep = kScanWindow - kSeparatorSize;
extern const QByteArray kNoTitle; // "[No Title]"

// The 100-byte header written at the start of every book.
QByteArray BookHeader();

// True when the bytes start with a book header: a line of text, CR, LF, the end-of-file mark
// 0x1A, then spaces up to 100 bytes. Books of other versions differ only in the text.
bool isBookHeader(const QByteArray &bytes);

// Where the records of a book start, their titles and how often each was solved.
struct BookScan {
    QList<qint64> RecordStart;   // 0-based byte offsets; the first is always 100
    QList<QByteArray> TitleList; // trimmed titles, "[No Title]" for a blank one
    QList<qint16> SolvedCounts;  // TimesSolved of each record
    qint64 fileSize = 0;

    int RecordCount() const { return static_cast<int>(RecordStart.size()); }
    // Offset one past the end of record `index` (its separator included).
    qint64 recordEnd(int index) const;
};

// False for an empty or blank path; otherwise whether a file (not a folder) is there.
bool FileExists(const QString &path);

// Writes the header at the start of the file, creating it; never shortens a longer file. A
// file it created and could not write the header into (the disk is full) is removed again.
Error CreateBook(const QString &path);

// Lists a book. `keepGoing` is called between separator hits and may stop the scan.
Result<BookScan> ScanBook(const QString &path, const std::function<bool()> &keepGoing = {});
Result<BookScan> ScanBook(QIODevice &book, const std::function<bool()> &keepGoing = {});

// A record as the scan meets it.
struct ScannedRecord {
    qint64 start = 0;    // 0-based offset of its fixed part
    QByteArrayView head; // its fixed part, shorter when the book ends sooner; valid during
                         // the visit only
};

// Walks a book the way ScanBook lists it, in one sequential pass, and hands each record's
// start and fixed part to `visit` as it is found, keeping nothing: a book of any size is
// listed in constant memory. A false answer from `visit` stops the walk with Aborted. A book
// of only its header still yields one record (with an empty head) at offset 100.
Error VisitBook(const QString &path, const std::function<bool(const ScannedRecord &)> &visit);
Error VisitBook(QIODevice &book, const std::function<bool(const ScannedRecord &)> &visit);

// Reads the fixed part only (for lists and the statistics window); a damaged one
// (CheckFixedPart) is an error.
Result<PuzzleRecord> ReadFixedPart(const QString &bookPath, qint64 recordStart);
Result<PuzzleRecord> ReadFixedPart(QIODevice &book, qint64 recordStart);

// Reads and decodes record `index` of a listed book. The last record of a book that was cut
// short may lack all or part of its separator; it loads when its words and grid are whole.
Result<LoadedRecord> ReadRecord(const QString &bookPath, const BookScan &scan, int index);
// The same for the record that runs from `start` to `end` (no further than the book's end) of
// an open book; `last` when it is the book's last record, `number` (1-based) names it in
// errors. A record too short or too long to be one is refused before any of it is read.
Result<LoadedRecord> ReadRecordAt(QIODevice &book, qint64 start, qint64 end, bool last, int number);

// Whether a record may be appended: the book starts with a book header and is either only
// that header or ends with a whole separator. A book that ends inside a record (a writer was
// killed) is Damaged until it is repaired (see bookrepair.h). The end is looked at under the
// book's lock, so a writer half-way through its record is waited for, not taken for a torn
// book.
Error CheckAppendable(const QString &bookPath);

// Adds one record at the end of the book, under the book's lock and after CheckAppendable's
// test, and makes it durable. On any failure the book is cut back to its old length, so a
// failed append leaves it as it was.
Error AppendRecord(const QString &bookPath, const NewRecord &record);

// Appends many records in one pass: the book is locked and its end checked once, the records
// are gathered in memory and written in large blocks through the one open file, and the book
// is made durable once at the end (and after every kDurableEvery bytes). The lock is held from
// open() to finish(), so other writers wait for the whole batch. Each record is in the book
// whole or not at all: a write that fails (a full disk) cuts the book back to the end of the
// last record it held whole, and the writer takes no more records.
class BookAppender
{
public:
    // Records are written once this many bytes are gathered.
    static constexpr qint64 kBlock = 1024 * 1024;
    // And made durable once this many have been written since the last time.
    static constexpr qint64 kDurableEvery = 16 * 1024 * 1024;

    BookAppender() = default;
    // Finishes a writer that is still open; its error is lost then, so call finish().
    ~BookAppender();
    BookAppender(const BookAppender &) = delete;
    BookAppender &operator=(const BookAppender &) = delete;

    // Opens and locks the book (waiting for another writer as openLockedBook does) and makes
    // CheckAppendable's test. Nothing is written.
    Error open(const QString &bookPath);
    // Encodes the record and queues it; a record that cannot be encoded is refused and nothing
    // is queued. Writes the queue when it reaches kBlock bytes: the error of a failed write
    // comes back here (stored() tells how far the book got) and from every later call.
    Error add(const NewRecord &record);
    // The same for a record already encoded by EncodeRecord.
    Error addEncoded(const QByteArray &encoded);
    // Writes what is queued, makes the book durable and releases the lock. When the book
    // cannot be made durable, it is cut back to where it was last durable (the start of the
    // run, or the last kDurableEvery mark) and stored() goes back with it.
    Error finish();
    // Records of this run that the book now holds whole; after a failed write, the record that
    // failed is number stored() + 1 of the run.
    int stored() const { return m_stored; }
    // Records handed to add() and queued, written or not.
    int queued() const { return m_queued; }
    bool isOpen() const;

private:
    Error write();
    Error makeDurable();

    std::unique_ptr<QFile> m_file;
    QString m_path;
    QByteArray m_pending;       // encoded records not yet written
    QList<qint64> m_pendingEnd; // where each of them ends in m_pending
    qint64 m_end = 0;           // the book's length: where m_pending goes
    qint64 m_durableEnd = 0;    // the book's length when it was last made durable
    int m_durableStored = 0;
    int m_stored = 0;
    int m_queued = 0;
    Error m_failure; // the first failed write; the writer takes nothing after it
};

// Rewrite the book with record `index` replaced or left out. The new book is built beside
// the old one and then renamed over it, so the book is never missing or partial. A last
// record that lacks its separator is copied with the separator completed, so the new book
// is sound.
Error ReplaceRecord(const QString &bookPath, const BookScan &scan, int index,
                    const NewRecord &record);
Error DeleteRecord(const QString &bookPath, const BookScan &scan, int index);

// Picks the record to rewrite from the book as it is under the lock: its index in `scan`, or
// an error that stops the rewrite.
using RecordChooser = std::function<Result<int>(QIODevice &book, const BookScan &scan)>;

// Replaces (with `record`) or, when `record` is null, deletes the record that `choose` picks.
// The book is locked first, then listed and the record chosen, then rewritten, all under the
// one lock: no other writer can change the book between the choice and the rewrite.
Error RewriteChosenRecord(const QString &bookPath, const RecordChooser &choose,
                          const NewRecord *record);

// In-place updates of one record: the record keeps its length, only flags, TimeLeft and
// TimesSolved change. `words` must be the entries read from that record; the writers check
// that the book still holds them before writing.
Error WriteProgress(const QString &bookPath, qint64 recordStart, const QList<WordEntry> &words,
                    std::optional<float> timeLeft);
Error ResetProgress(const QString &bookPath, qint64 recordStart, const QList<WordEntry> &words);
Error CountSolved(const QString &bookPath, qint64 recordStart);

// The test the in-place writers make before they write: does the book still hold exactly
// these entries at this record.
Error CheckProgressEntries(QIODevice &book, qint64 recordStart, const QList<WordEntry> &words);

} // namespace vx
