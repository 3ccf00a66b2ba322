/*
 * Prepares what turns a screen colour into a printer's ink. In the colour models ink entry n is
 * screen colour n, so DotInker can answer the colour itself; in black and white there are two
 * entries, 0 black and 1 white, and the brightness worked out here is compared with the dither
 * threshold to choose between them.
 */
#include "platform/printkit/colour_model.h"

#include <algorithm>
#include <cmath>

namespace zt {

bool isColourModel(int number) {
    return number == 0x20 || number == 0x30 || number == 0x40 || number == 0x50;
}

int colourBrightness(const Rgb& c) {
    // The weights add up to 1, so white gives 255 and the result fits the byte DotInker keeps it
    // in.
    return static_cast<int>(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
}

InkTable inkTableFor(ColourModel model) {
    InkTable table;
    if (model == ColourModel::BlackWhite) {
        table.space = DeviceSpace::Gray;
        table.bitsPerDot = 1;
        table.components = {0, 255};
        table.rgb = {{0, 0, 0}, {255, 255, 255}};
        return table;
    }
    table.rgb.assign(VGA_PALETTE.begin(), VGA_PALETTE.end());
    for (const Rgb& c : VGA_PALETTE) {
        if (model == ColourModel::Rgb) {
            table.components.insert(table.components.end(), {c.r, c.g, c.b});
            continue;
        }
        std::uint8_t cyan = 255 - c.r, magenta = 255 - c.g, yellow = 255 - c.b;
        // Four-ink printers print the grey the three inks share with black alone.
        std::uint8_t black = model == ColourModel::Cmyk ? std::min({cyan, magenta, yellow}) : 0;
        // In Cmyk, inks of 85, 85 and 255 share 85 and go out as 0, 0, 170 and black 85. Cmy
        // writes a black of 0, so both models have four bytes an entry.
        table.components.insert(table.components.end(),
                                {static_cast<std::uint8_t>(cyan - black),
                                 static_cast<std::uint8_t>(magenta - black),
                                 static_cast<std::uint8_t>(yellow - black), black});
    }
    table.space = model == ColourModel::Rgb ? DeviceSpace::Rgb : DeviceSpace::Cmyk;
    return table;
}

DotInker::DotInker(ColourModel model) : halftone_(model == ColourModel::BlackWhite) {
    for (int c = 0; c < PALETTE_SIZE; ++c)
        brightness_[c] = static_cast<std::uint8_t>(colourBrightness(VGA_PALETTE[c]));
}

} // namespace zt
