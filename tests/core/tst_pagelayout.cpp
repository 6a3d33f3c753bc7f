// The printed sheets' layout and the clipboard texts, measured with a font of fixed widths
// so every position can be worked out by hand.

#include "core/output/clipboardtext.h"
#include "core/output/pagelayout.h"

#include <QTest>

using namespace vx;

namespace
{

// Every character is 100 units wide at 12 points (in proportion at other sizes); a line
// is as high as the font is large in units of ten.
class FixedMeasure : public TextMeasure
{
public:
    double width(const PageFont &font, const QString &text) const override
    {
        return text.size() * 100.0 * font.points / 12;
    }
    double height(const PageFont &font, const QString &) const override { return font.points * 16; }
};

const FixedMeasure kMeasure;

PrintPuzzle puzzle(const char *rows, int words = 0)
{
    PrintPuzzle p;
    const QList<QByteArray> lines = QByteArray(rows).split('\n');
    p.height = static_cast<int>(lines.size());
    p.width = static_cast<int>(lines.first().size());
    for (const QByteArray &line : lines)
        p.grid += line;
    p.title = QStringLiteral("Title");
    p.description = QStringLiteral("Description");
    for (int i = 0; i < words; ++i) {
        p.words << QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0'));
        p.startRow << 1;
        p.startCol << 1;
        p.endRow << 1;
        p.endCol << 2;
    }
    return p;
}

QList<PageItem> texts(const PageItems &items)
{
    QList<PageItem> out;
    for (const PageItem &i : items) {
        if (i.kind == PageItem::Text)
            out << i;
    }
    return out;
}

QStringList textsIn(const PageItems &items, const QString &family)
{
    QStringList out;
    for (const PageItem &i : texts(items)) {
        if (i.font.family == family && !i.inkCentred)
            out << i.text;
    }
    return out;
}

PageItem moved(PageItem item, double dx, double dy)
{
    item.x1 += dx;
    item.y1 += dy;
    item.x2 += dx;
    item.y2 += dy;
    return item;
}

} // namespace

class TestPageLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heading_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QStringList>("lines");
        const QString long60 = QString(60, u'T');
        const QString long100 = QString(100, u'D');
        QTest::newRow("cut") << long60 << long100 << long100 << "SECRET"
                             << QStringList{QString(50, u'T'), QString(90, u'D'),
                                            QString(90, u'D')};
        QTest::newRow("blank") << "   "
                               << ""
                               << "A clue"
                               << "  "
                               << QStringList{"Untitled", "No puzzle description",
                                              "No hidden words or phrases"};
        QTest::newRow("trimmed") << "  Birds  "
                                 << " Of prey "
                                 << " Think "
                                 << "OWL" << QStringList{"Birds", "Of prey", "Think"};
    }
    void heading()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, clue);
        QFETCH(QString, hidden);
        QFETCH(QStringList, lines);
        PrintPuzzle p = puzzle("AB\nCD");
        p.title = title;
        p.description = description;
        p.hiddenClue = clue;
        p.hiddenWord = hidden;
        const PageItems page = LayoutSheet(p, {}, kMeasure).first();
        const QList<PageItem> t = texts(page);
        QCOMPARE(t[0].text, lines[0]);
        QCOMPARE(t[1].text, lines[1]);
        QCOMPARE(t[2].text, lines[2]);
        // Each line is centred a little left of the middle, at its fixed height.
        const double titleWidth = lines[0].size() * 100.0 * 20 / 12;
        QCOMPARE(t[0].x1, (8500 - titleWidth) / 2 - 200);
        QCOMPARE(t[0].y1, 0.0);
        QCOMPARE(t[1].x1, (8500 - lines[1].size() * 100.0) / 2 - 200);
        QCOMPARE(t[1].y1, 600.0);
        QCOMPARE(t[2].y1, 850.0);
        QVERIFY(t[0].font.bold);
        QCOMPARE(t[0].font.points, 20.0);
        // The bar: fifty units under the title, 200 past it at both ends.
        const PageItem bar = page[1];
        QCOMPARE(bar.kind, PageItem::Rect);
        QCOMPARE(bar.x1, std::round(t[0].x1) - 200);
        QCOMPARE(bar.x2, std::round(t[0].x1) + std::round(titleWidth) + 200);
        QCOMPARE(bar.y2 - bar.y1, 50.0);
    }

    void gridLetters()
    {
        PrintPuzzle p = puzzle("ab \nCDE");
        const PageItems page = LayoutSheet(p, {}, kMeasure).first();
        QList<PageItem> letters;
        for (const PageItem &i : texts(page)) {
            if (i.inkCentred)
                letters << i;
        }
        // The blank cell prints nothing; letters print in upper case, each centred on the
        // same point its marks use.
        QCOMPARE(letters.size(), 5);
        QCOMPARE(letters[0].text, "A");
        QCOMPARE(letters[2].text, "C");
        const double gridLeft = std::round((8500 - 3 * 250) / 2.0 - 200);
        const double gridTop = 850 + 12 * 16 + 200;
        QCOMPARE(QPointF(letters[0].x1, letters[0].y1), PageCellCentre(1, 1, gridLeft, gridTop));
        QCOMPARE(QPointF(letters[4].x1, letters[4].y1), PageCellCentre(2, 3, gridLeft, gridTop));
        QCOMPARE(PageCellCentre(2, 3, gridLeft, gridTop),
                 QPointF(std::round(gridLeft + 500 + 250 / 1.5 + 10), gridTop + 250 + 150));
    }

    void fonts_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("puzzleFont");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("list");
        QTest::newRow("screen-only printer font") << "MS Sans Serif"
                                                  << "Courier" << true << "ARIAL"
                                                  << "ARIAL";
        QTest::newRow("ms serif") << "ms serif"
                                  << "Courier" << true << "ARIAL"
                                  << "ARIAL";
        QTest::newRow("screen-only puzzle font") << "Courier"
                                                 << "MS Sans Serif" << true << "Courier"
                                                 << "ARIAL";
        QTest::newRow("list follows printer") << "Courier"
                                              << "Times" << true << "Courier"
                                              << "Courier";
        QTest::newRow("switch off") << "Courier"
                                    << "Times" << false << "Courier"
                                    << "ARIAL";
    }
    void fonts()
    {
        QFETCH(QString, printer);
        QFETCH(QString, puzzleFont);
        QFETCH(bool, flag);
        QFETCH(QString, grid);
        QFETCH(QString, list);
        PrintOptions o;
        o.printerFont = printer;
        o.puzzleFont = puzzleFont;
        o.fontFlag = flag;
        const PageItems page = LayoutSheet(puzzle("AB\nCD", 3), o, kMeasure).first();
        QStringList gridFonts, listFonts;
        for (const PageItem &i : texts(page)) {
            if (i.inkCentred)
                gridFonts << i.font.family;
            else if (i.font.points == 9.5)
                listFonts << i.font.family;
        }
        QCOMPARE(gridFonts, QStringList(4, grid));
        QCOMPARE(listFonts, QStringList(3, list));
    }

    // The rule asks for columns of ten or fewer up to 40 words and of fifteen or fewer
    // beyond; the sheet prints as many of them as fit between the page's edges, all on the
    // first page while the rows fit under the grid.
    void wordListColumns_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("letters"); // of each word
        QTest::addColumn<int>("asked");   // columns by the rule
        QTest::addColumn<int>("columns"); // columns printed
        QTest::addColumn<int>("rows");
        QTest::newRow("0") << 0 << 4 << 1 << 1 << 0;
        QTest::newRow("9") << 9 << 4 << 1 << 1 << 9;
        QTest::newRow("10") << 10 << 4 << 2 << 2 << 5;
        QTest::newRow("40") << 40 << 4 << 5 << 5 << 8;
        QTest::newRow("41") << 41 << 4 << 3 << 3 << 14;
        QTest::newRow("74") << 74 << 4 << 5 << 5 << 15;
        QTest::newRow("75: six columns") << 75 << 4 << 6 << 6 << 13;
        QTest::newRow("89: six of fifteen") << 89 << 4 << 6 << 6 << 15;
        // A seventh column would start left of the page (list left 3800 - 6 x 750 < 0).
        QTest::newRow("90: seven asked") << 90 << 4 << 7 << 6 << 15;
        QTest::newRow("120") << 120 << 4 << 9 << 6 << 20;
        // The sixth column starts at 7550: a word of 950 units (12 letters here) still ends
        // on the page, one of 13 letters would not.
        QTest::newRow("89 of 12 letters") << 89 << 12 << 6 << 6 << 15;
        QTest::newRow("89 of 13 letters") << 89 << 13 << 6 << 5 << 18;
    }
    void wordListColumns()
    {
        QFETCH(int, words);
        QFETCH(int, letters);
        QFETCH(int, asked);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QCOMPARE(WordListColumns(words).columns, asked);

        // Down each column first, 1500 apart across and 200 apart down, under the grid.
        PrintPuzzle p = puzzle("AB\nCD", words);
        for (QString &word : p.words)
            word = word.leftJustified(letters, u'X');
        const QList<PageItems> pages = LayoutSheet(p, {}, kMeasure);
        QCOMPARE(pages.size(), 1);
        QList<PageItem> list;
        for (const PageItem &i : texts(pages.first())) {
            if (i.font.points == 9.5)
                list << i;
        }
        QCOMPARE(list.size(), words);
        if (words == 0)
            return;
        const double left = std::round(4250 - 450 - (columns - 1) * 1500 / 2.0);
        const double gridTop = 850 + 192 + 200;
        const double top =
            std::round(gridTop + 250 + 125 + (std::round(192 / 36.0) - 192) / 2 + 192) + 300;
        QCOMPARE(list[0].x1, left);
        QCOMPARE(list[0].y1, top);
        const int last = words - 1;
        QCOMPARE(list[last].text, p.words[last]);
        QCOMPARE(list[last].x1, left + (last / rows) * 1500);
        QCOMPARE(list[last].y1, top + (last % rows) * 200);
        for (const PageItem &i : list)
            QVERIFY2(i.x1 >= 0 && i.x1 + kMeasure.width(i.font, i.text) <= 8500,
                     qPrintable(i.text));
    }

    void longListGoesOnToMorePages()
    {
        // A grid of the largest size leaves room for a few rows only.
        const QByteArray row(31, 'X');
        QByteArray rows = row;
        for (int i = 1; i < 31; ++i)
            rows += '\n' + row;
        const QList<PageItems> pages = LayoutSheet(puzzle(rows.constData(), 200), {}, kMeasure);
        QVERIFY(pages.size() > 1);
        QStringList printed;
        for (const PageItems &page : pages) {
            QCOMPARE(texts(page).first().text, "Title"); // each page is headed
            for (const PageItem &i : texts(page)) {
                if (i.font.points != 9.5)
                    continue;
                printed << i.text;
                QVERIFY2(i.x1 >= 0 && i.x1 + kMeasure.width(i.font, i.text) <= 8500,
                         qPrintable(i.text));
                QVERIFY2(i.y1 + kMeasure.height(i.font, i.text) <= 11000, qPrintable(i.text));
            }
        }
        QCOMPARE(printed, puzzle("A", 200).words);
    }

    void marks_data()
    {
        QTest::addColumn<QList<int>>("cells"); // start row, start col, end row, end col
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QPointF>("step"); // how far each pass moves
        QTest::newRow("down") << QList<int>{1, 2, 4, 2} << -5 << 5 << QPointF(1, 1);
        QTest::newRow("up") << QList<int>{4, 2, 1, 2} << -5 << 5 << QPointF(1, 1);
        QTest::newRow("right") << QList<int>{2, 1, 2, 4} << 0 << 10 << QPointF(1, -1);
        QTest::newRow("left") << QList<int>{2, 4, 2, 1} << 0 << 10 << QPointF(1, -1);
        QTest::newRow("down-right") << QList<int>{1, 1, 3, 3} << 0 << 10 << QPointF(-1, 0);
        QTest::newRow("down-left") << QList<int>{1, 3, 3, 1} << 0 << 10 << QPointF(-1, 0);
        QTest::newRow("up-right") << QList<int>{3, 1, 1, 3} << 0 << 10 << QPointF(1, 0);
        QTest::newRow("up-left") << QList<int>{3, 3, 1, 1} << 0 << 10 << QPointF(1, 0);
    }
    void marks()
    {
        QFETCH(QList<int>, cells);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QPointF, step);
        const double left = 1000, top = 2000;
        const PageItems items = PageMarkItems(2, cells[0], cells[1], cells[2], cells[3], left, top);
        // Eleven passes of the four parts of the outline, each pass one unit further on.
        QCOMPARE(items.size(), 44);
        const QPointF a = PageCellCentre(cells[0], cells[1], left, top);
        const QPointF b = PageCellCentre(cells[2], cells[3], left, top);
        const QList<DrawPrimitive> base = WholeWordOutline(
            {a.x(), a.y(), b.x(), b.y()}, (cells[3] > cells[1]) - (cells[3] < cells[1]),
            (cells[2] > cells[0]) - (cells[2] < cells[0]), MarkSurface::Paper);
        for (int t = from; t <= to; ++t) {
            for (int j = 0; j < 4; ++j) {
                const PageItem want = moved(PageItem::stroke(base[j]), t * step.x(), t * step.y());
                QCOMPARE(items[(t - from) * 4 + j], want);
            }
        }
    }

    void otherMarks()
    {
        // Circle Each Letter: seven circles of radius 117 to 123 round every letter.
        PageItems items = PageMarkItems(1, 1, 1, 1, 3, 0, 0);
        QCOMPARE(items.size(), 21);
        QCOMPARE(items[0].radius, 117.0);
        QCOMPARE(items[6].radius, 123.0);
        QCOMPARE(QPointF(items[20].x1, items[20].y1), PageCellCentre(1, 3, 0, 0));
        // A word of one letter is circled the same way when whole words are outlined.
        QCOMPARE(PageMarkItems(2, 2, 2, 2, 2, 0, 0), PageMarkItems(1, 2, 2, 2, 2, 0, 0));
        // Put Line Through Word: seven lines stepped diagonally from -3 to 3.
        items = PageMarkItems(3, 1, 1, 3, 1, 0, 0);
        QCOMPARE(items.size(), 7);
        const QPointF a = PageCellCentre(1, 1, 0, 0), b = PageCellCentre(3, 1, 0, 0);
        QCOMPARE(items[0],
                 PageItem::stroke(DrawPrimitive::line(a.x() - 3, a.y() - 3, b.x() - 3, b.y() - 3)));
        QCOMPARE(items[6].x1, a.x() + 3);
        QVERIFY(PageMarkItems(4, 1, 1, 3, 1, 0, 0).isEmpty());
        // On paper the sides of a vertical word sit 120 either side; on screen 120 and 125.
        const WordCentres c{200, 300, 200, 1200};
        QCOMPARE(WholeWordOutline(c, 0, 1, MarkSurface::Paper)[3],
                 DrawPrimitive::line(320, 1200, 320, 290));
        QCOMPARE(WholeWordOutline(c, 0, 1, MarkSurface::Screen)[3],
                 DrawPrimitive::line(325, 290, 325, 1200));
    }

    void solutionSheet()
    {
        PrintPuzzle p = puzzle("CAT\nXOX\nXXW", 2);
        p.words = QStringList{"CAT", "COW"};
        p.startRow = {1, 1};
        p.startCol = {1, 1};
        p.endRow = {1, 3};
        p.endCol = {3, 3};
        p.hiddenWord = QStringLiteral("  MEOW ");
        PrintOptions o;
        o.answers = true;
        o.circlingMethod = 3;
        const QList<PageItems> pages = LayoutSheet(p, o, kMeasure);
        QCOMPARE(pages.size(), 1);
        const PageItems &page = pages.first();
        int lines = 0;
        for (const PageItem &i : page)
            lines += i.kind == PageItem::Line ? 1 : 0;
        QCOMPARE(lines, 14);
        // No word list; the hidden word where the list would start, under the grid.
        QCOMPARE(textsIn(page, QStringLiteral("Arial")),
                 (QStringList{"Title", "Description", "", "MEOW"}));
        const PageItem hidden = texts(page).last();
        const PageItems puzzleSheet = LayoutSheet(p, {}, kMeasure).first();
        QCOMPARE(hidden.y1, texts(puzzleSheet).last().y1 - 200); // the list's first row

        p.hiddenWord.clear();
        QCOMPARE(texts(LayoutSheet(p, o, kMeasure).first()).last().text, "W"); // the grid's end
    }

    void clipboardTexts()
    {
        // 15 x 10: ten lines of fifteen letters, each closed by CR LF.
        QByteArray grid;
        for (int r = 0; r < 10; ++r)
            grid += QByteArray(15, char('A' + r));
        const QString text = GridText(grid, 15, 10);
        QCOMPARE(text.size(), 10 * 17);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], QString(15, u'A'));
        QCOMPARE(lines[9], QString(15, u'J'));
        QCOMPARE(lines[10], QString());
        QCOMPARE(GridText("ABCDEF", 3, 2), "ABC\r\nDEF\r\n");

        QCOMPARE(WordListText({"CAT", "D\xC9J\xC0"}), QString::fromUtf8("CAT\r\nDÉJÀ\r\n"));
        QCOMPARE(WordListText({}), QString());
    }
};

QTEST_GUILESS_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
