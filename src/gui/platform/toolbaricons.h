#pragma once

#include <QIcon>
#include <QPalette>
#include <QString>

namespace vx
{

// The toolbar's pictures, drawn by the program itself so they look the same everywhere. The
// strokes follow the application's palette each time the icon is painted, so a dark palette,
// or a change of palette while the program runs, keeps them readable.
QIcon toolbarIcon(const QString &key);

// One toolbar picture drawn for `palette` at `size` pixels square.
QPixmap toolbarPixmap(const QString &key, const QPalette &palette, int size);

// The program's own picture: a flag on a pole, for the splash, the about box and the windows.
QPixmap programPicture(int size);

} // namespace vx
