/*
 * Sizes the grid, then turns its per-pixel report numbers into per-report flags.
 */
#include "plot/occupancy_grid.h"

#include <algorithm>

namespace zt {

void OccupancyGrid::reset(const Rect& area, std::size_t reports) {
    area_ = area;
    // Both edges count: 0 to 4 gives 5 columns.
    width_ = static_cast<std::size_t>(std::max(0, area.right - area.left + 1));
    const std::size_t height = static_cast<std::size_t>(std::max(0, area.bottom - area.top + 1));
    cells_.assign(width_ * height, 0);
    last_.assign(reports + 1, 0);
}

void OccupancyGrid::settle() {
    for (const std::uint32_t number : cells_)
        last_[number] = 1;
    // Empty cells, holding 0, set this flag too.
    last_[0] = 0;
}

} // namespace zt
