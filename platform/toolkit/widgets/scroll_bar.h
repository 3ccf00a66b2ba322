#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <array>

namespace zt {

class Painter;

// The parts of a window scroll bar, in the order a click is tested against them: the first
// that holds the point decides.
enum class ScrollBarPart { NONE, THUMB, TROUGH, FIRST_END, FIRST_ARROW, SECOND_ARROW, SECOND_END };

// A window's scroll bar: along its length an end box, an arrow box, the trough, the other
// arrow box and the other end box (top to bottom, or left to right), each box as long as the
// bar is broad. The program places the thumb in the trough. Coordinates are those of the port
// the bar is drawn in (its window's).
class ScrollBar {
  public:
    enum class Orientation { HORIZONTAL, VERTICAL };

    ScrollBar() = default;
    // A bar over `rect`, `breadth` pixels across (its boxes are breadth x breadth); the thumb
    // starts at the trough's start, one box long.
    ScrollBar(const Rect& rect, int breadth, Orientation orientation);

    // Lays the bar out anew over another rectangle; the thumb is put back at the start.
    void place(const Rect& rect, int breadth);

    const Rect& rect() const { return rect_; }
    Orientation orientation() const { return orientation_; }
    bool vertical() const { return orientation_ == Orientation::VERTICAL; }
    // The rectangle of one part (THUMB: as the program set it).
    Rect part(ScrollBarPart p) const;
    const Rect& trough() const { return trough_; }
    const Rect& thumb() const { return thumb_; }
    // The program places the thumb (kept inside the trough).
    void setThumb(const Rect& thumb);

    // The part at a point (tested in the order of ScrollBarPart), NONE when outside the bar.
    ScrollBarPart hit(Point p) const;

    // Draws the whole bar: the boxes with their arrows and end marks, the trough and thumb.
    void draw(Painter& painter) const;
    // Inverts one part (a flash: twice puts it back).
    void invert(Painter& painter, ScrollBarPart p) const;

  private:
    Rect rect_;
    int breadth_ = 0;
    Orientation orientation_ = Orientation::VERTICAL;
    std::array<Rect, 4> boxes_{}; // first end, first arrow, second arrow, second end
    Rect trough_;
    Rect thumb_;
};

} // namespace zt
