#pragma once

#include <array>
#include <cstdint>

namespace zt {

// One screen colour as red, green and blue intensities.
struct Rgb {
    std::uint8_t r, g, b;
};

constexpr int PALETTE_SIZE = 16;

// The standard 16-colour VGA palette, in the order of the colour names of the colour
// preferences file (black, blue, green, cyan, red, magenta, brown, light gray, dark gray,
// light blue, light green, light cyan, light red, light magenta, yellow, white). Screenshots
// use exactly these values.
extern const std::array<Rgb, PALETTE_SIZE> VGA_PALETTE;

} // namespace zt
