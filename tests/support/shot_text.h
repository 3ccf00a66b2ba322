#pragma once

#include "platform/toolkit/drawing/framebuffer.h"
#include "platform/toolkit/drawing/palette.h"
#include "platform/toolkit/text/font.h"
#include "tests/support/screen_text.h"
#include "tests/support/screenshot_image.h"

#include <string>

namespace zt::test {

// A screenshot of the program as the palette colours it was drawn in (a pixel of no palette
// colour reads as colour 0).
inline Framebuffer shotColours(const ScreenshotImage& shot) {
    Framebuffer screen(shot.width, shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint32_t rgb = shot.at(x, y);
            for (int c = 0; c < PALETTE_SIZE; ++c) {
                const Rgb& p = VGA_PALETTE[c];
                if (rgb == ((std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b)) {
                    screen.row(y)[x] = static_cast<std::uint8_t>(c);
                    break;
                }
            }
        }
    return screen;
}

// Text read off a screenshot as readScreenText reads it off the screen: `count` cells of
// `font` from column x, their ink in `colour`, on a line between rows top and bottom.
inline std::string readShotText(const ScreenshotImage& shot, const Font& font, int colour, int x,
                                int top, int bottom, int count) {
    return readScreenText(shotColours(shot), font, colour, x, top, bottom, count);
}

} // namespace zt::test
