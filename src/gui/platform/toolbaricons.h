#pragma once

#include <QIcon>
#include <QString>

namespace vx
{

// The toolbar's pictures, drawn by the program itself so they look the same everywhere.
QIcon toolbarIcon(const QString &key);

// The program's own picture: a flag on a pole, for the splash, the about box and the windows.
QPixmap programPicture(int size);

} // namespace vx
