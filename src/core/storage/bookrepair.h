#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QString>

// Mending the end of a book that a killed writer left torn, and taking back a book that a
// failed build made but never filled.
namespace vx
{

struct RepairReport {
    enum class Action {
        None,           // the book ends with a whole record: nothing was touched
        SeparatorAdded, // the last record was whole but for (part of) its separator
        TailCut,        // the bytes after the last whole record were saved and cut off
    };
    Action action = Action::None;
    int records = 0;      // puzzles in the book afterwards
    qint64 bytes = 0;     // separator bytes written, or bytes cut off
    QString savedTo;      // TailCut: the file beside the book that holds the cut bytes
    qint64 tailStart = 0; // where the last record (whole or torn) starts
};

// How many separator bytes (1 to 5) complete the record `tail` (the bytes after a book's last
// whole separator) when all it lacks is the end of its separator: its fixed part, entries and
// grid are whole and so is its picture, if it has one. 0 when the tail is not such a record.
int MissingSeparatorBytes(const QByteArray &tail);

// Repairs the end of a book under its lock. A book that ends with a whole separator (or is
// only its header) is never touched. When the last record lacks only (part of) its separator
// the separator is completed and the puzzle kept; otherwise the torn bytes are saved to a
// new file beside the book (BOOK.torn, BOOK.torn-2, ...) and the book is cut back to its last
// whole record. A file that does not start with a book header is refused as Damaged.
Result<RepairReport> RepairBook(const QString &bookPath);

// Removes a book that holds only its header (a build made it and then failed), under the
// lock, so that a book another writer has meanwhile filled is left alone.
Error RemoveBookIfEmpty(const QString &bookPath);

} // namespace vx
