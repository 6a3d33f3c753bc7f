#pragma once

#include "common/result.h"
#include "storage/bookfile.h"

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

// Finds the puzzle again: the first record of the book as it is now that holds the same bytes
// (records before it may have been added or removed). StaleIndex when none does.
Result<FoundPuzzle> FindStoredPuzzle(const StoredPuzzle &puzzle);

// Replace or delete the puzzle where FindStoredPuzzle finds it.
Error ReplaceStoredPuzzle(const StoredPuzzle &puzzle, const NewRecord &record);
Error DeleteStoredPuzzle(const StoredPuzzle &puzzle);

} // namespace vx
