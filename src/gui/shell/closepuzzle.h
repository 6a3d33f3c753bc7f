#pragma once

#include <QString>

namespace vx
{

class MainModule;

// Asks which open puzzle to close: the slot number as text, or "CANCEL".
class ClosePuzzle
{
public:
    static QString choose(MainModule &m);
};

} // namespace vx
