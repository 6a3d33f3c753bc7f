#pragma once

#include "gui/dialogs/dialogframe.h"

#include <QDialog>

namespace vx
{

// The base of the program's modal forms: the dialog frame (a close box, no minimize or
// maximize button), modal from the start, and when shown kept at its size and centred on
// the screen.
class ModalForm : public QDialog
{
protected:
    explicit ModalForm(QWidget *parent)
        : QDialog(parent)
    {
        setModal(true);
        setDialogFrame(this);
    }

    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        settleDialog(this);
    }
};

} // namespace vx
