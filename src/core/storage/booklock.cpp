#include "booklock.h"

#include "plainfile.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>

namespace vx
{
namespace
{

std::atomic<int> g_lockWait{10000};

// True when the path still names the file open on `fd` (a rename may have put another file
// there since it was opened).
bool stillNamed(int fd, const QString &path)
{
    struct stat open {
    }, named{};
    if (::fstat(fd, &open) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

int bookLockWait()
{
    return g_lockWait.load();
}

void setBookLockWait(int milliseconds)
{
    g_lockWait.store(milliseconds);
}

Error openLockedBook(QFile &book, QIODevice::OpenMode mode)
{
    const QString path = book.fileName();
    const QDeadlineTimer deadline(bookLockWait());
    for (;;) {
        if (Error e = openPlainFile(book, mode))
            return e;
        const int fd = book.handle();
        // flock, not fcntl: an fcntl lock vanishes when any descriptor of the file in this
        // process is closed, and the readers open and close the book freely.
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                break;
            if (errno == EINTR)
                continue;
            // Some network and user-space file systems take no locks at all; writing unlocked
            // there is what every program does.
            if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS)
                break;
            if (errno != EWOULDBLOCK) {
                const QString why = QString::fromLocal8Bit(std::strerror(errno));
                book.close();
                return {ErrorCode::OpenFailed,
                        path + QStringLiteral(": the book cannot be locked: ") + why};
            }
            if (deadline.hasExpired()) {
                book.close();
                return {ErrorCode::Busy,
                        path + QStringLiteral(": another program is writing to the book; gave "
                                              "up after waiting %1 seconds")
                                   .arg(bookLockWait() / 1000.0)};
            }
            QThread::msleep(5);
        }
        if (stillNamed(fd, path))
            return {};
        // A rewrite replaced the book while this writer waited: the lock guards a file that
        // is no longer the book. Start again on the file the path names now.
        book.close();
    }
}

} // namespace vx
