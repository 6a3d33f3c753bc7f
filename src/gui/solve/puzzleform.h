#pragma once

#include "solve/circling.h"
#include "solve/selection.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QMdiSubWindow;

namespace vx
{

class MainModule;
class PuzzleForm;

// The grid box: shows the drawn grid, which keeps everything drawn into it (letters and
// every mark) in a pixmap that repaints survive, and passes pointer and keys to its window.
class GridBox : public QWidget
{
    Q_OBJECT
public:
    explicit GridBox(PuzzleForm *form);
    QPixmap image;
    QPoint keyCursor{-1, -1}; // the keyboard's cell (col, row), or none

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PuzzleForm *m_form;
};

// The rubber-band line of a drag selection, drawn over the window.
class RubberLine : public QWidget
{
    Q_OBJECT
public:
    explicit RubberLine(QWidget *parent);
    void setLine(QPointF from, QPointF to); // twips, window coordinates
    QPointF from, to;
    QColor colour;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One open puzzle: the letter grid, the words still to find and, when the puzzle has one,
// a picture panel with its title and description. Built from its slot of the open-puzzle
// table; the window itself holds only the state of a selection in progress.
class PuzzleForm : public QWidget
{
    Q_OBJECT

public:
    // Builds the window for the slot (CurrentSlot when the table was just filled).
    PuzzleForm(MainModule &m, int slot, QWidget *parent = nullptr);
    ~PuzzleForm() override;

    int slot() const { return m_slot; }
    QMdiSubWindow *subWindow() const;

    // ---- per-window fields
    bool Selecting = false;
    int CharWidth = 0, CharHeight = 0; // twips
    int StartCol = 0, StartRow = 0, EndCol = 0, EndRow = 0, CurCol = 0, CurRow = 0;
    double StartX = 0, StartY = 0; // twips inside the grid box

    // ---- controls
    GridBox *Picture1 = nullptr;
    QListWidget *List1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    RubberLine *Line1 = nullptr;

    // Draws every letter of the slot into the grid box.
    void DrawGrid();
    // Sets the word list's font from the settings.
    void SetWordListFont();
    // Shows or hides the picture panel as the "Show Picture" setting says.
    void ShowPicturePanel();
    // Highlights (or restores) the letter under a point of the grid box, in twips.
    void MarkLetter(double x, double y, const QColor &colour);
    // The word between two cells (see vx::FindWordAt); the cells may come back exchanged.
    QString FindWordAt(int &startCol, int &startRow, int &endCol, int &endRow);
    // Marks a found word in the grid, raises "Word Find" and takes it off the list.
    void CircleWord(const QString &word);
    // Clears the grid, draws the letters again and marks every found word anew (after a
    // change of circling method or font).
    void RedrawFoundWords();

    // ---- pointer and keys on the grid box (twips inside the grid box)
    void Picture1_MouseDown(Qt::MouseButton button, double x, double y);
    void Picture1_MouseMove(double x, double y);
    void Picture1_MouseUp(Qt::MouseButton button, double x, double y);
    void Picture1_KeyDown(int key);

    // The words still in the list, in list order.
    QStringList remainingWords() const;
    // The horizontal extent set on the word list, in pixels (0: none).
    // The primitives drawn so far for found words (for tests and printing).
    const QList<DrawPrimitive> &marks() const { return m_marks; }
    // The colour a cell's letter is printed in: window text, or the highlight of a marked
    // start or end letter.
    QColor letterColour(Cell cell) const;
    // Centre of a cell in grid-box twips, where a click on it lands.
    static QPointF cellCentre(int col, int row);

    // Sizes the window (and its frame, once it has one) and places the controls.
    void layoutWindow();
    // The inside of the laid-out window, so that arranging the windows keeps their size.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void renderGrid();
    void evaluateSelection(double endX, double endY);
    void finishPuzzle();
    void refusal(const QString &text);
    // Ends the selection with the "empty space" message when the cell holds no letter.
    bool refuseEmptyCell(Cell cell);
    // Starts or ends a selection; the "Drag and Drop" command is off while one is open.
    void setSelecting(bool on, bool byKeyboard = false);
    // Ends an open selection without evaluating it and restores its start letter.
    void cancelSelection();
    // A click, or Space or Enter on the keyboard's cell: the start letter, then the end.
    void markCell(double x, double y, bool byKeyboard);
    void setDragCommandEnabled(bool enabled);
    void updateStatusText();

    MainModule &m;
    int m_slot;
    bool m_keySelection = false; // the open selection was started from the keyboard
    bool m_twoMarks = false;     // the selection is made of two marks, not a drag
    bool m_picturePanel = false; // the panel is shown
    QSize m_designedSize;        // outer size the window is laid out for
    QSize m_frameSize;           // what the sub-window's frame adds to the inside
    QList<DrawPrimitive> m_marks;
    QHash<int, QColor> m_cellColour; // cells printed in another colour, by (row-1)*width+col-1
    bool m_closing = false;
};

// Unloads the window of a slot (its unload frees the slot).
void ClosePuzzleWindow(MainModule &m, int slot);

} // namespace vx
