#include "plot/report_marker.h"

namespace zt {

namespace {

// Entry d is the arrow for headings around d x 15 degrees: the shaft's tip (the tail mirrors
// it), the first barb's start and the second barb's end, y downwards.
struct ArrowEntry {
    Point tip, barbStart, barbEnd;
};
constexpr std::array<ArrowEntry, 24> ARROWS = {{
    {{0, -3}, {-3, 0}, {3, 0}},   {{1, -3}, {-2, 0}, {2, 1}},   {{2, -3}, {-2, -1}, {2, 1}},
    {{3, -3}, {-1, -3}, {3, 1}},  {{3, -2}, {-1, -2}, {3, 2}},  {{3, -1}, {-1, -2}, {1, 3}},
    {{3, 0}, {0, -3}, {0, 3}},    {{3, 1}, {1, -3}, {-1, 3}},   {{3, 2}, {2, -2}, {-1, 2}},
    {{3, 3}, {3, -1}, {-1, 3}},   {{2, 3}, {2, 0}, {-2, 1}},    {{1, 3}, {2, -1}, {-2, 0}},
    {{0, 3}, {-3, 0}, {3, 0}},    {{-1, 3}, {-2, -1}, {2, 0}},  {{-2, 3}, {-2, -1}, {2, 1}},
    {{-3, 3}, {-3, -2}, {2, 3}},  {{-3, 2}, {-1, -2}, {3, 2}},  {{-3, 1}, {0, -2}, {1, 1}},
    {{-3, 0}, {0, -3}, {0, 3}},   {{-3, -1}, {2, -3}, {1, 3}},  {{-3, -2}, {2, -2}, {-2, 2}},
    {{-3, -3}, {-3, 2}, {2, -3}}, {{-2, -3}, {-2, 1}, {2, -2}}, {{-1, -3}, {-3, 1}, {3, -1}},
}};

Point offset(Point p, Point d) {
    return pointSet(p.x + d.x, p.y + d.y);
}

Rect around(Point p, int reach) {
    return rectSet(p.x - reach, p.y - reach, p.x + reach, p.y + reach);
}

} // namespace

ArrowLines arrowAt(Point p, std::int16_t heading) {
    int d = (heading + 8) / 15;
    if (d < 0 || d >= static_cast<int>(ARROWS.size()))
        d = 0;
    const ArrowEntry& e = ARROWS[d];
    return {pointSet(p.x - e.tip.x, p.y - e.tip.y), offset(p, e.tip), offset(p, e.barbStart),
            offset(p, e.barbEnd)};
}

Rect arrowArea(Point p) {
    return around(p, 3);
}
Rect dotArea(Point p) {
    return around(p, 2);
}

} // namespace zt
