/*
 * Paints a gauge and its label at the right end of a strip, then fills or erases it. The first
 * step must be show, which records the cell width, the unit and the inner rectangle that fill and
 * erase measure from. The fill grows from the left edge of that rectangle.
 */
#include "dialogs/print_progress_bar.h"

#include <algorithm>

namespace zt {

double PrintProgressBar::show(const Rect& menuStrip, int labelBack) {
    Rect r = menuStrip;
    rectInset(r, 2, 2);
    cellWidth_ = painter_.cellWidth();
    unit_ = 10.0 * cellWidth_;
    r.left = clampCoord(r.right - static_cast<int>(unit_));

    painter_.setPenColour(FRAME_COLOUR);
    painter_.setDash(DashStyle::SOLID);
    painter_.setRasterOp(RasterOp::REPLACE);
    painter_.setPattern(PenPattern::SOLID);
    painter_.setDrawMode(DrawMode::NORMAL);
    painter_.frameRect(r);
    // A tick every tenth, from both edges inwards; the middle one twice as long.
    const int step = std::max(1, static_cast<int>(0.1 * unit_));
    const int middle = (r.left + r.right) / 2;
    for (int x = r.left; x < r.right; x += step) {
        int length = x == middle ? 4 : 2;
        painter_.moveTo(x, r.top);
        painter_.lineTo(x, r.top + length - 1);
        painter_.moveTo(x, r.bottom);
        painter_.lineTo(x, r.bottom - length + 1);
    }
    rectInset(r, 1, 1);
    bar_ = r;

    const char* label = "Print Status";
    painter_.setBackColour(labelBack);
    painter_.drawText(r.left - cellWidth_ - painter_.textWidth(label), r.bottom, label);
    painter_.setPenColour(FILL_COLOUR);
    return unit_;
}

void PrintProgressBar::fill(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    Rect done = bar_;
    // The unit spans the outer frame, so a full bar must stop short of the border: with 8-pixel
    // cells, 80 pixels are cut to 77.
    done.right =
        clampCoord(std::min(bar_.left + static_cast<int>(fraction * unit_), bar_.right - 1));
    painter_.setPenColour(FILL_COLOUR);
    painter_.fillRect(done);
}

void PrintProgressBar::erase(int colour) {
    Rect r = bar_;
    // Thirteen cells cover the label's twelve characters and the one-cell gap, given a fixed-width
    // font.
    r.left = clampCoord(r.left - 13 * cellWidth_);
    rectInset(r, -1, -1);
    painter_.setPenColour(colour);
    painter_.fillRect(r);
}

} // namespace zt
