#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <cstdint>

namespace zt {

// How a fill covers its pixels: every pixel in the pen colour, or a checkerboard of pen and
// background colour (the halftone that greys out a disabled button).
enum class PenPattern : std::uint8_t { SOLID = 1, HALFTONE = 5 };

// How lines and rectangle frames are drawn: unbroken, or 4 pixels on and 4 off, counted from
// the start of each line and around a frame from its top-left corner.
enum class DashStyle : std::uint8_t { SOLID = 1, DASHED = 3 };

// How a drawn colour meets the screen: it replaces the pixel, or is exclusive-ored into it, so
// that drawing the same thing twice leaves the screen as it was.
enum class RasterOp : std::uint8_t { REPLACE = 0, XOR = 6 };

// Mode 3 makes every fill draw only its outline (the scrolling list draws its selection frame
// so); mode 1 is normal drawing.
enum class DrawMode : std::uint8_t { NORMAL = 1, FRAME_ONLY = 3 };

// Text faces: every character in a full cell, or each as wide as its ink (plus one column).
// Any face but PROPORTIONAL draws fixed cells; STANDARD is the face the plot's labels name.
enum class TextFace : std::uint8_t { STANDARD = 0, FIXED = 1, PROPORTIONAL = 128 };

// A drawing port: the area drawing goes to and the origin its coordinates count from. Port 0 is
// the whole screen; a window made the port draws in its own coordinates, clipped to itself.
// `id` is the owner's name for the port (the window id), kept so that restoring a saved drawing
// state also tells which port is selected again.
struct Port {
    int id = 0;
    Point origin; // screen position of the port's (0, 0)
    Rect bounds;  // screen rectangle drawing is confined to
};

// Everything the drawing operations depend on; saved and restored as a whole.
struct DrawingState {
    int penColour = 15;
    int backColour = 0;
    PenPattern pattern = PenPattern::SOLID;
    DashStyle dash = DashStyle::SOLID;
    RasterOp rasterOp = RasterOp::REPLACE;
    DrawMode mode = DrawMode::NORMAL;
    TextFace face = TextFace::FIXED;
    int font = 0; // 0 the built-in font, 1 and 2 the installed ones
    Point pen;    // port coordinates
    Rect clip;    // port coordinates
    Port port;
};

} // namespace zt
