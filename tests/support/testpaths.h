#pragma once

#include <QString>

// Where the tests find the build's programs and data. The paths are compiled into one place
// only, so that the test sources themselves do not depend on where the tree was checked out.
namespace vx::test
{

// The program directory of the build: the programs, the shipped dictionary, sample book,
// sounds and help.
QString binDir();
QString binPath(const QString &name);
// The fixtures of tests/data.
QString dataPath(const QString &name);
// The vexbook program of the build.
QString vexbookPath();
// Where real-window checks leave their screenshots (created on first use).
QString screenshotPath(const QString &name);

} // namespace vx::test
