#include "programdir.h"

#include "core/storage/filenames.h"
#include "core/storage/profile.h"
#include "core/storage/settings.h"
#include "core/storage/shippeddata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vx
{

namespace
{

const QString kProfileName = QStringLiteral("kv20.ini");
const QString kFolderName = QStringLiteral("vexillograndiana");

QString text(const char *source)
{
    return QCoreApplication::translate("ProgramDir", source);
}

// A folder the program may keep its files in: it exists and a file can be made in it. The
// permission bits alone do not tell (a read-only mount, a folder of another user's).
bool canWriteIn(const QString &dir)
{
    if (dir.isEmpty() || !QDir().mkpath(dir) || !QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("~probe-XXXXXX")));
    return probe.open();
}

bool sameFolder(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// A path as the profile holds it: blanks around it, and "\" for a separator in old files.
QString profilePath(const QString &value)
{
    return trimBlanks(value).replace(u'\\', u'/');
}

// The sample book of the installation, for a user who has no copy yet.
void copySampleBooks(const QString &shared, const QString &user)
{
    const QStringList books =
        QDir(shared).entryList({QStringLiteral("*.pbk")}, QDir::Files | QDir::Readable);
    for (const QString &book : books) {
        if (FindFileNoCase(user, book).isEmpty())
            QFile::copy(QDir(shared).filePath(book), QDir(user).filePath(book));
    }
}

// Whether the unchanged sound copies in `user` may go: no setting may name them any more.
// A folder that also holds sounds of the user's own keeps every sound, so that the sound
// folder of the settings stays whole; a sound folder naming `user` is pointed at the
// installation's sounds first.
bool soundCopiesMayGo(const QString &user, const QString &shared, const Profile &profile,
                      const QStringList &copies)
{
    const QStringList all = QDir(user).entryList({QStringLiteral("*.wav")}, QDir::Files);
    if (QSet<QString>(all.begin(), all.end()) != QSet<QString>(copies.begin(), copies.end()))
        return false;
    for (const char *key : kSoundKeys) {
        const QString name = profilePath(ReadText(profile, "Sound", key, QString()));
        if (name.contains(u'/') && sameFolder(QFileInfo(name).path(), user))
            return false;
    }
    const QString waves = profilePath(ReadText(profile, "Paths", "WAVPath", QString()));
    if (waves.isEmpty() || !sameFolder(waves, user))
        return true;
    // The setting holds only so many characters: a longer path would be cut.
    if (fixedText(shared) != shared)
        return false;
    return WriteText(profile, "Paths", "WAVPath", shared);
}

// Removes the copies of the shipped data an earlier version made in the user's folder, once
// the profile that may name them has been found in `profileDir`. Only copies that are still
// the installed files byte for byte go: what the user changed stays.
void dropCopiesOfSharedData(const QString &user, const QString &shared, const QString &profileDir)
{
    QStringList sounds;
    for (const QString &copy : unchangedCopies(user, shared)) {
        if (copy.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive))
            sounds << copy;
        else
            QFile::remove(QDir(user).filePath(copy));
    }
    QDir(user).rmdir(QStringLiteral("help")); // only when nothing else is left in it
    if (sounds.isEmpty() || !soundCopiesMayGo(user, shared, Profile(profileDir), sounds))
        return;
    for (const QString &sound : sounds)
        QFile::remove(QDir(user).filePath(sound));
}

// The folders of this user, with `shared` read for the shipped data.
ProgramDir userFolders(const QString &shared)
{
    ProgramDir out;
    out.sharedDir = shared;
    const QString data = perUserDir();
    if (!canWriteIn(data)) {
        out.error = text(QT_TRANSLATE_NOOP(
                             "ProgramDir",
                             "Vexillograndiana! keeps your puzzle books in the folder\n%1\nbut "
                             "that folder cannot be created or written.\nMake it writable for you "
                             "and start the program again."))
                        .arg(QDir::toNativeSeparators(data));
        return out;
    }
    out.path = data;

    const QString config = perUserConfigDir();
    const bool configUsable = canWriteIn(config);
    const QString oldProfile = FindFileNoCase(data, kProfileName);
    if (configUsable && !FindFileNoCase(config, kProfileName).isEmpty()) {
        out.configDir = config;
    } else if (!oldProfile.isEmpty()) {
        // QFile::rename copies across file systems, and leaves the old file alone when it
        // cannot be removed: then it is read where it is.
        const bool moved = configUsable && QFile::rename(QDir(data).filePath(oldProfile),
                                                         QDir(config).filePath(kProfileName));
        out.configDir = moved ? config : data;
        dropCopiesOfSharedData(data, shared, out.configDir);
    } else {
        copySampleBooks(shared, data);
        if (configUsable) {
            out.configDir = config;
        } else {
            out.notice =
                text(QT_TRANSLATE_NOOP(
                         "ProgramDir",
                         "Vexillograndiana! keeps its settings in the folder\n%1\nbut that "
                         "folder cannot be created or written.\nThe program runs with the "
                         "default settings, and changes to them are not kept."))
                    .arg(QDir::toNativeSeparators(config));
        }
    }
    return out;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString base = QStandardPaths::writableLocation(location);
    return base.isEmpty() ? QString() : QDir(base).filePath(kFolderName);
}

} // namespace

QString perUserDir()
{
    return userFolder(QStandardPaths::GenericDataLocation);
}

QString perUserConfigDir()
{
    return userFolder(QStandardPaths::GenericConfigLocation);
}

ProgramDir resolveAppDir(const QString &requested, const QString &executableDir,
                         const QString &installedData)
{
    if (requested.isEmpty()) {
        // Data beside the executable marks a build tree or an unpacked copy; without it, an
        // installed program finds its data in the shared data folder.
        if (!holdsShippedData(executableDir) && QFileInfo(installedData).isDir())
            return userFolders(installedData);
    }
    const QString dir = QDir::cleanPath(
        QFileInfo(requested.isEmpty() ? executableDir : requested).absoluteFilePath());
    if (canWriteIn(dir)) // a folder given with --appdir is made when missing
        return ProgramDir::oneFolder(dir);
    return userFolders(dir);
}

} // namespace vx
