/*
 * Checks a decoded puzzle record's word list against its grid, and its picture data. LettersAt
 * walks from a word's stored start cell to its end cell one step at a time in one of eight
 * directions. WordLiesAt and CheckWords compare those letters with the word's text in grid form,
 * and CheckWords also asks GridWords how often the letters appear. CheckRecord adds separator,
 * picture and stray-byte checks to the problems from CheckWords, while notes and warnings go to
 * the optional lists the caller passes.
 */
#include "bookcheck.h"

#include "core/building/gridwords.h"
#include "core/storage/codepage.h"
#include "core/storage/picturearchive.h"

#include <algorithm>
#include <cstdlib>

namespace vx
{
namespace
{

// Longest stretch of a word's text quoted in a report line; a longer text is cut here and followed
// by "...".
constexpr qsizetype kWordShown = 40;

// The grid is row-major with 1-based coordinates: in a 10-wide grid, column 3 of row 2 is byte 12.
char cellAt(const QByteArray &grid, int width, int col, int row)
{
    return ansiUpper(grid[qsizetype(row - 1) * width + (col - 1)]);
}

QString cellText(int row, int col)
{
    return QStringLiteral("(%1,%2)").arg(row).arg(col);
}

} // namespace

QByteArray gridForm(const QByteArray &text)
{
    QByteArray out = text;
    // Spaces go before upper-casing, so "wind two" becomes "WINDTWO".
    out.replace(' ', QByteArray());
    return ansiUpper(out);
}

bool WordLiesAt(const QByteArray &grid, int width, int height, const WordEntry &word)
{
    const QByteArray letters = gridForm(word.text);
    // An empty grid form fails at once; since LettersAt also returns empty for a bad line, two
    // empties never count as a match.
    return !letters.isEmpty() && LettersAt(grid, width, height, word) == letters;
}

int CountPlacements(const QByteArray &grid, int width, int height, const QByteArray &text)
{
    return GridWords(grid, width, height).find(gridForm(text));
}

QByteArray LettersAt(const QByteArray &grid, int width, int height, const WordEntry &word)
{
    const int r1 = word.StartRow, c1 = word.StartCol, r2 = word.EndRow, c2 = word.EndCol;
    auto inside = [&](int r, int c) {
        return r >= 1 && r <= height && c >= 1 && c <= width;
    };
    // A grid shorter than width times height, or an end cell outside it, gives empty before any
    // byte is read.
    if (grid.size() < qsizetype(width) * height || !inside(r1, c1) || !inside(r2, c2))
        return {};
    const int dr = r2 - r1, dc = c2 - c1;
    // Only a row, a column, or a line with equal row and column distances passes: (2,3) to (5,6)
    // is a diagonal of four cells, while (2,3) to (5,7) is refused.
    if (dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc))
        return {};
    const int steps = std::max(std::abs(dr), std::abs(dc));
    // Each step is the sign of its distance, -1, 0 or 1; equal start and end cells give a single
    // letter.
    const int sr = (dr > 0) - (dr < 0), sc = (dc > 0) - (dc < 0);
    QByteArray letters(steps + 1, Qt::Uninitialized);
    for (int k = 0; k <= steps; ++k)
        letters[k] = cellAt(grid, width, c1 + k * sc, r1 + k * sr);
    return letters;
}

QStringList CheckWords(const LoadedRecord &record, QStringList *warnings, QStringList *notes)
{
    QStringList problems;
    const PuzzleRecord &f = record.fixed;
    const int width = f.Width, height = f.Height;
    for (int i = 0; i < record.words.size(); ++i) {
        const WordEntry &w = record.words[i];
        // No builder stores a word longer than its prompt takes; a damaged one may be
        // thousands of letters long, which helps nobody in a report.
        const QString text = fromAnsi(w.text.left(kWordShown)) +
                             (w.text.size() > kWordShown ? QStringLiteral("...") : QString());
        const QString name = QStringLiteral("word %1 \"%2\"").arg(i + 1).arg(text);
        const QString cells =
            cellText(w.StartRow, w.StartCol) + QLatin1Char('-') + cellText(w.EndRow, w.EndCol);
        auto inside = [&](int r, int c) {
            return r >= 1 && r <= height && c >= 1 && c <= width;
        };
        // A bad flag is reported without skipping the word's later checks, unlike the checks
        // below, which move on to the next word.
        if (w.FoundFlag != 'Y' && w.FoundFlag != 'N')
            problems << name + QStringLiteral(": found flag is not Y or N");
        if (gridForm(w.text).isEmpty()) {
            problems << name + QStringLiteral(": it has no text");
            continue;
        }
        if (w.text.size() > kMaxListText) {
            problems << name + QStringLiteral(": it is %1 characters long, more than the %2 a "
                                              "puzzle word may have")
                                   .arg(w.text.size())
                                   .arg(kMaxListText);
            continue;
        }
        if (!inside(w.StartRow, w.StartCol) || !inside(w.EndRow, w.EndCol)) {
            problems << name + QStringLiteral(": its cells %1 lie outside the %2 x %3 grid")
                                   .arg(cells)
                                   .arg(width)
                                   .arg(height);
            continue;
        }
        const QByteArray letters = LettersAt(record.grid, width, height, w);
        if (letters.isEmpty()) {
            problems
                << name + QStringLiteral(": its cells %1 are not on one straight line").arg(cells);
            continue;
        }
        // Compared only when a notes list is given; the count below looks for the letters at the
        // cells, not for the list text.
        if (notes && letters != gridForm(w.text))
            *notes << name + QStringLiteral(": the list text differs from the letters at its "
                                            "cells, \"%1\" at %2")
                                 .arg(fromAnsi(letters), cells);
        // Without a warnings list, the grid search for each word is skipped.
        if (!warnings)
            continue;
        // The letters at the word's own cells are always one of the places counted, so only a
        // count above one is reported.
        const int places = GridWords(record.grid, width, height).find(letters);
        if (places > 1)
            *warnings << name + QStringLiteral(": the grid holds it at %1 places").arg(places);
    }
    return problems;
}

QStringList CheckRecord(const LoadedRecord &record, QStringList *warnings, QStringList *notes)
{
    QStringList problems = CheckWords(record, warnings, notes);
    const PuzzleRecord &f = record.fixed;
    if (record.separatorMissing)
        problems << QStringLiteral("the book ends without this puzzle's separator; \"vexbook "
                                   "repair\" writes it, and so does deleting or replacing a "
                                   "puzzle");
    // The archive is unpacked only to see that it decodes; stray bytes after the grid are reported
    // only for a record without a picture.
    if (f.hasPicture()) {
        Result<UnpackedPicture> picture = UnpackPictureData(record.pictureArchive);
        if (!picture.ok())
            problems << QStringLiteral("picture: ") + picture.error().detail;
    } else if (!record.strayBytes.isEmpty()) {
        problems << QStringLiteral("%1 stray bytes after the grid of a puzzle without picture")
                        .arg(record.strayBytes.size());
    }
    return problems;
}

} // namespace vx
