#include "screen/scroll_list.h"

#include "platform/toolkit/drawing/borders.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>
#include <cstdint>

namespace zt {
namespace {

// Press-and-hold: the delay after the first line, then the pace of the following ones. Today's
// machines would otherwise run the whole list past in the blink of an eye.
constexpr int REPEAT_DELAY_TICKS = 3;
constexpr int REPEAT_STEP_TICKS = 1;

} // namespace

// Everything the list draws goes through one of these: the drawing state saved and put back,
// the dialog as the port in the list's font.
class ScrollList::Drawing {
  public:
    explicit Drawing(ScrollList& list) : guard_(list.widgets_.painter()) {
        list.dialog->selectPort();
        Painter& painter = list.widgets_.painter();
        painter.selectFont(list.font_);
        painter.setRasterOp(RasterOp::REPLACE);
        painter.setDash(DashStyle::SOLID);
        painter.setPattern(PenPattern::SOLID);
        painter.setDrawMode(DrawMode::NORMAL);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

  private:
    StateGuard guard_;
};

Rect ScrollList::cellRect(int line) const {
    const int y = baseline(line);
    return rectSet(listRect.left, y - lineHeight + 1, listRect.right, y + 1);
}

int ScrollList::scrollBarPosition() const {
    if (maxTop < 1)
        return 0;
    return static_cast<int>(
        std::min<std::int64_t>(100, static_cast<std::int64_t>(top) * 100 / maxTop));
}

void ScrollList::listReset() {
    items = {};
    count = 0;
    top = 0;
    maxTop = 0;
    selectionVisible = false;
    selected = -1;
}

int ScrollList::listAttach(Dialog& d, int frame, int font, ScrollListDrawItem draw) {
    listReset();
    visibleLines = 0;
    dialog = &d;
    drawItem = std::move(draw);
    font_ = font;
    listArea = upButton = scrollBar = downButton = -1;
    auto allFound = [this] {
        return listArea >= 0 && upButton >= 0 && scrollBar >= 0 && downButton >= 0;
    };
    for (int i = 0; i < d.count() && !allFound(); ++i) {
        const DialogControl& c = d.control(i);
        if (c.kind == ControlKind::ARROW_BUTTON)
            (c.style == STYLE_UP_ARROW ? upButton : downButton) = i;
        else if (c.kind == ControlKind::LIST_AREA && c.subkind == LIST_AREA_OWNER_DRAWN)
            listArea = i;
        else if (c.kind == ControlKind::SCROLL_BAR)
            scrollBar = i;
    }
    if (!allFound())
        return 1;
    // The buttons act while they are held, not when they are let go.
    d.control(upButton).flags &= ~CONTROL_TRACK_RELEASE;
    d.control(downButton).flags &= ~CONTROL_TRACK_RELEASE;

    d.setScrollValue(scrollBar, 0, false);
    d.open();
    d.setScrollValue(scrollBar, 0, true);

    listRect = d.control(listArea).rect;
    rectInset(listRect, 1, 1);
    Painter& painter = widgets_.painter();
    {
        StateGuard guard(painter);
        painter.selectFont(font);
        lineHeight = painter.cellHeight() + 3;
    }
    visibleLines = listRect.height() / lineHeight;
    // The lines sit centred in the area.
    const int leftOver = listRect.height() - visibleLines * lineHeight;
    listRect.top = clampCoord(listRect.top + leftOver / 2);
    listRect.bottom = clampCoord(listRect.top + visibleLines * lineHeight);

    const Style& style = widgets_.toolkit().styles().style(d.control(listArea).style);
    backColour = style.background;
    textColour = style.foreground;
    frameColour = frame;
    attached = true;
    return 0;
}

void ScrollList::listPaint() {
    paint(ScrollBarUpdate::SET);
}

void ScrollList::paint(ScrollBarUpdate update) {
    if (count <= 0)
        return;
    Drawing drawing(*this);
    for (int i = 0; i < visibleLines && top + i < count; ++i)
        drawLine(i, top + i, cellRect(i));
    if (update == ScrollBarUpdate::SET)
        setScrollBar(scrollBarPosition());
    updateSelectionVisible();
    drawFrame(frameColour);
}

// An item on its line, `erase` (its cell, or most of it) erased first; the text stays inside
// the cell.
void ScrollList::drawLine(int line, int item, const Rect& erase) {
    Painter& painter = widgets_.painter();
    StateGuard guard(painter);
    painter.setBackColour(backColour);
    painter.eraseRect(erase);
    painter.setClip(cellRect(line));
    painter.setPenColour(textColour);
    painter.moveTo(listRect.left + 1, baseline(line));
    if (drawItem && item >= 0 && item < static_cast<int>(items.size()))
        drawItem(painter, items[static_cast<std::size_t>(item)]);
}

void ScrollList::drawFrame(int colour) {
    if (!selectionVisible || selected < 0)
        return;
    Painter& painter = widgets_.painter();
    StateGuard guard(painter);
    painter.setPenColour(colour);
    painter.setDrawMode(DrawMode::FRAME_ONLY);
    painter.fillRect(cellRect(selected - top));
    painter.setDrawMode(DrawMode::NORMAL);
}

void ScrollList::eraseFrame() {
    Drawing drawing(*this);
    drawFrame(backColour);
}

void ScrollList::updateSelectionVisible() {
    selectionVisible = selected >= 0 && selected >= top && selected <= top + visibleLines - 1;
}

void ScrollList::setScrollBar(int position) {
    dialog->setScrollValue(scrollBar, position, true);
}

void ScrollList::listClear() {
    Drawing drawing(*this);
    Painter& painter = widgets_.painter();
    painter.setBackColour(backColour);
    painter.eraseRect(listRect);
}

void ScrollList::listClick() {
    const int y = widgets_.toolkit().pointer().y - dialog->screenRect().top;
    const int line = (y - listRect.top) / lineHeight + top;
    if (line < 0 || line >= count || line >= top + visibleLines)
        return;
    Drawing drawing(*this);
    if (selectionVisible)
        drawFrame(backColour);
    selected = line;
    selectionVisible = true;
    drawFrame(frameColour);
}

void ScrollList::listScrollUp() {
    scrollWhileHeld(upButton, -1);
}

void ScrollList::listScrollDown() {
    scrollWhileHeld(downButton, 1);
}

// The press itself scrolls one line; holding the button on scrolls more until it is let go
// (any event ends it) or the list's end comes into view.
void ScrollList::scrollWhileHeld(int button, int step) {
    Toolkit& toolkit = widgets_.toolkit();
    auto canMove = [&] { return step < 0 ? top > 0 : top < maxTop; };
    auto held = [&] { return rectContains(dialog->controlScreenRect(button), toolkit.pointer()); };
    for (bool first = true; canMove() && held() && (first || !toolkit.pending()); first = false) {
        scrollBy(step);
        toolkit.waitTicks(first ? REPEAT_DELAY_TICKS : REPEAT_STEP_TICKS);
    }
    updateSelectionVisible();
}

// One line of scrolling: the lines that stay are moved by a line's height, the line that comes
// into view is drawn, and what the move left of the selection frame at the edge is erased.
void ScrollList::scrollBy(int step) {
    Drawing drawing(*this);
    Painter& painter = widgets_.painter();
    const bool up = step < 0;
    const bool frameLeaves = selected >= 0 && selected == top + (up ? visibleLines - 1 : 0);
    top += step;
    setScrollBar(scrollBarPosition());

    const Rect moving = up ? rectSet(listRect.left, listRect.top - 1, listRect.right,
                                     listRect.bottom + 1 - lineHeight)
                           : rectSet(listRect.left, listRect.top + lineHeight + 1, listRect.right,
                                     listRect.bottom + 1);
    SavedPixels(painter, moving).restore(0, up ? lineHeight : -lineHeight);

    painter.setPenColour(backColour);
    if (frameLeaves) {
        const int y = up ? listRect.bottom + 1 : listRect.top + 1;
        painter.moveTo(listRect.left, y);
        painter.lineTo(listRect.right, y);
    }

    const int item = up ? top : std::min(top + visibleLines - 1, count - 1);
    const int line = item - top;
    // The new line's cell shares one row with its neighbour, which the move has already put
    // right: that row is left alone.
    Rect fresh = cellRect(line);
    if (up)
        fresh.bottom = clampCoord(fresh.bottom - 1);
    else
        fresh.top = clampCoord(fresh.top + 1);
    drawLine(line, item, fresh);
    if (item == selected) {
        selectionVisible = true;
        drawFrame(frameColour);
    }
}

void ScrollList::listThumbMoved() {
    const int travel = dialog->troughLength(scrollBar);
    top = travel > 0 ? static_cast<int>(static_cast<std::int64_t>(maxTop) *
                                        dialog->thumbOffset(scrollBar) / travel)
                     : 0;
    top = std::clamp(top, 0, maxTop);
    if (visibleLines < count) {
        paint(ScrollBarUpdate::KEEP);
    } else {
        setScrollBar(0); // everything fits: the bar has nowhere to go
    }
}

int ScrollList::listMoveSelection(int delta) {
    // An empty list has nothing to select.
    if (count <= 0)
        return 0;
    const int old = selected;
    selected += delta;
    int scrolled = 0;
    if (selected < 0) {
        selected = 0;
        top = 0;
        selectionVisible = true;
        scrolled = 1;
    } else if (selected >= count) {
        selected = count - 1;
        top = maxTop;
        selectionVisible = true;
        scrolled = 1;
    } else if (visibleLines > 0) {
        // The view moves towards the selection: in the direction of delta when the selection
        // was in view, the other way when the user had scrolled past it.
        while (selected < top || selected > top + visibleLines - 1) {
            top += selected < top ? -1 : 1;
            scrolled = 1;
        }
        top = std::clamp(top, 0, maxTop);
    }
    if (selected == old)
        scrolled = 0;
    return scrolled;
}

int ScrollList::listKey() {
    const Event& event = widgets_.toolkit().latestEvent();
    if (event.eventClass != EVENT_KEYBOARD)
        return LIST_KEY_NOT_USED;
    const int code = event.scanCode();
    if (event.type == EVENT_KEY) {
        const int delta = code == scan::UP ? -1 : code == scan::DOWN ? 1 : 0;
        if (delta == 0)
            return LIST_KEY_NOT_USED;
        if (selectionVisible)
            eraseFrame();
        if (listMoveSelection(delta) == 0) {
            updateSelectionVisible();
            Drawing drawing(*this);
            drawFrame(frameColour);
        } else {
            listPaint();
        }
        return LIST_KEY_USED;
    }
    if (event.type == EVENT_EXTENDED_KEY) {
        const int delta = code == scan::HOME        ? -count
                          : code == scan::PAGE_UP   ? 1 - visibleLines
                          : code == scan::END       ? count
                          : code == scan::PAGE_DOWN ? visibleLines - 1
                                                    : 0;
        if (delta == 0)
            return LIST_KEY_NOT_USED;
        listMoveSelection(delta);
        listPaint();
        return LIST_KEY_USED;
    }
    return LIST_KEY_NOT_USED;
}

void ScrollList::listRelease() {
    if (!attached)
        return;
    dialog->close();
    attached = false;
}

} // namespace zt
