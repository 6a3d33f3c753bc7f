/*
 * Tests puzzle solving through the GUI, from opening a record to saving or counting it. Each test
 * writes a puzzle book from records, starts a GUI fixture on it, and opens puzzles through the
 * main form's click handlers, with the file and puzzle choices queued as scripted dialog answers.
 * Mouse clicks on grid cells stand in for the user. The tests then check the form's remaining
 * words and marks, the sounds played, the messages shown, and the bytes written back to the book.
 * The Solving helper owns the fixture, the book path and the scan taken when the book was written;
 * its settings are changed only after the fixture has started.
 */
#include "bookfixture.h"
#include "core/solve/circling.h"
#include "core/storage/bookfile.h"
#include "core/storage/picturearchive.h"
#include "filerights.h"
#include "gui/dialogs/inputforms.h"
#include "gui/dialogs/modalform.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/circlingform.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/showit.h"
#include "gui/solve/solvecommands.h"
#include "guifixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

using namespace vx;
using vx::test::animals;
using vx::test::cellPoint;
using vx::test::Placed;

namespace
{

// Wraps one GUI fixture around one freshly written book and gives short ways to open its puzzles,
// click cells and read records back.
class Solving
{
public:
    explicit Solving(const QList<NewRecord> &records, const QString &bookName = "book.pbk")
    {
        // The book lives under the fixture's own path. The name may hold a subdirectory, as "Mixed
        // Case/My Book.pbk" does, so its parent is created before the book is written.
        book = f.path(bookName);
        QDir().mkpath(QFileInfo(book).path());
        // The scan returned here keeps each record's start offset, which tests use to write
        // progress straight into a record.
        scan = test::writeBook(book, records);
        f.start();
        // Set after start(), because m() returns the module that start() brings up.
        m().settings.ShowStatsOnLoad = false;
    }
    MainModule &m() { return f.module(); }
    Mainform &main() { return f.mainform(); }
    // The first call has no book loaded, so it answers both the file prompt and the puzzle prompt.
    // Later calls jump within the loaded book and answer only the puzzle prompt. It returns
    // whatever window the current slot holds, which is empty when loading failed.
    PuzzleForm *open(int record)
    {
        if (m().BookPath.isEmpty()) {
            f.dialogs.fileAnswers << book;
            f.dialogs.puzzleAnswers << record;
            main().PuzzleOpen_Click(1);
        } else {
            f.dialogs.puzzleAnswers << record;
            main().JumptoPuzzle_Click();
        }
        return m().Slots[static_cast<size_t>(m().CurrentSlot)].SlotWindow;
    }
    void click(PuzzleForm *form, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // Columns and rows count from 1, as the records' word positions do: CAT is stored at row
        // 1, columns 1 to 3.
        QTest::mouseClick(form->gridBox, button, {}, cellPoint(col, row));
    }
    QStringList messages() { return f.dialogs.messages(); }
    LoadedRecord stored(int index)
    {
        // The book is scanned again on each call, so the record is read as it is on disk now, not
        // as it was when the test began.
        return ReadRecord(book, ScanBook(book).value(), index).value();
    }

    test::GuiFixture f;
    QString book;
    BookScan scan;
};

} // namespace

class TestSolving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test, so the temporary directory exists for the fixtures' paths.
    void init() { QDir(QDir::tempPath()).mkpath(QStringLiteral(".")); }

    void windowIsBuiltFromTheRecord()
    {
        // The blank title of record 0 gives the window title "Untitled". The second record only
        // makes the book hold two puzzles.
        Solving s({animals("   "), animals()});
        PuzzleForm *form = s.open(0);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(form->remainingWords(), (QStringList{"CAT", "COW", "DOG"}));
        QCOMPARE(form->wordList->currentRow(), 0);
        // Geometry in twips: grid box at 100,100, (W*300+120) x ((H+1)*300); list at W*300+550.
        QCOMPARE(form->gridBox->geometry(), twips::toPixels(100, 100, 5 * 300 + 120, 5 * 300));
        QCOMPARE(form->wordList->geometry(), twips::toPixels(5 * 300 + 550, 100, 2000, 4 * 320));
        // The window is 5*300+3000 = 4500 twips wide and 4*300+1100 = 2300 twips high.
        QCOMPARE(form->subWindow()->size(),
                 QSize(twips::toPixels(5 * 300 + 3000), twips::toPixels(4 * 300 + 1100)));
        QCOMPARE(form->subWindow()->pos(), QPoint(0, 0));
        QVERIFY(s.main().action("PuzzleClose")->isEnabled());
        // The panel shows a leading space, the book path in upper case and the puzzle's place in
        // the book.
        QCOMPARE(s.main().bookPanelText(),
                 QStringLiteral(" ") + s.book.toUpper() + QStringLiteral(" - Puzzle #1 of 2"));
        // The "Puzzle Start" event has no sound in a new profile: nothing played for it.
        PuzzleForm *second = s.open(1);
        // The second window opens 331 twips down and right of the first.
        QCOMPARE(second->subWindow()->pos(), QPoint(twips::toPixels(331), twips::toPixels(331)));
        QCOMPARE(s.m().OpenPuzzleCount(), 2);
    }

    // However long the words and however many, each can be read whole: a word wider than the
    // list's inside (less the vertical scroll bar, when there is one) brings a horizontal
    // scroll bar that reaches its end, and none is elided.
    void longWordsGetAScrollBar_data()
    {
        // 3 words fit without a vertical bar; 30 words bring one, which leaves the inside
        // narrower.
        QTest::addColumn<int>("words");  // in the list
        QTest::addColumn<int>("excess"); // pixels the longest entry is wider than the inside
        QTest::addColumn<bool>("scrolls");
        // A negative excess makes the longest word 6 px narrower than the inside, so no horizontal
        // bar should appear.
        QTest::newRow("a short list, fitting") << 3 << -6 << false;
        QTest::newRow("a short list, too wide") << 3 << 6 << true;
        QTest::newRow("a scrolling list, fitting beside its bar") << 30 << -6 << false;
        // Narrower than the list less 150 twips, wider than its inside less the bar.
        QTest::newRow("a scrolling list, too wide beside its bar") << 30 << 6 << true;
        // 200 px over puts the end of the word well past the viewport, so the scroll range itself
        // is tested.
        QTest::newRow("a scrolling list, far too wide") << 30 << 200 << true;
    }
    void longWordsGetAScrollBar()
    {
        QFETCH(int, words);
        QFETCH(int, excess);
        QFETCH(bool, scrolls);
        // Measure first what the list's inside holds, with the list of this length.
        QList<Placed> placed;
        for (int i = 0; i < words; ++i)
            placed.append({"CAT", 1, 1, 1, 3});
        Solving probe({test::record("CATS\nCATS\nCATS\nCATS", placed)});
        PuzzleForm *form = probe.open(0);
        form->subWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QListWidget *list = form->wordList;
        // The test takes this focus-frame margin plus 1 as the padding on each side of an entry's
        // text.
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int inside = list->viewport()->width() - 2 * margin;
        QVERIFY(inside > 50);
        // The bar only appears past 10 entries: absent for 3 words, present for 30.
        QCOMPARE(list->verticalScrollBar()->isVisible(), words > 10);
        const QFontMetrics metrics(list->font());
        QByteArray longest = "C";
        for (char letter : {'W', 'I'}) {
            while (metrics.horizontalAdvance(QString::fromLatin1(longest + letter)) <=
                   inside + excess)
                longest += letter;
        }
        // Guards the measuring loop: the word overflows the inside exactly when the row asks for a
        // positive excess.
        QCOMPARE(metrics.horizontalAdvance(QString::fromLatin1(longest)) > inside, excess > 0);

        // Only the first entry is lengthened; the rest stay "CAT" and must still fit.
        placed[0].text = longest;
        Solving s({test::record("CATS\nCATS\nCATS\nCATS", placed)});
        form = s.open(0);
        form->subWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        list = form->wordList;
        QTRY_COMPARE(list->horizontalScrollBar()->isVisible(), scrolls);
        // Reach is the rightmost content pixel that can be shown, which is the viewport width plus
        // the full scroll range when a bar exists.
        const int reach =
            list->viewport()->width() + (scrolls ? list->horizontalScrollBar()->maximum() : 0);
        for (int i = 0; i < list->count(); ++i) {
            const QRect cell = list->visualItemRect(list->item(i));
            const int needed = metrics.horizontalAdvance(list->item(i)->text()) + 2 * margin;
            QVERIFY2(cell.width() >= needed, qPrintable(QStringLiteral("%1: %2 px for %3")
                                                            .arg(list->item(i)->text())
                                                            .arg(cell.width())
                                                            .arg(needed)));
            // Adding the scroll value turns the cell's viewport position into a content position,
            // so the entry's whole text must end within reach.
            QVERIFY(cell.left() + list->horizontalScrollBar()->value() + needed <= reach);
        }
    }

    void findingWords()
    {
        Solving s({animals()});
        PuzzleForm *form = s.open(0);
        // Opening the puzzle may already have played sounds, so the count below covers only the
        // two clicks.
        s.f.sound.played.clear();
        // CAT from its first letter to its last.
        s.click(form, 1, 1);
        QVERIFY(form->session().selecting());
        // The drag-and-drop mode can't be switched while one end of a selection is pending; it is
        // enabled again once the selection ends.
        QVERIFY(!s.main().action("DragandDrop")->isEnabled()); // no mode change mid-selection
        s.click(form, 3, 1);
        QVERIFY(!form->session().selecting());
        QVERIFY(s.main().action("DragandDrop")->isEnabled());
        QCOMPARE(form->remainingWords(), (QStringList{"COW", "DOG"}));
        QVERIFY(!form->marks().isEmpty());
        QVERIFY(s.m().Slots[0].SlotSession->changed());
        // Letter Click on each click: "Word Find" has no sound, so the second click plays it too.
        QCOMPARE(s.f.sound.played.size(), 2);
        QVERIFY(s.f.sound.played[1].file.endsWith("LOWBEEP.WAV"));

        // DOG from its last letter to its first.
        s.click(form, 5, 3);
        s.click(form, 3, 3);
        QCOMPARE(form->remainingWords(), QStringList{"COW"});
        QVERIFY(s.messages().isEmpty());
    }

    void anotherCopyOfAWordIsFound()
    {
        // Books made elsewhere may hold a word twice: DOG is stored on row 3 and shows again,
        // backwards, on row 4.
        Solving s({test::record("CAT  \n"
                                "O    \n"
                                "W DOG\n"
                                "GOD  ",
                                {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}, {"DOG", 3, 3, 3, 5}})});
        // Row 4 reads "GOD", which is DOG backwards at columns 3 to 1.
        PuzzleForm *form = s.open(0);
        s.click(form, 1, 4);
        s.click(form, 3, 4);
        QCOMPARE(form->remainingWords(), (QStringList{"CAT", "COW"}));
        QVERIFY(s.messages().isEmpty());
        // Marked where the user found it.
        QCOMPARE(form->marks(), CircleWordPrimitives(s.m().settings.CirclingMethod, 4, 3, 4, 1));
        // Its stored copy is now a word found.
        s.click(form, 3, 3);
        s.click(form, 5, 3);
        QCOMPARE(s.messages(), QStringList{"Solving a Puzzle: You have already found that word!"});
    }

    void aWordListedTwiceIsFoundAtEachPlace()
    {
        // Books made elsewhere may list a word twice: each entry is found, marked and saved on
        // its own.
        Solving s({test::record("CAT  \n"
                                "O    \n"
                                "W CAT\n"
                                "     ",
                                {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}, {"CAT", 3, 3, 3, 5}})});
        // The timer is off so that closing doesn't also change the stored time.
        s.m().settings.TimerOn = false;
        PuzzleForm *form = s.open(0);
        // This selects the second CAT, the one stored on row 3. The first CAT entry stays on the
        // list.
        s.click(form, 3, 3);
        s.click(form, 5, 3);
        QCOMPARE(form->remainingWords(), (QStringList{"CAT", "COW"}));
        QCOMPARE(form->marks(), CircleWordPrimitives(s.m().settings.CirclingMethod, 3, 3, 3, 5));
        // Answers Yes to the save question that closing asks.
        s.f.dialogs.yesNoAnswers = {Answer::Yes};
        form->subWindow()->close();
        // Lets the queued close and save run before the book is read back.
        QTest::qWait(0);
        const LoadedRecord after = s.stored(0);
        // The found flag goes to the entry whose stored place matches the selection: entry 2 is
        // found and entry 0 is not.
        QCOMPARE(after.words[0].FoundFlag, 'N');
        QCOMPARE(after.words[2].FoundFlag, 'Y');
    }

    void refusals_data()
    {
        QTest::addColumn<QList<QPoint>>("clicks"); // cells (col,row)
        QTest::addColumn<QString>("message");
        // C then A matches no stored word's start and end.
        QTest::newRow("wrong end cell")
            << QList<QPoint>{{1, 1}, {2, 1}}
            << "Solving a Puzzle: There is no word at the coordinates you selected!";
        // Selecting CAT, then CAT again from its other end, is refused the second time.
        QTest::newRow("found already") << QList<QPoint>{{1, 1}, {3, 1}, {3, 1}, {1, 1}}
                                       << "Solving a Puzzle: You have already found that word!";
        // Column 5 of row 1 is blank in the animals grid, so the very first click is refused.
        QTest::newRow("empty first cell")
            << QList<QPoint>{{5, 1}} << "Solving a Puzzle: Click on a letter, not empty space!";
        // The end cell (4,4) is blank, so the selection is refused at its second click.
        QTest::newRow("empty last cell") << QList<QPoint>{{1, 1}, {4, 4}}
                                         << "Solving a Puzzle: Click on a letter, not empty space!";
    }
    void refusals()
    {
        QFETCH(QList<QPoint>, clicks);
        QFETCH(QString, message);
        Solving s({animals()});
        // Entry 7 of EventWave is the sound the tests call "Errors". Giving it a file lets the
        // test see that it plays.
        s.m().settings.EventWave[7] = QStringLiteral("ERR.WAV");
        PuzzleForm *form = s.open(0);
        // The "Errors" sound comes right before the message.
        QString soundAtMessage;
        // The hook runs as the message is shown, so it captures the sound played just before it.
        s.f.dialogs.onMessage = [&] {
            soundAtMessage = s.f.sound.played.last().file;
        };
        for (const QPoint &c : clicks)
            s.click(form, c.x(), c.y());
        QCOMPARE(s.messages().size(), 1);
        QCOMPARE(s.messages().first(), message);
        // The sound file is looked up in the application directory.
        QCOMPARE(soundAtMessage, s.f.appDir() + "/ERR.WAV");
        // After any refusal, no selection is left half made and the mode can be switched again.
        QVERIFY(!form->session().selecting());
        QVERIFY(s.main().action("DragandDrop")->isEnabled());
        QCOMPARE(s.m().OpenPuzzleCount(), 1); // the puzzle stays open
    }

    void dragSelection()
    {
        Solving s({animals()});
        s.m().settings.DragDropOn = true;
        PuzzleForm *form = s.open(0);
        // With drag and drop on, a press starts the selection and a release ends it, with no
        // second click.
        QTest::mousePress(form->gridBox, Qt::LeftButton, {}, cellPoint(1, 1));
        QTest::mouseMove(form->gridBox, cellPoint(1, 2));
        QVERIFY(form->rubberLine->isVisible());
        // Releasing at (1,3) selects C-O-W down column 1, so COW is found.
        QTest::mouseRelease(form->gridBox, Qt::LeftButton, {}, cellPoint(1, 3));
        QVERIFY(!form->rubberLine->isVisible());
        QCOMPARE(form->remainingWords(), (QStringList{"CAT", "DOG"}));
        // A press on an empty cell refuses and starts no rubber band.
        QTest::mousePress(form->gridBox, Qt::LeftButton, {}, cellPoint(5, 1));
        // No rubber line follows the move, because the press on a blank cell was already refused.
        QTest::mouseMove(form->gridBox, cellPoint(4, 2));
        QVERIFY(!form->rubberLine->isVisible());
        QCOMPARE(s.messages(),
                 QStringList{"Solving a Puzzle: Click on a letter, not empty space!"});
    }

    void lastWordSolvesThePuzzle()
    {
        Solving s({animals("First"), animals("Second")});
        PuzzleForm *form = s.open(1);
        // Marks DOG as found in the stored record after the form has loaded. The form doesn't see
        // this, so all three words still have to be found on screen.
        QList<WordEntry> words = s.stored(1).words;
        words[2].FoundFlag = 'Y';
        // A falsy return means the write succeeded. The offset of record 1 comes from the scan
        // taken when the book was written.
        QVERIFY(!WriteProgress(s.book, s.scan.RecordStart[1], words, std::nullopt));
        s.click(form, 1, 1);
        s.click(form, 3, 1);
        s.click(form, 1, 1);
        s.click(form, 1, 3);
        s.click(form, 3, 3);
        s.click(form, 5, 3);
        // Lets the deferred close after solving finish.
        QTest::qWait(0);
        QCOMPARE(s.f.dialogs.shown.last().text,
                 QStringLiteral("You have solved the puzzle!  View it before closing?"));
        const LoadedRecord after = s.stored(1);
        // A solve adds one to the times solved. It also clears every found flag, including the DOG
        // flag written above.
        QCOMPARE(after.fixed.TimesSolved, qint16(1));
        for (const WordEntry &w : after.words)
            QCOMPARE(w.FoundFlag, 'N');
        // Record 0 of the same book is left as it was.
        QCOMPARE(s.stored(0).fixed.TimesSolved, qint16(0));
        QCOMPARE(s.m().OpenPuzzleCount(), 0);
        // Closing the only open puzzle also unloads the book.
        QVERIFY(s.m().BookPath.isEmpty());
        QCOMPARE(s.main().bookPanelText(), QStringLiteral(" No Book Loaded"));
        QVERIFY(!s.main().action("PuzzleClose")->isEnabled());
        bool finishSound = false;
        for (const auto &p : s.f.sound.played)
            finishSound = finishSound || p.file.endsWith("PUZZLEDN.WAV");
        QVERIFY(finishSound);
    }

    void changingTheCirclingMethodRedrawsEveryPuzzle()
    {
        Solving s({animals("One"), animals("Two")});
        PuzzleForm *one = s.open(0);
        PuzzleForm *two = s.open(1);
        s.click(one, 1, 1);
        s.click(one, 3, 1);
        s.click(two, 1, 1);
        s.click(two, 1, 3);
        s.click(two, 3, 3);
        s.click(two, 5, 3);
        // Whole-word circling draws 4 primitives per word, and COW plus DOG make 8.
        QCOMPARE(two->marks().size(), 8); // whole-word outlines: two arcs and two sides each
        // Giving "Word Find" (entry 2) a sound makes each re-marked word audible, so the redraw
        // can be counted below.
        s.m().settings.EventWave[2] = QStringLiteral("FOUND.WAV");
        s.f.sound.played.clear();
        // The handler works the modal dialog as it opens: it picks the line-through method and
        // confirms.
        test::whenModal("vx::CirclingForm", [](QWidget *w) {
            auto *form = static_cast<CirclingForm *>(w);
            form->lineThroughOption->setChecked(true);
            form->okButton->click();
        });
        s.main().solveCommands().Circlingmethod_Click();
        // Line-through is stored as method 3, both in the settings and in the profile's Options
        // section.
        QCOMPARE(s.m().settings.CirclingMethod, qint16(3));
        QCOMPARE(s.m().profile.ReadInt("Options", "Circling Method", 0), qint16(3));
        // Line-through draws one primitive per word: 1 on the first puzzle and 2 on the second.
        QCOMPARE(one->marks().size(), 1); // one line through each found word
        QCOMPARE(two->marks().size(), 2);
        QCOMPARE(one->remainingWords(), (QStringList{"COW", "DOG"}));
        QCOMPARE(two->remainingWords(), QStringList{"CAT"});
        // 1 word on the first puzzle plus 2 on the second gives 3 Word Find sounds. The remaining
        // words don't change.
        QCOMPARE(s.f.sound.played.size(), 3); // "Word Find" once per word marked again
        // The redraw flag is cleared once every puzzle has been redrawn, and no modal form is left
        // open.
        QVERIFY(!s.m().RedrawingCircles);
        QVERIFY(!ModalForm::anyOpen());
    }

    void circlingDialogKeepsAMethodItDoesNotKnow()
    {
        Solving s({animals()});
        // 7 is not one of the three methods the dialog offers.
        s.m().settings.CirclingMethod = 7; // a hand-edited profile
        bool noneSelected = false;
        test::whenModal("vx::CirclingForm", [&](QWidget *w) {
            auto *form = static_cast<CirclingForm *>(w);
            // With an unknown method, the dialog checks none of its three options.
            noneSelected = !form->eachLetterOption->isChecked() &&
                           !form->wholeWordOption->isChecked() &&
                           !form->lineThroughOption->isChecked();
            form->okButton->click();
        });
        s.main().solveCommands().Circlingmethod_Click();
        QVERIFY(noneSelected);
        // Confirming with nothing chosen keeps 7 in the settings and in the profile.
        QCOMPARE(s.m().settings.CirclingMethod, qint16(7));
        QCOMPARE(s.m().profile.ReadInt("Options", "Circling Method", 0), qint16(7));
    }

    void viewingTheSolvedPuzzle()
    {
        Solving s({animals()});
        PuzzleForm *form = s.open(0);
        // Yes to "View it before closing?" opens the ShowIt window.
        s.f.dialogs.yesNoAnswers = {Answer::Yes};
        bool shown = false;
        test::whenModal("vx::ShowIt", [&](QWidget *w) {
            shown = true;
            // The solved puzzle is closed only after the view is dismissed.
            QVERIFY(s.m().OpenPuzzleCount() == 1); // the solved grid is still there behind it
            static_cast<ShowIt *>(w)->doneButton->click();
        });
        for (QPoint c :
             {QPoint(1, 1), QPoint(3, 1), QPoint(1, 1), QPoint(1, 3), QPoint(3, 3), QPoint(5, 3)})
            s.click(form, c.x(), c.y());
        QVERIFY(shown);
        QCOMPARE(s.m().OpenPuzzleCount(), 0);
        // Viewing first still counts the solve in the record.
        QCOMPARE(s.stored(0).fixed.TimesSolved, qint16(1));
    }

    void hiddenWordDialog()
    {
        // The real input dialog: OK does nothing on a blank text, Cancel answers nothing.
        test::GuiFixture f;
        f.start();
        InputForm form;
        // A text of only spaces counts as blank, so OK leaves the dialog open.
        form.inputEdit->setText("   ");
        form.show();
        form.okButton->click();
        QVERIFY(form.isVisible());
        form.inputEdit->setText("sunflower");
        form.okButton->click();
        QVERIFY(!form.isVisible());
        // The answer keeps the text as typed, lower case included.
        QCOMPARE(form.answer(), std::optional<QString>(QStringLiteral("sunflower")));
        InputForm again;
        again.show();
        again.cancelButton->click();
        QVERIFY(!again.isVisible());
        // Cancel gives no answer at all, which is different from an empty string.
        QCOMPARE(again.answer(), std::nullopt);
        QVERIFY(!ModalForm::anyOpen());
    }

    void savedProgressIsRestored()
    {
        Solving s({animals()});
        QList<WordEntry> words = s.stored(0).words;
        // Entries 0 and 2 (CAT and DOG) are stored as found.
        words[0].FoundFlag = 'Y';
        words[2].FoundFlag = 'Y';
        // 100 is passed as record 0's start offset. 12.5 s is stored as the time left.
        QVERIFY(!WriteProgress(s.book, 100, words, 12.5f));
        // The fake clock reads 10:00:00, which is 36000 s after midnight.
        s.f.clock.time = QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0));
        PuzzleForm *form = s.open(0);
        QCOMPARE(form->remainingWords(), QStringList{"COW"});
        QCOMPARE(form->marks().size(), 8); // two words circled whole: 2 arcs + 2 sides each
        // The count resumes: 12.5 s were left of 3 words x 30 s.
        QCOMPARE(s.m().Slots[0].SlotSession->startTime(), 12.5 + 36000 - 90);
        // Restoring saved progress doesn't count as a change, so closing won't ask to save.
        QVERIFY(!s.m().Slots[0].SlotSession->changed());
    }

    void hiddenWord_data()
    {
        QTest::addColumn<test::TypedAnswers>("guesses");
        QTest::addColumn<bool>("solved");
        QTest::addColumn<int>("prompts");
        // "Sun-Flower!" matches SUNFLOWER once the case and everything but letters are ignored. It
        // is accepted on the second prompt.
        QTest::newRow("second try, letters only")
            << test::TypedAnswers{"cow boy", "Sun-Flower!"} << true << 2;
        // At most 3 prompts are shown; the fourth answer, though right, is never read.
        QTest::newRow("three wrong tries")
            << test::TypedAnswers{"a", "b", "c", "SUNFLOWER"} << false << 3;
        // A cancelled prompt ends the guessing at once, so the queued right answer is never used.
        QTest::newRow("cancel ends at once")
            << test::TypedAnswers{std::nullopt, "SUNFLOWER"} << false << 1;
    }
    void hiddenWord()
    {
        QFETCH(test::TypedAnswers, guesses);
        QFETCH(bool, solved);
        QFETCH(int, prompts);
        NewRecord r = animals();
        setField(r.fixed.HiddenWord, "SUNFLOWER");
        Solving s({r});
        PuzzleForm *form = s.open(0);
        s.f.dialogs.hiddenAnswers = guesses;
        // No to viewing the solved grid, so the puzzle closes right after the hidden-word step.
        s.f.dialogs.yesNoAnswers = {Answer::No};
        for (QPoint c :
             {QPoint(1, 1), QPoint(3, 1), QPoint(1, 1), QPoint(1, 3), QPoint(3, 3), QPoint(5, 3)})
            s.click(form, c.x(), c.y());
        int asked = 0;
        // Counts only the hidden-word prompts among every dialog shown.
        for (const auto &shown : s.f.dialogs.shown)
            asked += shown.kind == "hidden" ? 1 : 0;
        QCOMPARE(asked, prompts);
        QCOMPARE(s.stored(0).fixed.TimesSolved, qint16(solved ? 1 : 0));
        QCOMPARE(
            s.messages().contains(
                "Solving a Puzzle: Sorry!  You have not solved the puzzle!  Give it another try!"),
            !solved);
        QCOMPARE(s.m().OpenPuzzleCount(), 0);
        // The pause taken while completion dialogs are up is over by the end.
        QVERIFY(!s.m().CompletionPause);
    }

    void closingAsksToSave()
    {
        Solving s({animals()});
        // With the timer off, the stored time left stays 0.
        s.m().settings.TimerOn = false;
        PuzzleForm *form = s.open(0);
        s.click(form, 1, 1);
        s.click(form, 3, 1);
        s.f.dialogs.yesNoAnswers = {Answer::Yes};
        form->subWindow()->close();
        QTest::qWait(0);
        // The save question names the puzzle's title, "Animals" for this record.
        QCOMPARE(s.f.dialogs.shown.last().title, QStringLiteral("Save Puzzle - 'Animals'"));
        QCOMPARE(s.f.dialogs.shown.last().text,
                 QStringLiteral("Do you want to save this puzzle to work on later?"));
        const LoadedRecord after = s.stored(0);
        QCOMPARE(after.words[0].FoundFlag, 'Y');
        QCOMPARE(after.words[1].FoundFlag, 'N');
        QCOMPARE(after.fixed.TimeLeft, 0.0f); // timer off: left alone
        // Closing the only puzzle unloads the book as well.
        QVERIFY(s.m().BookPath.isEmpty());
    }

    // A book the user may not write: said once as it is loaded, with the path as it is
    // spelt; each way of saving then says at most once more why nothing was saved, never
    // asks a question that cannot be honoured, and leaves the book as it was.
    void readOnlyBook_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("fromTheStart");  // read-only when loaded, or only later
        QTest::addColumn<QString>("afterwards"); // the one message after the word was found
        QTest::addColumn<bool>("stillOpen");
        // Shown by saving: the puzzle is kept open because its progress couldn't go into the book.
        const QString stays = "The puzzle stays open: its progress cannot be saved into it.";
        const QString lost = "The progress of this puzzle cannot be saved.";
        QTest::newRow("save, read-only from the start") << "save" << true << stays << true;
        QTest::newRow("save, read-only later") << "save" << false << stays << true;
        // Closing a puzzle whose book was read-only from the start says nothing more; the load
        // message already said it.
        QTest::newRow("close, read-only from the start") << "close" << true << "" << false;
        QTest::newRow("close, read-only later") << "close" << false << lost << false;
        // Solving says nothing more when the book was read-only from the start. When it became
        // read-only later, solving reports that the solve can't be counted.
        QTest::newRow("solve, read-only from the start") << "solve" << true << "" << false;
        QTest::newRow("solve, read-only later")
            << "solve" << false << "The solved puzzle cannot be counted in it." << false;
    }
    void readOnlyBook()
    {
        QFETCH(QString, route);
        QFETCH(bool, fromTheStart);
        QFETCH(QString, afterwards);
        QFETCH(bool, stillOpen);
        test::ObeyFileRights rights;
        // The test needs file permissions to be enforced here, and stops at once if they aren't.
        QVERIFY(rights.holds());
        // The path has a subdirectory and spaces, so the messages must quote it exactly as spelt.
        Solving s({animals(), animals("Second")}, "Mixed Case/My Book.pbk");
        // The whole book is kept so the end of the test can show that no route changed a byte.
        const QByteArray before = test::readAll(s.book);
        auto makeReadOnly = [&] {
            // Keeping only the read bits takes away every write permission.
            QVERIFY(QFile::setPermissions(s.book, QFile::ReadOwner | QFile::ReadGroup));
        };
        const QString cannot = "Read-Only Book: The puzzle book\n" + s.book +
                               "\ncannot be written: Permission denied.\n";
        if (fromTheStart)
            makeReadOnly();
        PuzzleForm *form = s.open(0);
        QVERIFY(form);
        QStringList expected;
        if (fromTheStart)
            expected << cannot + "You can solve its puzzles, but no progress can be saved.";
        // Only a book that is read-only at load is announced, and only once.
        QCOMPARE(s.messages(), expected);
        // Another puzzle of the same book is not announced again.
        s.open(1);
        QCOMPARE(s.messages(), expected);
        QCOMPARE(s.m().OpenPuzzleCount(), 2);

        s.click(form, 1, 1);
        s.click(form, 3, 1);
        if (!fromTheStart)
            makeReadOnly();
        s.f.sound.played.clear();
        // Opening record 1 made slot 1 current, so slot 0 is selected again for the save command
        // to act on the first puzzle.
        s.m().CurrentSlot = 0;
        if (route == "save") {
            s.main().solveCommands().PuzzleSave_Click();
        } else if (route == "close") {
            form->subWindow()->close();
            QTest::qWait(0);
        } else {
            s.click(form, 1, 1);
            s.click(form, 1, 3);                     // COW
            // Queued before the last click, which solves the puzzle and asks whether to view it.
            s.f.dialogs.yesNoAnswers = {Answer::No}; // not viewed before closing
            s.click(form, 3, 3);
            s.click(form, 5, 3); // DOG, the last
        }
        if (!afterwards.isEmpty())
            expected << cannot + afterwards;
        QCOMPARE(s.messages(), expected);
        // None of the routes may ask the save question, because that answer couldn't be honoured.
        for (const auto &shown : s.f.dialogs.shown)
            QVERIFY2(!shown.title.startsWith("Save Puzzle"), qPrintable(shown.title));
        QCOMPARE(bool(s.m().Slots[0].SlotWindow), stillOpen);
        QCOMPARE(test::readAll(s.book), before);
        // Record 1's puzzle is still open, so after a close or a solve one puzzle remains and the
        // book stays loaded.
        QCOMPARE(s.m().OpenPuzzleCount(), stillOpen ? 2 : 1);
        QCOMPARE(s.m().BookPath, s.book);
    }

    // Saving again once the book can be written again: the progress goes in.
    void bookWritableAgain()
    {
        test::ObeyFileRights rights;
        QVERIFY(rights.holds());
        Solving s({animals()});
        s.m().settings.TimerOn = false;
        PuzzleForm *form = s.open(0);
        s.click(form, 1, 1);
        s.click(form, 3, 1);
        // Owner read only, so the first save fails and keeps the window open with a single
        // message.
        QVERIFY(QFile::setPermissions(s.book, QFile::ReadOwner));
        s.main().solveCommands().PuzzleSave_Click();
        QCOMPARE(s.messages().size(), 1);
        QVERIFY(s.m().Slots[0].SlotWindow);
        QVERIFY(QFile::setPermissions(s.book, QFile::ReadOwner | QFile::WriteOwner));
        // Answers the one question this save asks once the book can be written again.
        s.f.dialogs.yesNoAnswers = {Answer::No};
        s.main().solveCommands().PuzzleSave_Click();
        // No second message: the save went through, the window closed and CAT's flag is on disk.
        QCOMPARE(s.messages().size(), 1);
        QVERIFY(!s.m().Slots[0].SlotWindow);
        QCOMPARE(s.stored(0).words[0].FoundFlag, 'Y');
    }

    void pictureIsShownWithoutTemporaryFiles()
    {
        test::GuiFixture scratch;
        const QString picture = scratch.path("kv20.ini.bmp");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Writes a real 40x30 bitmap, so the panel can decode it.
        QVERIFY(image.save(picture, "BMP"));
        NewRecord r = animals("Painted");
        r.archivePath = scratch.path("p.zip");
        QCOMPARE(PackPicture(picture, r.archivePath), qint16(PictureOk));
        Solving s({r});
        // The application directory listing is taken before opening, to show that no files were
        // written there to display the picture.
        const QStringList before = QDir(s.f.appDir()).entryList(QDir::Files);
        PuzzleForm *form = s.open(0);
        QVERIFY(form->pictureLabel->isVisible());
        QVERIFY(!form->pictureLabel->pixmap().isNull());
        QCOMPARE(form->titleLabel->text(), QStringLiteral("Painted"));
        // The panel makes the window 2200 wider and moves the grid right.
        QCOMPARE(form->gridBox->x(), twips::toPixels(2300));
        QCOMPARE(form->subWindow()->width(), twips::toPixels(5 * 300 + 3000 + 2200));
        QCOMPARE(QDir(s.f.appDir()).entryList(QDir::Files), before);
        // Turning the picture off narrows it again.
        s.main().solveCommands().ShowPicture_Click();
        QVERIFY(!form->pictureLabel->isVisible());
        QCOMPARE(form->gridBox->x(), twips::toPixels(100));
        QCOMPARE(form->subWindow()->width(), twips::toPixels(5 * 300 + 3000));
        s.main().solveCommands().ShowPicture_Click();
        QVERIFY(form->pictureLabel->isVisible());
        QCOMPARE(form->subWindow()->width(), twips::toPixels(5 * 300 + 3000 + 2200));
    }

    void blankTitleOnThePicturePanel()
    {
        test::GuiFixture scratch;
        // The data starts like a bitmap but can't be decoded as one.
        test::writeAll(scratch.path("p.bmp"), "BM not really a bitmap");
        NewRecord r = animals("   ");
        r.archivePath = scratch.path("p.zip");
        QCOMPARE(PackPicture(scratch.path("p.bmp"), r.archivePath), qint16(PictureOk));
        Solving s({r});
        PuzzleForm *form = s.open(0);
        // A blank title shows "{No Title}" on the picture panel, while the window title stays
        // "Untitled".
        QCOMPARE(form->titleLabel->text(), QStringLiteral("{No Title}"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled"));
        // A picture that cannot be decoded leaves the panel empty.
        QVERIFY(form->pictureLabel->pixmap().isNull());
    }

    void damagedRecordsFailToLoad_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("truncated record") << 0;
        QTest::newRow("archive holding a path") << 1;
        QTest::newRow("damaged archive") << 2;
    }
    void damagedRecordsFailToLoad()
    {
        QFETCH(int, kind);
        Solving s({animals()});
        QByteArray bytes = test::readAll(s.book);
        if (kind == 0) {
            // Cutting 9 bytes off the end leaves record 0 incomplete.
            bytes.chop(9);
        } else {
            // A record that says it has a picture, followed by a hostile or broken archive.
            bytes.chop(5);
            // These two bytes are set to mark the record as having a picture, as the comment above
            // says.
            bytes[100 + 512] = '\xff';
            bytes[100 + 513] = '\xff';
            QByteArray archive = PackPictureData("BMxxxx", "x.bmp").value();
            if (kind == 1)
                archive.replace("x.bmp", "../xx");
            else
                archive = archive.left(20);
            // The 5 bytes cut off above come back as 0xff after the archive.
            bytes += archive + QByteArray(5, '\xff');
        }
        test::writeAll(s.book, bytes);
        // Kept to show that the failed load writes nothing to the book.
        const QByteArray before = test::readAll(s.book);
        s.open(0);
        QCOMPARE(
            s.messages(),
            QStringList{"File Open Error: An error has occured during the loading of a puzzle.  "
                        "Make sure the file is a puzzle book file."});
        QCOMPARE(s.m().OpenPuzzleCount(), 0);
        // Slot 0 is left with no record (-1), and no window opens.
        QCOMPARE(s.m().Slots[0].SlotRecord, -1);
        QCOMPARE(test::readAll(s.book), before);
    }
};

// Builds the application object and runs every private slot as a test, with init() before each.
QTEST_MAIN(TestSolving)
#include "tst_solving.moc"
