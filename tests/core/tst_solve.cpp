/*
 * Unit tests for the puzzle-solving helpers. They cover mapping a point to a grid cell, matching a
 * marked span against the word list and against another copy of a word in the grid, building the
 * shapes that ring a found word, comparing a typed hidden word, formatting times and dates, and
 * stepping the zoom size. Each data-driven test pairs a *_data slot, which fills named columns
 * with rows, with a slot of the same name that fetches them; QTest calls them in that order. Lists
 * of shapes are compared with a tolerance, since their coordinates and angles are doubles.
 */
#include "core/solve/circling.h"
#include "core/solve/selection.h"
#include "core/solve/timetext.h"
#include "core/solve/zoom.h"

#include <QTest>

using namespace vx;

// Lets DrawPrimitive, and so QList<DrawPrimitive>, be held in a QTest data column;
// addColumn<QList<DrawPrimitive>> in primitives_data needs it.
Q_DECLARE_METATYPE(DrawPrimitive)

namespace
{

// These short forms only forward to the DrawPrimitive factory of the same name, so the expected
// lists in primitives_data read as bare coordinates.
DrawPrimitive arc(double x, double y, double from, double to)
{
    return DrawPrimitive::arc(x, y, from, to);
}

DrawPrimitive line(double x1, double y1, double x2, double y2)
{
    return DrawPrimitive::line(x1, y1, x2, y2);
}

DrawPrimitive circle(double x, double y)
{
    return DrawPrimitive::circle(x, y);
}

// Compares two lists of shapes pairwise, in order. A length mismatch fails at once, and two empty
// lists count as the same. kind must be equal exactly, and every coordinate, radius and angle must
// lie within 1e-9, so 0.1 + 0.2 and 0.3 count as equal.
bool same(const QList<DrawPrimitive> &a, const QList<DrawPrimitive> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const DrawPrimitive &x = a[i], &y = b[i];
        auto eq = [](double u, double v) {
            return qAbs(u - v) < 1e-9;
        };
        // Every field is compared whatever the kind, so fields that a kind leaves unused must
        // agree too.
        if (x.kind != y.kind || !eq(x.x1, y.x1) || !eq(x.y1, y.y1) || !eq(x.x2, y.x2) ||
            !eq(x.y2, y.y2) || !eq(x.radius, y.radius) || !eq(x.startAngle, y.startAngle) ||
            !eq(x.endAngle, y.endAngle))
            return false;
    }
    return true;
}

constexpr double pi = 3.141592765;

} // namespace

// QTest runs each private slot as one test, in declaration order; the tst_solve.moc include at the
// end supplies the slot table.
class TestSolve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hitTest_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        // A column c answers to x from 300c - 250 up to 300c + 49, a row r to y from about
        // 300r - 143 up to 300r + 156; outside the grid the nearest border cell.
        QTest::newRow("first cell centre") << 200.0 << 300.0 << 1 << 1;
        // 349 and 350 sit on either side of the first column boundary: column 1 ends at 300·1 + 49
        // = 349, and column 2 begins at 300·2 − 250 = 350.
        QTest::newRow("column 2 left edge") << 350.0 << 300.0 << 2 << 1;
        QTest::newRow("column 1 right edge") << 349.0 << 300.0 << 1 << 1;
        // Row 1's last y is 300·1 + 156 = 456; 458 lies inside row 2.
        QTest::newRow("row 2 top edge") << 200.0 << 458.0 << 1 << 2;
        QTest::newRow("row 1 bottom edge") << 200.0 << 456.0 << 1 << 1;
        // Only the axis that is out of range is clamped: x goes to column 1, while y = 900 = 300·3
        // falls inside row 3's span of 757 to 1056.
        QTest::newRow("left of the grid") << -500.0 << 900.0 << 1 << 3;
        // Both axes lie beyond the 10 x 8 grid passed in hitTest, so both clamp to the last column
        // and row.
        QTest::newRow("below and right") << 99999.0 << 99999.0 << 10 << 8;
        // x = 2900 falls inside column 10's span of 2750 to 3049, and y = 2400 = 300·8 falls
        // inside row 8's span.
        QTest::newRow("last cell") << (9 * 300.0 + 200) << 2400.0 << 10 << 8;
    }
    void hitTest()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, col);
        QFETCH(int, row);
        // Cells are 1-based; every row is tested against a grid of 10 columns by 8 rows.
        QCOMPARE(HitTest(x, y, 10, 8), (Cell{col, row}));
    }

    void findWordAt()
    {
        // CAT from (1,1) to (1,3); TAC shares its end cells reversed; DOG elsewhere.
        const QList<WordCells> cells{{1, 1, 1, 3}, {1, 3, 1, 1}, {2, 1, 2, 3}};
        // WordCells hold the row before the column, while the span variables go column before row.
        // So sc = 1, sr = 1, ec = 3, er = 1 is the span from (row 1, col 1) to (row 1, col 3),
        // which is entry 0.
        int sc = 1, sr = 1, ec = 3, er = 1;
        // CAT's flag is false, so a span lying exactly on its stored cells gives Found with entry
        // 0.
        QCOMPARE(FindWordAt(cells, {false, true, false}, sc, sr, ec, er),
                 (WordMatch{WordMatch::Found, 0}));
        // Marked from the last letter: TAC is stored that way round, so it wins.
        sc = 3, sr = 1, ec = 1, er = 1;
        // With CAT flagged as found and TAC not, the span from (row 1, col 3) to (row 1, col 1)
        // matches TAC's entry without any swap.
        QCOMPARE(FindWordAt(cells, {true, false, true}, sc, sr, ec, er),
                 (WordMatch{WordMatch::Found, 1}));
        // DOG marked backwards: found, and the cells come back exchanged.
        sc = 3, sr = 2, ec = 1, er = 2;
        // DOG is stored from (row 2, col 1) to (row 2, col 3); the span is marked from column 3
        // back to column 1.
        QCOMPARE(FindWordAt(cells, {true, true, false}, sc, sr, ec, er),
                 (WordMatch{WordMatch::Found, 2}));
        // After the swap the span reads (col 1, row 2) to (col 3, row 2), the direction DOG is
        // stored in.
        QCOMPARE(QList<int>({sc, sr, ec, er}), QList<int>({1, 2, 3, 2}));
        // Found already.
        sc = 1, sr = 2, ec = 3, er = 2;
        // DOG's flag is now true, so the same span reports AlreadyFound, still with DOG's entry,
        // instead of Found.
        QCOMPARE(FindWordAt(cells, {false, true, true}, sc, sr, ec, er),
                 (WordMatch{WordMatch::AlreadyFound, 2}));
        // One end off by one: nothing, and the cells are as they were.
        sc = 1, sr = 2, ec = 2, er = 2;
        // The end at column 2 is one cell short of DOG's end at column 3, so no entry's two ends
        // match.
        QCOMPARE(FindWordAt(cells, {true, true, false}, sc, sr, ec, er), WordMatch{});
        QCOMPARE(QList<int>({sc, sr, ec, er}), QList<int>({1, 2, 2, 2}));
    }

    // The span columns go column-first and the dogCells column goes row-first. The match kind is
    // carried as an int and compared against int(got.kind).
    void anotherCopyOfAWord_data()
    {
        QTest::addColumn<QList<bool>>("found");   // DOG, CAT
        QTest::addColumn<QList<int>>("selected"); // start col, start row, end col, end row
        QTest::addColumn<int>("match");           // WordMatch::Kind
        QTest::addColumn<QList<int>>("dogCells"); // DOG's cells afterwards, as WordCells
        QTest::addColumn<QList<int>>("selectedAfter");
        // DOG is stored on row 1; row 3 holds it again, read from right to left.
        const QList<int> stored{1, 1, 1, 3}, copy{3, 3, 3, 1};
        const int found = WordMatch::Found, already = WordMatch::AlreadyFound,
                  none = WordMatch::None;
        // Marking from (col 3, row 3) to (col 1, row 3) spells DOG over the copy: the result is
        // Found, DOG's entry moves onto the copy's cells, and the span is kept.
        QTest::newRow("the copy, from its first letter")
            << QList<bool>{false, false} << QList<int>{3, 3, 1, 3} << found << copy
            << QList<int>{3, 3, 1, 3};
        // Marked from G to D, the span comes back swapped so that it starts on the D, in the same
        // direction as the copy now stored.
        QTest::newRow("the copy, from its last letter")
            << QList<bool>{false, false} << QList<int>{1, 3, 3, 3} << found << copy
            << QList<int>{3, 3, 1, 3};
        // Marking the stored cells finds DOG where it already is, so the entry is unchanged.
        QTest::newRow("the stored cells") << QList<bool>{false, false} << QList<int>{1, 1, 3, 1}
                                          << found << stored << QList<int>{1, 1, 3, 1};
        // Once DOG is flagged as found, the copy reports AlreadyFound and DOG's entry keeps its
        // stored cells.
        QTest::newRow("the copy of a word found")
            << QList<bool>{true, false} << QList<int>{3, 3, 1, 3} << already << stored
            << QList<int>{3, 3, 1, 3};
        // The two letters D and O of the copy spell no listed word, so the result is None and
        // nothing moves.
        QTest::newRow("part of the copy") << QList<bool>{false, false} << QList<int>{3, 3, 2, 3}
                                          << none << stored << QList<int>{3, 3, 2, 3};
        // Row 2 holds only X letters, so no word matches.
        QTest::newRow("letters of no word") << QList<bool>{false, false} << QList<int>{1, 2, 3, 2}
                                            << none << stored << QList<int>{1, 2, 3, 2};
    }
    void anotherCopyOfAWord()
    {
        QFETCH(QList<bool>, found);
        QFETCH(QList<int>, selected);
        QFETCH(int, match);
        QFETCH(QList<int>, dogCells);
        QFETCH(QList<int>, selectedAfter);
        // The three rows of six letters are joined without separators; 6 and 3 are passed below as
        // width and height.
        const QByteArray grid = "DOGCAT"
                                "XXXXXX"
                                "GODXXX";
        // CAT is stored from (row 1, col 4) to (row 1, col 6); no row here marks it.
        QList<WordCells> cells{{1, 1, 1, 3}, {1, 4, 1, 6}};
        int sc = selected[0], sr = selected[1], ec = selected[2], er = selected[3];
        // The cells list is passed by reference because a match on another copy rewrites DOG's
        // entry in it; the span variables may also be swapped.
        const WordMatch got =
            FindWordInGrid({"DOG", "CAT"}, cells, found, grid, 6, 3, sc, sr, ec, er);
        QCOMPARE(int(got.kind), match);
        // entry is 0, DOG, for both Found and AlreadyFound, and -1 when nothing matched.
        QCOMPARE(got.entry, match == WordMatch::None ? -1 : 0);
        const WordCells &dog = cells[0];
        // Read back row-first to match the WordCells layout used by the dogCells column.
        QCOMPARE(QList<int>({dog.startRow, dog.startCol, dog.endRow, dog.endCol}), dogCells);
        QCOMPARE(QList<int>({sc, sr, ec, er}), selectedAfter);
    }

    void primitives_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QList<int>>("cells"); // start row, start col, end row, end col
        // For method 2 the list is an arc round the start cell, an arc round the end cell, then
        // the two side lines, in that order; same() compares by position, so the order matters.
        QTest::addColumn<QList<DrawPrimitive>>("expected");
        // Centres: x = (col - 1) * 300 + 200, y = row * 300.
        QTest::newRow("down") << 2 << QList<int>{2, 3, 5, 3}
                              << QList<DrawPrimitive>{arc(800, 600, 0, pi), arc(800, 1480, pi, 0),
                                                      line(680, 570, 680, 1500),
                                                      line(925, 590, 925, 1500)};
        QTest::newRow("up") << 2 << QList<int>{5, 3, 2, 3}
                            << QList<DrawPrimitive>{arc(800, 1500, pi, 0), arc(800, 580, 0, pi),
                                                    line(680, 1500, 680, 555),
                                                    line(925, 1500, 925, 575)};
        QTest::newRow("right") << 2 << QList<int>{2, 1, 2, 4}
                               << QList<DrawPrimitive>{arc(200, 590, pi / 2, 3 * pi / 2),
                                                       arc(1120, 590, 3 * pi / 2, pi / 2),
                                                       line(200, 470, 1140, 470),
                                                       line(200, 710, 1120, 710)};
        QTest::newRow("left") << 2 << QList<int>{2, 4, 2, 1}
                              << QList<DrawPrimitive>{arc(1100, 590, 3 * pi / 2, pi / 2 + 0.1),
                                                      arc(200, 590, pi / 2, 3 * pi / 2),
                                                      line(1090, 465, 180, 465),
                                                      line(1080, 710, 180, 710)};
        QTest::newRow("down-right")
            << 2 << QList<int>{1, 1, 3, 3}
            << QList<DrawPrimitive>{arc(200, 290, pi / 4, 5 * pi / 4),
                                    arc(800, 890, 5 * pi / 4, pi / 4), line(290, 210, 900, 820),
                                    line(100, 360, 720, 980)};
        QTest::newRow("up-left") << 2 << QList<int>{3, 3, 1, 1}
                                 << QList<DrawPrimitive>{arc(800, 890, 5 * pi / 4, pi / 4),
                                                         arc(200, 290, pi / 4, 5 * pi / 4),
                                                         line(290, 210, 900, 820),
                                                         line(100, 360, 720, 980)};
        QTest::newRow("up-right") << 2 << QList<int>{3, 1, 1, 3}
                                  << QList<DrawPrimitive>{arc(200, 890, 3 * pi / 4, 7 * pi / 4),
                                                          arc(800, 290, 7 * pi / 4, 3 * pi / 4),
                                                          line(110, 810, 740, 180),
                                                          line(260, 990, 870, 380)};
        QTest::newRow("down-left")
            << 2 << QList<int>{1, 3, 3, 1}
            << QList<DrawPrimitive>{arc(800, 300, 7 * pi / 4, 3 * pi / 4),
                                    arc(200, 900, 3 * pi / 4, 7 * pi / 4), line(730, 200, 100, 830),
                                    line(865, 390, 255, 1010)};
        // Method 1 draws one circle per letter at each cell centre: the cells (1,1), (2,2) and
        // (3,3) give (200,300), (500,600) and (800,900) under the centre rule above.
        QTest::newRow("each letter, diagonal")
            << 1 << QList<int>{1, 1, 3, 3}
            << QList<DrawPrimitive>{circle(200, 300), circle(500, 600), circle(800, 900)};
        // A one-cell word gives a single circle: cell (2,2) gives x = 1·300 + 200 = 500 and y =
        // 2·300 = 600.
        QTest::newRow("each letter, one cell")
            << 1 << QList<int>{2, 2, 2, 2} << QList<DrawPrimitive>{circle(500, 600)};
        // Method 3 is one line from the start centre to the end centre. Row 4, col 5 gives (4·300
        // + 200, 1200) = (1400, 1200), and row 1, col 2 gives (500, 300).
        QTest::newRow("line through")
            << 3 << QList<int>{4, 5, 1, 2} << QList<DrawPrimitive>{line(1400, 1200, 500, 300)};
        // Method 7 is no known method and falls back to the arc-and-line ring, of the same shape
        // as the method 2 rows.
        QTest::newRow("unknown method circles the word")
            << 7 << QList<int>{1, 1, 1, 2}
            << QList<DrawPrimitive>{arc(200, 290, pi / 2, 3 * pi / 2),
                                    arc(520, 290, 3 * pi / 2, pi / 2), line(200, 170, 540, 170),
                                    line(200, 410, 520, 410)};
    }
    void primitives()
    {
        QFETCH(int, method);
        QFETCH(QList<int>, cells);
        QFETCH(QList<DrawPrimitive>, expected);
        // The cells column is row-first: start row, start col, end row, end col.
        const QList<DrawPrimitive> got =
            CircleWordPrimitives(method, cells[0], cells[1], cells[2], cells[3]);
        QVERIFY(same(got, expected));
    }

    void hiddenWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<bool>("match");
        // HiddenWordMatches compares letters only and ignores case. Spaces, punctuation and digits
        // are dropped from both strings before the comparison.
        QTest::newRow("spaces") << "SUN FLOWER"
                                << "SUNFLOWER" << true;
        QTest::newRow("case") << "sunflower"
                              << "SUNFLOWER" << true;
        QTest::newRow("punctuation") << "Sun-Flower!"
                                     << "SUNFLOWER" << true;
        QTest::newRow("phrase stored with spaces") << "alltheworld"
                                                   << "All the World" << true;
        // One extra letter still fails: SUNFLOWERS has an S more than SUNFLOWER.
        QTest::newRow("wrong") << "SUNFLOWERS"
                               << "SUNFLOWER" << false;
        // R2D2 loses its digits and becomes RD.
        QTest::newRow("digits do not count") << "R2D2"
                                             << "RD" << true;
    }
    void hiddenWord()
    {
        QFETCH(QString, typed);
        QFETCH(QString, hidden);
        QFETCH(bool, match);
        QCOMPARE(HiddenWordMatches(typed, hidden), match);
        // Letters keep their own case: 'a-B c!9' becomes 'aBc'.
        QCOMPARE(LettersOnly(QStringLiteral("a-B c!9")), QStringLiteral("aBc"));
    }

    // FormatMinSec writes whole minutes unpadded and seconds as two digits; zero and negative
    // inputs both give 0:00.
    void timeTexts()
    {
        QCOMPARE(FormatMinSec(65), QStringLiteral("1:05"));
        QCOMPARE(FormatMinSec(600), QStringLiteral("10:00"));
        QCOMPARE(FormatMinSec(0), QStringLiteral("0:00"));
        QCOMPARE(FormatMinSec(-3), QStringLiteral("0:00"));
        // DateTimeText writes the weekday, the month, the day with its English ordinal suffix and
        // the year, then two spaces and a 12-hour clock ending in a or p. For example, 15:07 gives
        // 3:07p.
        QCOMPARE(DateTimeText(QDateTime(QDate(1997, 1, 5), QTime(15, 7))),
                 QStringLiteral("Sun Jan 5th, 1997  3:07p"));
        // Half past midnight is 12:30a, not 0:30a.
        QCOMPARE(DateTimeText(QDateTime(QDate(2026, 12, 22), QTime(0, 30))),
                 QStringLiteral("Tue Dec 22nd, 2026  12:30a"));
        // Noon is 12:00p; 1st shows the suffix for a day ending in 1.
        QCOMPARE(DateTimeText(QDateTime(QDate(2026, 3, 1), QTime(12, 0))),
                 QStringLiteral("Sun Mar 1st, 2026  12:00p"));
        // 23rd and 22nd depend on the last digit; the 11th below shows the teen exception, where a
        // final 1 does not give st.
        QCOMPARE(DateTimeText(QDateTime(QDate(2026, 3, 23), QTime(23, 59))),
                 QStringLiteral("Mon Mar 23rd, 2026  11:59p"));
        QCOMPARE(DateTimeText(QDateTime(QDate(2026, 3, 11), QTime(9, 5))),
                 QStringLiteral("Wed Mar 11th, 2026  9:05a"));
    }
    // Zooming steps through the fixed sizes and stops at both ends; a size between steps
    // (from a hand-edited profile) goes to the neighbouring step in the direction asked.
    void zoomSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        // The rows imply these steps: 100, 125, 150, 200, 250, 300, 400. Out from 100 and in from
        // 400 both return the size itself.
        QTest::newRow("designed size") << 100 << 125 << 100;
        QTest::newRow("125") << 125 << 150 << 100;
        QTest::newRow("150") << 150 << 200 << 125;
        QTest::newRow("200") << 200 << 250 << 150;
        QTest::newRow("300") << 300 << 400 << 250;
        QTest::newRow("largest") << 400 << 400 << 300;
        QTest::newRow("between steps") << 175 << 200 << 150;
        // 101 lies just above 100, so zooming out goes down to 100 rather than staying put.
        QTest::newRow("just above a step") << 101 << 125 << 100;
    }
    void zoomSteps()
    {
        QFETCH(int, from);
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(ZoomInStep(from), in);
        QCOMPARE(ZoomOutStep(from), out);
    }
};

// QTEST_GUILESS_MAIN builds main() with a QCoreApplication and no GUI. The .moc include supplies
// the meta-object code for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestSolve)
#include "tst_solve.moc"
