/*
 * The grid editor dialog for building or editing a puzzle. BuildGrid reads the book path and grid
 * size from BuildForm and, when a stored puzzle is given, loads it into an EditorGrid. The user
 * can then place words by computer or by two clicks, delete, sort or undo them, fill the free
 * cells at random or by typing, set a hidden word and clue, and store the record by appending it
 * to the book or replacing the original. EditorPicture only forwards presses, releases and keys as
 * signals, and paints through the painter callback that BuildGrid points at paintGrid. A mode
 * (Idle, Placing or Typing) decides which controls are enabled and how grid input is read. A
 * single undo slot holds a copy of the grid taken before each change.
 */
#include "buildgrid.h"

#include "core/building/randomsource.h"
#include "core/building/storedpuzzle.h"
#include "core/storage/bookfile.h"
#include "core/storage/codepage.h"
#include "gui/building/buildform.h"
#include "gui/building/gridrandom.h"
#include "gui/platform/twips.h"
#include "gui/state/mainmodule.h"
#include "paint/lettercentre.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vx
{

namespace
{

// These titles use translate with the "vx::BuildGrid" context, the same context tr() uses inside
// the class, so both share one set of translations.
QString buildTitle()
{
    return QCoreApplication::translate("vx::BuildGrid", "Build a Puzzle");
}

QString editTitle()
{
    return QCoreApplication::translate("vx::BuildGrid", "Editing a Puzzle");
}

QString hiddenTitle()
{
    return QCoreApplication::translate("vx::BuildGrid", "Hidden Word/Phrase");
}
// onAddHiddenWord refuses text longer than these limits, because the record would cut it short.
constexpr int kHiddenWordSize = 50; // the record's fields
constexpr int kClueSize = 100;
// This is the side of the square caret that paintGrid XORs over the centre of the cursor cell in
// typing mode.
constexpr double kCaretSize = 8; // pixels

// Text the book can hold: Windows-1252 characters, and no "|", which ends a word entry.
bool storable(const QString &text)
{
    // A "|" is encodable in Windows-1252, so it needs its own check on top of the code-page check.
    return isAnsiEncodable(text) && !text.contains(u'|');
}

// When both files exist, their canonical paths are compared, so links and ".." segments resolve to
// the same file. canonicalFilePath is empty for a missing file, so in that case the absolute paths
// are compared instead.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

// EditorCellCentre gives the centre of a 1-based cell in twips. Dividing by twips::kPerPixel turns
// it into widget pixels and keeps the fraction for painting.
QPointF centrePixels(int col, int row)
{
    const QPointF t = EditorCellCentre(col, row);
    return {t.x() / twips::kPerPixel, t.y() / twips::kPerPixel};
}

QString quoted(const QByteArray &word)
{
    return QStringLiteral("\"") + fromAnsi(word) + QStringLiteral("\"");
}

// Why the computer found no place: no room, or a word that would occur twice. A player would
// find one copy and the program expect the other.
QString noPlaceText(const EditorGrid::NoPlace &why)
{
    // NoRoom breaks out to the generic message at the end. AlreadyThere and MakesCopy each return
    // their own explanation.
    switch (why.reason) {
    case EditorGrid::NoPlace::NoRoom:
        break;
    case EditorGrid::NoPlace::AlreadyThere:
        // An empty "inside" means there is no containing word to name, so the message names only
        // the word.
        if (why.inside.isEmpty())
            return QCoreApplication::translate("vx::BuildGrid",
                                               "That word cannot be placed in the grid!\nThe "
                                               "grid holds %1 already,\nand a word must occur "
                                               "in it only once.")
                .arg(quoted(why.word));
        return QCoreApplication::translate("vx::BuildGrid",
                                           "That word cannot be placed in the grid!\nThe grid "
                                           "holds %1 already, inside %2,\nand a word must "
                                           "occur in it only once.")
            .arg(quoted(why.word), quoted(why.inside));
    case EditorGrid::NoPlace::MakesCopy:
        return QCoreApplication::translate("vx::BuildGrid",
                                           "That word cannot be placed in the grid!\nWherever "
                                           "it fits, a word would then occur twice,\nsuch as "
                                           "%1.")
            .arg(quoted(why.word));
    }
    // This is reached for NoRoom and for any other reason value.
    return QCoreApplication::translate("vx::BuildGrid", "That word cannot be placed in the grid!");
}

} // namespace

// Turns a book write error into an extra line for the user. WriteFailed gives an empty string,
// which store() answers with its free-space advice. Busy, NotFound and Damaged get fixed texts,
// and any other code shows its detail in upper case.
QString bookWriteProblem(const Error &e)
{
    switch (e.code) {
    case ErrorCode::WriteFailed:
        return {};
    case ErrorCode::Busy:
        return QCoreApplication::translate("vx::BuildGrid",
                                           "Another program is writing to the puzzle book.\nWait "
                                           "a moment and try again.");
    case ErrorCode::NotFound:
        return QCoreApplication::translate("vx::BuildGrid",
                                           "The puzzle book is no longer there: it was moved or "
                                           "deleted\nmeanwhile.");
    case ErrorCode::Damaged:
        return QCoreApplication::translate("vx::BuildGrid",
                                           "The puzzle book is damaged: it may have been cut "
                                           "short.\nRepair it with \"vexbook repair\" and try "
                                           "again.");
    default:
        return QCoreApplication::translate("vx::BuildGrid", "The error reported is: %1")
            .arg(e.detail.toUpper());
    }
}

// ---- the picture ----------------------------------------------------------------------------

EditorPicture::EditorPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // The picture takes focus only when clicked. setMode switches it to StrongFocus during typing.
    setFocusPolicy(Qt::ClickFocus);
    // paintGrid fills the whole window with white first, so Qt need not clear the background
    // before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize EditorPicture::sizeHint() const
{
    return m_size;
}

void EditorPicture::setGridSize(int width, int height)
{
    // Width and height are cell counts. Each cell spans the editor pitch in twips, 200 twips are
    // added, and the total is converted to pixels. The fixed size keeps the layout from stretching
    // the picture, and sizeHint reports the same size.
    m_size = QSize(twips::toPixels(width * kEditorPitchX + 200),
                   twips::toPixels(height * kEditorPitchY + 200));
    setFixedSize(m_size);
}

void EditorPicture::mousePressEvent(QMouseEvent *event)
{
    // Only the left button counts. Its position is rounded to whole pixels.
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed(event->position().toPoint());
}

void EditorPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT released(event->position().toPoint());
}

void EditorPicture::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is not a second click of a placement.
}

void EditorPicture::keyPressEvent(QKeyEvent *event)
{
    // The signal uses a direct connection, so onGridKeyPressed runs before this returns. Its
    // accept or ignore decides whether Qt passes the key on to the dialog, which is how Escape
    // reaches BuildGrid::keyPressEvent outside typing mode.
    Q_EMIT keyPressed(event);
}

bool EditorPicture::focusNextPrevChild(bool next)
{
    // Typing mode keeps the keyboard: Tab must not carry Space over to a button.
    if (keepsFocus)
        return true;
    return QWidget::focusNextPrevChild(next);
}

void EditorPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Until BuildGrid sets the callback, nothing is drawn.
    if (painter)
        painter(p);
}

// ---- the editor -----------------------------------------------------------------------------

BuildGrid::BuildGrid(MainModule &module, BuildForm &form, const StoredPuzzle *edited,
                     QWidget *parent)
    : ModalForm(parent, {.placement = Placement::Centre, .frame = Frame::Plain})
    , m(module)
    , m_form(form)
    , m_edited(edited)
{
    setObjectName(QStringLiteral("BuildGrid"));

    gridPicture = new EditorPicture(this);
    wordListLabel = new QLabel(tr("&Word List:"), this);
    wordList = new QListWidget(this);
    wordList->setObjectName(QStringLiteral("List1"));
    // The list is at least fourteen widths of "M" in the dialog font.
    wordList->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    wordListLabel->setBuddy(wordList);
    displayGridCheck = new QCheckBox(tr("Display &Grid"), this);
    displayGridCheck->setObjectName(QStringLiteral("Check3D1"));
    // Turning off autoDefault keeps Enter from pressing whichever button has focus.
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    clearAllButton = button("Command3D1", tr("&Clear All Words/Letters"));
    placeManuallyButton = button("Command3D2", tr("&Manually Place Word"));
    placeByComputerButton = button("Command3D3", tr("C&omputer Place Word"));
    undoButton = button("Command3D4", tr("&Undo Last Action"));
    deleteWordButton = button("Command3D5", tr("&Delete a Word"));
    fillRandomButton = button("Command3D6", tr("Fill Grid w &Rand Chars"));
    fillTypedButton = button("Command3D7", tr("Fill Grid w &Typed Chars"));
    addHiddenWordButton = button("Command3D8", tr("Add &Hidden Word"));
    sortWordsButton = button("Command3D12", tr("&Sort the Word List"));
    storeButton = button("Command3D9", tr("Store &Puzzle"));
    closeButton = button("Command3D10", tr("Clos&e"));
    helpButton = button("Command3D11", tr("He&lp"));

    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(gridPicture);
    pictureColumn->addStretch();
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(wordListLabel);
    listColumn->addWidget(wordList, 1);
    listColumn->addWidget(displayGridCheck);
    auto *buttons = new QVBoxLayout;
    // The working buttons are stacked in this order. The stretch then pushes Store, Close and Help
    // to the bottom of the column.
    for (QPushButton *b :
         {placeByComputerButton, placeManuallyButton, deleteWordButton, undoButton, sortWordsButton,
          clearAllButton, fillRandomButton, fillTypedButton, addHiddenWordButton})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton *b : {storeButton, closeButton, helpButton})
        buttons->addWidget(b);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pictureColumn);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);

    connect(clearAllButton, &QPushButton::clicked, this, &BuildGrid::onClearAll);
    connect(placeManuallyButton, &QPushButton::clicked, this, &BuildGrid::onPlaceManually);
    connect(placeByComputerButton, &QPushButton::clicked, this, &BuildGrid::onPlaceByComputer);
    connect(undoButton, &QPushButton::clicked, this, &BuildGrid::onUndo);
    connect(deleteWordButton, &QPushButton::clicked, this, &BuildGrid::onDeleteWord);
    connect(fillRandomButton, &QPushButton::clicked, this, &BuildGrid::onFillRandom);
    connect(fillTypedButton, &QPushButton::clicked, this, &BuildGrid::onFillTyped);
    connect(addHiddenWordButton, &QPushButton::clicked, this, &BuildGrid::onAddHiddenWord);
    connect(storeButton, &QPushButton::clicked, this, &BuildGrid::onStore);
    // Close goes through the overridden reject, so Form_QueryUnload can refuse or ask first.
    connect(closeButton, &QPushButton::clicked, this, &BuildGrid::reject);
    // The help context id depends on whether a puzzle is being edited.
    setHelpPage(m.help(), HelpHost::Context, m_edited ? 1013 : 1003);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    connect(sortWordsButton, &QPushButton::clicked, this, &BuildGrid::onSortWords);
    // Toggling the grid lines repaints the picture. The same check also gates manual placement.
    connect(displayGridCheck, &QCheckBox::toggled, gridPicture, qOverload<>(&QWidget::update));
    connect(gridPicture, &EditorPicture::pressed, this, &BuildGrid::onGridPressed);
    connect(gridPicture, &EditorPicture::released, this, &BuildGrid::onGridReleased);
    connect(gridPicture, &EditorPicture::keyPressed, this, &BuildGrid::onGridKeyPressed);
    // The callback is set once, and EditorPicture calls it on every paint.
    gridPicture->painter = [this](QPainter &p) {
        paintGrid(p);
    };

    // Each timeout flips the caret and repaints. setMode starts the timer only in Typing mode.
    m_caretTimer = new QTimer(this);
    connect(m_caretTimer, &QTimer::timeout, this, [this] {
        m_caretShown = !m_caretShown;
        gridPicture->update();
    });

    // Load.
    m_book = m_form.bookPath();
    m_grid = EditorGrid(m_form.gridWidth(), m_form.gridHeight());
    gridPicture->setGridSize(m_grid.width(), m_grid.height());
    displayGridCheck->setChecked(true);
    if (m_edited)
        LoadPuzzleToEdit();
    // This enables the controls and sets the caption. Undo stays disabled because there is no
    // snapshot yet.
    setMode(Mode::Idle);
    MainModule::setDefaultPointer();
}

BuildGrid::~BuildGrid()
{
    // The module's edit path and puzzle number are cleared here as after a store, so they never
    // outlive the editor.
    clearEditState();
}

QPoint BuildGrid::cellPoint(int col, int row)
{
    // The cell centre is rounded to whole pixels.
    return centrePixels(col, row).toPoint();
}

QString BuildGrid::caption() const
{
    // While placing, the caption names the word that waits for its two clicks. Otherwise it shows
    // the target book.
    if (m_mode == Mode::Placing)
        return tr("Word to place: '%1'   (Press ESC to abort placement)").arg(fromAnsi(m_word));
    return (m_edited ? tr("Edit a Puzzle - %1") : tr("Build a Puzzle - %1")).arg(m_book);
}

void BuildGrid::clearEditState()
{
    // An empty path and number -1 are what this code writes as "no edit in progress".
    m.EditBookPath.clear();
    m.EditPuzzleNumber = -1;
}

void BuildGrid::LoadPuzzleToEdit()
{
    const LoadedRecord &record = m_edited->record;
    // The record is laid into a grid of the current size, which may be larger than the one it was
    // stored with.
    m_grid = EditorGrid::fromRecord(record, m_grid.width(), m_grid.height());
    m_hidden = fieldText(record.fixed.HiddenWord);
    m_clue = fieldText(record.fixed.HiddenClue);
    refreshList();
    // The picture is written only when the form still holds its note and the record has a picture.
    if (m_form.keepsPicture() && record.fixed.hasPicture()) {
        // The store step appends whatever archive it finds there: the same bytes again.
        const QString archive = m.tempPicturePath();
        // An older archive is removed first. If the open fails or the write is short, the partial
        // file is removed too, so store() finds no archive and stores the puzzle without a
        // picture.
        QFile::remove(archive);
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(record.pictureArchive) != record.pictureArchive.size()) {
            file.remove();
            m.reportError(tr("An error has occured processing the puzzle picture.\n"
                             "Make sure you have free hard disk space."),
                          editTitle());
        }
    }
    gridPicture->update();
}

// ---- drawing ----------------------------------------------------------------------------------

void BuildGrid::paintGrid(QPainter &p) const
{
    // The window is filled white because the widget has promised opaque painting.
    p.fillRect(p.window(), Qt::white);
    const double pitchX = double(kEditorPitchX) / twips::kPerPixel;
    const double pitchY = double(kEditorPitchY) / twips::kPerPixel;
    // A cell's rectangle is one pitch wide and high, centred on the cell's centre.
    auto cellRect = [&](int col, int row) {
        const QPointF c = centrePixels(col, row);
        return QRectF(c.x() - pitchX / 2, c.y() - pitchY / 2, pitchX, pitchY);
    };
    if (displayGridCheck->isChecked()) {
        // A pen of width 0 is cosmetic and draws one-pixel light grey lines.
        p.setPen(QPen(QColor(210, 210, 210), 0));
        for (int row = 1; row <= m_grid.height(); ++row)
            for (int col = 1; col <= m_grid.width(); ++col)
                p.drawRect(cellRect(col, row));
    }
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    for (int row = 1; row <= m_grid.height(); ++row) {
        for (int col = 1; col <= m_grid.width(); ++col) {
            char c = m_grid.at(col, row);
            QColor colour = Qt::black;
            // Letters typed in typing mode are not in m_grid until commit, so they are read from
            // m_typing and drawn in red over the free cells.
            if (c == EditorGrid::kFree && m_typing) {
                c = m_typing->typedAt(col, row);
                colour = Qt::red;
            }
            // Free cells with nothing typed stay blank.
            if (c == EditorGrid::kFree)
                continue;
            p.setPen(colour);
            // The single byte is decoded through the book's code page before drawing.
            drawTextCentredOn(p, centrePixels(col, row), fromAnsi(QByteArray(1, c)));
        }
    }
    // The first clicked cell is outlined only while it lies inside the grid. EditorCellAt can
    // return a cell beyond it.
    if (m_firstCell && m_grid.contains(m_firstCell->x(), m_firstCell->y())) {
        p.setPen(QPen(Qt::blue, 1));
        // Insetting by half a pixel keeps the one-pixel outline inside the cell.
        p.drawRect(cellRect(m_firstCell->x(), m_firstCell->y()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (m_typing && m_caretShown) {
        const QPointF c = centrePixels(m_typing->cursor().x(), m_typing->cursor().y());
        // Filling with white in XOR mode inverts the pixels under the square, so a letter under
        // the caret stays visible. The normal mode is restored afterwards.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRectF(c.x() - kCaretSize / 2, c.y() - kCaretSize / 2, kCaretSize, kCaretSize),
                   Qt::white);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

// ---- state ------------------------------------------------------------------------------------

void BuildGrid::setMode(Mode mode)
{
    m_mode = mode;
    const bool idle = mode == Mode::Idle;
    // Every one of these controls is usable only in Idle mode.
    for (QWidget *w : std::initializer_list<QWidget *>{
             clearAllButton, placeManuallyButton, placeByComputerButton, deleteWordButton,
             fillRandomButton, fillTypedButton, addHiddenWordButton, storeButton, closeButton,
             sortWordsButton, wordList, displayGridCheck})
        w->setEnabled(idle);
    // Undo also needs a saved snapshot.
    undoButton->setEnabled(idle && m_undo.has_value());
    gridPicture->setCursor(mode == Mode::Placing ? Qt::CrossCursor : Qt::ArrowCursor);
    // While this flag is set, focusNextPrevChild swallows Tab, so the keyboard stays on the grid.
    gridPicture->keepsFocus = mode == Mode::Typing;
    if (mode == Mode::Typing) {
        gridPicture->setFocusPolicy(Qt::StrongFocus);
        gridPicture->setFocus();
        m_caretShown = true;
        // A flash time of 0 or less leaves the timer stopped and the caret shown all the time.
        // Otherwise each timeout toggles it, so a 1000 ms flash time gives a 500 ms interval.
        const int flash = QApplication::cursorFlashTime();
        if (flash > 0)
            m_caretTimer->start(flash / 2);
    } else {
        gridPicture->setFocusPolicy(Qt::ClickFocus);
        m_caretTimer->stop();
    }
    // Leaving Placing drops any first click and drag, so the next placement starts clean.
    if (mode != Mode::Placing) {
        m_firstCell.reset();
        m_dragging = false;
    }
    // The caption depends on the mode, so it is refreshed on every change.
    setWindowTitle(caption());
    gridPicture->update();
}

void BuildGrid::saveUndo()
{
    // The whole grid is copied, and each call overwrites the last copy.
    m_undo = m_grid;
    // The button stays disabled when the snapshot is taken outside Idle mode; setMode enables it
    // later.
    undoButton->setEnabled(m_mode == Mode::Idle);
}

void BuildGrid::refreshList()
{
    // The list is rebuilt in entry order, so a list row equals an entry index. onDeleteWord relies
    // on that.
    wordList->clear();
    for (const EditorEntry &e : m_grid.entries())
        wordList->addItem(fromAnsi(e.listForm));
}

bool BuildGrid::Form_QueryUnload()
{
    // No closing while a placement or typing is still in progress.
    if (m_mode != Mode::Idle)
        return false;
    // The warning appears only for a non-blank grid that has not been stored.
    if (!m_saved && !m_grid.isBlank() &&
        m.AskYesNo(tr("You will lose all work upon closing!  Continue?"), buildTitle()) !=
            Answer::Yes)
        return false;
    return true;
}

void BuildGrid::reject()
{
    // Every path into QDialog's reject goes through the unload check first.
    if (!Form_QueryUnload())
        return;
    ModalForm::reject();
}

void BuildGrid::keyPressEvent(QKeyEvent *event)
{
    // Handling Escape here keeps QDialog::keyPressEvent from rejecting the dialog with it. In
    // typing mode it is passed on, so it commits as it would from the picture.
    if (event->key() == Qt::Key_Escape) {
        // Escape ends a placement or typing; it never closes the editor.
        if (m_mode == Mode::Placing)
            setMode(Mode::Idle);
        else if (m_mode == Mode::Typing)
            onGridKeyPressed(event);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- placing words ------------------------------------------------------------------------------

bool BuildGrid::askWord(const QString &firstPrompt, const QString &firstTitle, const QString &title)
{
    // The entry limit is checked before any prompt is shown.
    if (m_grid.entries().size() >= kMaxWordEntries) {
        m.reportError(tr("A puzzle holds at most %1 words!").arg(kMaxWordEntries), title);
        return false;
    }
    // Cancel and a blank answer both end quietly.
    const QString typed = m.InputText(firstPrompt, firstTitle).value_or(QString()).trimmed();
    if (typed.isEmpty())
        return false;
    const QString unstorable = tr("That word holds a character a puzzle book cannot store!");
    if (!storable(typed)) {
        m.reportError(unstorable, title);
        return false;
    }
    const QByteArray word = toAnsi(typed);
    // The length checks use the grid form of the word, not the typed text.
    const QByteArray letters = EditorGridForm(word);
    if (letters.size() < 3) {
        m.reportError(tr("Words MUST be at least three characters long!"), title);
        return false;
    }
    // A word passes when it fits along either side. In a 10 x 8 grid, 9 letters pass because 9 is
    // not more than 10, but 11 letters fail both sides.
    if (letters.size() > m_grid.height() && letters.size() > m_grid.width()) {
        m.reportError(tr("This word is too large to fit in the puzzle dimensions!"), title);
        return false;
    }
    // The list form starts as the typed text and may be changed freely, within the same storable
    // rule.
    const QString listed =
        m.InputText(tr("Now type in the word as it will appear in the word list."), title, typed)
            .value_or(QString())
            .trimmed();
    if (listed.isEmpty())
        return false;
    if (!storable(listed)) {
        m.reportError(unstorable, title);
        return false;
    }
    // List forms must be unique, but grid words may repeat.
    if (m_grid.listHolds(toAnsi(listed))) {
        m.reportError(tr("That word is already in the word list!  It is OK to "
                         "duplicate grid words, but not wordlist words."),
                      tr("Duplicate Word"));
        return false;
    }
    // The three forms wait in members until placeWord, or until the second click in Placing mode.
    m_word = word;
    m_gridForm = letters;
    m_listForm = toAnsi(listed);
    return true;
}

void BuildGrid::onPlaceByComputer()
{
    const QString title = tr("Computer Placement");
    if (!askWord(tr("First, type in the word to place on the grid."), tr("Computer placement"),
                 title))
        return;
    MainModule::setHourglass();
    // The search draws on the module's shared random source.
    const std::optional<WordPlace> place = m_grid.findPlace(m_gridForm, m.random);
    MainModule::setDefaultPointer();
    if (!place) {
        // A second call works out why no place was found, for the message.
        m.reportError(noPlaceText(m_grid.whyNoPlace(m_gridForm)), title);
        return;
    }
    placeWord(*place);
}

void BuildGrid::onPlaceManually()
{
    const QString title = tr("Manual Placement");
    // Manual placement needs the grid lines visible.
    if (!displayGridCheck->isChecked()) {
        m.reportError(tr("You cannot manually place words if the grid display is turned off!"),
                      title);
        return;
    }
    if (!askWord(tr("Type in the word to place on the grid"), tr("Manual placement"), title))
        return;
    // Nothing is placed yet. The grid form waits in m_gridForm for two clicks or a drag.
    setMode(Mode::Placing);
}

void BuildGrid::placeWord(const WordPlace &place)
{
    // The snapshot is taken before placing, so Undo removes the word.
    saveUndo();
    m_grid.place(m_listForm, m_gridForm, place);
    refreshList();
    wordList->setCurrentRow(0);
    gridPicture->update();
}

void BuildGrid::onGridPressed(QPoint pixels)
{
    if (m_mode != Mode::Placing)
        return;
    // Pixels are scaled back to twips, the unit EditorCellAt expects.
    const QPoint cell =
        EditorCellAt(pixels.x() * double(twips::kPerPixel), pixels.y() * double(twips::kPerPixel));
    // The first press marks the cell where the word starts and begins a possible drag.
    if (!m_firstCell) {
        m_firstCell = cell;
        m_dragging = true;
        gridPicture->update();
        return;
    }
    m_dragging = false;
    const QPoint first = *m_firstCell;
    // Placing mode ends before the fit is checked, so after a failed fit the word must be asked
    // for again.
    setMode(Mode::Idle);
    // The two cells are where the first and last letters go.
    const std::optional<WordPlace> place = m_grid.placeBetween(m_gridForm, first, cell);
    if (!place) {
        m.reportError(tr("The word %1 will not fit in the specified coordinates!  Try again!")
                          .arg(fromAnsi(m_word)),
                      tr("Manual Placement"));
        return;
    }
    placeWord(*place);
}

void BuildGrid::onGridReleased(QPoint pixels)
{
    // A press on the first letter and a release on the last place the word as two clicks do.
    // A release in the first cell is the end of a first click; one outside the grid's picture
    // leaves the first cell chosen, for a second click.
    if (m_mode != Mode::Placing || !m_dragging || !m_firstCell)
        return;
    m_dragging = false;
    if (!gridPicture->rect().contains(pixels))
        return;
    const QPoint cell =
        EditorCellAt(pixels.x() * double(twips::kPerPixel), pixels.y() * double(twips::kPerPixel));
    // A release on another cell counts as the second click.
    if (cell != *m_firstCell)
        onGridPressed(pixels);
}

// ---- changing words ------------------------------------------------------------------------

void BuildGrid::onDeleteWord()
{
    const QString title = tr("Delete a Word");
    const int row = wordList->currentRow();
    // currentRow can be set while nothing is selected, hence the isSelected check. The row is also
    // the entry index.
    if (row < 0 || row >= m_grid.entries().size() || !wordList->currentItem()->isSelected()) {
        m.reportError(tr("You must select a word from the word list first!"), title);
        return;
    }
    if (m.AskYesNo(
            tr("Are you sure you want to delete the word '%1'?").arg(wordList->item(row)->text()),
            title) != Answer::Yes)
        return;
    saveUndo();
    // The entry is removed by index, which matches the list row because refreshList keeps them in
    // the same order.
    m_grid.removeWord(row);
    refreshList();
    gridPicture->update();
}

void BuildGrid::onUndo()
{
    // There is only one snapshot. After it is restored it is gone, and Undo is disabled.
    if (!m_undo)
        return;
    m_grid = *m_undo;
    m_undo.reset();
    refreshList();
    gridPicture->update();
    undoButton->setEnabled(false);
}

void BuildGrid::onSortWords()
{
    const QString title = tr("Sort the Word List");
    if (m_grid.entries().isEmpty()) {
        m.reportError(tr("There has to be words in the word list first!"), title);
        return;
    }
    // Sorting needs at least two entries.
    if (m_grid.entries().size() == 1) {
        m.reportError(tr("There has to be more than one word in the word list!"), title);
        return;
    }
    saveUndo();
    m_grid.sortWords();
    refreshList();
}

void BuildGrid::onClearAll()
{
    // The question is asked only when there are entries. An empty grid is reset without one.
    if (!m_grid.entries().isEmpty() && m.AskYesNo(tr("Are you sure you want to start over?"),
                                                  tr("Clear Puzzle Grid")) != Answer::Yes)
        return;
    // The new grid keeps the size. The snapshot is dropped, so Clear All cannot be undone.
    m_grid = EditorGrid(m_grid.width(), m_grid.height());
    m_undo.reset();
    refreshList();
    gridPicture->update();
    undoButton->setEnabled(false);
}

// ---- filling the grid ------------------------------------------------------------------------

bool BuildGrid::mayFill(const QString &noWordsTitle, const QString &questionTitle)
{
    if (m_grid.entries().isEmpty()) {
        m.reportError(tr("There MUST be at least one word in this puzzle!"), noWordsTitle);
        return false;
    }
    // Filling needs a free cell to work on.
    if (m_grid.IsGridFull()) {
        m.reportError(tr("The puzzle grid is already full!"), tr("Puzzle Grid is Full"));
        return false;
    }
    return m.AskYesNo(tr("This should only be done if all the words have\nbeen "
                         "placed in the puzzle.  Is this true?"),
                      questionTitle) == Answer::Yes;
}

void BuildGrid::onFillRandom()
{
    if (!mayFill(tr("Fill Grid with Random Characters"), tr("Fill Grid with Random Chars")))
        return;
    // The GridRandom dialog's mode choice is passed on to fillRandom.
    GridRandom dialog(this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    // The snapshot is taken only once the dialog is accepted.
    saveUndo();
    m_grid.fillRandom(dialog.mode(), m.random);
    gridPicture->update();
}

void BuildGrid::onFillTyped()
{
    if (!mayFill(tr("Fill Grid with Typed Characters"), tr("Fill Grid with Typed Chars")))
        return;
    m.ShowMessage(tr("Begin typing the letters or numbers into the puzzle grid.\n"
                     "Press ESC to exit typing mode."),
                  tr("Start Typing Mode"));
    // The snapshot is taken before typing begins, so Undo removes every typed letter at once.
    saveUndo();
    // The typed letters live in m_typing until commit, not in m_grid.
    m_typing.emplace(m_grid);
    setMode(Mode::Typing);
}

void BuildGrid::onGridKeyPressed(QKeyEvent *event)
{
    // Outside typing mode the key is ignored, so Qt passes it on to the dialog.
    if (m_mode != Mode::Typing || !m_typing) {
        event->ignore();
        return;
    }
    event->accept();
    const int key = event->key();
    switch (key) {
    case Qt::Key_Left:
        m_typing->move(Arrow::Left);
        break;
    case Qt::Key_Right:
        m_typing->move(Arrow::Right);
        break;
    case Qt::Key_Up:
        m_typing->move(Arrow::Up);
        break;
    case Qt::Key_Down:
        m_typing->move(Arrow::Down);
        break;
    case Qt::Key_Space:
        m_typing->erase();
        break;
    case Qt::Key_Escape:
        // Typing ends here whether or not every free cell has its character: what was typed
        // stays in the grid, the rest can be typed or filled later, and Undo takes it all back.
        // A 25 x 25 grid is no trap of 600 letters.
        m_typing->commit(m_grid);
        m_typing.reset();
        setMode(Mode::Idle);
        return;
    default:
        // Qt key codes for A to Z and 0 to 9 equal their ASCII codes, so the cast gives an
        // uppercase letter or a digit. Other keys are dropped.
        if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
            m_typing->type(static_cast<char>(key));
        break;
    }
    // The caret shows at once where it went.
    m_caretShown = true;
    gridPicture->update();
}

// ---- hidden word and storing --------------------------------------------------------------------

void BuildGrid::onAddHiddenWord()
{
    // One question: Cancel keeps what there was, OK with an empty box empties the field. The
    // record's field holds `size` characters; a longer text would be cut, and a cut hidden
    // word could never be guessed. A refused text comes back in the box to be mended.
    auto ask = [&](const QString &prompt, QByteArray &field, int size, const QString &tooLong) {
        // The box opens with the field's current text.
        QString initial = fromAnsi(field);
        for (;;) {
            const std::optional<QString> answer = m.InputText(prompt, hiddenTitle(), initial);
            // Cancel returns at once and leaves the field as it was.
            if (!answer)
                return false;
            const QString text = answer->trimmed();
            if (!isAnsiEncodable(text)) {
                m.reportError(tr("That text holds a character a puzzle book cannot store!"),
                              hiddenTitle());
            } else if (text.size() > size) {
                m.reportError(tooLong.arg(size), hiddenTitle());
            } else {
                field = toAnsi(text);
                return true;
            }
            // The refused text is shown again in the box so it can be corrected.
            initial = text;
        }
    };
    // The clue is asked only after a hidden word was accepted and is not empty. Cancel skips the
    // clue too.
    if (!ask(tr("First, type in the hidden word or phrase for this puzzle."), m_hidden,
             kHiddenWordSize, tr("The hidden word or phrase can be at most %1 characters long!")) ||
        m_hidden.isEmpty())
        return;
    ask(tr("Now type in the clue for this hidden word or phrase (if any)."), m_clue, kClueSize,
        tr("The clue can be at most %1 characters long!"));
}

bool BuildGrid::store()
{
    // Every cell must hold a character before the puzzle can be stored.
    if (!m_grid.IsGridFull()) {
        m.reportError(tr("You MUST fill all empty spots in the grid!\nChoose a "
                         "'Fill Grid' option!"),
                      buildTitle());
        return false;
    }
    // A player might find the other copy first, and it would not count.
    const QList<int> repeated = m_grid.repeatedWords();
    if (!repeated.isEmpty()) {
        QString names;
        for (qsizetype i = 0; i < repeated.size(); ++i) {
            if (i > 0)
                names += i + 1 == repeated.size() ? tr(" and ") : QStringLiteral(", ");
            names += quoted(m_grid.entries()[repeated[i]].listForm);
        }
        const QString question = repeated.size() == 1
                                     ? tr("The word %1 appears more than once in the grid.\n")
                                     : tr("The words %1 appear more than once in the grid.\n");
        if (m.AskYesNo(question.arg(names) + tr("Store the puzzle anyway?"), buildTitle()) !=
            Answer::Yes)
            return false;
    }

    // A new puzzle is appended. An edited one replaces its original unless the target is a
    // different book.
    bool append = m_edited == nullptr;
    if (m_edited && !sameFile(m_edited->bookPath, m_book)) {
        // A "no" keeps the editor open with the work in it; closing it is one more step.
        if (m.AskYesNo(tr("The puzzle book that this puzzle came from is not the\n"
                          "same as the book being saved to. Is this what you want?"),
                       tr("Editing a puzzle")) != Answer::Yes)
            return false;
        append = true;
    }

    // A picture archive is stored only if one exists on disk at this point.
    const QString archive = m.tempPicturePath();
    const NewRecord record = m_grid.toRecord(m_form.title(), m_form.description(), m_hidden, m_clue,
                                             FileExists(archive) ? archive : QString());
    Error e = append ? AppendRecord(m_book, record) : ReplaceStoredPuzzle(*m_edited, record);
    // If the book changed after the puzzle was read, its place is lost, and appending is offered
    // instead.
    if (!append && e.code == ErrorCode::StaleIndex) {
        if (m.AskYesNo(tr("The puzzle book has changed since this puzzle was read "
                          "from it,\nso the puzzle cannot be put back in its place."
                          "\nStore it as a new puzzle at the end of the book?"),
                       editTitle()) != Answer::Yes)
            return false;
        append = true;
        e = AppendRecord(m_book, record);
    }
    // A true Error means the write failed. The message depends on whether it was a replace or an
    // append and on the error code.
    if (e) {
        // The free-space advice is for a full disk; anything else is named as it is.
        const QString problem = bookWriteProblem(e);
        if (!append)
            m.reportError(problem.isEmpty() ? tr("An Error has occured saving an edited puzzle.  "
                                                 "Make sure you have some free hard disk space!")
                                            : tr("An Error has occured saving an edited "
                                                 "puzzle.\n%1")
                                                  .arg(problem),
                          editTitle());
        else if (e.code == ErrorCode::InvalidRecord)
            m.reportError(tr("The puzzle cannot be stored in a puzzle book!\nThe "
                             "error reported is: %1")
                              .arg(e.detail.toUpper()),
                          buildTitle());
        else if (problem.isEmpty())
            m.reportError(tr("A error has occured saving the puzzle to disk!\nMake "
                             "sure you have enough free hard disk space!"),
                          tr("Disk Error"));
        else
            m.reportError(tr("The puzzle has not been stored.\n%1").arg(problem), buildTitle());
        return false;
    }

    // On success the edit state and the archive are cleared, so the next build starts without this
    // picture.
    clearEditState();
    QFile::remove(archive);
    m.PlayEventSound(6);
    m.ShowMessage(tr("Done!  The puzzle has been saved in the puzzle book\n%1").arg(m_book),
                  buildTitle());
    // Once set, closing no longer asks about losing work.
    m_saved = true;
    return true;
}

void BuildGrid::onStore()
{
    // The editor closes only after a successful store. On failure the work stays open.
    if (store())
        accept();
}

} // namespace vx
