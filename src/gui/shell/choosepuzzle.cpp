/*
 * Shows the puzzles of the book at m.BookPath in a list and reports which record the user picked.
 * Form_Load runs from the constructor: it scans the book into m.book and fills the list, marking
 * solved puzzles. OK, a double click and Random all end in onOk, which stores the row and accepts.
 * Cancel clears the choice. Statistics reads one record's fixed part straight from the book.
 */
#include "choosepuzzle.h"

#include "core/storage/codepage.h"
#include "core/storage/puzzlelisting.h"
#include "gui/solve/stats.h"
#include "gui/state/mainmodule.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace vx
{

ChoosePuzzle::ChoosePuzzle(MainModule &module, QWidget *parent)
    : ModalForm(parent)
    , m(module)
{
    setObjectName(QStringLiteral("ChoosePuzzle"));

    puzzleList = new QListWidget(this);
    puzzleList->setObjectName(QStringLiteral("List1"));
    puzzleList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every button is made with auto-default off, so Enter only triggers OK, the one default
    // button.
    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    okButton = button(QStringLiteral("OKButton"), tr("OK"));
    okButton->setDefault(true);
    cancelButton = button(QStringLiteral("CancelButton"), tr("Cancel"));
    randomButton = button(QStringLiteral("RandomButton"), tr("&Random"));
    statsButton = button(QStringLiteral("StatsButton"), tr("&Statistics"));
    helpButton = button(QStringLiteral("HelpButton"), tr("&Help"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {okButton, cancelButton, randomButton, statsButton, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(puzzleList, 1);
    layout->addLayout(buttons);
    resize(480, 300);

    connect(okButton, &QPushButton::clicked, this, &ChoosePuzzle::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &ChoosePuzzle::onCancel);
    connect(randomButton, &QPushButton::clicked, this, &ChoosePuzzle::onRandom);
    connect(statsButton, &QPushButton::clicked, this, &ChoosePuzzle::onStats);
    setHelpPage(m.help(), HelpHost::Contents);
    connect(helpButton, &QPushButton::clicked, this, &ModalForm::onHelp);
    connect(puzzleList, &QListWidget::itemDoubleClicked, this, &ChoosePuzzle::onOk);

    // The scan runs before the dialog is shown, so refused() is already known once the constructor
    // returns.
    Form_Load();
}

void ChoosePuzzle::Form_Load()
{
    // The listing is reset first, so a failed scan leaves an empty book and not the previous
    // book's titles.
    m.book = BookScan{};
    QFileInfo info(m.BookPath);
    // A book that holds only its header has no puzzles, though a scan would list one.
    if (!info.exists() || info.size() > kHeaderSize) {
        Result<BookScan> scan = ListPuzzles(m.BookPath);
        if (scan.ok()) {
            m.book = scan.value();
        } else {
            // Either way the user has been told; the caller checks refused() and need not show the
            // empty list.
            m_refused = true;
            if (scan.error().code == ErrorCode::Damaged)
                m.reportError(tr("This file is not a puzzle book, or it is badly damaged:\n%1.\n"
                                 "Make sure the file is a puzzle book file.")
                                  .arg(scan.error().detail),
                              tr("File Open Error"));
            else
                m.reportError(tr("The puzzle book could not be read!\n"
                                 "The error reported is: %1")
                                  .arg(scan.error().detail.toUpper()),
                              tr("File Open Error"));
        }
    } else {
        m.book.fileSize = info.size();
    }

    for (int i = 0; i < m.book.RecordCount(); ++i) {
        QString title = fromAnsi(m.book.TitleList[i]);
        // value(i) gives 0 for an index past the end of SolvedCounts, so a short count list leaves
        // a title unmarked.
        if (m.book.SolvedCounts.value(i) != 0)
            title.prepend(QStringLiteral("* "));
        puzzleList->addItem(title);
    }
    setWindowTitle(tr("Choose a Puzzle (%1 puzzles)").arg(m.book.RecordCount()));
    if (puzzleList->count() > 0)
        puzzleList->setCurrentRow(0);
}

void ChoosePuzzle::onOk()
{
    // With nothing to choose, OK goes like Cancel rather than hand back a record that is
    // not there.
    const int row = puzzleList->currentRow();
    // An empty list, or a current row with no selected item, counts as cancelled.
    if (row < 0 || row >= puzzleList->count() || !puzzleList->currentItem()->isSelected()) {
        onCancel();
        return;
    }
    m_chosen = row;
    accept();
}

void ChoosePuzzle::onCancel()
{
    // Clearing here means that a choice made earlier in the same dialog cannot be reported after
    // Cancel.
    m_chosen.reset();
    reject();
}

void ChoosePuzzle::onRandom()
{
    const int count = puzzleList->count();
    // Only slots 0 to kMaxOpenPuzzles-1 are checked, and only records that are rows of this list
    // count as open.
    QSet<int> open;
    for (int slot = 0; slot < kMaxOpenPuzzles; ++slot) {
        const int record = m.Slots[static_cast<size_t>(slot)].SlotRecord;
        if (record >= 0 && record < count)
            open.insert(record);
    }
    // With an empty list, open.size() >= count holds at once, so below(0) is never called.
    // Example: with 5 puzzles and records 1 and 3 open, draws repeat until they land on 0, 2 or 4.
    if (open.size() >= count || m.OpenPuzzleCount() >= kMaxOpenPuzzles) {
        m.reportError(tr("The maximum number of puzzles is already loaded!"), tr("Random Choice"));
        return;
    }
    // Draw until the puzzle is not open; when most of the book is open, stop drawing after
    // a while and take one of the free puzzles, so the choice always ends.
    int choice = -1;
    for (int draw = 0; draw < kMaxDraws && choice < 0; ++draw) {
        const int r = m.random.below(count);
        if (!open.contains(r))
            choice = r;
    }
    if (choice < 0) {
        QList<int> free;
        for (int i = 0; i < count; ++i) {
            if (!open.contains(i))
                free.append(i);
        }
        // Here free cannot be empty, because fewer records are open than the list holds.
        choice = free[m.random.below(static_cast<int>(free.size()))];
    }
    puzzleList->setCurrentRow(choice);
    // Random ends like OK on the drawn row, so it both chooses and closes the dialog.
    onOk();
}

void ChoosePuzzle::onStats()
{
    const int row = puzzleList->currentRow();
    // The row is checked against the listing, because RecordStart is indexed by record.
    if (row < 0 || row >= m.book.RecordCount())
        return;
    const Result<PuzzleRecord> fixed = ReadFixedPart(m.BookPath, m.book.RecordStart[row]);
    if (fixed.ok()) {
        ShowStatsWindow(m, fixed.value());
    } else {
        m.reportError(tr("The statistics of this puzzle could not be read!\n"
                         "The error reported is: %1")
                          .arg(fixed.error().detail.toUpper()),
                      tr("File Open Error"));
    }
}

} // namespace vx
