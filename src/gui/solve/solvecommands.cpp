// The solving commands of the main window: saving progress, hints, statistics and the
// solving options.

#include "solvecommands.h"

#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include "core/solve/zoom.h"
#include "core/storage/codepage.h"
#include "core/storage/settings.h"
#include "gui/solve/circlingform.h"
#include "gui/solve/clock2.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solving.h"
#include "gui/solve/stats.h"
#include "gui/solve/timerform.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>

namespace vx
{

namespace
{

// The window of the current slot, or none when the slot is free.
PuzzleForm *currentPuzzle(MainModule &m)
{
    // An out-of-range current slot gives no window instead of indexing past Slots; a slot in range
    // that is not in use gives none as well.
    if (m.CurrentSlot < 0 || m.CurrentSlot >= kSlotCount)
        return nullptr;
    const PuzzleSlot &s = m.Slots[static_cast<size_t>(m.CurrentSlot)];
    return s.used() ? s.SlotWindow.data() : nullptr;
}

} // namespace

void SolveCommands::PuzzleSave_Click()
{
    if (!currentPuzzle(m))
        return;
    const int slot = m.CurrentSlot;
    // When the progress cannot be saved, the puzzle stays open with it, the user told why.
    if (!BookWritable(m,
                      QCoreApplication::translate(
                          "vx::SolveCommands",
                          "The puzzle stays open: its progress cannot be saved into it."),
                      true) ||
        !WriteSlotProgress(m, slot))
        return;
    // This is reached only when the book is writable and the progress was written; otherwise the
    // window stays open.
    ClosePuzzleWindow(m, slot);
}

void SolveCommands::Showaword_Click()
{
    PuzzleForm *form = currentPuzzle(m);
    if (!form)
        return;
    const int slot = m.CurrentSlot;
    // currentListEntry gives -1 both for no selection and for a blank entry, so either case gets
    // the message below.
    const int entry = form->currentListEntry();
    if (entry < 0) {
        m.reportError(QCoreApplication::translate("vx::SolveCommands",
                                                  "Select a word from the word list first!"),
                      QCoreApplication::translate("vx::SolveCommands", "Show a Word"));
        return;
    }
    PuzzleSession &session = form->session();
    session.markFound(entry);
    // A hint that finds the last word goes straight to the finish, hidden-word question included.
    // Otherwise the list's first row is selected again, so another hint can be asked at once.
    if (session.isSolved())
        FinishSolvedPuzzle(m, slot,
                           QCoreApplication::translate("vx::SolveCommands", "Solve a Puzzle"));
    else
        form->wordList->setCurrentRow(0);
}

void SolveCommands::ShowEntire_Click()
{
    PuzzleForm *form = currentPuzzle(m);
    if (!form)
        return;
    const int slot = m.CurrentSlot;
    if (m.AskYesNo(QCoreApplication::translate("vx::SolveCommands",
                                               "All the words will be revealed!  Continue?"),
                   QCoreApplication::translate("vx::SolveCommands", "Show Entire Puzzle")) !=
        Answer::Yes)
        return;
    // The words are shown one by one, in the order of the list.
    for (int entry : form->session().remaining()) {
        form->session().markFound(entry);
        // repaint() paints at once rather than queuing a paint, so each word's mark shows before
        // the next word is marked.
        form->gridBox->repaint();
    }
    // With every word marked, the puzzle is finished as solved, which still asks for the hidden
    // word when the puzzle has one.
    FinishSolvedPuzzle(m, slot, QCoreApplication::translate("vx::SolveCommands", "Solve a Puzzle"));
}

void SolveCommands::ShowHidden_Click()
{
    if (!currentPuzzle(m))
        return;
    const int slot = m.CurrentSlot;
    QString hidden =
        fromAnsi(fieldText(m.Slots[static_cast<size_t>(slot)].SlotSession->record().HiddenWord));
    // Only trailing spaces are cut here; trimmed() below also treats a field of other whitespace
    // as having no hidden word.
    while (hidden.endsWith(u' '))
        hidden.chop(1);
    if (hidden.trimmed().isEmpty()) {
        m.reportError(QCoreApplication::translate(
                          "vx::SolveCommands", "There is no hidden word or phrase in this puzzle!"),
                      QCoreApplication::translate("vx::SolveCommands", "Show Hidden Word"));
        return;
    }
    if (m.AskYesNo(QCoreApplication::translate(
                       "vx::SolveCommands",
                       "The puzzle will be closed as if you had solved it without help. Continue?"),
                   QCoreApplication::translate("vx::SolveCommands", "Show Hidden Word")) !=
        Answer::Yes)
        return;
    // The answer is shown upper-cased. The solve is then counted and the window closed, with none
    // of the hidden-word questions that FinishSolvedPuzzle asks.
    m.ShowMessage(
        QCoreApplication::translate("vx::SolveCommands", "The Hidden Word/Phrase is: \n%1")
            .arg(hidden.toUpper()),
        QCoreApplication::translate("vx::SolveCommands", "Show Hidden Word"));
    // Counting also clears the puzzle's saved progress, but only when the book can be written.
    RecordSlotSolved(m, slot);
    ClosePuzzleWindow(m, slot);
}

void SolveCommands::PuzzleStats_Click()
{
    if (!currentPuzzle(m))
        return;
    // The statistics come from the record of the current slot's session.
    ShowStatsWindow(m, m.Slots[static_cast<size_t>(m.CurrentSlot)].SlotSession->record());
}

void SolveCommands::Setthetimer_Click()
{
    TimerForm form(m, m_desktop.frame());
    MainModule::setDefaultPointer();
    form.exec();
}
void SolveCommands::Circlingmethod_Click()
{
    // The hourglass covers building the circling form. The default pointer returns before the
    // modal exec, so the user does not face a busy pointer while choosing.
    MainModule::setHourglass();
    CirclingForm form(m, m_desktop.frame());
    MainModule::setDefaultPointer();
    form.exec();
}

void SolveCommands::Showstats_Click()
{
    // Each of these toggles flips its setting, keeps the menu entry's check mark in step with it
    // and stores that one field in the profile.
    m.settings.ShowStatsOnLoad = !m.settings.ShowStatsOnLoad;
    m_desktop.action(QStringLiteral("Showstats"))->setChecked(m.settings.ShowStatsOnLoad);
    StoreSetting(m.profile, m.settings, &Settings::ShowStatsOnLoad);
}

void SolveCommands::ShowPicture_Click()
{
    m.settings.ShowPictureOn = !m.settings.ShowPictureOn;
    m_desktop.action(QStringLiteral("ShowPicture"))->setChecked(m.settings.ShowPictureOn);
    StoreSetting(m.profile, m.settings, &Settings::ShowPictureOn);
    // The picture setting takes effect at once in every open puzzle window; a slot in use without
    // a window is passed over.
    for (PuzzleSlot &slot : m.Slots) {
        if (slot.used() && slot.SlotWindow)
            slot.SlotWindow->ShowPicturePanel();
    }
}

void SolveCommands::DragandDrop_Click()
{
    m.settings.DragDropOn = !m.settings.DragDropOn;
    m_desktop.action(QStringLiteral("DragandDrop"))->setChecked(m.settings.DragDropOn);
    StoreSetting(m.profile, m.settings, &Settings::DragDropOn);
}

void SolveCommands::ZoomIn_Click()
{
    // Steps start from the remembered zoom setting, not from any window's own zoom, so every
    // window moves to the same size.
    setPuzzleZoom(ZoomInStep(m.settings.Zoom));
}

void SolveCommands::ZoomOut_Click()
{
    setPuzzleZoom(ZoomOutStep(m.settings.Zoom));
}

void SolveCommands::ActualSize_Click()
{
    // Actual size is the smallest zoom, so zooming out through the steps can never go below it.
    setPuzzleZoom(kZoomMin);
}

void SolveCommands::setPuzzleZoom(int percent)
{
    // The value is clamped first, so the setting and every window get the same size. The setting
    // is stored only when it actually changes.
    percent = ClampZoom(percent);
    if (percent != m.settings.Zoom)
        ChangeSetting(m.profile, m.settings, &Settings::Zoom, static_cast<qint16>(percent));
    // Every open puzzle window is resized, not just the current one.
    for (PuzzleSlot &slot : m.Slots) {
        if (slot.used() && slot.SlotWindow)
            slot.SlotWindow->setZoom(percent);
    }
    // The clock stays beside its puzzle, which may have grown over it.
    if (m.ClockWindow)
        m.ClockWindow->PlaceBesideCurrentPuzzle();
}

} // namespace vx
