/*
 * Tests a word-search session built on a 5-by-4 grid holding three placed words. The tests cover
 * how it turns clicks, drags and keys into selections and outcomes, and how it tracks found words
 * and progress. They also cover per-cell queries, the keyboard cell and the countdown. animals
 * builds a fresh session for each test or data row, so no state carries over between them. play
 * feeds a token script through press, release, move and key, records what the session signalled,
 * and checks each returned outcome against that record.
 */
#include "bookfixture.h"
#include "core/solve/puzzlesession.h"

#include <QSignalSpy>
#include <QTest>

using namespace vx;

namespace vx
{
// Cells in failure messages.
char *toString(const Cell &cell)
{
    // QCOMPARE on two Cell values uses this overload to print both sides when they differ.
    return QTest::toString(QStringLiteral("(%1,%2)").arg(cell.col).arg(cell.row));
}
} // namespace vx

namespace
{

// CAT across and COW down from the top-left corner, DOG across on row 3, and DOG once more,
// backwards, on row 4; the blanks are empty cells.
const char *const kAnimals = "CAT  \n"
                             "O    \n"
                             "W DOG\n"
                             "GOD  ";

// flags gives each word's saved found flag and must hold at least three entries, since it is
// indexed once per placed word. The row-4 copy of DOG is only in the grid's letters, not among the
// stored words.
std::unique_ptr<PuzzleSession> animals(QList<char> flags = {'N', 'N', 'N'}, float timeLeft = 0)
{
    const test::TextGrid g = test::grid(kAnimals);
    PuzzleRecord fixed;
    fixed.Width = static_cast<qint16>(g.width);
    fixed.Height = static_cast<qint16>(g.height);
    fixed.WordCount = 3;
    fixed.TimeLeft = timeLeft;
    // Each entry is text, start row, start column, end row, end column, counted from 1. So COW
    // runs from row 1 to row 3 in column 1, while the script tokens and Cell give column first.
    const QList<test::Placed> placed{{"CAT", 1, 1, 1, 3}, {"COW", 1, 1, 3, 1}, {"DOG", 3, 3, 3, 5}};
    QList<WordEntry> words;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const test::Placed &p = placed[i];
        words.append({p.text, quint8(p.startRow), quint8(p.startCol), quint8(p.endRow),
                      quint8(p.endCol), flags[i]});
    }
    return std::make_unique<PuzzleSession>(fixed, words, g.cells);
}

// A Refused outcome falls out of the switch and is told apart by its reason: EmptyCell gives
// "refused:empty", and any other reason gives "refused:noword".
QString describe(const PuzzleSession &s, const SelectionOutcome &o)
{
    switch (o.kind) {
    case SelectionOutcome::Ignored:
        return QStringLiteral("ignored");
    case SelectionOutcome::Started:
        return QStringLiteral("started");
    case SelectionOutcome::Found:
        return QStringLiteral("found:") + s.word(o.entry);
    case SelectionOutcome::AlreadyFound:
        return QStringLiteral("already:") + s.word(o.entry);
    case SelectionOutcome::Cancelled:
        return QStringLiteral("cancelled");
    case SelectionOutcome::Refused:
        break;
    }
    return o.reason == SelectionOutcome::EmptyCell ? QStringLiteral("refused:empty")
                                                   : QStringLiteral("refused:noword");
}

Cell cellOf(const QString &token)
{
    // Drops the token's leading letter and splits the rest, so "c5,3" becomes column 5, row 3.
    const QStringList xy = token.mid(1).split(u',');
    return {xy[0].toInt(), xy[1].toInt()};
}

// Plays a script of inputs on the session and returns what it said, from its signals: a
// selection started, how one ended, and a drag that follows the pointer. Tokens: c = a click
// of the left button (press and release), p / r / o = a press of the left, right or another
// button, m = a move, u = a release, each with its cell "col,row"; < > ^ v = the arrows,
// . = Mark (Space, Enter), x = Escape.
QStringList play(PuzzleSession &s, const QString &script)
{
    QStringList said;
    // Both connections use listener as their context, so they are dropped when it goes out of
    // scope at return, before the captured said and s could dangle.
    QObject listener;
    // Only the start of a selection is recorded here; how it ended comes from selectionEnded.
    QObject::connect(&s, &PuzzleSession::selectingChanged, &listener, [&](bool on) {
        if (on)
            said << QStringLiteral("started");
    });
    QObject::connect(&s, &PuzzleSession::selectionEnded, &listener,
                     [&](const SelectionOutcome &o) { said << describe(s, o); });
    for (const QString &token : script.split(u' ', Qt::SkipEmptyParts)) {
        QList<SelectionOutcome> outcomes;
        switch (token[0].toLatin1()) {
        case 'c':
            outcomes << s.press(cellOf(token), PointerButton::Left) << s.release(cellOf(token));
            break;
        case 'p':
            outcomes << s.press(cellOf(token), PointerButton::Left);
            break;
        case 'r':
            outcomes << s.press(cellOf(token), PointerButton::Right);
            break;
        case 'o':
            outcomes << s.press(cellOf(token), PointerButton::Other);
            break;
        case 'u':
            outcomes << s.release(cellOf(token));
            break;
        case 'm':
            // A move returns no outcome; it is logged only when the session reports that the drag
            // cell follows the pointer.
            if (s.move(cellOf(token)))
                said << QStringLiteral("follows");
            break;
        default: {
            // The token's character picks the key by its position, so "v" at index 3 maps to
            // GridKey::Down.
            const QString keys = QStringLiteral("<>^v.x");
            const GridKey key =
                std::array{GridKey::Left, GridKey::Right, GridKey::Up,
                           GridKey::Down, GridKey::Mark,  GridKey::Escape}[keys.indexOf(token[0])];
            outcomes << s.key(key);
        }
        }
        // What an input answers is what the session said last.
        for (const SelectionOutcome &o : outcomes) {
            // The check runs inside a lambda because QCOMPARE returns from the function it is in
            // on failure, and play returns a value. A failure is still recorded while the script
            // goes on.
            if (o.kind != SelectionOutcome::Ignored)
                [&] {
                    QCOMPARE(describe(s, o), said.last());
                }();
        }
    }
    return said;
}

} // namespace

// Each slot creates its own session, and the _data slots feed their rows one at a time into the
// slot of the same name.
class TestPuzzleSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two clicks, a drag and the keyboard, in both modes: what each input answers, which
    // words are left, whether a selection is still open and where the keyboard's cell is.
    void selecting_data()
    {
        QTest::addColumn<bool>("drag");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<bool>("selecting");
        QTest::addColumn<QPoint>("cursor");
        const QStringList all{"CAT", "COW", "DOG"}, noCat{"COW", "DOG"}, noCow{"CAT", "DOG"},
            noDog{"CAT", "COW"};
        // Rows that never press a key expect the keyboard cell still at Cell{0,0}. As the
        // key-then-click row shows, a click that ends a selection leaves the cell where the key
        // put it.
        const QPoint none(0, 0);

        // ---- two clicks
        QTest::newRow("first letter, then last")
            << false << "c1,1 c3,1" << QStringList{"started", "found:CAT"} << noCat << false
            << none;
        // A selection may run from the last letter to the first and still finds the word.
        QTest::newRow("last letter, then first")
            << false << "c5,3 c3,3" << QStringList{"started", "found:DOG"} << noDog << false
            << none;
        // Column 2 holds A, the middle of CAT, so the two ends match no stored word.
        QTest::newRow("one end off by one")
            << false << "c1,1 c2,1" << QStringList{"started", "refused:noword"} << all << false
            << none;
        QTest::newRow("ends of two different words, not in line")
            << false << "c1,1 c5,3" << QStringList{"started", "refused:noword"} << all << false
            << none;
        // Clicking the start cell again does not cancel; it ends the selection as a refusal.
        QTest::newRow("the same cell twice")
            << false << "c1,1 c1,1" << QStringList{"started", "refused:noword"} << all << false
            << none;
        // The third and fourth clicks select CAT backwards, which is reported as already found
        // rather than found again.
        QTest::newRow("found already")
            << false << "c1,1 c3,1 c3,1 c1,1"
            << QStringList{"started", "found:CAT", "started", "already:CAT"} << noCat << false
            << none;
        // A blank first cell is refused at once, and no selection starts.
        QTest::newRow("empty first cell")
            << false << "c5,1" << QStringList{"refused:empty"} << all << false << none;
        QTest::newRow("empty last cell")
            << false << "c1,1 c4,4" << QStringList{"started", "refused:empty"} << all << false
            << none;
        // Cells beyond the grid, on either side, are refused like blank ones.
        QTest::newRow("outside the grid")
            << false << "c9,9 c0,1" << QStringList{"refused:empty", "refused:empty"} << all << false
            << none;
        // The final click opens a new selection, which is why selecting is still true.
        QTest::newRow("the right button takes back a started selection")
            << false << "c1,1 r2,2 c3,1" << QStringList{"started", "cancelled", "started"} << all
            << true << none;
        QTest::newRow("the right button with nothing started")
            << false << "r1,1" << QStringList{} << all << false << none;
        // The trailing release of each click is Ignored in two-click mode, which is also what
        // play's check skips.
        QTest::newRow("other buttons, moves and releases mean nothing")
            << false << "c1,1 o3,1 m2,1 u3,1" << QStringList{"started"} << all << true << none;
        // G-O-D on row 4 read from column 1 to 3 is DOG backwards, so direction does not matter at
        // another copy either.
        QTest::newRow("another copy of a word")
            << false << "c1,4 c3,4" << QStringList{"started", "found:DOG"} << noDog << false
            << none;

        // ---- the keyboard
        QTest::newRow("keys: mark, move, mark; Escape")
            << false << ". v v . . x" << QStringList{"started", "found:COW", "started", "cancelled"}
            << noCow << false << QPoint(1, 3);
        // From (1,1), Left and Up cannot move; six Rights stop at column 5 and six Downs at row 4.
        // That cell is blank in "GOD  ", so the Mark is refused.
        QTest::newRow("the keyboard's cell stays in the grid")
            << false << "< < ^ . > > > > > > v v v v v v ."
            << QStringList{"started", "refused:empty"} << all << false << QPoint(5, 4);
        // The first Right places the cell on (1,1) and moves it to (2,1); the second reaches
        // (3,1), where Mark completes CAT.
        QTest::newRow("a click, then a key")
            << false << "c1,1 > > ." << QStringList{"started", "found:CAT"} << noCat << false
            << QPoint(3, 1);
        QTest::newRow("a key, then a click")
            << false << ". c3,1" << QStringList{"started", "found:CAT"} << noCat << false
            << QPoint(1, 1);

        // ---- drag
        QTest::newRow("drag from the first letter to the last")
            << true << "p1,1 m1,2 u1,3" << QStringList{"started", "follows", "found:COW"} << noCow
            << false << none;
        QTest::newRow("drag from the last letter to the first")
            << true << "p3,1 u1,1" << QStringList{"started", "found:CAT"} << noCat << false << none;
        // Nothing started, so the move does not follow and the release is ignored.
        QTest::newRow("a press on an empty cell starts nothing")
            << true << "p5,1 m4,2 u4,2" << QStringList{"refused:empty"} << all << false << none;
        // Unlike two-click mode, a drag released on a blank cell is refused as no word, not as
        // empty.
        QTest::newRow("released on an empty cell")
            << true << "p1,1 u4,4" << QStringList{"started", "refused:noword"} << all << false
            << none;
        QTest::newRow("only the left button starts a drag")
            << true << "r1,1 o1,1 u3,1" << QStringList{} << all << false << none;
        // The key does nothing to the drag, yet it still places the keyboard cell on (1,1).
        QTest::newRow("a key pressed during a drag means nothing")
            << true << "p1,1 . u3,1" << QStringList{"started", "found:CAT"} << noCat << false
            << QPoint(1, 1);
        QTest::newRow("Escape takes back a drag")
            << true << "p1,1 x u3,1" << QStringList{"started", "cancelled"} << all << false
            << QPoint(1, 1);
        QTest::newRow("keys in drag mode")
            << true << ". v v ." << QStringList{"started", "found:COW"} << noCow << false
            << QPoint(1, 3);
        // The pointer neither drags nor ends a selection opened by a key; only the keys go on with
        // it.
        QTest::newRow("a key selection is not dragged by the pointer")
            << true << ". m2,1 u2,1 v v ." << QStringList{"started", "found:COW"} << noCow << false
            << QPoint(1, 3);
        // The press first reports the key selection as cancelled, then starts its own drag.
        QTest::newRow("a press ends a key selection and starts a drag")
            << true << ". p3,1 u1,1" << QStringList{"started", "cancelled", "started", "found:CAT"}
            << noCat << false << QPoint(1, 1);
        QTest::newRow("the right button ends a key selection")
            << true << ". r2,2" << QStringList{"started", "cancelled"} << all << false
            << QPoint(1, 1);
    }
    void selecting()
    {
        QFETCH(bool, drag);
        QFETCH(QString, script);
        QFETCH(QStringList, said);
        QFETCH(QStringList, remaining);
        QFETCH(bool, selecting);
        QFETCH(QPoint, cursor);
        auto s = animals();
        s->setDragMode(drag);
        QCOMPARE(play(*s, script), said);
        QCOMPARE(s->remainingWords(), remaining);
        QCOMPARE(s->selecting(), selecting);
        QCOMPARE(s->cursor(), (Cell{cursor.x(), cursor.y()}));
        // The session counts as changed exactly when a word was found in it, which here means
        // fewer than three remain.
        QCOMPARE(s->changed(), remaining.size() < 3);
    }

    void refusalTexts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty cell") << "c5,1"
                                    << "Click on a letter, not empty space!";
        QTest::newRow("no word") << "c1,1 c2,1"
                                 << "There is no word at the coordinates you selected!";
        // The clicks reverse the order used in the selecting rows; either way the second selection
        // is refused as found already.
        QTest::newRow("found already") << "c1,1 c3,1 c1,1 c3,1"
                                       << "You have already found that word!";
        // A word that is found carries no message.
        QTest::newRow("found") << "c1,1 c3,1"
                               << "";
    }
    void refusalTexts()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        auto s = animals();
        SelectionOutcome last;
        connect(s.get(), &PuzzleSession::selectionEnded,
                [&](const SelectionOutcome &o) { last = o; });
        play(*s, script);
        QCOMPARE(last.message(), message);
    }

    // The ends of an ended selection are handed out as the user marked them, for the letters
    // to be shown; the start only while one is open.
    void markedCells()
    {
        // The session is in two-click mode, where each press is a mark without any release.
        auto s = animals();
        SelectionOutcome last;
        connect(s.get(), &PuzzleSession::selectionEnded,
                [&](const SelectionOutcome &o) { last = o; });
        s->press({5, 3}, PointerButton::Left);
        QCOMPARE(s->selectionStart(), (Cell{5, 3}));
        s->press({3, 3}, PointerButton::Left);
        // Once the selection has ended, the start reads as the null Cell.
        QCOMPARE(s->selectionStart(), Cell{});
        QCOMPARE(last.kind, SelectionOutcome::Found);
        QCOMPARE(last.start, (Cell{5, 3}));
        QCOMPARE(last.end, (Cell{3, 3}));
        QVERIFY(last.byMarks);
        s->press({1, 1}, PointerButton::Left);
        s->press({4, 4}, PointerButton::Left);
        QCOMPARE(last.start, (Cell{1, 1}));
        QCOMPARE(last.end, Cell{}); // an empty cell is not marked
        s->setDragMode(true);
        // In a drag the drag cell stays null until the pointer moves, then follows it, and the
        // outcome is not by marks.
        s->press({1, 1}, PointerButton::Left);
        QCOMPARE(s->dragCell(), Cell{});
        s->move({2, 2});
        QCOMPARE(s->dragCell(), (Cell{2, 2}));
        s->release({3, 1});
        QCOMPARE(last.end, (Cell{3, 1}));
        QVERIFY(!last.byMarks);
    }

    // A word found at another copy is marked there; the book keeps its stored cells, and the
    // stored copy counts as found.
    void foundAtAnotherCopy()
    {
        // The row-4 copy is selected from D at column 3 to G at column 1.
        auto s = animals();
        play(*s, "c3,4 c1,4");
        QVERIFY(s->isFound(2));
        // The marked cells keep the order the user selected, row first, as WordCells is given
        // here.
        QCOMPARE(s->cells(2), (WordCells{4, 3, 4, 1}));
        const WordEntry saved = s->progressEntries()[2];
        QCOMPARE(QList<int>({saved.StartRow, saved.StartCol, saved.EndRow, saved.EndCol}),
                 QList<int>({3, 3, 3, 5}));
        QCOMPARE(saved.FoundFlag, 'Y');
        // Selecting the stored copy on row 3 now reports the word as found already.
        QCOMPARE(play(*s, "c3,3 c5,3"), (QStringList{"started", "already:DOG"}));
    }

    void foundWordsAndSolving()
    {
        auto s = animals({'N', 'Y', 'N'}); // COW found when the puzzle was saved
        // Flags loaded as found do not count as a change.
        QVERIFY(!s->changed());
        // remaining holds the indices of words not yet found: CAT at 0 and DOG at 2.
        QCOMPARE(s->remaining(), (QList<int>{0, 2}));
        QSignalSpy found(s.get(), &PuzzleSession::wordFound);
        QSignalSpy solved(s.get(), &PuzzleSession::solved);
        QVERIFY(!s->markFound(1)); // found already: nothing happens
        // Index 3 is past the last of the three words, so nothing is marked.
        QVERIFY(!s->markFound(3));
        QCOMPARE(found.count(), 0);
        // A hint emits wordFound too, which is why two are counted after CAT is found by clicks.
        QVERIFY(s->markFound(2)); // a hint
        QVERIFY(s->changed());
        QCOMPARE(solved.count(), 0);
        play(*s, "c3,1 c1,1");
        QCOMPARE(found.count(), 2);
        QCOMPARE(found.last().first().toInt(), 0);
        QCOMPARE(solved.count(), 1);
        QVERIFY(s->isSolved());
        QString flags;
        for (const WordEntry &w : s->progressEntries())
            flags += QLatin1Char(w.FoundFlag);
        QCOMPARE(flags, QStringLiteral("YYY"));
        // Once solved, every selection of a word finds one found already.
        QCOMPARE(play(*s, "c1,1 c1,3"), (QStringList{"started", "already:COW"}));
        // Solving is signalled once, and a later selection does not emit it again.
        QCOMPARE(solved.count(), 1);
    }

    // What a screen reader asks of a cell: its letter, and the found words it belongs to.
    void cells_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QList<int>>("foundWords");
        // After the load and the clicks, CAT (0) and COW (1) are found and both cover C at (1,1).
        QTest::newRow("shared by two found words") << QPoint(1, 1) << "C" << QList<int>{0, 1};
        QTest::newRow("inside a found word") << QPoint(2, 1) << "A" << QList<int>{0};
        QTest::newRow("end of a found word") << QPoint(1, 3) << "W" << QList<int>{1};
        // O at (4,3) belongs to DOG, which is not found, so no words are listed.
        QTest::newRow("a word not found") << QPoint(4, 3) << "O" << QList<int>{};
        QTest::newRow("empty") << QPoint(4, 4) << "" << QList<int>{};
        QTest::newRow("outside") << QPoint(6, 1) << "" << QList<int>{};
    }
    void cells()
    {
        QFETCH(QPoint, cell);
        QFETCH(QString, letter);
        QFETCH(QList<int>, foundWords);
        auto s = animals({'N', 'Y', 'N'});
        play(*s, "c3,1 c1,1");
        const Cell c{cell.x(), cell.y()};
        QCOMPARE(s->cellText(c), letter);
        QCOMPARE(s->foundWordsAt(c), foundWords);
    }

    void keyboardCell()
    {
        auto s = animals();
        QSignalSpy moved(s.get(), &PuzzleSession::cursorMoved);
        QCOMPARE(s->cursor(), Cell{});
        s->key(GridKey::Left); // the first key takes the first cell
        QCOMPARE(moved.count(), 1);
        // The cell is clamped into the grid: column 9 becomes 5, and row -2 becomes 1. The signal
        // carries the clamped cell.
        s->setCursor({9, -2});
        QCOMPARE(s->cursor(), (Cell{5, 1}));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(moved.last().first().value<Cell>(), (Cell{5, 1}));
        // A key that cannot move the cell emits no cursorMoved.
        s->key(GridKey::Right); // at the edge: no move
        QCOMPARE(moved.count(), 2);
    }

    void countdown()
    {
        // Saved with 12.5 s left of 90: the count goes on as if started 77.5 s ago.
        auto s = animals({'Y', 'N', 'N'}, 12.5f);
        // Before any count is resumed or started, the start time reads 0.
        QCOMPARE(s->startTime(), 0.0);
        s->resumeCount(90, 36000);
        // The start is 36000 minus the 77.5 s already used, which is 35922.5.
        QCOMPARE(s->startTime(), 12.5 + 36000 - 90);
        // At 36002, 79.5 s have passed and the exact remainder is 10.5. secondsLeft is expected to
        // give 10, while timeLeft keeps the fraction, as 12.25 shows at 36000.25.
        QCOMPARE(s->secondsLeft(90, 36002), 10.0);
        QCOMPARE(s->timeLeft(90, 36000.25), 12.25f);
        // A minute spent printing is given back.
        s->pauseCount(36010, 36070);
        // With 60 s given back, 87.5 s count at 36070, leaving 2.5, which secondsLeft reports as
        // 2.
        QCOMPARE(s->secondsLeft(90, 36070), 2.0);
        QSignalSpy out(s.get(), &PuzzleSession::timedOut);
        s->timeOut();
        s->timeOut();
        // A second timeOut while already timed out emits nothing more.
        QCOMPARE(out.count(), 1);
        QVERIFY(s->isTimedOut());
        // Starting a new count clears the timed-out state and gives back the full 90 s.
        s->startCount(40000);
        QVERIFY(!s->isTimedOut());
        QCOMPARE(s->secondsLeft(90, 40000), 90.0);
    }
};

// Runs the tests without a GUI application, which is enough because the session is driven only
// through calls and signals.
QTEST_GUILESS_MAIN(TestPuzzleSession)
#include "tst_puzzlesession.moc"
