/*
 * Tests the main window's puzzle-book commands: Open, Get a Puzzle, Forward, Back, Close and New.
 * It also covers books that arrive from the command line, from drag-and-drop and from the
 * recent-books list. Each test builds a Desk, which writes a book of small puzzles and starts the
 * GUI fixture. Answers for the file chooser, the puzzle chooser and yes/no questions are queued
 * before a command runs. Results are read back from the module's slots and book path and from the
 * fixture's dialog log, often after giving the event loop a turn with qWait.
 */
#include "bookfixture.h"
#include "core/storage/profile.h"
#include "gui/platform/twips.h"
#include "gui/shell/closepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/stats.h"
#include "guifixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace vx;

namespace
{

NewRecord puzzle(const QByteArray &title)
{
    // A 3x3 puzzle with CAT across the top and COW down the left column, sharing the C; only the
    // title varies between records.
    return test::record("CAT\nOXX\nWXX", {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}}, title);
}

// A book of `count` small puzzles, and a started program with the statistics window off.
struct Desk {
    // Titles are 1-based ("Puzzle 1" is record 0), while every record argument in these tests is
    // 0-based. Statistics are turned off after start so that loads don't raise the Stats dialog.
    explicit Desk(int count = 12)
    {
        QList<NewRecord> records;
        for (int i = 0; i < count; ++i)
            records << puzzle("Puzzle " + QByteArray::number(i + 1));
        book = f.path("desk.pbk");
        test::writeBook(book, records);
        f.start();
        m().settings.ShowStatsOnLoad = false;
    }
    MainModule &m() { return f.module(); }
    Mainform &main() { return f.mainform(); }
    void open(int record)
    {
        // Opens the book as the menu command does, with the book queued for the file chooser and
        // the record for the puzzle chooser.
        f.dialogs.fileAnswers << book;
        f.dialogs.puzzleAnswers << record;
        main().PuzzleOpen_Click(1);
    }
    void jump(int record)
    {
        f.dialogs.puzzleAnswers << record;
        main().JumptoPuzzle_Click();
    }
    // Lists records in slot order, not in the order they were opened; unused slots are skipped.
    QList<int> openRecords()
    {
        QList<int> out;
        for (int slot = 0; slot < kMaxOpenPuzzles; ++slot) {
            if (m().Slots[slot].used())
                out << m().Slots[slot].SlotRecord;
        }
        return out;
    }
    // Members are built before the constructor body runs, so f is ready when the book is written;
    // book keeps the written path for open().
    test::GuiFixture f;
    QString book;
};

// Drags the files over the main window and drops them, as a file manager does.
void dropFiles(Mainform &window, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // Both events go to the window's centre, and each must be accepted or the drop never reaches
    // the open code.
    const QPointF at(window.width() / 2, window.height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class TestBookCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Prefix shared by the .PZF and .TEM refusals.
        const QString old = "Old puzzle format not supported: Vexillograndiana! v2.01";
        QTest::newRow(".PZF")
            << "old.pzf" << QByteArray("x")
            << old + " no longer supports the .PZF puzzle format.\nAll individual .PZF files "
                     "must be combined into the new .PBK\npuzzle book format.  Use the "
                     "Folioweld program to do this.";
        QTest::newRow(".TEM")
            << "old.TEM" << QByteArray("x")
            << old + " no longer supports the .TEM temporary puzzle format.\nAll partial work "
                     "done on a puzzle is saved in the current puzzle book.\nA puzzle book is "
                     "a file with the *.PBK extension.";
        QTest::newRow("other extension")
            << "words.txt" << QByteArray("x")
            << "Invalid filename: Only puzzle book files with the .PBK extension can be loaded!";
        // A valid header with no records after it.
        QTest::newRow("header only")
            << "empty.PBK" << BookHeader()
            << "No puzzles found: There are no puzzles in this puzzle book!";
        const QString unreadable = "File Open Error: An error has occured during the loading "
                                   "of a puzzle.  Make sure the file is a puzzle book file.";
        // A truncated header and a zero-byte file both get the generic load error.
        QTest::newRow("shorter than a header")
            << "short.pbk" << BookHeader().left(60) << unreadable;
        QTest::newRow("empty file") << "nothing.pbk" << QByteArray() << unreadable;
    }
    void openRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Desk d;
        test::writeAll(d.f.path(name), content);
        d.f.dialogs.fileAnswers << d.f.path(name);
        d.main().PuzzleOpen_Click(1);
        QCOMPARE(d.f.dialogs.messages(), QStringList{message});
        // A refusal leaves no book and no puzzle, and the chooser was asked once, for books.
        QVERIFY(d.m().BookPath.isEmpty());
        QCOMPARE(d.m().OpenPuzzleCount(), 0);
        QCOMPARE(d.f.dialogs.fileModes, QList<FileKind>{FileKind::Book});
    }

    void openingAnotherBookAsksFirst()
    {
        Desk d;
        d.open(2);
        QCOMPARE(d.openRecords(), QList<int>{2});
        // With a book loaded, Open asks first. No stops before the file chooser, so no file answer
        // is needed.
        d.f.dialogs.yesNoAnswers = {Answer::No};
        d.main().PuzzleOpen_Click(1);
        QCOMPARE(d.f.dialogs.shown.last().title, QStringLiteral("Open Puzzle Book"));
        QCOMPARE(d.openRecords(), QList<int>{2}); // nothing changed
        // Yes clears the desktop and opens the new choice.
        d.f.dialogs.yesNoAnswers = {Answer::Yes};
        // Yes unloads record 2 before opening record 5; qWait(0) lets that settle before the slots
        // are read.
        d.open(5);
        QTest::qWait(0);
        QCOMPARE(d.openRecords(), QList<int>{5});
        // Cancelling the puzzle chooser leaves no book loaded.
        d.f.dialogs.yesNoAnswers = {Answer::Yes};
        // The book is chosen but no puzzle answer is queued, so the puzzle chooser ends without a
        // record.
        d.f.dialogs.fileAnswers << d.book;
        d.main().PuzzleOpen_Click(1);
        QTest::qWait(0);
        QVERIFY(d.m().BookPath.isEmpty());
        QCOMPARE(d.main().bookPanelText(), QStringLiteral(" No Book Loaded"));
    }

    void tenPuzzlesAtMost()
    {
        Desk d;
        d.open(0);
        // Record 0 plus records 1 to 9 fills all ten slots.
        for (int i = 1; i < 10; ++i)
            d.jump(i);
        QCOMPARE(d.m().OpenPuzzleCount(), 10);
        PuzzleForm *tenth = d.m().Slots[9].SlotWindow;
        // The tenth window sits 9*330+1 = 2971 twips from the left, converted to pixels.
        QCOMPARE(tenth->subWindow()->pos().x(), twips::toPixels(9 * 330 + 1));
        // Clearing the log makes the counts below cover only the three refused commands.
        d.f.dialogs.clear();
        // Get a Puzzle, Forward and Backward are refused before any dialog comes up. (Open
        // first offers to unload the book, which would free every slot.)
        d.main().JumptoPuzzle_Click();
        d.main().PuzzleMove_Click(0);
        d.main().PuzzleMove_Click(1);
        const QString tooMany =
            "Too Many Puzzles: Already have the maximum number (10) of puzzles open!";
        QCOMPARE(d.f.dialogs.messages(), QStringList(3, tooMany));
        // Three identical refusals and no other dialog, so no chooser was reached.
        QCOMPARE(d.f.dialogs.shown.size(), 3);
        QCOMPARE(d.m().OpenPuzzleCount(), 10);
    }

    void forwardAndBackward()
    {
        Desk d(3);
        // Record 2 is the last of three, so Forward is refused and the current record stays.
        d.open(2);
        d.main().PuzzleMove_Click(0);
        QCOMPARE(d.f.dialogs.messages(),
                 QStringList{"Forward One Puzzle: You are at the end of the puzzle book!"});
        QCOMPARE(d.m().CurrentRecord, 2);
        // the toolbar runs the same command as F3
        d.main().toolbar()->findChild<QToolButton *>("toolbar:back")->click();
        d.main().PuzzleMove_Click(1);
        // Going back twice from record 2 opened 1 and then 0 in new slots.
        QCOMPARE(d.openRecords(), (QList<int>{2, 1, 0}));
        d.f.dialogs.clear();
        // PuzzleMove1 is Back and PuzzleMove0 is Forward, matching the argument given to
        // PuzzleMove_Click.
        d.main().action("PuzzleMove1")->trigger();
        QCOMPARE(d.f.dialogs.messages(),
                 QStringList{"Back One Puzzle: You are at the beginning of the puzzle book!"});
        QCOMPARE(d.m().CurrentRecord, 0);
        // Forward onto a puzzle already open activates it and moves there.
        d.main().action("PuzzleMove0")->trigger();
        QCOMPARE(d.m().CurrentRecord, 1);
        QCOMPARE(d.m().OpenPuzzleCount(), 3);
        QCOMPARE(d.main().mdiArea()->activeSubWindow(), d.m().Slots[1].SlotWindow->subWindow());
        // The panel shows the uppercased book path and the 1-based number, so record 1 reads "#2
        // of 3".
        QCOMPARE(d.main().bookPanelText(), " " + d.book.toUpper() + " - Puzzle #2 of 3");
    }

    void getAPuzzleAlreadyOpenActivatesIt()
    {
        Desk d(3);
        d.open(0);
        d.jump(1);
        // Record 0 is already in slot 0, so no third slot is used and slot 0 becomes current.
        d.jump(0);
        QCOMPARE(d.m().OpenPuzzleCount(), 2);
        QCOMPARE(d.m().CurrentSlot, 0);
    }

    void closeAndNew()
    {
        Desk d(4);
        d.open(1);
        d.main().PuzzleClose_Click(); // the only puzzle: the book goes too
        QTest::qWait(0);
        QCOMPARE(d.m().OpenPuzzleCount(), 0);
        QVERIFY(d.m().BookPath.isEmpty());
        QVERIFY(!d.main().action("JumptoPuzzle")->isEnabled());
        QCOMPARE(d.main().bookPanelText(), QStringLiteral(" No Book Loaded"));

        d.open(0);
        d.jump(3);
        // New with two puzzles open clears both and the book; New itself is then disabled.
        d.main().PuzzleNew_Click();
        QTest::qWait(0);
        QCOMPARE(d.m().OpenPuzzleCount(), 0);
        QVERIFY(d.main().mdiArea()->subWindowList().isEmpty());
        QVERIFY(d.m().BookPath.isEmpty());
        QVERIFY(!d.main().action("PuzzleNew")->isEnabled());
    }

    void closeAsksWhichWhenSeveralAreOpen()
    {
        Desk d(4);
        d.open(0);
        d.jump(2);
        d.jump(3);
        QStringList listed;
        // Runs when the chooser comes up modally. It collects the listed titles in slot order and
        // picks row 1, "Puzzle 3", which is record 2.
        test::whenModal("vx::ClosePuzzle", [&](QWidget *w) {
            auto *chooser = static_cast<ClosePuzzle *>(w);
            for (int i = 0; i < chooser->puzzleList->count(); ++i)
                listed << chooser->puzzleList->item(i)->text();
            chooser->puzzleList->setCurrentRow(1);
            chooser->okButton->click();
        });
        d.main().PuzzleClose_Click();
        QTest::qWait(0);
        QCOMPARE(listed, (QStringList{"Puzzle 1", "Puzzle 3", "Puzzle 4"}));
        QCOMPARE(d.openRecords(), (QList<int>{0, 3}));
        // Cancel in the chooser closes nothing.
        test::whenModal("vx::ClosePuzzle",
                        [](QWidget *w) { static_cast<ClosePuzzle *>(w)->cancelButton->click(); });
        d.main().PuzzleClose_Click();
        QTest::qWait(0);
        QCOMPARE(d.openRecords(), (QList<int>{0, 3}));
    }

    void statisticsOnEveryLoad()
    {
        Desk d(2);
        // Turned back on after Desk turned it off, so the Stats dialog appears during the load and
        // must be dismissed for the load to finish.
        d.m().settings.ShowStatsOnLoad = true;
        bool shown = false;
        test::whenModal("vx::Stats", [&](QWidget *w) {
            shown = true;
            static_cast<Stats *>(w)->OKButton->click();
        });
        d.open(1);
        QVERIFY(shown);
        QCOMPARE(d.openRecords(), QList<int>{1});
        QCOMPARE(d.m().CurrentSlot, 0);
    }

    void bookFromTheCommandLine()
    {
        Desk d(2);
        // A pending path stands in for the file chooser, so only the puzzle answer is queued.
        d.m().PendingBookPath = d.book;
        d.f.dialogs.puzzleAnswers << 1;
        d.main().PuzzleOpen_Click(1);
        QCOMPARE(d.openRecords(), QList<int>{1});
        QVERIFY(d.f.dialogs.fileModes.isEmpty()); // the file chooser was not needed
    }

    // Paths from the command line or a file manager have not been through the file chooser.
    void badBookFromOutside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "gone.pbk"
                                 << "File Open Error: The puzzle book could not be read!\n"
                                    "The error reported is: FILE NOT FOUND";
        QTest::newRow("folder named like a book")
            << "shelf.pbk/"
            << "File Open Error: The puzzle book could not be read!\n"
               "The error reported is: PATH/FILE ACCESS ERROR";
        QTest::newRow("folder") << "shelf/"
                                << "Invalid filename: Only puzzle book files with the .PBK "
                                   "extension can be loaded!";
        QTest::newRow("not a book") << "letter.pbk"
                                    << "File Open Error: An error has occured during the loading "
                                       "of a puzzle.  Make sure the file is a puzzle book file.";
    }
    void badBookFromOutside()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Desk d(2);
        const QString path = d.f.path(name);
        // A trailing slash means a folder is made instead of a file; "gone.pbk" is left missing.
        if (name.endsWith('/'))
            QVERIFY(QDir().mkpath(path));
        else if (name == "letter.pbk")
            test::writeAll(path, QByteArray("Dear reader,\n").repeated(20));
        // cleanPath drops the trailing slash. "shelf.pbk" keeps the book extension and fails when
        // read, while "shelf" fails on the extension.
        d.m().PendingBookPath = QDir::cleanPath(path);
        d.f.dialogs.puzzleAnswers << 0;
        d.main().PuzzleOpen_Click(1);
        QCOMPARE(d.f.dialogs.messages(), QStringList{message});
        QVERIFY(d.openRecords().isEmpty());
        // The pending path is cleared even when the load fails.
        QVERIFY(d.m().PendingBookPath.isEmpty());
    }
    // A book dropped on the window opens as the file chooser's answer would; anything else
    // gets the refusal Open gives it.
    void droppedFiles_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<int>>("records");
        const QString unreadable = "File Open Error: An error has occured during the loading "
                                   "of a puzzle.  Make sure the file is a puzzle book file.";
        // Every book row opens record 3. junk.pbk gets no puzzle answer, since it is refused
        // before the puzzle chooser.
        QTest::newRow("a book") << QStringList{"desk.pbk"} << QStringList() << QList<int>{3};
        QTest::newRow("not a book")
            << QStringList{"junk.pbk"} << QStringList{unreadable} << QList<int>();
        QTest::newRow("not a book, then a book")
            << QStringList{"junk.pbk", "desk.pbk"} << QStringList{unreadable} << QList<int>{3};
        QTest::newRow("two books: the second asks to unload the first")
            << QStringList{"other.pbk", "desk.pbk"} << QStringList() << QList<int>{3};
    }
    void droppedFiles()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, messages);
        QFETCH(QList<int>, records);
        Desk d;
        test::writeAll(d.f.path("junk.pbk"), "not a puzzle book at all");
        QFile::copy(d.book, d.f.path("other.pbk"));
        QStringList paths;
        for (const QString &name : names) {
            paths << d.f.path(name);
            if (name != QLatin1String("junk.pbk"))
                d.f.dialogs.puzzleAnswers << 3;
        }
        // A single Yes, used only when a second book has to unload the first.
        d.f.dialogs.yesNoAnswers = {Answer::Yes};
        dropFiles(d.main(), paths);
        QTest::qWait(50); // the files are opened once the drop has ended
        QCOMPARE(d.openRecords(), records);
        QCOMPARE(d.f.dialogs.messages(), messages);
        QVERIFY(d.f.dialogs.fileModes.isEmpty()); // the file chooser was not asked
        if (!records.isEmpty())
            QCOMPARE(d.m().BookPath, paths.last());
        QVERIFY(d.m().PendingBookPath.isEmpty());
        // The Yes is used up only in the two-book row. After junk.pbk no book is loaded, so
        // nothing asks.
        QCOMPARE(d.f.dialogs.yesNoAnswers.isEmpty(), names.size() == 2 && messages.isEmpty());
    }

    // The last four books opened, newest first, each once; kept for the next start.
    void recentBooks()
    {
        Desk d;
        QStringList books;
        // Five copies of the same book, named book1 to book5.
        for (int i = 1; i <= 5; ++i) {
            books << d.f.path(QStringLiteral("book%1.pbk").arg(i));
            QFile::copy(d.book, books.last());
        }
        QVERIFY(d.main().recentBooks().isEmpty());
        QVERIFY(!d.main().action("RecentBook1")->isVisible());
        auto openBook = [&](const QString &path) {
            // Yes answers any unload question; when none is asked, the answer is simply replaced
            // on the next call.
            d.f.dialogs.yesNoAnswers = {Answer::Yes};
            d.f.dialogs.fileAnswers << path;
            d.f.dialogs.puzzleAnswers << 0;
            d.main().PuzzleOpen_Click(1);
            QTest::qWait(0);
        };
        for (const QString &path : books)
            openBook(path);
        // Opening order 1, 2, 3, 4, 5, 3 leaves book3 first, then book5, book4 and book2; book1
        // falls off the four-entry list.
        openBook(books[2]); // opened again: moves up, not listed twice
        const QStringList expected = {books[2], books[4], books[3], books[1]};
        QCOMPARE(d.main().recentBooks(), expected);
        // A refused book and a cancelled chooser are not remembered.
        test::writeAll(d.f.path("junk.pbk"), "junk");
        // junk.pbk is refused with a message, and books[0] gets no puzzle answer, so its chooser
        // ends empty. Neither changes the list.
        for (const QString &path : {d.f.path("junk.pbk"), books[0]}) {
            d.f.dialogs.yesNoAnswers = {Answer::Yes};
            d.f.dialogs.fileAnswers << path;
            d.main().PuzzleOpen_Click(1);
        }
        QCOMPARE(d.f.dialogs.messages().size(), 1);
        QCOMPARE(d.main().recentBooks(), expected);

        // The File menu lists them above Exit.
        QMenu *file = d.main().findChild<QMenu *>("File");
        QStringList entries;
        for (QAction *a : file->actions()) {
            if (a->isVisible() && !a->isSeparator())
                entries << a->text();
        }
        // The last five visible entries: the four recent books with their numbered mnemonics, then
        // Exit.
        QCOMPARE(entries.mid(entries.size() - 5),
                 (QStringList{"&1 book3.pbk", "&2 book5.pbk", "&3 book4.pbk", "&4 book2.pbk",
                              "E&xit Vexillograndiana!"}));

        // Kept in the profile and read at the next start.
        const Profile &p = d.m().profile;
        QCOMPARE(QString::fromLocal8Bit(p.ReadString("Recent Books", "Book1", "")), books[2]);
        QCOMPARE(QString::fromLocal8Bit(p.ReadString("Recent Books", "Book4", "")), books[1]);
        test::GuiFixture again;
        // QFile::copy does not overwrite, so any profile the new fixture made is removed first.
        QFile::remove(again.path("kv20.ini"));
        QFile::copy(d.f.path("kv20.ini"), again.path("kv20.ini"));
        again.start();
        again.module().settings.ShowStatsOnLoad = false;
        // Started on the copied profile, the list is read back unchanged.
        QCOMPARE(again.mainform().recentBooks(), expected);
        QCOMPARE(again.mainform().action("RecentBook2")->text(), QStringLiteral("&2 book5.pbk"));

        // An entry opens its book as Open does with that book chosen.
        again.dialogs.puzzleAnswers << 1;
        // Entry 3 is book4 (books[3]); opening it moves it to the front.
        again.mainform().action("RecentBook3")->trigger();
        QCOMPARE(again.module().BookPath, books[3]);
        QCOMPARE(again.mainform().recentBooks(),
                 (QStringList{books[3], books[2], books[4], books[1]}));
        QVERIFY(again.dialogs.fileModes.isEmpty());
    }

    // A book on the list that was deleted is taken off it, with a word why.
    void deletedRecentBook()
    {
        Desk d;
        const QString gone = d.f.path("gone & lost.pbk");
        QFile::copy(d.book, gone);
        d.open(0);
        d.f.dialogs.yesNoAnswers = {Answer::Yes};
        d.f.dialogs.fileAnswers << gone;
        d.f.dialogs.puzzleAnswers << 0;
        d.main().PuzzleOpen_Click(1);
        // The "&" in the file name is doubled so the menu shows it instead of taking it as a
        // mnemonic.
        QCOMPARE(d.main().action("RecentBook1")->text(), QStringLiteral("&1 gone && lost.pbk"));
        QFile::remove(gone);
        d.f.dialogs.clear();
        // desk.pbk is still loaded. The missing entry is dealt with before any unload question
        // could be asked.
        d.main().action("RecentBook1")->trigger();
        QCOMPARE(d.f.dialogs.messages(),
                 QStringList{"Open Puzzle Book: The book " + gone +
                             " is no longer there; it was removed from the list of recent "
                             "books."});
        QCOMPARE(d.main().recentBooks(), QStringList{d.book});
        QCOMPARE(d.main().action("RecentBook1")->text(), QStringLiteral("&1 desk.pbk"));
        QVERIFY(!d.main().action("RecentBook2")->isVisible());
        // The freed key reads back empty rather than the "x" default.
        QCOMPARE(d.m().profile.ReadString("Recent Books", "Book2", "x"), QByteArray());
        QCOMPARE(d.openRecords(), QList<int>{0}); // what was open stays open
        QCOMPARE(d.f.dialogs.shown.size(), 1);    // no question to unload the book first
    }
};

QTEST_MAIN(TestBookCommands)
#include "tst_bookcommands.moc"
