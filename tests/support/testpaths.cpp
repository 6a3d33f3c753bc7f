/*
 * Builds test paths by joining file names onto directories compiled in as macros. Only
 * screenshotPath touches the disk, creating its folder on every call.
 */
#include "testpaths.h"

#include <QDir>

namespace vx::test
{

QString binDir()
{
    return QStringLiteral(VX_BIN_DIR);
}

QString binPath(const QString &name)
{
    return QDir(binDir()).filePath(name);
}

QString dataPath(const QString &name)
{
    return QDir(QStringLiteral(VX_TEST_DATA)).filePath(name);
}

QString vexbookPath()
{
    return QStringLiteral(VEXBOOK_PATH);
}

QString screenshotPath(const QString &name)
{
    const QDir shots(QStringLiteral(VX_SCREENSHOT_DIR));
    shots.mkpath(QStringLiteral("."));
    return shots.filePath(name);
}

} // namespace vx::test
