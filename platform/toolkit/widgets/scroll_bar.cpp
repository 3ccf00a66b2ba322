/*
 * Divides a bar into four arrow boxes, two at each end, with a trough between them, then hit-tests
 * and draws those pieces. place() fixes the geometry for either orientation, and hit, draw and
 * invert work from the stored rectangles. The thumb comes from the caller as a rectangle in the
 * bar's own coordinates; no scroll value is kept here.
 */
#include "platform/toolkit/widgets/scroll_bar.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/drawing/painter.h"

#include <algorithm>

namespace zt {
namespace {

constexpr int FACE = 7;

void drawBox(Painter& painter, const Rect& r) {
    painter.setBackColour(FACE);
    painter.eraseRect(r);
    painter.setPenColour(0);
    painter.frameRect(r);
    Rect inner = r;
    rectInset(inner, 1, 1);
    drawRaisedEdge(painter, inner, 1);
}

} // namespace

ScrollBar::ScrollBar(const Rect& rect, int breadth, Orientation orientation)
    : orientation_(orientation) {
    place(rect, breadth);
}

// Rectangles include both edges. A vertical bar over rows 0 to 159 with breadth 16 gets boxes at
// 0-15, 16-31, 128-143 and 144-159, which leaves 32-127 for the trough. The thumb goes back to the
// trough's start, so a caller that moves the bar has to set it again.
void ScrollBar::place(const Rect& rect, int breadth) {
    rect_ = rect;
    breadth_ = std::max(1, breadth);
    const int b = breadth_;
    if (vertical()) {
        const int l = rect.left, r = rect.right, t = rect.top, btm = rect.bottom;
        boxes_ = {rectSet(l, t, r, t + b - 1), rectSet(l, t + b, r, t + 2 * b - 1),
                  rectSet(l, btm - 2 * b + 1, r, btm - b), rectSet(l, btm - b + 1, r, btm)};
        trough_ = rectSet(l, t + 2 * b, r, btm - 2 * b);
    } else {
        const int l = rect.left, r = rect.right, t = rect.top, btm = rect.bottom;
        boxes_ = {rectSet(l, t, l + b - 1, btm), rectSet(l + b, t, l + 2 * b - 1, btm),
                  rectSet(r - 2 * b + 1, t, r - b, btm), rectSet(r - b + 1, t, r, btm)};
        trough_ = rectSet(l + 2 * b, t, r - 2 * b, btm);
    }
    // Must come after trough_ is set, since setThumb clips to it.
    setThumb(vertical() ? rectSet(trough_.left, trough_.top, trough_.right, trough_.top + b - 1)
                        : rectSet(trough_.left, trough_.top, trough_.left + b - 1, trough_.bottom));
}

Rect ScrollBar::part(ScrollBarPart p) const {
    switch (p) {
    case ScrollBarPart::THUMB:
        return thumb_;
    case ScrollBarPart::TROUGH:
        return trough_;
    case ScrollBarPart::FIRST_END:
        return boxes_[0];
    case ScrollBarPart::FIRST_ARROW:
        return boxes_[1];
    case ScrollBarPart::SECOND_ARROW:
        return boxes_[2];
    case ScrollBarPart::SECOND_END:
        return boxes_[3];
    case ScrollBarPart::NONE:
        break;
    }
    return Rect{0, 0, -1, -1};
}

// A thumb reaching past the trough is cut to fit; one wholly outside becomes an empty rectangle,
// which draw() skips.
void ScrollBar::setThumb(const Rect& thumb) {
    Rect inside;
    thumb_ = rectIntersect(thumb, trough_, inside) ? inside : Rect{0, 0, -1, -1};
}

ScrollBarPart ScrollBar::hit(Point p) const {
    // The thumb lies on the trough, so it is tested first; otherwise the trough would claim its
    // points.
    for (ScrollBarPart part :
         {ScrollBarPart::THUMB, ScrollBarPart::TROUGH, ScrollBarPart::FIRST_END,
          ScrollBarPart::FIRST_ARROW, ScrollBarPart::SECOND_ARROW, ScrollBarPart::SECOND_END})
        if (rectContains(this->part(part), p))
            return part;
    return ScrollBarPart::NONE;
}

void ScrollBar::draw(Painter& painter) const {
    StateGuard guard(painter);
    painter.setRasterOp(RasterOp::REPLACE);
    painter.setDash(DashStyle::SOLID);
    painter.setDrawMode(DrawMode::NORMAL);
    // The trough in a light halftone with a dark outline, the thumb a raised block on it.
    painter.setPattern(PenPattern::HALFTONE);
    painter.setPenColour(FACE);
    painter.setBackColour(15);
    painter.fillRect(trough_);
    painter.setPattern(PenPattern::SOLID);
    painter.setPenColour(0);
    // One of these frames outlines the trough and the other the whole bar; the orientation decides
    // which is which. The boxes are drawn over them afterwards.
    painter.frameRect(rectSet(rect_.left, trough_.top, rect_.right, trough_.bottom));
    painter.frameRect(rectSet(trough_.left, rect_.top, trough_.right, rect_.bottom));
    if (!thumb_.empty())
        drawBox(painter, thumb_);
    const ArrowDirection first = vertical() ? ArrowDirection::UP : ArrowDirection::LEFT;
    const ArrowDirection second = vertical() ? ArrowDirection::DOWN : ArrowDirection::RIGHT;
    for (int i = 0; i < 4; ++i) {
        drawBox(painter, boxes_[i]);
        painter.setPenColour(0);
        // Boxes 0 and 3, the outer ends, carry a bar at the arrow's tip; 1 and 2 are plain arrows.
        drawArrowMark(painter, boxes_[i], i < 2 ? first : second,
                      i == 0 || i == 3 ? ArrowBar::AT_TIP : ArrowBar::NONE);
    }
}

void ScrollBar::invert(Painter& painter, ScrollBarPart p) const {
    painter.invertRect(part(p));
}

} // namespace zt
