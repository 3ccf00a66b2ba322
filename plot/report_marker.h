#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <array>
#include <cstdint>

namespace zt {

// The shapes of a report's marker around its pixel: an arrow along the heading for a moving
// report (speed 1 or more), else a 5 x 5 dot. The altitude plot always shows the dot.

// An arrow as three lines: the shaft from tail to tip, then the two barbs from the tip.
struct ArrowLines {
    Point tail, tip, barbStart, barbEnd; // lines tail-tip, barbStart-tip, tip-barbEnd
};

// The arrow for a heading in whole degrees, one of 24 drawn every 15 degrees. A heading outside
// 0-359 (none is sent, but a log may hold anything) points north.
ArrowLines arrowAt(Point p, std::int16_t heading);

// The area a marker covers, which must not lie under another window for it to be drawn.
Rect arrowArea(Point p); // 7 x 7
Rect dotArea(Point p);   // 5 x 5: the dot's ellipse rectangle

} // namespace zt
