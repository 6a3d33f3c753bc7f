/*
 * Builds test books from grids drawn as text: grid splits the drawing and checks row lengths,
 * record turns a grid and placed words into a NewRecord, and writeBook creates a book, appends the
 * records in order and returns its scan. Any failure stops the run through qFatal, so callers get
 * only finished values.
 */
#include "bookfixture.h"

#include <QFile>
#include <QTest>

namespace vx::test
{

TextGrid grid(const char *rows)
{
    TextGrid g;
    const QList<QByteArray> lines = QByteArray(rows).split('\n');
    // A trailing "\n" would add an empty last row, which differs in length from the first and
    // stops the run.
    g.height = static_cast<int>(lines.size());
    g.width = static_cast<int>(lines.first().size());
    for (const QByteArray &line : lines) {
        if (line.size() != g.width)
            qFatal("grid rows differ in length");
        // Rows are stored one after another with no separators, so a 5 × 4 drawing gives 20 bytes.
        g.cells += line;
    }
    return g;
}

NewRecord record(const char *rows, const QList<Placed> &words, const QByteArray &title)
{
    const TextGrid g = grid(rows);
    NewRecord r;
    r.fixed.Width = static_cast<qint16>(g.width);
    r.fixed.Height = static_cast<qint16>(g.height);
    setField(r.fixed.Title, title);
    setField(r.fixed.Description, "A test puzzle");
    setField(r.fixed.HiddenClue, {});
    setField(r.fixed.HiddenWord, {});
    r.grid = g.cells;
    for (const Placed &p : words)
        r.entries << makeEntry(p.text, p.startRow, p.startCol, p.endRow, p.endCol);
    return r;
}

NewRecord animals(const QByteArray &title)
{
    return record("CAT  \n"
                  "O    \n"
                  "W DOG\n"
                  "     ",
                  {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}, {"DOG", 3, 3, 3, 5}}, title);
}

BookScan writeBook(const QString &path, const QList<NewRecord> &records)
{
    // Removing first lets CreateBook start fresh even where an earlier run left a book.
    QFile::remove(path);
    if (Error e = CreateBook(path))
        qFatal("CreateBook: %s", qPrintable(e.detail));
    for (const NewRecord &r : records) {
        if (Error e = AppendRecord(path, r))
            qFatal("AppendRecord: %s", qPrintable(e.detail));
    }
    Result<BookScan> scan = ScanBook(path);
    if (!scan.ok())
        qFatal("ScanBook: %s", qPrintable(scan.error().detail));
    return scan.value();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace vx::test
