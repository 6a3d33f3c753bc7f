/*
 * Presents each grid box to assistive technology as a table of its puzzle cells. A factory
 * installed once per program makes an AccessibleGrid for every GridBox it is asked about; the grid
 * creates a cell interface only on first request, registers it with QAccessible and keeps its id
 * by row-major child index until the grid is destroyed. Cells have no QObject of their own and
 * read their name, state and rectangle from the grid's session and box each time they are asked.
 * The Notify functions send Focus and NameChanged events, and do nothing while no assistive
 * technology is active.
 */
#include "gridaccessible.h"

#include "core/solve/puzzlesession.h"
#include "gui/solve/puzzleform.h"

#include <QCoreApplication>

namespace vx
{

namespace
{

// The context matches the one given to QT_TRANSLATE_NOOP below, so the marked strings are found in
// the translations.
QString trText(const char *text)
{
    return QCoreApplication::translate("vx::AccessibleGrid", text);
}

// One letter of the grid.
class AccessibleGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    AccessibleGridCell(AccessibleGrid *grid, Cell cell)
        : m_grid(grid)
        , m_cell(cell)
    {
    }

    // A cell is valid as long as its grid is; it has no object, so its lifetime is the grid's,
    // which deletes it in its destructor.
    bool isValid() const override { return m_grid->isValid(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_grid; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return GridCellName(m_grid->session(), m_cell);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return m_grid->cellRect(m_cell); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        const GridBox *box = m_grid->box();
        if (!box->isVisible())
            s.invisible = true;
        // Focused only while the box has the keyboard focus and the session's cursor is on this
        // cell.
        if (box->hasFocus() && m_grid->session().cursor() == m_cell)
            s.focused = true;
        // Selected means this cell is the start letter of the selection under way.
        s.selected = m_grid->session().selectionStart() == m_cell;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    // Cells are 1-based and table indexes 0-based: column 1 is column index 0.
    int columnIndex() const override { return m_cell.col - 1; }
    int rowIndex() const override { return m_cell.row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return m_grid; }

private:
    AccessibleGrid *m_grid;
    Cell m_cell;
};

QAccessibleInterface *gridFactory(const QString &, QObject *object)
{
    // The class name is not looked at; qobject_cast alone decides whether the object is a grid
    // box.
    if (auto *box = qobject_cast<GridBox *>(object))
        return new AccessibleGrid(box);
    return nullptr;
}

AccessibleGrid *gridInterface(GridBox *box)
{
    // Without an active assistive technology no interface is created; queryAccessibleInterface
    // would otherwise build one through the factory.
    if (!QAccessible::isActive())
        return nullptr;
    // dynamic_cast gives nullptr when the box's interface is not an AccessibleGrid.
    return dynamic_cast<AccessibleGrid *>(QAccessible::queryAccessibleInterface(box));
}

} // namespace

void InstallGridAccessibility()
{
    // A function-local static runs its initialiser once, so the factory is installed by the first
    // grid box only.
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString GridCellName(const PuzzleSession &session, Cell cell)
{
    const QString letter = session.cellText(cell);
    const QString name =
        letter.isEmpty() ? trText(QT_TRANSLATE_NOOP("vx::AccessibleGrid", "blank")) : letter;
    // A cell holding "Q" under a found word is named "Q, found"; an empty cell outside found words
    // is named "blank".
    return session.foundWordsAt(cell).isEmpty()
               ? name
               : trText(QT_TRANSLATE_NOOP("vx::AccessibleGrid", "%1, found")).arg(name);
}

AccessibleGrid::AccessibleGrid(GridBox *box)
    : QAccessibleWidget(box, QAccessible::Table)
{
}

AccessibleGrid::~AccessibleGrid()
{
    // Each cell interface this grid registered is unregistered and deleted with it.
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

GridBox *AccessibleGrid::box() const
{
    return static_cast<GridBox *>(widget());
}

PuzzleSession &AccessibleGrid::session() const
{
    return box()->form()->session();
}

QRect AccessibleGrid::cellRect(Cell cell) const
{
    // The cell at the window's zoom, where its letter is drawn and a click on it lands.
    const QPointF c = PuzzleForm::cellCentre(cell.col, cell.row);
    // A 300-twip square centred on the cell: column 1, row 1 has its centre at (200, 300) twips,
    // so the square runs from (50, 150).
    const QRect local = box()->form()->pixelRect(c.x() - 150, c.y() - 150, 300, 300);
    // Accessibility rectangles are in screen coordinates, so the box-local rectangle is mapped to
    // global.
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleGrid::rowCount() const
{
    return session().height();
}

int AccessibleGrid::columnCount() const
{
    return session().width();
}

int AccessibleGrid::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface *AccessibleGrid::cellInterface(Cell cell) const
{
    if (!session().contains(cell))
        return nullptr;
    // Row-major index: in a grid 10 columns wide, column 3 of row 2 is (2 - 1) * 10 + (3 - 1) =
    // 12.
    const int index = (cell.row - 1) * columnCount() + (cell.col - 1);
    auto it = m_cells.constFind(index);
    if (it != m_cells.constEnd())
        return QAccessible::accessibleInterface(*it);
    // The method is const, but the cache is mutable and the new cell needs a non-const grid as its
    // parent.
    auto *iface = new AccessibleGridCell(const_cast<AccessibleGrid *>(this), cell);
    m_cells.insert(index, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

QAccessibleInterface *AccessibleGrid::cellAt(int row, int column) const
{
    // Table rows and columns are 0-based; Cell takes the column first, then the row, both 1-based.
    return cellInterface({column + 1, row + 1});
}

QAccessibleInterface *AccessibleGrid::child(int index) const
{
    const int columns = columnCount();
    // The zero-column check keeps the division below from dividing by zero.
    if (index < 0 || index >= childCount() || columns == 0)
        return nullptr;
    // With 10 columns, index 12 is row 1, column 2, that is the cell at column 3 of row 2.
    return cellAt(index / columns, index % columns);
}

int AccessibleGrid::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *cell = const_cast<QAccessibleInterface *>(child)->tableCellInterface();
    // A cell of another grid, or any interface that is not a table cell, has no index here.
    if (!cell || child->parent() != this)
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface *AccessibleGrid::childAt(int x, int y) const
{
    const QPoint local = box()->mapFromGlobal(QPoint(x, y));
    const PuzzleForm *form = box()->form();
    // Screen pixels become box pixels, then twips at the window's zoom, which HitTest turns into a
    // cell; cellInterface returns nullptr for a cell outside the grid.
    const Cell cell =
        HitTest(form->toTwips(local.x()), form->toTwips(local.y()), columnCount(), rowCount());
    return cellInterface(cell);
}

QAccessibleInterface *AccessibleGrid::focusChild() const
{
    if (!box()->hasFocus())
        return nullptr;
    return cellInterface(session().cursor());
}

void *AccessibleGrid::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

void NotifyGridFocus(GridBox *box)
{
    AccessibleGrid *grid = gridInterface(box);
    // No focus event is sent while the box does not have the keyboard focus.
    if (!grid || !box->hasFocus())
        return;
    if (QAccessibleInterface *cell = grid->cellInterface(grid->session().cursor())) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void NotifyGridNames(GridBox *box, const QList<Cell> &cells)
{
    AccessibleGrid *grid = gridInterface(box);
    if (!grid)
        return;
    for (const Cell cell : cells) {
        // Cells outside the grid are skipped without an event.
        if (QAccessibleInterface *iface = grid->cellInterface(cell)) {
            QAccessibleEvent event(iface, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

} // namespace vx
