#pragma once

#include "core/storage/bookfile.h"

#include <QByteArray>
#include <QStringList>

// Checks of a record's contents beyond its byte layout: do the stored cells of every word
// spell it in the grid, and is every word in the grid exactly once.
namespace vx
{

// The letters a word must show in the grid: spaces dropped (hand-built entries keep them),
// upper case.
QByteArray gridForm(const QByteArray &text);

// True when the word's stored cells lie in the grid on one straight or diagonal line of the
// word's length and spell it (without regard to case).
bool WordLiesAt(const QByteArray &grid, int width, int height, const WordEntry &word);

// How many different places (pairs of end cells) in the grid spell the word, in any of the
// eight directions.
int CountPlacements(const QByteArray &grid, int width, int height, const QByteArray &text);

// The letters at a word's stored cells, upper case, when the cells lie in the grid on one
// straight line in one of the eight directions; empty otherwise.
QByteArray LettersAt(const QByteArray &grid, int width, int height, const WordEntry &word);

// The longest list text a builder stores: the editor's prompt takes 250 characters.
inline constexpr qsizetype kMaxListText = 250;

// Everything wrong with a decoded record, one line each; empty when it is sound. A word is
// found by its cells, and its list text may differ from the letters there (the editor asks
// for the text, so "WIND TWO" may mark WIND): that is a line for `notes`. A word whose cells
// the grid holds at more than one place is ambiguous, not unusable: that line goes to
// `warnings`. Either list is left out when null.
QStringList CheckRecord(const LoadedRecord &record, QStringList *warnings = nullptr,
                        QStringList *notes = nullptr);

// The part of CheckRecord that looks at the words and their cells only, for readers that need
// nothing else (the printed sheets show no picture).
QStringList CheckWords(const LoadedRecord &record, QStringList *warnings = nullptr,
                       QStringList *notes = nullptr);

} // namespace vx
