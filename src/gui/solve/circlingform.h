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

    QRadioButton *Option1 = nullptr; // "Circle Each Letter"
    QRadioButton *Option2 = nullptr; // "Circle Whole Word"
    QRadioButton *Option3 = nullptr; // "Put Line Through Word"
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command2 = nullptr; // Cancel

    void OK_Click();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainModule &m;
};

} // namespace vx
