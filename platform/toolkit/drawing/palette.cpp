/*
 * Holds the table that turns a colour number, used as the index, into its red, green and blue
 * intensities.
 */
#include "platform/toolkit/drawing/palette.h"

namespace zt {

const std::array<Rgb, PALETTE_SIZE> VGA_PALETTE = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

} // namespace zt
