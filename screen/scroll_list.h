#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <functional>
#include <span>
#include <string>

namespace zt {

class Dialog;
class Painter;
class Widgets;

// Draws one item at the painter's pen position in its pen colour.
using ScrollListDrawItem = std::function<void(Painter& painter, const std::string& item)>;

// The answers of listKey: the key moved the selection, or it was not one of the list's.
constexpr int LIST_KEY_USED = -8;
constexpr int LIST_KEY_NOT_USED = -9;

// A list of text items in a fixed area of a dialog, with an up button, a down button and a
// vertical scroll bar beside it: one selected item marked by a frame, selection by the mouse
// and the keyboard, and press-and-hold scrolling. The list does not own its items; the owner
// loads items, count, top, selected and maxTop and paints.
//
// Line i of the visible area (0-based) has its text baseline at listRect.top + (i + 1) x
// lineHeight, its text starting one pixel right of listRect's left edge; its cell runs from
// lineHeight - 1 rows above the baseline to one row below it, across listRect. The selection
// frame is the selected line's cell.
class ScrollList {
  public:
    explicit ScrollList(Widgets& widgets) : widgets_(widgets) {}
    ScrollList(const ScrollList&) = delete;
    ScrollList& operator=(const ScrollList&) = delete;

    std::span<const std::string> items; // set by the owner
    int lineHeight = 0;                 // the font's cell height + 3
    int visibleLines = 0;               // lines that fit in listRect
    int count = 0;                      // set by the owner
    int top = 0;                        // the first visible item
    int selected = -1;                  // -1 for none
    bool selectionVisible = false;      // selected lies on a visible line
    int maxTop = 0;                     // set by the owner: count - visibleLines, at least 0
    int backColour = 0;                 // the list area's style: background
    int textColour = 0;                 // and foreground
    int frameColour = 0;                // the selection frame's
    bool attached = false;
    Rect listRect; // the line area, in the dialog's coordinates
    // The dialog's controls the list works with (their indices).
    int listArea = -1;
    int upButton = -1;
    int scrollBar = -1;
    int downButton = -1;
    Dialog* dialog = nullptr;
    ScrollListDrawItem drawItem;

    // Empties the list: no items, top 0, nothing selected.
    void listReset();
    // Finds the list's four controls in the dialog (an arrow button in STYLE_UP_ARROW is the
    // up button, any other the down button; the owner-drawn list area; the scroll bar), shows
    // the dialog centred and lays the lines out centred in the list area. Answers 0, or 1 when
    // the dialog lacks one of the four.
    [[nodiscard]] int listAttach(Dialog& dialog, int frameColour, int font,
                                 ScrollListDrawItem drawItem);
    // Draws the visible lines (lines below the last item are left as they are), the scroll
    // bar's position and the selection frame.
    void listPaint();
    // Erases the line area.
    void listClear();
    // Selects the line under the pointer (nothing happens below the last item).
    void listClick();
    // Press-and-hold scrolling, called while the up or down button is pressed: one line at the
    // press, more after a short delay until the button is let go or the end is reached.
    void listScrollUp();
    void listScrollDown();
    // Follows the scroll bar after the user moved its thumb.
    void listThumbMoved();
    // The toolkit's latest event as a key for the list: the arrows move the selection by one,
    // Page Up and Page Down by a page, Home and End to the ends. Answers LIST_KEY_USED or
    // LIST_KEY_NOT_USED.
    int listKey();
    // Moves the selection by delta, scrolling until it is visible; answers 1 when the view
    // scrolled and the selection changed, else 0.
    int listMoveSelection(int delta);
    // Closes the dialog, if attached.
    void listRelease();

    // The geometry of visible line i.
    int baseline(int line) const { return listRect.top + (line + 1) * lineHeight; }
    Rect cellRect(int line) const;
    // The scroll bar's position for the current top: 0-100.
    int scrollBarPosition() const;

  private:
    enum class ScrollBarUpdate { SET, KEEP };
    class Drawing;

    void paint(ScrollBarUpdate update);
    void drawLine(int line, int item, const Rect& erase);
    void drawFrame(int colour);
    void eraseFrame();
    void updateSelectionVisible();
    void setScrollBar(int position);
    void scrollWhileHeld(int button, int step);
    void scrollBy(int step);

    Widgets& widgets_;
    int font_ = 0;
};

} // namespace zt
