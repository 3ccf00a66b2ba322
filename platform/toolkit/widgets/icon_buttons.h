#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <vector>

namespace zt {

class IconFile;
class Painter;
struct IconButtonRecord;

// A column of icon buttons: one icon each, from a range of an icon file, top to bottom. Each
// button's rectangle is its icon's; around it lies a raised border of the record's width (as
// it was when the column was built), so one button follows the next every icon height plus
// two borders. Shown at a point of the drawing port it is drawn in (its window's), the column's
// top-left corner is there. Every button has an enabled and an inverted flag; the inverted one
// survives redraws.
class IconButtonColumn {
  public:
    struct Button {
        int icon = 0;
        Rect rect;
        bool enabled = true;
        bool inverted = false;
    };

    IconButtonColumn() = default;
    // Buttons for icons first..last of the file (kept, not copied).
    IconButtonColumn(const IconFile& icons, int first, int last, const IconButtonRecord& record);

    // Places the column with its top-left corner at (x, y) and marks it shown (drawing is
    // drawAll's); hiding marks it hidden, so that it no longer answers clicks.
    void show(int x, int y);
    void hide() { shown_ = false; }
    bool shown() const { return shown_; }

    int count() const { return static_cast<int>(buttons_.size()); }
    Button& button(int i) { return buttons_.at(i); }
    const Button& button(int i) const { return buttons_.at(i); }
    int borderWidth() const { return border_; }
    // The column's rectangle (all the buttons with their borders); the program may shrink it.
    Rect& rect() { return rect_; }
    // The index of the button whose rectangle holds the point, -1 for none (or hidden).
    int buttonAt(Point p) const;

    // Draws one button: its raised border, then the icon if it is enabled or a halftone of
    // black on light grey if not; an inverted button is then inverted over its rectangle grown
    // by the border width.
    void drawButton(Painter& painter, int i) const;
    void drawAll(Painter& painter) const;
    // Inverts a button over its rectangle grown by the border width and flips its inverted
    // flag (a flash: twice puts it back).
    void invertButton(Painter& painter, int i);

  private:
    const IconFile* icons_ = nullptr;
    int border_ = 0;
    std::vector<Button> buttons_;
    Rect rect_;
    bool shown_ = false;
};

} // namespace zt
