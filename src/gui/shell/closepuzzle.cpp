/*
 * Shows a modal list of captions and returns the slot of the one picked. The entries are copied
 * into the form, and each row maps to the slot stored with it. The short choose overload builds
 * that list from every used slot that has a window.
 */
#include "closepuzzle.h"

#include "gui/shell/mainform.h"
#include "gui/solve/puzzleform.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

ClosePuzzle::ClosePuzzle(MainModule &module, const QList<Entry> &entries, QWidget *parent)
    : ModalForm(parent)
    , m(module)
    , m_entries(entries)
{
    setObjectName(QStringLiteral("ClosePuzzle"));
    setWindowTitle(tr("Close a Puzzle"));

    puzzleList = new QListWidget(this);
    puzzleList->setObjectName(QStringLiteral("List1"));
    for (const Entry &e : m_entries)
        puzzleList->addItem(e.caption);
    // The first entry starts selected, so Enter or OK works at once.
    if (puzzleList->count() > 0)
        puzzleList->setCurrentRow(0);

    okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(puzzleList, 1);
    layout->addLayout(buttons);
    resize(420, 240);

    connect(okButton, &QPushButton::clicked, this, &ClosePuzzle::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &ClosePuzzle::reject);
    connect(puzzleList, &QListWidget::itemDoubleClicked, this, &ClosePuzzle::onOk);
}

void ClosePuzzle::onOk()
{
    const int row = puzzleList->currentRow();
    // An empty list leaves no current row, and OK then acts as Cancel.
    if (row < 0 || row >= m_entries.size()) {
        reject();
        return;
    }
    m_chosen = m_entries[row].slot;
    accept();
}

void ClosePuzzle::reject()
{
    // Every way of dismissing the dialog clears the choice before closing.
    m_chosen.reset();
    QDialog::reject();
}

std::optional<int> ClosePuzzle::choose(MainModule &m, const QList<Entry> &entries)
{
    ClosePuzzle form(m, entries, m.dialogParent());
    // The pointer is reset before exec so that an hourglass left by the command does not stay over
    // the dialog.
    MainModule::setDefaultPointer();
    form.exec();
    return form.chosenSlot();
}

std::optional<int> ClosePuzzle::choose(MainModule &m)
{
    QList<Entry> entries;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
        // A used slot without a window is left out, because it has no caption to show.
        if (s.used() && s.SlotWindow)
            entries.append({s.SlotWindow->windowTitle().trimmed(), slot});
    }
    return choose(m, entries);
}

} // namespace vx
