#pragma once

#include <QList>
#include <QPointF>

// How a found word is marked in the grid, as drawing primitives in twips (the grid box's
// own coordinates, y downwards). The screen and the printer paint the same list.
namespace vx
{

enum class CirclingMethod { EachLetter = 1, WholeWord = 2, LineThrough = 3 };

// The constant the arcs are computed from (a hair above the true value).
inline constexpr double kCirclePi = 3.141592765;

struct DrawPrimitive {
    enum Kind { Circle, Arc, Line };
    Kind kind = Line;
    // Circle and arc: centre and radius. Line: from (x1, y1) to (x2, y2).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
    // Arc: drawn counter-clockwise from startAngle to endAngle, in radians measured
    // counter-clockwise from the positive x axis (0 = right, pi/2 = up).
    double startAngle = 0, endAngle = 0;

    bool operator==(const DrawPrimitive &) const = default;

    // The marks are drawn with this radius round a letter's centre.
    static constexpr double kRadius = 120;
    static DrawPrimitive circle(double x, double y);
    static DrawPrimitive line(double x1, double y1, double x2, double y2);
    static DrawPrimitive arc(double x, double y, double from, double to);
};

// The centres of a word's first and last letter, in twips.
struct WordCentres {
    double x1, y1, x2, y2;
};
WordCentres LetterCentres(int startRow, int startCol, int endRow, int endCol);

// Where a mark goes. The printed sheet uses the screen's half circles, but sets the sides of
// vertical and down-left words a little differently.
enum class MarkSurface { Screen, Paper };

// The outline round a whole word: a half circle round each end letter and two sides.
// (sx, sy) is the word's direction, the signs of its column and row differences; a word
// without one (a single letter) gets a circle.
QList<DrawPrimitive> WholeWordOutline(const WordCentres &c, int sx, int sy, MarkSurface surface);

// The centre of every letter of a word of n + 1 letters, first to last, each step rounded
// to a whole unit.
QList<QPointF> EachLetterCentres(const WordCentres &c, int n);

// The mark of a word from its first letter's cell to its last letter's cell. Any method
// other than 1 and 3 circles the whole word.
QList<DrawPrimitive> CircleWordPrimitives(int method, int startRow, int startCol, int endRow,
                                          int endCol);

} // namespace vx
