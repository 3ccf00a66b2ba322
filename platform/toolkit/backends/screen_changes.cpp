/*
 * Finds the screen areas to send again by comparing each row with the copy kept from the previous
 * call. Adjoining changed rows are merged into one rectangle, and the copy is updated along the
 * way, so a difference is reported once.
 */
#include "platform/toolkit/backends/screen_changes.h"

#include <algorithm>
#include <cstring>

namespace zt {
namespace {

// The first and last column where two rows differ; false when they are equal.
bool changedSpan(const std::uint8_t* now, const std::uint8_t* before, int width, int& first,
                 int& last) {
    if (std::memcmp(now, before, static_cast<std::size_t>(width)) == 0)
        return false;
    // Neither scan needs a bounds check, since memcmp has shown that at least one column differs.
    first = 0;
    while (now[first] == before[first])
        ++first;
    last = width - 1;
    while (now[last] == before[last])
        --last;
    return true;
}

} // namespace

std::vector<Rect> ScreenChanges::take(const Framebuffer& screen) {
    const int width = screen.width();
    const int height = screen.height();
    // A copy of another size cannot be compared row by row, so the whole screen is answered.
    if (width_ != width || shown_.size() != screen.pixels().size()) {
        width_ = width;
        shown_ = screen.pixels();
        return {screen.bounds()};
    }
    std::vector<Rect> changes;
    bool inRun = false;
    Rect run{};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* before = shown_.data() + static_cast<std::size_t>(y) * width;
        int first = 0, last = 0;
        if (!changedSpan(screen.row(y), before, width, first, last)) {
            if (inRun)
                changes.push_back(run);
            inRun = false;
            continue;
        }
        std::memcpy(before, screen.row(y), static_cast<std::size_t>(width));
        if (!inRun)
            run = rectSet(first, y, last, y);
        // Widens the run to take in this row: columns 10..20 followed by 5..12 give 5..20.
        run = rectSet(std::min<int>(run.left, first), run.top, std::max<int>(run.right, last), y);
        inRun = true;
    }
    if (inRun)
        changes.push_back(run);
    return changes;
}

} // namespace zt
