#include "closepuzzle.h"

#include "gui/dialogs/dialogframe.h"
#include "gui/shell/mainform.h"
#include "gui/solve/puzzleform.h"

#include <QApplication>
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
    m.DialogOpen = 1;

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    for (const Entry &e : m_entries)
        List1->addItem(e.caption);
    if (List1->count() > 0)
        List1->setCurrentRow(0);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(List1, 1);
    layout->addLayout(buttons);
    resize(420, 240);

    connect(OKButton, &QPushButton::clicked, this, &ClosePuzzle::OK_Click);
    connect(CancelButton, &QPushButton::clicked, this, &ClosePuzzle::reject);
    connect(List1, &QListWidget::itemDoubleClicked, this, &ClosePuzzle::OK_Click);
}

void ClosePuzzle::OK_Click()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= m_entries.size()) {
        reject();
        return;
    }
    m_chosen = m_entries[row].slot;
    accept();
}

void ClosePuzzle::reject()
{
    m_chosen.reset();
    QDialog::reject();
}

void ClosePuzzle::done(int result)
{
    m.DialogOpen = 0;
    QDialog::done(result);
}

std::optional<int> ClosePuzzle::choose(MainModule &m, const QList<Entry> &entries)
{
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = m.desktop ? m.desktop->frame() : nullptr;
    ClosePuzzle form(m, entries, parent);
    MainModule::setDefaultPointer();
    form.exec();
    return form.chosenSlot();
}

std::optional<int> ClosePuzzle::choose(MainModule &m)
{
    QList<Entry> entries;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
        if (s.used() && s.SlotWindow)
            entries.append({s.SlotWindow->windowTitle().trimmed(), slot});
    }
    return choose(m, entries);
}

} // namespace vx
