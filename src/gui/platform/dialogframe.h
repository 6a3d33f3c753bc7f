#pragma once

#include "platform/screencentre.h"

#include <QDialog>

namespace vx
{

// The frame of the program's dialogs: a title bar with a close box and no minimize or
// maximize button. Call from the constructor.
inline void setDialogFrame(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

// Keeps a dialog at the size it is shown with (window managers offer no maximize for a
// window of one size) and centres it on the screen. Call from showEvent.
inline void settleDialog(QDialog *dialog)
{
    dialog->setFixedSize(dialog->size().expandedTo(dialog->minimumSizeHint()));
    centreOnScreen(dialog);
}

} // namespace vx
