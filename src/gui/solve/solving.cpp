/*
 * Takes a solved or closing puzzle through to the book: asking for its hidden word, counting the
 * solve, and writing or clearing its saved progress. FinishSolvedPuzzle asks for the hidden word
 * through AskHiddenWord, then counts the solve with RecordSlotSolved and closes the window.
 * UnloadPuzzleWindow may offer to save through WriteSlotProgress, then frees the slot.
 * BookWritable guards every write and the save question; unless a caller insists, it explains a
 * read-only book at most once, until TellIfBookReadOnly resets that.
 */
#include "solving.h"

#include "core/solve/countdown.h"
#include "core/solve/selection.h"
#include "core/storage/codepage.h"
#include "core/storage/plainfile.h"
#include "gui/platform/announcer.h"
#include "gui/solve/clock2.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/showit.h"
#include "gui/solve/timing.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QCoreApplication>
#include <QListWidget>

namespace vx
{

namespace
{

QString hiddenWordOf(const PuzzleSlot &s)
{
    // Only trailing spaces are cut, so callers test for no hidden word with trimmed().
    QString hidden = fromAnsi(fieldText(s.SlotSession->record().HiddenWord));
    while (hidden.endsWith(u' '))
        hidden.chop(1);
    return hidden;
}

// A write that failed although the book could be opened for writing (the disk is full,
// the book changed meanwhile). The reason is shouted as the other disk errors are, the
// book's path kept as the file system spells it: upper-cased it would name another file.
void reportWriteFailure(MainModule &m, const Error &e, const QString &what)
{
    // Only the text after the book path and ': ' is upper-cased; e.g. "/home/x/book: disk full"
    // becomes "/home/x/book: DISK FULL".
    QString detail = e.detail;
    const QString prefix = m.BookPath + QStringLiteral(": ");
    if (detail.startsWith(prefix))
        detail = prefix + detail.mid(prefix.size()).toUpper();
    else
        detail = detail.toUpper();
    m.reportError(
        what +
            QCoreApplication::translate("vx::Solving", "\nThe error reported is: %1").arg(detail),
        QCoreApplication::translate("vx::Solving", "Disk Error"));
}

qint64 recordStartOf(MainModule &m, const PuzzleSlot &s)
{
    // A slot record outside the book's record table gives -1 instead of indexing past RecordStart.
    return s.SlotRecord >= 0 && s.SlotRecord < m.book.RecordCount()
               ? m.book.RecordStart[s.SlotRecord]
               : -1;
}

} // namespace

bool AskHiddenWord(MainModule &m, int slot)
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    const QString hidden = hiddenWordOf(s);
    const QString prompt = QCoreApplication::translate(
        "vx::Solving", "This puzzle has a hidden word or phrase.  You will have 3 attempts to "
                       "type the hidden word below.");
    // Three tries at most. Cancelling the input returns failure at once, and a third wrong answer
    // fails as well.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::optional<QString> answer = m.dialogs().InputHiddenWord(
            prompt, QCoreApplication::translate("vx::Solving", "Type in the Hidden Word"),
            QCoreApplication::translate("vx::Solving", "This is try number %1").arg(attempt));
        if (!answer)
            return false;
        if (HiddenWordMatches(*answer, hidden))
            return true;
    }
    return false;
}

void FinishSolvedPuzzle(MainModule &m, int slot, const QString &failTitle)
{
    PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    // CompletionPause stays true for the whole finish and is cleared on both ways out.
    m.CompletionPause = true;
    // Only a puzzle with a hidden word asks for it. A failed answer closes the window without
    // counting the solve, with changed cleared first so the unload asks no save question.
    if (!hiddenWordOf(s).trimmed().isEmpty() && !AskHiddenWord(m, slot)) {
        m.reportError(
            QCoreApplication::translate(
                "vx::Solving", "Sorry!  You have not solved the puzzle!  Give it another try!"),
            failTitle);
        s.SlotSession->setChanged(false);
        ClosePuzzleWindow(m, slot);
        m.CompletionPause = false;
        return;
    }
    if (m.desktop)
        m.desktop->announcer()->announce(
            QCoreApplication::translate("vx::Solving", "The puzzle is solved."));
    m.PlayEventSound(4);
    if (m.AskYesNo(QCoreApplication::translate(
                       "vx::Solving", "You have solved the puzzle!  View it before closing?"),
                   QCoreApplication::translate("vx::Solving", "Solve a Puzzle")) == Answer::Yes)
        ShowIt::view(m);
    // Changed is cleared before counting, so the close that follows does not offer to save
    // progress that RecordSlotSolved clears.
    s.SlotSession->setChanged(false);
    RecordSlotSolved(m, slot);
    ClosePuzzleWindow(m, slot);
    m.CompletionPause = false;
}

bool BookWritable(MainModule &m, const QString &consequence, bool always)
{
    // An empty refusal text means the book can be written.
    const QString why = WriteRefusal(m.BookPath);
    if (why.isEmpty())
        return true;
    // always forces the message; otherwise it is told once until BookRefusalTold is reset. Either
    // way the result is false.
    if (always || !m.BookRefusalTold) {
        m.BookRefusalTold = true;
        m.reportError(QCoreApplication::translate("vx::Solving",
                                                  "The puzzle book\n%1\ncannot be written: %2.\n%3")
                          .arg(m.BookPath, why, consequence),
                      QCoreApplication::translate("vx::Solving", "Read-Only Book"));
    }
    return false;
}

void TellIfBookReadOnly(MainModule &m)
{
    // Clearing the flag makes this call tell the user even when an earlier refusal was already
    // told.
    m.BookRefusalTold = false;
    BookWritable(m, QCoreApplication::translate(
                        "vx::Solving", "You can solve its puzzles, but no progress can be saved."));
}

bool WriteSlotProgress(MainModule &m, int slot)
{
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    const PuzzleSession &session = *s.SlotSession;

    // The time left is kept only while a count runs; otherwise what the book holds stays.
    std::optional<float> timeLeft;
    // E.g. with the timer off, a zero allowance or startTime() still 0, timeLeft stays empty.
    const double total = AllowedSeconds(m, slot);
    if (CountdownOn(m.settings.TimerOn, m.settings.TimerAmount) && total > 0 &&
        session.startTime() != 0)
        timeLeft = session.timeLeft(total, m.TimerSeconds());
    // On a failed write the user is told, and false lets PuzzleSave_Click keep the window open.
    if (Error e =
            WriteProgress(m.BookPath, recordStartOf(m, s), session.progressEntries(), timeLeft)) {
        reportWriteFailure(m, e,
                           QCoreApplication::translate(
                               "vx::Solving", "The progress of this puzzle could not be saved."));
        return false;
    }
    return true;
}

void RecordSlotSolved(MainModule &m, int slot)
{
    // Without a writable book nothing is counted or reset.
    if (!BookWritable(m, QCoreApplication::translate("vx::Solving",
                                                     "The solved puzzle cannot be counted in it.")))
        return;
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    // Progress is reset only after the solve was counted; a failed count leaves the saved progress
    // as it was.
    if (Error e = CountSolved(m.BookPath, recordStartOf(m, s))) {
        reportWriteFailure(
            m, e,
            QCoreApplication::translate("vx::Solving",
                                        "The solved puzzle could not be counted in the book."));
        return;
    }
    // A failed reset is reported, but the solve stays counted.
    if (Error e = ResetProgress(m.BookPath, recordStartOf(m, s), s.SlotSession->progressEntries()))
        reportWriteFailure(
            m, e,
            QCoreApplication::translate("vx::Solving",
                                        "The saved progress of this puzzle could not be cleared."));
}

void UnloadPuzzleWindow(MainModule &m, int slot)
{
    PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    // The clock goes with the last puzzle; the setting is held off meanwhile so the tick
    // beneath the save question does not bring it back.
    const bool lastPuzzle = s.used() && m.OpenPuzzleCount() == 1;
    const bool clockView = m.settings.ClockView;
    if (lastPuzzle && clockView) {
        m.settings.ClockView = false;
        if (m.ClockWindow)
            m.ClockWindow->Unload();
    }
    // No question that cannot be honoured: a book that cannot be written is only explained
    // (unless the user heard it already).
    if (s.SlotSession && s.SlotSession->changed() &&
        BookWritable(m, QCoreApplication::translate(
                            "vx::Solving", "The progress of this puzzle cannot be saved."))) {
        QString title = fromAnsi(fieldText(s.SlotSession->record().Title));
        while (title.endsWith(u' '))
            title.chop(1);
        // An empty title shows as "Untitled" in the save question's title.
        if (title.isEmpty())
            title = QCoreApplication::translate("vx::Solving", "Untitled");
        if (m.AskYesNo(
                QCoreApplication::translate("vx::Solving",
                                            "Do you want to save this puzzle to work on later?"),
                QCoreApplication::translate("vx::Solving", "Save Puzzle - '%1'").arg(title)) ==
            Answer::Yes)
            WriteSlotProgress(m, slot);
    }
    if (s.SlotSession)
        s.SlotSession->setChanged(false);
    // Replacing the slot with an empty PuzzleSlot frees it for reuse; changed was cleared on the
    // session just before.
    s = PuzzleSlot();
    // The user's ClockView choice comes back once the slot is freed, although the clock window
    // stays closed.
    if (lastPuzzle && clockView)
        m.settings.ClockView = true;
    // With no puzzle left open, the state returns to no book: slot 0 current, no book path, puzzle
    // commands off and the book panel saying so.
    if (m.OpenPuzzleCount() == 0) {
        m.CurrentSlot = 0;
        m.BookPath.clear();
        if (m.desktop) {
            m.desktop->DisablePuzzleCommands();
            m.desktop->setBookPanel(QCoreApplication::translate("vx::Solving", " No Book Loaded"));
        }
    }
}

} // namespace vx
