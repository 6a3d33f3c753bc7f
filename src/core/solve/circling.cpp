/*
 * Builds the drawing primitives, in twips, that mark a found word in the grid.
 * CircleWordPrimitives turns the word's first and last cells into letter centres with
 * LetterCentres, then picks a mark by method: a circle per letter spaced by EachLetterCentres, one
 * line between the end centres, or the direction-specific outline from WholeWordOutline. Circles
 * and arcs all take DrawPrimitive::kRadius; lines have none.
 */
#include "circling.h"

#include <cmath>
#include <cstdlib>

namespace vx
{

namespace
{

DrawPrimitive circle(double x, double y)
{
    return DrawPrimitive::circle(x, y);
}
DrawPrimitive line(double x1, double y1, double x2, double y2)
{
    return DrawPrimitive::line(x1, y1, x2, y2);
}
DrawPrimitive arc(double x, double y, double from, double to)
{
    return DrawPrimitive::arc(x, y, from, to);
}

// Yields -1, 0 or 1, so a word's row and column differences reduce to one of the eight directions,
// or (0, 0) for a single letter.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

DrawPrimitive DrawPrimitive::circle(double x, double y)
{
    DrawPrimitive p;
    p.kind = Circle;
    p.x1 = x;
    p.y1 = y;
    p.radius = kRadius;
    return p;
}

DrawPrimitive DrawPrimitive::line(double x1, double y1, double x2, double y2)
{
    DrawPrimitive p;
    p.kind = Line;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    return p;
}

DrawPrimitive DrawPrimitive::arc(double x, double y, double from, double to)
{
    // Starting from a circle gives the arc its centre and kRadius; only the kind and angles are
    // then set.
    DrawPrimitive p = circle(x, y);
    p.kind = Arc;
    p.startAngle = from;
    p.endAngle = to;
    return p;
}

WordCentres LetterCentres(int startRow, int startCol, int endRow, int endCol)
{
    // Columns are 300 wide with the centre 200 in; rows put the centre at row * 300. For example,
    // row 3, column 4 gives (3 * 300 + 200, 900) = (1100, 900).
    return {std::round((startCol - 1) * 300.0 + 300 / 1.5), startRow * 300.0,
            std::round((endCol - 1) * 300.0 + 300 / 1.5), endRow * 300.0};
}

// The small offsets are part of the look users know.
QList<DrawPrimitive> WholeWordOutline(const WordCentres &c, int sx, int sy, MarkSurface surface)
{
    const bool paper = surface == MarkSurface::Paper;
    constexpr double pi = kCirclePi;
    const double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    // Branches are tried in this order; the surface only changes the vertical and down-left cases,
    // and sy of 1 means the row grows, which is downwards on the grid.
    if (sx == 0 && sy == 1 && paper) // down
        return {arc(x1, y1, 0, pi), arc(x2, y2 - 20, pi, 0), line(x2 - 120, y2, x1 - 120, y1 - 30),
                line(x2 + 120, y2, x1 + 120, y1 - 10)};
    if (sx == 0 && sy == 1)
        return {arc(x1, y1, 0, pi), arc(x2, y2 - 20, pi, 0), line(x1 - 120, y1 - 30, x2 - 120, y2),
                line(x1 + 125, y1 - 10, x2 + 125, y2)};
    if (sx == 0 && sy == -1 && paper) // up
        return {arc(x1, y1, pi, 0), arc(x2, y2 - 20, 0, pi), line(x1 - 120, y1, x2 - 120, y2 - 30),
                line(x1 + 120, y1, x2 + 120, y2 - 10)};
    if (sx == 0 && sy == -1)
        return {arc(x1, y1, pi, 0), arc(x2, y2 - 20, 0, pi), line(x1 - 120, y1, x2 - 120, y2 - 45),
                line(x1 + 125, y1, x2 + 125, y2 - 25)};
    if (sx == 1 && sy == 0) // right
        return {arc(x1, y1 - 10, pi / 2, 3 * pi / 2), arc(x2 + 20, y2 - 10, 3 * pi / 2, pi / 2),
                line(x1, y1 - 130, x2 + 40, y2 - 130), line(x1, y1 + 110, x2 + 20, y2 + 110)};
    if (sx == -1 && sy == 0) // left
        return {arc(x1, y1 - 10, 3 * pi / 2, pi / 2 + 0.1), arc(x2, y2 - 10, pi / 2, 3 * pi / 2),
                line(x1 - 10, y1 - 135, x2 - 20, y1 - 135),
                line(x1 - 20, y2 + 110, x2 - 20, y2 + 110)};
    if (sx == 1 && sy == 1) // down-right
        return {arc(x1, y1 - 10, pi / 4, 5 * pi / 4), arc(x2, y2 - 10, 5 * pi / 4, pi / 4),
                line(x1 + 90, y1 - 90, x2 + 100, y2 - 80),
                line(x1 - 100, y1 + 60, x2 - 80, y2 + 80)};
    if (sx == -1 && sy == -1) // up-left
        return {arc(x1, y1 - 10, 5 * pi / 4, pi / 4), arc(x2, y2 - 10, pi / 4, 5 * pi / 4),
                line(x2 + 90, y2 - 90, x1 + 100, y1 - 80),
                line(x2 - 100, y2 + 60, x1 - 80, y1 + 80)};
    if (sx == 1 && sy == -1) // up-right
        return {arc(x1, y1 - 10, 3 * pi / 4, 7 * pi / 4), arc(x2, y2 - 10, 7 * pi / 4, 3 * pi / 4),
                line(x1 - 90, y1 - 90, x2 - 60, y2 - 120),
                line(x1 + 60, y1 + 90, x2 + 70, y2 + 80)};
    if (sx == -1 && sy == 1 && paper) // down-left
        return {arc(x1, y1, 7 * pi / 4, 3 * pi / 4), arc(x2, y2, 3 * pi / 4, 7 * pi / 4),
                line(x1 - 85, y1 - 85, x2 - 85, y2 - 85),
                line(x1 + 60, y1 + 100, x2 + 65, y2 + 105)};
    if (sx == -1 && sy == 1)
        return {arc(x1, y1, 7 * pi / 4, 3 * pi / 4), arc(x2, y2, 3 * pi / 4, 7 * pi / 4),
                line(x1 - 70, y1 - 100, x2 - 100, y2 - 70),
                line(x1 + 65, y1 + 90, x2 + 55, y2 + 110)};
    // A word of one letter has no direction: a circle round it.
    return {circle(x1, y1)};
}

QList<QPointF> EachLetterCentres(const WordCentres &c, int n)
{
    QList<QPointF> out;
    // The loop runs k from 0 to n inclusive, giving n + 1 centres; n of 0 yields just the first
    // centre and skips the division. Each offset is rounded from the first letter rather than
    // summed, so rounding errors do not build up: x from 200 to 1100 with n = 3 gives 200, 500,
    // 800, 1100.
    for (int k = 0; k <= n; ++k) {
        const double dx = n == 0 ? 0 : std::round((c.x2 - c.x1) * k / n);
        const double dy = n == 0 ? 0 : std::round((c.y2 - c.y1) * k / n);
        out << QPointF(c.x1 + dx, c.y1 + dy);
    }
    return out;
}

QList<DrawPrimitive> CircleWordPrimitives(int method, int startRow, int startCol, int endRow,
                                          int endCol)
{
    const WordCentres c = LetterCentres(startRow, startCol, endRow, endCol);
    if (method == static_cast<int>(CirclingMethod::EachLetter)) {
        // The larger distance is the letter count minus one, since a straight or diagonal word
        // moves by one cell per letter along that axis.
        const int n = std::max(std::abs(endRow - startRow), std::abs(endCol - startCol));
        QList<DrawPrimitive> out;
        for (const QPointF &centre : EachLetterCentres(c, n))
            out << circle(centre.x(), centre.y());
        return out;
    }
    if (method == static_cast<int>(CirclingMethod::LineThrough))
        return {line(c.x1, c.y1, c.x2, c.y2)};
    // Every other method lands here, always with the screen's outline; the signs come from the
    // column difference for x and the row difference for y.
    return WholeWordOutline(c, sign(endCol - startCol), sign(endRow - startRow),
                            MarkSurface::Screen);
}

} // namespace vx
