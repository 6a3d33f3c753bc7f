#pragma once

#include <QStringList>

class QTextStream;

namespace vx::cli
{

// Exit codes of vexbook.
enum Exit { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Runs one vexbook command. `appDir` is where the shipped dictionary lies.
int run(const QStringList &args, const QString &appDir, QTextStream &out, QTextStream &err);

} // namespace vx::cli
