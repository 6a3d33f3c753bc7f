#pragma once

#include <QString>
#include <QStringList>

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

// The files of a user's folder that are byte for byte copies of the shipped data in
// `sharedDir` (the dictionary, the sounds, the help pages), as paths relative to `userDir`.
// Earlier versions copied these into every user's folder; a copy the user changed, and the
// sample book (the user's own, with their progress), are never listed. File names are
// matched without regard to case, as the program finds them.
QStringList unchangedCopies(const QString &userDir, const QString &sharedDir);

} // namespace vx
