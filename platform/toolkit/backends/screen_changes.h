#pragma once

#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/drawing/rect.h"

#include <cstdint>
#include <vector>

namespace zt {

// What changed on the screen since the display last showed it, so that a frame converts and
// sends only those pixels. It keeps a copy of the screen as last shown and compares the screen
// with it, row by row: every run of changed rows becomes one rectangle, from the leftmost to the
// rightmost changed pixel of those rows. Comparing costs far less than converting, and it needs
// nothing of the code that draws.
class ScreenChanges {
  public:
    // Before the first frame the whole screen counts as changed.
    ScreenChanges() = default;

    // The rectangles that differ from the screen as last shown, top to bottom (none when the
    // screen is as it was); the copy is then brought up to date.
    std::vector<Rect> take(const Framebuffer& screen);

  private:
    std::vector<std::uint8_t> shown_;
    int width_ = 0;
};

} // namespace zt
