/*
 * Checks the main window shell of a started program, in several parts. It covers the menu entries'
 * captions, shortcuts and help contexts, and the toolbar that reuses those entries' actions. It
 * also covers which commands are enabled with and without an open puzzle, and the status bar panel
 * layout. Last, it checks how toggles, paths and window geometry are written to the kv20.ini
 * profile and read back. Each test starts its own GuiFixture, and some write the profile before
 * start() to control what the program loads. Persistence tests start a second fixture over a
 * copied profile.
 */
#include "bookfixture.h"
#include "core/storage/settings.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/shell/splashwindow.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solvecommands.h"
#include "guifixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace vx;

namespace
{

// Every command that needs a puzzle, by menu entry name.
const QStringList kPuzzleCommands = {"PuzzleNew",     "PuzzleSave",   "PuzzleClose", "Showaword",
                                     "ShowEntire",    "ShowHidden",   "PuzzleStats", "PuzzlePrint",
                                     "PuzzleArrange", "JumptoPuzzle", "PuzzleMove0", "PuzzleMove1",
                                     "Clipboard"};

// Separators are skipped. Every other toolbar action is expected to be shown by a QToolButton;
// qobject_cast gives null for any other widget.
QList<QToolButton *> toolbarButtons(Mainform &w)
{
    QList<QToolButton *> buttons;
    for (QAction *a : w.toolbar()->actions()) {
        if (!a->isSeparator())
            buttons << qobject_cast<QToolButton *>(w.toolbar()->widgetForAction(a));
    }
    return buttons;
}

// The toolbar buttons that can be pressed, by name.
QStringList enabledButtons(Mainform &w)
{
    QStringList names;
    for (QToolButton *b : toolbarButtons(w)) {
        if (b->isEnabled())
            names << b->objectName();
    }
    return names;
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per action, named after the action, with its caption, shortcut text and help
    // context. 0 stands for entries given no context here.
    void menuTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<int>("help");
        auto row = [](const char *name, const char *caption, const char *shortcut, int help) {
            QTest::newRow(name) << QString(name) << QString(caption) << QString(shortcut) << help;
        };
        row("File", "&File", "", 1015);
        row("PuzzleNew", "&New (Clear All Puzzles)", "Ctrl+N", 1016);
        row("PuzzleOpen", "&Open (Load a New Puzzle Book)", "Ctrl+O", 1017);
        row("PuzzleSave", "&Save (Work On Puzzle Later)", "Ctrl+S", 1018);
        row("PuzzleClose", "&Close (a Particular Puzzle)", "Ctrl+C", 1014);
        row("JumptoPuzzle", "&Get a Puzzle...", "Ctrl+J", 1022);
        row("PuzzleMove0", "&Forward One Puzzle", "F2", 1019);
        row("PuzzleMove1", "&Backward One Puzzle", "F3", 1001);
        row("PuzzlePrint", "&Print (a Loaded Puzzle)...", "Ctrl+P", 1027);
        row("PuzzleEnd", "E&xit Vexillograndiana!", "Ctrl+Q", 0);
        row("SHow", "&Show", "", 1041);
        row("Showaword", "Show a &Word", "Ctrl+W", 1038);
        row("ShowEntire", "Show &Entire Puzzle", "Ctrl+E", 1039);
        row("ShowHidden", "Show &Hidden Word/Phrase", "Ctrl+H", 1040);
        row("PuzzleStats", "Pu&zzle Stats...", "Ctrl+Z", 1030);
        row("PuzzleArrange", "&Arrange Puzzles", "", 1000);
        row("Configure", "Configure", "", 1009);
        row("Getpuzzleatstart", "&Get Puzzle At Program Start", "", 1009);
        row("Showstats", "&Show Stats When Loading Puzzle", "", 1009);
        row("ShowPicture", "Show &Picture", "", 1009);
        row("ShowToolbar", "Show &Toolbar", "", 1009);
        row("ShowStatusBar", "Show Status &Bar", "", 1009);
        row("ZoomIn", "Zoom &In", "Ctrl+=", 1044);
        row("ZoomOut", "Zoom &Out", "Ctrl+-", 1044);
        row("ActualSize", "A&ctual Size", "Ctrl+0", 1044);
        row("Options", "&Options", "", 1025);
        row("PuzzleFont", "Puzzle &Font...", "Ctrl+F", 1029);
        row("Setthetimer", "Set the &Timer...", "Ctrl+T", 1037);
        row("Circlingmethod", "C&ircling Method...", "Ctrl+I", 1007);
        row("Setpaths", "Set &Paths...", "", 1036);
        row("Sound", "&Sound...", "Ctrl+U", 1042);
        row("DragandDrop", "&Drag and Drop", "Ctrl+A", 1012);
        row("Clipboard", "Copy to Clipboard", "", 1011);
        row("CopyGridasBitmap", "Copy Puzzle Grid as Bit&map", "Ctrl+M", 1011);
        row("CopyGridasText", "Copy Puzzle Grid as Te&xt", "Ctrl+X", 1011);
        row("CopyWordlist", "Copy Word&list", "Ctrl+L", 1011);
        row("Build", "&Build", "", 8);
        row("BuildaPuzzle", "Build A Puzzle...", "", 1006);
        row("PuzzleBuild", "From &Scratch...", "Ctrl+B", 1003);
        row("BuildTextFile", "From an &ASCII text file...", "Ctrl+K", 1002);
        row("PuzzleWordList", "Typing a &Wordlist...", "Ctrl+G", 1004);
        row("RandomPuzzle", "Using a &Dictionary...", "Ctrl+D", 1005);
        row("EditExisting", "&Edit Puzzle...", "", 1013);
        row("DeletePuzzle", "De&lete Puzzle...", "", 2001);
        row("Help", "&Help", "", 0);
        row("Contents", "&Contents", "", 0);
        row("Search", "&Search For Help On...", "", 0);
        row("TechSupport", "&Obtaining Technical Support...", "", 0);
        row("About", "&About Vexillograndiana!", "", 0);
    }
    void menuTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QFETCH(int, help);
        // A fresh program for every row, so no row depends on another.
        test::GuiFixture f;
        f.start();
        // Actions are looked up by the object names that the table uses.
        QAction *a = f.mainform().action(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut().toString(), shortcut);
        QCOMPARE(Mainform::helpContext(a), help);
    }

    void toolbar()
    {
        test::GuiFixture f;
        f.start();
        QStringList items;
        // Separators are shown as "|", so the joined string checks both the order of the buttons
        // and the grouping.
        for (QAction *a : f.mainform().toolbar()->actions())
            items << (a->isSeparator() ? QStringLiteral("|") : a->toolTip());
        QCOMPARE(
            items.join(','),
            QStringLiteral("Clear All Puzzles,Open Puzzle Book,Save For Later,Print a Puzzle,|,"
                           "Get a Puzzle,Forward One Puzzle,Back One Puzzle,|,Show a Word,"
                           "Show Entire Puzzle,Show Hidden Word,Puzzle Stats,|,Puzzle Font,"
                           "Set the Timer,Circling Method,Define Sounds"));
        // Each button is its menu entry, the same action: a press runs the entry's command.
        const QStringList entries = {"PuzzleNew",    "PuzzleOpen",     "PuzzleSave",  "PuzzlePrint",
                                     "JumptoPuzzle", "PuzzleMove0",    "PuzzleMove1", "Showaword",
                                     "ShowEntire",   "ShowHidden",     "PuzzleStats", "PuzzleFont",
                                     "Setthetimer",  "Circlingmethod", "Sound"};
        // Buttons and entries are compared in order. The fifteen entries have to line up with the
        // fifteen non-separator buttons.
        const QList<QToolButton *> buttons = toolbarButtons(f.mainform());
        QCOMPARE(buttons.size(), entries.size());
        for (int i = 0; i < buttons.size(); ++i) {
            QAction *entry = f.mainform().action(entries[i]);
            QCOMPARE(buttons[i]->defaultAction(), entry);
            // The buttons carry icons, yet the shared actions must not show them in the menus.
            QVERIFY(!entry->isIconVisibleInMenu()); // the menu looks as it did
        }
        QToolButton *open = f.mainform().toolbar()->findChild<QToolButton *>("toolbar:open");
        QVERIFY(open);
        open->click();
        QCOMPARE(f.dialogs.fileModes, QList<FileKind>{FileKind::Book});
        // Opening the chooser must not leave a busy cursor behind.
        QVERIFY(!QApplication::overrideCursor());
    }

    void commandStates()
    {
        test::GuiFixture f;
        const QString book = f.path("b.pbk");
        // A one-record book, enough to open and then close a puzzle.
        test::writeBook(book, {test::record("CAT", {{"CAT", 1, 1, 1, 3}})});
        f.start();
        f.module().settings.ShowStatsOnLoad = false;
        for (const QString &name : kPuzzleCommands)
            QVERIFY2(!f.mainform().action(name)->isEnabled(), qPrintable(name));
        for (const char *name : {"PuzzleOpen", "PuzzleFont", "Setthetimer", "Circlingmethod",
                                 "Sound", "RandomPuzzle", "Contents"})
            QVERIFY(f.mainform().action(name)->isEnabled());
        // With nothing open, only the five buttons for commands that need no puzzle can be
        // pressed.
        QCOMPARE(enabledButtons(f.mainform()),
                 (QStringList{"toolbar:open", "toolbar:font", "toolbar:timer", "toolbar:circle",
                              "toolbar:sound"}));
        f.mainform().PuzzleArrange_Click(); // nothing open: nothing happens

        f.dialogs.fileAnswers << book;
        // Answers for the file chooser and the puzzle chooser, taken in that order by the open
        // command below.
        f.dialogs.puzzleAnswers << 0;
        f.mainform().PuzzleOpen_Click(1);
        for (const QString &name : kPuzzleCommands)
            QVERIFY2(f.mainform().action(name)->isEnabled(), qPrintable(name));
        // With a puzzle open, every toolbar button is enabled.
        QCOMPARE(enabledButtons(f.mainform()).size(), toolbarButtons(f.mainform()).size());
        f.mainform().PuzzleClose_Click();
        // Runs pending events so the close has taken effect before the states are checked.
        QTest::qWait(0);
        for (const QString &name : kPuzzleCommands)
            QVERIFY2(!f.mainform().action(name)->isEnabled(), qPrintable(name));
        QCOMPARE(enabledButtons(f.mainform()).size(), 5);
    }

    void statusBarLayout_data()
    {
        QTest::addColumn<int>("widthTwips");
        QTest::newRow("wide") << 15000;
        QTest::newRow("narrow") << 7500;
        QTest::newRow("too narrow for the book panel") << 4800;
    }
    void statusBarLayout()
    {
        QFETCH(int, widthTwips);
        test::GuiFixture f;
        f.start();
        Mainform &w = f.mainform();
        w.setMinimumSize(10, 10);
        // Widths are chosen in twips and converted. The frame width is then read back, so the
        // expectations use the width the window really got.
        w.resize(twips::toPixels(widthTwips), 400);
        const int width = twips::fromPixels(w.outerGeometry().width());
        // The date panel sits 210 twips plus its own width from the right edge, and the timer
        // panel directly to its left. The book panel fills what is left after 105 twips; in the
        // narrowest row timerLeft is under 105, so bookWidth clamps to 0.
        const int dateLeft = width - Mainform::kDatePanelWidth - 210;
        const int timerLeft = dateLeft - Mainform::kTimerPanelWidth;
        const int bookWidth = std::max(0, timerLeft - 105);
        StatusPanel *bar = w.statusPanel();
        QCOMPARE(bar->datePanel->x(), twips::toPixels(dateLeft));
        QCOMPARE(bar->timerPanel->x(), twips::toPixels(timerLeft));
        // A hidden book panel keeps some width of its own, so its width only counts when bookWidth
        // is positive.
        QCOMPARE(bar->bookPanel->width() * (bookWidth > 0 ? 1 : 0), twips::toPixels(bookWidth));
        QCOMPARE(bar->bookPanel->isVisibleTo(bar), bookWidth > 0);
        // While the saved size is being restored the panels stay where they are.
        f.module().RestoringDesktop = true;
        // The frame grows by 100 pixels, yet with RestoringDesktop set the date panel must not
        // move.
        w.resize(w.width() + 100, 400);
        QCOMPARE(bar->datePanel->x(), twips::toPixels(dateLeft));
    }

    void togglesWriteAtOnce()
    {
        test::GuiFixture f;
        f.start();
        Mainform &w = f.mainform();
        Profile &p = f.module().profile;
        // Each toggle is written to the profile at once, without closing the program.
        w.Getpuzzleatstart_Click();
        QVERIFY(w.action("Getpuzzleatstart")->isChecked());
        QVERIFY(p.ReadBool("Options", "Get Puzzle At Beg", false));
        w.ShowToolbar_Click();
        QVERIFY(w.toolbar()->isHidden());
        QCOMPARE(p.ReadString("Desktop", "Toolbar", ""), QByteArray("False"));
        w.ShowStatusBar_Click();
        QVERIFY(w.statusPanel()->isHidden());
        QCOMPARE(p.ReadString("Desktop", "Status Bar", ""), QByteArray("False"));
        w.solveCommands().Showstats_Click();
        QVERIFY(!p.ReadBool("Options", "Show Stats", true));
        w.solveCommands().DragandDrop_Click();
        QVERIFY(p.ReadBool("Options", "Drag and Drop", false));
        w.solveCommands().ShowPicture_Click();
        QVERIFY(!p.ReadBool("Options", "Show Picture", true));

        // The next start comes up without toolbar and status bar, the entries unchecked.
        test::GuiFixture again;
        // The new fixture's own profile is removed first, because QFile::copy does not overwrite
        // an existing file.
        QFile::remove(again.path("kv20.ini"));
        QFile::copy(f.path("kv20.ini"), again.path("kv20.ini"));
        again.start();
        QVERIFY(again.mainform().toolbar()->isHidden());
        QVERIFY(!again.mainform().action("ShowStatusBar")->isChecked());
        QVERIFY(again.mainform().action("DragandDrop")->isChecked());
        QVERIFY(!again.mainform().action("ShowPicture")->isChecked());
    }

    void togglesWithoutProfile()
    {
        test::GuiFixture f;
        f.start();
        // The profile is removed after start(). The toggle must then still act on the window,
        // report the missing file once, and not create it again.
        QFile::remove(f.path("kv20.ini"));
        f.mainform().ShowToolbar_Click();
        QVERIFY(f.mainform().toolbar()->isHidden()); // the toggle still works for this run
        QCOMPARE(f.dialogs.messages().size(), 1);
        QVERIFY(f.dialogs.messages().first().startsWith(
            "INI file missing: The file KV20.INI could not be found"));
        QVERIFY(!QFile::exists(f.path("kv20.ini")));
    }

    void directoriesFallBack()
    {
        test::GuiFixture f;
        Profile p(f.appDir());
        // A folder that does not exist and a path of blanks both fall back to the program folder.
        // The fallback is written back to the profile.
        p.WriteString("Paths", "PBKPath", "/nonexistent/books");
        p.WriteString("Paths", "WAVPath", "   ");
        f.start();
        QCOMPARE(f.module().settings.BookDir, f.appDir());
        QCOMPARE(f.module().settings.WaveDir, f.appDir());
        QCOMPARE(QString::fromLocal8Bit(p.ReadString("Paths", "PBKPath", "")), f.appDir());
        QCOMPARE(QString::fromLocal8Bit(p.ReadString("Paths", "WAVPath", "")), f.appDir());
    }

    void garbageProfile()
    {
        test::GuiFixture f(false);
        // Unreadable values and a line with no '=' must not stop the start. The test expects 2,
        // false, 12 and 30 in their place.
        test::writeAll(f.path("kv20.ini"), "[Options]\nCircling Method=lots\nShow Stats=maybe\n"
                                           "[Build]\nPuzzle Width=99999\n[Timer]\nTimer Amount=-\n"
                                           "garbage line without equals\n");
        f.start();
        const Settings &s = f.module().settings;
        QCOMPARE(s.CirclingMethod, qint16(2));
        QCOMPARE(s.ShowStatsOnLoad, false);
        QCOMPARE(s.GridWidth, qint16(12));
        QCOMPARE(s.TimerAmount, qint16(30));
        QVERIFY(f.mainform().isVisible());
    }

    // Ctrl+Q ends the program through File > Exit, wherever the focus is.
    void ctrlQExits_data()
    {
        QTest::addColumn<bool>("puzzleOpen");
        QTest::newRow("empty desktop") << false;
        QTest::newRow("focus in a puzzle") << true;
    }
    void ctrlQExits()
    {
        QFETCH(bool, puzzleOpen);
        test::GuiFixture f;
        const QString book = f.path("b.pbk");
        test::writeBook(book, {test::record("CAT", {{"CAT", 1, 1, 1, 3}})});
        f.start();
        f.module().settings.ShowStatsOnLoad = false;
        Mainform &w = f.mainform();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The window's MDI area stands for an empty desktop; in the other row the opened puzzle
        // window takes the focus.
        QWidget *target = w.mdiArea();
        if (puzzleOpen)
            target = f.openPuzzle(book, 0);
        QVERIFY(target);
        target->setFocus();
        QFile::remove(f.path("kv20.ini"));
        // The profile is replaced by one holding only a Desktop section. A positive Form Width
        // afterwards can only come from the exit path.
        test::writeAll(f.path("kv20.ini"), "[Desktop]\n");
        QSignalSpy exits(w.action("PuzzleEnd"), &QAction::triggered);
        QSignalSpy ended(&w, &Mainform::shutDown);
        // The key goes to whatever widget holds the focus, so the shortcut must reach the window
        // from inside a puzzle as well.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(exits.count(), 1);
        QCOMPARE(ended.count(), 1);
        // Exit's way out: the window's place written for the next start.
        QVERIFY(f.module().profile.ReadInt("Desktop", "Form Width", 0) > 0);
    }

    void secondInstanceIsRefused()
    {
        test::GuiFixture f;
        f.start();
        // A second Program over the same folder and services while the first is running.
        Program second(f.appDir(), f.services());
        QString shown;
        // Captures the refusal text instead of showing a message box.
        second.plainMessage = [&](const QString &text) {
            shown = text;
        };
        QVERIFY(!second.start());
        QCOMPARE(shown, QStringLiteral("You are already running Vexillograndiana!"));
    }

    void helpFromMenusAndF1()
    {
        test::GuiFixture f;
        f.start();
        Mainform &w = f.mainform();
        w.Contents_Click();
        w.Search_Click();
        w.TechSupport_Click();
        // Each command sends one help request, recorded in order as pairs; the second value is the
        // context.
        QCOMPARE(f.help.requests, (QList<QPair<int, int>>{{3, 0}, {261, 0}, {1, 1043}}));
        // F1 on a highlighted entry opens that entry's context.
        QMenu *options = w.findChild<QMenu *>("Options");
        options->popup(QPoint(0, 0));
        // F1 on the highlighted entry sends that entry's help context, 1007 in the menu table.
        options->setActiveAction(w.action("Circlingmethod"));
        QTest::keyClick(options, Qt::Key_F1);
        QCOMPARE(f.help.requests.last(), (QPair<int, int>{1, 1007}));
    }

    void shutdownSavesTheWindow()
    {
        test::GuiFixture f;
        f.start();
        Mainform &w = f.mainform();
        w.showNormal();
        w.setGeometry(40, 60, 700, 500);
        // Cleared so that only sounds played during shutdown are counted.
        f.sound.played.clear();
        w.close();
        QCOMPARE(f.sound.played.size(), 1);
        QVERIFY(f.sound.played[0].file.endsWith("THANKYOU.WAV"));
        // Closing plays one sound synchronously and the last help request is the quit request.
        QVERIFY(f.sound.played[0].synchronous);
        QCOMPARE(f.help.requests.last().first, int(HelpHost::Quit));
        Profile &p = f.module().profile;
        // A normal window is stored with state 0 and its frame geometry in twips.
        QCOMPARE(p.ReadInt("Desktop", "Form State", -1), qint16(0));
        QCOMPARE(int(p.ReadInt("Desktop", "Form Width", 0)),
                 twips::fromPixels(w.frameGeometry().width()));
        QCOMPARE(int(p.ReadInt("Desktop", "Form Left", 0)),
                 twips::fromPixels(w.frameGeometry().left()));

        test::GuiFixture g;
        g.start();
        // A minimized window is stored with the screen's width, top 0 and state 0, not its
        // minimized geometry.
        g.mainform().showMinimized();
        g.mainform().close();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        Profile &q = g.module().profile;
        QCOMPARE(int(q.ReadInt("Desktop", "Form Width", 0)), twips::fromPixels(screen.width()));
        QCOMPARE(q.ReadInt("Desktop", "Form Top", -1), qint16(0));
        QCOMPARE(q.ReadInt("Desktop", "Form State", -1), qint16(0));

        test::GuiFixture h;
        h.start();
        h.mainform().showMaximized();
        h.mainform().close();
        // A maximized window is stored with state 2.
        QCOMPARE(h.module().profile.ReadInt("Desktop", "Form State", -1), qint16(2));
    }

    void restoresTheSavedWindow()
    {
        test::GuiFixture f;
        Profile p(f.appDir());
        // Written before start() so the window comes up at this place. At the conversion the test
        // expects, 450 twips of left become 30 pixels and 300 of top become 20. Likewise 9000 by
        // 6000 become 600 by 400.
        p.WriteInt("Desktop", "Form State", 0);
        p.WriteInt("Desktop", "Form Width", 9000);
        p.WriteInt("Desktop", "Form Height", 6000);
        p.WriteInt("Desktop", "Form Top", 300);
        p.WriteInt("Desktop", "Form Left", 450);
        f.start();
        Mainform &w = f.mainform();
        QVERIFY(!w.isMaximized());
        QCOMPARE(w.frameGeometry(), QRect(30, 20, 600, 400));
        // The restoring flag must be lowered again once the start is over.
        QVERIFY(!f.module().RestoringDesktop);
    }

    void splashClosesAfterTwoSeconds()
    {
        test::GuiFixture f;
        // QPointer becomes null if the splash is deleted, so the checks cover both a deleted and a
        // hidden splash.
        QPointer<QWidget> splash(f.start().splash());
        QVERIFY(splash && splash->isVisible());
        // Still shown at 1.5 seconds; it must disappear within a further 2 seconds.
        QTest::qWait(1500);
        QVERIFY(splash && splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!splash || !splash->isVisible(), 2000);
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
