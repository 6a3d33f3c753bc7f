#include "bookrepair.h"

#include "bookfile.h"
#include "booklock.h"
#include "picturearchive.h"
#include "plainfile.h"

#include <QFile>

#include <unistd.h>

namespace vx
{
namespace
{

const QByteArray kSeparator(kSeparatorSize, kSeparatorByte);

Error ioError(ErrorCode code, const QFile &file)
{
    return {code, file.fileName() + QStringLiteral(": ") + file.errorString()};
}

Result<QByteArray> readRange(QFile &file, qint64 offset, qint64 size)
{
    QByteArray data(size, '\0');
    if (!file.seek(offset) || file.read(data.data(), size) != size)
        return ioError(ErrorCode::ReadFailed, file);
    return data;
}

// A name beside the book that no file has yet.
QString freeNameFor(const QString &bookPath)
{
    QString name = bookPath + QStringLiteral(".torn");
    for (int n = 2; QFile::exists(name); ++n)
        name = bookPath + QStringLiteral(".torn-%1").arg(n);
    return name;
}

// Copies the bytes from `from` to the end of the book into a new file, and makes sure they
// are on the disk before the book is cut.
Error saveTail(QFile &book, qint64 from, const QString &target)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return ioError(ErrorCode::WriteFailed, out);
    constexpr qint64 kChunk = 1 << 20;
    const qint64 end = book.size();
    Error failure;
    for (qint64 pos = from; pos < end && !failure;) {
        const qint64 n = std::min(kChunk, end - pos);
        Result<QByteArray> chunk = readRange(book, pos, n);
        if (!chunk.ok())
            failure = chunk.error();
        else
            failure = writeFully(out, chunk.value(), target);
        pos += n;
    }
    if (!failure && ::fsync(out.handle()) != 0)
        failure = ioError(ErrorCode::WriteFailed, out);
    if (failure)
        out.remove();
    return failure;
}

} // namespace

int MissingSeparatorBytes(const QByteArray &tail)
{
    // No record body ends in 0xFF (the writers refuse one), so trailing 0xFF bytes are the
    // part of the separator that was written.
    qsizetype written = 0;
    while (written < tail.size() && written < kSeparatorSize &&
           tail[tail.size() - 1 - written] == kSeparatorByte)
        ++written;
    if (written == kSeparatorSize)
        return 0;
    const QByteArray body = tail.left(tail.size() - written);
    if (body.size() + kSeparatorSize > kMaxRecordSize)
        return 0;
    Result<LoadedRecord> record = DecodeRecord(body + kSeparator);
    if (!record.ok())
        return 0;
    // A record without picture ends with its grid; a picture archive cut short fails to open.
    if (record->fixed.hasPicture() ? !UnpackPictureData(record->pictureArchive).ok()
                                   : !record->strayBytes.isEmpty())
        return 0;
    return static_cast<int>(kSeparatorSize - written);
}

Result<RepairReport> RepairBook(const QString &bookPath)
{
    QFile book(bookPath);
    if (Error e = openLockedBook(book, QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return e;
    const qint64 size = book.size();
    Result<QByteArray> header = readRange(book, 0, std::min<qint64>(size, kHeaderSize));
    if (!header.ok())
        return header.error();
    if (!isBookHeader(header.value()))
        return Error(ErrorCode::Damaged,
                     bookPath + QStringLiteral(": not a puzzle book (it does not start with a "
                                               "book header); nothing was changed"));
    RepairReport report;
    if (size == kHeaderSize)
        return report;
    Result<BookScan> scan = ScanBook(book);
    if (!scan.ok())
        return scan.error();
    report.tailStart = scan->RecordStart.last();
    report.records = scan->RecordCount();
    Result<QByteArray> last = readRange(book, size - kSeparatorSize, kSeparatorSize);
    if (!last.ok())
        return last.error();
    if (last.value() == kSeparator && size >= kHeaderSize + kFixedPartSize + kSeparatorSize)
        return report;

    const qint64 tailSize = size - report.tailStart;
    if (tailSize <= kMaxRecordSize) {
        Result<QByteArray> tail = readRange(book, report.tailStart, tailSize);
        if (!tail.ok())
            return tail.error();
        if (const int missing = MissingSeparatorBytes(tail.value())) {
            Error e = book.seek(size) ? writeFully(book, kSeparator.left(missing), bookPath)
                                      : ioError(ErrorCode::WriteFailed, book);
            if (e) {
                book.resize(size);
                return e;
            }
            report.action = RepairReport::Action::SeparatorAdded;
            report.bytes = missing;
            return report;
        }
    }

    report.savedTo = freeNameFor(bookPath);
    if (Error e = saveTail(book, report.tailStart, report.savedTo))
        return e;
    if (!book.resize(report.tailStart))
        return ioError(ErrorCode::WriteFailed, book);
    report.action = RepairReport::Action::TailCut;
    report.bytes = tailSize;
    report.records -= 1;
    return report;
}

Error RemoveBookIfEmpty(const QString &bookPath)
{
    QFile book(bookPath);
    if (Error e = openLockedBook(book, QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return e;
    if (book.size() != kHeaderSize)
        return {};
    if (!QFile::remove(bookPath))
        return {ErrorCode::WriteFailed, bookPath + QStringLiteral(": cannot be removed")};
    return {};
}

} // namespace vx
