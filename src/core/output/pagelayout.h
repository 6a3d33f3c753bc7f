#pragma once

#include "solve/circling.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// The printed puzzle sheet and solution sheet, laid out as a list of items on a page of
// 8500 x 11000 units (a thousandth of an inch on a Letter page; y downwards). The printer
// and vexbook's PDF output only paint these lists.
namespace vx
{

inline constexpr double kPageWidth = 8500;
inline constexpr double kPageHeight = 11000;
inline constexpr double kPageCell = 250; // grid pitch on paper
// The pen of the strokes that thick marks are built from: one dot of a printer of 500 dots
// an inch, so strokes one unit apart close up into a solid band.
inline constexpr double kMarkPen = 2;

struct PageFont {
    QString family;
    double points = 12;
    bool bold = false;
    bool operator==(const PageFont &) const = default;
};

// Text measured as the output device will print it, in page units.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    // The advance width of the text.
    virtual double width(const PageFont &font, const QString &text) const = 0;
    // The height of one line of the font.
    virtual double height(const PageFont &font, const QString &text) const = 0;
};

struct PageItem {
    enum Kind { Line, Circle, Arc, Rect, Text };
    Kind kind = Line;
    // Line: from (x1, y1) to (x2, y2). Circle and arc: centre (x1, y1), radius, and for an
    // arc the angles as in DrawPrimitive. Rect: corners (x1, y1) and (x2, y2), filled.
    // Text: (x1, y1) is the top left of its line, or with `inkCentred` the point the middle
    // of its visible ink sits on.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0, startAngle = 0, endAngle = 0;
    // Pen width of lines, circles and arcs in page units; 0 is the device's thinnest line.
    double thickness = 0;
    QString text;
    PageFont font;
    bool inkCentred = false;

    bool operator==(const PageItem &) const = default;

    // A line, circle or arc drawn with the mark pen.
    static PageItem stroke(const DrawPrimitive &shape);
    static PageItem rect(double left, double top, double right, double bottom);
    static PageItem textAt(double x, double y, const QString &text, const PageFont &font);
    // Lines, circles and arcs as the shared painter draws them.
    DrawPrimitive primitive() const;
};

using PageItems = QList<PageItem>;

// What a sheet shows of one puzzle.
struct PrintPuzzle {
    int width = 0;  // columns
    int height = 0; // rows
    QString title, description, hiddenClue, hiddenWord;
    QByteArray grid; // width x height letters, top row first
    QStringList words;
    QList<int> startRow, startCol, endRow, endCol; // 1-based cells of each word

    // From a record's fixed part and its words (texts in the book's code page).
    static PrintPuzzle from(int width, int height, const QByteArray &title,
                            const QByteArray &description, const QByteArray &hiddenClue,
                            const QByteArray &hiddenWord, const QByteArray &grid,
                            const QList<QByteArray> &words, const QList<int> &startRow,
                            const QList<int> &startCol, const QList<int> &endRow,
                            const QList<int> &endCol);
};

struct PrintOptions {
    bool answers = false;                          // the solution sheet instead of the puzzle sheet
    QString printerFont = QStringLiteral("Arial"); // the font chosen for printing
    QString puzzleFont = QStringLiteral("MS Sans Serif");
    bool fontFlag = true;   // the word list follows the printer font
    int circlingMethod = 2; // how the solution sheet marks the words
};

// The screen-only fonts print badly; the sheet uses Arial in their place.
bool IsScreenOnlyFont(const QString &family);
QString GridFontName(const QString &printerFont);
QString ListFontName(const PrintOptions &options);

// How the puzzle sheet would spread its words: few words in columns of ten or fewer, more in
// columns of fifteen or fewer. The sheet takes fewer columns when these do not fit between
// the page's edges (LayoutSheet).
struct ListColumns {
    int columns = 1;
    int rows = 0; // words in a full column
};
ListColumns WordListColumns(int wordCount);

// The solution mark of one word, thickened the way a pen of one dot needs (kMarkPen): seven
// circles of radius 117 to 123 round each letter, eleven outlines stepped one unit apart,
// or seven lines one unit apart. Any method other than 1, 2 and 3 marks nothing.
PageItems PageMarkItems(int method, int startRow, int startCol, int endRow, int endCol,
                        double gridLeft, double gridTop);

// The centre of a cell on paper: where its letter's ink and its marks are centred.
QPointF PageCellCentre(int row, int col, double gridLeft, double gridTop);

// One printed sheet of a puzzle. Normally one page; a word list too long for the space under
// the grid, in as many columns as fit across the page, goes on to further pages.
QList<PageItems> LayoutSheet(const PrintPuzzle &puzzle, const PrintOptions &options,
                             const TextMeasure &measure);

} // namespace vx
