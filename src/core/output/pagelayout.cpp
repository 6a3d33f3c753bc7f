#include "pagelayout.h"

#include "core/storage/codepage.h"
#include "core/storage/settings.h"

#include <QCoreApplication>
#include <algorithm>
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
constexpr double kListPoints = 9.5;
// The window program's sheet centres its heading and grid this far right of the middle.
constexpr double kHeadingShift = -200;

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

// An item drawn `k` times as large about the origin, then moved by (dx, dy).
PageItem scaled(PageItem item, double k, double dx, double dy)
{
    item.x1 = item.x1 * k + dx;
    item.y1 = item.y1 * k + dy;
    item.x2 = item.x2 * k + dx;
    item.y2 = item.y2 * k + dy;
    item.radius *= k;
    item.thickness *= k;
    item.font.points *= k;
    return item;
}

// How much larger than on the window program's sheet a style's word list is.
double listScale(const SheetStyle &style)
{
    return style.listPoints / kListPoints;
}

// The font set smaller where `fit` asks for it and the text is wider than `room`.
PageFont fitting(PageFont font, const QString &text, double room, bool fit,
                 const TextMeasure &measure)
{
    for (int tries = 0; fit && tries < 4; ++tries) {
        const double width = measure.width(font, text);
        if (width <= room || width <= 0)
            break;
        font.points *= room / width * 0.995;
    }
    return font;
}

// A line of text centred across the room: on the window program's sheet a little left of
// the middle, as it has always been printed.
PageItem centredLine(const QString &text, const PageFont &font, double y, const SheetStyle &style,
                     const TextMeasure &measure)
{
    const PageFont f = fitting(font, text, style.width, style.fitted, measure);
    const double shift = style.fitted ? 0 : kHeadingShift;
    return PageItem::textAt((style.width - measure.width(f, text)) / 2 + shift, y, text, f);
}

QString titleText(const PrintPuzzle &puzzle)
{
    const QString title = trimBlanks(puzzle.title).left(kTitleLength);
    return title.isEmpty() ? QStringLiteral("Untitled") : title;
}

QString numbered(int number, const QString &text)
{
    if (number <= 0)
        return text;
    return QStringLiteral("%1. %2").arg(QString::number(number), text);
}

// The heading: the title over its bar.
void addTitle(PageItems &page, const PrintPuzzle &puzzle, const PrintOptions &options,
              const SheetStyle &style, const TextMeasure &measure)
{
    const QString title = numbered(options.number, titleText(puzzle));
    const double hs = style.heading;
    const PageFont font = fitting(PageFont{kArial, 20 * hs, true}, title, style.width - 400 * hs,
                                  style.fitted, measure);
    const double width = measure.width(font, title);
    const PageItem item = centredLine(title, font, 0, style, measure);
    page << item;
    // The bar under the title is fifty printer lines at y 401 to 450, reaching 200 past the
    // title at both ends.
    const double left = std::round(item.x1);
    const double right = left + std::round(width);
    page << PageItem::rect(left - 200 * hs, 400.5 * hs, right + 200 * hs, 450.5 * hs);
}

PageFont lineFont(const SheetStyle &style)
{
    return PageFont{kArial, 12 * style.heading, false};
}

QString clueLine(const PrintPuzzle &puzzle)
{
    return trimBlanks(puzzle.hiddenWord).isEmpty()
               ? QCoreApplication::translate("vx::PageLayout", "No hidden words or phrases")
               : trimBlanks(puzzle.hiddenClue).left(kLineLength);
}

// Where the grid starts: two hundred under the heading's last line.
double gridTopOf(const PrintPuzzle &puzzle, const SheetStyle &style, const TextMeasure &measure)
{
    const double hs = style.heading;
    return std::round(850 * hs + measure.height(lineFont(style), clueLine(puzzle))) + 200 * hs;
}

// The centre of a cell in a grid whose pitch is `k` times the sheet's.
QPointF cellCentre(int row, int col, double gridLeft, double gridTop, double k)
{
    if (k == 1)
        return PageCellCentre(row, col, gridLeft, gridTop);
    return QPointF(gridLeft, gridTop) + PageCellCentre(row, col, 0, 0) * k;
}

// Where a grid starts across for its letters to be centred on `middle`.
double centredGridLeft(double middle, int width, double cell)
{
    return std::round(middle - (width - 1) * cell / 2 -
                      (PageCellCentre(1, 1, 0, 0).x() * cell / kPageCell));
}

// The grid's letters, every letter's visible middle on its cell's centre, where the marks are
// centred too. Gives where printing the last letter left the printer's position: the line
// under the last row's letters.
double addGrid(PageItems &page, const PrintPuzzle &puzzle, const PageFont &font, double gridLeft,
               double gridTop, double cell, const TextMeasure &measure)
{
    const int w = puzzle.width, h = puzzle.height;
    const double k = cell / kPageCell;
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            const qsizetype at = static_cast<qsizetype>(r - 1) * w + (c - 1);
            const char byte = at < puzzle.grid.size() ? ansiUpper(puzzle.grid[at]) : ' ';
            if (byte == ' ')
                continue; // an empty cell prints nothing
            PageItem letter = PageItem::textAt(0, 0, fromAnsi(QByteArray(1, byte)), font);
            const QPointF centre = cellCentre(r, c, gridLeft, gridTop, k);
            letter.x1 = centre.x();
            letter.y1 = centre.y();
            letter.inkCentred = true;
            page << letter;
        }
    }
    const double reference = std::round(measure.height(font, kMeasureText) / 36);
    const double lineHeight = std::round(measure.height(font, QStringLiteral("W")));
    return gridTop + (h - 1) * cell + cell / 2 + (reference - lineHeight) / 2 + lineHeight;
}

// Every word's solution mark on a grid of the given pitch.
void addMarks(PageItems &page, const PrintPuzzle &puzzle, int method, double gridLeft,
              double gridTop, double cell, bool solid = false)
{
    const double k = cell / kPageCell;
    for (qsizetype i = 0; i < puzzle.words.size(); ++i) {
        const int sr = puzzle.startRow.value(i), sc = puzzle.startCol.value(i);
        const int er = puzzle.endRow.value(i), ec = puzzle.endCol.value(i);
        if (k == 1) {
            page << PageMarkItems(method, sr, sc, er, ec, gridLeft, gridTop, solid);
            continue;
        }
        for (const PageItem &item : PageMarkItems(method, sr, sc, er, ec, 0, 0, solid))
            page << scaled(item, k, gridLeft, gridTop);
    }
}

double listLeft(int columns, const SheetStyle &style)
{
    const double ls = listScale(style);
    return std::round(style.width / 2 - 450 * ls - (columns - 1) * (kColumnPitch * ls) / 2);
}

// Where the words go in so many columns, down each column first; a list longer than the
// room left on the page goes on to further pages (`page` counts them from 0).
struct PlacedWord {
    int page = 0;
    double x = 0, y = 0;
};
// How many lines of the list the page holds from `top` down.
int rowsFitting(double top, double lineHeight, const SheetStyle &style)
{
    const double linePitch = kLinePitch * listScale(style);
    return std::max(1, static_cast<int>(std::floor((style.height - lineHeight - top) / linePitch)) +
                           1);
}

// The window program's sheet spaces the columns evenly, a little left of the middle. A
// fitted sheet sets each column no further from the next than its widest word and a gap
// need, the columns of each page centred together, so that large type keeps more on a page.
QList<PlacedWord> placeWords(const QList<double> &widths, int columns, double listTop,
                             double lineHeight, const SheetStyle &style)
{
    const qsizetype count = widths.size();
    const int rowsWanted = static_cast<int>((count + columns - 1) / columns);
    const double left = listLeft(columns, style);
    const double linePitch = kLinePitch * listScale(style);
    const double columnPitch = kColumnPitch * listScale(style);
    const double gap = 250 * listScale(style);
    QList<PlacedWord> out;
    int page = 0;
    double top = listTop;
    while (out.size() < count) {
        const int fit = rowsFitting(top, lineHeight, style);
        int rows = rowsWanted;
        qsizetype onPage = count - out.size();
        if (rows > fit) {
            onPage = std::min<qsizetype>(onPage, static_cast<qsizetype>(fit) * columns);
            rows = static_cast<int>((onPage + columns - 1) / columns);
        }
        const qsizetype first = out.size();
        QList<double> x; // where each column starts
        if (!style.fitted) {
            for (qsizetype k = 0; k < onPage; k += rows)
                x << left + static_cast<double>(k / rows) * columnPitch;
        } else {
            double at = 0, end = 0;
            for (qsizetype k = 0; k < onPage; k += rows) {
                const auto from = widths.begin() + first + k;
                const double widest =
                    *std::max_element(from, from + std::min<qsizetype>(rows, onPage - k));
                x << at;
                end = at + widest;
                at += std::min(columnPitch, widest + gap);
            }
            const double shift = std::round((style.width - end) / 2);
            for (double &start : x)
                start += shift;
        }
        for (qsizetype k = 0; k < onPage; ++k)
            out.append({page, x[k / rows], top + static_cast<double>(k % rows) * linePitch});
        ++page;
        top = kContinuedListTop * style.heading;
    }
    return out;
}

// Lays the word list out in as many columns as the rule asks for and the page holds: every
// word between the page's edges. Only a list too long for those columns goes on to further
// pages, each headed by the title again.
void addWordList(QList<PageItems> &pages, const PrintPuzzle &puzzle, const PrintOptions &options,
                 const PageFont &font, double listTop, const SheetStyle &style,
                 const TextMeasure &measure)
{
    const QStringList &words = puzzle.words;
    const double lineHeight = measure.height(font, QStringLiteral("W"));
    QList<double> widths;
    for (const QString &word : words)
        widths << measure.width(font, word);

    // A fitted sheet takes more columns than the rule asks for where that keeps the list on
    // the grid's page.
    int wanted = WordListColumns(static_cast<int>(words.size())).columns;
    if (style.fitted) {
        const qsizetype rows = rowsFitting(listTop, lineHeight, style);
        wanted = std::max(wanted, static_cast<int>((words.size() + rows - 1) / rows));
    }
    QList<PlacedWord> placed;
    for (int columns = wanted; columns >= 1; --columns) {
        placed = placeWords(widths, columns, listTop, lineHeight, style);
        bool fits = true;
        for (qsizetype k = 0; k < placed.size() && fits; ++k)
            fits = placed[k].x >= 0 && placed[k].x + widths[k] <= style.width;
        if (fits)
            break; // one column that does not fit is still better than none
    }
    for (qsizetype k = 0; k < placed.size(); ++k) {
        while (pages.size() <= placed[k].page) {
            pages.append(PageItems());
            addTitle(pages.last(), puzzle, options, style, measure);
        }
        pages[placed[k].page] << PageItem::textAt(
            placed[k].x, placed[k].y, words[k],
            fitting(font, words[k], style.width - placed[k].x, style.fitted, measure));
    }
}

// "N. Title", the title cut short where the line would be wider than `room`.
QString keyTitle(const AnswerKey &key, const PageFont &font, double room,
                 const TextMeasure &measure)
{
    QString title = titleText(key.puzzle);
    QString text = numbered(key.number, title);
    while (measure.width(font, text) > room && !title.isEmpty()) {
        title.chop(1);
        text = numbered(key.number, title.trimmed() + QChar(0x2026));
    }
    return text;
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
                        double gridLeft, double gridTop, bool solid)
{
    const QPointF first = PageCellCentre(startRow, startCol, gridLeft, gridTop);
    const QPointF last = PageCellCentre(endRow, endCol, gridLeft, gridTop);
    const WordCentres c{first.x(), first.y(), last.x(), last.y()};
    const int sx = sign(endCol - startCol), sy = sign(endRow - startRow);
    PageItems out;
    // Seven strokes one unit apart, or one as thick as the seven.
    auto ring = [&out, solid](QPointF centre) {
        for (int j = solid ? 0 : -3; j <= (solid ? 0 : 3); ++j) {
            PageItem circle = PageItem::stroke(DrawPrimitive::circle(centre.x(), centre.y()));
            circle.radius = DrawPrimitive::kRadius + j;
            if (solid)
                circle.thickness += 6;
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
        for (int t = solid ? 0 : -3; t <= (solid ? 0 : 3); ++t) {
            out << PageItem::stroke(DrawPrimitive::line(c.x1 + t, c.y1 + t, c.x2 + t, c.y2 + t));
            if (solid)
                out.last().thickness += 6;
        }
        return out;
    }
    if (method != static_cast<int>(CirclingMethod::WholeWord))
        return out;

    // The outline is drawn eleven times, each pass moved one unit further: diagonally for
    // vertical and horizontal words, sideways for diagonal ones. Solid, it is drawn once
    // where the middle pass lies, as thick as the eleven.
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
    if (solid)
        from = to = (from + to) / 2;
    const QList<DrawPrimitive> outline = WholeWordOutline(c, sx, sy, MarkSurface::Paper);
    for (int t = from; t <= to; ++t) {
        for (const DrawPrimitive &shape : outline) {
            out << shifted(PageItem::stroke(shape), t * dx, t * dy);
            if (solid)
                out.last().thickness += 10;
        }
    }
    return out;
}

QList<PageItems> LayoutSheet(const PrintPuzzle &puzzle, const PrintOptions &options,
                             const TextMeasure &measure, const SheetStyle &style)
{
    QList<PageItems> pages(1);
    PageItems &page = pages.first();
    addTitle(page, puzzle, options, style, measure);

    const double hs = style.heading;
    QString description = trimBlanks(puzzle.description).left(kLineLength);
    if (description.isEmpty())
        description = QCoreApplication::translate("vx::PageLayout", "No puzzle description");
    page << centredLine(description, lineFont(style), 600 * hs, style, measure);
    page << centredLine(clueLine(puzzle), lineFont(style), 850 * hs, style, measure);

    const PageFont gridFont{GridFontName(options.printerFont), style.gridPoints, false};
    const double gridLeft =
        style.fitted ? centredGridLeft(style.width / 2, puzzle.width, style.cell)
                     : std::round((style.width - puzzle.width * style.cell) / 2 + kHeadingShift);
    const double gridTop = gridTopOf(puzzle, style, measure);
    double currentY = 850 * hs + measure.height(lineFont(style), clueLine(puzzle));
    if (puzzle.height > 0)
        currentY = addGrid(page, puzzle, gridFont, gridLeft, gridTop, style.cell, measure);
    // What follows the grid starts three hundred below where printing the last letter left
    // the printer's position.
    const double below = std::round(currentY) + 300 * listScale(style);

    if (!options.answers) {
        addWordList(pages, puzzle, options,
                    PageFont{ListFontName(options), style.listPoints, false}, below, style,
                    measure);
        return pages;
    }
    addMarks(page, puzzle, options.circlingMethod, gridLeft, gridTop, style.cell);
    const QString hidden = trimBlanks(puzzle.hiddenWord);
    if (!hidden.isEmpty())
        page << centredLine(hidden, lineFont(style), below, style, measure);
    return pages;
}

SheetStyle FitGrid(const SheetStyle &style, const PrintPuzzle &puzzle, const TextMeasure &measure)
{
    if (puzzle.width <= 0 || puzzle.height <= 0)
        return style;
    // The letters and their marks reach a little past the first and the last cell's middle:
    // a quarter of a cell more than the grid holds covers them.
    const double across = style.width / ((puzzle.width + 0.25) * style.cell);
    const double down =
        (style.height - gridTopOf(puzzle, style, measure)) / ((puzzle.height + 0.25) * style.cell);
    const double factor = std::min(across, down);
    if (factor >= 1)
        return style;
    SheetStyle out = style;
    out.cell *= factor;
    out.gridPoints *= factor;
    return out;
}

PageItems LayoutAnswerKeys(const QList<AnswerKey> &keys, const PrintOptions &options,
                           const TextMeasure &measure, const SheetStyle &style)
{
    PageItems page;
    const double ls = listScale(style);
    const double gap = 300 * ls;
    const double quarterWidth = (style.width - gap) / 2;
    const double quarterHeight = (style.height - gap) / 2;
    const PageFont headFont{kArial, style.listPoints, true};
    const PageFont textFont{kArial, style.listPoints, false};
    const double lineHeight = measure.height(textFont, QStringLiteral("W"));
    for (qsizetype i = 0; i < std::min<qsizetype>(keys.size(), 4); ++i) {
        const AnswerKey &key = keys[i];
        const PrintPuzzle &puzzle = key.puzzle;
        const double left = static_cast<double>(i % 2) * (quarterWidth + gap);
        const double top = static_cast<double>(i / 2) * (quarterHeight + gap);
        auto centred = [&](const QString &text, const PageFont &font, double y) {
            const PageFont f = fitting(font, text, quarterWidth, true, measure);
            return PageItem::textAt(left + (quarterWidth - measure.width(f, text)) / 2, y, text, f);
        };
        page << centred(keyTitle(key, headFont, quarterWidth, measure), headFont, top);
        page << centred(QCoreApplication::translate("vx::PageLayout", "page %1").arg(key.page),
                        textFont, top + lineHeight);

        const QString hidden = trimBlanks(puzzle.hiddenWord);
        const double hiddenRoom = hidden.isEmpty() ? 0 : lineHeight + 100 * ls;
        const double gridTop = std::round(top + 2 * lineHeight + 150 * ls);
        double below = gridTop;
        if (puzzle.width > 0 && puzzle.height > 0) {
            const double cell =
                std::min({style.cell, quarterWidth / (puzzle.width + 0.25),
                          (top + quarterHeight - gridTop - hiddenRoom) / (puzzle.height + 0.25)});
            const PageFont gridFont{GridFontName(options.printerFont),
                                    style.gridPoints * cell / style.cell, false};
            const double gridLeft = centredGridLeft(left + quarterWidth / 2, puzzle.width, cell);
            addGrid(page, puzzle, gridFont, gridLeft, gridTop, cell, measure);
            // Solid marks: a page of four keys would otherwise draw forty-four lines a word.
            addMarks(page, puzzle, options.circlingMethod, gridLeft, gridTop, cell, true);
            below = gridTop + (puzzle.height + 0.25) * cell;
        }
        if (!hidden.isEmpty())
            page << centred(hidden, textFont, below + 100 * ls);
    }
    return page;
}

PageFrame FrameForRoom(double roomWidth, double roomHeight, bool large, bool numbered,
                       const TextMeasure &measure)
{
    PageFrame frame;
    frame.scale = roomWidth / kPageWidth;
    frame.height = kPageWidth * roomHeight / roomWidth;
    SheetStyle &style = frame.style;
    style.fitted = true;
    if (large) {
        // Sizes on paper, in page units of this room. The device sets type in whole pixels
        // of its own; a fifth of a point more keeps every size at least 18 and 14 points.
        const double perPrinted = 1 / frame.scale;
        style.gridPoints = 18.2 * perPrinted;
        style.cell = 300 * perPrinted; // 0.3 inch: 18-point capitals with room between
        style.listPoints = 14.2 * perPrinted;
        style.heading = 14.2 / 12 * perPrinted;
    }
    frame.numberFont = lineFont(style);
    const double foot =
        numbered ? measure.height(frame.numberFont, QStringLiteral("0")) + 150 * style.heading : 0;
    style.height = frame.height - foot;
    return frame;
}

PageItem PageNumberItem(int page, const PageFrame &frame, const TextMeasure &measure)
{
    const QString text = QString::number(page);
    return PageItem::textAt((frame.style.width - measure.width(frame.numberFont, text)) / 2,
                            frame.height - measure.height(frame.numberFont, text), text,
                            frame.numberFont);
}

} // namespace vx
