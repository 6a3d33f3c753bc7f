#pragma once

#include "core/solve/circling.h"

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
    int number = 0;         // a book's number of the puzzle, shown before its title; 0: none
};

// How large a sheet's parts are and the room they have, in page units. The default is the
// window program's sheet on its Letter page; vexbook's other papers and large print choose
// others.
struct SheetStyle {
    double width = kPageWidth;   // the room across
    double height = kPageHeight; // the room down
    double cell = kPageCell;     // the grid's pitch; the marks grow with it
    double gridPoints = 12;      // the grid's letters
    double listPoints = 9.5;     // the word list; its lines and columns spread with it
    double heading = 1;          // the title, description and clue: their type and spacing
    // Whether the sheet keeps to its room: the heading and the grid centred on it, and a line
    // or word too wide for it set smaller. Otherwise the sheet is the window program's, a
    // little left of the middle and every text at its size.
    bool fitted = false;

    bool operator==(const SheetStyle &) const = default;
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
// or seven lines one unit apart. Any method other than 1, 2 and 3 marks nothing. `solid`
// draws each of them once, as thick as its passes together.
PageItems PageMarkItems(int method, int startRow, int startCol, int endRow, int endCol,
                        double gridLeft, double gridTop, bool solid = false);

// The centre of a cell on paper: where its letter's ink and its marks are centred.
QPointF PageCellCentre(int row, int col, double gridLeft, double gridTop);

// One printed sheet of a puzzle. Normally one page; a word list too long for the space under
// the grid, in as many columns as fit across the page, goes on to further pages.
QList<PageItems> LayoutSheet(const PrintPuzzle &puzzle, const PrintOptions &options,
                             const TextMeasure &measure, const SheetStyle &style = {});

// The style with the grid's pitch and letters made smaller where the puzzle's grid would not
// fit the room across, or down under its heading; the style itself where it fits.
SheetStyle FitGrid(const SheetStyle &style, const PrintPuzzle &puzzle, const TextMeasure &measure);

// One answer key at the back of a book: the solution of a puzzle and where it was printed.
struct AnswerKey {
    PrintPuzzle puzzle;
    int number = 0; // the puzzle's number in the book
    int page = 0;   // the page its sheet starts on
};

// A page of up to four answer keys, two by two in the room of the style: each a small
// solution sheet under its number and title ("N. Title") and "page P", its grid as large as
// its quarter holds and no larger than on the puzzle's page.
PageItems LayoutAnswerKeys(const QList<AnswerKey> &keys, const PrintOptions &options,
                           const TextMeasure &measure, const SheetStyle &style);

// A page's room between its margins, given in thousandths of an inch, as a sheet sees it: the
// window program's sheet scaled to it, 8500 units across and as many down as the room's shape
// gives, a foot kept for the page number where the pages are numbered. Large print sets the
// grid's letters at 18 points on paper and the word list, heading and page number at 14.
struct PageFrame {
    SheetStyle style;  // the sheets' room, without the foot
    double height = 0; // the whole room down, the foot included
    double scale = 1;  // thousandths of an inch on paper to one page unit
    PageFont numberFont;
};
PageFrame FrameForRoom(double roomWidth, double roomHeight, bool large, bool numbered,
                       const TextMeasure &measure);

// The page number, centred at the foot of the frame.
PageItem PageNumberItem(int page, const PageFrame &frame, const TextMeasure &measure);

} // namespace vx
