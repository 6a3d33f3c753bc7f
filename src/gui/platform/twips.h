#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>
#include <limits>

// Window geometry is worked out in twips, as the layout rules give it: one logical pixel is
// 15 twips (96 dots per inch). Qt scales logical pixels for high-density screens.
namespace vx::twips
{

inline constexpr int kPerPixel = 15;

inline int toPixels(double twips)
{
    return static_cast<int>(std::lround(twips / kPerPixel));
}
inline int fromPixels(double pixels)
{
    return static_cast<int>(std::lround(pixels * kPerPixel));
}

inline QPoint toPixels(double x, double y)
{
    return {toPixels(x), toPixels(y)};
}
inline QRect toPixels(double x, double y, double w, double h)
{
    return {toPixels(x), toPixels(y), toPixels(w), toPixels(h)};
}

// Twips saved in the profile file are 16-bit values: a wide screen would overflow them.
inline int clamp16(double twips)
{
    constexpr double lo = std::numeric_limits<qint16>::min();
    constexpr double hi = std::numeric_limits<qint16>::max();
    return static_cast<int>(std::lround(std::clamp(twips, lo, hi)));
}

} // namespace vx::twips
