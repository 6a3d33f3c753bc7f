#include "bookfixture.h"
#include "core/solve/countdown.h"
#include "core/storage/bookfile.h"
#include "gui/dialogs/messageforms.h"
#include "gui/dialogs/modalform.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/solve/clock2.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solvecommands.h"
#include "gui/solve/timerform.h"
#include "gui/solve/titlebar.h"
#include "guifixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <limits>
#include <memory>
#include <optional>

using namespace vx;
using vx::test::animals;
using vx::test::cellPoint;

namespace
{

// A book of timed puzzles, the program started with the fake clock standing at `start`,
// the real one-second timer stopped: the test ticks.
class Timed
{
public:
    explicit Timed(QList<NewRecord> records = {animals(), animals("Second")},
                   QTime start = QTime(15, 7, 0))
    {
        book = f.path("book.pbk");
        test::writeBook(book, records);
        f.clock.time = QDateTime(QDate(2026, 3, 11), start);
        f.start();
        main().tickTimer()->stop();
        m().settings.ShowStatsOnLoad = false;
        m().settings.EventWave[7] = QStringLiteral("ERRORS.WAV");
        setTimer(true, 5, 2, true);
    }
    MainModule &m() { return f.module(); }
    Mainform &main() { return f.mainform(); }
    void setTimer(bool on, int amount, int method, bool clock)
    {
        m().settings.TimerOn = on;
        m().settings.TimerAmount = static_cast<qint16>(amount);
        m().settings.TimerMethod = static_cast<qint16>(method);
        m().settings.ClockView = clock;
    }
    PuzzleForm *open(int record) { return f.openPuzzle(book, record); }
    void tick(double seconds = 0)
    {
        f.clock.advance(seconds);
        main().onTick();
    }
    QString status() { return main().statusPanel()->timerPanel->text(); }
    void find(PuzzleForm *form, QPoint from, QPoint to)
    {
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {}, cellPoint(from.x(), from.y()));
        QTest::mouseClick(form->gridBox, Qt::LeftButton, {}, cellPoint(to.x(), to.y()));
    }
    LoadedRecord stored(int index)
    {
        return ReadRecord(book, ScanBook(book).value(), index).value();
    }

    test::GuiFixture f;
    QString book;
};

} // namespace

class TestTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The count of the current puzzle for both methods, down to the last second.
    void countsDown_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("texts"); // at the start, then after each of the steps
        QTest::addColumn<QList<double>>("steps");
        QTest::newRow("per word: 3 words x 5 s")
            << 5 << 2 << QStringList{"Time Left: 0:15", "Time Left: 0:10", "Time Left: 0:01"}
            << QList<double>{5, 9};
        QTest::newRow("whole puzzle: 10 minutes")
            << 10 << 1 << QStringList{"Time Left: 10:00", "Time Left: 1:05", "Time Left: 0:00"}
            << QList<double>{535, 65};
    }
    void countsDown()
    {
        QFETCH(int, amount);
        QFETCH(int, method);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, steps);
        Timed t;
        t.setTimer(true, amount, method, false);
        t.open(0);
        t.tick();
        QStringList seen{t.status()};
        for (double step : steps) {
            t.tick(step);
            seen << t.status();
        }
        QCOMPARE(seen, texts);
    }

    void idleTexts_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("text");
        QTest::newRow("timer off") << false << 30 << 2 << 0 << "Timer is OFF";
        QTest::newRow("amount 0") << true << 0 << 2 << 0 << "Timer is OFF";
        QTest::newRow("negative amount") << true << -7 << 1 << 0 << "Timer is OFF";
        QTest::newRow("per word, no words") << true << 5 << 2 << 1 << "Timer is ON";
    }
    void idleTexts()
    {
        QFETCH(bool, on);
        QFETCH(int, amount);
        QFETCH(int, method);
        QFETCH(int, record);
        QFETCH(QString, text);
        Timed t({animals(), test::record("AB\nCD", {}, "Empty")});
        t.setTimer(on, amount, method, false);
        QVERIFY(t.open(record));
        t.tick(3600);
        QCOMPARE(t.status(), text);
        QCOMPARE(t.m().OpenPuzzleCount(), 1); // nothing runs out
        QVERIFY(t.f.dialogs.messages().isEmpty());
    }

    // The amount as the profile file holds it: one that is not a number reads as the
    // default (30 s a word), 0 or below counts nothing.
    void amountFromTheProfile_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("not a number") << QByteArray("soon") << "Time Left: 1:30";
        QTest::newRow("zero") << QByteArray("0") << "Timer is OFF";
        QTest::newRow("negative") << QByteArray("-5") << "Timer is OFF";
    }
    void amountFromTheProfile()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        test::GuiFixture f;
        const QString book = f.path("book.pbk");
        test::writeBook(book, {animals()});
        Profile(f.appDir()).WriteString("Timer", "Timer Amount", stored);
        Profile(f.appDir()).WriteBool("Options", "Show Stats", false);
        f.start();
        f.mainform().tickTimer()->stop();
        QVERIFY(f.openPuzzle(book, 0));
        f.mainform().onTick();
        QCOMPARE(f.mainform().statusPanel()->timerPanel->text(), text);
    }

    // Time-out: "Errors", the message, and the window closes without the save question and
    // without a byte of the book changed, though a word had been found.
    void timeOutClosesWithoutSaving()
    {
        Timed t;
        t.setTimer(true, 5, 2, false);
        PuzzleForm *form = t.open(0);
        t.find(form, {1, 1}, {3, 1});
        QVERIFY(t.m().Slots[0].SlotSession->changed());
        const QByteArray before = test::readAll(t.book);
        t.f.sound.played.clear();
        t.f.dialogs.yesNoAnswers = {Answer::Yes};
        t.tick(14);
        QCOMPARE(t.m().OpenPuzzleCount(), 1);
        t.tick(1);
        QCOMPARE(t.f.dialogs.messages(),
                 QStringList{"Timed Puzzle: Sorry!  You have run out of time for this puzzle!"});
        for (const auto &shown : t.f.dialogs.shown)
            QVERIFY(shown.kind != QLatin1String("question"));
        QCOMPARE(t.m().OpenPuzzleCount(), 0);
        QCOMPARE(test::readAll(t.book), before);
        QCOMPARE(t.f.sound.played.size(), 1);
        QCOMPARE(t.f.sound.played[0].file, t.m().eventSoundFile(8));
        QVERIFY(!t.m().ClockWindow);
    }

    // Only the current window counts down; the other's time runs on all the same.
    void onlyTheCurrentPuzzleIsCounted()
    {
        Timed t;
        t.setTimer(true, 10, 2, false); // 30 s each
        PuzzleForm *first = t.open(0);
        t.tick(10);
        PuzzleForm *second = t.open(1);
        t.tick(5);
        QCOMPARE(t.status(), QStringLiteral("Time Left: 0:25"));
        t.tick(16); // the first puzzle's time is up, but it is not the current one
        QCOMPARE(t.m().OpenPuzzleCount(), 2);
        t.main().mdiArea()->setActiveSubWindow(first->subWindow());
        QCOMPARE(t.m().CurrentSlot, first->slot());
        t.tick();
        QCOMPARE(t.m().OpenPuzzleCount(), 1);
        QCOMPARE(t.m().CurrentSlot, second->slot());
        t.tick();
        QCOMPARE(t.status(), QStringLiteral("Time Left: 0:09"));
    }

    // Started at 23:59:30 for two minutes: the count goes on past midnight. Setting the
    // system clock does not move it; only time that really passes does.
    void countsAcrossMidnightAndIgnoresClockChanges()
    {
        Timed t({animals()}, QTime(23, 59, 30));
        t.setTimer(true, 2, 1, false);
        t.open(0);
        t.tick(20);
        QCOMPARE(t.status(), QStringLiteral("Time Left: 1:40"));
        t.tick(25); // 00:00:15
        QCOMPARE(t.f.clock.time.time(), QTime(0, 0, 15));
        QCOMPARE(t.status(), QStringLiteral("Time Left: 1:15"));
        t.f.clock.time = t.f.clock.time.addSecs(3 * 3600); // the system clock is put forward
        t.tick(5);
        QCOMPARE(t.status(), QStringLiteral("Time Left: 1:10"));
        t.f.clock.time = t.f.clock.time.addSecs(-5 * 3600); // and back, over midnight
        t.tick(5);
        QCOMPARE(t.status(), QStringLiteral("Time Left: 1:05"));
        QCOMPARE(t.m().OpenPuzzleCount(), 1);
        t.tick(65);
        QCOMPARE(t.m().OpenPuzzleCount(), 0);
    }

    // While the end-of-puzzle dialogs are up the time cannot run out.
    void completionPauseHoldsTheCount()
    {
        Timed t;
        t.setTimer(true, 5, 2, false);
        t.open(0);
        t.tick(5);
        const QString before = t.status();
        t.m().CompletionPause = true;
        t.tick(60);
        QCOMPARE(t.m().OpenPuzzleCount(), 1);
        QCOMPARE(t.status(), before);
        QVERIFY(t.f.dialogs.messages().isEmpty());
        // The date panel is kept current all the same.
        QCOMPARE(t.main().statusPanel()->datePanel->text(),
                 QStringLiteral("Wed Mar 11th, 2026  3:08p"));
        t.m().CompletionPause = false;
        t.tick();
        QCOMPARE(t.m().OpenPuzzleCount(), 0);
    }

    // The clock: shown beside the puzzle with the first puzzle, a black sector growing
    // clockwise from twelve o'clock over the grey face.
    void clockShowsTheElapsedShare()
    {
        Timed t;
        t.setTimer(true, 10, 2, true); // 30 s
        PuzzleForm *form = t.open(0);
        QVERIFY(t.m().ClockWindow);
        Clock2 *clock = t.m().ClockWindow;
        QVERIFY(clock->isVisible());
        QCOMPARE(clock->size(), QSize(twips::toPixels(1420), twips::toPixels(1220)));
        QVERIFY(clock->parentWidget() == &t.main()); // floats above the main window
        const QRect puzzle(form->subWindow()->mapToGlobal(QPoint(0, 0)), form->subWindow()->size());
        QVERIFY(clock->x() >= puzzle.right()); // to its right (or pushed back onto the screen)
        t.tick();
        QCOMPARE(t.m().ClockLastAngle, kEmptySectorAngle);

        auto pixel = [&](double angle) { // a point halfway out along a direction (VB angles)
            const double r = kClockRadius / 2.0;
            const QPointF p(kClockCentreX + r * std::cos(angle),
                            kClockCentreY - r * std::sin(angle));
            return clock->facePicture->image.pixelColor(twips::toPixels(p.x()),
                                                        twips::toPixels(p.y()));
        };
        const QColor black(Qt::black);
        QCOMPARE(pixel(0), Clock2::kFaceColour); // three o'clock still grey
        t.tick(15);                              // half the time
        QVERIFY(std::fabs(t.m().ClockLastAngle + 3 * kClockPi / 2) < 1e-4);
        QCOMPARE(pixel(0), black); // the right half is black
        QCOMPARE(pixel(kClockPi), Clock2::kFaceColour);
        t.tick(7.5); // three quarters
        QCOMPARE(pixel(kClockPi * 5 / 4), black);
        QCOMPARE(pixel(kClockPi * 3 / 4), Clock2::kFaceColour);
        // Another puzzle: a fresh face, no sector left over.
        PuzzleForm *second = t.open(1);
        QCOMPARE(t.m().ClockLastAngle, 0.0f);
        QCOMPARE(pixel(0), Clock2::kFaceColour);
        QCOMPARE(clock->ForSlot, second->slot());
        t.tick();
        QCOMPARE(t.m().ClockLastAngle, kEmptySectorAngle);
        // Back to the first puzzle: the clock follows it with a fresh face.
        t.main().mdiArea()->setActiveSubWindow(form->subWindow());
        QCOMPARE(clock->ForSlot, form->slot());
        QCOMPARE(t.m().ClockLastAngle, 0.0f);
        t.tick();
        QCOMPARE(pixel(kClockPi * 5 / 4), black); // its own three quarters
        // Its time runs out: the face is black all round as the message comes.
        QList<QColor> atTheEnd;
        t.f.dialogs.onMessage = [&] {
            for (double a : {0.0, kClockPi / 2 - 0.1, kClockPi / 2 + 0.1, double(kClockPi)})
                atTheEnd << pixel(a);
        };
        t.tick(7.5);
        QCOMPARE(atTheEnd, QList<QColor>(4, black));
        t.f.dialogs.onMessage = nullptr;
        // The clock stays for the other puzzle, and goes with the last puzzle window; the
        // setting stays.
        QCOMPARE(t.m().OpenPuzzleCount(), 1);
        QVERIFY(t.m().ClockWindow);
        ClosePuzzleWindow(t.m(), second->slot());
        QTRY_VERIFY(!t.m().ClockWindow);
        QVERIFY(t.m().settings.ClockView);
        QCOMPARE(t.m().profile.ReadBool("Timer", "Clock View", false), true);
    }

    // The close box, or Escape from the keyboard: the clock goes and stays away ("Clock
    // View" False).
    void clockCloseBoxTurnsItOff_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("close box") << false;
        QTest::newRow("Escape") << true;
    }
    void clockCloseBoxTurnsItOff()
    {
        QFETCH(bool, byKey);
        Timed t;
        t.m().profile.WriteBool("Timer", "Clock View", true);
        t.open(0);
        QPointer<Clock2> clock = t.m().ClockWindow;
        QVERIFY(clock);
        if (byKey)
            QTest::keyClick(clock, Qt::Key_Escape);
        else
            QTest::mouseClick(clock->titleBar, Qt::LeftButton, {}, QPoint(4, 3));
        QTRY_VERIFY(!clock);
        QVERIFY(!t.m().settings.ClockView);
        QCOMPARE(t.m().profile.ReadBool("Timer", "Clock View", true), false);
        t.tick(1);
        QVERIFY(!t.m().ClockWindow);
    }

    // A clock window the user closed comes back with the next second, unless one of the
    // program's dialogs is open. A message does not count, and going it leaves the dialog
    // beneath it open.
    void clockComesBackOnlyWithNoDialogOpen_data()
    {
        QTest::addColumn<bool>("timerDialog"); // the Set the Timer dialog is open
        QTest::addColumn<QString>("window");   // and over it, or alone, a window shown and gone
        QTest::addColumn<bool>("shownAtOnce"); // the window is still up at the tick
        QTest::addColumn<bool>("clockBack");
        QTest::newRow("nothing open") << false << QString() << false << true;
        QTest::newRow("the timer dialog") << true << QString() << false << false;
        QTest::newRow("a message alone") << false << "vx::OKForm" << true << true;
        QTest::newRow("a question alone") << false << "vx::YesNoForm" << true << false;
        QTest::newRow("a message gone from over the dialog")
            << true << "vx::OKForm" << false << false;
        QTest::newRow("a question gone from over the dialog")
            << true << "vx::YesNoForm" << false << false;
    }
    void clockComesBackOnlyWithNoDialogOpen()
    {
        QFETCH(bool, timerDialog);
        QFETCH(QString, window);
        QFETCH(bool, shownAtOnce);
        QFETCH(bool, clockBack);
        Timed t;
        t.setTimer(true, 10, 2, true);
        t.open(0);
        QPointer<Clock2> clock = t.m().ClockWindow;
        QVERIFY(clock && clock->isVisible());
        clock->hide();
        std::optional<TimerForm> dialog;
        if (timerDialog)
            dialog.emplace(t.m());
        std::unique_ptr<MessageForm> over;
        if (window == QLatin1String("vx::OKForm"))
            over = std::make_unique<OKForm>();
        else if (!window.isEmpty())
            over = std::make_unique<YesNoForm>();
        bool clockWhileUp = !clockBack;
        if (over) {
            over->present(QStringLiteral("Sure?"), QStringLiteral("T"));
            const QByteArray className = window.toLatin1(); // kept until the form is found
            test::whenModal(className.constData(), [&](QWidget *w) {
                if (shownAtOnce) {
                    t.tick(1);
                    clockWhileUp = clock->isVisible();
                }
                static_cast<MessageForm *>(w)->defaultButton->click();
            });
            over->exec();
        }
        if (shownAtOnce) {
            QCOMPARE(clockWhileUp, clockBack);
        } else {
            t.tick(1);
            QCOMPARE(clock->isVisible(), clockBack);
        }
    }

    // The end of the program takes the clock away without switching it off: it is back at
    // the next start. Quitting closes every window that is left, as the desktop does.
    void exitKeepsTheClock()
    {
        Timed t;
        t.m().profile.WriteBool("Timer", "Clock View", true);
        t.open(0);
        QPointer<Clock2> clock = t.m().ClockWindow;
        QVERIFY(clock && clock->isVisible());
        t.main().Shutdown();
        QTRY_VERIFY(!clock);
        QApplication::closeAllWindows();
        QVERIFY(t.m().settings.ClockView);
        QCOMPARE(t.m().profile.ReadBool("Timer", "Clock View", false), true);
    }

    // Dragged by its title bar: an outline of the window follows the pointer, and the
    // window moves where the button is let go. Presses below the bar do nothing.
    void clockIsDraggedByItsTitleBar()
    {
        Timed t;
        t.open(0);
        Clock2 *clock = t.m().ClockWindow;
        const QPoint from = clock->pos();
        QTest::mousePress(clock->facePicture, Qt::LeftButton, {}, QPoint(40, 20));
        QTest::mousePress(clock->titleBar, Qt::LeftButton, {}, QPoint(40, 3));
        QVERIFY(clock->titleBar->dragging());
        QVERIFY(clock->titleBar->outline() && clock->titleBar->outline()->isVisible());
        QMouseEvent move(QEvent::MouseMove, QPointF(70, 23),
                         clock->titleBar->mapToGlobal(QPointF(70, 23)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(clock->titleBar, &move);
        QCOMPARE(clock->titleBar->outline()->geometry(),
                 QRect(clock->frameGeometry().topLeft() + QPoint(30, 20),
                       clock->frameGeometry().size()));
        QCOMPARE(clock->pos(), from); // the window itself waits for the release
        QTest::mouseRelease(clock->titleBar, Qt::LeftButton, {}, QPoint(70, 23));
        QCOMPARE(clock->pos(), from + QPoint(30, 20));
        QTRY_VERIFY(!clock->titleBar->outline());
        // Active and inactive captions differ.
        clock->activateWindow();
        QTRY_VERIFY(clock->isActiveWindow());
        const QColor active = clock->titleBar->captionColour();
        t.main().activateWindow();
        QTRY_VERIFY(!clock->isActiveWindow());
        QVERIFY(clock->titleBar->captionColour() != active);
    }

    void clockStaysOnTheScreen_data()
    {
        QTest::addColumn<QRect>("puzzle");
        QTest::addColumn<QPoint>("clock");
        const QRect screen(0, 0, 1024, 768);
        const int gap = twips::toPixels(100), below = twips::toPixels(1100);
        QTest::newRow("beside") << QRect(100, 100, 300, 200) << QPoint(400 + gap, 100 + below);
        QTest::newRow("at the right edge")
            << QRect(700, 100, 324, 200) << QPoint(1024 - 95, 100 + below);
        QTest::newRow("at the bottom") << QRect(100, 740, 300, 20) << QPoint(400 + gap, 768 - 81);
        QTest::newRow("off the left") << QRect(-900, -300, 300, 200) << QPoint(0, 0);
    }
    void clockStaysOnTheScreen()
    {
        QFETCH(QRect, puzzle);
        QFETCH(QPoint, clock);
        QCOMPARE(ClockPlacement(puzzle, QSize(95, 81), QRect(0, 0, 1024, 768)), clock);
    }

    // The timer dialog: what it shows, how it clamps and refuses, what OK writes.
    void timerDialogLoads()
    {
        Timed t;
        t.setTimer(false, 42, 1, true);
        TimerForm form(t.m());
        QCOMPARE(form.windowTitle(), QStringLiteral("Set the Timer"));
        QVERIFY(ModalForm::anyOpen());
        QVERIFY(!form.timerOnCheck->isChecked());
        QVERIFY(form.clockCheck->isChecked());
        QVERIFY(form.absoluteTimeOption->isChecked());
        QCOMPARE(form.amountLabel->text(), QStringLiteral("Time to solve entire puzzle (in Mins)"));
        QCOMPARE(form.amountEdit->text(), QStringLiteral("42"));
        QCOMPARE(form.amountEdit->selectedText(), QStringLiteral("42"));
        for (QWidget *w :
             {static_cast<QWidget *>(form.amountEdit), static_cast<QWidget *>(form.amountBar),
              static_cast<QWidget *>(form.absoluteTimeOption)})
            QVERIFY(!w->isEnabled());
        form.timerOnCheck->click();
        QVERIFY(form.amountEdit->isEnabled() && form.amountBar->isEnabled());
        form.perWordOption->click();
        QCOMPARE(form.amountLabel->text(), QStringLiteral("Time allowed per word (in Seconds)"));
        // Up raises the amount, by key or by the top arrow; the bottom arrow lowers it to
        // the method's least and no further, the top one to 99.
        form.show();
        QScrollBar *bar = form.amountBar;
        QTest::keyClick(bar, Qt::Key_Up);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("43"));
        const QPoint top(bar->width() / 2, 2), bottom(bar->width() / 2, bar->height() - 3);
        QTest::mouseClick(bar, Qt::LeftButton, {}, top);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("44"));
        for (int i = 0; i < 60; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bottom);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("5"));
        for (int i = 0; i < 120; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, top);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("99"));
        form.helpButton->click();
        QCOMPARE(t.f.help.requests.last(), (QPair<int, int>(1, 1037)));
        form.reject();
        QVERIFY(!ModalForm::anyOpen());
        QCOMPARE(t.m().settings.TimerAmount, qint16(42)); // Cancel writes nothing
    }

    // The menu entry, its key and the toolbar button all open the dialog.
    void timerDialogIsReachable_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "Setthetimer";
        QTest::newRow("toolbar") << "toolbar:timer";
        QTest::newRow("Ctrl+T") << "key";
    }
    void timerDialogIsReachable()
    {
        QFETCH(QString, way);
        Timed t;
        PuzzleForm *form = t.open(0);
        bool shown = false;
        test::whenModal("vx::TimerForm", [&](QWidget *w) {
            shown = true;
            static_cast<QDialog *>(w)->reject();
        });
        if (way == QLatin1String("key")) {
            t.main().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&t.main()));
            form->gridBox->setFocus();
            QTest::keySequence(form->gridBox, QKeySequence(Qt::CTRL | Qt::Key_T));
        } else if (way.startsWith(QLatin1String("toolbar:"))) {
            t.main().toolbar()->findChild<QToolButton *>(way)->click();
        } else {
            t.main().action(way)->trigger();
        }
        QVERIFY(shown);
        QVERIFY(!ModalForm::anyOpen());
    }

    void timerDialogAmounts_data()
    {
        QTest::addColumn<bool>("wholePuzzle");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // -1: refused
        QTest::newRow("150 refused") << true << "150" << -1;
        QTest::newRow("1 minute becomes 2") << true << "1" << 2;
        QTest::newRow("1 second becomes 5") << false << "1" << 5;
        QTest::newRow("99 kept") << false << "99" << 99;
        QTest::newRow("negative") << true << "-8" << 2;
        QTest::newRow("not a number") << false << "soon" << 5;
        QTest::newRow("digits then text") << true << "12 min" << 12;
        QTest::newRow("far too large") << true << "99999999999999" << -1;
    }
    void timerDialogAmounts()
    {
        QFETCH(bool, wholePuzzle);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Timed t;
        t.setTimer(true, 30, 2, true);
        TimerForm form(t.m());
        form.show();
        (wholePuzzle ? form.absoluteTimeOption : form.perWordOption)->click();
        form.amountEdit->setText(typed);
        form.okButton->click();
        if (stored < 0) {
            QCOMPARE(
                t.f.dialogs.messages(),
                QStringList{
                    "Set The Timer: The time you have entered is too large!  Please re-enter!"});
            QCOMPARE(t.f.sound.played.last().file, t.m().eventSoundFile(8));
            QVERIFY(form.isVisible());
            QCOMPARE(t.m().settings.TimerAmount, qint16(30));
            return;
        }
        QVERIFY(!form.isVisible());
        QCOMPARE(t.m().settings.TimerAmount, qint16(stored));
        QCOMPARE(t.m().profile.ReadInt("Timer", "Timer Amount", 0), qint16(stored));
        QCOMPARE(t.m().profile.ReadInt("Timer", "Timer Method", 0), qint16(wholePuzzle ? 1 : 2));
    }

    // Every value can be set from the keyboard: Tab reaches the amount's up/down control, Up
    // and Down step the amount in its box, and the bar follows a typed amount.
    void timerDialogByKeyboard()
    {
        Timed t;
        t.setTimer(true, 30, 2, true);
        TimerForm form(t.m());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.focusWidget(), form.amountEdit);
        QTest::keyClick(form.amountEdit, Qt::Key_Tab);
        QCOMPARE(form.focusWidget(), form.amountBar);
        QTest::keyClick(form.amountBar, Qt::Key_Up);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("31"));

        form.amountEdit->setFocus();
        QTest::keyClick(form.amountEdit, Qt::Key_Up);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("32"));
        QTest::keyClick(form.amountEdit, Qt::Key_Down);
        QTest::keyClick(form.amountEdit, Qt::Key_Down);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("30"));

        // Typed, then stepped: the step starts from what was typed.
        form.amountEdit->selectAll();
        QTest::keyClicks(form.amountEdit, "60");
        QCOMPARE(form.amountBar->value(), -60);
        QTest::keyClick(form.amountEdit, Qt::Key_Down);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("59"));
        // Too large to keep: the bar stands at the top, and one step down is just below it.
        form.amountEdit->selectAll();
        QTest::keyClicks(form.amountEdit, "150");
        QCOMPARE(form.amountBar->value(), -99);
        const QPoint bottom(form.amountBar->width() / 2, form.amountBar->height() - 3);
        QTest::mouseClick(form.amountBar, Qt::LeftButton, {}, bottom);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("98"));
        // Below the method's least: the bar at the bottom, Up one above it.
        form.amountEdit->selectAll();
        QTest::keyClicks(form.amountEdit, "1");
        QCOMPARE(form.amountBar->value(), -5);
        QTest::keyClick(form.amountEdit, Qt::Key_Up);
        QCOMPARE(form.amountEdit->text(), QStringLiteral("6"));
        form.okButton->click();
        QCOMPARE(t.m().settings.TimerAmount, qint16(6));
    }

    // Enter is OK only for an amount within the range; otherwise it is swallowed.
    void timerDialogEnter()
    {
        Timed t;
        TimerForm form(t.m());
        form.show();
        form.amountEdit->setText("150");
        QTest::keyClick(form.amountEdit, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QVERIFY(t.f.dialogs.messages().isEmpty());
        form.amountEdit->setText("3");
        QTest::keyClick(form.amountEdit, Qt::Key_Return); // below the per-word range
        QVERIFY(form.isVisible());
        form.amountEdit->setText("20");
        QTest::keyClick(form.amountEdit, Qt::Key_Return);
        QVERIFY(!form.isVisible());
        QCOMPARE(t.m().settings.TimerAmount, qint16(20));
    }

    // Switching the timer on in the dialog starts the current puzzle's count afresh and
    // gives the clock a fresh face; OK without touching the switch leaves the count alone.
    void timerDialogRestartsTheCount()
    {
        Timed t;
        t.setTimer(false, 10, 2, true);
        t.open(0);
        t.tick(20);
        const double started = t.m().Slots[0].SlotSession->startTime();
        {
            TimerForm form(t.m());
            form.okButton->click();
        }
        QCOMPARE(t.m().Slots[0].SlotSession->startTime(), started);
        {
            TimerForm form(t.m());
            form.timerOnCheck->click();
            form.okButton->click();
        }
        QVERIFY(t.m().settings.TimerOn);
        QCOMPARE(t.m().Slots[0].SlotSession->startTime(), t.m().TimerSeconds());
        t.tick(); // the clock appears now
        QVERIFY(t.m().ClockWindow);
        QCOMPARE(t.status(), QStringLiteral("Time Left: 0:30"));
        t.tick(10);
        {
            TimerForm form(t.m());
            form.okButton->click();
        }
        QCOMPARE(t.m().ClockLastAngle, 0.0f); // the clock was cleared and its face drawn
        t.tick();
        QCOMPARE(t.status(), QStringLiteral("Time Left: 0:20"));
    }

    // Saving keeps the time left only while the timer is on, and a reopened puzzle goes on
    // from it; a damaged stored value gives the full time instead of an instant time-out.
    void savedTimeLeft_data()
    {
        QTest::addColumn<bool>("timerOn");
        QTest::addColumn<float>("before");
        QTest::addColumn<float>("after");
        QTest::newRow("timer on") << true << 7.0f << 20.0f;
        QTest::newRow("timer off") << false << 7.0f << 7.0f;
    }
    void savedTimeLeft()
    {
        QFETCH(bool, timerOn);
        QFETCH(float, before);
        QFETCH(float, after);
        Timed t;
        t.setTimer(timerOn, 10, 2, false);
        QList<WordEntry> words = t.stored(0).words;
        QVERIFY(!WriteProgress(t.book, 100, words, before));
        PuzzleForm *form = t.open(0);
        t.find(form, {1, 1}, {3, 1});
        t.tick(10);
        t.f.dialogs.yesNoAnswers = {Answer::No};
        t.main().solveCommands().PuzzleSave_Click();
        QCOMPARE(t.stored(0).fixed.TimeLeft, after);
        QCOMPARE(t.stored(0).words[0].FoundFlag, 'Y');
        if (!timerOn)
            return;
        t.tick(100);
        t.open(0);
        t.tick();
        QCOMPARE(t.status(), QStringLiteral("Time Left: 0:20"));
    }

    void damagedTimeLeft_data()
    {
        QTest::addColumn<float>("stored");
        QTest::newRow("negative") << -40.0f;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
        QTest::newRow("huge") << 1.0e30f;
    }
    void damagedTimeLeft()
    {
        QFETCH(float, stored);
        Timed t;
        t.setTimer(true, 10, 2, false);
        QList<WordEntry> words = t.stored(0).words;
        words[1].FoundFlag = 'Y';
        QVERIFY(!WriteProgress(t.book, 100, words, stored));
        t.open(0);
        t.tick();
        QCOMPARE(t.status(), QStringLiteral("Time Left: 0:30"));
        QCOMPARE(t.m().OpenPuzzleCount(), 1);
    }
};

QTEST_MAIN(TestTimer)
#include "tst_timer.moc"
