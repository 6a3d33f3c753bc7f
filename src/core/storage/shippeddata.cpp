#include "shippeddata.h"

#include "core/storage/filenames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// The build sets this from the installation layout; the default is the usual one.
#ifndef VX_DATA_FROM_BIN
#define VX_DATA_FROM_BIN "../share/vexillograndiana"
#endif

namespace vx
{

namespace
{

bool sameBytes(const QString &a, const QString &b)
{
    if (QFileInfo(a).size() != QFileInfo(b).size())
        return false;
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!fa.atEnd()) {
        if (fa.read(kChunk) != fb.read(kChunk))
            return false;
    }
    return fb.atEnd();
}

// The kinds of shipped file every user reads the same: the dictionary, the sounds and the
// help pages. The folder they lie in may hold more (the programs themselves, in an unpacked
// copy), which are never a user's copies.
bool isSharedKind(const QString &relative)
{
    return relative.startsWith(QLatin1String("help/")) ||
           relative.compare(QLatin1String("dictiona.ry"), Qt::CaseInsensitive) == 0 ||
           (!relative.contains(u'/') &&
            relative.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive));
}

} // namespace

QString installedDataDir(const QString &executableDir)
{
    return QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(VX_DATA_FROM_BIN)));
}

bool holdsShippedData(const QString &dir)
{
    return !FindFileNoCase(dir, QStringLiteral("dictiona.ry")).isEmpty();
}

QString shippedDataDir(const QString &executableDir)
{
    if (holdsShippedData(executableDir))
        return executableDir;
    const QString installed = installedDataDir(executableDir);
    return QFileInfo(installed).isDir() ? installed : executableDir;
}

QStringList unchangedCopies(const QString &userDir, const QString &sharedDir)
{
    QStringList copies;
    if (QDir::cleanPath(userDir) == QDir::cleanPath(sharedDir))
        return copies;
    const QDir shared(sharedDir);
    QDirIterator it(sharedDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = shared.relativeFilePath(file);
        if (!isSharedKind(relative))
            continue;
        const QFileInfo where(QDir(userDir).filePath(relative));
        const QString found = FindFileNoCase(where.path(), where.fileName());
        if (found.isEmpty())
            continue;
        const QString copy = QDir(where.path()).filePath(found);
        if (QFileInfo(copy).isFile() && !QFileInfo(copy).isSymLink() && sameBytes(file, copy))
            copies << QDir(userDir).relativeFilePath(copy);
    }
    copies.sort();
    return copies;
}

} // namespace vx
