#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zt {

// Which report drew last at each pixel of the plots, for a full redraw of a large store: a
// marker drawn over by a later one at the same pixel never shows, so of a million reports only
// the last at each pixel is drawn, each pixel once, in the order the reports came (so that
// neighbouring markers overlap as they did when they arrived). Kept by the window between
// redraws, so that its room is taken once.
class OccupancyGrid {
  public:
    // Empties the grid over `area` for `reports` reports, numbered from 1 in the order visited.
    void reset(const Rect& area, std::size_t reports);
    // The report numbered `number` draws a marker centred on (x, y), which lies inside the area.
    void mark(int x, int y, std::uint32_t number) {
        cells_[static_cast<std::size_t>(y - area_.top) * width_ + (x - area_.left)] = number;
    }
    // Finds the reports that drew last somewhere; then drawsLast tells them.
    void settle();
    bool drawsLast(std::uint32_t number) const { return last_[number] != 0; }

  private:
    Rect area_;
    std::size_t width_ = 0;
    std::vector<std::uint32_t> cells_; // the number of the last report there, 0 for none
    std::vector<std::uint8_t> last_;   // by report number: whether it drew last somewhere
};

} // namespace zt
