/*
 * Tests the word-search editor grid: which places a typed or computer-chosen word may take,
 * deletion that keeps letters other words still use, sorting, random filling, the typing cursor,
 * detection of repeated words, and round trips through the stored record format. The helpers drawn
 * and picture turn a text drawing into an EditorGrid and back, so most tests start from one
 * drawing and compare against another. Cells are addressed by 1-based column then row, and a
 * WordPlace reads start column, start row, column step, row step.
 */
#include "bookfixture.h"
#include "core/building/editorgrid.h"
#include "core/building/randomsource.h"
#include "core/storage/bookcheck.h"
#include "core/storage/bookfile.h"

#include <QTest>

// Registers WordPlace with the meta-type system so computerPlacementRule_data can use it as a
// QTest column type.
Q_DECLARE_METATYPE(vx::WordPlace)

using namespace vx;

namespace
{

// An editor grid drawn as text: "." is a free cell, anything else a letter already there.
EditorGrid drawn(const char *rows)
{
    const test::TextGrid g = test::grid(rows);
    EditorGrid grid(g.width, g.height);
    for (int row = 1; row <= g.height; ++row) {
        for (int col = 1; col <= g.width; ++col) {
            // The drawing's cells are row-major with no separators, so 1-based (col, row) maps to
            // (row - 1) * width + (col - 1); in "CAT.\n....", col 3 row 1 is index 2, the T.
            const char c = g.cells[qsizetype(row - 1) * g.width + (col - 1)];
            // Cells drawn as '.' are never set and stay as the constructor left them, which is
            // what isFree reports.
            if (c != '.')
                grid.setCell(col, row, c);
        }
    }
    return grid;
}

// The grid as text again, for comparing with a drawing.
QByteArray picture(const EditorGrid &grid)
{
    // Rows are joined with '\n' and no trailing newline, in the same layout drawn reads, so
    // results can be compared directly with literal drawings.
    QByteArray out;
    for (int row = 1; row <= grid.height(); ++row) {
        if (row > 1)
            out += '\n';
        for (int col = 1; col <= grid.width(); ++col)
            out += grid.isFree(col, row) ? '.' : grid.at(col, row);
    }
    return out;
}

int count(const EditorGrid &grid, const QByteArray &word)
{
    // Works on the raw cell bytes and dimensions; the tests use it to check that a word's letters
    // occur exactly once anywhere in the grid.
    return CountPlacements(grid.cells(), grid.width(), grid.height(), word);
}

} // namespace

class TestEditorGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordWithSpaceIsStoredWithItsListForm()
    {
        // The leading and trailing spaces and the inner space show which parts of the typed text
        // reach the grid and which reach the word list.
        const QByteArray typed = "  New York ";
        const QByteArray letters = EditorGridForm(typed);
        QCOMPARE(letters, QByteArray("NEWYORK"));
        EditorGrid grid(8, 8);
        // From (1,2) to (7,2) spans seven cells, one for each letter of NEWYORK.
        const std::optional<WordPlace> place = grid.placeBetween(letters, {1, 2}, {7, 2});
        QVERIFY(place);
        grid.place(typed.trimmed(), letters, *place);
        RandomSource random(5);
        grid.fillRandom(FillMode::Letters, random);

        Result<QByteArray> bytes = EncodeRecord(grid.toRecord("T", "D", "", "", QString()));
        QVERIFY(bytes.ok());
        Result<LoadedRecord> back = DecodeRecord(bytes.value());
        QVERIFY(back.ok());
        QCOMPARE(back->words.size(), 1);
        const WordEntry &w = back->words[0];
        QCOMPARE(w.text, QByteArray("New York"));
        // The record stores row before column, so the start (col 1, row 2) comes back as StartRow
        // 2, StartCol 1.
        QCOMPARE(QList<int>({w.StartRow, w.StartCol, w.EndRow, w.EndCol}),
                 QList<int>({2, 1, 2, 7}));
        QCOMPARE(w.FoundFlag, 'N');
        // The stored grid is row-major with width 8, so row 2 begins at byte 8 and mid(8, 7) is
        // the word's seven cells.
        QCOMPARE(back->grid.mid(8, 7), QByteArray("NEWYORK"));
        QVERIFY(WordLiesAt(back->grid, 8, 8, w));
    }

    void fitRule_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("colStep");
        QTest::addColumn<int>("rowStep");
        QTest::addColumn<bool>("fits");
        // A 4-wide, 3-high grid with CAT across the top row; every case below is traced against
        // it.
        const QByteArray rows = "CAT.\n....\n....";
        QTest::newRow("free row") << rows << QByteArray("DOG") << 1 << 2 << 1 << 0 << true;
        QTest::newRow("no direction") << rows << QByteArray("DOG") << 1 << 2 << 0 << 0 << false;
        // Starting at column 3, three letters across would need columns 3 to 5 of a 4-column grid.
        QTest::newRow("runs off the right")
            << rows << QByteArray("DOG") << 3 << 2 << 1 << 0 << false;
        QTest::newRow("runs off the top")
            << rows << QByteArray("DOG") << 1 << 2 << 0 << -1 << false;
        QTest::newRow("crosses on an equal letter")
            << rows << QByteArray("TOE") << 3 << 1 << 0 << 1 << true;
        QTest::newRow("crosses a different letter")
            << rows << QByteArray("DOE") << 3 << 1 << 0 << 1 << false;
        // Lying wholly on an existing word, forwards or reversed, is refused even though every
        // letter matches.
        QTest::newRow("wholly on an equal word")
            << rows << QByteArray("CAT") << 1 << 1 << 1 << 0 << false;
        QTest::newRow("wholly on a word read backwards")
            << rows << QByteArray("TAC") << 3 << 1 << -1 << 0 << false;
        // CATS reuses all of CAT and puts its S in the free cell (4,1), so it fits.
        QTest::newRow("extends a word") << rows << QByteArray("CATS") << 1 << 1 << 1 << 0 << true;
        // ODD going up-right from (1,3) reaches (3,1), where its last D would meet the T of CAT;
        // the direction is allowed, the letter clash is not.
        QTest::newRow("diagonal up") << rows << QByteArray("ODD") << 1 << 3 << 1 << -1 << false;
        // ADD from (2,1) down-right takes the A already there, then the free cells (3,2) and
        // (4,3).
        QTest::newRow("diagonal down") << rows << QByteArray("ADD") << 2 << 1 << 1 << 1 << true;
    }
    void fitRule()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, word);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, colStep);
        QFETCH(int, rowStep);
        QFETCH(bool, fits);
        QCOMPARE(drawn(rows).fits(word, {col, row, colStep, rowStep}), fits);
    }

    void computerNeverPlacesAWordTwice()
    {
        // CAT is already in the grid: no place may be chosen, however the draws fall.
        EditorGrid grid(8, 8);
        // CAT runs diagonally from (2,2) to (4,4).
        grid.place("CAT", "CAT", {2, 2, 1, 1});
        for (quint64 seed = 1; seed <= 5; ++seed) {
            RandomSource random(seed);
            QVERIFY(!grid.findPlace("CAT", random));
        }

        // A word that holds a listed one may only take the listed word's own cells for it;
        // a word inside a listed one has no place at all.
        for (quint64 seed = 1; seed <= 20; ++seed) {
            RandomSource random(seed);
            // CATS has a place for every seed, but only one that reuses CAT's cells, as the counts
            // of 1 for both words below prove.
            const std::optional<WordPlace> place = grid.findPlace("CATS", random);
            QVERIFY(place);
            EditorGrid after = grid;
            after.place("CATS", "CATS", *place);
            QCOMPARE(count(after, "CATS"), 1);
            QCOMPARE(count(after, "CAT"), 1);
        }
        EditorGrid cats(8, 8);
        cats.place("CATS", "CATS", {1, 1, 1, 0});
        RandomSource random(3);
        // CAT already lies inside the listed CATS, so any place for it would be a second copy.
        QVERIFY(!cats.findPlace("CAT", random));
    }

    void computerPlacementRule_data()
    {
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<WordPlace>("place");
        QTest::addColumn<bool>("allowed");
        // CAT is listed at the bottom; "AT" stands loose in row 3; an E sits in row 1.
        QTest::newRow("free place") << QByteArray("COD") << WordPlace{1, 5, 1, 0} << true;
        QTest::newRow("C before the loose AT spells CAT again")
            << QByteArray("COD") << WordPlace{1, 3, 0, 1} << false;
        QTest::newRow("the same word elsewhere")
            << QByteArray("CAT") << WordPlace{1, 1, 1, 0} << false;
        QTest::newRow("extending the listed word")
            << QByteArray("CATS") << WordPlace{5, 8, 1, 0} << true;
        // ABBA reads the same both ways, yet its one placement counts as a single copy and is
        // allowed.
        QTest::newRow("a palindrome is one copy")
            << QByteArray("ABBA") << WordPlace{1, 6, 1, 0} << true;
        // EEE across columns 1 to 3 runs into the E in column 4, making EEEE, which holds EEE
        // twice.
        QTest::newRow("overlapping itself") << QByteArray("EEE") << WordPlace{1, 1, 1, 0} << false;
        // Across from (2,3), the D would land on the loose A.
        QTest::newRow("not fitting at all") << QByteArray("DOG") << WordPlace{2, 3, 1, 0} << false;
    }
    void computerPlacementRule()
    {
        QFETCH(QByteArray, word);
        QFETCH(WordPlace, place);
        QFETCH(bool, allowed);
        EditorGrid grid = drawn("...E....\n........\n.AT.....\n........\n........\n........\n"
                                "........\n........");
        grid.place("CAT", "CAT", {5, 8, 1, 0});
        QCOMPARE(grid.fitsOnce(word, place), allowed);
        if (allowed) {
            grid.place(word, word, place);
            // A place fitsOnce accepted must leave repeatedWords with nothing to report, so the
            // two checks agree.
            QVERIFY(grid.repeatedWords().isEmpty());
        }
    }

    void exhaustiveScanFindsTheLastPlace()
    {
        // Only the bottom-left corner has room for DOG, in either direction.
        const char *rows = "XXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\nXXXXXXXX\n"
                           "XXXXXXXX\n...XXXXX";
        const EditorGrid grid = drawn(rows);
        RandomSource unused(1);
        // The scan alone: rows from the top, columns from the left, steps from -1 up.
        QCOMPARE(grid.findPlace("DOG", unused, 0), WordPlace({1, 8, 1, 0}));
        const QList<WordPlace> allowed{{1, 8, 1, 0}, {3, 8, -1, 0}};
        for (quint64 seed = 1; seed <= 40; ++seed) {
            RandomSource random(seed);
            const std::optional<WordPlace> place = grid.findPlace("DOG", random);
            QVERIFY2(place && allowed.contains(*place), qPrintable(QString::number(seed)));
        }
        // LONG has four letters and no free run is longer than three.
        QVERIFY(!grid.findPlace("LONG", unused));
    }

    void manualPlacement_data()
    {
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("last");
        QTest::addColumn<bool>("fits");
        QTest::newRow("across") << QPoint(1, 2) << QPoint(3, 2) << true;
        QTest::newRow("backwards") << QPoint(3, 2) << QPoint(1, 2) << true;
        QTest::newRow("down") << QPoint(4, 1) << QPoint(4, 3) << true;
        QTest::newRow("diagonal") << QPoint(4, 1) << QPoint(2, 3) << true;
        // All cases place the three-letter ODD in "CAT.\n....\n....", so the span from first to
        // last cell must be exactly three cells along a row, column or true diagonal.
        QTest::newRow("same cell") << QPoint(2, 2) << QPoint(2, 2) << false;
        QTest::newRow("too short") << QPoint(1, 2) << QPoint(2, 2) << false;
        // Columns 1 to 4 make four cells for three letters.
        QTest::newRow("too long") << QPoint(1, 3) << QPoint(4, 3) << false;
        QTest::newRow("knight's move") << QPoint(1, 2) << QPoint(3, 3) << false;
        QTest::newRow("uneven diagonal") << QPoint(1, 1) << QPoint(3, 2) << false;
        // Row 1 from column 1 to 3 lies over CAT, whose letters differ from ODD.
        QTest::newRow("over a different letter") << QPoint(1, 1) << QPoint(3, 1) << false;
        // Column 5 lies outside the 4-column grid.
        QTest::newRow("outside the grid") << QPoint(3, 3) << QPoint(5, 3) << false;
    }
    void manualPlacement()
    {
        QFETCH(QPoint, first);
        QFETCH(QPoint, last);
        QFETCH(bool, fits);
        const EditorGrid grid = drawn("CAT.\n....\n....");
        QCOMPARE(bool(grid.placeBetween("ODD", first, last)), fits);
    }

    void clickMappingMeetsTheLetters()
    {
        // The click areas: column c from (c x 192 - 116), row r from (r x 160 - 60) twips.
        QCOMPARE(EditorCellAt(0, 0), QPoint(1, 1));
        // By the formula column 1 starts at 76 and row 1 at 100 twips; points before that still
        // map to cell 1.
        QCOMPARE(EditorCellAt(75, 99), QPoint(1, 1)); // "0 becomes 1"
        QCOMPARE(EditorCellAt(76, 100), QPoint(1, 1));
        QCOMPARE(EditorCellAt(267, 259), QPoint(1, 1));
        // Column 2 starts at 2 x 192 - 116 = 268 and row 2 at 2 x 160 - 60 = 260, so one twip
        // earlier in both is still (1,1).
        QCOMPARE(EditorCellAt(268, 260), QPoint(2, 2));
        QCOMPARE(EditorCellAt(25 * 192 - 116, 25 * 160 - 60), QPoint(25, 25));
        for (int col = 1; col <= 25; col += 6) {
            for (int row = 1; row <= 25; row += 8) {
                const QPointF centre = EditorCellCentre(col, row);
                // From -96 to +95 around the centre covers exactly 192 twips across and from -80
                // to +79 exactly 160 down, a whole click area with the centre in its middle.
                QCOMPARE(EditorCellAt(centre.x() + 95, centre.y() + 79), QPoint(col, row));
                QCOMPARE(EditorCellAt(centre.x() - 96, centre.y() - 80), QPoint(col, row));
            }
        }
    }

    void deletingKeepsSharedLetters()
    {
        EditorGrid grid(5, 4);
        grid.place("CAT", "CAT", {1, 2, 1, 0});
        grid.place("TOP", "TOP", {3, 2, 0, 1});
        grid.place("ANT", "ANT", {2, 2, 0, 1});
        // ANT and TOP both start on letters of CAT, so A and T are shared.
        QCOMPARE(picture(grid), QByteArray(".....\nCAT..\n.NO..\n.TP.."));
        // Removing CAT clears only its C; the A and T stay because ANT and TOP still need them.
        grid.removeWord(0);
        QCOMPARE(picture(grid), QByteArray(".....\n.AT..\n.NO..\n.TP.."));
        QCOMPARE(grid.entries().size(), 2);
        QCOMPARE(grid.entries()[0].listForm, QByteArray("TOP"));
        // After the first removal the indices shift: TOP is 0 and ANT is 1, so this removes ANT
        // and with it the A at (2,2), which nothing else uses any more.
        grid.removeWord(1);
        QCOMPARE(picture(grid), QByteArray(".....\n..T..\n..O..\n..P.."));
        grid.removeWord(0);
        QVERIFY(grid.isBlank());
    }

    void sortOrdersByTheEntries()
    {
        EditorGrid grid(8, 8);
        grid.place("PEAR", "PEAR", {1, 1, 1, 0});
        grid.place("Apple", "APPLE", {1, 2, 1, 0});
        grid.place("APPLE PIE", "APPLEPIE", {1, 3, 1, 0});
        grid.place("FIG", "FIG", {1, 4, 1, 0});
        grid.sortWords();
        QStringList order;
        for (const EditorEntry &e : grid.entries())
            order << QString::fromLatin1(e.listForm);
        // By character codes, as the word list sort does: capitals before small letters.
        QCOMPARE(order, QStringList({"APPLE PIE", "Apple", "FIG", "PEAR"}));
        // Entries keep their positions through the sort: APPLE PIE, placed in row 3, is now first.
        QCOMPARE(grid.entries()[0].startRow, 3);
    }

    void randomFill_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("allowed");
        // The mode goes through the test data as an int and is cast back to FillMode in
        // randomFill.
        QTest::newRow("letters") << int(FillMode::Letters)
                                 << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QTest::newRow("numbers") << int(FillMode::Numbers) << QByteArray("0123456789");
        QTest::newRow("mixed") << int(FillMode::Mixed)
                               << QByteArray("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    void randomFill()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, allowed);
        EditorGrid grid(20, 20);
        // ZEBRA lies on the diagonal from (1,1) to (5,5); the fill must leave those five cells and
        // the single entry alone.
        grid.place("Zebra", "ZEBRA", {1, 1, 1, 1});
        RandomSource random(11);
        grid.fillRandom(FillMode(mode), random);
        QVERIFY(grid.IsGridFull());
        QCOMPARE(grid.entries().size(), 1);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(grid.at(1 + k, 1 + k), "ZEBRA"[k]);
        QSet<char> seen;
        for (int row = 1; row <= 20; ++row)
            for (int col = 1; col <= 20; ++col)
                if (col != row || col > 5)
                    seen.insert(grid.at(col, row));
        for (char c : std::as_const(seen))
            QVERIFY2(allowed.contains(c), qPrintable(QString(QLatin1Char(c))));
        // Every character of the mode turns up in 395 cells; in the mixed draw digits and
        // letters both do.
        QCOMPARE(seen.size(), allowed.size());
    }

    void randomFillMakesNoSecondCopy()
    {
        // Every free cell sits after "CA" across or on a diagonal: a T in any of them would
        // spell CAT again.
        for (quint64 seed = 1; seed <= 6; ++seed) {
            // Three columns: CAT in row 1, X in the first two cells of row 2, and C A at the start
            // of every row from 3 to 30, leaving column 3 free from row 2 down.
            EditorGrid grid(3, 30);
            grid.place("CAT", "CAT", {1, 1, 1, 0});
            grid.setCell(1, 2, 'X'); // else row 3's C would spell CAT up to row 1's T
            grid.setCell(2, 2, 'X');
            for (int row = 3; row <= 30; ++row) {
                grid.setCell(1, row, 'C');
                grid.setCell(2, row, 'A');
            }
            // Before filling, the only CAT is the listed one.
            QCOMPARE(count(grid, "CAT"), 1);
            RandomSource random(seed);
            grid.fillRandom(FillMode::Letters, random);
            QVERIFY(grid.IsGridFull());
            QCOMPARE(count(grid, "CAT"), 1);
            QVERIFY(grid.repeatedWords().isEmpty());
        }
    }

    void typingCursorMovesOverFreeCells_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<QPoint>("to");
        // A..B
        // .CD.
        // E..F
        QTest::newRow("right to the next row") << QPoint(3, 1) << int(Arrow::Right) << QPoint(1, 2);
        QTest::newRow("right around the grid") << QPoint(3, 3) << int(Arrow::Right) << QPoint(2, 1);
        QTest::newRow("left to the previous row")
            << QPoint(1, 2) << int(Arrow::Left) << QPoint(3, 1);
        QTest::newRow("left around the grid") << QPoint(2, 1) << int(Arrow::Left) << QPoint(3, 3);
        // (2,2) holds C, so the cursor skips it to the free (2,3).
        QTest::newRow("down past a letter") << QPoint(2, 1) << int(Arrow::Down) << QPoint(2, 3);
        // Column 1 has no free cell below row 2 (E fills row 3), so the cursor moves to the first
        // free cell of column 2.
        QTest::newRow("down to the next column")
            << QPoint(1, 2) << int(Arrow::Down) << QPoint(2, 1);
        // No column to the right of 4 exists, so the search wraps to column 1 and its first free
        // cell, row 2.
        QTest::newRow("down around the grid") << QPoint(4, 2) << int(Arrow::Down) << QPoint(1, 2);
        QTest::newRow("up to the previous column")
            << QPoint(2, 1) << int(Arrow::Up) << QPoint(1, 2);
        QTest::newRow("up around the grid") << QPoint(1, 2) << int(Arrow::Up) << QPoint(4, 2);
    }
    void typingCursorMovesOverFreeCells()
    {
        QFETCH(QPoint, from);
        QFETCH(int, arrow);
        QFETCH(QPoint, to);
        const EditorGrid grid = drawn("A..B\n.CD.\nE..F");
        QCOMPARE(grid.nextFreeCell(from, Arrow(arrow)), to);
    }

    void typingFillsOnlyTheFreeCells()
    {
        EditorGrid grid = drawn("A..B\n.CD.\nE..F");
        TypingSession typing(grid);
        // The session starts on the first free cell in row order.
        QCOMPARE(typing.cursor(), QPoint(2, 1));
        QVERIFY(typing.type('x'));
        QVERIFY(!typing.type('-'));
        QVERIFY(!typing.type(' '));
        // The refused characters leave the cursor where it was, on the next free cell after the x.
        QCOMPARE(typing.cursor(), QPoint(3, 1));
        for (char c : QByteArray("y7z"))
            QVERIFY(typing.type(c));
        // y, 7 and z fill (3,1), (1,2) and (4,2), leaving the cursor on (2,3).
        QCOMPARE(typing.cursor(), QPoint(2, 3));
        QVERIFY(!typing.complete());
        QVERIFY(typing.type('Q'));
        QVERIFY(!typing.complete());
        QVERIFY(typing.type('v'));
        QVERIFY(typing.complete());
        // After the last free cell the cursor wraps to the first free cell again.
        QCOMPARE(typing.cursor(), QPoint(2, 1)); // on around the grid
        typing.move(Arrow::Left);                // back onto the V
        typing.erase();
        QVERIFY(!typing.complete());
        // Erasing makes the typed cell free again, so the session is no longer complete.
        QCOMPARE(typing.typedAt(3, 3), EditorGrid::kFree);
        QVERIFY(typing.type('w'));
        QVERIFY(typing.complete());
        // Nothing reaches the grid before the end of typing.
        QVERIFY(!grid.IsGridFull());
        typing.commit(grid);
        // Lower-case letters come out as capitals, the digit stays, and the drawn letters are
        // untouched.
        QCOMPARE(picture(grid), QByteArray("AXYB\n7CDZ\nEQWF"));
    }

    void repeatedWordsAreFound()
    {
        EditorGrid grid = drawn("CAT.\n...O\nTAC.\n.EMU");
        grid.place("DOG", "DOG", {4, 1, 0, 1});
        grid.place("Cat", "CAT", {1, 1, 1, 0});
        grid.place("Another cat", "CAT", {1, 3, 1, 0});
        grid.place("Emu", "EMU", {2, 4, 1, 0});
        // Entries 1 and 2 are both CAT; the repeat is reported once, by the lower index.
        QCOMPARE(grid.repeatedWords(), QList<int>({1}));
        // Every repeated word, each set of letters once.
        grid.setCell(4, 3, 'U');
        grid.setCell(4, 2, 'M');
        // Column 4 now reads E, M, U from the top, a second EMU beside the listed one in row 4, so
        // entry 3 joins the list.
        grid.setCell(4, 1, 'E');
        QCOMPARE(grid.repeatedWords(), QList<int>({1, 3}));
        grid.setCell(1, 3, 'X');
        grid.setCell(4, 1, 'X');
        QVERIFY(grid.repeatedWords().isEmpty());
    }

    // Why the computer finds no place: no room, or a word that would then occur twice.
    void whyNoPlace_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("word");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QByteArray>("twice");
        QTest::addColumn<QByteArray>("inside");
        // NEWFLAG is listed along the top row.
        QTest::newRow("no room") << QByteArray("NEWFLAG\nXXXXXXX\nXXXXXX.") << QByteArray("DOG")
                                 << int(EditorGrid::NoPlace::NoRoom) << QByteArray()
                                 << QByteArray();
        QTest::newRow("inside a listed word")
            << QByteArray("NEWFLAG\n.......\n.......") << QByteArray("FLAG")
            << int(EditorGrid::NoPlace::AlreadyThere) << QByteArray("FLAG")
            << QByteArray("New flag");
        // DOG stands in row 2 but belongs to no entry, so inside stays empty.
        QTest::newRow("among loose letters")
            << QByteArray("NEWFLAG\nXDOGXXX\nXXXXXX.") << QByteArray("DOG")
            << int(EditorGrid::NoPlace::AlreadyThere) << QByteArray("DOG") << QByteArray();
        // NNX fits only down the first column, and its second N would spell NEWFLAG again.
        QTest::newRow("a listed word twice")
            << QByteArray("NEWFLAG\n.EWFLAG\nXXXXXXX") << QByteArray("NNX")
            << int(EditorGrid::NoPlace::MakesCopy) << QByteArray("NEWFLAG") << QByteArray();
    }
    void whyNoPlace()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QByteArray, word);
        QFETCH(int, reason);
        QFETCH(QByteArray, twice);
        QFETCH(QByteArray, inside);
        EditorGrid grid = drawn(rows.constData());
        // Placing NEWFLAG across row 1 matches the letters every drawing already has there.
        grid.place("New flag", "NEWFLAG", {1, 1, 1, 0});
        RandomSource random(7);
        QVERIFY(!grid.findPlace(word, random));
        const EditorGrid::NoPlace why = grid.whyNoPlace(word);
        QCOMPARE(int(why.reason), reason);
        QCOMPARE(why.word, twice);
        QCOMPARE(why.inside, inside);
    }

    void storedPuzzleComesBackIntoALargerGrid()
    {
        NewRecord stored =
            test::record("CATX\nXOXX\nXXWX", {{"C O W", 1, 1, 3, 3}, {"CAT", 1, 1, 1, 3}});
        Result<QByteArray> bytes = EncodeRecord(stored);
        QVERIFY(bytes.ok());
        Result<LoadedRecord> record = DecodeRecord(bytes.value());
        QVERIFY(record.ok());
        const EditorGrid grid = EditorGrid::fromRecord(record.value(), 6, 3);
        // The 4-wide stored grid fills the left of the 6-wide grid; the extra columns are free.
        QCOMPARE(picture(grid), QByteArray("CATX..\nXOXX..\nXXWX.."));
        QCOMPARE(grid.entries().size(), 2);
        const EditorEntry &cow = grid.entries()[0];
        QCOMPARE(cow.listForm, QByteArray("C O W"));
        // The grid form drops the spaces of the list form, as EditorGridForm does for typed words.
        QCOMPARE(cow.gridForm, QByteArray("COW"));
        QCOMPARE(QList<int>({cow.startRow, cow.startCol, cow.endRow, cow.endCol}),
                 QList<int>({1, 1, 3, 3}));
        // Deleting a word of a loaded puzzle works from the stored cells.
        EditorGrid less = grid;
        less.removeWord(1);
        // Removing CAT (index 1) keeps only cells under words that remain: COW's diagonal stays,
        // CAT's A and T and every filler X become free.
        QCOMPARE(picture(less), QByteArray("C.....\n.O....\n..W..."));
    }

    // The word list may name a word by another text: "FELINE" for CAT, "K9" for DOG. Whatever
    // the list says, the letters of the words that stay are the grid's own.
    void deletingFromAStoredPuzzleKeepsItsGridLetters()
    {
        NewRecord stored = test::record("CATXE\nXDOGM\nXXXXU", {{"FELINE", 1, 1, 1, 3},
                                                                {"K9", 2, 2, 2, 4},
                                                                {"E M U", 1, 5, 3, 5},
                                                                {"TOXX", 1, 3, 3, 3}});
        Result<LoadedRecord> record = DecodeRecord(EncodeRecord(stored).value());
        QVERIFY(record.ok());
        EditorGrid grid = EditorGrid::fromRecord(record.value(), 5, 3);
        // Entry 2 is E M U down column 5; afterwards only cells under FELINE, K9 and TOXX keep
        // letters, so (3,3), TOXX's last cell, stays X.
        grid.removeWord(2);
        QCOMPARE(picture(grid), QByteArray("CAT..\n.DOG.\n..X.."));
        QCOMPARE(grid.entries()[0].listForm, QByteArray("FELINE"));
        // With EMU gone, TOXX is now index 2; its T and O stay because CAT and DOG use them.
        grid.removeWord(2);
        QCOMPARE(picture(grid), QByteArray("CAT..\n.DOG.\n....."));
        // A repeat is looked for by the letters too: a second CAT is one, a second FELINE
        // could never be.
        grid.setCell(3, 3, 'C');
        grid.setCell(4, 3, 'A');
        grid.setCell(5, 3, 'T');
        // Row 3 now spells CAT, the grid letters of entry 0, whose list form is FELINE.
        QCOMPARE(grid.repeatedWords(), QList<int>({0}));
    }
};

QTEST_GUILESS_MAIN(TestEditorGrid)
#include "tst_editorgrid.moc"
