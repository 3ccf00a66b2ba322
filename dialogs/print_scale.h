#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <cstdint>

namespace zt {

// The size of the printed picture and the kit's scale percentages for it.
struct PrintScale {
    std::int16_t imageWidth = 0, imageHeight = 0; // screen pixels, margins included
    std::int16_t scaleX = 0, scaleY = 0;          // printer dots per hundred screen pixels
};

// Fits the desktop picture, `margin` pixels added on each side, to a printable area `width`
// dots across and `depth` dots down the sheet, times the percent factors. Upright (rotation 0)
// the picture takes half the sheet's depth; turned (any other rotation), its width runs down
// the sheet and its height across.
PrintScale computePrintScale(const Rect& desktop, int margin, int rotation, int width, int depth,
                             int factorX, int factorY);

} // namespace zt
