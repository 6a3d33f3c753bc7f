#include "closepuzzle.h"

namespace vx
{

QString ClosePuzzle::choose(MainModule &)
{
    return QStringLiteral("CANCEL");
}

} // namespace vx
