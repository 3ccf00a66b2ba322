#pragma once

#include "platform/toolkit/drawing/palette.h"

#include <cstdint>
#include <vector>

namespace zt {

// The kit's colour models, as the program selects them by number.
enum class ColourModel : int {
    BlackWhite = 0x20,
    Rgb = 0x30,
    Cmy = 0x40,
    Cmyk = 0x50,
};

bool isColourModel(int number);

enum class DeviceSpace { Gray, Rgb, Cmyk };

// The inks a printer is given: a small table of device colours that every printed dot indexes.
// The colour models print the 16 screen colours as they are, except black and white, which
// halftones each colour's brightness into black and white dots.
struct InkTable {
    DeviceSpace space = DeviceSpace::Rgb;
    int bitsPerDot = 4;
    // Device components of each entry, entry after entry (1, 3 or 4 bytes each).
    std::vector<std::uint8_t> components;
    // The same entries as the screen colours they stand for, for a picture printer.
    std::vector<Rgb> rgb;

    int entries() const { return static_cast<int>(rgb.size()); }
};

InkTable inkTableFor(ColourModel model);

// The ink entry of one printed dot at page position (x, y) for screen colour `colour`.
class DotInker {
  public:
    explicit DotInker(ColourModel model);

    int ink(int colour, int x, int y) const {
        colour &= PALETTE_SIZE - 1;
        if (!halftone_)
            return colour;
        return brightness_[colour] > threshold(x, y) ? 1 : 0;
    }

  private:
    // A 4 x 4 ordered-dither matrix: 17 levels of grey from black to white, the pattern fixed
    // to the page so that neighbouring areas of one colour join without seams.
    static int threshold(int x, int y) {
        static constexpr std::uint8_t BAYER[4][4] = {
            {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        return BAYER[y & 3][x & 3] * 16 + 8;
    }

    bool halftone_;
    std::uint8_t brightness_[PALETTE_SIZE];
};

// The brightness (0 black to 255 white) a black-and-white printer gives a screen colour.
int colourBrightness(const Rgb& c);

} // namespace zt
