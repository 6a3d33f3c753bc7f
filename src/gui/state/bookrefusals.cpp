// What opening a book and editing a stored puzzle both refuse before they read a record.

#include "bookrefusals.h"

#include "core/storage/bookfile.h"
#include "gui/state/mainmodule.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vx
{

// Resets the pointer before reporting, because setDefaultPointer pops every override cursor, so
// the message never appears under an hourglass left by the load. The short-file refusal below uses
// this report, and so can any reader of a record that finds no puzzle.
void ReportLoadError(MainModule &m)
{
    MainModule::setDefaultPointer();
    m.reportError(QCoreApplication::translate(
                      "vx::BookCommands",
                      "An error has occured during the loading of a puzzle.  Make sure "
                      "the file is a puzzle book file."),
                  QCoreApplication::translate("vx::BookCommands", "File Open Error"));
}

bool RefuseBookFile(MainModule &m, const QString &path)
{
    // Only the last four characters are compared, in upper case, so "a.pbk" and "A.PBK" pass
    // alike. A path shorter than four characters is compared whole and falls through to the
    // invalid filename refusal.
    const QString extension = path.right(4).toUpper();
    const QString title =
        QCoreApplication::translate("vx::BookCommands", "Old puzzle format not supported");
    // The two old formats are tested before the general extension test, so that each gets its own
    // explanation under the shared title rather than the bare "Invalid filename".
    if (extension == QLatin1String(".PZF")) {
        m.reportError(
            QCoreApplication::translate("vx::BookCommands",
                                        "%1 no longer supports the .PZF puzzle format.\nAll "
                                        "individual .PZF files must be combined into the new "
                                        ".PBK\npuzzle book format.  Use the Folioweld program "
                                        "to do this.")
                .arg(MainModule::kTitle),
            title);
        return true;
    }
    if (extension == QLatin1String(".TEM")) {
        m.reportError(
            QCoreApplication::translate("vx::BookCommands",
                                        "%1 no longer supports the .TEM temporary puzzle "
                                        "format.\nAll partial work done on a puzzle is saved in "
                                        "the current puzzle book.\nA puzzle book is a file with "
                                        "the *.PBK extension.")
                .arg(MainModule::kTitle),
            title);
        return true;
    }
    // Any other extension, or none at all, is refused here, before the file system is touched.
    if (extension != QLatin1String(".PBK")) {
        m.reportError(QCoreApplication::translate(
                          "vx::BookCommands",
                          "Only puzzle book files with the .PBK extension can be loaded!"),
                      QCoreApplication::translate("vx::BookCommands", "Invalid filename"));
        return true;
    }
    // A book named on the command line or handed over by a file manager has not been through
    // the file chooser: it may be gone, or be a folder.
    if (const QFileInfo info(path); !info.isFile()) {
        // A path that exists but is not a plain file, such as a folder, is reported as an access
        // error; a missing one as not found.
        m.reportError(
            QCoreApplication::translate(
                "vx::BookCommands", "The puzzle book could not be read!\nThe error reported is: %1")
                .arg(
                    (info.exists()
                         ? QCoreApplication::translate("vx::BookCommands", "PATH/FILE ACCESS ERROR")
                         : QCoreApplication::translate("vx::BookCommands", "FILE NOT FOUND"))),
            QCoreApplication::translate("vx::BookCommands", "File Open Error"));
        return true;
    }
    // A file too short to hold a book's header is no book at all.
    if (QFileInfo(path).size() < kHeaderSize) {
        // For example, with a header of H bytes, a file of H - 1 bytes cannot hold even the
        // header, so it gets the general load error.
        ReportLoadError(m);
        return true;
    }
    // A file of exactly H bytes has a header and no records after it, so it gets the friendlier
    // "no puzzles" refusal.
    if (QFileInfo(path).size() == kHeaderSize) {
        m.reportError(QCoreApplication::translate("vx::BookCommands",
                                                  "There are no puzzles in this puzzle book!"),
                      QCoreApplication::translate("vx::BookCommands", "No puzzles found"));
        return true;
    }
    // False lets the caller go on to read records; none of these checks reads the file's contents.
    return false;
}

} // namespace vx
