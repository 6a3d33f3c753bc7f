// The commands that change what is loaded and open: Open, Get a Puzzle, Forward and
// Backward, Close and New, and the loader they share.

#include "gui/shell/bookcommands.h"
#include "gui/state/bookrefusals.h"

#include "core/solve/countdown.h"
#include "core/storage/codepage.h"
#include "core/storage/picturearchive.h"
#include "gui/platform/twips.h"
#include "gui/shell/closepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solving.h"
#include "gui/solve/timing.h"
#include "gui/state/mainmodule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vx
{

namespace
{

// Example: slot 0 is placed 1 twip from the corner, slot 1 at 331 and slot 2 at 661, each turned
// into pixels.
constexpr int kSlotCascade = 330; // twips between the windows of neighbouring slots

// The panel shows the book path in upper case, the 1-based puzzle number and the book's record
// count. Without a desktop nothing is shown.
void setBookPanelFor(MainModule &m, int number)
{
    if (m.desktop)
        m.desktop->setBookPanel(
            QCoreApplication::translate("vx::BookCommands", " %1 - Puzzle #%2 of %3")
                .arg(m.BookPath.toUpper())
                .arg(number)
                .arg(m.book.RecordCount()));
}

// Gives the slot that holds the record, or -1, so that callers can show an open puzzle instead of
// loading it twice.
int slotShowing(const MainModule &m, int record)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (m.Slots[static_cast<size_t>(slot)].SlotRecord == record)
            return slot;
    }
    return -1;
}

// The slot's window is made active only when it has an MDI window, but the slot always becomes
// current.
void activate(MainModule &m, int slot)
{
    PuzzleForm *form = m.Slots[static_cast<size_t>(slot)].SlotWindow;
    if (form && form->subWindow() && m.desktop)
        m.desktop->mdiArea()->setActiveSubWindow(form->subWindow());
    m.CurrentSlot = slot;
}

// Closes every puzzle window and unloads the book: the first steps of New.
void clearDesktop(MainModule &m)
{
    // Each slot's window is closed before every slot is reset to an empty PuzzleSlot.
    m.CurrentSlot = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        ClosePuzzleWindow(m, slot);
    for (PuzzleSlot &s : m.Slots)
        s = PuzzleSlot();
    if (m.desktop) {
        m.desktop->DisablePuzzleCommands();
        m.desktop->setBookPanel(QCoreApplication::translate("vx::BookCommands", " No Book Loaded"));
    }
    // An empty BookPath is what PuzzleOpen_Click reads as "no book loaded".
    m.BookPath.clear();
}

} // namespace

void TooManyPuzzles(MainModule &m)
{
    m.reportError(QCoreApplication::translate(
                      "vx::BookCommands", "Already have the maximum number (%1) of puzzles open!")
                      .arg(kMaxOpenPuzzles),
                  QCoreApplication::translate("vx::BookCommands", "Too Many Puzzles"));
}

// Loads record m.CurrentRecord of the book at m.BookPath into a free slot and returns that slot,
// or -1 when no slot is free or the load fails. Callers set BookPath and CurrentRecord first. It
// fills the slot, opens its window, circles the words already found, resumes the countdown and
// shows the clock.
int LoadPuzzle(MainModule &m)
{
    const int slot = m.FindFreeSlot();
    if (slot < 0) {
        TooManyPuzzles(m);
        return -1;
    }
    // A failed load empties the slot, reports the error and returns -1.
    auto fail = [&] {
        m.Slots[static_cast<size_t>(slot)] = PuzzleSlot();
        ReportLoadError(m);
        return -1;
    };
    Result<LoadedRecord> rec = ReadRecord(m.BookPath, m.book, m.CurrentRecord);
    if (!rec.ok())
        return fail();
    // The picture is unpacked in memory: no file of the program directory is written or
    // removed, whatever the archive calls its picture.
    QImage picture;
    // Only a record marked as having a picture is unpacked. A failed unpack fails the whole load,
    // while bytes that cannot be decoded only leave the picture null.
    if (rec->fixed.hasPicture()) {
        Result<UnpackedPicture> unpacked = UnpackPictureData(rec->pictureArchive);
        if (!unpacked.ok())
            return fail();
        picture = QImage::fromData(unpacked->data); // undecodable: the panel stays empty
    }

    PuzzleSlot &s = m.Slots[static_cast<size_t>(slot)];
    // The slot is reset before it is filled, so nothing from an earlier puzzle stays in it.
    s = PuzzleSlot();
    s.SlotRecord = m.CurrentRecord;
    s.SlotSession = std::make_shared<PuzzleSession>(rec->fixed, rec->words, rec->grid);
    s.SlotPicture = picture;
    m.CurrentSlot = slot;

    auto *form = new PuzzleForm(m, slot);
    if (m.desktop) {
        QMdiSubWindow *sub = m.desktop->addChildWindow(form);
        // Closing the MDI window deletes it together with the form.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(m.desktop->frame()->windowIcon());
        // The same cascade as kSlotCascade's example: the window's offset grows with the slot
        // number.
        const int at = twips::toPixels(slot * kSlotCascade + 1);
        sub->move(at, at);
        form->layoutWindow();
        sub->show();
    } else {
        // Without a desktop the form shows as a window of its own.
        form->show();
    }

    // The words the book has as found are marked in the grid as they were when saved.
    PuzzleSession &session = *s.SlotSession;
    int found = 0;
    for (int i = 0; i < session.wordCount(); ++i) {
        if (session.isFound(i)) {
            form->CircleWord(i);
            ++found;
        }
    }
    // Only a puzzle with saved progress resumes its count, using the slot's allowed seconds and
    // the current timer reading.
    if (found > 0) {
        // Saved progress: the count goes on from the time that was left.
        session.resumeCount(AllowedSeconds(m, slot), m.TimerSeconds());
    }
    m.CurrentSlot = slot;
    // The clock is shown only when both the clock view and the timer are on. With one puzzle open
    // it is first shown and the new window made active again; otherwise it follows the current
    // puzzle.
    if (m.settings.ClockView && m.settings.TimerOn) {
        if (m.OpenPuzzleCount() == 1) {
            ShowClock(m);
            if (QMdiSubWindow *sub = form->subWindow(); sub && m.desktop)
                m.desktop->mdiArea()->setActiveSubWindow(sub);
        } else {
            ClockFollowsCurrentPuzzle(m, true);
        }
    }
    MainModule::setDefaultPointer();
    return slot;
}

void Mainform::PuzzleOpen_Click(int)
{
    // Only one book may be loaded, so opening another needs a Yes and then clears every puzzle and
    // the book.
    if (!m.BookPath.isEmpty()) {
        const Answer answer = m.AskYesNo(
            QCoreApplication::translate(
                "vx::BookCommands",
                "Only one puzzle book may be loaded at one time!\nLoading another book will "
                "clear all puzzles from\nthe desktop!  Proceed with unloading?"),
            QCoreApplication::translate("vx::BookCommands", "Open Puzzle Book"));
        if (answer != Answer::Yes)
            return;
        clearDesktop(m);
    }
    // A free slot is checked before the file chooser opens, so no book is chosen that could not be
    // shown.
    if (m.FindFreeSlot() < 0) {
        TooManyPuzzles(m);
        return;
    }
    m.FileDialogMode = 1;
    QString path;
    // A book named on the command line is used once in place of the chooser, then forgotten.
    if (!m.PendingBookPath.isEmpty()) {
        // A book named on the command line answers the file chooser once.
        path = m.PendingBookPath;
        m.PendingBookPath.clear();
    } else {
        MainModule::setHourglass();
        path = m.dialogs().ChooseFile(FileKind::Book).value_or(QString());
        MainModule::setDefaultPointer();
    }
    if (path.isEmpty())
        return;
    if (RefuseBookFile(m, path))
        return;
    // BookPath is set before the puzzle chooser opens and cleared again when no puzzle is chosen.
    m.BookPath = path;
    const std::optional<int> chosen = m.dialogs().ChoosePuzzle();
    if (!chosen) {
        m.BookPath.clear();
        return;
    }
    m.CurrentRecord = *chosen;
    // Records count from 0, so record 0 is shown as "Puzzle #1".
    setBookPanelFor(m, m.CurrentRecord + 1);
    if (slotShowing(m, m.CurrentRecord) >= 0) {
        m.reportError(
            QCoreApplication::translate(
                "vx::BookCommands",
                "This puzzle is already loaded!  Choose another puzzle from the word list."),
            QCoreApplication::translate("vx::BookCommands", "Puzzle Already Loaded"));
        return;
    }
    // The book is remembered, and a read-only book reported, only after its puzzle has loaded.
    if (LoadPuzzle(m) >= 0) {
        rememberBook(path);
        TellIfBookReadOnly(m);
    }
}

void Mainform::JumptoPuzzle_Click()
{
    if (m.FindFreeSlot() < 0) {
        TooManyPuzzles(m);
        return;
    }
    MainModule::setHourglass();
    const std::optional<int> chosen = m.dialogs().ChoosePuzzle();
    MainModule::setDefaultPointer();
    if (!chosen)
        return;
    m.CurrentRecord = *chosen;
    setBookPanelFor(m, m.CurrentRecord + 1);
    // A puzzle that is already open is brought forward rather than loaded again.
    if (const int open = slotShowing(m, m.CurrentRecord); open >= 0) {
        activate(m, open);
        return;
    }
    LoadPuzzle(m);
}

void Mainform::PuzzleMove_Click(int index)
{
    // The free-slot check comes first, so with every slot full even a move to a puzzle that is
    // already open is refused.
    if (m.FindFreeSlot() < 0) {
        TooManyPuzzles(m);
        return;
    }
    const bool forward = index == 0;
    const QString title =
        forward ? QCoreApplication::translate("vx::BookCommands", "Forward One Puzzle")
                : QCoreApplication::translate("vx::BookCommands", "Back One Puzzle");
    // Index 0 moves forward and any other index back. Example: with 10 records, record 9 is the
    // last, so Forward is refused there, and Back is refused at record 0.
    if (forward && m.CurrentRecord >= m.book.RecordCount() - 1) {
        m.reportError(QCoreApplication::translate("vx::BookCommands",
                                                  "You are at the end of the puzzle book!"),
                      title);
        return;
    }
    if (!forward && m.CurrentRecord <= 0) {
        m.reportError(QCoreApplication::translate("vx::BookCommands",
                                                  "You are at the beginning of the puzzle book!"),
                      title);
        return;
    }
    m.CurrentRecord += forward ? 1 : -1;
    setBookPanelFor(m, m.CurrentRecord + 1);
    if (const int open = slotShowing(m, m.CurrentRecord); open >= 0) {
        activate(m, open);
        return;
    }
    LoadPuzzle(m);
}

void Mainform::PuzzleClose_Click()
{
    // Closing the last open puzzle unloads the whole book; with more than one open, the user picks
    // the slot to close.
    if (m.OpenPuzzleCount() == 1) {
        clearDesktop(m);
        return;
    }
    MainModule::setHourglass();
    const std::optional<int> slot = ClosePuzzle::choose(m);
    MainModule::setDefaultPointer();
    if (!slot)
        return;
    ClosePuzzleWindow(m, *slot);
}

void Mainform::PuzzleNew_Click()
{
    clearDesktop(m);
    // New may go straight on to Open when the open-at-start setting is on.
    if (m.settings.OpenAtStart)
        PuzzleOpen_Click(1);
}

} // namespace vx
