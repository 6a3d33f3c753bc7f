#pragma once

#include "core/building/editorgrid.h"
#include "core/common/result.h"
#include "gui/dialogs/modalform.h"

#include <QByteArray>
#include <QDialog>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPainter;
class QPushButton;
class QTimer;

namespace vx
{

class BuildForm;
class MainModule;
struct StoredPuzzle;

// Why a book could not be written, in the words of a message; empty for a full disk, which
// the caller's own text names.
QString bookWriteProblem(const Error &e);

// The grid the editor draws in: letters on a pitch of 192 x 160 twips, typed characters in
// red, the typing caret, and the first cell of a placement. Clicks and keys go to the editor.
class EditorPicture : public QWidget
{
    Q_OBJECT

public:
    explicit EditorPicture(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    void setGridSize(int width, int height);

    std::function<void(QPainter &)> painter;
    bool keepsFocus = false; // typing mode: Tab stays here

Q_SIGNALS:
    void pressed(QPoint pixels);
    void released(QPoint pixels);
    void keyPressed(QKeyEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
};

// The grid editor ("Build a Puzzle - book"): words placed by two clicks or by the computer,
// deleted, undone, sorted, the free cells filled with random or typed characters, a hidden word
// and clue, and the puzzle stored in the book chosen in BuildForm. Given a stored puzzle it
// edits that puzzle and puts it back in its place.
class BuildGrid : public ModalForm
{
    Q_OBJECT

public:
    // What the editor is doing: waiting for a command, placing a word by clicks, or typing.
    enum class Mode { Idle, Placing, Typing };

    BuildGrid(MainModule &m, BuildForm &form, const StoredPuzzle *edited,
              QWidget *parent = nullptr);
    ~BuildGrid() override;

    const EditorGrid &grid() const { return m_grid; }
    Mode mode() const { return m_mode; }
    const std::optional<TypingSession> &typing() const { return m_typing; }
    std::optional<QPoint> firstCell() const { return m_firstCell; }
    bool saved() const { return m_saved; }
    QByteArray hiddenWord() const { return m_hidden; }
    QByteArray clue() const { return m_clue; }
    // The pixel point of a cell's centre in gridPicture, where its letter is drawn and a click
    // selects it.
    static QPoint cellPoint(int col, int row);

    EditorPicture *gridPicture = nullptr; // Picture1
    QLabel *wordListLabel = nullptr;
    QListWidget *wordList = nullptr;              // List1
    QCheckBox *displayGridCheck = nullptr;        // Check3D1
    QPushButton *clearAllButton = nullptr;        // Command3D1
    QPushButton *placeManuallyButton = nullptr;   // Command3D2
    QPushButton *placeByComputerButton = nullptr; // Command3D3
    QPushButton *undoButton = nullptr;            // Command3D4
    QPushButton *deleteWordButton = nullptr;      // Command3D5
    QPushButton *fillRandomButton = nullptr;      // Command3D6
    QPushButton *fillTypedButton = nullptr;       // Command3D7
    QPushButton *addHiddenWordButton = nullptr;   // Command3D8
    QPushButton *sortWordsButton = nullptr;       // Command3D12
    QPushButton *storeButton = nullptr;           // Command3D9
    QPushButton *closeButton = nullptr;           // Command3D10
    QPushButton *helpButton = nullptr;            // Command3D11

    void onClearAll();
    void onPlaceManually();
    void onPlaceByComputer();
    void onUndo();
    void onDeleteWord();
    void onFillRandom();
    void onFillTyped();
    void onAddHiddenWord();
    void onStore();
    void onSortWords();
    void onGridPressed(QPoint pixels);
    void onGridReleased(QPoint pixels);
    void onGridKeyPressed(QKeyEvent *event);

    // The close box, the close button and Escape outside placing and typing come here.
    void reject() override;

    // Paints the grid (exposed for the picture widget).
    void paintGrid(QPainter &p) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadPuzzleToEdit();
    // Closing is refused while placing or typing, and unsaved work needs a yes.
    bool Form_QueryUnload();
    // The two questions of a placement; false when the user stopped or a check refused the
    // word. `title` names the command in its messages.
    bool askWord(const QString &firstPrompt, const QString &firstTitle, const QString &title);
    void saveUndo();
    void refreshList();
    void setMode(Mode mode);
    // Places the word the questions gave, one undo step.
    void placeWord(const WordPlace &place);
    // The checks both fill commands make first; false when they refused.
    bool mayFill(const QString &noWordsTitle, const QString &questionTitle);
    bool store();
    void clearEditState();
    QString caption() const;

    MainModule &m;
    BuildForm &m_form;
    const StoredPuzzle *m_edited = nullptr;
    QString m_book;
    EditorGrid m_grid;
    std::optional<EditorGrid> m_undo;
    QByteArray m_hidden;
    QByteArray m_clue;
    QByteArray m_word;     // the word to place as typed (trimmed)
    QByteArray m_listForm; // as it goes into the word list
    QByteArray m_gridForm; // as it goes into the grid
    Mode m_mode = Mode::Idle;
    std::optional<QPoint> m_firstCell;
    bool m_dragging = false; // the button that chose the first cell is still down
    std::optional<TypingSession> m_typing;
    bool m_caretShown = true;
    QTimer *m_caretTimer = nullptr;
    bool m_saved = false;
};

} // namespace vx
