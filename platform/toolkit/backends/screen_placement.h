#pragma once

#include "platform/toolkit/drawing/rect.h"

namespace zt {

// A width and a height, in pixels or in the window system's units.
struct Extent {
    int width = 0;
    int height = 0;
};

// Where the screen stands in a window: at the largest integer scale at which it fits the
// window's pixels (1 where none does), centred, the rest of the window a black margin. This one
// mapping between the screen and the window serves the picture drawn, the pointer positions
// taken in and the pointer put in place, so that the pointer is over the very screen pixel drawn
// under it whatever the window's size. A window system that scales its windows gives pointer
// positions in units of its own rather than in the window's pixels; the mapping converts them
// by the window's size in each.
class ScreenPlacement {
  public:
    ScreenPlacement(Extent screen, Extent windowPixels, Extent windowUnits);

    int scale() const { return scale_; }
    // The screen's top-left corner in window pixels (negative where the window is smaller than
    // the screen and shows its middle).
    int left() const { return left_; }
    int top() const { return top_; }

    // The screen pixel under a pointer position in window units; a position in the margin, or
    // off the window while a button is held, is taken to the nearest pixel of the screen's edge.
    Point screenPoint(int unitX, int unitY) const;
    // The pointer position in window units over the centre of a screen pixel.
    Point pointerPosition(Point screen) const;

  private:
    Extent screen_;
    Extent pixels_;
    Extent units_;
    int scale_;
    int left_;
    int top_;
};

} // namespace zt
