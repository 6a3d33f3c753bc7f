#pragma once

#include "core/storage/bookfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Small fixtures for tests: grids drawn as text, records built from them, books written to
// a folder of the test.
namespace vx::test
{

// A grid drawn as rows separated by "\n"; every row must be as long as the first.
struct TextGrid {
    QByteArray cells;
    int width = 0;
    int height = 0;
};
TextGrid grid(const char *rows);

// A word at its cells (1-based rows and columns).
struct Placed {
    QByteArray text;
    int startRow, startCol, endRow, endCol;
};

// A record for the given grid and words, titled, with no picture.
NewRecord record(const char *rows, const QList<Placed> &words, const QByteArray &title = "Test");

// CAT across, COW down, DOG across on row 3 of a 5 × 4 grid; the blanks are empty cells.
NewRecord animals(const QByteArray &title = "Animals");

// Creates a book at path holding the records, and returns its listing.
BookScan writeBook(const QString &path, const QList<NewRecord> &records);

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

} // namespace vx::test
