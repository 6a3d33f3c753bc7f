#pragma once

#include <QString>

namespace vx
{

// The name of the file in `folder` that is called `name` without regard to case (the file
// names the program fixes, such as kv20.ini and dictiona.ry, and names typed by a user):
// the exact spelling when it is there, otherwise the first other spelling; empty when there
// is none. Wildcard characters in `name` are taken literally.
QString FindFileNoCase(const QString &folder, const QString &name);

} // namespace vx
