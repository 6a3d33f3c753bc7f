#pragma once

#include "gui/platform/screencentre.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>

namespace vx
{

// The frame of the program's dialogs: a title bar with a close box and no minimize or
// maximize button. Call from the constructor.
inline void setDialogFrame(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

// How wide a small dialog must be for a window manager to show its whole caption: the
// caption in a bold title font a little larger than the dialog's, and room for the window
// icon and the close box at the ends. Narrower, the title bar shows "Fill gri...racters".
inline int captionWidth(const QWidget *dialog)
{
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + 96;
}

// Keeps a dialog at the size it is shown with (window managers offer no maximize for a
// window of one size) and centres it on the screen. Call from showEvent.
inline void settleDialog(QDialog *dialog)
{
    dialog->setFixedSize(dialog->size().expandedTo(dialog->minimumSizeHint()));
    centreOnScreen(dialog);
}

} // namespace vx
