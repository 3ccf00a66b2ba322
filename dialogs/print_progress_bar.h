#pragma once

#include "platform/toolkit/drawing/painter.h"
#include "platform/toolkit/drawing/rect.h"

namespace zt {

// The gauge of a running print: a bar ten characters wide at the right end of the menu-bar
// strip, framed in red with tick marks every tenth, labelled "Print Status", filled in yellow
// as the print proceeds. Drawn in screen coordinates into whatever the painter's state is; the
// caller saves and restores that state around the print.
class PrintProgressBar {
  public:
    explicit PrintProgressBar(Painter& painter) : painter_(painter) {}

    // Draws the empty bar and its label inside `menuStrip` with the current font; `labelBack`
    // is the strip's colour. Answers the bar's width in pixels (the progress unit).
    double show(const Rect& menuStrip, int labelBack);
    // Fills the bar up to `fraction` (0-1) of its width.
    void fill(double fraction);
    // Paints the bar and its label over in `colour`.
    void erase(int colour);

    // The inside of the bar's frame.
    const Rect& inside() const { return bar_; }

  private:
    static constexpr int FRAME_COLOUR = 4;
    static constexpr int FILL_COLOUR = 14;

    Painter& painter_;
    Rect bar_;
    int cellWidth_ = 0;
    double unit_ = 0;
};

} // namespace zt
