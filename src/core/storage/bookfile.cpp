#include "bookfile.h"

#include "codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace vx
{

const QByteArray kNoTitle = QByteArrayLiteral("[No Title]");

namespace
{

constexpr qint64 kScanWindow = 16000;
constexpr qint64 kScanStep = kScanWindow - kSeparatorSize;
constexpr int kTitleOffset = 6;
constexpr int kTitleSize = 100;
const QByteArray kSeparator(kSeparatorSize, kSeparatorByte);

QString describe(const QFile &file)
{
    return file.fileName() + QStringLiteral(": ") + file.errorString();
}

// Opens an existing file; writers never create a book by accident.
Error openError(QFile &file, QIODevice::OpenMode mode)
{
    if (file.open(mode | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        return {};
    if (!QFileInfo::exists(file.fileName()))
        return {ErrorCode::NotFound, file.fileName() + QStringLiteral(": no such file")};
    return {ErrorCode::OpenFailed, describe(file)};
}

template <typename T> void putLE(char *out, T value)
{
    qToLittleEndian<T>(value, out);
}
template <typename T> T getLE(const char *in)
{
    return qFromLittleEndian<T>(in);
}

// Reads exactly `size` bytes at `offset`, or reports a short read.
Result<QByteArray> readAt(QFile &file, qint64 offset, qint64 size)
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

// Cuts an entry as held in memory after its last byte below 32 and checks what remains:
// a word text without "|" followed by four coordinate bytes.
Result<QByteArray> storedEntry(const QByteArray &inMemory, int number)
{
    qsizetype last = inMemory.size() - 1;
    while (last >= 0 && static_cast<unsigned char>(inMemory[last]) >= 32)
        --last;
    const QString where = QStringLiteral("word entry %1").arg(number + 1);
    if (last < 3)
        return Error(ErrorCode::InvalidRecord, where + QStringLiteral(" has no coordinates"));
    for (qsizetype i = last - 3; i <= last; ++i) {
        if (static_cast<unsigned char>(inMemory[i]) >= 32)
            return Error(ErrorCode::InvalidRecord, where + QStringLiteral(" has no coordinates"));
    }
    const QByteArray text = inMemory.left(last - 3);
    if (text.contains(kEntryTerminator))
        return Error(ErrorCode::InvalidRecord,
                     where + QStringLiteral(" holds the character \"|\""));
    return inMemory.left(last + 1) + QByteArrayLiteral("N|");
}

// The stored form of a read entry with the given flag.
QByteArray entryWithFlag(const WordEntry &word, char flag)
{
    QByteArray out = word.text;
    out.append(static_cast<char>(word.StartRow));
    out.append(static_cast<char>(word.StartCol));
    out.append(static_cast<char>(word.EndRow));
    out.append(static_cast<char>(word.EndCol));
    out.append(flag);
    out.append(kEntryTerminator);
    return out;
}

Error writeAll(QIODevice &out, const QByteArray &data, const QString &name)
{
    if (out.write(data) != data.size())
        return {ErrorCode::WriteFailed, name + QStringLiteral(": ") + out.errorString()};
    return {};
}

// The bytes of the separator that record bytes still lack at their end: none when they end
// with one, else what completes the run of 0xFF bytes they end with. Writers never end a
// record's body with 0xFF, so such a run is a separator cut short.
QByteArray missingSeparator(const QByteArray &recordEnd)
{
    qsizetype run = 0;
    while (run < kSeparatorSize && run < recordEnd.size() &&
           recordEnd[recordEnd.size() - 1 - run] == kSeparatorByte)
        ++run;
    return QByteArray(kSeparatorSize - run, kSeparatorByte);
}

} // namespace

// ---- fixed part -------------------------------------------------------------------------

QByteArray PuzzleRecord::encode() const
{
    QByteArray out(kFixedPartSize, '\0');
    char *p = out.data();
    putLE<qint16>(p + 0, Width);
    putLE<qint16>(p + 2, Height);
    putLE<qint16>(p + 4, WordCount);
    std::memcpy(p + 6, Title.data(), Title.size());
    std::memcpy(p + 106, Description.data(), Description.size());
    std::memcpy(p + 356, HiddenClue.data(), HiddenClue.size());
    std::memcpy(p + 456, HiddenWord.data(), HiddenWord.size());
    putLE<qint16>(p + 506, TimesSolved);
    putLE<qint16>(p + 508, Reserved1);
    putLE<qint16>(p + 510, Reserved2);
    putLE<qint16>(p + 512, HasPicture);
    putLE<float>(p + 514, TimeLeft);
    std::memcpy(p + 518, Spare.data(), Spare.size());
    return out;
}

PuzzleRecord PuzzleRecord::decode(const char *p)
{
    PuzzleRecord r;
    r.Width = getLE<qint16>(p + 0);
    r.Height = getLE<qint16>(p + 2);
    r.WordCount = getLE<qint16>(p + 4);
    std::memcpy(r.Title.data(), p + 6, r.Title.size());
    std::memcpy(r.Description.data(), p + 106, r.Description.size());
    std::memcpy(r.HiddenClue.data(), p + 356, r.HiddenClue.size());
    std::memcpy(r.HiddenWord.data(), p + 456, r.HiddenWord.size());
    r.TimesSolved = getLE<qint16>(p + 506);
    r.Reserved1 = getLE<qint16>(p + 508);
    r.Reserved2 = getLE<qint16>(p + 510);
    r.HasPicture = getLE<qint16>(p + 512);
    r.TimeLeft = getLE<float>(p + 514);
    std::memcpy(r.Spare.data(), p + 518, r.Spare.size());
    return r;
}

QByteArray WordEntry::raw() const
{
    return entryWithFlag(*this, FoundFlag);
}

QByteArray makeEntry(const QByteArray &text, int startRow, int startCol, int endRow, int endCol)
{
    WordEntry e{text,
                static_cast<quint8>(startRow),
                static_cast<quint8>(startCol),
                static_cast<quint8>(endRow),
                static_cast<quint8>(endCol),
                'N'};
    return e.raw();
}

QByteArray BookHeader()
{
    QByteArray header = QByteArrayLiteral("Vexillograndiana! Puzzle Book v2.01\r\n\x1A");
    header.append(QByteArray(kHeaderSize - header.size(), ' '));
    return header;
}

bool breaksSeparator(const QByteArray &body)
{
    if (!body.isEmpty() && body.back() == kSeparatorByte)
        return true;
    return body.contains(kSeparator);
}

// ---- encoding a record ------------------------------------------------------------------

Result<QByteArray> EncodeRecord(const NewRecord &record)
{
    const PuzzleRecord &f = record.fixed;
    if (f.Width < 1 || f.Width > kMaxGridSide || f.Height < 1 || f.Height > kMaxGridSide)
        return Error(ErrorCode::InvalidRecord,
                     QStringLiteral("grid size %1 x %2 is outside 1 to %3")
                         .arg(f.Width)
                         .arg(f.Height)
                         .arg(kMaxGridSide));
    if (record.grid.size() != qsizetype(f.Width) * f.Height)
        return Error(ErrorCode::InvalidRecord, QStringLiteral("the grid holds %1 bytes, not %2")
                                                   .arg(record.grid.size())
                                                   .arg(qsizetype(f.Width) * f.Height));
    if (record.entries.size() > kMaxWordEntries)
        return Error(ErrorCode::InvalidRecord, QStringLiteral("%1 words, more than %2")
                                                   .arg(record.entries.size())
                                                   .arg(kMaxWordEntries));

    QByteArray archive;
    if (FileExists(record.archivePath)) {
        QFile file(record.archivePath);
        if (Error e = openError(file, QIODevice::ReadOnly))
            return e;
        if (file.size() > kMaxRecordSize)
            return Error(ErrorCode::TooLarge, record.archivePath + QStringLiteral(": too large"));
        archive = file.readAll();
        if (archive.size() != file.size())
            return Error(ErrorCode::ReadFailed, describe(file));
    }

    PuzzleRecord fixed = f;
    fixed.WordCount = static_cast<qint16>(record.entries.size());
    fixed.HasPicture = archive.isEmpty() ? 0 : -1;

    QByteArray body = fixed.encode();
    for (int i = 0; i < record.entries.size(); ++i) {
        Result<QByteArray> entry = storedEntry(record.entries[i], i);
        if (!entry.ok())
            return entry.error();
        body += entry.value();
    }
    body += record.grid;
    body += archive;
    if (body.size() + kSeparatorSize > kMaxWrittenRecordSize)
        return Error(ErrorCode::TooLarge,
                     QStringLiteral("the puzzle would take %1 bytes, and a puzzle book holds "
                                    "at most %2 bytes a puzzle: the picture is too large for "
                                    "this many words")
                         .arg(body.size() + kSeparatorSize)
                         .arg(kMaxWrittenRecordSize));
    if (breaksSeparator(body))
        return Error(ErrorCode::InvalidRecord,
                     QStringLiteral("the record holds the character of code 255 where the "
                                    "book would take it for the end of the record"));
    body += kSeparator;
    return body;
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
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return {ErrorCode::OpenFailed, describe(file)};
    if (Error e = writeAll(file, BookHeader(), path))
        return e;
    return {};
}

qint64 BookScan::recordEnd(int index) const
{
    return index + 1 < RecordStart.size() ? RecordStart[index + 1] : fileSize;
}

Result<BookScan> ScanBook(const QString &path, const std::function<bool()> &keepGoing)
{
    QFile file(path);
    if (Error e = openError(file, QIODevice::ReadOnly))
        return e;
    BookScan scan;
    scan.fileSize = file.size();

    QByteArray window(kScanWindow, '\0');
    qint64 base = 0;  // offset of the window in the file
    qint64 valid = 0; // bytes read into the window

    // A record's title and its solve count, read from the window when they lie in it. What
    // lies beyond the end of the file reads as blank.
    auto listRecord = [&](qint64 start) {
        const qint64 from = start + kTitleOffset;
        const qint64 to = std::min(start + PuzzleRecord::TimesSolvedOffset + 2, scan.fileSize);
        QByteArray head;
        if (to > from) {
            if (from >= base && to <= base + valid) {
                head = window.mid(from - base, to - from);
            } else {
                Result<QByteArray> raw = readAt(file, from, to - from);
                head = raw.ok() ? raw.value() : QByteArray();
            }
        }
        scan.RecordStart.append(start);
        scan.TitleList.append(listedTitle(head.left(kTitleSize)));
        const qsizetype solved = PuzzleRecord::TimesSolvedOffset - kTitleOffset;
        scan.SolvedCounts.append(
            head.size() >= solved + 2 ? getLE<qint16>(head.constData() + solved) : 0);
    };

    listRecord(kHeaderSize);

    // The file is read in windows of 16 000 bytes that overlap by the length of a separator,
    // so a separator across two windows is seen whole. Every byte is examined once; a run of
    // 0xFF bytes is followed across windows, and a run of at least five ends a record. The
    // next record starts after the run; a run that ends the file is the last separator.
    qint64 examined = 0;
    qint64 runStart = -1;
    for (;;) {
        if (base >= scan.fileSize)
            break;
        const qint64 want = std::min(kScanWindow, scan.fileSize - base);
        if (!file.seek(base) || file.read(window.data(), want) != want)
            return Error(ErrorCode::ReadFailed, describe(file));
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
                    listRecord(runEnd);
                    if (keepGoing && !keepGoing())
                        return Error(ErrorCode::Aborted, QStringLiteral("scan stopped"));
                }
                runStart = -1;
            }
        }
        examined = base + valid;
        if (examined >= scan.fileSize)
            break;
        base += kScanStep;
    }
    return scan;
}

// ---- reading a record -------------------------------------------------------------------

Result<LoadedRecord> DecodeRecord(const QByteArray &bytes)
{
    auto damaged = [](const QString &what) {
        return Error(ErrorCode::Damaged, what);
    };
    if (bytes.size() < kFixedPartSize + kSeparatorSize)
        return damaged(QStringLiteral("the record is %1 bytes long, shorter than its fixed part")
                           .arg(bytes.size()));
    if (!bytes.endsWith(kSeparator))
        return damaged(QStringLiteral("the record does not end with a separator (the book is cut "
                                      "short, or is not a puzzle book)"));

    LoadedRecord rec;
    rec.fixed = PuzzleRecord::decode(bytes.constData());
    const PuzzleRecord &f = rec.fixed;
    const qint64 bodyEnd = bytes.size() - kSeparatorSize;

    if (f.WordCount < 0 || f.WordCount > kMaxWordEntries)
        return damaged(QStringLiteral("word count %1 is outside 0 to %2")
                           .arg(f.WordCount)
                           .arg(kMaxWordEntries));
    if (f.Width < 1 || f.Height < 1)
        return damaged(QStringLiteral("grid size %1 x %2").arg(f.Width).arg(f.Height));

    qint64 pos = kFixedPartSize;
    rec.words.reserve(f.WordCount);
    for (int i = 0; i < f.WordCount; ++i) {
        const qsizetype bar = bytes.indexOf(kEntryTerminator, pos);
        if (bar < 0 || bar >= bodyEnd)
            return damaged(QStringLiteral("word entry %1 of %2 at byte %3 runs past the record")
                               .arg(i + 1)
                               .arg(f.WordCount)
                               .arg(pos));
        const qint64 len = bar - pos;
        if (len < 5)
            return damaged(QStringLiteral("word entry %1 at byte %2 is %3 bytes, too short")
                               .arg(i + 1)
                               .arg(pos)
                               .arg(len));
        const char *e = bytes.constData() + pos;
        WordEntry w;
        w.text = QByteArray(e, len - 5);
        w.StartRow = static_cast<quint8>(e[len - 5]);
        w.StartCol = static_cast<quint8>(e[len - 4]);
        w.EndRow = static_cast<quint8>(e[len - 3]);
        w.EndCol = static_cast<quint8>(e[len - 2]);
        const char flag = e[len - 1];
        w.FoundFlag = (flag == 'y' || flag == 'Y') ? 'Y' : (flag == 'n' ? 'N' : flag);
        rec.words.append(w);
        pos = bar + 1;
    }

    const qint64 gridSize = qint64(f.Width) * f.Height;
    if (gridSize > bodyEnd - pos)
        return damaged(QStringLiteral("the %1 x %2 grid at byte %3 runs past the record")
                           .arg(f.Width)
                           .arg(f.Height)
                           .arg(pos));
    rec.grid = bytes.mid(pos, gridSize);
    pos += gridSize;

    const QByteArray tail = bytes.mid(pos, bodyEnd - pos);
    if (f.hasPicture()) {
        if (tail.isEmpty())
            return damaged(QStringLiteral("the record says it has a picture but holds none"));
        rec.pictureArchive = tail;
    } else {
        rec.strayBytes = tail;
    }
    return rec;
}

Result<PuzzleRecord> ReadFixedPart(const QString &bookPath, qint64 recordStart)
{
    QFile file(bookPath);
    if (Error e = openError(file, QIODevice::ReadOnly))
        return e;
    if (recordStart < 0 || recordStart + kFixedPartSize > file.size())
        return Error(ErrorCode::Damaged,
                     QStringLiteral("no whole record at byte %1").arg(recordStart));
    Result<QByteArray> raw = readAt(file, recordStart, kFixedPartSize);
    if (!raw.ok())
        return raw.error();
    return PuzzleRecord::decode(raw->constData());
}

Result<LoadedRecord> ReadRecord(const QString &bookPath, const BookScan &scan, int index)
{
    if (index < 0 || index >= scan.RecordCount())
        return Error(ErrorCode::InvalidInput, QStringLiteral("no puzzle #%1").arg(index + 1));
    QFile file(bookPath);
    if (Error e = openError(file, QIODevice::ReadOnly))
        return e;
    const qint64 start = scan.RecordStart[index];
    const qint64 end = std::min(scan.recordEnd(index), file.size());
    const qint64 length = end - start;
    if (length > kMaxRecordSize)
        return Error(ErrorCode::TooLarge,
                     QStringLiteral("puzzle #%1 is %2 bytes long").arg(index + 1).arg(length));
    if (length < kFixedPartSize + kSeparatorSize)
        return Error(
            ErrorCode::Damaged,
            QStringLiteral("puzzle #%1 at byte %2 is truncated").arg(index + 1).arg(start));
    Result<QByteArray> bytes = readAt(file, start, length);
    if (!bytes.ok())
        return bytes.error();
    // A book cut short in its last record: the record loads when all but its separator is
    // there; otherwise the missing separator is what the user hears about.
    const QByteArray lacking =
        index + 1 == scan.RecordCount() ? missingSeparator(bytes.value()) : QByteArray();
    Result<LoadedRecord> rec = DecodeRecord(bytes.value() + lacking);
    if (!rec.ok() && !lacking.isEmpty())
        rec = DecodeRecord(bytes.value());
    else if (rec.ok())
        rec->separatorMissing = !lacking.isEmpty();
    if (!rec.ok())
        return Error(rec.error().code, QStringLiteral("puzzle #%1 at byte %2: %3")
                                           .arg(index + 1)
                                           .arg(start)
                                           .arg(rec.error().detail));
    return rec;
}

// ---- writing ----------------------------------------------------------------------------

Error AppendRecord(const QString &bookPath, const NewRecord &record)
{
    Result<QByteArray> bytes = EncodeRecord(record);
    if (!bytes.ok())
        return bytes.error();
    QFile file(bookPath);
    if (Error e = openError(file, QIODevice::ReadWrite))
        return e;
    const qint64 oldSize = file.size();
    Error failure;
    if (!file.seek(oldSize))
        failure = {ErrorCode::WriteFailed, describe(file)};
    else
        failure = writeAll(file, bytes.value(), bookPath);
    if (failure) {
        // A partial record would merge with the next one appended: cut it off again.
        file.resize(oldSize);
        return failure;
    }
    return {};
}

namespace
{

// Checks that the book on disk is still the one the scan describes: same length, every
// record start right after a separator and the book ending with one.
Error checkScan(QFile &book, const BookScan &scan, int index)
{
    auto stale = [&](const QString &why) {
        return Error(ErrorCode::StaleIndex,
                     book.fileName() + QStringLiteral(" changed since it was listed: ") + why);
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
Result<QByteArray> lastRecordLacks(QFile &book, const BookScan &scan)
{
    const qint64 start = scan.RecordStart.back();
    const qint64 size = std::min<qint64>(kSeparatorSize, scan.fileSize - start);
    Result<QByteArray> tail = readAt(book, scan.fileSize - size, size);
    if (!tail.ok())
        return tail.error();
    return missingSeparator(tail.value());
}

Error copyRange(QFile &from, qint64 begin, qint64 end, QIODevice &to, const QString &toName)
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

// Builds the new book next to the old one and renames it over the old one at the end.
Error rewriteBook(const QString &bookPath, const BookScan &scan, int index,
                  const QByteArray *replacement)
{
    QFile book(bookPath);
    if (Error e = openError(book, QIODevice::ReadOnly))
        return e;
    if (Error e = checkScan(book, scan, index))
        return e;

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
    book.close();
    if (e) {
        out.cancelWriting();
        return e;
    }
    if (!out.commit())
        return {ErrorCode::WriteFailed, bookPath + QStringLiteral(": ") + out.errorString()};
    return {};
}

// Opens a book for an in-place update of the record at `recordStart` and checks that the
// record still holds exactly these word entries.
Error checkEntries(QFile &file, qint64 recordStart, const QList<WordEntry> &words,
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
    if (Error e = openError(file, QIODevice::ReadWrite))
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
    if (Error e = openError(file, QIODevice::ReadWrite))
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
    putLE<qint16>(count.data(), rec.TimesSolved);
    if (!file.seek(recordStart + PuzzleRecord::TimesSolvedOffset))
        return {ErrorCode::WriteFailed, describe(file)};
    return writeAll(file, count, bookPath);
}

} // namespace vx
