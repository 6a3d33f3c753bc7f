#include "bookfile.h"

#include "booklock.h"
#include "codepage.h"
#include "plainfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace vx
{

const QByteArray kNoTitle = QByteArrayLiteral("[No Title]");

namespace
{

// Where a record's title lies in its fixed part.
constexpr int kTitleOffset = PuzzleRecord::TitleOffset;
constexpr int kTitleSize = 100;

// The path of a book file; books read from memory (the fuzz targets) have none.
QString nameOf(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFile *>(&device);
    return file ? file->fileName() : QStringLiteral("the book");
}

QString describe(const QIODevice &device)
{
    return nameOf(device) + QStringLiteral(": ") + device.errorString();
}

// Opens an existing regular file; writers never create a book by accident, and a FIFO or a
// device is refused before anything waits on it.
Error openError(QFile &file, QIODevice::OpenMode mode)
{
    return openPlainFile(file, mode | QIODevice::ExistingOnly);
}

// Reads exactly `size` bytes at `offset`, or reports a short read.
Result<QByteArray> readAt(QIODevice &file, qint64 offset, qint64 size)
{
    QByteArray data;
    data.resize(size);
    if (!file.seek(offset) || file.read(data.data(), size) != size)
        return Error(ErrorCode::ReadFailed, describe(file));
    return data;
}

// Titles are trimmed on both sides for the list, and a blank one gets a stand-in.
QByteArray listedTitle(const QByteArray &raw)
{
    const QByteArray title = trimField(raw);
    return title.isEmpty() ? kNoTitle : title;
}

Error writeAll(QIODevice &out, const QByteArray &data, const QString &name)
{
    return writeFully(out, data, name);
}

} // namespace

QByteArray BookHeader()
{
    QByteArray header = QByteArrayLiteral("Vexillograndiana! Puzzle Book v2.01\r\n\x1A");
    header.append(QByteArray(kHeaderSize - header.size(), ' '));
    return header;
}

// ---- files ------------------------------------------------------------------------------

bool FileExists(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

Error CreateBook(const QString &path)
{
    QFile file(path);
    if (Error e = openLockedBook(file, QIODevice::ReadWrite))
        return e;
    const bool empty = file.size() == 0;
    Error e = writeAll(file, BookHeader(), path);
    // A full disk would leave an empty file, or part of a header, that the next run refuses
    // as no book: a file that held nothing before goes again. Its name goes while the lock is
    // held, so a writer waiting for the lock finds the name gone and starts afresh.
    if (e && empty)
        QFile::remove(path);
    return e;
}

qint64 BookScan::recordEnd(int index) const
{
    return index + 1 < RecordStart.size() ? RecordStart[index + 1] : fileSize;
}

Error VisitBook(QIODevice &book, const std::function<bool(const ScannedRecord &)> &visit)
{
    const qint64 fileSize = book.size();
    // No larger than the book: small books, read by the thousand in the fuzz targets, stay cheap.
    QByteArray window(std::clamp<qint64>(fileSize, 0, kScanWindow), Qt::Uninitialized);
    qint64 base = 0;  // offset of the window in the file
    qint64 valid = 0; // bytes read into the window

    // The fixed part of a record, taken from the window when it lies there. What lies beyond
    // the end of the file is left out.
    auto visitRecord = [&](qint64 start) -> Error {
        const qint64 to = std::min(start + kFixedPartSize, fileSize);
        ScannedRecord record{start, {}};
        QByteArray outside; // a head that the window does not hold
        if (to > start) {
            if (start >= base && to <= base + valid) {
                record.head = QByteArrayView(window.constData() + (start - base), to - start);
            } else {
                Result<QByteArray> raw = readAt(book, start, to - start);
                if (!raw.ok())
                    return raw.error();
                outside = std::move(raw).value();
                record.head = outside;
            }
        }
        if (!visit(record))
            return {ErrorCode::Aborted, QStringLiteral("scan stopped")};
        return {};
    };

    if (Error e = visitRecord(kHeaderSize))
        return e;

    // The file is read in windows of kScanWindow bytes that overlap by the length of a separator,
    // so a separator across two windows is seen whole. Every byte is examined once; a run of
    // 0xFF bytes is followed across windows, and a run of at least five ends a record. The
    // next record starts after the run; a run that ends the file is the last separator.
    qint64 examined = 0;
    qint64 runStart = -1;
    for (;;) {
        if (base >= fileSize)
            break;
        const qint64 want = std::min(kScanWindow, fileSize - base);
        if (!book.seek(base) || book.read(window.data(), want) != want)
            return {ErrorCode::ReadFailed, describe(book)};
        valid = want;
        const auto *bytes = reinterpret_cast<const unsigned char *>(window.constData());
        qint64 i = examined - base;
        while (i < valid) {
            if (runStart < 0) {
                const void *hit = std::memchr(bytes + i, 0xFF, static_cast<size_t>(valid - i));
                if (!hit) {
                    i = valid;
                    break;
                }
                i = static_cast<const unsigned char *>(hit) - bytes;
                runStart = base + i;
            }
            while (i < valid && bytes[i] == 0xFF)
                ++i;
            if (i < valid) {
                const qint64 runEnd = base + i;
                if (runEnd - runStart >= kSeparatorSize) {
                    if (Error e = visitRecord(runEnd))
                        return e;
                }
                runStart = -1;
            }
        }
        examined = base + valid;
        if (examined >= fileSize)
            break;
        base += kScanStep;
    }
    return {};
}

Error VisitBook(const QString &path, const std::function<bool(const ScannedRecord &)> &visit)
{
    QFile file(path);
    if (Error e = openError(file, QIODevice::ReadOnly))
        return e;
    return VisitBook(file, visit);
}

Result<BookScan> ScanBook(QIODevice &book, const std::function<bool()> &keepGoing)
{
    BookScan scan;
    scan.fileSize = book.size();
    const qsizetype solved = PuzzleRecord::TimesSolvedOffset;
    Error e = VisitBook(book, [&](const ScannedRecord &record) {
        scan.RecordStart.append(record.start);
        const qsizetype titleEnd =
            std::min<qsizetype>(record.head.size(), kTitleOffset + kTitleSize);
        scan.TitleList.append(listedTitle(
            titleEnd > kTitleOffset
                ? record.head.sliced(kTitleOffset, titleEnd - kTitleOffset).toByteArray()
                : QByteArray()));
        scan.SolvedCounts.append(record.head.size() >= solved + 2
                                     ? qFromLittleEndian<qint16>(record.head.constData() + solved)
                                     : 0);
        // Asked between separator hits only, not before the first record.
        return scan.RecordStart.size() == 1 || !keepGoing || keepGoing();
    });
    if (e)
        return e;
    return scan;
}

Result<BookScan> ScanBook(const QString &path, const std::function<bool()> &keepGoing)
{
    QFile file(path);
    if (Error e = openError(file, QIODevice::ReadOnly))
        return e;
    return ScanBook(file, keepGoing);
}

Result<PuzzleRecord> ReadFixedPart(QIODevice &book, qint64 recordStart)
{
    if (recordStart < 0 || recordStart > book.size() - kFixedPartSize)
        return Error(ErrorCode::Damaged,
                     QStringLiteral("no whole record at byte %1").arg(recordStart));
    Result<QByteArray> raw = readAt(book, recordStart, kFixedPartSize);
    if (!raw.ok())
        return raw.error();
    PuzzleRecord fixed = PuzzleRecord::decode(raw->constData());
    if (Error e = CheckFixedPart(fixed))
        return e;
    return fixed;
}

Result<PuzzleRecord> ReadFixedPart(const QString &bookPath, qint64 recordStart)
{
    QFile file(bookPath);
    if (Error e = openError(file, QIODevice::ReadOnly))
        return e;
    return ReadFixedPart(file, recordStart);
}

Result<LoadedRecord> ReadRecordAt(QIODevice &book, qint64 start, qint64 end, bool last, int number)
{
    const qint64 length = end - start;
    if (length > kMaxRecordSize)
        return Error(ErrorCode::TooLarge,
                     QStringLiteral("puzzle #%1 is %2 bytes long").arg(number).arg(length));
    if (length < kFixedPartSize + kSeparatorSize)
        return Error(ErrorCode::Damaged,
                     QStringLiteral("puzzle #%1 at byte %2 is truncated").arg(number).arg(start));
    Result<QByteArray> bytes = readAt(book, start, length);
    if (!bytes.ok())
        return bytes.error();
    // A book cut short in its last record: the record loads when all but its separator is
    // there; otherwise the missing separator is what the user hears about.
    const QByteArray lacking = last ? missingSeparator(bytes.value()) : QByteArray();
    Result<LoadedRecord> rec = DecodeRecord(bytes.value() + lacking);
    if (!rec.ok() && !lacking.isEmpty())
        rec = DecodeRecord(bytes.value());
    else if (rec.ok())
        rec->separatorMissing = !lacking.isEmpty();
    if (!rec.ok())
        return Error(rec.error().code, QStringLiteral("puzzle #%1 at byte %2: %3")
                                           .arg(number)
                                           .arg(start)
                                           .arg(rec.error().detail));
    return rec;
}

Result<LoadedRecord> ReadRecord(const QString &bookPath, const BookScan &scan, int index)
{
    if (index < 0 || index >= scan.RecordCount())
        return Error(ErrorCode::InvalidInput, QStringLiteral("no puzzle #%1").arg(index + 1));
    QFile file(bookPath);
    if (Error e = openError(file, QIODevice::ReadOnly))
        return e;
    return ReadRecordAt(file, scan.RecordStart[index], std::min(scan.recordEnd(index), file.size()),
                        index + 1 == scan.RecordCount(), index + 1);
}

// ---- writing ----------------------------------------------------------------------------

bool isBookHeader(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderSize)
        return false;
    // A line of text (the signature), CR, LF, the end-of-file mark, then spaces.
    const QByteArray header = bytes.left(kHeaderSize);
    const qsizetype mark = header.indexOf("\r\n\x1A");
    if (mark < 1)
        return false;
    for (qsizetype i = 0; i < mark; ++i) {
        const auto c = static_cast<unsigned char>(header[i]);
        if (c < 32 || c == 127)
            return false;
    }
    for (qsizetype i = mark + 3; i < kHeaderSize; ++i) {
        if (header[i] != ' ')
            return false;
    }
    return true;
}

namespace
{

// A book takes a new record only when it starts with a book header and ends with a whole
// record: a record appended to a book that a killed writer left torn would merge with the
// torn one, and a text file is not a book.
Error checkBookEnd(QIODevice &book)
{
    const QString name = nameOf(book);
    const qint64 size = book.size();
    if (size < kHeaderSize)
        return {ErrorCode::Damaged, name + QStringLiteral(": not a puzzle book (shorter than its "
                                                          "header)")};
    Result<QByteArray> header = readAt(book, 0, kHeaderSize);
    if (!header.ok())
        return header.error();
    if (!isBookHeader(header.value()))
        return {ErrorCode::Damaged,
                name + QStringLiteral(": not a puzzle book (it does not start with a book "
                                      "header)")};
    if (size == kHeaderSize)
        return {};
    Result<QByteArray> tail = readAt(book, size - kSeparatorSize, kSeparatorSize);
    if (!tail.ok())
        return tail.error();
    if (size < kHeaderSize + kFixedPartSize + kSeparatorSize || tail.value() != kSeparator)
        return {ErrorCode::Damaged,
                name + QStringLiteral(": the book ends inside a puzzle (an earlier write was "
                                      "cut short); mend it with \"vexbook repair\" before "
                                      "adding puzzles")};
    return {};
}

} // namespace

Error CheckAppendable(const QString &bookPath)
{
    QFile file(bookPath);
    if (Error e = openLockedBook(file, QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return e;
    return checkBookEnd(file);
}

BookAppender::~BookAppender()
{
    finish();
}

bool BookAppender::isOpen() const
{
    return m_file && m_file->isOpen();
}

Error BookAppender::open(const QString &bookPath)
{
    finish();
    m_pending.clear();
    m_pendingEnd.clear();
    m_stored = m_durableStored = m_queued = 0;
    m_failure = {};
    auto file = std::make_unique<QFile>(bookPath);
    if (Error e = openLockedBook(*file, QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return e;
    // Measured under the lock: the book may have grown since anyone looked at it.
    if (Error e = checkBookEnd(*file))
        return e;
    const qint64 end = file->size();
    if (!file->seek(end))
        return {ErrorCode::WriteFailed, describe(*file)};
    m_file = std::move(file);
    m_path = bookPath;
    m_end = m_durableEnd = end;
    return {};
}

Error BookAppender::add(const NewRecord &record)
{
    if (m_failure)
        return m_failure;
    Result<QByteArray> bytes = EncodeRecord(record);
    if (!bytes.ok())
        return bytes.error();
    return addEncoded(bytes.value());
}

Error BookAppender::addEncoded(const QByteArray &encoded)
{
    if (m_failure)
        return m_failure;
    if (!isOpen())
        return {ErrorCode::InvalidInput, QStringLiteral("no book is open for appending")};
    if (m_pending.isEmpty())
        m_pending.reserve(kBlock + encoded.size());
    m_pending += encoded;
    m_pendingEnd.append(m_pending.size());
    ++m_queued;
    if (m_pending.size() >= kBlock)
        return write();
    return {};
}

Error BookAppender::write()
{
    qint64 done = 0;
    Error failure;
    while (done < m_pending.size()) {
        // A write that runs out of space comes back short with no error; the one after it
        // says why.
        const qint64 n = m_file->write(m_pending.constData() + done, m_pending.size() - done);
        if (n <= 0) {
            failure = {ErrorCode::WriteFailed, describe(*m_file)};
            break;
        }
        done += n;
    }
    int whole = 0;
    while (whole < m_pendingEnd.size() && m_pendingEnd[whole] <= done)
        ++whole;
    const qint64 kept = whole > 0 ? m_pendingEnd[whole - 1] : 0;
    if (failure) {
        // A partial record would merge with the next one appended: cut it off again.
        m_file->resize(m_end + kept);
        m_failure = failure;
    }
    m_end += kept;
    m_stored += whole;
    m_pending.clear();
    m_pendingEnd.clear();
    if (!failure && m_end - m_durableEnd >= kDurableEvery)
        return makeDurable();
    return failure;
}

Error BookAppender::makeDurable()
{
    if (m_end == m_durableEnd)
        return {};
    if (::fdatasync(m_file->handle()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        // What the disk holds of the records since the last durable mark is unknown: they go.
        m_file->resize(m_durableEnd);
        m_end = m_durableEnd;
        m_stored = m_durableStored;
        m_failure = {ErrorCode::WriteFailed, m_path + QStringLiteral(": ") + why};
        return m_failure;
    }
    m_durableEnd = m_end;
    m_durableStored = m_stored;
    return {};
}

Error BookAppender::finish()
{
    if (!isOpen())
        return m_failure;
    Error e = m_failure ? m_failure : write();
    // The records the book holds whole are made durable even after a failed write.
    const Error durable = makeDurable();
    if (!e)
        e = durable;
    m_file->close();
    m_file.reset();
    return e;
}

Error AppendRecord(const QString &bookPath, const NewRecord &record)
{
    Result<QByteArray> bytes = EncodeRecord(record);
    if (!bytes.ok())
        return bytes.error();
    BookAppender book;
    if (Error e = book.open(bookPath))
        return e;
    if (Error e = book.addEncoded(bytes.value()))
        return e;
    return book.finish();
}

namespace
{

// Checks that the book on disk is still the one the scan describes: same length, every
// record start right after a separator and the book ending with one.
Error checkScan(QIODevice &book, const BookScan &scan, int index)
{
    auto stale = [&](const QString &why) {
        return Error(ErrorCode::StaleIndex,
                     nameOf(book) + QStringLiteral(" changed since it was listed: ") + why);
    };
    if (index < 0 || index >= scan.RecordCount())
        return {ErrorCode::InvalidInput, QStringLiteral("no puzzle #%1").arg(index + 1)};
    if (book.size() != scan.fileSize)
        return stale(QStringLiteral("its length differs"));
    for (int i = 0; i < scan.RecordCount(); ++i) {
        const qint64 end = scan.recordEnd(i);
        // The last record may lack its separator; the rewrite completes it.
        const bool last = i + 1 == scan.RecordCount();
        if (last && end > scan.RecordStart[i])
            break;
        if (end - scan.RecordStart[i] < kSeparatorSize)
            return {ErrorCode::Damaged, QStringLiteral("puzzle #%1 is truncated").arg(i + 1)};
        Result<QByteArray> tail = readAt(book, end - kSeparatorSize, kSeparatorSize);
        if (!tail.ok())
            return tail.error();
        if (tail.value() != kSeparator)
            return stale(QStringLiteral("puzzle #%1 does not end with a separator").arg(i + 1));
    }
    return {};
}

// What the book's last record lacks of its separator.
Result<QByteArray> lastRecordLacks(QIODevice &book, const BookScan &scan)
{
    const qint64 start = scan.RecordStart.back();
    const qint64 size = std::min<qint64>(kSeparatorSize, scan.fileSize - start);
    Result<QByteArray> tail = readAt(book, scan.fileSize - size, size);
    if (!tail.ok())
        return tail.error();
    return missingSeparator(tail.value());
}

Error copyRange(QIODevice &from, qint64 begin, qint64 end, QIODevice &to, const QString &toName)
{
    constexpr qint64 kChunk = 1 << 20;
    if (!from.seek(begin))
        return {ErrorCode::ReadFailed, describe(from)};
    QByteArray buffer;
    for (qint64 pos = begin; pos < end;) {
        const qint64 n = std::min(kChunk, end - pos);
        buffer.resize(n);
        if (from.read(buffer.data(), n) != n)
            return {ErrorCode::ReadFailed, describe(from)};
        if (Error e = writeAll(to, buffer, toName))
            return e;
        pos += n;
    }
    return {};
}

// Builds the new book next to the old one, which the caller holds open and locked, and
// renames it over the old one at the end.
Error rewriteLockedBook(QFile &book, const BookScan &scan, int index, const QByteArray *replacement)
{
    const QString bookPath = book.fileName();
    // Writing beside the book keeps the final rename on one volume, so it is atomic. The
    // writes are unbuffered so that every short write is seen (see WriteFileAtomically).
    QSaveFile out(bookPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {ErrorCode::OpenFailed, bookPath + QStringLiteral(": ") + out.errorString()};
    Error e = writeAll(out, BookHeader(), bookPath);
    if (!e)
        e = copyRange(book, kHeaderSize, scan.RecordStart[index], out, bookPath);
    if (!e && replacement)
        e = writeAll(out, *replacement, bookPath);
    if (!e)
        e = copyRange(book, scan.recordEnd(index), scan.fileSize, out, bookPath);
    if (!e && index + 1 < scan.RecordCount()) {
        Result<QByteArray> lacking = lastRecordLacks(book, scan);
        e = lacking.ok() ? writeAll(out, lacking.value(), bookPath) : lacking.error();
    }
    // The old book stays open, and locked, until the new one has taken its name: a writer
    // waiting for the lock then finds the path naming the new book and locks that instead.
    if (e) {
        out.cancelWriting();
        return e;
    }
    if (!out.commit())
        return {ErrorCode::WriteFailed, bookPath + QStringLiteral(": ") + out.errorString()};
    return {};
}

Error rewriteBook(const QString &bookPath, const BookScan &scan, int index,
                  const QByteArray *replacement)
{
    QFile book(bookPath);
    if (Error e = openLockedBook(book, QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return e;
    if (Error e = checkScan(book, scan, index))
        return e;
    return rewriteLockedBook(book, scan, index, replacement);
}

// Opens a book for an in-place update of the record at `recordStart` and checks that the
// record still holds exactly these word entries.
Error checkEntries(QIODevice &file, qint64 recordStart, const QList<WordEntry> &words,
                   QByteArray *fixedOut)
{
    if (recordStart < 0 || recordStart + kFixedPartSize > file.size())
        return {ErrorCode::StaleIndex, QStringLiteral("no record at byte %1").arg(recordStart)};
    Result<QByteArray> fixed = readAt(file, recordStart, kFixedPartSize);
    if (!fixed.ok())
        return fixed.error();
    const PuzzleRecord rec = PuzzleRecord::decode(fixed->constData());
    if (rec.WordCount != words.size())
        return {
            ErrorCode::StaleIndex,
            QStringLiteral("the record at byte %1 no longer holds this puzzle").arg(recordStart)};
    qint64 length = 0;
    for (const WordEntry &w : words)
        length += w.text.size() + 6;
    if (recordStart + kFixedPartSize + length > file.size())
        return {
            ErrorCode::StaleIndex,
            QStringLiteral("the record at byte %1 no longer holds this puzzle").arg(recordStart)};
    Result<QByteArray> onDisk = readAt(file, recordStart + kFixedPartSize, length);
    if (!onDisk.ok())
        return onDisk.error();
    qint64 pos = 0;
    for (const WordEntry &w : words) {
        const QByteArray mine = entryWithFlag(w, 'N');
        const QByteArray theirs = onDisk->mid(pos, mine.size());
        // Everything but the flag byte must match.
        if (theirs.size() != mine.size() ||
            theirs.left(mine.size() - 2) != mine.left(mine.size() - 2) ||
            theirs.back() != kEntryTerminator)
            return {ErrorCode::StaleIndex,
                    QStringLiteral("the record at byte %1 no longer holds this puzzle")
                        .arg(recordStart)};
        pos += mine.size();
    }
    if (fixedOut)
        *fixedOut = fixed.value();
    return {};
}

Error writeEntries(const QString &bookPath, qint64 recordStart, const QList<WordEntry> &words,
                   bool keepFlags, std::optional<float> timeLeft)
{
    QFile file(bookPath);
    if (Error e = openLockedBook(file, QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return e;
    QByteArray fixed;
    if (Error e = checkEntries(file, recordStart, words, &fixed))
        return e;
    if (timeLeft) {
        PuzzleRecord rec = PuzzleRecord::decode(fixed.constData());
        rec.TimeLeft = *timeLeft;
        // A time whose bytes would form a separator run next to HasPicture is moved by the
        // smallest step towards zero; nobody can tell the difference.
        QByteArray encoded = rec.encode();
        auto runNearTime = [&] {
            return encoded.mid(PuzzleRecord::TimeLeftOffset - 4, 12).contains(kSeparator);
        };
        for (int step = 0; runNearTime(); ++step) {
            rec.TimeLeft = step < 4 ? std::nextafter(rec.TimeLeft, 0.0f) : 0.0f;
            encoded = rec.encode();
        }
        if (!file.seek(recordStart + PuzzleRecord::TimeLeftOffset))
            return {ErrorCode::WriteFailed, describe(file)};
        if (Error e = writeAll(file, encoded.mid(PuzzleRecord::TimeLeftOffset, 4), bookPath))
            return e;
    }
    QByteArray entries;
    for (const WordEntry &w : words)
        entries += entryWithFlag(w, keepFlags && w.found() ? 'Y' : 'N');
    if (!file.seek(recordStart + kFixedPartSize))
        return {ErrorCode::WriteFailed, describe(file)};
    return writeAll(file, entries, bookPath);
}

} // namespace

Error CheckProgressEntries(QIODevice &book, qint64 recordStart, const QList<WordEntry> &words)
{
    return checkEntries(book, recordStart, words, nullptr);
}

Error ReplaceRecord(const QString &bookPath, const BookScan &scan, int index,
                    const NewRecord &record)
{
    Result<QByteArray> bytes = EncodeRecord(record);
    if (!bytes.ok())
        return bytes.error();
    return rewriteBook(bookPath, scan, index, &bytes.value());
}

Error DeleteRecord(const QString &bookPath, const BookScan &scan, int index)
{
    return rewriteBook(bookPath, scan, index, nullptr);
}

Error RewriteChosenRecord(const QString &bookPath, const RecordChooser &choose,
                          const NewRecord *record)
{
    QByteArray replacement;
    if (record) {
        Result<QByteArray> bytes = EncodeRecord(*record);
        if (!bytes.ok())
            return bytes.error();
        replacement = std::move(bytes).value();
    }
    QFile book(bookPath);
    if (Error e = openLockedBook(book, QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return e;
    Result<BookScan> scan = ScanBook(book);
    if (!scan.ok())
        return scan.error();
    Result<int> index = choose(book, scan.value());
    if (!index.ok())
        return index.error();
    if (Error e = checkScan(book, scan.value(), index.value()))
        return e;
    return rewriteLockedBook(book, scan.value(), index.value(), record ? &replacement : nullptr);
}

Error WriteProgress(const QString &bookPath, qint64 recordStart, const QList<WordEntry> &words,
                    std::optional<float> timeLeft)
{
    return writeEntries(bookPath, recordStart, words, true, timeLeft);
}

Error ResetProgress(const QString &bookPath, qint64 recordStart, const QList<WordEntry> &words)
{
    return writeEntries(bookPath, recordStart, words, false, std::nullopt);
}

Error CountSolved(const QString &bookPath, qint64 recordStart)
{
    QFile file(bookPath);
    if (Error e = openLockedBook(file, QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return e;
    if (recordStart < 0 || recordStart + kFixedPartSize > file.size())
        return {ErrorCode::StaleIndex, QStringLiteral("no record at byte %1").arg(recordStart)};
    Result<QByteArray> fixed = readAt(file, recordStart, kFixedPartSize);
    if (!fixed.ok())
        return fixed.error();
    PuzzleRecord rec = PuzzleRecord::decode(fixed->constData());
    // The counter is a signed 16-bit field: it stops at its top instead of turning negative.
    if (rec.TimesSolved < 32767)
        ++rec.TimesSolved;
    QByteArray count(2, '\0');
    qToLittleEndian<qint16>(rec.TimesSolved, count.data());
    if (!file.seek(recordStart + PuzzleRecord::TimesSolvedOffset))
        return {ErrorCode::WriteFailed, describe(file)};
    return writeAll(file, count, bookPath);
}

} // namespace vx
