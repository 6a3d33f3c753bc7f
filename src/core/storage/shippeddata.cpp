#include "shippeddata.h"

#include "storage/filenames.h"

#include <QDir>
#include <QFileInfo>

// The build sets this from the installation layout; the default is the usual one.
#ifndef VX_DATA_FROM_BIN
#define VX_DATA_FROM_BIN "../share/vexillograndiana"
#endif

namespace vx
{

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

} // namespace vx
