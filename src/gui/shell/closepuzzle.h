#pragma once

#include "gui/state/mainmodule.h"

#include "gui/dialogs/modalform.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QListWidget;
class QPushButton;

namespace vx
{

// Asks which open puzzle to close: the captions of the puzzle windows in slot order. OK or a
// double click hands back the slot of the chosen entry, Cancel nothing.
class ClosePuzzle : public ModalForm
{
    Q_OBJECT
public:
    struct Entry {
        QString caption;
        int slot = -1;
    };

    ClosePuzzle(MainModule &m, const QList<Entry> &entries, QWidget *parent = nullptr);

    // Shows the list of `entries` modally and returns the chosen slot.
    static std::optional<int> choose(MainModule &m, const QList<Entry> &entries);

    // Shows the windows of all used slots, by their trimmed captions, and returns the chosen
    // slot.
    static std::optional<int> choose(MainModule &m);

    // The slot OK or a double click chose; nothing until then and when cancelled.
    std::optional<int> chosenSlot() const { return m_chosen; }

    QListWidget *puzzleList = nullptr; // List1
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void onOk();
    void reject() override; // Cancel, Escape and the close box

private:
    MainModule &m;
    QList<Entry> m_entries;
    std::optional<int> m_chosen;
};

} // namespace vx
