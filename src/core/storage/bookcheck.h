#pragma once

#include "storage/bookfile.h"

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

// Everything wrong with a decoded record, one line each; empty when it is sound. A word that
// the grid holds at more than one place does not make a record unusable: that line goes to
// `warnings` (and is left out when `warnings` is null).
QStringList CheckRecord(const LoadedRecord &record, QStringList *warnings = nullptr);

} // namespace vx
