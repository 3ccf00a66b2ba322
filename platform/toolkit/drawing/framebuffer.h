#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <cstdint>
#include <vector>

namespace zt {

// The screen sizes the toolkit offers: the reference 640 x 480 and the shorter 640 x 350, on
// which the plot has no room for its altitude part.
enum class ScreenSize { VGA_640x480, EGA_640x350 };

// The screen: one byte per pixel, each a palette index 0-15. Windows, menus and dialogs draw
// straight into it; the display shows it as it is. Every change bumps `generation`, so the
// display knows when there is something new to show.
class Framebuffer {
  public:
    Framebuffer(int width, int height) : width_(width), height_(height), pixels_(width * height) {}
    explicit Framebuffer(ScreenSize size)
        : Framebuffer(640, size == ScreenSize::EGA_640x350 ? 350 : 480) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return rectSet(0, 0, width_ - 1, height_ - 1); }

    std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    // The colour at (x, y), which must lie on the screen.
    std::uint8_t at(int x, int y) const { return row(y)[x]; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void markChanged() { ++generation_; }
    std::uint64_t generation() const { return generation_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t generation_ = 0;
};

} // namespace zt
