#pragma once

#include <cstdint>

namespace zt {

// A point in window content coordinates.
struct PlotPoint {
    int x = 0, y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// A rectangle of the plot window in window content coordinates: left, top, right, bottom in
// signed 16-bit pixels, edges included. The plot's arithmetic needs no more than this.
struct PlotRect {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;

    bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool operator==(const PlotRect&) const = default;
};

} // namespace zt
