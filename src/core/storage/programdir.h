#pragma once

#include <QString>

namespace vx
{

// Where the program keeps its files. A build tree, an unpacked copy and a folder given with
// --appdir keep everything in one folder, the program directory. An installed copy reads
// its shipped data from the installation and keeps what each user owns in that user's
// folders, so that an upgrade reaches every user.
struct ProgramDir {
    QString path;      // `AppDir`: the user's books and sample book; empty when none exists
    QString configDir; // where kv20.ini lives; empty when no folder can hold it
    QString sharedDir; // the shipped dictionary, sounds and help, never written
    QString error;     // why no usable folder exists: shown to the user, the program then ends
    QString notice;    // a problem the user is told of before the program goes on

    // Everything in the one folder `dir`.
    static ProgramDir oneFolder(const QString &dir) { return {dir, dir, dir, {}, {}}; }
};

// The program's folders: the given folder, or the executable's when it holds the shipped
// data (a build tree or an unpacked copy). An installed program keeps its shipped data in
// `installedData` and is not allowed to write there, so each user gets folders of their own
// (kv20.ini in the XDG config folder, the books in the XDG data folder); so does a copy
// whose folder cannot be written, reading its shipped data where it lies.
//
// A kv20.ini that an earlier version kept in the user's data folder is moved to the config
// folder, every setting kept; it is read where it is when it cannot be moved. The copies of
// the shipped data that the earlier version made there go, unless the user changed them.
// When the config folder cannot be made or written, `configDir` is empty and `notice` says
// so: the program runs with the default settings.
ProgramDir resolveAppDir(const QString &requested, const QString &executableDir,
                         const QString &installedData);

// The folder of this user that holds their books (under the XDG data folder).
QString perUserDir();
// The folder of this user that holds kv20.ini (under the XDG config folder).
QString perUserConfigDir();

} // namespace vx
