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

    QCheckBox *Check1 = nullptr;     // "ON/OFF", the timer switch
    QCheckBox *Check2 = nullptr;     // "YES/NO", the graphical clock
    QRadioButton *Option1 = nullptr; // "Set absolute time"
    QRadioButton *Option2 = nullptr; // "Set time per word in puzzle"
    QLabel *Label3 = nullptr;        // what the amount means
    QLineEdit *Text1 = nullptr;      // the amount
    QScrollBar *VScroll1 = nullptr;  // moving up raises the amount (it holds -amount)
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command2 = nullptr; // Cancel
    QPushButton *Command3 = nullptr; // Help

    // The lowest amount of the chosen method: 2 minutes, or 5 seconds a word.
    int lowestAmount() const;
    void OK_Click();

protected:
    void done(int result) override;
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
