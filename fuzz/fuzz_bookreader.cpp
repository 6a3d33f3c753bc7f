// libFuzzer target: any bytes as a puzzle book, listed and read record by record, every
// record checked and its picture unpacked. Nothing may crash or read out of bounds.

#include "storage/bookcheck.h"
#include "storage/bookfile.h"
#include "storage/picturearchive.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("vx-fuzz-%1.pbk").arg(::getpid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    const vx::Result<vx::BookScan> scan = vx::ScanBook(path);
    if (!scan.ok())
        return 0;
    for (int i = 0; i < scan->RecordCount() && i < 64; ++i) {
        const vx::Result<vx::LoadedRecord> record = vx::ReadRecord(path, scan.value(), i);
        if (!record.ok())
            continue;
        (void)vx::CheckRecord(record.value());
        if (record->fixed.hasPicture())
            (void)vx::UnpackPictureData(record->pictureArchive);
    }
    return 0;
}
