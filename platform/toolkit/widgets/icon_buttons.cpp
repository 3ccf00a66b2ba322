/*
 * Lays out, hit-tests and draws a vertical column of icon buttons. show computes the rectangles
 * that buttonAt, drawButton and invertButton read, and paints nothing itself, so moving a column
 * takes a show followed by a drawAll. The icon file is held by pointer and has to outlive the
 * column.
 */
#include "platform/toolkit/widgets/icon_buttons.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/drawing/painter.h"
#include "platform/toolkit/widgets/icon_file.h"
#include "platform/toolkit/widgets/widgets.h"

namespace zt {

IconButtonColumn::IconButtonColumn(const IconFile& icons, int first, int last,
                                   const IconButtonRecord& record)
    : icons_(&icons), border_(record.borderWidth) {
    for (int n = first; n <= last; ++n)
        buttons_.push_back(Button{n, {}, true, false});
    // Gives the buttons their rectangles, relative to the origin, before the first real show. As
    // show also sets shown_, the flag is cleared after the call, not before it.
    show(0, 0);
    shown_ = false;
}

void IconButtonColumn::show(int x, int y) {
    const int w = icons_ ? icons_->width() : 0;
    const int h = icons_ ? icons_->height() : 0;
    const int pitch = h + 2 * border_;
    for (int i = 0; i < count(); ++i) {
        // With icons 16 high and a border of 2 the pitch is 20, so from y = 0 the icons start at
        // rows 2, 22 and 42.
        const int top = y + border_ + i * pitch;
        buttons_[i].rect = rectSet(x + border_, top, x + border_ + w - 1, top + h - 1);
    }
    rect_ = rectSet(x, y, x + w + 2 * border_ - 1, y + count() * pitch - 1);
    shown_ = true;
}

int IconButtonColumn::buttonAt(Point p) const {
    // Hiding leaves the rectangles in place, so without this test a hidden column would still be
    // hit.
    if (!shown_)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (rectContains(buttons_[i].rect, p))
            return i;
    return -1;
}

void IconButtonColumn::drawButton(Painter& painter, int i) const {
    const Button& b = buttons_.at(i);
    StateGuard guard(painter);
    painter.setRasterOp(RasterOp::REPLACE);
    Rect outer = b.rect;
    rectInset(outer, -border_, -border_);
    drawRaisedEdge(painter, outer, border_);
    if (b.enabled && icons_) {
        icons_->draw(painter, b.icon, b.rect.left, b.rect.top);
    } else {
        painter.setPattern(PenPattern::HALFTONE);
        painter.setPenColour(0);
        painter.setBackColour(7);
        painter.fillRect(b.rect);
        painter.setPattern(PenPattern::SOLID);
    }
    if (b.inverted)
        painter.invertRect(outer);
}

void IconButtonColumn::drawAll(Painter& painter) const {
    for (int i = 0; i < count(); ++i)
        drawButton(painter, i);
}

void IconButtonColumn::invertButton(Painter& painter, int i) {
    Button& b = buttons_.at(i);
    Rect outer = b.rect;
    rectInset(outer, -border_, -border_);
    painter.invertRect(outer);
    b.inverted = !b.inverted;
}

} // namespace zt
