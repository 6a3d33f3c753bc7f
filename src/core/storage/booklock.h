#pragma once

#include "core/common/result.h"

#include <QFile>

// Two programs may write one book at the same time (the window program saving progress while
// vexbook appends, or two vexbook runs). Every writer holds an exclusive advisory lock on the
// book for the whole write, so one writer never works from a length or a listing that the
// other is changing. Readers take no lock: a rewrite renames a finished book into place.
namespace vx
{

// Opens the book (which must exist, unless `mode` lacks QIODevice::ExistingOnly) and locks it
// for as long as the file stays open. While another writer holds the lock this waits, at most
// bookLockWait() milliseconds, then gives up with ErrorCode::Busy. A writer that waited while
// a rewrite renamed a new book over the old one notices that the path now names another file
// and locks that one instead.
Error openLockedBook(QFile &book, QIODevice::OpenMode mode);

// How long a writer waits for another one; 10 seconds unless changed (tests shorten it).
int bookLockWait();
void setBookLockWait(int milliseconds);

} // namespace vx
