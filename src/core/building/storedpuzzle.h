#pragma once

#include "core/common/result.h"
#include "core/storage/bookfile.h"

#include <QByteArray>
#include <QString>

// A stored puzzle chosen for editing or deleting. It keeps the bytes the record had when it
// was read, so that the book is checked again before the record is written over or cut out:
// a book that changed on disk in the meantime (another copy of the program, a file copied
// over it) must never lose the wrong puzzle.
namespace vx
{

struct StoredPuzzle {
    QString bookPath;
    int index = -1;
    QByteArray bytes; // the whole record as read, separator included
    LoadedRecord record;
};

// Reads record `index` of the book as the chooser listed it. StaleIndex when the book no longer
// matches that listing.
Result<StoredPuzzle> ReadStoredPuzzle(const QString &bookPath, const BookScan &listed, int index);

// Where the puzzle lies in the book now.
struct FoundPuzzle {
    BookScan scan;
    int index = -1;
};

// Finds the puzzle again in the book as it is now: the chosen number when it still holds the
// same bytes, else the record with the same bytes nearest to it (records before it may have
// been added or removed). A book may hold copies of one puzzle, and which copy goes decides
// the order of the others, so the chosen one is tried first. StaleIndex when none matches.
Result<FoundPuzzle> FindStoredPuzzle(const StoredPuzzle &puzzle);

// Replace or delete the puzzle where FindStoredPuzzle finds it. The book is locked before it
// is searched, so no other writer can change it between the search and the rewrite.
Error ReplaceStoredPuzzle(const StoredPuzzle &puzzle, const NewRecord &record);
Error DeleteStoredPuzzle(const StoredPuzzle &puzzle);

} // namespace vx
