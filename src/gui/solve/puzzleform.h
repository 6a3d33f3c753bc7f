#pragma once

#include "core/solve/circling.h"
#include "core/solve/puzzlesession.h"

#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QMdiSubWindow;

namespace vx
{

class MainModule;
class PuzzleForm;

// The grid box: shows the drawn grid, which keeps everything drawn into it (letters and
// every mark) in a pixmap that repaints survive, with the keyboard's cell over it, and passes
// pointer and keys to its window.
class GridBox : public QWidget
{
    Q_OBJECT
public:
    explicit GridBox(PuzzleForm *form);
    PuzzleForm *form() const { return m_form; }
    QPixmap image;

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
    explicit RubberLine(PuzzleForm *form);
    void setLine(QPointF from, QPointF to); // twips, window coordinates
    QPointF from, to;
    QColor colour;

private:
    PuzzleForm *m_form;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One open puzzle: the letter grid, the words still to find and, when the puzzle has one,
// a picture panel with its title and description. A view of its slot's puzzle session: it
// forwards pointer and keys to the session and draws what the session says.
class PuzzleForm : public QWidget
{
    Q_OBJECT

public:
    // Builds the window for the slot (CurrentSlot when the table was just filled).
    PuzzleForm(MainModule &m, int slot, QWidget *parent = nullptr);
    ~PuzzleForm() override;

    int slot() const { return m_slot; }
    QMdiSubWindow *subWindow() const;
    PuzzleSession &session() const { return *m_session; }

    // ---- per-window fields
    int CharWidth = 0, CharHeight = 0; // twips

    // ---- controls
    GridBox *gridBox = nullptr;         // Picture1
    QListWidget *wordList = nullptr;    // List1: the words still to find
    QLabel *pictureLabel = nullptr;     // Image1: the picture panel's picture
    QLabel *titleLabel = nullptr;       // Label1: the picture panel's title
    QLabel *descriptionLabel = nullptr; // Label2: the picture panel's description
    QFrame *wordListShadow = nullptr;   // Shape1
    QFrame *gridShadow = nullptr;       // Shape2
    RubberLine *rubberLine = nullptr;   // Line1

    // Draws every letter of the slot into the grid box.
    void DrawGrid();
    // Sets the word list's font from the settings.
    void SetWordListFont();
    // Shows or hides the picture panel as the "Show Picture" setting says.
    void ShowPicturePanel();
    // Marks a found word in the grid, raises "Word Find" and, unless the marks are only being
    // drawn again, takes it off the word list.
    void CircleWord(int entry);
    // Clears the grid, draws the letters again and marks every found word anew (after a
    // change of circling method or font).
    void RedrawFoundWords();

    // ---- pointer and keys on the grid box (twips inside the grid box)
    void onGridMouseDown(Qt::MouseButton button, double x, double y);
    void onGridMouseMove(double x, double y);
    void onGridMouseUp(Qt::MouseButton button, double x, double y);
    void onGridKeyDown(int key);

    // The words the list shows, in list order.
    QStringList remainingWords() const;
    // The word of the list's current entry; -1 when there is none or it is blank.
    int currentListEntry() const;
    // The primitives drawn so far for found words (for tests and printing).
    const QList<DrawPrimitive> &marks() const { return m_marks; }
    // The colour a cell's letter is printed in: window text, or the highlight of a marked
    // start or end letter.
    QColor letterColour(Cell cell) const;
    // Centre of a cell in grid-box twips, where a click on it lands.
    static QPointF cellCentre(int col, int row);

    // The window's size in percent of its designed size (the zoom of the puzzle windows).
    int zoom() const { return m_zoom; }
    // The same as a factor: 1 at the designed size.
    double zoomFactor() const { return m_zoom / 100.0; }
    // Shows the window at another size: the grid box, its letters and marks, the keyboard's
    // cell, the rubber band, the word list and the picture panel all scale together, and the
    // window grows or shrinks to hold them. The size is brought into the zoom steps' range.
    void setZoom(int percent);
    // Twips of the window's layout to the pixels they take at the window's zoom, and back.
    double toPixels(double twips) const;
    double toTwips(double pixels) const;
    // A rectangle in twips as the whole pixels it takes at the window's zoom.
    QRect pixelRect(double x, double y, double width, double height) const;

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
    // The puzzle font at the window's zoom, for the grid box and (point size only) the list.
    QFont puzzleFont(const QString &family) const;
    // Places the title, the picture and the description of the picture panel.
    void layoutPicturePanel();
    // Shows what came of a press, a release or a key: the marked letters, the sounds, the
    // refusal, and the end of the puzzle once its last word is found.
    void showOutcome(const SelectionOutcome &outcome);
    void finishPuzzle();
    // Tells assistive technology of a word found and of the words left.
    void announceFound(int entry);
    void refusal(const QString &text);
    // The "Drag and Drop" command is off while a selection is open, and the rubber band goes
    // with the selection.
    void onSelectingChanged(bool selecting);
    void setDragCommandEnabled(bool enabled);
    void updateStatusText();
    Cell cellAt(double x, double y) const;

    MainModule &m;
    int m_slot;
    std::shared_ptr<PuzzleSession> m_session;
    QPointF m_dragFrom;          // twips in the grid box where the drag started
    QList<Cell> m_shownEnds;     // the ends of a selection, marked while the user is told of it
    bool m_picturePanel = false; // the panel is shown
    QSize m_designedSize;        // outer size the window is laid out for
    QSize m_frameSize;           // what the sub-window's frame adds to the inside
    QList<DrawPrimitive> m_marks;
    bool m_closing = false;
    int m_zoom = 100;
};

// Unloads the window of a slot (its unload frees the slot).
void ClosePuzzleWindow(MainModule &m, int slot);

} // namespace vx
