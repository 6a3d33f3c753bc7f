#pragma once

#include <algorithm>
#include <array>

namespace vx
{

// The sizes a puzzle window can be shown at, in percent of the size its layout rules give.
// 100 is that geometry exactly; every other step scales all of it, so the letters, the marks
// and the hit test keep their places relative to each other.
inline constexpr std::array<int, 7> kZoomSteps = {100, 125, 150, 200, 250, 300, 400};
inline constexpr int kZoomMin = kZoomSteps.front();
inline constexpr int kZoomMax = kZoomSteps.back();

// A size brought into the range of the steps.
constexpr int ClampZoom(int percent)
{
    return std::clamp(percent, kZoomMin, kZoomMax);
}

// The next step larger than `percent` (a size between two steps goes to the one above it);
// the largest step stays.
constexpr int ZoomInStep(int percent)
{
    for (const int step : kZoomSteps) {
        if (step > percent)
            return step;
    }
    return kZoomMax;
}

// The next step smaller than `percent`; the smallest step stays.
constexpr int ZoomOutStep(int percent)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < percent)
            return *it;
    }
    return kZoomMin;
}

} // namespace vx
