#include "platform/toolkit/backends/screen_placement.h"

#include <algorithm>

namespace zt {
namespace {

bool hasArea(Extent e) {
    return e.width > 0 && e.height > 0;
}

// A position along the window measured in units of which the window is `from` long, given in
// units of which it is `to` long.
long long convert(long long value, int from, int to) {
    return from == to ? value : value * to / from;
}

} // namespace

ScreenPlacement::ScreenPlacement(Extent screen, Extent windowPixels, Extent windowUnits)
    : screen_(screen), pixels_(windowPixels),
      // Without both sizes (a window shrunk to nothing) the units are taken for pixels.
      units_(hasArea(windowPixels) && hasArea(windowUnits) ? windowUnits : windowPixels),
      scale_(std::max(
          1, std::min(windowPixels.width / screen.width, windowPixels.height / screen.height))),
      left_((windowPixels.width - screen.width * scale_) / 2),
      top_((windowPixels.height - screen.height * scale_) / 2) {}

Point ScreenPlacement::screenPoint(int unitX, int unitY) const {
    const long long pixelX = convert(unitX, units_.width, pixels_.width);
    const long long pixelY = convert(unitY, units_.height, pixels_.height);
    return pointSet(std::clamp<long long>((pixelX - left_) / scale_, 0, screen_.width - 1),
                    std::clamp<long long>((pixelY - top_) / scale_, 0, screen_.height - 1));
}

Point ScreenPlacement::pointerPosition(Point screen) const {
    const long long pixelX = left_ + static_cast<long long>(screen.x) * scale_ + scale_ / 2;
    const long long pixelY = top_ + static_cast<long long>(screen.y) * scale_ + scale_ / 2;
    return pointSet(convert(pixelX, pixels_.width, units_.width),
                    convert(pixelY, pixels_.height, units_.height));
}

} // namespace zt
