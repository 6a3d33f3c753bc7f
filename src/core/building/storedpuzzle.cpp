/*
 * Reads a record from a book as the chooser listed it, and later finds that record again before it
 * is rewritten or cut out. ReadStoredPuzzle rescans the book, refuses it when the scan differs
 * from the listing, then reads and decodes the record's bytes. findIn matches the kept bytes
 * against the book's records, starting at the chosen number and moving outward. FindStoredPuzzle
 * runs findIn on a fresh scan. Replace and delete hand findIn to RewriteChosenRecord, which calls
 * it with the book and scan it passes in.
 */
#include "storedpuzzle.h"

#include <QFile>

#include <algorithm>

namespace vx
{

namespace
{

Result<QByteArray> readRecordBytes(QIODevice &book, const BookScan &scan, int index)
{
    const qint64 start = scan.RecordStart[index];
    // The length is the record's end minus its start; a negative or oversized length is refused
    // before any buffer is allocated.
    const qint64 length = scan.recordEnd(index) - start;
    if (length < 0 || length > kMaxRecordSize)
        return Error(ErrorCode::TooLarge,
                     QStringLiteral("puzzle #%1 is %2 bytes long").arg(index + 1).arg(length));
    QByteArray bytes(length, '\0');
    // A read that returns fewer bytes than asked for counts as a failure, as does a failed seek.
    if (!book.seek(start) || book.read(bytes.data(), length) != length)
        return Error(ErrorCode::ReadFailed,
                     QStringLiteral("puzzle #%1: ").arg(index + 1) + book.errorString());
    return bytes;
}

Error changed(const QString &bookPath)
{
    return {ErrorCode::StaleIndex,
            bookPath + QStringLiteral(" changed since the puzzle was chosen")};
}

// The index of the puzzle in the listed book: the chosen number when it holds the same
// bytes, else the nearest record that does (the earlier of two as near).
Result<int> findIn(QIODevice &book, const BookScan &scan, const StoredPuzzle &puzzle)
{
    // A record is read only when its length equals the kept bytes' length, so most records are
    // never read; an index outside the book counts as no match, not as an error.
    auto holds = [&](int i) -> Result<bool> {
        if (i < 0 || i >= scan.RecordCount() ||
            scan.recordEnd(i) - scan.RecordStart[i] != puzzle.bytes.size())
            return false;
        Result<QByteArray> bytes = readRecordBytes(book, scan, i);
        if (!bytes.ok())
            return bytes.error();
        return bytes.value() == puzzle.bytes;
    };
    const int count = scan.RecordCount();
    // Large enough to reach both ends of the book from the chosen index: with index 2 of 10
    // records, reach is max(3, 8) = 8, so indexes 0 through 9 are all tried.
    const int reach = std::max(puzzle.index + 1, count - puzzle.index);
    for (int distance = 0; distance <= reach; ++distance) {
        // The lower index is tried first, so of two matching records equally near, the earlier one
        // is returned.
        for (const int i : {puzzle.index - distance, puzzle.index + distance}) {
            Result<bool> same = holds(i);
            if (!same.ok())
                return same.error();
            if (same.value())
                return i;
            // At distance 0 both candidates are the chosen index itself, so it is read only once.
            if (distance == 0)
                break;
        }
    }
    return changed(puzzle.bookPath);
}

} // namespace

Result<StoredPuzzle> ReadStoredPuzzle(const QString &bookPath, const BookScan &listed, int index)
{
    Result<BookScan> now = ScanBook(bookPath);
    if (!now.ok())
        return now.error();
    // Any difference in record starts, titles or file size gives StaleIndex, checked before the
    // index is range-checked.
    if (now->RecordStart != listed.RecordStart || now->TitleList != listed.TitleList ||
        now->fileSize != listed.fileSize)
        return changed(bookPath);
    if (index < 0 || index >= now->RecordCount())
        return Error(ErrorCode::InvalidInput, QStringLiteral("no puzzle #%1").arg(index + 1));
    QFile book(bookPath);
    if (!book.open(QIODevice::ReadOnly))
        return Error(ErrorCode::OpenFailed, bookPath + QStringLiteral(": ") + book.errorString());
    Result<QByteArray> bytes = readRecordBytes(book, now.value(), index);
    if (!bytes.ok())
        return bytes.error();
    Result<LoadedRecord> record = DecodeRecord(bytes.value());
    if (!record.ok())
        return Error(record.error().code,
                     QStringLiteral("puzzle #%1: %2").arg(index + 1).arg(record.error().detail));
    return StoredPuzzle{bookPath, index, std::move(bytes).value(), std::move(record).value()};
}

Result<FoundPuzzle> FindStoredPuzzle(const StoredPuzzle &puzzle)
{
    QFile book(puzzle.bookPath);
    if (!book.open(QIODevice::ReadOnly))
        return Error(ErrorCode::OpenFailed,
                     puzzle.bookPath + QStringLiteral(": ") + book.errorString());
    Result<BookScan> now = ScanBook(book);
    if (!now.ok())
        return now.error();
    Result<int> index = findIn(book, now.value(), puzzle);
    if (!index.ok())
        return index.error();
    return FoundPuzzle{std::move(now).value(), index.value()};
}

Error ReplaceStoredPuzzle(const StoredPuzzle &puzzle, const NewRecord &record)
{
    return RewriteChosenRecord(
        puzzle.bookPath,
        [&](QIODevice &book, const BookScan &scan) { return findIn(book, scan, puzzle); }, &record);
}

Error DeleteStoredPuzzle(const StoredPuzzle &puzzle)
{
    return RewriteChosenRecord(
        puzzle.bookPath,
        [&](QIODevice &book, const BookScan &scan) { return findIn(book, scan, puzzle); }, nullptr);
}

} // namespace vx
