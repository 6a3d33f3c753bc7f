#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace vx::cli
{

// Exit codes of vexbook.
enum Exit { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// "1 puzzle", "2 puzzles": a count and its noun, which takes an "s" unless the count is 1.
QString counted(qint64 n, const char *noun);

// Text from a book on its way to a terminal, its control characters shown as \xNN.
QString printable(const QString &line);

// Characters a terminal acts on: C0 and C1 controls and DEL.
bool isControl(char16_t u);

// Runs one vexbook command but print. `appDir` is where the shipped dictionary lies.
int run(const QStringList &args, const QString &appDir, QTextStream &out, QTextStream &err);

// Runs print (argv[1] is "print") in its module, which brings Qt Gui: the other commands
// start without it. The module lies beside the program in its build folder, or where the
// installation puts it.
int runPrintModule(int argc, char **argv);

} // namespace vx::cli
