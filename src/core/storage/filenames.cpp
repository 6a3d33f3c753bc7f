/*
 * Finds a file name in one folder regardless of case, trying the exact spelling before scanning
 * the folder's entries.
 */
#include "filenames.h"

#include <QDir>
#include <QFileInfo>

namespace vx
{

QString FindFileNoCase(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (name.isEmpty())
        return {};
    if (QFileInfo(dir.filePath(name)).isFile())
        return name;
    // The listing is sorted by name, so among several case variants the first in that order is
    // returned; Hidden keeps dot-files in the search.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace vx
