#include "circlingform.h"

#include "gui/dialogs/dialogframe.h"
#include "gui/solve/puzzleform.h"
#include "gui/state/mainmodule.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

CirclingForm::CirclingForm(MainModule &module, QWidget *parent)
    : ModalForm(parent)
    , m(module)
{
    setObjectName(QStringLiteral("CirclingForm"));
    setWindowTitle(tr("Circling Options"));
    m.DialogOpen = 1;

    auto *frame = new QGroupBox(this);
    Option1 = new QRadioButton(tr("Circle Each Letter"), frame);
    Option2 = new QRadioButton(tr("Circle Whole Word"), frame);
    Option3 = new QRadioButton(tr("Put Line Through Word"), frame);
    auto *options = new QVBoxLayout(frame);
    int index = 1;
    for (QRadioButton *o : {Option1, Option2, Option3}) {
        o->setObjectName(QStringLiteral("Option%1").arg(index++));
        o->installEventFilter(this);
        options->addWidget(o);
    }
    // A method the profile holds outside 1 to 3 selects no option; OK then keeps it.
    switch (m.settings.CirclingMethod) {
    case 1:
        Option1->setChecked(true);
        break;
    case 2:
        Option2->setChecked(true);
        break;
    case 3:
        Option3->setChecked(true);
        break;
    default:
        break;
    }
    Command1 = new QPushButton(tr("OK"), this);
    Command1->setDefault(true);
    Command2 = new QPushButton(tr("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &CirclingForm::OK_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

bool CirclingForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in any option acts as OK.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CirclingForm::OK_Click()
{
    if (Option1->isChecked())
        m.settings.CirclingMethod = 1;
    else if (Option2->isChecked())
        m.settings.CirclingMethod = 2;
    else if (Option3->isChecked())
        m.settings.CirclingMethod = 3;
    StoreSetting(m.profile, m.settings, &Settings::CirclingMethod);
    if (m.OpenPuzzleCount() > 0) {
        const int current = m.CurrentSlot;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            PuzzleForm *form = m.Slots[static_cast<size_t>(slot)].SlotWindow;
            if (!m.Slots[static_cast<size_t>(slot)].used() || !form)
                continue;
            m.CurrentSlot = slot;
            MainModule::setHourglass();
            form->RedrawFoundWords();
        }
        m.CurrentSlot = current;
        MainModule::setDefaultPointer();
    }
    accept();
}

void CirclingForm::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

} // namespace vx
