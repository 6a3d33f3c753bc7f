#pragma once

#include <QStringList>

class QTextStream;

namespace vx::cli
{

// Whether the command paints pages, and so needs Qt Gui (on the offscreen platform: no
// display is ever needed).
bool needsGui(const QStringList &args);

// vexbook print BOOK OUT.pdf [--answers] [--puzzles LIST] [--font NAME] [--book]
// [--paper letter|a4|6x9] [--large]: `args` are the words after "print".
int runPrint(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace vx::cli
