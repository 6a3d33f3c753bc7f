#pragma once

#include "core/common/result.h"
#include "core/storage/bookfile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

namespace vx
{

class RandomSource;

// What to build.
struct GenerateRequest {
    // List mode when not empty: the words, in the order they are placed. Empty: the
    // generator makes its own words (dictionary words or digit strings).
    QList<QByteArray> words;
    int width = 12;         // columns
    int height = 12;        // rows
    bool letters = true;    // letter puzzle (dictionary, A-Z fill) or number puzzle
    int density = 9;        // generated mode: grid cells per word (7, 8 or 9)
    int complexity = 1;     // 1 high, 2 medium, 3 low; anything else: all eight directions
    QString dictionaryPath; // generated letter puzzles draw from this file
    // The dictionary's bytes when a batch has read the file once; when empty, the file at
    // dictionaryPath is read for each puzzle.
    QByteArray dictionaryData;
    // List mode: every word must go in. A word that finds no place makes the whole puzzle
    // be placed again with the next draws, within a bound; then the build fails.
    bool requireAll = false;
};

// How the generator reports and is stopped. Both may be left empty.
struct GenerateHooks {
    std::function<void(int percent)> progress; // once per word number, 0 to 99
    const std::atomic<bool> *abort = nullptr;  // Escape: checked before every attempt
};

// A filled grid and its sorted word entries, ready to store.
struct PlacedPuzzle {
    QList<QByteArray> entries; // sorted; word, four coordinate bytes, "N|"
    QByteArray grid;           // width x height bytes, top row first
    // List words left out, in list order: they fit nowhere within the attempt budget, or
    // could not occur only once (another word holds them, or they repeat one).
    QList<QByteArray> dropped;
};

// Word lengths the generator makes: 4 up to the smaller side less 2, at most 12.
int MaxGeneratedLength(int width, int height);

// Random digits, Int(Rnd x (maximum - minimum)) + minimum of them.
QByteArray RandomDigitWord(int minimum, int maximum, RandomSource &random);

// Sorts ascending by character codes (what repeated neighbour swaps end with).
void SortWordList(QList<QByteArray> &list);

// Places the words and fills the grid so that every placed word occurs in it exactly once.
// Errors: InvalidInput, Aborted, DictionaryMissing, DictionaryUnusable, PlacementFailed (a
// generated word found no place after very many tries, no placing showed every word once,
// or a word of a list that must go in whole could not).
Result<PlacedPuzzle> PlaceWords(const GenerateRequest &request, RandomSource &random,
                                const GenerateHooks &hooks = {});

// The fixed part the generator stores: title and description trimmed and padded, no hidden
// word, never solved.
PuzzleRecord GeneratedRecord(const PlacedPuzzle &puzzle, int width, int height,
                             const QByteArray &title, const QByteArray &description);

// Builds one puzzle and appends it to the book. pictureArchive names the packed picture
// (empty or no file: no picture). Nothing is written unless the whole puzzle was built;
// a failed write leaves the book as it was.
Result<PlacedPuzzle> GeneratePuzzle(const GenerateRequest &request, const QString &bookPath,
                                    const QByteArray &title, const QByteArray &description,
                                    const QString &pictureArchive, RandomSource &random,
                                    const GenerateHooks &hooks = {});
// The same with the packed picture held in memory (empty: no picture).
Result<PlacedPuzzle> GeneratePuzzle(const GenerateRequest &request, const QString &bookPath,
                                    const QByteArray &title, const QByteArray &description,
                                    const QByteArray &pictureArchive, RandomSource &random,
                                    const GenerateHooks &hooks = {});
// The same into a book open for a batch: the puzzle is queued on `book` (see BookAppender),
// which writes it with the others. A failed write comes back as the error, and
// book.stored() tells which puzzle of the batch it hit.
Result<PlacedPuzzle> GeneratePuzzle(const GenerateRequest &request, BookAppender &book,
                                    const QByteArray &title, const QByteArray &description,
                                    const QByteArray &pictureArchive, RandomSource &random,
                                    const GenerateHooks &hooks = {});

} // namespace vx
