#include "programdir.h"

#include "storage/profile.h"
#include "storage/shippeddata.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vx
{

namespace
{

// Copies the shipped data (dictionary, sounds, help, sample book) that is not there yet.
void seedFrom(const QString &from, const QString &to)
{
    QDir target(to);
    QDirIterator it(from,
                    {QStringLiteral("*.ry"), QStringLiteral("*.WAV"), QStringLiteral("*.wav"),
                     QStringLiteral("*.pbk"), QStringLiteral("*.html"), QStringLiteral("*.png"),
                     QStringLiteral("*.css"), QStringLiteral("*.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        const QString copy = target.filePath(relative);
        if (!QFileInfo::exists(copy)) {
            target.mkpath(QFileInfo(copy).path());
            QFile::copy(file, copy);
        }
    }
}

// A folder the program may keep its files in: it exists and a file can be made in it. The
// permission bits alone do not tell (a read-only mount, a folder of another user's).
bool canWriteIn(const QString &dir)
{
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("~probe-XXXXXX")));
    return probe.open();
}

// The per-user folder in place of `shipped`, filled from it on the first start (when the
// folder has no profile yet, so that a user who deleted the sample book keeps it deleted).
ProgramDir perUserCopyOf(const QString &shipped)
{
    const QString user = perUserDir();
    if (user.isEmpty() || !canWriteIn(user)) {
        return {QString(),
                QStringLiteral("Vexillograndiana! keeps its settings and puzzle books in the "
                               "folder\n%1\nbut that folder cannot be created or written.\n"
                               "Make it writable for you and start the program again.")
                    .arg(QDir::toNativeSeparators(user))};
    }
    if (!Profile(user).exists() && QDir::cleanPath(shipped) != QDir::cleanPath(user))
        seedFrom(shipped, user);
    return {user, QString()};
}

} // namespace

QString perUserDir()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return QDir(data).filePath(QStringLiteral("vexillograndiana"));
}

ProgramDir resolveAppDir(const QString &requested, const QString &executableDir,
                         const QString &installedData)
{
    if (requested.isEmpty()) {
        // Data beside the executable marks a build tree or an unpacked copy; without it, an
        // installed program finds its data in the shared data folder.
        if (!holdsShippedData(executableDir) && QFileInfo(installedData).isDir())
            return perUserCopyOf(installedData);
    }
    const QString dir = QDir::cleanPath(
        QFileInfo(requested.isEmpty() ? executableDir : requested).absoluteFilePath());
    if (canWriteIn(dir)) // a folder given with --appdir is made when missing
        return {dir, QString()};
    return perUserCopyOf(dir);
}

} // namespace vx
