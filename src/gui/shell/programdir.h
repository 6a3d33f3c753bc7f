#pragma once

#include <QString>

namespace vx
{

// The program directory `AppDir` and how it was found.
struct ProgramDir {
    QString path;  // the folder; empty when none could be made
    QString error; // why no usable folder exists: shown to the user, the program then ends
};

// The program directory: the given folder, or the executable's when it holds the shipped
// data (a build tree or an unpacked copy). An installed program keeps its shipped data in
// `installedData` and is not allowed to write there, so each user gets a folder of their own
// under the XDG data folder, filled from the installed data on first start; so does a copy
// whose folder cannot be written.
ProgramDir resolveAppDir(const QString &requested, const QString &executableDir,
                         const QString &installedData);

// The folder of this user that stands in for an unwritable program directory.
QString perUserDir();

} // namespace vx
