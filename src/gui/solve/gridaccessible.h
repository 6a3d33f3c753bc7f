#pragma once

#include "core/solve/selection.h"

#include <QAccessibleWidget>
#include <QHash>

namespace vx
{

class GridBox;
class PuzzleSession;

// The grid box as assistive technology sees it: a table of the puzzle's rows and columns
// whose cells are named by their letters (and say when a found word covers them), with the
// keyboard's cell as the focused one. Everything is read from the puzzle session.
class AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessibleGrid(GridBox *box);
    ~AccessibleGrid() override;

    // The accessible cell of a grid cell (1-based); nullptr outside the grid.
    QAccessibleInterface *cellInterface(Cell cell) const;
    PuzzleSession &session() const;
    GridBox *box() const;
    // Where a cell is on the screen.
    QRect cellRect(Cell cell) const;

    // QAccessibleInterface
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    mutable QHash<int, QAccessible::Id> m_cells; // by child index
};

// Lets the grid boxes be read as tables (once per program).
void InstallGridAccessibility();

// The accessible name of a grid cell: its letter ("blank" for an empty cell), with ", found"
// when a found word covers it.
QString GridCellName(const PuzzleSession &session, Cell cell);

// Tells assistive technology that the keyboard's cell of a grid box is the focused cell now.
void NotifyGridFocus(GridBox *box);
// Tells assistive technology that the names of the grid's cells may have changed.
void NotifyGridNames(GridBox *box, const QList<Cell> &cells);

} // namespace vx
