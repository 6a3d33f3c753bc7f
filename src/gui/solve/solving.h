#pragma once

#include <QString>

namespace vx
{

class MainModule;

// The hidden-word prompt: up to three tries; true when the letters match, false otherwise or
// as soon as it is cancelled.
bool AskHiddenWord(MainModule &m, int slot);

// The end of a puzzle whose word list is empty: the hidden word (when it has one), "Puzzle
// Finish", the offer to view it, then the solve counted, the found flags reset and the
// window closed. `failTitle` titles the message of a hidden word not guessed.
void FinishSolvedPuzzle(MainModule &m, int slot, const QString &failTitle);

// Whether the loaded book can be written now. When it cannot, the user is told so and why,
// with the book's path as the file system spells it, followed by `consequence`: every time
// when `always`, otherwise once for the book (TellIfBookReadOnly counts as that once).
bool BookWritable(MainModule &m, const QString &consequence, bool always = false);
// Says once, as a book is loaded, that progress cannot be saved into it when it cannot be
// written.
void TellIfBookReadOnly(MainModule &m);

// The writer of a slot's found flags and time left. A failure is reported to the user;
// false then.
bool WriteSlotProgress(MainModule &m, int slot);
// A solved puzzle goes into the book: one more solve, every found flag back to "N". Nothing
// is written into a book that cannot be written; failures are reported.
void RecordSlotSolved(MainModule &m, int slot);

// What happens when a puzzle window goes, whoever closes it: the save question when words
// were found, the slot freed, and with the last puzzle the book unloaded.
void UnloadPuzzleWindow(MainModule &m, int slot);

} // namespace vx
