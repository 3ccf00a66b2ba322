#pragma once

#include "platform/toolkit/drawing/rect.h"

namespace zt {

class Painter;
class StyleTable;

// The menu bar's style: the strip and the pull-downs are drawn in its colours.
constexpr int STYLE_MENU_BAR = 5;
// Styles of a dialog's arrow buttons: the one in STYLE_UP_ARROW points up, any other down.
constexpr int STYLE_UP_ARROW = 24;
constexpr int STYLE_DOWN_ARROW = 25;

// Fills a rectangle of the drawing port with a style's background colour.
void fillStyleArea(Painter& painter, const StyleTable& styles, const Rect& r, int style);
// Draws a style's border just inside the rectangle: borderWidth rings, raised (the style's
// highlight along the top and left, its shadow along the bottom and right). Style 0 gives
// the raised three-dimensional edge of the data windows.
void drawStyleBorder(Painter& painter, const StyleTable& styles, const Rect& r, int style);
// The face of a dialog or box over the whole rectangle: style 0's background, a black outline
// and the raised edge inside it.
void drawPanel(Painter& painter, const StyleTable& styles, const Rect& r);

// One-pixel rings just inside the rectangle, `width` deep: raised (white top-left, dark grey
// bottom-right) or sunken (the other way round).
void drawRaisedEdge(Painter& painter, const Rect& r, int width);
void drawSunkenEdge(Painter& painter, const Rect& r, int width);
// Which way an arrow mark points, and whether a bar lies across its tip (a scroll bar's end
// boxes have one).
enum class ArrowDirection { UP, DOWN, LEFT, RIGHT };
enum class ArrowBar { NONE, AT_TIP };
// A solid triangle pointing `dir`, centred in r and sized to its shorter side, in the pen
// colour. A box smaller than the mark's smallest size (a scroll bar too short for full boxes
// shrinks them) cuts the mark rather than let it spill onto what lies beside the box.
void drawArrowMark(Painter& painter, const Rect& r, ArrowDirection dir, ArrowBar bar);
// A groove or ridge line: dark grey with white beside it, as separators and group frames are.
void drawEtchedLine(Painter& painter, int x0, int y0, int x1, int y1);
// A drop shadow `depth` pixels deep below and right of the rectangle, in dark grey.
void drawDropShadow(Painter& painter, const Rect& r, int depth);

} // namespace zt
