#pragma once

#include <QString>

namespace vx
{

class MainModule;

// The hidden-word prompt: up to three tries; "Y" when the letters match, "N" otherwise or
// as soon as it is cancelled.
QString AskHiddenWord(MainModule &m, int slot);

// The end of a puzzle whose word list is empty: the hidden word (when it has one), "Puzzle
// Finish", the offer to view it, then the solve counted, the found flags reset and the
// window closed. `failTitle` titles the message of a hidden word not guessed.
void FinishSolvedPuzzle(MainModule &m, int slot, const QString &failTitle);

// The writers of a slot's record: found flags and time left, one more solve, all flags
// back to "N". A failure is reported to the user.
void WriteSlotProgress(MainModule &m, int slot);
void CountSlotSolved(MainModule &m, int slot);
void ResetSlotProgress(MainModule &m, int slot);

// What happens when a puzzle window goes, whoever closes it: the save question when words
// were found, the slot freed, and with the last puzzle the book unloaded.
void UnloadPuzzleWindow(MainModule &m, int slot);

} // namespace vx
