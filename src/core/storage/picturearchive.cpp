/*
 * Packs a picture file into a one-entry ZIP archive, in memory or on disk, and unpacks such an
 * archive back into one file. Packing runs PackPicture to PackPictureFile to PackPictureData,
 * which tries compression settings through buildArchive until breaksSeparator accepts the bytes.
 * Unpacking runs UnpackPicture to UnpackPictureData, which checks the entry count, the name, the
 * link attributes and the size before reading the data. Failures travel as Error values, and
 * codeFor turns their codes into PictureResult numbers for the qint16 routines.
 */
#include "picturearchive.h"

#include "bookfile.h"
#include "plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <sys/stat.h>

#include <memory>

namespace vx
{
namespace
{

// Archives carry a fixed time stamp, so the same picture always packs to the same bytes.
constexpr time_t kArchiveTime = 315532800; // 1 January 1980, the first date ZIP can hold

// Lets a unique_ptr discard an open archive without writing it, so an early return leaves nothing
// behind.
struct ZipCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Drops one reference to a zip source when its owner goes out of scope.
struct SourceFreer {
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFreer>;

// Gives the libzip message for an error and releases the error's storage, so each failure path
// needs one call.
QString zipMessage(zip_error_t *error)
{
    const QString text = QString::fromUtf8(zip_error_strerror(error));
    zip_error_fini(error);
    return text;
}

// Builds an archive in memory with the given compression.
Result<QByteArray> buildArchive(const QByteArray &picture, const QByteArray &name,
                                zip_int32_t method, zip_uint32_t level)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty growable buffer source that the archive is written into.
    SourcePtr out(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!out)
        return Error(ErrorCode::PictureFailed, zipMessage(&error));
    // If the open fails, the source was not taken over and `out` frees it.
    ZipPtr za(zip_open_from_source(out.get(), ZIP_TRUNCATE, &error));
    if (!za)
        return Error(ErrorCode::PictureFailed, zipMessage(&error));
    // The archive now owns one reference; keep ours to read the bytes back after closing.
    zip_source_keep(out.get());
    // With freep 0 the source reads picture's bytes in place and frees nothing; picture stays
    // alive until zip_close below has read them.
    zip_source_t *in = zip_source_buffer(za.get(), picture.constData(),
                                         static_cast<zip_uint64_t>(picture.size()), 0);
    if (!in)
        return Error(ErrorCode::PictureFailed, QString::fromUtf8(zip_strerror(za.get())));
    const zip_int64_t index = zip_file_add(za.get(), name.constData(), in, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source the archive failed to add is still the caller's to free.
        zip_source_free(in);
        return Error(ErrorCode::PictureFailed, QString::fromUtf8(zip_strerror(za.get())));
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    // The fixed time stamp is set once the entry exists, so the stored date does not follow the
    // clock.
    if (zip_set_file_compression(za.get(), entry, method, level) != 0 ||
        zip_file_set_mtime(za.get(), entry, kArchiveTime, 0) != 0)
        return Error(ErrorCode::PictureFailed, QString::fromUtf8(zip_strerror(za.get())));
    // zip_close compresses and writes everything into `out`; if it fails, `za` is still open and
    // ZipPtr discards it.
    if (zip_close(za.get()) != 0)
        return Error(ErrorCode::PictureFailed, QString::fromUtf8(zip_strerror(za.get())));
    za.release(); // zip_close freed it

    zip_stat_t st;
    // After closing, `out` holds the finished archive, and its stat gives the exact length to read
    // in one call.
    if (zip_source_stat(out.get(), &st) != 0 || zip_source_open(out.get()) != 0)
        return Error(ErrorCode::PictureFailed, QStringLiteral("cannot read the new archive"));
    QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
    const zip_int64_t got = zip_source_read(out.get(), bytes.data(), st.size);
    zip_source_close(out.get());
    // A short read is handled like a failed one.
    if (got != static_cast<zip_int64_t>(st.size))
        return Error(ErrorCode::PictureFailed, QStringLiteral("cannot read the new archive"));
    return bytes;
}

// True for one file name with no folder part. It refuses empty, "." and "..", both slashes, a
// colon and control characters below 32: "FLAG.BMP" passes, "PICS/FLAG.BMP" does not.
bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            return false;
    }
    return true;
}

// The file name of an archive entry without its folders; empty for an absolute name, a
// drive, a ".." folder or a name that is no plain file name.
QString entryBaseName(const QString &entry)
{
    // Checked before splitting, because "/x.bmp" would split into an empty first part and a plain
    // last part.
    if (entry.startsWith(u'/') || entry.startsWith(u'\\') || entry.contains(u':'))
        return {};
    // Both separators count: "PICS\FLAG.BMP" splits into PICS and FLAG.BMP, and FLAG.BMP is
    // returned.
    const QStringList parts = QString(entry).replace(u'\\', u'/').split(u'/');
    // Any ".." part refuses the name, even in the middle, as in "A/../B.BMP".
    if (parts.contains(QStringLiteral("..")))
        return {};
    return isPlainName(parts.last()) ? parts.last() : QString();
}

bool isFolderEntry(const QString &entry)
{
    // A trailing separator marks a folder entry; such entries are left out when files are counted.
    return entry.endsWith(u'/') || entry.endsWith(u'\\');
}

// Maps the Error codes produced in this file to PictureResult numbers; PictureFailed and every
// other code become PictureZipError.
qint16 codeFor(const Error &e)
{
    switch (e.code) {
    case ErrorCode::None:
        return PictureOk;
    case ErrorCode::TooLarge:
        return PictureTooLarge;
    case ErrorCode::InvalidRecord:
        return PictureSeparator;
    case ErrorCode::InvalidInput:
        return PictureUnsafeName;
    default:
        return PictureZipError;
    }
}

} // namespace

Result<QByteArray> PackPictureData(const QByteArray &picture, const QString &fileName)
{
    // The size is checked before any packing work; a picture of exactly kMaxPictureSize bytes
    // passes.
    if (picture.size() > kMaxPictureSize)
        return Error(ErrorCode::TooLarge, fileName + QStringLiteral(": the picture is too large"));
    // Only the last component is stored, so "/tmp/pics/flag.bmp" is packed as "flag.bmp".
    const QString name = QFileInfo(fileName).fileName();
    if (!isPlainName(name))
        return Error(ErrorCode::InvalidInput, fileName + QStringLiteral(": not a file name"));
    // Deflate at its best first; other settings change the bytes when the first result
    // happens to hold a separator run.
    struct Setting {
        zip_int32_t method;
        zip_uint32_t level;
    };
    constexpr Setting kSettings[] = {{ZIP_CM_DEFLATE, 9},
                                     {ZIP_CM_DEFLATE, 6},
                                     {ZIP_CM_DEFLATE, 1},
                                     {ZIP_CM_BZIP2, 9},
                                     {ZIP_CM_STORE, 0}};
    // Holds the error of the latest failed setting; it is returned only when no setting produced
    // an acceptable archive.
    Error last;
    for (const Setting &s : kSettings) {
        // A method the linked libzip cannot compress with is skipped, not counted as a failure.
        if (!zip_compression_method_supported(s.method, 1))
            continue;
        // Each setting builds a fresh archive from nothing, so a rejected attempt leaves no state
        // for the next one.
        Result<QByteArray> archive = buildArchive(picture, name.toUtf8(), s.method, s.level);
        if (!archive.ok()) {
            last = archive.error();
            continue;
        }
        // When breaksSeparator rejects the bytes, the loop moves on to the next setting; storing
        // without compression comes last.
        if (!breaksSeparator(archive.value()))
            return archive;
        // Replaces an earlier build error, so when the last setting tried held a separator run the
        // caller gets PictureSeparator through codeFor.
        last = Error(ErrorCode::InvalidRecord,
                     fileName + QStringLiteral(": every packing holds five bytes of code 255"));
    }
    return last;
}

qint16 PackPictureFile(const QString &pictureFile, QByteArray *archive)
{
    if (!FileExists(pictureFile))
        return PictureMissing;
    // A FIFO or a device is refused rather than waited on or read without end.
    Result<QByteArray> picture = readPlainFile(pictureFile, kMaxPictureSize);
    // A TooLarge result becomes PictureTooLarge; a folder, a FIFO, a device or a read error all
    // become PictureMissing.
    if (!picture.ok())
        return picture.error().code == ErrorCode::TooLarge ? PictureTooLarge : PictureMissing;
    // pictureFile is passed whole; PackPictureData keeps only its file name for the entry and uses
    // the full path in messages.
    Result<QByteArray> packed = PackPictureData(picture.value(), pictureFile);
    if (!packed.ok())
        return codeFor(packed.error());
    *archive = std::move(packed).value();
    return PictureOk;
}

qint16 PackPicture(const QString &pictureFile, const QString &archivePath)
{
    QByteArray archive;
    if (const qint16 r = PackPictureFile(pictureFile, &archive); r != PictureOk)
        return r;
    // Truncate overwrites an archive that already exists at archivePath.
    QFile out(archivePath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(archive) != archive.size()) {
        // Removes whatever is at archivePath after a failed open or a short write.
        out.remove();
        return PictureWriteFailed;
    }
    return PictureOk;
}

Result<UnpackedPicture> UnpackPictureData(const QByteArray &archive)
{
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source reads archive's bytes in place; archive outlives `za`, since both end with
    // this call.
    SourcePtr src(zip_source_buffer_create(archive.constData(),
                                           static_cast<zip_uint64_t>(archive.size()), 0, &error));
    if (!src)
        return Error(ErrorCode::PictureFailed, zipMessage(&error));
    ZipPtr za(zip_open_from_source(src.get(), ZIP_RDONLY, &error));
    if (!za)
        return Error(ErrorCode::PictureFailed,
                     QStringLiteral("the picture archive is damaged: ") + zipMessage(&error));
    // From here `za` frees the source, so `src` has to let go to avoid a second free.
    src.release(); // the archive owns the source now

    // Every entry is visited, so a second file is refused even when the first one looks fine.
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    zip_int64_t found = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // A null name from libzip ends the unpack as a damaged archive.
        if (!raw)
            return Error(ErrorCode::PictureFailed, QStringLiteral("an entry has no name"));
        if (isFolderEntry(QString::fromUtf8(raw)))
            continue;
        // "PICS/" with "PICS/FLAG.BMP" counts as one file; "A.BMP" with "B.BMP" gives
        // InvalidInput, which codeFor maps to PictureUnsafeName.
        if (found >= 0)
            return Error(ErrorCode::InvalidInput,
                         QStringLiteral("the picture archive holds more than one file"));
        found = i;
    }
    if (found < 0)
        return Error(ErrorCode::PictureFailed, QStringLiteral("the picture archive is empty"));
    const auto index = static_cast<zip_uint64_t>(found);
    // The name of the chosen entry is read again and kept as storedName, folders included.
    const QString stored = QString::fromUtf8(zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS));
    const QString name = entryBaseName(stored);
    if (name.isEmpty())
        return Error(ErrorCode::InvalidInput,
                     QStringLiteral("the picture archive names a path: ") + stored);

    // Unix archives keep the file mode in the upper 16 bits of the external attributes, and a
    // symbolic-link type there is refused. Attributes from other systems, or attributes that
    // cannot be read, skip this test.
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za.get(), index, 0, &opsys, &attributes) == 0 &&
        opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK)
        return Error(ErrorCode::InvalidInput, QStringLiteral("the picture archive holds a link"));

    zip_stat_t st;
    if (zip_stat_index(za.get(), index, 0, &st) != 0)
        return Error(ErrorCode::PictureFailed, QString::fromUtf8(zip_strerror(za.get())));
    // The declared size is tested only when libzip marks it valid; the read loop below enforces
    // the cap on the real data either way.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(kMaxPictureSize))
        return Error(ErrorCode::TooLarge, QStringLiteral("the picture unpacks to more than 16 MB"));

    zip_file_t *file = zip_fopen_index(za.get(), index, 0);
    if (!file)
        return Error(ErrorCode::PictureFailed, QString::fromUtf8(zip_strerror(za.get())));
    // Read at most one byte more than the cap, whatever the archive claims.
    QByteArray data;
    // Data arrives in 64 KiB pieces, and the total is checked after each append, so a false small
    // size cannot make the loop read on without end.
    QByteArray chunk(64 * 1024, '\0');
    zip_int64_t n = 0;
    while ((n = zip_fread(file, chunk.data(), static_cast<zip_uint64_t>(chunk.size()))) > 0) {
        data.append(chunk.constData(), static_cast<qsizetype>(n));
        if (data.size() > kMaxPictureSize) {
            zip_fclose(file);
            return Error(ErrorCode::TooLarge,
                         QStringLiteral("the picture unpacks to more than 16 MB"));
        }
    }
    // zip_fread gives 0 at the end and a negative value on error; the message is taken before
    // zip_fclose frees the file.
    const bool failed = n < 0;
    const QString why = failed ? QString::fromUtf8(zip_file_strerror(file)) : QString();
    zip_fclose(file);
    if (failed)
        return Error(ErrorCode::PictureFailed,
                     QStringLiteral("the picture archive is damaged: ") + why);
    return UnpackedPicture{name, stored, data};
}

qint16 UnpackPicture(const QString &archivePath, const QString &destDir, QString *ExtractedName)
{
    QFile in(archivePath);
    if (!in.open(QIODevice::ReadOnly))
        return PictureMissing;
    // The archive file is refused by its size before readAll, so a file larger than kMaxRecordSize
    // is never read into memory.
    if (in.size() > kMaxRecordSize)
        return PictureTooLarge;
    Result<UnpackedPicture> picture = UnpackPictureData(in.readAll());
    if (!picture.ok())
        return codeFor(picture.error());
    // UnpackPictureData accepts a file inside folders, but writing needs a plain stored name:
    // "PICS/FLAG.BMP" unpacks in memory yet gives PictureUnsafeName here.
    if (!isPlainName(picture->storedName))
        return PictureUnsafeName;
    // `name` is the base name, so the output lands directly in destDir.
    QFile out(QDir(destDir).filePath(picture->name));
    // NewOnly never follows or replaces what is already there.
    out.remove();
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        out.write(picture->data) != picture->data.size()) {
        out.remove();
        return PictureWriteFailed;
    }
    // ExtractedName may be null when the caller does not need the name.
    if (ExtractedName)
        *ExtractedName = picture->name;
    return PictureOk;
}

} // namespace vx
