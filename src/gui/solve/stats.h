#pragma once

#include "core/storage/bookfile.h"
#include "gui/dialogs/modalform.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QSize>

#include <utility>

class QFrame;
class QLabel;
class QPushButton;

namespace vx
{

class MainModule;

// The statistics window ("Puzzle Stats"): the facts of one puzzle record, shown modally.
class Stats : public ModalForm
{
    Q_OBJECT
public:
    // Where the parts below the fixed rows go, in twips; the form size is the outer size.
    struct Layout {
        QRect clue;
        QRect description;
        QRect ok;
        QSize form;
    };
    static constexpr int kFormWidth = 5535;
    static constexpr int kClueGrowth = 700; // a hidden word adds its clue line
    // The layout for a description label `descriptionHeight` twips high.
    static Layout layoutFor(bool hiddenWord, int descriptionHeight);

    explicit Stats(MainModule &m, QWidget *parent = nullptr);

    // Fills the labels from the record and sizes the window to them.
    void fill(const PuzzleRecord &record);
    const Layout &layout() const { return m_layout; }

    QLabel *TitleLabel = nullptr;
    QLabel *WidthValue = nullptr;
    QLabel *HeightValue = nullptr;
    QLabel *WordsValue = nullptr;
    QLabel *HiddenValue = nullptr;
    QLabel *SolvedValue = nullptr;
    QLabel *ClueLabel = nullptr;
    QLabel *DescriptionLabel = nullptr;
    QPushButton *OKButton = nullptr;

private:
    MainModule &m;
    Layout m_layout;
    QList<QLabel *> m_captions; // of the value rows, in order
    // The controls whose place does not depend on the record, with their designed places.
    QList<std::pair<QWidget *, QRect>> m_fixed;
};

// Shows the statistics of a puzzle record modally; while it is up the clock window stays away.
void ShowStatsWindow(MainModule &m, const PuzzleRecord &record);

} // namespace vx
