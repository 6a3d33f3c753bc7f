#pragma once

#include "core/common/result.h"

#include <QByteArray>
#include <QString>

namespace vx
{

// Replaces the contents of a file all at once: the new contents go into a file beside it,
// which is renamed over it only when every byte was written. A full disk leaves the old
// file as it was. (Writes are unbuffered and checked one by one: a buffered save file does
// not report a short write at commit.)
Error WriteFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace vx
