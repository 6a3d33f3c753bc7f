#include "storedpuzzle.h"

#include <QFile>

namespace vx
{

namespace
{

Result<QByteArray> readRecordBytes(QFile &book, const BookScan &scan, int index)
{
    const qint64 start = scan.RecordStart[index];
    const qint64 length = scan.recordEnd(index) - start;
    if (length < 0 || length > kMaxRecordSize)
        return Error(ErrorCode::TooLarge,
                     QStringLiteral("puzzle #%1 is %2 bytes long").arg(index + 1).arg(length));
    QByteArray bytes(length, '\0');
    if (!book.seek(start) || book.read(bytes.data(), length) != length)
        return Error(ErrorCode::ReadFailed,
                     book.fileName() + QStringLiteral(": ") + book.errorString());
    return bytes;
}

Error changed(const QString &bookPath)
{
    return {ErrorCode::StaleIndex,
            bookPath + QStringLiteral(" changed since the puzzle was chosen")};
}

} // namespace

Result<StoredPuzzle> ReadStoredPuzzle(const QString &bookPath, const BookScan &listed, int index)
{
    Result<BookScan> now = ScanBook(bookPath);
    if (!now.ok())
        return now.error();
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
    Result<BookScan> now = ScanBook(puzzle.bookPath);
    if (!now.ok())
        return now.error();
    QFile book(puzzle.bookPath);
    if (!book.open(QIODevice::ReadOnly))
        return Error(ErrorCode::OpenFailed,
                     puzzle.bookPath + QStringLiteral(": ") + book.errorString());
    const BookScan &scan = now.value();
    auto holds = [&](int i) -> Result<bool> {
        if (scan.recordEnd(i) - scan.RecordStart[i] != puzzle.bytes.size())
            return false;
        Result<QByteArray> bytes = readRecordBytes(book, scan, i);
        if (!bytes.ok())
            return bytes.error();
        return bytes.value() == puzzle.bytes;
    };
    // Equal copies are the same bytes: whichever is taken, the book comes out the same, so
    // the first one will do.
    for (int i = 0; i < scan.RecordCount(); ++i) {
        Result<bool> same = holds(i);
        if (!same.ok())
            return same.error();
        if (same.value())
            return FoundPuzzle{scan, i};
    }
    return changed(puzzle.bookPath);
}

Error ReplaceStoredPuzzle(const StoredPuzzle &puzzle, const NewRecord &record)
{
    Result<FoundPuzzle> where = FindStoredPuzzle(puzzle);
    if (!where.ok())
        return where.error();
    return ReplaceRecord(puzzle.bookPath, where->scan, where->index, record);
}

Error DeleteStoredPuzzle(const StoredPuzzle &puzzle)
{
    Result<FoundPuzzle> where = FindStoredPuzzle(puzzle);
    if (!where.ok())
        return where.error();
    return DeleteRecord(puzzle.bookPath, where->scan, where->index);
}

} // namespace vx
