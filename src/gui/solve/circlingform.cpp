/*
 * Shows how found words are marked, starting from the stored CirclingMethod (1 each letter, 2
 * whole word, 3 line through), and applies the choice. OK writes it to the profile and has every
 * open puzzle window redraw its found words. Enter pressed on any of the three option buttons is
 * caught by the form's event filter and acts as OK.
 */
#include "circlingform.h"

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

    auto *frame = new QGroupBox(this);
    eachLetterOption = new QRadioButton(tr("Circle Each Letter"), frame);
    wholeWordOption = new QRadioButton(tr("Circle Whole Word"), frame);
    lineThroughOption = new QRadioButton(tr("Put Line Through Word"), frame);
    auto *options = new QVBoxLayout(frame);
    int index = 1;
    // Buttons are named Option1 to Option3 in this order, and each one reports its key presses to
    // this form.
    for (QRadioButton *o : {eachLetterOption, wholeWordOption, lineThroughOption}) {
        o->setObjectName(QStringLiteral("Option%1").arg(index++));
        o->installEventFilter(this);
        options->addWidget(o);
    }
    // A method the profile holds outside 1 to 3 selects no option; OK then keeps it.
    switch (m.settings.CirclingMethod) {
    case 1:
        eachLetterOption->setChecked(true);
        break;
    case 2:
        wholeWordOption->setChecked(true);
        break;
    case 3:
        lineThroughOption->setChecked(true);
        break;
    default:
        break;
    }
    okButton = new QPushButton(tr("OK"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &CirclingForm::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
}

bool CirclingForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in any option acts as OK.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onOk();
            // The key is consumed, so it goes no further once OK has run.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CirclingForm::onOk()
{
    // With no option checked, the stored method stays as it was, but it is still written back.
    if (eachLetterOption->isChecked())
        m.settings.CirclingMethod = 1;
    else if (wholeWordOption->isChecked())
        m.settings.CirclingMethod = 2;
    else if (lineThroughOption->isChecked())
        m.settings.CirclingMethod = 3;
    StoreSetting(m.profile, m.settings, &Settings::CirclingMethod);
    // Only used slots that have a window are redrawn. CurrentSlot is moved to each slot before its
    // redraw and restored after the loop: with slots 0 and 2 open and slot 2 current, it goes to
    // 0, then 2, then back to 2.
    if (m.OpenPuzzleCount() > 0) {
        const int current = m.CurrentSlot;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            PuzzleForm *form = m.Slots[static_cast<size_t>(slot)].SlotWindow;
            if (!m.Slots[static_cast<size_t>(slot)].used() || !form)
                continue;
            m.CurrentSlot = slot;
            // The busy pointer is set for each redraw and reset to the default once all are done.
            MainModule::setHourglass();
            form->RedrawFoundWords();
        }
        m.CurrentSlot = current;
        MainModule::setDefaultPointer();
    }
    // The dialog closes only after every redraw has finished.
    accept();
}

} // namespace vx
