#pragma once

#include "gui/dialogs/modalform.h"

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace vx
{

class MainModule;

// The puzzle chooser ("Choose a Puzzle"): lists the puzzles of the book at BookPath, solved
// ones marked "* ", and hands the chosen index back as chosenRecord() (nothing when
// cancelled). Scans the book into the module's listing when it is created.
class ChoosePuzzle : public ModalForm
{
    Q_OBJECT
public:
    explicit ChoosePuzzle(MainModule &m, QWidget *parent = nullptr);

    QListWidget *puzzleList = nullptr; // List1
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *randomButton = nullptr;
    QPushButton *statsButton = nullptr;
    QPushButton *helpButton = nullptr;

    void onOk();
    void onCancel();
    void onRandom();
    void onStats();

    // The book could not be listed (the user has been told): there is nothing to choose.
    bool refused() const { return m_refused; }
    // The record OK, a double click or Random chose; nothing until then and when cancelled.
    std::optional<int> chosenRecord() const { return m_chosen; }

    // Draws before the random choice stops drawing and picks among the free puzzles.
    static constexpr int kMaxDraws = 1000;

private:
    void Form_Load();
    MainModule &m;
    bool m_refused = false;
    std::optional<int> m_chosen;
};

} // namespace vx
