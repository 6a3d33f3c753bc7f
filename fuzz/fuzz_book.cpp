// libFuzzer target: any bytes as a puzzle book, read in memory the way the programs read a
// book file: listed, every record decoded, checked and its picture unpacked, its fixed part
// read on its own, and the in-place writers' entry check run against it. Nothing may crash,
// read out of bounds or take long; and the readers must agree with one another.

#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"
#include "core/storage/bookrepair.h"
#include "core/storage/picturearchive.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace vx;

namespace
{

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer book(&bytes);
    book.open(QIODevice::ReadOnly);
    const Result<BookScan> scan = ScanBook(book);
    if (!scan.ok())
        return 0;

    // The walk that list uses sees the same records.
    int visited = 0;
    (void)VisitBook(book, [&](const ScannedRecord &r) {
        require(visited < scan->RecordCount() && r.start == scan->RecordStart[visited]);
        ++visited;
        return true;
    });
    require(visited == scan->RecordCount());

    for (int i = 0; i < scan->RecordCount() && i < 64; ++i) {
        const qint64 start = scan->RecordStart[i];
        const qint64 end = scan->recordEnd(i);
        const Result<PuzzleRecord> fixed = ReadFixedPart(book, start);
        if (fixed.ok())
            require(std::memcmp(fixed->encode().constData(), bytes.constData() + start,
                                kFixedPartSize) == 0);
        if (end - start > kMaxRecordSize || end <= start)
            continue;
        const Result<LoadedRecord> record = DecodeRecord(bytes.mid(start, end - start));
        if (!record.ok())
            continue;
        // A record that decodes has a fixed part the fixed-part reader takes too.
        require(fixed.ok());
        QStringList warnings, notes;
        (void)CheckRecord(record.value(), &warnings, &notes);
        // check reads the record as the walk passes its end.
        require(ReadRecordAt(book, start, end, i + 1 == scan->RecordCount(), i + 1).ok());
        if (record->fixed.hasPicture())
            (void)UnpackPictureData(record->pictureArchive);
        // The in-place writers accept the entries just read from this record.
        require(!CheckProgressEntries(book, start, record->words));
    }

    // What a repair would make of the end of the book.
    const qint64 last = scan->RecordStart.last();
    if (size - last <= kMaxRecordSize)
        (void)MissingSeparatorBytes(bytes.mid(last));
    return 0;
}
