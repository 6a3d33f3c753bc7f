#pragma once

#include "gui/dialogs/modalform.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace vx
{

class MainModule;

// "Circling Options": how found words are marked. OK stores the choice and marks every
// found word of every open puzzle again in the new way.
class CirclingForm : public ModalForm
{
    Q_OBJECT
public:
    explicit CirclingForm(MainModule &m, QWidget *parent = nullptr);

    QRadioButton *eachLetterOption = nullptr;  // Option1, "Circle Each Letter"
    QRadioButton *wholeWordOption = nullptr;   // Option2, "Circle Whole Word"
    QRadioButton *lineThroughOption = nullptr; // Option3, "Put Line Through Word"
    QPushButton *okButton = nullptr;           // Command1
    QPushButton *cancelButton = nullptr;       // Command2

    void onOk();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainModule &m;
};

} // namespace vx
