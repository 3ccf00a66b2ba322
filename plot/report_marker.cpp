#include "plot/report_marker.h"

namespace zt {

namespace {

// Entry d is the arrow for headings around d x 15 degrees: the shaft's tip (the tail mirrors
// it), the first barb's start and the second barb's end, y downwards.
struct ArrowEntry {
    PlotPoint tip, barbStart, barbEnd;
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

PlotPoint offset(PlotPoint p, PlotPoint d) {
    return {p.x + d.x, p.y + d.y};
}

PlotRect around(PlotPoint p, int reach) {
    return {static_cast<std::int16_t>(p.x - reach), static_cast<std::int16_t>(p.y - reach),
            static_cast<std::int16_t>(p.x + reach), static_cast<std::int16_t>(p.y + reach)};
}

} // namespace

ArrowLines arrowAt(PlotPoint p, std::int16_t heading) {
    int d = (heading + 8) / 15;
    if (d < 0 || d >= static_cast<int>(ARROWS.size()))
        d = 0;
    const ArrowEntry& e = ARROWS[d];
    return {offset(p, {-e.tip.x, -e.tip.y}), offset(p, e.tip), offset(p, e.barbStart),
            offset(p, e.barbEnd)};
}

PlotRect arrowArea(PlotPoint p) {
    return around(p, 3);
}
PlotRect dotArea(PlotPoint p) {
    return around(p, 2);
}

} // namespace zt
