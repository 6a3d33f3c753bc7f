#include "timing.h"

#include "core/solve/countdown.h"
#include "gui/dialogs/modalform.h"
#include "gui/platform/announcer.h"
#include "gui/solve/clock2.h"
#include "gui/solve/puzzleform.h"
#include "gui/state/desktop.h"
#include "gui/state/mainmodule.h"

#include <QCoreApplication>

namespace vx
{

namespace
{

PuzzleSlot *currentSlot(MainModule &m)
{
    if (m.CurrentSlot < 0 || m.CurrentSlot >= kSlotCount)
        return nullptr;
    PuzzleSlot &s = m.Slots[static_cast<size_t>(m.CurrentSlot)];
    return s.used() ? &s : nullptr;
}

void setTimerText(MainModule &m, const QString &text)
{
    if (m.desktop)
        m.desktop->setTimerPanel(text);
}

} // namespace

double AllowedSeconds(const MainModule &m, int slot)
{
    return CountdownTotal(m.settings.TimerAmount, m.settings.TimerMethod,
                          m.Slots[static_cast<size_t>(slot)].SlotSession->record().WordCount);
}

void ShowClock(MainModule &m)
{
    if (!m.ClockWindow)
        m.ClockWindow = new Clock2(m, m.mainWindow());
    if (!m.ClockWindow->isVisible())
        m.ClockWindow->show();
}

void ClockFollowsCurrentPuzzle(MainModule &m, bool always)
{
    if (!m.ClockWindow || !currentSlot(m) || (!always && m.ClockWindow->ForSlot == m.CurrentSlot))
        return;
    m.ClockWindow->PlaceBesideCurrentPuzzle();
    m.ClockWindow->Redraw();
}

void CountdownTick(MainModule &m)
{
    PuzzleSlot *s = currentSlot(m);
    // Held here: the message of a time out is modal, and the slot may be freed beneath it.
    const std::shared_ptr<PuzzleSession> session = s ? s->SlotSession : nullptr;
    const Settings &set = m.settings;
    if (session && session->startTime() != 0 && set.ClockView && set.TimerOn &&
        !ModalForm::anyOpen()) {
        ShowClock(m);
        ClockFollowsCurrentPuzzle(m);
    }
    if (m.CompletionPause)
        return;
    // A per-word count of a puzzle without words would be over before it began: nothing is
    // counted then, as with no amount.
    const double total = session ? AllowedSeconds(m, m.CurrentSlot) : 0;
    if (!session || !CountdownOn(set.TimerOn, set.TimerAmount) || session->startTime() == 0 ||
        total <= 0) {
        setTimerText(m, TimerIdleText(set.TimerOn, set.TimerAmount));
        return;
    }
    const double end = session->startTime() + total;
    const double now = m.TimerSeconds();
    const double left = session->secondsLeft(total, now);
    setTimerText(m, TimeLeftText(left));
    if (m.desktop)
        m.desktop->announcer()->countdown(left, TimeLeftText(left));

    if (set.ClockView && set.TimerOn && m.ClockWindow) {
        const float angle = ClockSectorAngle(end, now, total);
        if (m.ClockLastAngle != 0)
            m.ClockWindow->DrawSector(m.ClockLastAngle, Clock2::kFaceColour);
        m.ClockWindow->DrawSector(angle, Qt::black);
        m.ClockLastAngle = angle;
    }

    if (left <= 0) {
        const int slot = m.CurrentSlot;
        // The message is modal and the tick goes on beneath it: it must not time the puzzle
        // out a second time.
        m.CompletionPause = true;
        session->timeOut();
        m.PlayEventSound(8);
        const QString outOfTime = QCoreApplication::translate(
            "vx::Timing", "Sorry!  You have run out of time for this puzzle!");
        if (m.desktop)
            m.desktop->announcer()->announce(outOfTime);
        m.ShowMessage(outOfTime, QCoreApplication::translate("vx::Timing", "Timed Puzzle"));
        session->setChanged(false);
        ClosePuzzleWindow(m, slot);
        m.CompletionPause = false;
    }
}

} // namespace vx
