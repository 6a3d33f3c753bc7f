#include "bookrepair.h"

#include "bookfile.h"
#include "booklock.h"
#include "picturearchive.h"
#include "plainfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vx
{
namespace
{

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

// The names the torn bytes may take, in order: BOOK.torn, BOOK.torn-2, ...
QString tornName(const QString &bookPath, int n)
{
    return n == 1 ? bookPath + QStringLiteral(".torn")
                  : bookPath + QStringLiteral(".torn-%1").arg(n);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file being written beside the book that has no name of its own yet (or, where the file
// system cannot do that, a temporary one), so that a repair killed on the way leaves no
// partial file behind under a name the user takes for the torn puzzle.
class UnnamedFile
{
public:
    explicit UnnamedFile(const QString &folder)
    {
        m_fd =
            ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_linkFrom = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
            return;
        }
        m_temporary.setFileTemplate(QDir(folder).filePath(QStringLiteral(".torn-XXXXXX")));
        if (m_temporary.open())
            m_linkFrom = m_temporary.fileName();
    }
    ~UnnamedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UnnamedFile(const UnnamedFile &) = delete;
    UnnamedFile &operator=(const UnnamedFile &) = delete;

    bool isOpen() const { return !m_linkFrom.isEmpty(); }
    int handle() const { return m_fd >= 0 ? m_fd : m_temporary.handle(); }

    // Gives the finished file the first of the book's free torn names; an existing file is
    // never replaced.
    Result<QString> name(const QString &bookPath)
    {
        const QByteArray from = QFile::encodeName(m_linkFrom);
        for (int n = 1;; ++n) {
            const QString target = tornName(bookPath, n);
            const QByteArray to = QFile::encodeName(target);
            int linked = ::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(),
                                  m_fd >= 0 ? AT_SYMLINK_FOLLOW : 0);
            // Without /proc the unnamed file can still be linked through its handle.
            if (linked != 0 && errno == ENOENT && m_fd >= 0)
                linked = ::linkat(m_fd, "", AT_FDCWD, to.constData(), AT_EMPTY_PATH);
            if (linked == 0)
                return target;
            if (errno != EEXIST)
                return Error(ErrorCode::WriteFailed, target + QStringLiteral(": ") + systemError());
        }
    }

private:
    int m_fd = -1;
    QTemporaryFile m_temporary; // removed again when it goes, once linked or not
    QString m_linkFrom;
};

// Copies the bytes from `from` to the end of the book into a new file beside it and makes
// sure they are on the disk, under their torn name, before the book is cut. The file takes
// that name only once it is complete.
Result<QString> saveTail(QFile &book, qint64 from, const QString &bookPath)
{
    const QString folder = QFileInfo(bookPath).absolutePath();
    UnnamedFile file(folder);
    if (!file.isOpen())
        return Error(ErrorCode::WriteFailed, folder + QStringLiteral(": ") + systemError());
    QFile out;
    if (!out.open(file.handle(), QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ioError(ErrorCode::WriteFailed, out);
    constexpr qint64 kChunk = 1 << 20;
    const qint64 end = book.size();
    for (qint64 pos = from; pos < end;) {
        const qint64 n = std::min(kChunk, end - pos);
        Result<QByteArray> chunk = readRange(book, pos, n);
        if (!chunk.ok())
            return chunk.error();
        if (Error e = writeFully(out, chunk.value(), tornName(bookPath, 1)))
            return e;
        pos += n;
    }
    if (::fsync(file.handle()) != 0)
        return Error(ErrorCode::WriteFailed,
                     tornName(bookPath, 1) + QStringLiteral(": ") + systemError());
    Result<QString> named = file.name(bookPath);
    if (!named.ok())
        return named;
    // The new name must be on the disk too before the book loses the bytes.
    const int dir =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return named;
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

    Result<QString> saved = saveTail(book, report.tailStart, bookPath);
    if (!saved.ok())
        return saved.error();
    report.savedTo = saved.value();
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
