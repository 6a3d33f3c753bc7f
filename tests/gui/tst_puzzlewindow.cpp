// The puzzle windows on the desktop: arranging them, which one is active after a close,
// selections made with keys and the mouse together, and the menu's shortcut keys from
// wherever the focus is.

#include "core/solve/selection.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/clock2.h"
#include "gui/solve/puzzleform.h"
#include "guifixture.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>

using namespace vx;
using vx::test::cellPoint;

namespace
{

// The sample book open on a desktop of a fixed size.
class Desk
{
public:
    // The window is shown at a fixed size and made active, waiting until it is, so that keys and
    // window activation reach it.
    Desk()
    {
        f.start();
        m().settings.ShowStatsOnLoad = false;
        main().showNormal();
        main().resize(1100, 760);
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }
    MainModule &m() { return f.module(); }
    Mainform &main() { return f.mainform(); }
    // Opens the given record of the sample book through the fixture.
    PuzzleForm *open(int record) { return f.openPuzzle(f.path("sample.pbk"), record); }
    QMdiSubWindow *active() { return main().mdiArea()->activeSubWindow(); }

    test::GuiFixture f;
};

} // namespace

class TestPuzzleWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arrangeKeepsEachWindowsSize()
    {
        Desk d;
        QList<QMdiSubWindow *> subs;
        QList<QSize> sizes;
        for (int record : {0, 2, 1}) { // record 2 has a picture panel
            PuzzleForm *form = d.open(record);
            QVERIFY(form && form->subWindow());
            subs << form->subWindow();
            sizes << form->subWindow()->size();
        }
        // Records 0 and 2 open at different sizes, so keeping each window's size is a real check.
        QVERIFY(sizes[0] != sizes[1]);
        d.main().PuzzleArrange_Click();
        for (int i = 0; i < subs.size(); ++i)
            QCOMPARE(subs[i]->size(), sizes[i]);
        // Cascaded: every window a step further down and right than the one before.
        QList<QPoint> corners;
        // StackingOrder runs from bottom to top, so each window must lie right of and below the
        // one beneath it.
        for (QMdiSubWindow *sub : d.main().mdiArea()->subWindowList(QMdiArea::StackingOrder))
            corners << sub->pos();
        for (int i = 1; i < corners.size(); ++i) {
            QVERIFY(corners[i].x() > corners[i - 1].x());
            QVERIFY(corners[i].y() > corners[i - 1].y());
        }
        // A window maximized and restored comes back at its size.
        subs[1]->showMaximized();
        subs[1]->showNormal();
        QCOMPARE(subs[1]->size(), sizes[1]);
    }

    void closingActivatesTheWindowBeneath()
    {
        Desk d;
        PuzzleForm *a = d.open(0);
        PuzzleForm *b = d.open(1);
        PuzzleForm *c = d.open(3);
        QVERIFY(a && b && c);
        QCOMPARE(d.active(), c->subWindow());
        // The newest window closes: the one opened before it is beneath.
        const int bSlot = b->slot();
        ClosePuzzleWindow(d.m(), c->slot());
        // QTRY_COMPARE waits for the activation, which follows the close through the event loop.
        QTRY_COMPARE(d.active(), b->subWindow());
        QCOMPARE(d.m().CurrentSlot, bSlot);
        c = d.open(3);
        // Stacking is now a above c above b, since c was opened last and a was then raised.
        d.main().mdiArea()->setActiveSubWindow(a->subWindow()); // a on top, c beneath it
        QCOMPARE(d.m().CurrentSlot, a->slot());
        const int cSlot = c->slot();
        ClosePuzzleWindow(d.m(), a->slot());
        QTRY_COMPARE(d.active(), c->subWindow());
        QCOMPARE(d.m().CurrentSlot, cSlot);
        // Closed with the child window's own key, the top window hands over the same way.
        d.main().mdiArea()->setActiveSubWindow(b->subWindow());
        b->gridBox->setFocus();
        // Ctrl+F4 sent to b's grid closes b; with a and b gone only c remains open.
        QTest::keySequence(b->gridBox, QKeySequence(Qt::CTRL | Qt::Key_F4));
        QTRY_COMPARE(d.active(), c->subWindow());
        QCOMPARE(d.m().OpenPuzzleCount(), 1);
    }

    // Every menu entry with a shortcut key, from wherever the focus is on the desktop. The
    // commands themselves are tested elsewhere: here each entry only counts its triggers.
    void menuShortcutsWorkEverywhere_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("grid") << QStringLiteral("grid");
        QTest::newRow("word list") << QStringLiteral("list");
        QTest::newRow("main window") << QStringLiteral("main");
        QTest::newRow("second puzzle's grid") << QStringLiteral("second");
        QTest::newRow("the clock") << QStringLiteral("clock");
    }
    void menuShortcutsWorkEverywhere()
    {
        QFETCH(QString, focus);
        Desk d;
        PuzzleForm *form = d.open(0);
        PuzzleForm *second = d.open(1);
        QVERIFY(form && second);
        d.main().mdiArea()->setActiveSubWindow(form->subWindow());
        // The MDI area is the target for "main" and for any row that does not pick a widget.
        QWidget *target = d.main().mdiArea(); // the desktop around the puzzles
        if (focus == QLatin1String("grid"))
            target = form->gridBox;
        else if (focus == QLatin1String("list"))
            target = form->wordList;
        else if (focus == QLatin1String("second"))
            target = second->gridBox;
        // For "second" the second puzzle's window is also made active, so its grid's focus is
        // inside the active window.
        if (focus == QLatin1String("second"))
            d.main().mdiArea()->setActiveSubWindow(second->subWindow());
        // The clock is a separate top-level window; it is activated and the test waits until it is
        // active before focusing it.
        if (focus == QLatin1String("clock")) {
            QVERIFY(d.m().ClockWindow);
            target = d.m().ClockWindow;
            target->activateWindow();
            QTRY_VERIFY(target->isActiveWindow());
        }
        // StrongFocus lets targets that would not normally take focus, such as the MDI area or the
        // clock, hold it.
        target->setFocusPolicy(Qt::StrongFocus);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);

        int keys = 0;
        // Every named action with a shortcut is disconnected from its handlers, so its command
        // does not run, then must be triggered exactly once by its key; a key that triggered twice
        // or not at all fails the row.
        for (QAction *action : d.main().findChildren<QAction *>()) {
            if (action->shortcut().isEmpty() || action->objectName().isEmpty())
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QSignalSpy spy(action, &QAction::triggered);
            QTest::keySequence(QApplication::focusWidget(), action->shortcut());
            QVERIFY2(spy.count() == 1, qPrintable(action->objectName() + QStringLiteral(" (") +
                                                  action->shortcut().toString() +
                                                  QStringLiteral(") did not trigger")));
            ++keys;
        }
        // The entries of the menu table that have a key, F1, and the three zoom entries.
        QCOMPARE(keys, 28);
    }

    // With no puzzle open, only the entries that need none answer their keys.
    void puzzleKeysDoNothingWithoutAPuzzle()
    {
        Desk d;
        d.main().mdiArea()->setFocus();
        // Fourteen entries that need an open puzzle: their keys must trigger nothing, while every
        // other keyed entry triggers once.
        const QStringList puzzleCommands = {
            "PuzzleNew",   "PuzzleSave",       "PuzzleClose",    "JumptoPuzzle", "PuzzleMove0",
            "PuzzleMove1", "PuzzlePrint",      "Showaword",      "ShowEntire",   "ShowHidden",
            "PuzzleStats", "CopyGridasBitmap", "CopyGridasText", "CopyWordlist"};
        for (QAction *action : d.main().findChildren<QAction *>()) {
            if (action->shortcut().isEmpty() || action->objectName().isEmpty())
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QSignalSpy spy(action, &QAction::triggered);
            QTest::keySequence(d.main().mdiArea(), action->shortcut());
            QCOMPARE(spy.count(), puzzleCommands.contains(action->objectName()) ? 0 : 1);
        }
    }

    // A selection started from the keyboard while drag mode is on, and every way it ends.
    void keyboardSelectionInDragMode_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("found");
        QTest::newRow("found") << "end key" << QString() << true;
        QTest::newRow("refused") << "same cell"
                                 << "There is no word at the coordinates you selected!" << false;
        QTest::newRow("Escape") << "escape" << QString() << false;
        QTest::newRow("right click") << "right click" << QString() << false;
        QTest::newRow("mouse moves and releases, then the end key")
            << "mouse then end key" << QString() << true;
        QTest::newRow("a press starts a drag of its own") << "drag" << QString() << true;
    }
    void keyboardSelectionInDragMode()
    {
        QFETCH(QString, ending);
        QFETCH(QString, message);
        QFETCH(bool, found);
        Desk d;
        // Drag mode is on before the puzzle opens.
        d.m().settings.DragDropOn = true;
        PuzzleForm *form = d.open(0);
        const PuzzleSession &s = form->session();
        const QString word = s.word(0);
        const Cell start{s.cells(0).startCol, s.cells(0).startRow};
        const Cell end{s.cells(0).endCol, s.cells(0).endRow};
        // Another cell on the start cell's row: column 2 when the word starts in column 1,
        // otherwise column 1.
        const Cell elsewhere{start.col == 1 ? 2 : 1, start.row};
        QAction *dragCommand = d.main().action("DragandDrop");
        // The letter colour of an unselected cell, against which all three cells are checked at
        // the end.
        const QColor text = form->letterColour(elsewhere);
        form->gridBox->setFocus();
        // Moves the session cursor to the cell, then sends the key to the grid.
        auto keyAt = [&](Cell cell, Qt::Key key) {
            form->session().setCursor(cell);
            QTest::keyClick(form->gridBox, key);
        };

        // Space starts a selection at the word's start, which recolours that cell and disables the
        // Drag and Drop command until the selection ends.
        keyAt(start, Qt::Key_Space);
        QVERIFY(form->session().selecting());
        QVERIFY(form->letterColour(start) != text);
        QVERIFY(!dragCommand->isEnabled());

        if (ending == QLatin1String("end key")) {
            keyAt(end, Qt::Key_Return);
        } else if (ending == QLatin1String("same cell")) {
            keyAt(start, Qt::Key_Space);
        } else if (ending == QLatin1String("escape")) {
            QTest::keyClick(form->gridBox, Qt::Key_Escape);
        } else if (ending == QLatin1String("right click")) {
            QTest::mouseClick(form->gridBox, Qt::RightButton, {}, cellPoint(end.col, end.row));
        } else if (ending == QLatin1String("mouse then end key")) {
            // Moving and releasing the mouse without a press leaves the keyboard selection running
            // and draws no rubber line; Space at the word's end then finishes it.
            QTest::mouseMove(form->gridBox, cellPoint(elsewhere.col, elsewhere.row));
            QTest::mouseRelease(form->gridBox, Qt::LeftButton, {},
                                cellPoint(elsewhere.col, elsewhere.row));
            QVERIFY(form->session().selecting());
            QVERIFY(!form->rubberLine->isVisible());
            QVERIFY(!dragCommand->isEnabled());
            QVERIFY(d.f.dialogs.messages().isEmpty());
            keyAt(end, Qt::Key_Space);
        } else {
            // A mouse press at the start begins a drag of its own, and releasing it at the end
            // finds the word.
            QTest::mousePress(form->gridBox, Qt::LeftButton, {}, cellPoint(start.col, start.row));
            QTest::mouseMove(form->gridBox, cellPoint(end.col, end.row));
            QTest::mouseRelease(form->gridBox, Qt::LeftButton, {}, cellPoint(end.col, end.row));
        }

        // Every ending leaves no selection, hides the rubber line, enables Drag and Drop again and
        // restores the letter colours.
        QVERIFY(!form->session().selecting());
        QVERIFY(!form->rubberLine->isVisible());
        QVERIFY(dragCommand->isEnabled());
        for (const Cell cell : {start, end, elsewhere})
            QCOMPARE(form->letterColour(cell), text);
        // The word has left the remaining list exactly when the row expects it found.
        QCOMPARE(!form->remainingWords().contains(word), found);
        // A refusal's text is shown with the "Solving a Puzzle: " prefix.
        QCOMPARE(d.f.dialogs.messages(),
                 message.isEmpty() ? QStringList()
                                   : QStringList{QStringLiteral("Solving a Puzzle: ") + message});
    }

    // The Drag and Drop key is refused while a drag is under way; the drag goes on.
    void dragModeCannotChangeDuringADrag()
    {
        Desk d;
        d.m().settings.DragDropOn = true;
        // The menu entry is checked to match the setting before the puzzle opens.
        d.main().action("DragandDrop")->setChecked(true);
        PuzzleForm *form = d.open(0);
        const PuzzleSession &s = form->session();
        const QString word = s.word(0);
        const WordCells cells = s.cells(0);
        form->gridBox->setFocus();
        QTest::mousePress(form->gridBox, Qt::LeftButton, {},
                          cellPoint(cells.startCol, cells.startRow));
        // Ctrl+A, sent in the middle of the drag, leaves drag mode set.
        QTest::keySequence(form->gridBox, QKeySequence(Qt::CTRL | Qt::Key_A));
        QVERIFY(d.m().settings.DragDropOn);
        QTest::mouseRelease(form->gridBox, Qt::LeftButton, {},
                            cellPoint(cells.endCol, cells.endRow));
        // Releasing at the word's end still completes the drag and finds the word.
        QVERIFY(!form->remainingWords().contains(word));
        QVERIFY(d.main().action("DragandDrop")->isEnabled());
    }
};

QTEST_MAIN(TestPuzzleWindow)
#include "tst_puzzlewindow.moc"
