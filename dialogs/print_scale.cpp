#include "dialogs/print_scale.h"

#include <algorithm>
#include <cstdint>

namespace zt {

namespace {

// A percentage truncated toward zero, kept within 16 bits (a screen far smaller than the
// page cannot make it wrap).
std::int16_t percent(double value) {
    return static_cast<std::int16_t>(std::clamp(value, 0.0, double(INT16_MAX)));
}

} // namespace

PrintScale computePrintScale(const Rect& desktop, int margin, int rotation, int width, int depth,
                             int factorX, int factorY) {
    PrintScale s;
    s.imageWidth = static_cast<std::int16_t>(desktop.right - desktop.left + 2 * margin);
    s.imageHeight = static_cast<std::int16_t>(desktop.bottom - desktop.top + 2 * margin);
    double across = rotation == 0 ? width : depth;
    double down = rotation == 0 ? depth / 2 : width;
    s.scaleX = percent(across / s.imageWidth * factorX);
    s.scaleY = percent(down / s.imageHeight * factorY);
    return s;
}

} // namespace zt
