/*
 * Tests the hint commands of the solving window (Show a Word, Show Entire Puzzle, Show Hidden
 * Word), saving for later and the statistics dialog, each against a one-puzzle book written to the
 * fixture's folder. Each test builds a Hints object, which writes the book, starts the program and
 * opens puzzle 0 through the main form with scripted file and puzzle answers. It then queues the
 * yes/no and hidden-word answers that the next command will ask for, before running that command.
 * Results are read back from the book file on disk with stored(), so they show what solving or
 * saving actually wrote.
 */
#include "bookfixture.h"
#include "gui/platform/twips.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "gui/solve/puzzleform.h"
#include "gui/solve/solvecommands.h"
#include "gui/solve/stats.h"
#include "guifixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vx;

namespace
{

// Builds a 5 by 4 grid holding three words; each word's four numbers are its start and end cell,
// row first and counting from 1: CAT runs along row 1 from column 1 to 3, COW down column 1 from
// row 1 to 3. Called with no argument, as the first case of showTheHiddenWord shows, the puzzle
// has no hidden word.
NewRecord animals(const QByteArray &hidden = {})
{
    NewRecord r =
        test::record("CAT  \n"
                     "O    \n"
                     "W DOG\n"
                     "     ",
                     {{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}, {"DOG", 3, 3, 3, 5}}, "Animals");
    setField(r.fixed.HiddenWord, hidden);
    return r;
}

// Opening needs two scripted answers, queued before the click: the book path for the file prompt,
// then record 0 for the puzzle prompt. The window of the opened puzzle is then taken from the
// first slot.
struct Hints {
    explicit Hints(const NewRecord &record)
    {
        book = f.path("hints.pbk");
        test::writeBook(book, {record});
        f.start();
        // Turned off before the puzzle opens, so the open command meets only the two scripted
        // answers queued below.
        m().settings.ShowStatsOnLoad = false;
        f.dialogs.fileAnswers << book;
        f.dialogs.puzzleAnswers << 0;
        main().PuzzleOpen_Click(1);
        form = m().Slots[0].SlotWindow;
    }
    MainModule &m() { return f.module(); }
    Mainform &main() { return f.mainform(); }
    // Reads record 0 back from the file each time it is called; value() assumes that both the scan
    // and the read succeed.
    LoadedRecord stored() { return ReadRecord(book, ScanBook(book).value(), 0).value(); }
    test::GuiFixture f;
    QString book;
    PuzzleForm *form = nullptr;
};

} // namespace

class TestHints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showAWord()
    {
        Hints h(animals());
        // Row 1 is COW, the second word in the list; after it is shown, the list keeps CAT and DOG
        // and the selection moves to row 0.
        h.form->wordList->setCurrentRow(1);
        h.main().solveCommands().Showaword_Click();
        QCOMPARE(h.form->remainingWords(), (QStringList{"CAT", "DOG"}));
        QCOMPARE(h.form->wordList->currentRow(), 0);
        QVERIFY(h.m().Slots[0].SlotSession->changed());
        // With no row selected the command only shows a message and changes nothing.
        h.form->wordList->setCurrentRow(-1);
        h.main().solveCommands().Showaword_Click();
        QCOMPARE(h.f.dialogs.messages(),
                 QStringList{"Show a Word: Select a word from the word list first!"});
        // The last word shown runs the whole end of the puzzle.
        h.form->wordList->setCurrentRow(0);
        h.main().solveCommands().Showaword_Click();
        h.form->wordList->setCurrentRow(0);
        h.main().solveCommands().Showaword_Click();
        // Lets queued events run, so that the finished puzzle can close before the count and the
        // file are checked.
        QTest::qWait(0);
        QCOMPARE(h.m().OpenPuzzleCount(), 0);
        QCOMPARE(h.stored().fixed.TimesSolved, qint16(1));
    }

    void showTheEntirePuzzle()
    {
        Hints h(animals("SUNFLOWER"));
        // A No to the confirmation leaves all three words unsolved.
        h.f.dialogs.yesNoAnswers = {Answer::No};
        h.main().solveCommands().ShowEntire_Click();
        QCOMPARE(h.form->remainingWords().size(), 3);
        // The Yes confirms, and the No answers the save question asked when the solved puzzle
        // closes; the guess "sun flower" is taken as matching SUNFLOWER.
        h.f.dialogs.yesNoAnswers = {Answer::Yes, Answer::No};
        h.f.dialogs.hiddenAnswers = {"sun flower"};
        h.main().solveCommands().ShowEntire_Click();
        QTest::qWait(0);
        QCOMPARE(h.m().OpenPuzzleCount(), 0);
        QCOMPARE(h.stored().fixed.TimesSolved, qint16(1));
        // A hidden word not guessed: "Solve a Puzzle" here, and nothing is written.
        Hints g(animals("SUNFLOWER"));
        g.f.dialogs.yesNoAnswers = {Answer::Yes};
        // An empty optional stands for a cancelled hidden-word prompt.
        g.f.dialogs.hiddenAnswers = {std::nullopt};
        g.main().solveCommands().ShowEntire_Click();
        QTest::qWait(0);
        QCOMPARE(
            g.f.dialogs.messages(),
            QStringList{
                "Solve a Puzzle: Sorry!  You have not solved the puzzle!  Give it another try!"});
        QCOMPARE(g.stored().fixed.TimesSolved, qint16(0));
    }

    void showTheHiddenWord()
    {
        Hints none(animals());
        none.main().solveCommands().ShowHidden_Click();
        QCOMPARE(
            none.f.dialogs.messages(),
            QStringList{"Show Hidden Word: There is no hidden word or phrase in this puzzle!"});

        // The two clicks on the grid are given in twips and converted to the pixels the widget
        // uses.
        Hints h(animals("Sun Flower"));
        QTest::mouseClick(h.form->gridBox, Qt::LeftButton, {},
                          QPoint(twips::toPixels(200), twips::toPixels(300)));
        QTest::mouseClick(h.form->gridBox, Qt::LeftButton, {},
                          QPoint(twips::toPixels(800), twips::toPixels(300)));
        // Queued in the order the program asks: first whether to continue, then whether to save on
        // closing.
        h.f.dialogs.yesNoAnswers = {Answer::Yes,
                                    Answer::No}; // continue; then the save question on closing
        h.main().solveCommands().ShowHidden_Click();
        QTest::qWait(0);
        QVERIFY(h.f.dialogs.messages().contains(
            "Show Hidden Word: The Hidden Word/Phrase is: \nSUN FLOWER"));
        QCOMPARE(h.f.dialogs.shown.last().title, QStringLiteral("Save Puzzle - 'Animals'"));
        const LoadedRecord after = h.stored();
        QCOMPARE(after.fixed.TimesSolved, qint16(1));
        // The first word, CAT, is stored as not found, although the puzzle now counts as solved
        // once.
        QCOMPARE(after.words[0].FoundFlag, 'N');
        QCOMPARE(h.m().OpenPuzzleCount(), 0);
    }

    void saveForLater()
    {
        Hints h(animals());
        // The timer is turned off, so the saved state depends only on the word that was shown.
        h.m().settings.TimerOn = false;
        h.form->wordList->setCurrentRow(2);
        // Row 2 is DOG; only that word is stored as found, as the checks below show.
        h.main().solveCommands().Showaword_Click();
        h.f.dialogs.yesNoAnswers = {Answer::No};
        h.main().solveCommands().PuzzleSave_Click();
        QTest::qWait(0);
        QCOMPARE(h.m().OpenPuzzleCount(), 0);
        const LoadedRecord after = h.stored();
        QCOMPARE(after.words[2].FoundFlag, 'Y');
        QCOMPARE(after.words[0].FoundFlag, 'N');
    }

    void statistics()
    {
        Hints h(animals());
        bool shown = false;
        // The callback runs once a modal vx::Stats window is up; clicking OK ends its modal loop
        // so that PuzzleStats_Click can return.
        test::whenModal("vx::Stats", [&](QWidget *w) {
            shown = true;
            static_cast<Stats *>(w)->OKButton->click();
        });
        h.main().solveCommands().PuzzleStats_Click();
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
