/*
 * Opens and reads files named by the user and refuses anything that is not a regular file.
 * checkPlainFile stats the path; openPlainFile runs that check before opening and an fstat after,
 * and both readPlainFile and WriteRefusal go through openPlainFile. Errors carry a "PATH: " prefix
 * that callers strip to get the bare reason.
 */
#include "plainfile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vx
{
namespace
{

// The first matching file type gives the phrase; a mode of 0, as left by a failed fstat, falls
// through to "not a regular file".
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket, not a file");
    return QStringLiteral("not a regular file");
}

Error notPlain(const QString &path, mode_t mode)
{
    return {ErrorCode::OpenFailed, path + QStringLiteral(": ") + kindOf(mode)};
}

// 16777216 reads as "16 MB"; a size that is not a whole number of mebibytes is given exactly, such
// as "1000 bytes".
QString sizeText(qint64 bytes)
{
    constexpr qint64 kMiB = 1024 * 1024;
    if (bytes % kMiB == 0)
        return QStringLiteral("%1 MB").arg(bytes / kMiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

Error checkPlainFile(const QString &path)
{
    struct stat st {
    };
    // stat follows links, so a link to a regular file passes and a dangling link reports no such
    // file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // ENOTDIR also counts as missing, as for "a.txt/b" when a.txt is a file.
        if (errno == ENOENT || errno == ENOTDIR)
            return {ErrorCode::NotFound, path + QStringLiteral(": no such file")};
        return {ErrorCode::OpenFailed,
                path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno))};
    }
    if (!S_ISREG(st.st_mode))
        return notPlain(path, st.st_mode);
    return {};
}

Error openPlainFile(QFile &file, QIODevice::OpenMode mode)
{
    const QString path = file.fileName();
    // Looked at before the open: opening a FIFO for reading waits for a writer.
    const Error plain = checkPlainFile(path);
    // Only a writer without ExistingOnly may create the file, so only then is a NotFound from the
    // check let through.
    const bool create = (mode & QIODevice::WriteOnly) && !(mode & QIODevice::ExistingOnly);
    if (plain && !(plain.code == ErrorCode::NotFound && create))
        return plain;
    // Unbuffered makes each write reach the file at once, so writeFully sees short writes.
    if (!file.open(mode | QIODevice::Unbuffered)) {
        // When not creating, a file that vanished after the check is still reported as NotFound.
        if (!create && !QFile::exists(path))
            return {ErrorCode::NotFound, path + QStringLiteral(": no such file")};
        return {ErrorCode::OpenFailed, path + QStringLiteral(": ") + file.errorString()};
    }
    // And after it, in case another file took the name in between.
    struct stat st {
    };
    // If fstat fails, st stays zeroed and the message reads "not a regular file".
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode)) {
        file.close();
        return notPlain(path, st.st_mode);
    }
    return {};
}

QString WriteRefusal(const QString &path)
{
    QFile file(path);
    // ExistingOnly keeps a missing file from being created; the QFile closes when it goes out of
    // scope, having written nothing.
    const Error e = openPlainFile(file, QIODevice::ReadWrite | QIODevice::ExistingOnly);
    if (!e)
        return {};
    const QString prefix = path + QStringLiteral(": ");
    // Strips the "PATH: " prefix and leaves only the system's phrase.
    return e.detail.startsWith(prefix) ? e.detail.mid(prefix.size()) : e.detail;
}

Result<QByteArray> readPlainFile(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (Error e = openPlainFile(file, QIODevice::ReadOnly | QIODevice::ExistingOnly))
        return e;
    const qint64 claimed = file.size();
    // The claimed size allows an early refusal and a reserve; the loop below enforces maxSize
    // whatever the claim was.
    if (claimed > maxSize)
        return Error(ErrorCode::TooLarge,
                     path + QStringLiteral(": too large (more than %1)").arg(sizeText(maxSize)));
    QByteArray data;
    data.reserve(claimed);
    QByteArray chunk(64 * 1024, '\0');
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        if (n < 0)
            return Error(ErrorCode::ReadFailed, path + QStringLiteral(": ") + file.errorString());
        if (n == 0)
            break;
        // Tested before appending, so data never grows past maxSize: with maxSize 100 and 60 bytes
        // held, a read of 41 bytes is refused.
        if (data.size() + n > maxSize)
            return Error(ErrorCode::TooLarge,
                         path +
                             QStringLiteral(": too large (more than %1)").arg(sizeText(maxSize)));
        data.append(chunk.constData(), n);
    }
    return data;
}

Error writeFully(QIODevice &out, const QByteArray &data, const QString &name)
{
    for (qint64 done = 0; done < data.size();) {
        const qint64 n = out.write(data.constData() + done, data.size() - done);
        // A write of zero bytes also counts as a failure, so a device that stops taking bytes
        // cannot keep the loop going for ever.
        if (n <= 0)
            return {ErrorCode::WriteFailed, name + QStringLiteral(": ") + out.errorString()};
        done += n;
    }
    return {};
}

} // namespace vx
