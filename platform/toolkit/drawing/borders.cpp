/*
 * Edges, panels, arrow marks and shadows are built here from the painter's lines and fills. Style
 * borders and the raised and sunken edges all go through one ring-drawing helper and differ only
 * in the colours and width they pass. Functions that change the drawing state hold a StateGuard,
 * so the caller's pen and modes come back on return; the arrow mark sets no state and uses the
 * caller's pen as it stands.
 */
#include "platform/toolkit/drawing/borders.h"

#include "platform/toolkit/drawing/painter.h"
#include "platform/toolkit/drawing/styles.h"

#include <algorithm>

namespace zt {
namespace {

// `width` rings inside r: `topLeft` along the top and left edges, `bottomRight` along the
// bottom and right.
void bevel(Painter& painter, Rect r, int width, int topLeft, int bottomRight) {
    StateGuard guard(painter);
    painter.setDash(DashStyle::SOLID);
    painter.setPattern(PenPattern::SOLID);
    painter.setRasterOp(RasterOp::REPLACE);
    // A width too large for the rectangle ends when the insets have used it up, and a width of 0
    // draws nothing. r is a copy, so the caller's rectangle stays as it was.
    for (int i = 0; i < width && !r.empty(); ++i) {
        painter.setPenColour(topLeft);
        painter.moveTo(r.left, r.bottom);
        painter.lineTo(r.left, r.top);
        painter.lineTo(r.right, r.top);
        painter.setPenColour(bottomRight);
        // Starting one below the top right corner and ending one short of the bottom left leaves
        // those two corner pixels to the first stroke.
        painter.moveTo(r.right, r.top + 1);
        painter.lineTo(r.right, r.bottom);
        painter.lineTo(r.left + 1, r.bottom);
        rectInset(r, 1, 1);
    }
}

} // namespace

void fillStyleArea(Painter& painter, const StyleTable& styles, const Rect& r, int style) {
    StateGuard guard(painter);
    painter.setBackColour(styles.style(style).background);
    painter.eraseRect(r);
}

void drawStyleBorder(Painter& painter, const StyleTable& styles, const Rect& r, int style) {
    const Style& s = styles.style(style);
    bevel(painter, r, s.borderWidth, s.highlight, s.shadow);
}

void drawPanel(Painter& painter, const StyleTable& styles, const Rect& r) {
    // The fill comes first because the outline and edge lie on top of it.
    fillStyleArea(painter, styles, r, STYLE_WINDOW);
    StateGuard guard(painter);
    painter.setPenColour(0);
    painter.frameRect(r);
    Rect edge = r;
    // The inset keeps the edge off the outline: with r.left at 0 the outline is in column 0, the
    // edge in columns 1 and 2, and the clear face starts at 3.
    rectInset(edge, 1, 1);
    drawRaisedEdge(painter, edge, 2);
}

void drawRaisedEdge(Painter& painter, const Rect& r, int width) {
    bevel(painter, r, width, 15, 8);
}

void drawSunkenEdge(Painter& painter, const Rect& r, int width) {
    bevel(painter, r, width, 8, 15);
}

void drawArrowMark(Painter& painter, const Rect& r, ArrowDirection dir, ArrowBar bar) {
    const auto fill = [&](const Rect& part) {
        Rect inside;
        if (rectIntersect(part, r, inside))
            painter.fillRect(inside);
    };
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // In a 16 x 16 box size is 4, giving five rows 1, 3, 5, 7 and 9 pixels wide.
    const int size = std::max(2, std::min(r.width(), r.height()) / 4);
    for (int i = 0; i <= size; ++i) {
        // Counts from the tip (i = 0) to the base, centred on the middle: -2 to 2 for size 4. UP
        // and LEFT add it, DOWN and RIGHT subtract it, which turns the mark round.
        const int along = i - size / 2;
        switch (dir) {
        case ArrowDirection::UP:
            fill(rectSet(cx - i, cy + along, cx + i, cy + along));
            break;
        case ArrowDirection::DOWN:
            fill(rectSet(cx - i, cy - along, cx + i, cy - along));
            break;
        case ArrowDirection::LEFT:
            fill(rectSet(cx + along, cy - i, cx + along, cy + i));
            break;
        case ArrowDirection::RIGHT:
            fill(rectSet(cx - along, cy - i, cx - along, cy + i));
            break;
        }
    }
    if (bar == ArrowBar::NONE)
        return;
    // Leaves one clear row between tip and bar: for size 4 pointing up, the tip is at cy - 2 and
    // the bar fills cy - 5 and cy - 4.
    const int tip = size / 2 + 2;
    switch (dir) {
    case ArrowDirection::UP:
        fill(rectSet(cx - size, cy - tip - 1, cx + size, cy - tip));
        break;
    case ArrowDirection::DOWN:
        fill(rectSet(cx - size, cy + tip, cx + size, cy + tip + 1));
        break;
    case ArrowDirection::LEFT:
        fill(rectSet(cx - tip - 1, cy - size, cx - tip, cy + size));
        break;
    case ArrowDirection::RIGHT:
        fill(rectSet(cx + tip, cy - size, cx + tip + 1, cy + size));
        break;
    }
}

void drawEtchedLine(Painter& painter, int x0, int y0, int x1, int y1) {
    StateGuard guard(painter);
    painter.setDash(DashStyle::SOLID);
    painter.setRasterOp(RasterOp::REPLACE);
    // The white line runs one pixel below a horizontal line and one to the right of any other, so
    // the groove takes up two pixels across.
    const bool horizontal = y0 == y1;
    painter.setPenColour(8);
    painter.moveTo(x0, y0);
    painter.lineTo(x1, y1);
    painter.setPenColour(15);
    painter.moveTo(x0 + (horizontal ? 0 : 1), y0 + (horizontal ? 1 : 0));
    painter.lineTo(x1 + (horizontal ? 0 : 1), y1 + (horizontal ? 1 : 0));
}

void drawDropShadow(Painter& painter, const Rect& r, int depth) {
    StateGuard guard(painter);
    painter.setPattern(PenPattern::SOLID);
    painter.setRasterOp(RasterOp::REPLACE);
    painter.setPenColour(8);
    // This strip includes the corner, and the next stops at r.bottom so they don't overlap. For r
    // from 0 to 9 both ways and depth 2, this covers x 2 to 11, y 10 to 11; the other x 10 to 11,
    // y 2 to 9.
    painter.fillRect(rectSet(r.left + depth, r.bottom + 1, r.right + depth, r.bottom + depth));
    painter.fillRect(rectSet(r.right + 1, r.top + depth, r.right + depth, r.bottom));
}

} // namespace zt
