#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Books, dictionaries and word files come from the user: a path may name a folder, a FIFO or
// a device. Reading one of those hangs (a FIFO waits for a writer) or never ends (/dev/zero),
// so every data file is opened through these routines, which accept regular files only.
namespace vx
{

// Empty when the path names a regular file (or a link to one). Otherwise NotFound, or
// OpenFailed with "PATH: a folder, not a file" (a FIFO, a device, a socket).
Error checkPlainFile(const QString &path);

// Opens file.fileName() in `mode`, refusing anything but a regular file before it is opened
// (so a FIFO is never waited on) and checking again once it is open. With
// QIODevice::ExistingOnly a missing file is NotFound; a writer without it creates the file.
// The file is unbuffered, so every short write shows.
Error openPlainFile(QFile &file, QIODevice::OpenMode mode);

// Why an existing file cannot be opened for writing, in the system's words ("Permission
// denied", "Read-only file system"); empty when it can be. Nothing is written.
QString WriteRefusal(const QString &path);

// The whole contents of a regular file of at most maxSize bytes; a longer one is TooLarge
// (whatever size the file claims: some report 0 and go on and on).
Result<QByteArray> readPlainFile(const QString &path, qint64 maxSize);

// Writes all the bytes, or reports why not. A write that runs out of space first comes back
// short with no error at all; only the write after it says "No space left on device", so
// the rest is written until it is done or fails.
Error writeFully(QIODevice &out, const QByteArray &data, const QString &name);

} // namespace vx
