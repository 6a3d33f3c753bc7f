#pragma once

#include "gui/dialogs/modalform.h"

class QPushButton;

namespace vx
{

class HandTitleBar;
class MainModule;

// The small window that keeps a solved puzzle on view until the user is done: a hand-drawn
// title bar (with a close box at its left) to drag it by, and one button.
class ShowIt : public ModalForm
{
    Q_OBJECT
public:
    explicit ShowIt(QWidget *parent = nullptr);
    // Shows it modally, centred across the screen, below the top of the main window.
    static void view(MainModule &m);

    QPushButton *doneButton = nullptr; // Command1
    HandTitleBar *titleBar = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vx
