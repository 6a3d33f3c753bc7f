#include "pagelayout.h"

#include "storage/codepage.h"
#include "storage/settings.h"

#include <cmath>
#include <cstdlib>

namespace vx
{

namespace
{

const QString kArial = QStringLiteral("Arial");
const QString kMeasureText = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int kTitleLength = 50;
constexpr int kLineLength = 90;
constexpr double kColumnPitch = 1500;
constexpr double kLinePitch = 200;
constexpr double kContinuedListTop = 600;

int sign(int v)
{
    return (v > 0) - (v < 0);
}

PageItem shifted(PageItem item, double dx, double dy)
{
    item.x1 += dx;
    item.y1 += dy;
    item.x2 += dx;
    item.y2 += dy;
    return item;
}

// A line of text centred across the page the way the sheet centres its heading: a little
// left of the middle.
PageItem centredLine(const QString &text, const PageFont &font, double y,
                     const TextMeasure &measure)
{
    return PageItem::textAt((kPageWidth - measure.width(font, text)) / 2 - 200, y, text, font);
}

// The heading: the title over its bar. Gives the title's item for further pages.
void addTitle(PageItems &page, const PrintPuzzle &puzzle, const TextMeasure &measure)
{
    QString title = trimBlanks(puzzle.title).left(kTitleLength);
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    const PageFont font{kArial, 20, true};
    const double width = measure.width(font, title);
    const PageItem item = centredLine(title, font, 0, measure);
    page << item;
    // The bar under the title is fifty printer lines at y 401 to 450, reaching 200 past the
    // title at both ends.
    const double left = std::round(item.x1);
    const double right = left + std::round(width);
    page << PageItem::rect(left - 200, 400.5, right + 200, 450.5);
}

double listLeft(int columns)
{
    return std::round(4250 - 450 - (columns - 1) * kColumnPitch / 2);
}

// Where the words go in so many columns, down each column first; a list longer than the
// room left on the page goes on to further pages (`page` counts them from 0).
struct PlacedWord {
    int page = 0;
    double x = 0, y = 0;
};
QList<PlacedWord> placeWords(qsizetype count, int columns, double listTop, double lineHeight)
{
    const int rowsWanted = static_cast<int>((count + columns - 1) / columns);
    const double left = listLeft(columns);
    auto rowsFitting = [&](double top) {
        return std::max(
            1, static_cast<int>(std::floor((kPageHeight - lineHeight - top) / kLinePitch)) + 1);
    };
    QList<PlacedWord> out;
    int page = 0;
    double top = listTop;
    while (out.size() < count) {
        const int fit = rowsFitting(top);
        int rows = rowsWanted;
        qsizetype onPage = count - out.size();
        if (rows > fit) {
            onPage = std::min<qsizetype>(onPage, static_cast<qsizetype>(fit) * columns);
            rows = static_cast<int>((onPage + columns - 1) / columns);
        }
        for (qsizetype k = 0; k < onPage; ++k)
            out.append({page, left + static_cast<double>(k / rows) * kColumnPitch,
                        top + static_cast<double>(k % rows) * kLinePitch});
        ++page;
        top = kContinuedListTop;
    }
    return out;
}

// Lays the word list out in as many columns as the rule asks for and the page holds: every
// word between the page's edges. Only a list too long for those columns goes on to further
// pages, each headed by the title again.
void addWordList(QList<PageItems> &pages, const PrintPuzzle &puzzle, const PageFont &font,
                 double listTop, const TextMeasure &measure)
{
    const QStringList &words = puzzle.words;
    const double lineHeight = measure.height(font, QStringLiteral("W"));
    QList<double> widths;
    for (const QString &word : words)
        widths << measure.width(font, word);

    QList<PlacedWord> placed;
    for (int columns = WordListColumns(static_cast<int>(words.size())).columns; columns >= 1;
         --columns) {
        placed = placeWords(words.size(), columns, listTop, lineHeight);
        bool fits = true;
        for (qsizetype k = 0; k < placed.size() && fits; ++k)
            fits = placed[k].x >= 0 && placed[k].x + widths[k] <= kPageWidth;
        if (fits)
            break; // one column that does not fit is still better than none
    }
    for (qsizetype k = 0; k < placed.size(); ++k) {
        while (pages.size() <= placed[k].page) {
            pages.append(PageItems());
            addTitle(pages.last(), puzzle, measure);
        }
        pages[placed[k].page] << PageItem::textAt(placed[k].x, placed[k].y, words[k], font);
    }
}

} // namespace

PageItem PageItem::stroke(const DrawPrimitive &shape)
{
    PageItem item;
    item.thickness = kMarkPen;
    switch (shape.kind) {
    case DrawPrimitive::Circle:
        item.kind = Circle;
        break;
    case DrawPrimitive::Arc:
        item.kind = Arc;
        break;
    case DrawPrimitive::Line:
        item.kind = Line;
        break;
    }
    item.x1 = shape.x1;
    item.y1 = shape.y1;
    item.x2 = shape.x2;
    item.y2 = shape.y2;
    item.radius = shape.radius;
    item.startAngle = shape.startAngle;
    item.endAngle = shape.endAngle;
    return item;
}

PageItem PageItem::rect(double left, double top, double right, double bottom)
{
    PageItem item;
    item.kind = Rect;
    item.x1 = left;
    item.y1 = top;
    item.x2 = right;
    item.y2 = bottom;
    return item;
}

PageItem PageItem::textAt(double x, double y, const QString &text, const PageFont &font)
{
    PageItem item;
    item.kind = Text;
    item.x1 = x;
    item.y1 = y;
    item.text = text;
    item.font = font;
    return item;
}

DrawPrimitive PageItem::primitive() const
{
    DrawPrimitive p;
    p.kind = kind == Circle ? DrawPrimitive::Circle
             : kind == Arc  ? DrawPrimitive::Arc
                            : DrawPrimitive::Line;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.radius = radius;
    p.startAngle = startAngle;
    p.endAngle = endAngle;
    return p;
}

PrintPuzzle PrintPuzzle::from(int width, int height, const QByteArray &title,
                              const QByteArray &description, const QByteArray &hiddenClue,
                              const QByteArray &hiddenWord, const QByteArray &grid,
                              const QList<QByteArray> &words, const QList<int> &startRow,
                              const QList<int> &startCol, const QList<int> &endRow,
                              const QList<int> &endCol)
{
    PrintPuzzle p;
    p.width = width;
    p.height = height;
    p.title = fromAnsi(title);
    p.description = fromAnsi(description);
    p.hiddenClue = fromAnsi(hiddenClue);
    p.hiddenWord = fromAnsi(hiddenWord);
    p.grid = grid;
    for (const QByteArray &w : words)
        p.words << fromAnsi(w);
    p.startRow = startRow;
    p.startCol = startCol;
    p.endRow = endRow;
    p.endCol = endCol;
    return p;
}

bool IsScreenOnlyFont(const QString &family)
{
    const QString name = trimBlanks(family).toUpper();
    return name == QLatin1String("MS SERIF") || name == QLatin1String("MS SANS SERIF");
}

QString GridFontName(const QString &printerFont)
{
    return IsScreenOnlyFont(printerFont) ? QStringLiteral("ARIAL") : trimBlanks(printerFont);
}

QString ListFontName(const PrintOptions &options)
{
    if (!options.fontFlag)
        return QStringLiteral("ARIAL");
    // The list follows the printer font, but not into a screen-only font, whether that is
    // the puzzle font the list echoes on screen or the printer font itself.
    if (IsScreenOnlyFont(options.puzzleFont) || IsScreenOnlyFont(options.printerFont))
        return QStringLiteral("ARIAL");
    return trimBlanks(options.printerFont);
}

ListColumns WordListColumns(int wordCount)
{
    if (wordCount <= 0)
        return {1, 0};
    const int columns = wordCount <= 40 ? wordCount / 10 + 1 : wordCount / 15 + 1;
    return {columns, (wordCount + columns - 1) / columns};
}

QPointF PageCellCentre(int row, int col, double gridLeft, double gridTop)
{
    return {std::round(gridLeft + (col - 1) * kPageCell + kPageCell / 1.5 + 10),
            gridTop + (row - 1) * kPageCell + 150};
}

PageItems PageMarkItems(int method, int startRow, int startCol, int endRow, int endCol,
                        double gridLeft, double gridTop)
{
    const QPointF first = PageCellCentre(startRow, startCol, gridLeft, gridTop);
    const QPointF last = PageCellCentre(endRow, endCol, gridLeft, gridTop);
    const WordCentres c{first.x(), first.y(), last.x(), last.y()};
    const int sx = sign(endCol - startCol), sy = sign(endRow - startRow);
    PageItems out;
    auto ring = [&out](QPointF centre) {
        for (int j = -3; j <= 3; ++j) {
            PageItem circle = PageItem::stroke(DrawPrimitive::circle(centre.x(), centre.y()));
            circle.radius = DrawPrimitive::kRadius + j;
            out << circle;
        }
    };

    if (method == static_cast<int>(CirclingMethod::EachLetter) ||
        (method == static_cast<int>(CirclingMethod::WholeWord) && sx == 0 && sy == 0)) {
        // A word of one letter has no direction to draw an outline along: its letter is
        // circled.
        const int n = std::max(std::abs(endRow - startRow), std::abs(endCol - startCol));
        for (const QPointF &centre : EachLetterCentres(c, n))
            ring(centre);
        return out;
    }
    if (method == static_cast<int>(CirclingMethod::LineThrough)) {
        for (int t = -3; t <= 3; ++t)
            out << PageItem::stroke(DrawPrimitive::line(c.x1 + t, c.y1 + t, c.x2 + t, c.y2 + t));
        return out;
    }
    if (method != static_cast<int>(CirclingMethod::WholeWord))
        return out;

    // The outline is drawn eleven times, each pass moved one unit further: diagonally for
    // vertical and horizontal words, sideways for diagonal ones.
    int from = 0, to = 10;
    double dx = 1, dy = 0;
    if (sx == 0) {
        from = -5;
        to = 5;
        dy = 1;
    } else if (sy == 0) {
        dy = -1;
    } else if (sy == 1) {
        dx = -1;
    }
    const QList<DrawPrimitive> outline = WholeWordOutline(c, sx, sy, MarkSurface::Paper);
    for (int t = from; t <= to; ++t) {
        for (const DrawPrimitive &shape : outline)
            out << shifted(PageItem::stroke(shape), t * dx, t * dy);
    }
    return out;
}

QList<PageItems> LayoutSheet(const PrintPuzzle &puzzle, const PrintOptions &options,
                             const TextMeasure &measure)
{
    QList<PageItems> pages(1);
    PageItems &page = pages.first();
    addTitle(page, puzzle, measure);

    const PageFont lineFont{kArial, 12, false};
    QString description = trimBlanks(puzzle.description).left(kLineLength);
    if (description.isEmpty())
        description = QStringLiteral("No puzzle description");
    page << centredLine(description, lineFont, 600, measure);
    const QString clue = trimBlanks(puzzle.hiddenWord).isEmpty()
                             ? QStringLiteral("No hidden words or phrases")
                             : trimBlanks(puzzle.hiddenClue).left(kLineLength);
    page << centredLine(clue, lineFont, 850, measure);
    double currentY = 850 + measure.height(lineFont, clue);

    // The grid: every letter's visible middle on its cell's centre, where the marks are
    // centred too.
    const PageFont gridFont{GridFontName(options.printerFont), 12, false};
    const double gridLeft = std::round((kPageWidth - puzzle.width * kPageCell) / 2 - 200);
    const double gridTop = std::round(currentY) + 200;
    const int w = puzzle.width, h = puzzle.height;
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            const qsizetype at = static_cast<qsizetype>(r - 1) * w + (c - 1);
            const char byte = at < puzzle.grid.size() ? ansiUpper(puzzle.grid[at]) : ' ';
            if (byte == ' ')
                continue; // an empty cell prints nothing
            PageItem letter = PageItem::textAt(0, 0, fromAnsi(QByteArray(1, byte)), gridFont);
            const QPointF centre = PageCellCentre(r, c, gridLeft, gridTop);
            letter.x1 = centre.x();
            letter.y1 = centre.y();
            letter.inkCentred = true;
            page << letter;
        }
    }
    // What follows the grid starts three hundred below where printing the last letter left
    // the printer's position: the line under the last row's letters.
    if (h > 0) {
        const double reference = std::round(measure.height(gridFont, kMeasureText) / 36);
        const double lineHeight = std::round(measure.height(gridFont, QStringLiteral("W")));
        currentY = gridTop + (h - 1) * kPageCell + 125 + (reference - lineHeight) / 2 + lineHeight;
    }
    const double below = std::round(currentY) + 300;

    if (!options.answers) {
        addWordList(pages, puzzle, PageFont{ListFontName(options), 9.5, false}, below, measure);
        return pages;
    }
    for (qsizetype k = 0; k < puzzle.words.size(); ++k) {
        page << PageMarkItems(options.circlingMethod, puzzle.startRow.value(k),
                              puzzle.startCol.value(k), puzzle.endRow.value(k),
                              puzzle.endCol.value(k), gridLeft, gridTop);
    }
    const QString hidden = trimBlanks(puzzle.hiddenWord);
    if (!hidden.isEmpty())
        page << centredLine(hidden, lineFont, below, measure);
    return pages;
}

} // namespace vx
