/*
 * Tests the puzzle grid editor and the build, edit and delete commands by driving the real dialogs
 * with scripted answers. A `test::GuiFixture` supplies queues that the program's dialogs take in
 * order: input answers, yes/no answers, files and puzzle choices. It also records every message
 * and question shown and every sound played. Modal forms are handled by `whenModal` callbacks,
 * which must be set before the command that opens them. The helpers write a three-puzzle book,
 * read records back and print a grid row as text. `Editor` opens a new 8 by 8 puzzle directly, so
 * most tests can click and type without going through the menu command.
 */
#include "bookfixture.h"
#include "core/building/storedpuzzle.h"
#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"
#include "core/storage/booklock.h"
#include "core/storage/picturearchive.h"
#include "gui/building/buildform.h"
#include "gui/building/buildgrid.h"
#include "gui/building/editcommands.h"
#include "gui/building/gridrandom.h"
#include "gui/shell/choosepuzzle.h"
#include "gui/shell/mainform.h"
#include "gui/shell/program.h"
#include "guifixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace vx;

namespace
{

// The success message as `messages()` reports it, title and text joined by ": ". Tests append the
// book path and compare the result with the last message after a store.
const QString kDone = QStringLiteral("Build a Puzzle: Done!  The puzzle has been saved in the "
                                     "puzzle book\n");

// A puzzle book with three puzzles; the middle one has a picture.
struct ThreePuzzles {
    // The book's full path: `Three.pbk` inside the folder the puzzles were written to.
    QString path;
    // The bytes written to `picture.zip`. They may be empty or not a zip at all, as in
    // `unreadablePictureIsNotKept`.
    QByteArray archive; // the middle puzzle's picture archive
    // The scan returned by `writeBook`. Tests use its record offsets and pass it to
    // `ReadStoredPuzzle`, so it is stale once the book is rewritten.
    BookScan scan;
};

// Returns a 16 by 16 dark green image encoded as a BMP in memory, so that `PackPictureData` has a
// real picture to pack.
QByteArray smallBitmap()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before `save` can put the encoded bytes into `bytes`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Builds the book from three records. Only the middle one points at the archive and carries a
// hidden word and clue. The middle grid is 9 by 9 while the others are 8 by 8, which gives the
// edit-size test a puzzle larger than the smallest size.
ThreePuzzles writeThreePuzzles(const QString &folder, const QByteArray &archive)
{
    ThreePuzzles b;
    b.path = folder + QStringLiteral("/Three.pbk");
    b.archive = archive;
    const QString archivePath = folder + QStringLiteral("/picture.zip");
    // The archive file is written even when `archive` is empty; only the middle record names it.
    test::writeAll(archivePath, archive);
    // Grid rows are separated by newlines, so this text is eight rows of eight cells, with CAT at
    // the start of the first row.
    NewRecord first = test::record("CATXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\n"
                                   "XXXXXXXX\nXXXXXXXX\nXXXXXXXX",
                                   {{"CAT", 1, 1, 1, 3}}, "First");
    // The second word's listed text "E M U" keeps its spaces, while the grid row holds only the
    // letters EMU.
    NewRecord middle = test::record("DOGXXXXXX\nXXXXXXXXX\nXXXXXXXXX\nXXXXXXXXX\nXXXXXXXXX\n"
                                    "XXXXXXXXX\nXXXXXXXXX\nXXXXXXXXX\nEMUXXXXXX",
                                    {{"DOG", 1, 1, 1, 3}, {"E M U", 9, 1, 9, 3}}, "Middle");
    setField(middle.fixed.HiddenWord, "DOGS");
    setField(middle.fixed.HiddenClue, "Barkers");
    middle.archivePath = archivePath;
    NewRecord last = test::record("OWLXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\n"
                                  "XXXXXXXX\nXXXXXXXX\nXXXXXXXX",
                                  {{"OWL", 1, 1, 1, 3}}, "Last");
    // The scan is kept so that tests can locate each record's bytes without scanning again.
    b.scan = test::writeBook(b.path, {first, middle, last});
    return b;
}

// Reads one record from a fresh scan, so it always sees the book as it now is. An index of -1
// means the last record: with three records it becomes 2. Any failure calls `qFatal`, which stops
// the whole run instead of failing one test.
LoadedRecord recordOf(const QString &path, int index)
{
    Result<BookScan> scan = ScanBook(path);
    if (!scan.ok())
        qFatal("cannot scan %s", qPrintable(path));
    if (index < 0)
        index = scan->RecordCount() - 1;
    Result<LoadedRecord> r = ReadRecord(path, scan.value(), index);
    if (!r.ok())
        qFatal("cannot read: %s", qPrintable(r.error().detail));
    return r.value();
}

// Collects the listed texts of the record's words, in stored order, so that tests can compare both
// the texts and their order.
QStringList wordsOf(const LoadedRecord &r)
{
    QStringList out;
    for (const WordEntry &w : r.words)
        out << QString::fromLatin1(w.text);
    return out;
}

// The editor on a new puzzle, opened directly, with scripted answers.
struct Editor {
    // Each `Editor` owns its own fixture. Two editors alive at once, as in the repeated-word test,
    // keep separate dialog scripts, messages and sounds.
    test::GuiFixture f;
    // Points into `f` and is valid only while this `Editor` lives.
    MainModule *m = nullptr;
    // Declared before `grid` because `BuildGrid` is given a reference to it. Members are destroyed
    // in reverse order, so the grid goes first.
    std::unique_ptr<BuildForm> form;
    std::unique_ptr<BuildGrid> grid;

    // Seeds the module's random source so that computer placements repeat from run to run. Each
    // sound event gets its own file name, so `sounds` can tell the events apart. `onOk` is called
    // directly instead of `exec`, so the form never runs modally. The grid is shown without
    // blocking, so the test keeps control and can click into it.
    explicit Editor(int width = 8, int height = 8)
    {
        f.start();
        m = &f.module();
        m->random.seed(1997);
        // Events run from 1 to `kSoundEvents` but are stored from index 0, hence `event - 1`.
        for (int event = 1; event <= kSoundEvents; ++event)
            m->settings.EventWave[size_t(event - 1)] = QStringLiteral("event%1.wav").arg(event);
        form = std::make_unique<BuildForm>(*m, nullptr);
        form->bookCombo->setEditText(QStringLiteral("sample"));
        form->titleEdit->setText(QStringLiteral("By Hand"));
        form->descriptionEdit->setText(QStringLiteral("Made in the editor"));
        form->widthEdit->setText(QString::number(width));
        form->heightEdit->setText(QString::number(height));
        // `onOk` checks the fields and accepts or refuses. A refusal here would leave no editor to
        // test, so the run stops.
        form->onOk();
        if (form->result() != QDialog::Accepted)
            qFatal("the build dialog refused");
        grid = std::make_unique<BuildGrid>(*m, *form, nullptr);
        grid->show();
        // Clicks are sent only after the window is exposed, so they reach a widget that is
        // actually on screen.
        if (!QTest::qWaitForWindowExposed(grid.get()))
            qFatal("the editor did not show");
    }

    // The path the editor's book text "sample" is expected to resolve to; tests read it back after
    // a store.
    QString book() const { return f.path(QStringLiteral("sample.pbk")); }

    void click(int col, int row)
    {
        // `BuildGrid::cellPoint` turns a 1-based column and row into the pixel point inside
        // `gridPicture` where the click lands.
        QTest::mouseClick(grid->gridPicture, Qt::LeftButton, {}, BuildGrid::cellPoint(col, row));
    }
    // The word placed by the user's two clicks.
    void placeByClicks(const QString &word, const QString &listed, QPoint first, QPoint last)
    {
        // The button asks for the grid word first and then the listed text, so both answers are
        // queued before the click. The two clicks then mark the first and last cells.
        f.dialogs.inputAnswers << word << listed;
        grid->placeManuallyButton->click();
        click(first.x(), first.y());
        click(last.x(), last.y());
    }
    void placeByComputer(const QString &word, const QString &listed)
    {
        // The computer chooses the position. With the seed fixed in the constructor, the same word
        // lands in the same place on every run.
        f.dialogs.inputAnswers << word << listed;
        grid->placeByComputerButton->click();
    }
    // Keys go to `gridPicture`, which is where typing mode reads them.
    void key(int key) { QTest::keyClick(grid->gridPicture, Qt::Key(key)); }
    // Counts played sounds whose file is the one set for this event. This works only because the
    // constructor gave each event a distinct file.
    int sounds(int event) const
    {
        int n = 0;
        for (const auto &p : f.sound.played)
            n += p.file == m->eventSoundFile(event) ? 1 : 0;
        return n;
    }
    // Returns an empty string when no message has been shown.
    QString lastMessage() const
    {
        const QStringList all = f.dialogs.messages();
        return all.isEmpty() ? QString() : all.last();
    }
    // Keeps only the dialogs of kind "question" and formats them as title, ": ", text, the same
    // form the tests compare against.
    QStringList questions() const
    {
        QStringList out;
        for (const auto &s : f.dialogs.shown)
            if (s.kind == QLatin1String("question"))
                out << s.title + QStringLiteral(": ") + s.text;
        return out;
    }
    // Types X into every free cell.
    void typeFill()
    {
        // The queued Yes answers the question of whether all words are placed. Without it, typed
        // fill stays idle.
        f.dialogs.yesNoAnswers << Answer::Yes;
        grid->fillTypedButton->click();
        // The loop ends only when every free cell holds a typed X. Escape then leaves typing mode,
        // which is when the typed letters reach the grid.
        while (!grid->typing()->complete())
            key(Qt::Key_X);
        key(Qt::Key_Escape);
    }
};

// Columns and rows are 1-based. A free cell prints as '.', so an 8-wide row holding CAT at its
// start reads "CAT.....".
QByteArray rowText(const EditorGrid &g, int row)
{
    QByteArray out;
    for (int col = 1; col <= g.width(); ++col)
        out += g.isFree(col, row) ? '.' : g.at(col, row);
    return out;
}

// The order must match the `buttons` array in `refusals`, because the value read from the test
// data indexes that array.
enum Action { Computer, Manual, Delete, Sort, FillRandom, FillTyped, Store };

} // namespace

// A Qt test object: each private slot is one test, and a slot named with `_data` supplies the rows
// for the test of the same name.
class TestGridEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The whole road through the real command: two words by clicks, one by the computer,
    // typed fill, a hidden word, stored.
    void buildByHandAndStore()
    {
        // Uses a bare fixture instead of `Editor` because this test goes through the menu command,
        // which opens the build form and the editor modally.
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        m.random.seed(5);
        auto &d = f.dialogs;
        // Taken in order: grid word and listed text for "New York", then for "dog", then for the
        // computer's EMU, then the hidden word and its clue.
        d.inputAnswers << "New York"
                       << "NEW YORK"
                       << "dog"
                       << "Dog"
                       << "EMU"
                       << "EMU"
                       << "Flag Day"
                       << "A holiday";
        // The first Yes creates the missing `HAND.PBK`; the second answers the typed-fill
        // question.
        d.yesNoAnswers << Answer::Yes << Answer::Yes; // create the book; all words are placed
        test::whenModal("vx::BuildForm", [](QWidget *w) {
            auto *form = static_cast<BuildForm *>(w);
            QCOMPARE(form->windowTitle(), QStringLiteral("Build a New Puzzle"));
            form->bookCombo->setEditText(QStringLiteral("hand"));
            // The surrounding spaces are trimmed before storing: the record's title is "Made by
            // hand".
            form->titleEdit->setText(QStringLiteral("  Made by hand  "));
            form->widthEdit->setText(QStringLiteral("9"));
            form->heightEdit->setText(QStringLiteral("8"));
            form->okButton->click();
        });
        test::whenModal("vx::BuildGrid", [&](QWidget *w) {
            auto *grid = static_cast<BuildGrid *>(w);
            QVERIFY(QTest::qWaitForWindowExposed(grid));
            // The book name typed as "hand" appears upper-cased with its extension in the editor's
            // title.
            QCOMPARE(grid->windowTitle(), "Build a Puzzle - " + f.path("HAND.PBK"));
            QCOMPARE(grid->grid().width(), 9);
            auto click = [&](int col, int row) {
                QTest::mouseClick(grid->gridPicture, Qt::LeftButton, {},
                                  BuildGrid::cellPoint(col, row));
            };
            grid->placeManuallyButton->click();
            QCOMPARE(grid->windowTitle(),
                     QStringLiteral("Word to place: 'New York'   (Press ESC to abort placement)"));
            // Seven cells, columns 1 to 7 of row 2, hold the seven letters left once the space is
            // dropped from "New York".
            click(1, 2);
            click(7, 2);
            grid->placeManuallyButton->click();
            // The second word runs diagonally from column 9, row 8 to column 7, row 6: three cells
            // for "dog".
            click(9, 8);
            click(7, 6);
            grid->placeByComputerButton->click();
            // After the computer places EMU the list holds all three words, and the first one is
            // selected.
            QCOMPARE(grid->wordList->count(), 3);
            QCOMPARE(grid->wordList->currentRow(), 0);
            grid->fillTypedButton->click();
            // The 9 by 8 grid has 72 cells, so 100 keys are always enough. The bound keeps the
            // test from looping forever if typing never completes.
            for (int k = 0; !grid->typing()->complete() && k < 100; ++k)
                QTest::keyClick(grid->gridPicture, Qt::Key_Q);
            QTest::keyClick(grid->gridPicture, Qt::Key_Escape);
            // Takes the last two queued answers, "Flag Day" and "A holiday".
            grid->addHiddenWordButton->click();
            grid->storeButton->click();
        });
        // Blocks until the editor closes; the two callbacks above do the work while it runs.
        f.mainform().editCommands().PuzzleBuild_Click();

        const QString book = f.path("HAND.PBK");
        // Questions are not in `messages()`, so only the typing notice and the done message
        // appear.
        QCOMPARE(d.messages(),
                 QStringList({"Start Typing Mode: Begin typing the letters or numbers into the "
                              "puzzle grid.\nPress ESC to exit typing mode.",
                              kDone + book}));
        const LoadedRecord r = recordOf(book, -1);
        QCOMPARE(fieldText(r.fixed.Title), QByteArray("Made by hand"));
        QCOMPARE(fieldText(r.fixed.HiddenWord), QByteArray("Flag Day"));
        QCOMPARE(fieldText(r.fixed.HiddenClue), QByteArray("A holiday"));
        QCOMPARE(r.fixed.Width, qint16(9));
        QCOMPARE(r.fixed.Height, qint16(8));
        // The listed texts are stored as typed ("NEW YORK", "Dog"), while the grid holds the word
        // upper-cased.
        QCOMPARE(wordsOf(r), QStringList({"NEW YORK", "Dog", "EMU"}));
        // In a grid 9 wide, row 2 starts at byte (2 − 1) × 9 = 9, and its first seven cells hold
        // NEWYORK.
        QCOMPARE(r.grid.mid(9, 7), QByteArray("NEWYORK"));
        // The diagonal word is stored from its first click: start row 8, end column 7.
        QCOMPARE(r.words[1].StartRow, quint8(8));
        QCOMPARE(r.words[1].EndCol, quint8(7));
        // `CheckRecord` returns a list of problems; an empty list means the record is consistent.
        // On failure the problems are joined into the failure text.
        QVERIFY2(CheckRecord(r).isEmpty(), qPrintable(CheckRecord(r).join('\n')));
        QVERIFY(!r.fixed.hasPicture());
        // Once stored, the module's edit state is reset: no edit book path and puzzle number -1.
        QVERIFY(m.EditBookPath.isEmpty());
        QCOMPARE(m.EditPuzzleNumber, -1);
    }

    // Each row gives whether CAT is placed first, which button to press, the input answers to
    // queue and the single message expected.
    void refusals_data()
    {
        QTest::addColumn<bool>("withCat");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("message");
        // "a b" is three characters long yet refused, so spaces do not count toward the
        // three-character minimum.
        QTest::newRow("too short") << false << int(Computer) << QStringList{"a b"}
                                   << "Computer Placement: Words MUST be at least three "
                                      "characters long!";
        // Nine letters cannot fit in an 8 by 8 grid, whose longest line, straight or diagonal, has
        // 8 cells.
        QTest::newRow("too large") << false << int(Manual) << QStringList{"ABCDEFGHI"}
                                   << "Manual Placement: This word is too large to fit in the "
                                      "puzzle dimensions!";
        // " cat " matches the listed "CAT", so the duplicate check ignores case and surrounding
        // spaces.
        QTest::newRow("listed already") << true << int(Computer) << QStringList{"CATS", " cat "}
                                        << "Duplicate Word: That word is already in the word "
                                           "list!  It is OK to duplicate grid words, but not "
                                           "wordlist words.";
        // A new listed text does not help: the computer refuses to put a second CAT in the grid.
        QTest::newRow("a second copy") << true << int(Computer) << QStringList{"CAT", "Feline"}
                                       << "Computer Placement: That word cannot be placed in "
                                          "the grid!\nThe grid holds \"CAT\" already,\nand a "
                                          "word must occur in it only once.";
        QTest::newRow("entry terminator") << false << int(Computer) << QStringList{"A|B|C"}
                                          << "Computer Placement: That word holds a character a "
                                             "puzzle book cannot store!";
        QTest::newRow("delete without a choice")
            << false << int(Delete) << QStringList{}
            << "Delete a Word: You must select a word from the word list first!";
        QTest::newRow("sort nothing") << false << int(Sort) << QStringList{}
                                      << "Sort the Word List: There has to be words in the word "
                                         "list first!";
        QTest::newRow("sort one word") << true << int(Sort) << QStringList{}
                                       << "Sort the Word List: There has to be more than one "
                                          "word in the word list!";
        QTest::newRow("random fill without words")
            << false << int(FillRandom) << QStringList{}
            << "Fill Grid with Random Characters: There MUST be at least one word in this "
               "puzzle!";
        QTest::newRow("typed fill without words")
            << false << int(FillTyped) << QStringList{}
            << "Fill Grid with Typed Characters: There MUST be at least one word in this "
               "puzzle!";
        QTest::newRow("store with free cells")
            << true << int(Store) << QStringList{}
            << "Build a Puzzle: You MUST fill all empty spots in the grid!\nChoose a 'Fill "
               "Grid' option!";
    }
    // Every refusal must show exactly its one message and play sound event 8 once. It must leave
    // the cells and entries as they were and the editor idle.
    void refusals()
    {
        QFETCH(bool, withCat);
        QFETCH(int, action);
        QFETCH(QStringList, inputs);
        QFETCH(QString, message);
        Editor e;
        if (withCat)
            e.placeByComputer("CAT", "CAT");
        // A copy taken before the press, so any change to cells or entries shows up.
        const EditorGrid before = e.grid->grid();
        // No row is selected, so Delete has no word to act on.
        e.grid->wordList->clearSelection();
        // Clearing drops the messages from placing CAT, so only the refusal's message is compared.
        e.f.dialogs.clear();
        e.f.dialogs.inputAnswers = test::typedAll(inputs);
        QPushButton *buttons[] = {e.grid->placeByComputerButton,
                                  e.grid->placeManuallyButton,
                                  e.grid->deleteWordButton,
                                  e.grid->sortWordsButton,
                                  e.grid->fillRandomButton,
                                  e.grid->fillTypedButton,
                                  e.grid->storeButton};
        // The `Action` value indexes the array, so the enum order and the array order must agree.
        buttons[action]->click();
        QCOMPARE(e.f.dialogs.messages(), QStringList{message});
        QCOMPARE(e.sounds(8), 1);
        QCOMPARE(e.grid->grid().cells(), before.cells());
        QCOMPARE(e.grid->grid().entries().size(), before.entries().size());
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Idle);
    }

    // Each pair of cells cannot hold DOG once CAT fills columns 1 to 3 of row 2. From (1,4) to
    // (5,4) spans five cells for three letters. From (1,4) to (3,5) moves two columns but one row,
    // so the line is not straight. Column 2, rows 1 to 3 would put O on CAT's A at (2,2). Column 9
    // lies outside the 8-wide grid.
    void manualPlacementThatDoesNotFit_data()
    {
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("last");
        QTest::newRow("the same cell twice") << QPoint(2, 2) << QPoint(2, 2);
        QTest::newRow("too long a line") << QPoint(1, 4) << QPoint(5, 4);
        QTest::newRow("not straight") << QPoint(1, 4) << QPoint(3, 5);
        QTest::newRow("across another word") << QPoint(2, 1) << QPoint(2, 3);
        QTest::newRow("off the grid") << QPoint(7, 8) << QPoint(9, 8);
    }
    // After the refusal, only CAT is listed, the mode is idle and the title no longer shows the
    // word to place.
    void manualPlacementThatDoesNotFit()
    {
        QFETCH(QPoint, first);
        QFETCH(QPoint, last);
        Editor e;
        e.placeByClicks("CAT", "CAT", {1, 2}, {3, 2});
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray("CAT....."));
        e.f.dialogs.clear();
        e.placeByClicks("DOG", "DOG", first, last);
        QCOMPARE(e.f.dialogs.messages(),
                 QStringList{"Manual Placement: The word DOG will not fit in the specified "
                             "coordinates!  Try again!"});
        QCOMPARE(e.grid->grid().entries().size(), 1);
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Idle);
        QCOMPARE(e.grid->windowTitle(), "Build a Puzzle - " + e.book());
    }

    // While placing, the cursor is a cross and computer placement is disabled until the placement
    // ends.
    void placingModeEndsWithEscapeAndHoldsTheEditor()
    {
        Editor e;
        e.f.dialogs.inputAnswers << "OWL"
                                 << "OWL";
        e.grid->placeManuallyButton->click();
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Placing);
        QCOMPARE(e.grid->gridPicture->cursor().shape(), Qt::CrossCursor);
        QVERIFY(!e.grid->placeByComputerButton->isEnabled());
        e.click(4, 4);
        QCOMPARE(e.grid->firstCell(), QPoint(4, 4));
        // Closing is refused; nothing is asked.
        e.grid->reject();
        // A close request while placing is ignored without asking about lost work.
        QVERIFY(e.grid->isVisible());
        QVERIFY(e.questions().isEmpty());
        QTest::keyClick(e.grid.get(), Qt::Key_Escape);
        // Escape ends placing and forgets the first cell, so the clicks that follow place nothing
        // and show nothing.
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Idle);
        QVERIFY(!e.grid->firstCell());
        QCOMPARE(e.grid->windowTitle(), "Build a Puzzle - " + e.book());
        e.click(4, 4);
        e.click(4, 6);
        QVERIFY(e.grid->grid().entries().isEmpty());
        QVERIFY(e.f.dialogs.messages().isEmpty());
        // Escape outside placing does not close the editor either.
        QTest::keyClick(e.grid.get(), Qt::Key_Escape);
        QVERIFY(e.grid->isVisible());

        // With the grid display turned off, manual placement is refused before any word is asked
        // for.
        e.grid->displayGridCheck->setChecked(false);
        e.grid->placeManuallyButton->click();
        QCOMPARE(e.lastMessage(), "Manual Placement: You cannot manually place words if the "
                                  "grid display is turned off!");
    }

    // A press on the first letter and a release on the last place the word, as two clicks
    // do; a release outside the grid waits for a second click.
    void placingByDragging()
    {
        // `from` is a cell, turned into pixels for the press, while `to` is already a pixel point,
        // so a release can be aimed outside the grid.
        Editor e;
        auto drag = [&](QPoint from, QPoint to) {
            QTest::mousePress(e.grid->gridPicture, Qt::LeftButton, {},
                              BuildGrid::cellPoint(from.x(), from.y()));
            QTest::mouseMove(e.grid->gridPicture, to);
            QTest::mouseRelease(e.grid->gridPicture, Qt::LeftButton, {}, to);
        };
        e.f.dialogs.inputAnswers << "OWL"
                                 << "Owl";
        e.grid->placeManuallyButton->click();
        // Pressed on (2,2) and released on (4,4): OWL runs diagonally, with O in row 2, column 2
        // and L in row 4, column 4.
        drag({2, 2}, BuildGrid::cellPoint(4, 4));
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Idle);
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray(".O......"));
        QCOMPARE(rowText(e.grid->grid(), 4), QByteArray("...L...."));

        // Released outside the picture: the first cell stays, and a second click ends it.
        e.f.dialogs.inputAnswers << "EMU"
                                 << "Emu";
        e.grid->placeManuallyButton->click();
        // Released at a point outside the picture: the press still marks (1,8) as the first cell
        // and placing goes on.
        drag({1, 8}, QPoint(-30, -30));
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Placing);
        QCOMPARE(e.grid->firstCell(), QPoint(1, 8));
        e.click(3, 8);
        QCOMPARE(rowText(e.grid->grid(), 8), QByteArray("EMU....."));
        QVERIFY(e.f.dialogs.messages().isEmpty());
    }

    void deleteUndoSortAndClear()
    {
        Editor e;
        // TOP runs down column 3 from row 2, CAT runs along row 2, and ANT runs down column 2. CAT
        // shares its A with ANT and its T with TOP.
        e.placeByClicks("TOP", "Top", {3, 2}, {3, 4});
        e.placeByClicks("CAT", "Cat", {1, 2}, {3, 2});
        e.placeByClicks("ANT", "ant", {2, 2}, {2, 4});
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray("CAT....."));
        QVERIFY(e.grid->undoButton->isEnabled());

        e.grid->wordList->setCurrentRow(1);
        // The first Delete press is answered No and keeps the list; the second is answered Yes.
        e.f.dialogs.yesNoAnswers << Answer::No << Answer::Yes;
        e.grid->deleteWordButton->click(); // No: nothing happens
        QCOMPARE(e.grid->wordList->count(), 3);
        e.grid->deleteWordButton->click();
        QCOMPARE(e.questions().last(),
                 QStringLiteral("Delete a Word: Are you sure you want to delete the word 'Cat'?"));
        // With Cat gone, its C is cleared but A and T stay, because ANT and TOP still use those
        // cells.
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray(".AT....."));
        QCOMPARE(e.grid->wordList->item(0)->text(), QStringLiteral("Top"));

        e.grid->undoButton->click();
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray("CAT....."));
        QCOMPARE(e.grid->wordList->count(), 3);
        // One press undoes the deletion and leaves nothing more to undo.
        QVERIFY(!e.grid->undoButton->isEnabled());

        e.grid->sortWordsButton->click();
        QStringList listed;
        for (int i = 0; i < e.grid->wordList->count(); ++i)
            listed << e.grid->wordList->item(i)->text();
        // "ant" sorts after "Top", so the sort orders by character code, with upper case before
        // lower case.
        QCOMPARE(listed, QStringList({"Cat", "Top", "ant"}));

        // As with Delete, the first Clear is answered No and changes nothing; the second is
        // answered Yes.
        e.f.dialogs.yesNoAnswers << Answer::No << Answer::Yes;
        e.grid->clearAllButton->click();
        QCOMPARE(e.grid->wordList->count(), 3);
        e.grid->clearAllButton->click();
        QCOMPARE(e.questions().last(),
                 QStringLiteral("Clear Puzzle Grid: Are you sure you want to start over?"));
        QVERIFY(e.grid->grid().isBlank());
        QCOMPARE(e.grid->wordList->count(), 0);
        // Clearing also empties the undo step, so it cannot be taken back.
        QVERIFY(!e.grid->undoButton->isEnabled());
    }

    void typingMode()
    {
        Editor e;
        e.placeByClicks("ABCDEFGH", "ABCDEFGH", {1, 1}, {8, 1});
        // The first typed-fill press is answered No and stays idle; the second is answered Yes and
        // enters typing mode.
        e.f.dialogs.yesNoAnswers << Answer::No << Answer::Yes;
        e.grid->fillTypedButton->click();
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Idle); // not all words placed yet
        e.grid->fillTypedButton->click();
        QCOMPARE(e.questions().last(), QStringLiteral("Fill Grid with Typed Chars: This should "
                                                      "only be done if all the words have\nbeen "
                                                      "placed in the puzzle.  Is this true?"));
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Typing);
        QVERIFY(!e.grid->storeButton->isEnabled());
        // Row 1 is full of placed letters, so typing starts at the first free cell, (1,2).
        QCOMPARE(e.grid->typing()->cursor(), QPoint(1, 2));
        e.key(Qt::Key_Z);
        e.key(Qt::Key_7);
        e.key(Qt::Key_Left);
        // Left returns the cursor to the cell where 7 was typed, and Space clears it back to free.
        e.key(Qt::Key_Space); // clears the 7 again
        QCOMPARE(e.grid->typing()->typedAt(2, 2), EditorGrid::kFree);
        e.key(Qt::Key_Up); // around to the bottom row
        QCOMPARE(e.grid->typing()->cursor(), QPoint(1, 8));
        e.key(Qt::Key_Tab); // stays in the grid
        e.key(Qt::Key_Y);
        QCOMPARE(e.grid->typing()->typedAt(1, 8), 'Y');
        // Nothing reaches the grid while typing, and the editor stays open.
        QVERIFY(e.grid->grid().isFree(1, 2));
        // Close requests are ignored while typing, as they are while placing.
        e.grid->reject();
        QVERIFY(e.grid->isVisible());
        // Escape leaves typing with the grid not yet full: the typed letters stay, the
        // buttons come back, nothing is said.
        e.f.dialogs.clear();
        // Escape with free cells left gives no message. The typed Z and Y are kept and the buttons
        // return.
        e.key(Qt::Key_Escape);
        QVERIFY(e.f.dialogs.shown.isEmpty());
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Idle);
        QVERIFY(!e.grid->typing());
        QVERIFY(e.grid->storeButton->isEnabled());
        QVERIFY(e.grid->closeButton->isEnabled());
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray("Z......."));
        QCOMPARE(rowText(e.grid->grid(), 8), QByteArray("Y......."));

        // Typing again starts at the first free cell and fills the rest.
        e.f.dialogs.yesNoAnswers << Answer::Yes;
        e.grid->fillTypedButton->click();
        QCOMPARE(e.grid->typing()->cursor(), QPoint(2, 2));
        while (!e.grid->typing()->complete())
            e.key(Qt::Key_K);
        e.key(Qt::Key_Escape);
        QCOMPARE(e.grid->mode(), BuildGrid::Mode::Idle);
        QVERIFY(e.grid->grid().IsGridFull());
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray("ZKKKKKKK"));
        QCOMPARE(rowText(e.grid->grid(), 8), QByteArray("YKKKKKKK"));
        // One undo reverts the whole second session and leaves the earlier letters.
        e.grid->undoButton->click(); // one undo takes that typing back
        QCOMPARE(rowText(e.grid->grid(), 2), QByteArray("Z......."));
    }

    // The option is 0 for letters and 1 for numbers; -1 cancels the dialog. `allowed` lists the
    // characters the fill may use.
    void randomFill_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QByteArray>("allowed");
        QTest::newRow("letters") << 0 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("numbers") << 1 << QByteArray("0123456789");
        QTest::newRow("cancelled") << -1 << QByteArray();
    }
    void randomFill()
    {
        QFETCH(int, option);
        QFETCH(QByteArray, allowed);
        Editor e;
        e.placeByClicks("ABCDEFGH", "ABCDEFGH", {1, 1}, {8, 1});
        e.f.dialogs.yesNoAnswers << Answer::Yes;
        test::whenModal("vx::GridRandom", [option](QWidget *w) {
            auto *d = static_cast<GridRandom *>(w);
            QCOMPARE(d->windowTitle(), QStringLiteral("Fill grid with random characters"));
            // The letters-only option is checked when the dialog opens.
            QVERIFY(d->lettersOnlyOption->isChecked());
            if (option < 0) {
                d->cancelButton->click();
                return;
            }
            (option == 0 ? d->lettersOnlyOption : d->numbersOnlyOption)->setChecked(true);
            d->okButton->click();
        });
        e.grid->fillRandomButton->click();
        // The grid is full only when the dialog was accepted.
        QCOMPARE(e.grid->grid().IsGridFull(), option >= 0);
        if (option < 0)
            return;
        // Row 1 holds the placed word and is checked apart; rows 2 to 8 must hold only allowed
        // characters.
        for (int row = 2; row <= 8; ++row)
            for (char c : rowText(e.grid->grid(), row))
                QVERIFY(allowed.contains(c));
        QCOMPARE(rowText(e.grid->grid(), 1), QByteArray("ABCDEFGH"));
        e.f.dialogs.clear();
        // On a full grid a second press is refused with the "already full" message.
        e.grid->fillRandomButton->click();
        QCOMPARE(e.lastMessage(), QStringLiteral("Puzzle Grid is Full: The puzzle grid is already "
                                                 "full!"));
    }

    void hiddenWord()
    {
        Editor e;
        // The hidden word is trimmed to "Secret"; the clue is taken as given.
        e.f.dialogs.inputAnswers << "  Secret  "
                                 << "Hush";
        e.grid->addHiddenWordButton->click();
        QCOMPARE(e.grid->hiddenWord(), QByteArray("Secret"));
        QCOMPARE(e.grid->clue(), QByteArray("Hush"));
        // Cancel keeps both; a blank answer removes the hidden word.
        e.f.dialogs.inputAnswers << std::nullopt;
        e.grid->addHiddenWordButton->click();
        QCOMPARE(e.grid->hiddenWord(), QByteArray("Secret"));
        // A phrase too long comes back in the box to be shortened; cancelled then, the old
        // one stays.
        e.f.dialogs.inputInitials.clear();
        // The 51-character answer is refused with a message, and the box opens again holding that
        // text. The second box is cancelled, so "Secret" stays.
        e.f.dialogs.inputAnswers << QString(51, u'W') << std::nullopt;
        e.grid->addHiddenWordButton->click();
        QCOMPARE(e.lastMessage(), QStringLiteral("Hidden Word/Phrase: The hidden word or phrase "
                                                 "can be at most 50 characters long!"));
        // The initial texts show the box first offered the current word, then the refused one.
        QCOMPARE(e.f.dialogs.inputInitials, (QStringList{"Secret", QString(51, u'W')}));
        QCOMPARE(e.grid->hiddenWord(), QByteArray("Secret"));
        // 51 characters refused, 50 accepted, then the clue box cancelled: the word changes and
        // the clue stays "Hush".
        e.f.dialogs.inputAnswers << QString(51, u'W') << QString(50, u'W') << std::nullopt;
        e.grid->addHiddenWordButton->click();
        QCOMPARE(e.grid->hiddenWord(), QByteArray(50, 'W'));
        QCOMPARE(e.grid->clue(), QByteArray("Hush"));
        // An empty answer removes the hidden word. Only one answer is queued, so no clue is asked
        // for.
        e.f.dialogs.inputAnswers << "";
        e.grid->addHiddenWordButton->click();
        QCOMPARE(e.grid->hiddenWord(), QByteArray());
    }

    // The user's own placements may hold a word twice: storing asks first.
    void storeAsksAboutARepeatedWordAndClosingAsksAboutLostWork()
    {
        Editor e;
        // The second CAT comes from the user's own clicks, so placement allows it.
        e.placeByClicks("CAT", "CAT", {1, 1}, {3, 1});
        e.placeByClicks("CAT", "Another cat", {1, 3}, {3, 3});
        e.typeFill();
        const QByteArray before = test::readAll(e.book());
        e.f.dialogs.clear();
        e.f.dialogs.yesNoAnswers << Answer::No;
        // Answered No: the question names CAT once and nothing is written, as the byte comparison
        // below checks.
        e.grid->storeButton->click();
        QCOMPARE(e.questions(),
                 QStringList{"Build a Puzzle: The word \"CAT\" appears more than once in the "
                             "grid.\nStore the puzzle anyway?"});
        {
            // Every repeated word is named, not only the first.
            Editor many;
            many.placeByClicks("CAT", "CAT", {1, 1}, {3, 1});
            many.placeByClicks("EMU", "Emu", {1, 2}, {3, 2});
            many.placeByClicks("DOG", "Dog", {1, 3}, {3, 3});
            many.placeByClicks("EMU", "Bird", {1, 5}, {3, 5});
            many.placeByClicks("DOG", "Hound", {1, 6}, {3, 6});
            many.typeFill();
            many.f.dialogs.clear();
            many.f.dialogs.yesNoAnswers << Answer::No;
            many.grid->storeButton->click();
            // CAT appears once, so only EMU and DOG are named, each by the listed text of its
            // first entry.
            QCOMPARE(many.questions(),
                     QStringList{"Build a Puzzle: The words \"Emu\" and \"Dog\" appear more "
                                 "than once in the grid.\nStore the puzzle anyway?"});
        }
        QCOMPARE(test::readAll(e.book()), before);
        QVERIFY(e.grid->isVisible());

        // The first close request is answered No and keeps the editor open; the second is answered
        // Yes and hides it.
        e.f.dialogs.yesNoAnswers << Answer::No << Answer::Yes;
        e.grid->reject();
        QCOMPARE(e.questions().last(),
                 QStringLiteral("Build a Puzzle: You will lose all work upon closing!  Continue?"));
        QVERIFY(e.grid->isVisible());
        e.grid->reject();
        QVERIFY(!e.grid->isVisible());

        // Stored with a yes: it goes in, and nothing is asked on closing.
        e.grid->show();
        e.f.dialogs.clear();
        e.f.dialogs.yesNoAnswers << Answer::Yes;
        e.grid->storeButton->click();
        QCOMPARE(e.lastMessage(), kDone + e.book());
        QCOMPARE(e.sounds(6), 1);
        QVERIFY(!e.grid->isVisible());
        // The single question is the repeated-word one: a stored puzzle closes without asking
        // about lost work.
        QCOMPARE(e.questions().size(), 1);
        QCOMPARE(wordsOf(recordOf(e.book(), -1)), QStringList({"CAT", "Another cat"}));
    }

    // A store that fails names its cause; the free-space advice is for a full disk only.
    void storeFailuresNameTheirCause_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("message");
        // The expected message is one of two prefixes, chosen by whether a puzzle was being
        // edited, followed by the cause.
        const QString edited = "Editing a Puzzle: An Error has occured saving an edited puzzle.\n";
        const QString added = "Build a Puzzle: The puzzle has not been stored.\n";
        const QString busy = "Another program is writing to the puzzle book.\nWait a moment and "
                             "try again.";
        const QString gone = "The puzzle book is no longer there: it was moved or "
                             "deleted\nmeanwhile.";
        QTest::newRow("edit: book busy") << true << "busy" << edited + busy;
        QTest::newRow("edit: book gone") << true << "gone" << edited + gone;
        QTest::newRow("new: book busy") << false << "busy" << added + busy;
        QTest::newRow("new: book gone") << false << "gone" << added + gone;
        // The cut case is tested only for a new puzzle.
        QTest::newRow("new: book cut short")
            << false << "cut"
            << added + "The puzzle book is damaged: it may have been cut short.\nRepair it "
                       "with \"vexbook repair\" and try again.";
    }
    void storeFailuresNameTheirCause()
    {
        QFETCH(bool, edit);
        QFETCH(QString, trouble);
        QFETCH(QString, message);
        // The wait for the book lock is cut to 100 so the busy case fails quickly. `verify`
        // restores the saved value.
        const int wait = bookLockWait();
        setBookLockWait(100);
        // Declared at function scope, so the lock it takes is held until the test returns.
        QFile holder;
        QByteArray left; // the book as the trouble left it
        // For "busy" the test takes the book's lock itself. For "gone" it removes the book.
        // Otherwise it cuts three bytes from the end. `left` records the bytes the trouble left,
        // so the check can prove the failed store wrote nothing.
        auto makeTrouble = [&](const QString &book) {
            if (trouble == "busy") {
                holder.setFileName(book);
                // `openLockedBook` yields a false value on success, as do `CreateBook`,
                // `AppendRecord` and `ReplaceRecord` below.
                QVERIFY(!openLockedBook(holder, QIODevice::ReadWrite));
            } else if (trouble == "gone") {
                QVERIFY(QFile::remove(book));
                return;
            } else {
                QFile file(book);
                QVERIFY(file.resize(file.size() - 3));
            }
            left = test::readAll(book);
        };
        // The message, the editor still open with the work in it, the book as it was left.
        auto verify = [&](const QStringList &shown, bool stillOpen, const QString &book) {
            setBookLockWait(wait);
            // Exactly one message: the cause, with no success message after it.
            QCOMPARE(shown, QStringList{message});
            QVERIFY(stillOpen);
            QCOMPARE(QFile::exists(book), trouble != "gone");
            if (trouble != "gone")
                QCOMPARE(test::readAll(book), left);
        };
        // The edit path goes through `EditExisting_Click` on puzzle 0 of the three-puzzle book.
        // The trouble is made only once the editor is open.
        if (edit) {
            test::GuiFixture f;
            f.start();
            const ThreePuzzles b = writeThreePuzzles(f.appDir(), {});
            f.dialogs.fileAnswers << b.path;
            f.dialogs.puzzleAnswers << 0;
            f.dialogs.yesNoAnswers << Answer::Yes; // to lose the work at last
            bool stillOpen = false;
            test::whenModal("vx::BuildForm",
                            [](QWidget *w) { static_cast<BuildForm *>(w)->okButton->click(); });
            test::whenModal("vx::BuildGrid", [&](QWidget *w) {
                auto *grid = static_cast<BuildGrid *>(w);
                makeTrouble(b.path);
                grid->storeButton->click();
                stillOpen = grid->isVisible();
                // Closing takes the queued Yes to lose the work, so the modal editor returns and
                // the command ends.
                grid->reject();
            });
            f.mainform().editCommands().EditExisting_Click();
            verify(f.dialogs.messages(), stillOpen, b.path);
        } else {
            // The new-puzzle path uses `Editor` and stores directly.
            Editor e;
            e.placeByComputer("CAT", "CAT");
            e.typeFill();
            e.f.dialogs.clear();
            makeTrouble(e.book());
            e.grid->storeButton->click();
            verify(e.f.dialogs.messages(), e.grid->isVisible(), e.book());
        }
    }

    void buildFormSizes_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("width");
        // For a new puzzle, typed widths are held within the allowed range: 30 becomes 25 and 3
        // becomes 8.
        QTest::newRow("new: above the largest") << false << "30" << 25;
        QTest::newRow("new: below the smallest") << false << "3" << 8;
        // Editing the middle puzzle, which is 9 wide, cannot shrink it: 8 becomes 9, while 12 is
        // kept.
        QTest::newRow("edit: below the puzzle's own size") << true << "8" << 9;
        QTest::newRow("edit: larger") << true << "12" << 12;
    }
    void buildFormSizes()
    {
        QFETCH(bool, edit);
        QFETCH(QString, typed);
        QFETCH(int, width);
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        const ThreePuzzles b = writeThreePuzzles(f.appDir(), {});
        Result<StoredPuzzle> stored = ReadStoredPuzzle(b.path, b.scan, 1);
        QVERIFY(stored.ok());
        // Passing the stored puzzle makes this an edit form; a null pointer makes it a new-puzzle
        // form.
        BuildForm form(m, edit ? &stored.value() : nullptr);
        form.bookCombo->setEditText(QStringLiteral("Three"));
        form.widthEdit->setText(typed);
        form.onOk();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.gridWidth(), width);
        // The accepted width is also saved to the "Build" / "Puzzle Width" setting.
        QCOMPARE(m.profile.ReadInt("Build", "Puzzle Width", 0), qint16(width));
        QCOMPARE(form.bookPath(), b.path);
    }

    void editAPuzzleInPlace_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("with its picture kept") << 1;
        QTest::newRow("the last of the book") << 2;
    }
    // The edited record must be replaced in place: the bytes before its start and after its end
    // must be unchanged.
    void editAPuzzleInPlace()
    {
        QFETCH(int, index);
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        // A real packed picture, so index 1 has a picture that can be kept.
        const QByteArray archive = PackPictureData(smallBitmap(), "green.bmp").value();
        const ThreePuzzles b = writeThreePuzzles(f.appDir(), archive);
        const QByteArray before = test::readAll(b.path);
        const LoadedRecord old = recordOf(b.path, index);
        f.dialogs.fileAnswers << b.path;
        f.dialogs.puzzleAnswers << index;
        // Answers to the hidden-word button pressed inside the editor.
        f.dialogs.inputAnswers << "Changed"
                               << "Its clue";
        test::whenModal("vx::BuildForm", [&](QWidget *w) {
            auto *form = static_cast<BuildForm *>(w);
            QCOMPARE(form->windowTitle(), QStringLiteral("Edit a puzzle"));
            QCOMPARE(form->bookCombo->currentText(), QStringLiteral("Three.pbk"));
            QCOMPARE(form->titleEdit->text(), QString::fromLatin1(fieldText(old.fixed.Title)));
            QCOMPARE(form->widthEdit->text(), QString::number(old.fixed.Width));
            QCOMPARE(form->widthBar->minimum(), int(old.fixed.Width));
            // Only a puzzle with a picture shows the keep-picture text in the picture field.
            QCOMPARE(form->pictureEdit->text(), index == 1 ? BuildForm::kKeepPicture : QString());
            form->titleEdit->setText(QStringLiteral("Edited"));
            form->okButton->click();
        });
        test::whenModal("vx::BuildGrid", [&](QWidget *w) {
            auto *grid = static_cast<BuildGrid *>(w);
            QCOMPARE(grid->windowTitle(), "Edit a Puzzle - " + b.path);
            QCOMPARE(grid->wordList->item(0)->text(), QString::fromLatin1(old.words[0].text));
            QCOMPARE(grid->grid().cells(), old.grid);
            QCOMPARE(grid->hiddenWord(), fieldText(old.fixed.HiddenWord));
            grid->addHiddenWordButton->click();
            grid->storeButton->click();
        });
        f.mainform().editCommands().EditExisting_Click();

        QCOMPARE(f.dialogs.messages(), QStringList{kDone + b.path});
        const QByteArray after = test::readAll(b.path);
        const qint64 start = b.scan.RecordStart[index], end = b.scan.recordEnd(index);
        QCOMPARE(after.left(start), before.left(start));
        // Compares the tails after the record, which allows for a record that changed size. If
        // `before` is 1000 bytes and the record ended at 700, the last 300 bytes of `after` must
        // equal `before`'s last 300.
        QCOMPARE(after.mid(after.size() - (before.size() - end)), before.mid(end));
        const LoadedRecord r = recordOf(b.path, index);
        QCOMPARE(fieldText(r.fixed.Title), QByteArray("Edited"));
        QCOMPARE(fieldText(r.fixed.HiddenWord), QByteArray("Changed"));
        QCOMPARE(fieldText(r.fixed.HiddenClue), QByteArray("Its clue"));
        QCOMPARE(wordsOf(r), wordsOf(old));
        QCOMPARE(r.grid, old.grid);
        QCOMPARE(r.pictureArchive, old.pictureArchive);
        QCOMPARE(r.fixed.hasPicture(), index == 1);
        QVERIFY(m.EditBookPath.isEmpty());
        QCOMPARE(m.EditPuzzleNumber, -1);
        // The temporary picture file is removed after the store, and it was never placed in the
        // program folder.
        QVERIFY(!QFile::exists(m.tempPicturePath()));
        QVERIFY(!m.tempPicturePath().startsWith(f.appDir()));
    }

    void editIntoAnotherBook_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("no keeps the editor open") << Answer::No;
        QTest::newRow("yes adds it there") << Answer::Yes;
    }
    void editIntoAnotherBook()
    {
        QFETCH(Answer, answer);
        test::GuiFixture f;
        f.start();
        const ThreePuzzles b = writeThreePuzzles(f.appDir(), {});
        const QByteArray before = test::readAll(b.path);
        const QString sample = f.path("sample.pbk");
        const qint64 sampleSize = QFileInfo(sample).size();
        f.dialogs.fileAnswers << b.path;
        f.dialogs.puzzleAnswers << 0;
        // `answer` replies to the different-book question. The queued Yes serves the lost-work
        // question when the editor has to be closed.
        f.dialogs.yesNoAnswers << answer << Answer::Yes;
        bool stillOpen = false;
        test::whenModal("vx::BuildForm", [&](QWidget *w) {
            auto *form = static_cast<BuildForm *>(w);
            form->bookCombo->setEditText(QStringLiteral("sample"));
            form->okButton->click();
        });
        test::whenModal("vx::BuildGrid", [&](QWidget *w) {
            auto *grid = static_cast<BuildGrid *>(w);
            grid->storeButton->click();
            stillOpen = grid->isVisible();
            if (stillOpen)
                grid->reject(); // and lose the work, with a yes
        });
        f.mainform().editCommands().EditExisting_Click();
        // The third dialog recorded is the question about saving into a different book.
        QCOMPARE(f.dialogs.shown[2].text,
                 QStringLiteral("The puzzle book that this puzzle came from is not the\nsame as "
                                "the book being saved to. Is this what you want?"));
        // The source book is never changed when the puzzle is saved elsewhere.
        QCOMPARE(test::readAll(b.path), before);
        QCOMPARE(stillOpen, answer == Answer::No);
        if (answer == Answer::No) {
            // Answered No: nothing is added to `sample.pbk`.
            QCOMPARE(QFileInfo(sample).size(), sampleSize);
        } else {
            // Answered Yes: the edited copy of puzzle 0 becomes the last record of `sample.pbk`.
            QCOMPARE(wordsOf(recordOf(sample, -1)), QStringList{"CAT"});
            QCOMPARE(fieldText(recordOf(sample, -1).fixed.Title), QByteArray("First"));
        }
    }

    // Another copy of the program wrote over the puzzle while it was being edited.
    void editOfAPuzzleChangedMeanwhile()
    {
        test::GuiFixture f;
        f.start();
        const ThreePuzzles b = writeThreePuzzles(f.appDir(), {});
        f.dialogs.fileAnswers << b.path;
        f.dialogs.puzzleAnswers << 2;
        f.dialogs.yesNoAnswers << Answer::Yes;
        test::whenModal("vx::BuildForm",
                        [](QWidget *w) { static_cast<BuildForm *>(w)->okButton->click(); });
        test::whenModal("vx::BuildGrid", [&](QWidget *w) {
            auto *grid = static_cast<BuildGrid *>(w);
            // Puzzle 2 is replaced while the editor holds its old copy, so the record the editor
            // read is no longer where it was.
            QVERIFY(!ReplaceRecord(b.path, ScanBook(b.path).value(), 2,
                                   test::record("XYZ\nXXX\nXXX", {{"XYZ", 1, 1, 1, 3}}, "Other")));
            grid->storeButton->click();
        });
        f.mainform().editCommands().EditExisting_Click();
        // The third dialog recorded is the question about storing at the end instead of in place.
        QCOMPARE(f.dialogs.shown[2].text,
                 QStringLiteral("The puzzle book has changed since this puzzle was read from "
                                "it,\nso the puzzle cannot be put back in its place.\nStore it as "
                                "a new puzzle at the end of the book?"));
        // The queued Yes appended the edited puzzle, "Last", after the replaced "Other".
        QCOMPARE(ScanBook(b.path)->TitleList,
                 QList<QByteArray>({"First", "Middle", "Other", "Last"}));
    }

    void editRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("text file") << "x.TXT"
                                   << "Invalid filename: Only puzzle book files with the .PBK "
                                      "extension can be loaded!";
        QTest::newRow("old format")
            << "x.pzf"
            << "Old puzzle format not supported: Vexillograndiana! v2.01 no longer supports the "
               ".PZF puzzle format.\nAll individual .PZF files must be combined into the new "
               ".PBK\npuzzle book format.  Use the Folioweld program to do this.";
        QTest::newRow("no puzzles") << "empty.pbk"
                                    << "No puzzles found: There are no puzzles in this puzzle "
                                       "book!";
        QTest::newRow("book changed after the listing")
            << "Three.pbk"
            << "Edit Puzzle: The puzzle book has changed since its puzzles were listed!\nChoose "
               "the puzzle again.";
        // The empty file answer stands for a cancelled file chooser, which shows no message.
        QTest::newRow("chooser cancelled") << ""
                                           << "";
    }
    void editRefusals()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        test::GuiFixture f;
        f.start();
        const ThreePuzzles b = writeThreePuzzles(f.appDir(), {});
        // An empty book for the "no puzzles" row.
        QVERIFY(!CreateBook(f.path("empty.pbk")));
        test::writeAll(f.path("x.TXT"), "text");
        // An empty file name is queued as an empty answer, the cancelled chooser.
        f.dialogs.fileAnswers << (file.isEmpty() ? QString() : f.path(file));
        f.dialogs.puzzleAnswers << 1;
        // The fixture's own hook is kept, so the replacement runs it first and then changes the
        // book. The book then differs between listing and reading.
        const auto scan = f.dialogs.onChoosePuzzle;
        f.dialogs.onChoosePuzzle = [&] {
            scan();
            // Appending a record moves the book on from the listing just made.
            QVERIFY(!AppendRecord(b.path, test::record("ABC", {{"ABC", 1, 1, 1, 3}})));
        };
        // Each row must end before the build form opens; the callback only records whether it ever
        // appeared.
        bool dialogShown = false;
        test::whenModal(
            "vx::BuildForm",
            [&](QWidget *w) {
                dialogShown = true;
                static_cast<QDialog *>(w)->reject();
            },
            300);
        f.mainform().editCommands().EditExisting_Click();
        // Waits beyond the 300 passed to `whenModal`, so a late build form would still have been
        // seen.
        QTest::qWait(350);
        QVERIFY(!dialogShown);
        QCOMPARE(f.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refusal leaves no edit state behind.
        QVERIFY(f.module().EditBookPath.isEmpty());
        QCOMPARE(f.module().EditPuzzleNumber, -1);
    }

    void refusedWhileAPuzzleIsOpen()
    {
        test::GuiFixture f;
        f.start();
        // A record number of 0 in a slot marks a puzzle as open. The value -1 is written back at
        // the end of the test.
        f.module().Slots[2].SlotRecord = 0;
        f.mainform().editCommands().PuzzleBuild_Click();
        f.mainform().editCommands().EditExisting_Click();
        f.mainform().editCommands().DeletePuzzle_Click();
        QCOMPARE(f.dialogs.messages(),
                 QStringList({"Build from scratch: You cannot build a puzzle while you are "
                              "solving one!\nClose all puzzles from the desktop!",
                              "Edit Puzzle: You cannot edit a puzzle while you are solving "
                              "one!\nClose all puzzles from the desktop!",
                              "Delete Puzzle: You cannot delete a puzzle while you are solving "
                              "one!\nClose all puzzles from the desktop!"}));
        // No file chooser was opened: each command refused before asking for a book.
        QVERIFY(f.dialogs.fileModes.isEmpty());
        f.module().Slots[2].SlotRecord = -1;
    }

    void unreadablePictureIsNotKept()
    {
        test::GuiFixture f;
        f.start();
        // The picture data is not a zip, so the puzzle's picture cannot be read back.
        const ThreePuzzles b = writeThreePuzzles(f.appDir(), "not a zip archive");
        f.dialogs.fileAnswers << b.path;
        f.dialogs.puzzleAnswers << 1;
        test::whenModal("vx::BuildForm", [](QWidget *w) {
            auto *form = static_cast<BuildForm *>(w);
            // The picture field is empty instead of offering to keep the picture.
            QCOMPARE(form->pictureEdit->text(), QString());
            form->okButton->click();
        });
        test::whenModal("vx::BuildGrid",
                        [](QWidget *w) { static_cast<BuildGrid *>(w)->storeButton->click(); });
        f.mainform().editCommands().EditExisting_Click();
        QCOMPARE(f.dialogs.messages().first(),
                 QStringLiteral("Editing a Puzzle: The picture stored with this puzzle cannot be "
                                "read back, so it cannot be kept.\nChoose a new picture, or the "
                                "puzzle will be stored without one."));
        const LoadedRecord r = recordOf(b.path, 1);
        // Stored after the warning, the puzzle has no picture and an empty archive, but keeps its
        // title.
        QVERIFY(!r.fixed.hasPicture());
        QVERIFY(r.pictureArchive.isEmpty());
        QCOMPARE(fieldText(r.fixed.Title), QByteArray("Middle"));
    }

    void deleteFromABusyBookSaysSo()
    {
        test::GuiFixture f;
        f.start();
        const ThreePuzzles b = writeThreePuzzles(f.appDir(), {});
        const QByteArray before = test::readAll(b.path);
        const int wait = bookLockWait();
        // The same short lock wait and held lock as the busy store case.
        setBookLockWait(100);
        QFile holder(b.path);
        QVERIFY(!openLockedBook(holder, QIODevice::ReadWrite));
        f.dialogs.fileAnswers << b.path;
        f.dialogs.puzzleAnswers << 1;
        f.dialogs.yesNoAnswers << Answer::Yes;
        f.mainform().editCommands().DeletePuzzle_Click();
        setBookLockWait(wait);
        QCOMPARE(f.dialogs.messages(),
                 QStringList{"Delete Puzzle: The puzzle could not be deleted from the book.\n"
                             "Another program is writing to the puzzle book.\nWait a moment and "
                             "try again."});
        // The book is unchanged after the failed delete.
        QCOMPARE(test::readAll(b.path), before);
    }

    void deletePuzzle_data()
    {
        QTest::addColumn<int>("puzzles");
        QTest::addColumn<int>("index");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("no") << 3 << 1 << Answer::No << QStringList({"First", "Middle", "Last"});
        QTest::newRow("the middle one") << 3 << 1 << Answer::Yes << QStringList({"First", "Last"});
        QTest::newRow("the last one") << 3 << 2 << Answer::Yes << QStringList({"First", "Middle"});
        // Deleting the only puzzle of a book.
        QTest::newRow("the only one") << 1 << 0 << Answer::Yes << QStringList();
    }
    void deletePuzzle()
    {
        QFETCH(int, puzzles);
        QFETCH(int, index);
        QFETCH(Answer, answer);
        QFETCH(QStringList, titles);
        test::GuiFixture f;
        f.start();
        MainModule &m = f.module();
        ThreePuzzles b = writeThreePuzzles(f.appDir(), {});
        // For the single-puzzle row the book is rewritten with one record, and its scan replaces
        // the three-puzzle one.
        if (puzzles == 1)
            b.scan = test::writeBook(b.path, {test::record("ABC", {{"ABC", 1, 1, 1, 3}}, "One")});
        f.dialogs.fileAnswers << b.path;
        f.dialogs.puzzleAnswers << index;
        f.dialogs.yesNoAnswers << answer;
        f.mainform().editCommands().DeletePuzzle_Click();
        QCOMPARE(f.dialogs.shown.at(2).text, QStringLiteral("Are you sure you wish to remove this "
                                                            "puzzle from the puzzle book?"));
        // A success message follows only a Yes; a No shows nothing after the question.
        QCOMPARE(f.dialogs.messages(),
                 answer == Answer::Yes
                     ? QStringList{"Delete Puzzle: The puzzle has been successfully "
                                   "deleted from the book!"}
                     : QStringList());
        if (titles.isEmpty()) {
            // With no puzzles left, only the book header remains.
            QCOMPARE(test::readAll(b.path), BookHeader());
        } else {
            // The chooser shows the book as it now is.
            m.BookPath = b.path;
            // Building a chooser on `m.BookPath` lists the titles as the book now reads. The path
            // is cleared afterward.
            ChoosePuzzle chooser(m);
            QStringList listed;
            for (int i = 0; i < chooser.puzzleList->count(); ++i)
                listed << chooser.puzzleList->item(i)->text();
            QCOMPARE(listed, titles);
            m.BookPath.clear();
        }
        QVERIFY(m.EditBookPath.isEmpty());
        QCOMPARE(m.EditPuzzleNumber, -1);
    }
};

// Creates the application and runs every private slot of the class as a test.
QTEST_MAIN(TestGridEditor)
#include "tst_grideditor.moc"
