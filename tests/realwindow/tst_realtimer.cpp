// In a real X window under a window manager: a timed puzzle with its clock beside it, the
// clock dragged by its title bar with the real pointer, then closed by its close box; the
// window that keeps a solved puzzle on view dragged briskly. Screenshots of each step are
// kept for a person to look at.

#include "core/solve/countdown.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/clock2.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/showit.h"
#include "gui/solve/solvecommands.h"
#include "gui/solve/titlebar.h"
#include "guifixture.h"
#include "testpaths.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace vx;

namespace
{

// The real pointer, through the X server.
void pointer(const QStringList &args)
{
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"), args) == 0);
    QTest::qWait(150);
}

QString number(int n)
{
    return QString::number(n);
}

// The drag outlines on view anywhere.
int visibleOutlines()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        n += qobject_cast<DragOutline *>(w) && w->isVisible() ? 1 : 0;
    return n;
}

// The program in a real window at a known place, its one-second timer stopped (the checks
// tick it themselves), no statistics when a puzzle opens.
void startProgram(test::GuiFixture &f)
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    f.start();
    f.mainform().tickTimer()->stop();
    f.module().settings.ShowStatsOnLoad = false;
    f.mainform().showNormal();
    f.mainform().setGeometry(40, 40, 1000, 640);
    QVERIFY(QTest::qWaitForWindowExposed(&f.mainform()));
}

} // namespace

class TestRealTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timedPuzzleWithItsClock()
    {
        test::GuiFixture f;
        startProgram(f);
        MainModule &m = f.module();
        m.settings.TimerOn = true;
        m.settings.TimerMethod = 2;
        m.settings.TimerAmount = 10;
        m.settings.ClockView = true;
        PuzzleForm *form = f.openPuzzle(f.path("sample.pbk"), 0);
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QPointer<Clock2> clock = m.ClockWindow;
        QVERIFY(clock);
        QVERIFY(QTest::qWaitForWindowExposed(clock));
        // The puzzle keeps the focus; the clock sits to its right, wholly on the screen.
        QTRY_VERIFY(f.mainform().isActiveWindow());
        const QRect puzzle(form->subWindow()->mapToGlobal(QPoint(0, 0)), form->subWindow()->size());
        QTRY_VERIFY(clock->frameGeometry().left() > puzzle.right());
        QVERIFY(clock->screen()->availableGeometry().contains(clock->frameGeometry()));

        // A third of the time gone: 11 words of 10 s leave 73 of 110 s.
        QCOMPARE(m.Slots[0].SlotSession->record().WordCount, 11);
        f.clock.advance(110 / 3.0);
        f.mainform().onTick();
        QLabel *panel = f.mainform().statusPanel()->timerPanel;
        QCOMPARE(panel->text(), QStringLiteral("Time Left: 1:13"));
        test::shootScreen(QStringLiteral("timer-clock.png"));
        // The screen shows that text in the status bar, not covered by anything.
        QVERIFY(panel->isVisible());
        const double hidden = test::shareNotOnScreen(panel);
        QVERIFY2(hidden < 0.02, qPrintable(QStringLiteral("%1 of the panel differs").arg(hidden)));
        // The clock floats above the main window, and the screen shows its face there: black
        // from twelve to four o'clock (the third gone), grey from four round to twelve.
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint centre = clock->facePicture->mapToGlobal(
            QPoint(kClockCentreX / 15, kClockCentreY / 15)); // twips to pixels
        const int r = kClockRadius / 15 / 2;
        const auto at = [&](double clockHours) {
            const double a = clockHours / 12 * 2 * std::numbers::pi;
            return screen.pixelColor(centre +
                                     QPoint(qRound(r * std::sin(a)), -qRound(r * std::cos(a))));
        };
        for (double hours : {0.5, 2.0, 3.5})
            QVERIFY2(at(hours) == QColor(Qt::black), qPrintable(QString::number(hours)));
        for (double hours : {4.5, 6.0, 9.0, 11.5})
            QVERIFY2(at(hours) == Clock2::kFaceColour, qPrintable(QString::number(hours)));

        // Dragged by the bar: the outline follows the pointer, the window follows on release.
        const QPoint grip = clock->titleBar->mapToGlobal(QPoint(50, 3));
        const QPoint from = clock->frameGeometry().topLeft();
        pointer({"mousemove", number(grip.x()), number(grip.y())});
        pointer({"mousedown", "1"});
        pointer({"mousemove", number(grip.x() - 120), number(grip.y() + 90)});
        pointer({"mousemove", number(grip.x() - 200), number(grip.y() + 150)});
        QTRY_VERIFY(clock->titleBar->outline() && clock->titleBar->outline()->isVisible());
        QTRY_COMPARE(clock->titleBar->outline()->frameGeometry().topLeft(),
                     from + QPoint(-200, 150));
        test::shootScreen(QStringLiteral("timer-drag.png"));
        pointer({"mouseup", "1"});
        QTRY_COMPARE(clock->frameGeometry().topLeft(), from + QPoint(-200, 150));
        QTRY_VERIFY(!clock->titleBar->outline());
        test::shootScreen(QStringLiteral("timer-dragged.png"));

        // The close box: the clock goes and the setting says so.
        const QPoint box = clock->titleBar->mapToGlobal(QPoint(4, 3));
        pointer({"mousemove", number(box.x()), number(box.y())});
        pointer({"click", "1"});
        QTRY_VERIFY(!clock);
        QVERIFY(!m.settings.ClockView);
        QCOMPARE(m.profile.ReadBool("Timer", "Clock View", true), false);
        f.mainform().onTick();
        QVERIFY(!m.ClockWindow);
        test::shootScreen(QStringLiteral("timer-closed.png"));
    }

    // The window that keeps a solved puzzle on view is modal. Dragged briskly by its title
    // bar (30-pixel steps every 50 ms), its outline follows the pointer, the window goes
    // where the button is let go, and no outline is left on the screen.
    void doneWindowFollowsABriskDrag()
    {
        test::GuiFixture f;
        startProgram(f);
        MainModule &m = f.module();
        PuzzleForm *form = f.openPuzzle(f.path("sample.pbk"), 0);
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));

        QPoint from, grip;
        QPoint landed;
        int outlinesWhileDragging = -1, outlinesAfter = -1;
        QRect outlineWhileDragging;
        QColor barOnScreen, barColour;
        bool done = false;
        test::whenModal("vx::ShowIt", [&](QWidget *w) {
            auto *window = static_cast<ShowIt *>(w);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QTest::qWait(300);
            from = window->frameGeometry().topLeft();
            grip = window->titleBar->mapToGlobal(QPoint(60, 3));
            QStringList drag = {
                "mousemove", number(grip.x()), number(grip.y()), "sleep", "0.3", "mousedown", "1"};
            for (int step = 1; step <= 10; ++step)
                drag << "sleep"
                     << "0.05"
                     << "mousemove" << number(grip.x() + 30 * step) << number(grip.y() + 30 * step);
            test::xdotoolMeanwhile(drag);
            outlinesWhileDragging = visibleOutlines();
            if (DragOutline *outline = window->titleBar->outline())
                outlineWhileDragging = outline->frameGeometry();
            test::shootScreen(QStringLiteral("done-drag.png"));
            test::xdotoolMeanwhile({"mouseup", "1"});
            QTest::qWait(300);
            landed = window->frameGeometry().topLeft();
            outlinesAfter = visibleOutlines();
            test::shootScreen(QStringLiteral("done-dragged.png"));
            const QPoint bar = window->titleBar->mapToGlobal(QPoint(60, 3));
            barOnScreen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().pixelColor(bar);
            barColour = window->titleBar->captionColour();
            // The button still answers where the window went.
            const QPoint button =
                window->doneButton->mapToGlobal(window->doneButton->rect().center());
            test::xdotoolMeanwhile(
                {"mousemove", number(button.x()), number(button.y()), "click", "1"});
            done = !window->isVisible();
        });
        f.dialogs.yesNoAnswers << Answer::Yes  // reveal every word
                               << Answer::Yes; // view the solved puzzle before closing
        f.mainform().solveCommands().ShowEntire_Click();
        QCOMPARE(outlinesWhileDragging, 1);
        QCOMPARE(outlineWhileDragging.topLeft(), from + QPoint(300, 300));
        QCOMPARE(landed, from + QPoint(300, 300));
        QCOMPARE(outlinesAfter, 0);
        QCOMPARE(barOnScreen, barColour);
        QVERIFY(done);
        QCOMPARE(m.OpenPuzzleCount(), 0);
    }
};

QTEST_MAIN(TestRealTimer)
#include "tst_realtimer.moc"
