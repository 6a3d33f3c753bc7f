#pragma once

#include <QString>

// The data that ships with the programs (dictionary, sounds, help, sample book) lies beside
// the executables in a build tree or an unpacked copy, and in a data folder of its own once
// the programs are installed, where they may not write.
namespace vx
{

// The data folder of an installed program, found from the folder of its executable, so that
// any installation prefix works.
QString installedDataDir(const QString &executableDir);

// True when `dir` holds the shipped data (its dictionary marks it).
bool holdsShippedData(const QString &dir);

// Where the shipped data lies for a program started from `executableDir`: beside it when it
// is there, otherwise the installed data folder when there is one, otherwise beside it.
QString shippedDataDir(const QString &executableDir);

} // namespace vx
