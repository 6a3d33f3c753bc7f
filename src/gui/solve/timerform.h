#pragma once

#include "gui/dialogs/modalform.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vx
{

class MainModule;

// "Set the Timer": the timer switch, the graphical clock, the method and the amount. OK
// writes the four settings; switching the timer on here starts the current puzzle's count
// afresh.
class TimerForm : public ModalForm
{
    Q_OBJECT
public:
    explicit TimerForm(MainModule &m, QWidget *parent = nullptr);

    QCheckBox *timerOnCheck = nullptr;          // Check1, "ON/OFF", the timer switch
    QCheckBox *clockCheck = nullptr;            // Check2, "YES/NO", the graphical clock
    QRadioButton *absoluteTimeOption = nullptr; // Option1, "Set absolute time"
    QRadioButton *perWordOption = nullptr;      // Option2, "Set time per word in puzzle"
    QLabel *amountLabel = nullptr;              // Label3: what the amount means
    QLineEdit *amountEdit = nullptr;            // Text1: the amount
    QScrollBar *amountBar = nullptr;     // VScroll1: moving up raises the amount (it holds -amount)
    QPushButton *okButton = nullptr;     // Command1
    QPushButton *cancelButton = nullptr; // Command2
    QPushButton *helpButton = nullptr;   // Command3

    // The lowest amount of the chosen method: 2 minutes, or 5 seconds a word.
    int lowestAmount() const;
    void onOk();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMethod(bool wholePuzzle);
    void enableAmount(bool on);
    // The typed amount as a number is read: leading digits, 0 when there are none.
    long long typedAmount() const;

    MainModule &m;
    bool m_switchClicked = false;
};

} // namespace vx
